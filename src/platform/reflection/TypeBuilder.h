/*
 * Turns member pointers into type-erased functions and collects them in a type's TypeInfo. A
 * registration macro stores the reflect function during static initialisation without running it;
 * the registry runs it on first lookup, with a TypeBuilder whose chained calls append to the
 * entry. FieldCodec supplies the reading, writing and copying for each field's value type, while
 * operations become calls on a Component pointer with an OperationArg.
 */
#pragma once

#include <cstdio>
#include <string>
#include <type_traits>

#include "platform/assets/AssetRef.h"
#include "platform/assets/AssetRefCodec.h"
#include "platform/reflection/CallbackListCodec.h"
#include "platform/reflection/FieldCodec.h"
#include "platform/reflection/TypeInfo.h"
#include "platform/reflection/TypeRegistry.h"

namespace ph {

class ConfigAsset;

// Fills a type's registry entry: its authorable fields and its operations.
//   PH_REGISTER_COMPONENT(Mover) {
//       type.Field("speed", &Mover::speed);
//       type.Operation("Jump", &Mover::Jump);
//   }
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Inherit the fields and operations of a registered base.
    template <class Base>
    TypeBuilder& Inherits() {
        static_assert(std::is_base_of_v<Base, T>);
        // Only the base's type is noted here. TypeRegistry::Finalize looks it up later, so the
        // base may be registered after this type. A second call replaces the first base.
        info_.baseType = &typeid(Base);
        return *this;
    }

    // Owner is deduced apart from T because a pointer to an inherited member has the base's type:
    // &Mover::speed is a float Base::* if Base declares speed.
    template <class Owner, class V>
    TypeBuilder& Field(const std::string& name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = name;
        f.kind = FieldCodec<V>::kind;
        f.typeName = FieldCodec<V>::TypeName();
        f.read = [member](void* owner, const nlohmann::json& value, FieldReader& reader,
                          std::string& error) {
            return FieldCodec<V>::Read(Cast<Owner>(owner)->*member, value, reader, error);
        };
        f.write = [member](const void* owner) {
            return FieldCodec<V>::Write(Cast<Owner>(const_cast<void*>(owner))->*member);
        };
        f.copy = [member](const void* from, void* to, const CloneMap& map) {
            FieldCodec<V>::Copy(Cast<Owner>(const_cast<void*>(from))->*member,
                                Cast<Owner>(to)->*member, map);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Refuses an asset value of the number field added last outside [lo, hi].
    TypeBuilder& Range(double lo, double hi) {
        // Must follow a Field call, since back() on an empty list is undefined.
        FieldInfo& f = info_.fields.back();
        // The old read moves into the new one, while write is copied because the field still needs
        // its own. Calling Range twice nests the checks, so both limits apply.
        f.read = [read = std::move(f.read), write = f.write, lo, hi](
                     void* owner, const nlohmann::json& value, FieldReader& reader,
                     std::string& error) {
            if (!read(owner, value, reader, error)) return false;
            // The check uses the field's value after the codec has stored it, not the raw JSON.
            // With Range(0, 1), a stored 1.5 fails and the error says "from 0 to 1". The negated
            // comparison also refuses NaN, and a field that is not written as a number passes
            // unchecked.
            nlohmann::json stored = write(owner);
            if (stored.is_number() && !(stored.get<double>() >= lo && stored.get<double>() <= hi)) {
                error = "expected a number from " + NumberText(lo) + " to " + NumberText(hi) +
                        ", found " + value.dump();
                return false;
            }
            return true;
        };
        return *this;
    }

    template <class Owner>
    TypeBuilder& Operation(const std::string& name, void (Owner::*method)()) {
        return AddOp(name, ArgKind::None,
                     [method](Component* c, const OperationArg&) { (Self<Owner>(c)->*method)(); });
    }
    // The overload chosen by the method's signature fixes the ArgKind. std::get throws
    // std::bad_variant_access if the argument holds another kind, so callers must convert first,
    // as ConvertArg does.
    template <class Owner>
    TypeBuilder& Operation(const std::string& name, void (Owner::*method)(bool)) {
        return AddOp(name, ArgKind::Bool, [method](Component* c, const OperationArg& a) {
            (Self<Owner>(c)->*method)(std::get<bool>(a));
        });
    }
    template <class Owner>
    TypeBuilder& Operation(const std::string& name, void (Owner::*method)(int)) {
        return AddOp(name, ArgKind::Int, [method](Component* c, const OperationArg& a) {
            (Self<Owner>(c)->*method)(std::get<int>(a));
        });
    }
    // An int argument has to arrive here already as a float; ConvertArg turns 3 into 3.0f for this
    // kind.
    template <class Owner>
    TypeBuilder& Operation(const std::string& name, void (Owner::*method)(float)) {
        return AddOp(name, ArgKind::Float, [method](Component* c, const OperationArg& a) {
            (Self<Owner>(c)->*method)(std::get<float>(a));
        });
    }
    template <class Owner>
    TypeBuilder& Operation(const std::string& name, void (Owner::*method)(const std::string&)) {
        return AddOp(name, ArgKind::String, [method](Component* c, const OperationArg& a) {
            (Self<Owner>(c)->*method)(std::get<std::string>(a));
        });
    }
    // A by-value parameter gives a different member pointer type from const std::string&, so it
    // needs its own overload.
    template <class Owner>
    TypeBuilder& Operation(const std::string& name, void (Owner::*method)(std::string)) {
        return AddOp(name, ArgKind::String, [method](Component* c, const OperationArg& a) {
            (Self<Owner>(c)->*method)(std::get<std::string>(a));
        });
    }
    // Any callable taking (T&) or (T&, argument).
    template <class Fn>
    TypeBuilder& OperationFn(const std::string& name, ArgKind arg, Fn fn) {
        // The callable receives the whole variant and must extract the value itself; nothing ties
        // its code to the ArgKind passed in.
        return AddOp(name, arg, [fn](Component* c, const OperationArg& a) {
            // The choice is made at compile time, so only the matching call has to compile. A
            // callable that accepts T& alone is called that way and the argument is dropped.
            if constexpr (std::is_invocable_v<Fn, T&>) {
                (void)a;
                fn(*Self<T>(c));
            } else {
                fn(*Self<T>(c), a);
            }
        });
    }

  private:
    static std::string NumberText(double v) {
        // %g keeps six significant digits, so 32 bytes are ample. A limit of 1234567 is shown as
        // 1.23457e+06, though the check itself uses the exact value.
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    // Component fields live at a Component* (passed as void*); record and
    // configuration fields at the value itself.
    template <class Owner>
    static Owner* Cast(void* p) {
        // A void* made from a Component* must return to that same type before the downcast. With
        // multiple inheritance the Owner part can lie at another address, which a direct cast from
        // void* would miss.
        if constexpr (std::is_base_of_v<Component, Owner>) {
            return static_cast<Owner*>(static_cast<Component*>(p));
        } else {
            return static_cast<Owner*>(p);
        }
    }
    template <class Owner>
    static Owner* Self(Component* c) {
        if constexpr (std::is_base_of_v<Component, Owner>) {
            // No run-time check is made: c must really point to an Owner.
            return static_cast<Owner*>(c);
        } else {
            (void)c;
            return nullptr;
        }
    }
    TypeBuilder& AddOp(const std::string& name, ArgKind arg,
                       std::function<void(Component*, const OperationArg&)> call) {
        // Checked only when AddOp is instantiated, so configuration and record types can use this
        // builder as long as they add no operations.
        static_assert(std::is_base_of_v<Component, T>, "only components have operations");
        info_.operations.push_back({name, arg, std::move(call)});
        return *this;
    }

    TypeInfo& info_;
};

template <class T>
bool TypeRegistry::RegisterComponent(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = Add(name, TypeInfo::Category::Component, typeid(T), [reflect](TypeInfo& i) {
        TypeBuilder<T> builder(i);
        reflect(builder);
    });
    // Abstract types and those without a default constructor are still registered, for instance as
    // bases, but createComponent stays empty and must be tested before use.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
    }
    // The result exists so that the macro can run the registration as the initialiser of a static
    // bool.
    return true;
}

template <class T>
bool TypeRegistry::RegisterConfig(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    TypeInfo& info = Add(name, TypeInfo::Category::Config, typeid(T), [reflect](TypeInfo& i) {
        TypeBuilder<T> builder(i);
        reflect(builder);
    });
    // This requires a configuration type to be default-constructible and convertible to
    // ConfigAsset; unlike a component, it cannot be registered without a factory.
    info.createConfig = [] { return std::shared_ptr<ConfigAsset>(std::make_shared<T>()); };
    return true;
}

template <class T>
bool TypeRegistry::RegisterRecord(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    // Records get no factory, so both create functions stay empty.
    Add(name, TypeInfo::Category::Record, typeid(T), [reflect](TypeInfo& i) {
        TypeBuilder<T> builder(i);
        reflect(builder);
    });
    return true;
}

}  // namespace ph

// Declares the reflect function, registers it through a static initialiser, then opens its
// definition, which the braces after the macro complete. T is pasted into identifiers, so it must
// be a plain name without a namespace qualifier.
#define PH_REFLECT_IMPL_(KIND, T)                                              \
    static void ph_reflect_##T(::ph::TypeBuilder<T>& type);                    \
    [[maybe_unused]] static const bool ph_registered_##T =                     \
        ::ph::TypeRegistry::Instance().Register##KIND<T>(#T, &ph_reflect_##T); \
    static void ph_reflect_##T([[maybe_unused]] ::ph::TypeBuilder<T>& type)

// Registers a component type under its class name; the body lists its fields
// and operations through `type`.
#define PH_REGISTER_COMPONENT(T) PH_REFLECT_IMPL_(Component, T)
// Registers a configuration asset type (loaded from a "config" asset).
#define PH_REGISTER_CONFIG(T) PH_REFLECT_IMPL_(Config, T)
// Registers a plain record used inside fields (lists of records, nested records).
#define PH_REGISTER_RECORD(T) PH_REFLECT_IMPL_(Record, T)
