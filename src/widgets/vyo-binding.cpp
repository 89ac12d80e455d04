/*
 * Copies a property's value to another object's property, at once and then whenever the source
 * notifies of a change. A binding is kept on the heap by a reference to itself, which is dropped
 * when the caller unbinds it or when a weak reference reports that one of the objects has gone. A
 * mutual binding is the same thing with a second handler for the way back. During a transfer the
 * target's handler is blocked, so that the two directions do not answer each other.
 */
#include "widgets/vyo-binding.h"

#include "base/kit.h"

#include <set>

struct BoundProperty {
  // The name must be that of a property of the object's class, since later steps read the spec's
  // name and type.
  BoundProperty(gpointer owner, const char* name)
      : object(G_OBJECT(owner)),
        spec(g_object_class_find_property(G_OBJECT_GET_CLASS(owner), name)) {}

  GObject* object;
  GParamSpec* spec;
  Connection on_notify;
};

// Takes its own value, because validation may change it to suit the spec: 150 for an integer
// property that ends at 100 is set as 100.
static void set_bound_value(const BoundProperty& target, Value value) {
  g_param_value_validate(target.spec, &value);
  g_object_set_property(target.object, target.spec->name, &value);
}

static void vyo_bind_properties_transfer(const BoundProperty& source, const BoundProperty& target,
                                         VyoBindingTransform transform, gpointer user_data) {
  Value source_value = property_value(source.object, source.spec->name);
  // The target's own notification must not come back as a change.
  const auto quiet = target.on_notify.blocked();

  // A value of the target's own type is handed on as it is: a copy of a list of a hundred thousand
  // files would cost as much as the reading of the list did.
  if (!transform && G_VALUE_TYPE(&source_value) == target.spec->value_type)
    return set_bound_value(target, std::move(source_value));

  // Reached with a transform, even between equal types, or when the types differ. If the
  // conversion returns false, a critical message is logged and the target keeps its old value.
  Value target_value(target.spec->value_type);
  const bool result = transform ? transform(&source_value, &target_value, user_data)
                                : g_value_transform(&source_value, &target_value);
  g_return_if_fail(result);
  set_bound_value(target, std::move(target_value));
}

// Owns itself until it is unbound. A transfer shares that ownership, since it may end the binding.
struct VyoBinding : std::enable_shared_from_this<VyoBinding> {
  VyoBinding(BoundProperty first_property, BoundProperty second_property, GDestroyNotify destroy,
             gpointer data)
      : first(std::move(first_property)), second(std::move(second_property)),
        destroy_notify(destroy), user_data(data) {
    // Registered once for each distinct object, with `this` as the data; unbind() must pass the
    // same pair to take the reference back.
    for (GObject* object : objects())
      g_object_weak_ref(object, object_gone, this);
  }

  ~VyoBinding() {
    if (destroy_notify)
      destroy_notify(user_data);
  }

  // The first transfer runs before a handler is connected. In a mutual binding this is why the
  // first object's value wins.
  void start(VyoBindingTransform transform) {
    vyo_bind_properties_transfer(first, second, transform, user_data);
    follow(first, second, transform);
  }

  void follow(BoundProperty& source, BoundProperty& target, VyoBindingTransform transform) {
    const std::string signal = std::string("notify::") + source.spec->name;
    // The handler holds references to the binding's own members, so the binding must not be moved
    // or copied once this has run.
    source.on_notify =
        connect_signal(source.object, signal.c_str(), [this, &source, &target, transform] {
          // Setting the target can run code that unbinds. This reference then delays the
          // destructor, and with it destroy_notify, until the transfer has finished with user_data
          // and both properties.
          const auto keep = shared_from_this();
          vyo_bind_properties_transfer(source, target, transform, user_data);
        });
  }

  static void object_gone(gpointer binding, GObject* object) {
    static_cast<VyoBinding*>(binding)->unbind(object);
  }

  void unbind(GObject* gone = nullptr) {
    // Moved to a local so that the binding outlives the steps below. Unless a transfer still holds
    // it, the destructor runs on return and calls destroy_notify.
    const auto last_reference = std::move(while_bound);
    first.on_notify.disconnect();
    second.on_notify.disconnect();
    // An object that has gone has already used up its weak reference, so taking it back is left to
    // the other object, if there is one.
    for (GObject* object : objects())
      if (object != gone)
        g_object_weak_unref(object, object_gone, this);
  }

  // One, when an object is bound to itself.
  std::set<GObject*> objects() const { return {first.object, second.object}; }

  BoundProperty first;
  BoundProperty second;
  GDestroyNotify destroy_notify;
  gpointer user_data;
  std::shared_ptr<VyoBinding> while_bound;
};

struct VyoMutualBinding : VyoBinding {
  using VyoBinding::VyoBinding;
};

template <typename Binding>
static Binding* new_binding(BoundProperty first, BoundProperty second,
                            GDestroyNotify destroy_notify, gpointer user_data) {
  const auto binding =
      std::make_shared<Binding>(std::move(first), std::move(second), destroy_notify, user_data);
  // Set after make_shared, as the binding has no owner to share with while it is being
  // constructed. The plain pointer returned is valid until the binding is unbound, by the caller
  // or by the end of either object.
  binding->while_bound = binding;
  return binding.get();
}

// Converts first and then inverts in place, so the target must be boolean while the source may be
// another type that GLib converts: an integer 5 becomes true and then false.
bool vyo_binding_transform_negate(const GValue* src_value, GValue* dst_value, gpointer) {
  if (!g_value_transform(src_value, dst_value))
    return false;
  g_value_set_boolean(dst_value, !g_value_get_boolean(dst_value));
  return true;
}

VyoBinding* vyo_binding_new(gpointer src_object, const char* src_property, gpointer dst_object,
                            const char* dst_property) {
  return vyo_binding_new_full(src_object, src_property, dst_object, dst_property, nullptr, nullptr,
                              nullptr);
}

VyoBinding* vyo_binding_new_with_negation(gpointer src_object, const char* src_property,
                                          gpointer dst_object, const char* dst_property) {
  return vyo_binding_new_full(src_object, src_property, dst_object, dst_property,
                              vyo_binding_transform_negate, nullptr, nullptr);
}

VyoBinding* vyo_binding_new_full(gpointer src_object, const char* src_property, gpointer dst_object,
                                 const char* dst_property, VyoBindingTransform transform,
                                 GDestroyNotify destroy_notify, gpointer user_data) {
  // A failed check returns before user_data is taken over, and destroy_notify is not called for
  // it.
  g_return_val_if_fail(G_IS_OBJECT(src_object), nullptr);
  g_return_val_if_fail(G_IS_OBJECT(dst_object), nullptr);

  auto* binding = new_binding<VyoBinding>({src_object, src_property}, {dst_object, dst_property},
                                          destroy_notify, user_data);
  binding->start(transform);
  return binding;
}

void vyo_binding_unbind(VyoBinding* binding) {
  binding->unbind();
}

VyoMutualBinding* vyo_mutual_binding_new(gpointer object1, const char* property1, gpointer object2,
                                         const char* property2) {
  return vyo_mutual_binding_new_full(object1, property1, object2, property2, nullptr, nullptr,
                                     nullptr, nullptr);
}

VyoMutualBinding* vyo_mutual_binding_new_with_negation(gpointer object1, const char* property1,
                                                       gpointer object2, const char* property2) {
  return vyo_mutual_binding_new_full(object1, property1, object2, property2,
                                     vyo_binding_transform_negate, vyo_binding_transform_negate,
                                     nullptr, nullptr);
}

VyoMutualBinding* vyo_mutual_binding_new_full(gpointer object1, const char* property1,
                                              gpointer object2, const char* property2,
                                              VyoBindingTransform transform,
                                              VyoBindingTransform reverse_transform,
                                              GDestroyNotify destroy_notify, gpointer user_data) {
  g_return_val_if_fail(G_IS_OBJECT(object1), nullptr);
  g_return_val_if_fail(G_IS_OBJECT(object2), nullptr);

  auto* binding = new_binding<VyoMutualBinding>({object1, property1}, {object2, property2},
                                                destroy_notify, user_data);
  binding->start(transform);
  // Connected last, after the second object has received its first value. Both directions share
  // user_data, which is released once.
  binding->follow(binding->second, binding->first, reverse_transform);
  return binding;
}

void vyo_mutual_binding_unbind(VyoMutualBinding* binding) {
  binding->unbind();
}
