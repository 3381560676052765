/*
 * Turns a chain of calls on a C++ class into a filled TypeInfo whose members can be read, written,
 * stored as JSON and invoked through untyped pointers. Class, Interface and Enum at the end add
 * the type to the registry and hand back a builder, and the chained calls then write straight into
 * that TypeInfo. Field, property and method calls reduce their member pointers to small callables,
 * and the private Add functions wrap those in closures working on void*, std::any and JSON. The
 * object pointer given to these closures must point at the T part, because they cast it back with
 * static_cast. The closures also keep the registry's address, so the registry must stay in place
 * for as long as the members are used.
 */
#pragma once
#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"

namespace Engine {

// Registers one type, next to its class, in the class's own .cpp:
//
//   void ZarLogger::RegisterType(Engine::TypeRegistry& registry) {
//       registry.Class<ZarLogger>("Zarvex.Logging.ZarLogger")
//           .Base<LoggerBase>()
//           .Implements<IService>()
//           .Field("enableLogs", &ZarLogger::enableLogs)
//           .Marker("ExposeField", {{"GroupName", "Utility"}})
//           .Field("_level", &ZarLogger::_level, Engine::MemberFlags::NonPublic |
//           Engine::MemberFlags::Serialized) .Property("Level", &ZarLogger::GetLevel, &ZarLogger::SetLevel)
//           .Method("Save", &ZarLogger::Save);
//   }
//
// Being a member (or friend) of the class lets it reach private fields.
// Bases and interfaces are registered before the types that use them.
template <typename T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& type) : _registry(registry), _type(type) {}

    const TypeInfo& Type() const { return _type; }

    template <typename B>
    TypeBuilder& Base() {
        // is_base_of also holds for a class and itself, so the second test stops a type from
        // becoming its own base, which would make the walks up the base chain endless.
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        const TypeInfo* base = _registry.template Of<B>();
        // A base that is not registered yet is logged and skipped: _base stays null and the rest
        // of the chain still runs.
        if (!base) return Missing("base", typeid(B).name());
        _type._base = base;
        // The cast goes through T first because a void* carries no type. With several bases the B
        // part can lie at another address than the T part, and only the static_cast from T*
        // adjusts for that. The lambda captures nothing, so it converts to the plain function
        // pointer stored here.
        _type._toBase = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
        return *this;
    }

    template <typename I>
    TypeBuilder& Implements() {
        static_assert(std::is_base_of_v<I, T> && !std::is_same_v<I, T>);
        // As with Base, an interface that is not registered yet is logged and left out, and
        // nothing is added to either list.
        const TypeInfo* interfaceType = _registry.template Of<I>();
        if (!interfaceType) return Missing("interface", typeid(I).name());
        _type._interfaces.push_back(interfaceType);
        // Must stay in step with _interfaces: TypeInfo::CastTo uses the same index for both, so
        // entry i here converts to interface i there.
        _type._toInterface.push_back(
            [](void* object) -> void* { return static_cast<I*>(static_cast<T*>(object)); });
        return *this;
    }

    TypeBuilder& Abstract() {
        _type._isAbstract = true;
        // Drops the factory that SetUpClass may have set, so a class that C++ could construct can
        // still be registered as not creatable.
        _type._factory = nullptr;
        return *this;
    }

    // Marks the type as a scene component type; its subclasses are too.
    TypeBuilder& Component() {
        _type._isComponent = true;
        // Engine:: is needed because inside this class the plain name Component means this method.
        // A type that does not derive from the engine's class still gets the flag but no cast, so
        // PartOf returns null for it.
        if constexpr (std::is_base_of_v<Engine::Component, T>)
            _type._fromComponent = [](Engine::Component* component) -> void* {
                // A dynamic_cast, since the component may be of another type; it then gives null.
                // The result is the T part, which the field and method closures expect.
                return dynamic_cast<T*>(component);
            };
        return *this;
    }

    // A scene component type that scene files and the service registry can add to an object
    // by name (a transform kind replaces the object's transform).
    TypeBuilder& AddableComponent() {
        static_assert(std::is_base_of_v<Engine::Component, T> && !std::is_abstract_v<T>);
        // Sets the flag and the cast from a component as well, so a separate Component() call in
        // the chain is not needed.
        Component();
        // The pointer must really be a GameObject, as it is cast back unchecked. The TypeInfo
        // argument goes unused because T is already fixed here.
        _type.SetAddComponentFactory([](void* gameObject, const TypeInfo&) -> void* {
            return static_cast<GameObject*>(gameObject)->AddComponent<T>();
        });
        return *this;
    }

    // Replaces the default factory (e.g. for a type without a default constructor).
    TypeBuilder& Factory(std::function<std::shared_ptr<T>()> factory) {
        // Converting shared_ptr<T> to shared_ptr<void> keeps the T address and the original
        // deleter, so the object is still destroyed as what it was created as.
        _type._factory = [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); };
        return *this;
    }

    // A marker on the type itself.
    TypeBuilder& ClassMarker(std::string typeName, OrderedJson args = OrderedJson::object()) {
        _type._attributes.push_back(Attribute{std::move(typeName), Normalise(std::move(args))});
        return *this;
    }

    // A marker on the member registered last.
    TypeBuilder& Marker(std::string typeName, OrderedJson args = OrderedJson::object()) {
        // Members are only ever appended, so back() of the list named by _last is the latest
        // member. ClassMarker leaves _last alone and may stand between a member and its markers.
        // With no member registered yet, the list stays null and the marker is logged and dropped.
        AttributeList* list = nullptr;
        if (_last == Last::Field) list = &_type._fields.back()->_attributes;
        if (_last == Last::Property) list = &_type._properties.back()->_attributes;
        if (_last == Last::Method) list = &_type._methods.back()->_attributes;
        if (!list) return Missing("member for marker", typeName.c_str());
        list->push_back(Attribute{std::move(typeName), Normalise(std::move(args))});
        return *this;
    }

    template <typename M, typename C>
    TypeBuilder& Field(std::string name, M C::*member, MemberFlags flags = MemberFlags::None) {
        static_assert(std::is_base_of_v<C, T>);
        // C may be a base of T when the field is inherited. The object is still taken as a T*, and
        // the member pointer then finds the field inside it.
        auto address = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
        return AddField<M>(std::move(name), flags, address);
    }

    template <typename M>
    TypeBuilder& StaticField(std::string name, M* variable, MemberFlags flags = MemberFlags::None) {
        // The object is ignored, so these accessors also work with a null object. The variable
        // itself must outlive the registered type, as only its address is kept.
        auto address = [variable](void*) -> void* { return variable; };
        return AddField<M>(std::move(name), flags | MemberFlags::Static, address);
    }

    template <typename R, typename C>
    TypeBuilder& Property(std::string name, R (C::*getter)() const) {
        // The null setter makes AddProperty leave out the writing closures, which is what makes
        // the property read-only.
        return AddProperty<std::decay_t<R>>(std::move(name), getter, nullptr);
    }
    template <typename R, typename C, typename V>
    TypeBuilder& Property(std::string name, R (C::*getter)() const, void (C::*setter)(V)) {
        // Compared after decay, so a getter returning const std::string& goes with a setter taking
        // std::string, while an int getter with a float setter does not compile.
        static_assert(std::is_same_v<std::decay_t<R>, std::decay_t<V>>,
                      "getter and setter disagree on the type");
        return AddProperty<std::decay_t<R>>(std::move(name), getter, setter);
    }

    template <typename R, typename C, typename... A>
    TypeBuilder& Method(std::string name, R (C::*method)(A...),
                        std::vector<std::string> parameterNames = {}) {
        static_assert(std::is_base_of_v<C, T>);
        // Arguments arrive as references to decayed copies held by InvokeWith. A method taking a
        // non-const reference therefore changes that copy, and the caller's std::any keeps its
        // value.
        auto call = [method](void* object, std::decay_t<A>&... args) -> R {
            return (static_cast<T*>(object)->*method)(args...);
        };
        return AddMethod<R, A...>(std::move(name), false, call, std::move(parameterNames));
    }
    template <typename R, typename C, typename... A>
    TypeBuilder& Method(std::string name, R (C::*method)(A...) const,
                        std::vector<std::string> parameterNames = {}) {
        static_assert(std::is_base_of_v<C, T>);
        // Same as above for const methods; the const T* keeps the call on the const overload that
        // was registered.
        auto call = [method](void* object, std::decay_t<A>&... args) -> R {
            return (static_cast<const T*>(object)->*method)(args...);
        };
        return AddMethod<R, A...>(std::move(name), false, call, std::move(parameterNames));
    }
    template <typename R, typename... A>
    TypeBuilder& StaticMethod(std::string name, R (*function)(A...),
                              std::vector<std::string> parameterNames = {}) {
        // The object parameter exists only to give static and instance methods the same call
        // shape; null is fine here.
        auto call = [function](void*, std::decay_t<A>&... args) -> R { return function(args...); };
        return AddMethod<R, A...>(std::move(name), true, call, std::move(parameterNames));
    }

    // Visibility of the member registered last (members are public by default).
    TypeBuilder& NonPublic() {
        // Fields keep visibility as a flag bit, properties and methods as a bool. Before the first
        // member this does nothing, and unlike Marker it logs nothing.
        if (_last == Last::Field)
            _type._fields.back()->_flags = _type._fields.back()->_flags | MemberFlags::NonPublic;
        if (_last == Last::Property) _type._properties.back()->_isPublic = false;
        if (_last == Last::Method) _type._methods.back()->_isPublic = false;
        return *this;
    }

    // Hooks the serialiser calls before storing and after loading. A public
    // OnBeforeSerialize() / OnAfterDeserialize() is found without this.
    template <typename C = T>
    requires std::is_class_v<C> TypeBuilder& OnBeforeSerialize(void (C::*hook)()) {
        // C is a template parameter rather than plain T because a builder is also made for enums,
        // and a pointer to member of an enum would not compile. It is deduced from the hook, so a
        // hook declared in a base class works too. This replaces a hook found by SetUpClass, which
        // has already run by then.
        _type._beforeSerialize = [hook](void* object) { (static_cast<T*>(object)->*hook)(); };
        return *this;
    }
    template <typename C = T>
    requires std::is_class_v<C> TypeBuilder& OnAfterDeserialize(void (C::*hook)()) {
        _type._afterDeserialize = [hook](void* object) { (static_cast<T*>(object)->*hook)(); };
        return *this;
    }

    // Used by TypeRegistry::Class and friends.
    void SetUpClass() {
        // Checked from outside the class, so a private default constructor counts as none. Such a
        // type has no factory until Factory() gives it one.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            _type._factory = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
        _type._isAbstract = std::is_abstract_v<T>;
        // Found by whether the call compiles, so a public hook inherited from a base is picked up
        // for T as well.
        if constexpr (requires(T & t) { t.OnBeforeSerialize(); }) {
            _type._beforeSerialize = [](void* object) { static_cast<T*>(object)->OnBeforeSerialize(); };
        }
        if constexpr (requires(T & t) { t.OnAfterDeserialize(); }) {
            _type._afterDeserialize = [](void* object) { static_cast<T*>(object)->OnAfterDeserialize(); };
        }
    }

private:
    // Tells Marker and NonPublic which member list to look in; None means no member has been
    // registered yet.
    enum class Last { None, Field, Property, Method };

    static OrderedJson Normalise(OrderedJson args) { return args.is_null() ? OrderedJson::object() : args; }

    TypeBuilder& Missing(const char* what, const char* name);

    template <typename M, typename Address>
    TypeBuilder& AddField(std::string name, MemberFlags flags, Address address) {
        // The closures capture this pointer by value. Capturing the builder instead would leave
        // them dangling, since it is usually a temporary that dies at the end of the chain.
        const TypeRegistry* registry = &_registry;
        auto field = std::make_unique<FieldInfo>();
        field->_name = std::move(name);
        field->_declaringType = &_type;
        field->_kind = ValueTraits<M>::Kind;
        field->_valueTypeId = typeid(M);
        field->_flags = flags;
        field->_address = address;
        field->_toJson = [address, registry](const void* object) {
            // The address function takes void* for reads and writes alike, hence the const_cast;
            // the value is only read through a const M*.
            return ValueTraits<M>::ToJson(*static_cast<const M*>(address(const_cast<void*>(object))),
                                          *registry);
        };
        field->_fromJson = [address](void* object, const OrderedJson& json, ReadContext& context) {
            return ValueTraits<M>::FromJson(*static_cast<M*>(address(object)), json, context);
        };
        // std::any can hold only copyable values. For a move-only M no getter is set, so check it
        // before calling; the JSON closures are set either way.
        if constexpr (std::is_copy_constructible_v<M>) {
            field->_get = [address](const void* object) {
                return std::any(*static_cast<const M*>(address(const_cast<void*>(object))));
            };
        }
        if constexpr (std::is_copy_assignable_v<M>) {
            field->_set = [address](void* object, const std::any& value) {
                // any_cast matches the exact type and converts nothing: for a float field, a
                // std::any holding the int 1 gives false and leaves the field as it was.
                const M* typed = std::any_cast<M>(&value);
                if (!typed) return false;
                *static_cast<M*>(address(object)) = *typed;
                return true;
            };
        }
        // Looked up when asked rather than now, so the answer reflects what the registry holds at
        // that moment, including types registered after this field.
        field->_typeName = [registry] { return ValueTraits<M>::TypeName(*registry); };
        field->_valueType = [registry] { return ValueTraits<M>::ValueType(*registry); };
        _type._fields.push_back(std::move(field));
        _last = Last::Field;
        return *this;
    }

    template <typename V, typename Getter, typename Setter>
    TypeBuilder& AddProperty(std::string name, Getter getter, Setter setter) {
        const TypeRegistry* registry = &_registry;
        auto property = std::make_unique<PropertyInfo>();
        property->_name = std::move(name);
        property->_declaringType = &_type;
        property->_kind = ValueTraits<V>::Kind;
        property->_valueTypeId = typeid(V);
        property->_get = [getter](const void* object) {
            // Builds a V even when the getter returns a reference, so the caller gets a copy that
            // later changes to the object do not touch.
            return std::any(V((static_cast<const T*>(object)->*getter)()));
        };
        property->_toJson = [getter, registry](const void* object) {
            return ValueTraits<V>::ToJson((static_cast<const T*>(object)->*getter)(), *registry);
        };
        // With a nullptr setter neither _set nor _fromJson is assigned.
        if constexpr (!std::is_null_pointer_v<Setter>) {
            property->_set = [setter](void* object, const std::any& value) {
                const V* typed = std::any_cast<V>(&value);
                if (!typed) return false;
                (static_cast<T*>(object)->*setter)(*typed);
                return true;
            };
            property->_fromJson = [getter, setter](void* object, const OrderedJson& json,
                                                   ReadContext& context) {
                // Starts from the current value, so whatever the JSON read leaves untouched keeps
                // its present content. The setter runs only after a successful read; on failure
                // the object is not changed.
                V value((static_cast<const T*>(object)->*getter)());
                if (!ValueTraits<V>::FromJson(value, json, context)) return false;
                (static_cast<T*>(object)->*setter)(value);
                return true;
            };
        }
        property->_typeName = [registry] { return ValueTraits<V>::TypeName(*registry); };
        property->_valueType = [registry] { return ValueTraits<V>::ValueType(*registry); };
        _type._properties.push_back(std::move(property));
        _last = Last::Property;
        return *this;
    }

    template <typename R, typename... A, typename Call>
    TypeBuilder& AddMethod(std::string name, bool isStatic, Call call, std::vector<std::string> names) {
        const TypeRegistry* registry = &_registry;
        auto method = std::make_unique<MethodInfo>();
        method->_name = std::move(name);
        method->_declaringType = &_type;
        method->_isStatic = isStatic;
        method->_returnsVoid = std::is_void_v<R>;
        // Stored decayed, so a method returning const std::string& reports std::string.
        method->_returnTypeId = typeid(std::conditional_t<std::is_void_v<R>, void, std::decay_t<R>>);
        std::size_t index = 0;
        (
            [&] {
                // The comma fold runs left to right, so parameters are stored in their declared
                // order. Names may be fewer than parameters: two parameters with the names
                // {"slot"} give "slot" and then an empty name. Surplus names are ignored.
                method->_parameters.push_back(
                    ParameterInfo{index < names.size() ? names[index] : std::string(),
                                  ValueTraits<std::decay_t<A>>::Kind, typeid(std::decay_t<A>),
                                  [registry] { return ValueTraits<std::decay_t<A>>::TypeName(*registry); }});
                ++index;
            }(),
            ...);
        (void)index;
        // Arguments must hold the decayed parameter types, which is what _argumentsFromJson below
        // produces, so its output can be passed straight in.
        method->_invoke = [call, registry](void* object, const std::vector<std::any>& arguments,
                                           std::any* result, std::string* error) {
            return InvokeWith<R, A...>(call, object, arguments, result, error,
                                       std::index_sequence_for<A...>{}, *registry);
        };
        method->_argumentsFromJson = [](const OrderedJson& json, std::vector<std::any>& out,
                                        ReadContext& context) {
            return ArgumentsFromJson<A...>(json, out, context, std::index_sequence_for<A...>{});
        };
        _type._methods.push_back(std::move(method));
        _last = Last::Method;
        return *this;
    }

    template <typename R, typename... A, typename Call, std::size_t... I>
    static bool InvokeWith(const Call& call, void* object, const std::vector<std::any>& arguments,
                           std::any* result, std::string* error, std::index_sequence<I...>,
                           const TypeRegistry& registry) {
        // The count must match exactly; C++ default arguments are not part of a function pointer's
        // type and cannot fill a gap.
        if (arguments.size() != sizeof...(A)) {
            if (error)
                *error = "expected " + std::to_string(sizeof...(A)) + " arguments, got " +
                         std::to_string(arguments.size());
            return false;
        }
        // All values are default-constructed before they are assigned, so parameter types need a
        // default constructor and copy assignment.
        std::tuple<std::decay_t<A>...> values;
        // The && stops at the first argument that does not fit, so the error names that one, and
        // the method is not called unless all of them fit.
        bool ok = true;
        ((ok = ok && TakeArgument<std::decay_t<A>>(std::get<I>(values), arguments[I], I, error, registry)),
         ...);
        if (!ok) return false;
        if constexpr (std::is_void_v<R>) {
            call(object, std::get<I>(values)...);
            if (result) result->reset();
        } else if constexpr (std::is_copy_constructible_v<std::decay_t<R>>) {
            // Decayed, so a returned reference is copied and the result does not depend on the
            // object's lifetime.
            std::decay_t<R> value = call(object, std::get<I>(values)...);
            if (result) *result = std::move(value);
        } else {
            // A move-only return value cannot go into a std::any. The call is still made for its
            // effects, its value is dropped, and the result is left empty as for void.
            call(object, std::get<I>(values)...);
            if (result) result->reset();
        }
        return true;
    }

    template <typename P>
    static bool TakeArgument(P& out, const std::any& argument, std::size_t index, std::string* error,
                             const TypeRegistry& registry) {
        // Exact type only: a std::string parameter refuses a std::any holding a const char*. The
        // index in the error counts from 0.
        if (const P* typed = std::any_cast<P>(&argument)) {
            out = *typed;
            return true;
        }
        if (error)
            *error = "argument " + std::to_string(index) + " is not a " + ValueTraits<P>::TypeName(registry);
        return false;
    }

    template <typename... A, std::size_t... I>
    static bool ArgumentsFromJson(const OrderedJson& json, std::vector<std::any>& out, ReadContext& context,
                                  std::index_sequence<I...>) {
        // A method without parameters still needs an array, the empty one. A wrong count returns
        // before out is cleared, so its old content stays.
        if (!json.is_array() || json.size() != sizeof...(A)) {
            context.Warn("expected an array of " + std::to_string(sizeof...(A)) + " arguments");
            return false;
        }
        out.clear();
        bool ok = true;
        (
            [&] {
                // A fold cannot break out, so the remaining steps return at once after a failure.
                // If the second of three arguments is bad, out holds just the first and the third
                // is never read; use out only when this returns true.
                if (!ok) return;
                std::decay_t<A> value{};
                // Set before the read so that warnings made during it can name the argument. The
                // previous path is overwritten and not put back.
                context.Path = "argument " + std::to_string(I);
                ok = ValueTraits<std::decay_t<A>>::FromJson(value, json[I], context);
                if (ok) out.emplace_back(std::move(value));
            }(),
            ...);
        return ok;
    }

    // Both references must outlive the builder, which owns neither.
    TypeRegistry& _registry;
    TypeInfo& _type;
    Last _last = Last::None;
};

namespace Detail {
void LogRegistrationError(const std::string& typeName, const char* what, const char* name);
}

template <typename T>
TypeBuilder<T>& TypeBuilder<T>::Missing(const char* what, const char* name) {
    // Returns the builder even after an error, so one bad link costs only that link and the rest
    // of the chain is still registered.
    Detail::LogRegistrationError(_type.Name(), what, name);
    return *this;
}

template <typename T>
TypeBuilder<T> TypeRegistry::Class(std::string qualifiedName) {
    TypeBuilder<T> builder(*this, Add(std::move(qualifiedName), typeid(T)));
    // Runs before the caller's chain, so explicit calls such as Factory, Abstract or the hook
    // setters override the defaults found here.
    builder.SetUpClass();
    return builder;
}

template <typename T>
TypeBuilder<T> TypeRegistry::Interface(std::string qualifiedName) {
    TypeInfo& type = Add(std::move(qualifiedName), typeid(T));
    // SetUpClass is not run, so an interface gets no factory and no detected hooks. _isAbstract
    // stays false, but IsAbstract() also checks this flag.
    type._isInterface = true;
    return TypeBuilder<T>(*this, type);
}

template <typename E>
TypeBuilder<E> TypeRegistry::Enum(std::string qualifiedName, std::vector<EnumValue> values) {
    static_assert(std::is_enum_v<E>);
    TypeInfo& type = Add(std::move(qualifiedName), typeid(E));
    type._isEnum = true;
    // Order matters when two names share a value: EnumName returns the one listed first.
    type._enumValues = std::move(values);
    return TypeBuilder<E>(*this, type);
}

}  // namespace Engine
