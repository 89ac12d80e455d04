// Bindings keep a property of one object equal to a property of another. They hold no references,
// and end by themselves when either object goes, so the result is needed only to unbind early.
#pragma once

#include <glib-object.h>

struct VyoBinding;
struct VyoMutualBinding;

// False rejects the value. Null stands for GLib's own transformation.
using VyoBindingTransform = bool (*)(const GValue* src_value, GValue* dst_value,
                                     gpointer user_data);

bool vyo_binding_transform_negate(const GValue* src_value, GValue* dst_value, gpointer user_data);

VyoBinding* vyo_binding_new(gpointer src_object, const char* src_property, gpointer dst_object,
                            const char* dst_property);
VyoBinding* vyo_binding_new_with_negation(gpointer src_object, const char* src_property,
                                          gpointer dst_object, const char* dst_property);
VyoBinding* vyo_binding_new_full(gpointer src_object, const char* src_property, gpointer dst_object,
                                 const char* dst_property, VyoBindingTransform transform,
                                 GDestroyNotify destroy_notify, gpointer user_data);
void vyo_binding_unbind(VyoBinding* binding);

// The first object's value is the one that both start with.
VyoMutualBinding* vyo_mutual_binding_new(gpointer object1, const char* property1, gpointer object2,
                                         const char* property2);
VyoMutualBinding* vyo_mutual_binding_new_with_negation(gpointer object1, const char* property1,
                                                       gpointer object2, const char* property2);
VyoMutualBinding* vyo_mutual_binding_new_full(gpointer object1, const char* property1,
                                              gpointer object2, const char* property2,
                                              VyoBindingTransform transform,
                                              VyoBindingTransform reverse_transform,
                                              GDestroyNotify destroy_notify, gpointer user_data);
void vyo_mutual_binding_unbind(VyoMutualBinding* binding);
