// GObject types with a C++ inside.
//
// The header shows the instance, whose State stays private:
//
//   struct KorvanFolder : GObject {
//     using Class = GObjectClass;
//     struct State;
//     State* state;
//   };
//   DECLARE_TYPE(KorvanFolder, korvan_folder, KORVAN, FOLDER)
//
// The source file defines the State and registers the type:
//
//   struct KorvanFolder::State : StateOf<KorvanFolder> {
//     using StateOf::StateOf;                // or State(KorvanFolder*), which is instance-init
//     static void class_init(Class* klass);  // optional
//     void constructed();                    // optional, runs after the parent's
//     void dispose();                        // optional, runs before the parent's, maybe twice
//   };                                       // the destructor is finalize
//
//   GType korvan_folder_get_type() {
//     static const GType type = register_type<KorvanFolder>("KorvanFolder", G_TYPE_OBJECT);
//     return type;
//   }
#pragma once

#include "base/callable.h"
#include "base/ref.h"

#include <initializer_list>
#include <new>

// Declares prefix_get_type(), the checked cast LIBRARY_NAME() and the test LIBRARY_IS_NAME().
// NOLINTBEGIN(bugprone-macro-parentheses)
#define DECLARE_TYPE(Type, prefix, LIBRARY, NAME)                                                  \
  GType prefix##_get_type();                                                                       \
  inline Type* LIBRARY##_##NAME(gpointer object) {                                                 \
    return G_TYPE_CHECK_INSTANCE_CAST(object, prefix##_get_type(), Type);                          \
  }                                                                                                \
  inline bool LIBRARY##_IS_##NAME(gconstpointer object) {                                          \
    return G_TYPE_CHECK_INSTANCE_TYPE(object, prefix##_get_type());                                \
  }
// NOLINTEND(bugprone-macro-parentheses)

template <typename T> struct StateOf {
  using Instance = T;
  using Class = typename T::Class;

  explicit StateOf(T* instance) : self(instance) {}
  StateOf(const StateOf&) = delete;
  StateOf& operator=(const StateOf&) = delete;

  // For chaining up: parent_class<GtkWidgetClass>()->realize(widget()).
  template <typename ParentClass> static ParentClass* parent_class() {
    return static_cast<ParentClass*>(parent_class_pointer);
  }

  // The instance as one of its toolkit ancestors: as<GtkContainer>().
  template <typename Ancestor> Ancestor* as() const { return reinterpret_cast<Ancestor*>(self); }

  void notify(const char* property) const { g_object_notify(as<GObject>(), property); }

  T* const self;
  static inline gpointer parent_class_pointer = nullptr;
};

template <typename State> State& state_of(gconstpointer instance) {
  return *static_cast<const typename State::Instance*>(instance)->state;
}

template <auto member> struct Method {
  using State = typename Signature<decltype(member)>::owner;

  template <typename R, typename Self, typename... Arguments>
  using Slot = R (*)(Self*, Arguments...);

  template <typename R, typename Self, typename... Arguments>
  operator Slot<R, Self, Arguments...>() const {
    return [](Self* self, Arguments... arguments) -> R {
      return (state_of<State>(self).*member)(arguments...);
    };
  }

  // As the class handler of g_signal_new_class_handler().
  GCallback callback() const {
    return []<typename R, typename... Arguments>(R (*)(Arguments...)) {
      const Slot<CType<R>, GObject, CType<Arguments>...> slot = Method();
      return G_CALLBACK(slot);
    }(static_cast<typename Signature<decltype(member)>::type*>(nullptr));
  }
};

// A member function of a State as the value of a class or interface slot:
//   widget_class->expose_event = method<&State::expose>;   // bool expose(GdkEventExpose*)
template <auto member> inline constexpr Method<member> method;

// Declares a signal for key bindings that stops at the first handler to return true.
template <auto member, typename... Types>
guint new_action_signal(GType owner, const char* name, Types... parameters) {
  return g_signal_new_class_handler(name, owner, GSignalFlags(G_SIGNAL_RUN_LAST | G_SIGNAL_ACTION),
                                    method<member>.callback(), g_signal_accumulator_true_handled,
                                    nullptr, nullptr, G_TYPE_BOOLEAN, sizeof...(Types),
                                    GType{parameters}...);
}

// An interface that a type implements, and the function that fills its slots.
struct Implements {
  explicit Implements(GType interface_type) : type(interface_type) {}
  template <typename Slots>
  Implements(GType interface_type, void (*fill)(Slots*))
      : type(interface_type), init(reinterpret_cast<GInterfaceInitFunc>(G_CALLBACK(fill))) {}

  GType type;
  GInterfaceInitFunc init = nullptr;
};

namespace object_detail {

template <typename T> struct Lifecycle {
  using State = typename T::State;
  static inline gint state_offset = 0;

  static GObjectClass* parent() { return State::template parent_class<GObjectClass>(); }

  static void class_init(gpointer klass, gpointer) {
    State::parent_class_pointer = g_type_class_peek_parent(klass);
    g_type_class_adjust_private_offset(klass, &state_offset);

    auto* object_class = static_cast<GObjectClass*>(klass);
    object_class->finalize = [](GObject* object) {
      state_of<State>(object).~State();
      parent()->finalize(object);
    };
    if constexpr (requires { &State::dispose; })
      object_class->dispose = [](GObject* object) {
        state_of<State>(object).dispose();
        parent()->dispose(object);
      };
    if constexpr (requires { &State::constructed; })
      object_class->constructed = [](GObject* object) {
        parent()->constructed(object);
        state_of<State>(object).constructed();
      };
    if constexpr (requires { &State::class_init; })
      State::class_init(static_cast<typename T::Class*>(klass));
  }

  // The pointer is set first because a constructor's toolkit calls may come back through it.
  static void instance_init(GTypeInstance* instance, gpointer) {
    auto* self = reinterpret_cast<T*>(instance);
    self->state = static_cast<State*>(G_STRUCT_MEMBER_P(instance, state_offset));
    new (self->state) State(self);
  }
};

} // namespace object_detail

// The State lies in the same allocation as the instance.
template <typename T>
GType register_type(const char* name, GType parent,
                    std::initializer_list<Implements> interfaces = {},
                    GTypeFlags flags = GTypeFlags(0)) {
  using Lifecycle = object_detail::Lifecycle<T>;
  const GType type =
      g_type_register_static_simple(parent, name, sizeof(typename T::Class), Lifecycle::class_init,
                                    sizeof(T), Lifecycle::instance_init, flags);
  Lifecycle::state_offset = g_type_add_instance_private(type, sizeof(typename T::State));
  for (const Implements& implemented : interfaces) {
    const GInterfaceInfo info{implemented.init, nullptr, nullptr};
    g_type_add_interface_static(type, implemented.type, &info);
  }
  return type;
}

// `declare` installs the interface's properties and signals, and its default slots.
template <typename Slots>
GType register_interface(const char* name, std::initializer_list<GType> prerequisites,
                         void (*declare)(Slots*) = nullptr) {
  const GType type = g_type_register_static_simple(
      G_TYPE_INTERFACE, name, sizeof(Slots), reinterpret_cast<GClassInitFunc>(G_CALLBACK(declare)),
      0, nullptr, GTypeFlags(0));
  for (const GType prerequisite : prerequisites)
    g_type_interface_add_prerequisite(type, prerequisite);
  return type;
}

// A boxed type whose copy is one more reference.
template <typename T> GType register_counted_type(const char* name) {
  return g_boxed_type_register_static(
      name, [](gpointer data) -> gpointer { return share(static_cast<T*>(data)).release(); },
      [](gpointer data) { RefTraits<T>::unref(static_cast<T*>(data)); });
}

template <typename Slots> Slots* interface_of(gconstpointer instance, GType interface_type) {
  return G_TYPE_INSTANCE_GET_INTERFACE(instance, interface_type, Slots);
}

// Where a class handler lies in its table, for g_signal_new(): slot_offset(klass, &klass->changed).
inline guint slot_offset(const void* table, const void* slot) {
  return guint(static_cast<const char*>(slot) - static_cast<const char*>(table));
}

template <typename T> typename T::Class* class_of(T* instance) {
  return reinterpret_cast<typename T::Class*>(G_OBJECT_GET_CLASS(instance));
}

// g_object_new() with a typed result, to be adopted, sunk or left floating.
template <typename T, typename... Properties> T* new_object(GType type, Properties... properties) {
  return static_cast<T*>(g_object_new(type, properties..., nullptr));
}

// Attaches a C++ value to an object, to be destroyed with it or when the key is set again.
template <typename T> T& attach_data(gpointer object, const char* key, T value) {
  auto* data = new T(std::move(value));
  g_object_set_data_full(G_OBJECT(object), key, data, delete_data<T>);
  return *data;
}

template <typename T> T* attached_data(gpointer object, const char* key) {
  return static_cast<T*>(g_object_get_data(G_OBJECT(object), key));
}
