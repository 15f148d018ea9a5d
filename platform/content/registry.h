// TypeRegistry: the one table of authored types. Each component, data-asset record, nested
// struct and enum the content files name registers here once, with its fields (name as in the
// code, C++ type deduced from the member pointer, default = the default-constructed value).
// Filled at start-up by explicit Register*Types functions; read by the content loader.
//
//   void RegisterCoreTypes(platform::TypeRegistry& r) {
//       r.Enum<Mode>("Mode", {{"Easy", Mode::Easy}, {"Hard", Mode::Hard}});
//       r.Struct<Wave>("Wave").Field("count", &Wave::count).Field("delay", &Wave::delay);
//       r.Component<GameManager>("GameManager").Field("waves", &GameManager::waves)
//           .Method("RestartLevel", &GameManager::RestartLevel);
//       r.Asset<LevelData>("LevelData").Field("mode", &LevelData::mode);
//       r.Component<BoxCollider>("BoxCollider").Property("size", &BoxCollider::size,
//                                                          &BoxCollider::SetSize);
//   }
//
// A field may carry rules after its member: ranges of its numbers, the size of its list, its
// memory cost, whether template instances are meant to set it (field_rule.h).
//
// Field C++ types: bool, int, float, double, std::string, registered enums, Vec2/Vec3/Vec4,
// Quat, Color, AnimationCurve, std::vector<X> and std::array<X, N> of any of these, registered
// structs, registered string-authored value types, Ref<GameObject> and Ref<T> (T a component
// or interface type), Prefab, AssetRef<T>, std::shared_ptr<T> for an asset type T (a
// mutable shared record, like a renderer's shared material), and ActionEvent (a list of calls
// of operations that component types register with Method: no arguments, no result).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/content/field_rule.h"
#include "platform/core/action_event.h"
#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/field_types.h"
// Complete, so Ref<GameObject> fields and the copies Instantiate makes compile where types
// register.
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace platform {

class ContentSource;
class TypeRegistry;

namespace detail {

using Json = nlohmann::json;
class ParseContext;  // detail/content_parse.h: file, JSON path, errors, reference requests
class Binder;        // detail/content_parse.h: staged objects -> the objects created for them
struct RefTarget;    // detail/content_parse.h: what a {"ref": ...} resolved to

// Writes a parsed value into a field once every object of the file exists.
template <class F>
using Applier = std::function<void(F&, const Binder&)>;
using RecordApplier = std::function<void(void* record, const Binder&)>;
// Parses one field's JSON; on failure it has reported the fault to the context.
using FieldParser = std::function<bool(const Json&, ParseContext&, RecordApplier&)>;

struct FieldInfo {
    std::string name;
    FieldParser parse;
    std::vector<field::Rule> rules;  // checked after the value parsed (field_rule.h)
    bool Varied() const;
};

// Object: a registered struct or value type, or (for std::shared_ptr<T>) an asset type T.
enum class NeedKind { Enum, Object, Asset };
// A type a field uses that must itself be registered (checked by TypeRegistry::Problems).
struct NeededType {
    NeedKind kind;
    std::type_index type;
    std::string field;
    std::type_index asset = typeid(void);
};

struct RecordType {
    RecordType(std::string n, std::type_index t) : name(std::move(n)), type(t) {}
    const FieldInfo* FindField(std::string_view fieldName) const;

    std::string name;
    std::type_index type;
    std::vector<FieldInfo> fields;
    std::vector<NeededType> needs;
    // Keys the file format uses on this record's object ("type", "enabled"); a field may not
    // take one of these names.
    std::vector<std::string> reservedKeys;
    std::vector<std::string> problems;  // registration mistakes, for TypeRegistry::Problems
};

struct ComponentType : RecordType {
    using RecordType::RecordType;
    // The registered operation of that name; null when there is none.
    std::shared_ptr<const ComponentOperation> FindMethod(std::string_view methodName) const;
    int executionOrder = 0;
    unsigned hooks = kHookAll;  // the per-frame hooks the type overrides (HooksOf)
    std::unique_ptr<Component> (*create)() = nullptr;
    Component::CloneFunction clone = nullptr;
    void* (*record)(Component*) = nullptr;  // the T* inside a Component* (multiple bases)
    // Operations authored calls may name, in registration order.
    std::vector<std::shared_ptr<const ComponentOperation>> methods;
    // A default instance, made on first use, that reference fields test their type against.
    const Component& Prototype() const;
    mutable std::unique_ptr<Component> prototype;
};

struct AssetType : RecordType {
    using RecordType::RecordType;
    std::shared_ptr<void> (*create)() = nullptr;
};

struct EnumType {
    std::string name;
    std::type_index type;
    std::vector<std::pair<std::string, long long>> members;
};

// A value authored as one string that registering code turns into its C++ value (a mesh named
// "Cube" or "meshes/rock.obj"). `parse` returns the value, or null with `error` set.
using ValueParser = std::function<std::shared_ptr<const void>(
    const std::string& text, const ContentSource& source, std::string& error)>;
struct ValueType {
    std::string name;
    std::type_index type;
    ValueParser parse;
};

// ---- parsers of the value kinds (content_parse.cpp); each reports its own fault.
bool ParseLeaf(const Json& j, ParseContext& ctx, bool& out);
bool ParseLeaf(const Json& j, ParseContext& ctx, int& out);
bool ParseLeaf(const Json& j, ParseContext& ctx, float& out);
bool ParseLeaf(const Json& j, ParseContext& ctx, double& out);
bool ParseLeaf(const Json& j, ParseContext& ctx, std::string& out);
bool ParseLeaf(const Json& j, ParseContext& ctx, Vec2& out);
bool ParseLeaf(const Json& j, ParseContext& ctx, Vec3& out);
bool ParseLeaf(const Json& j, ParseContext& ctx, Vec4& out);
bool ParseLeaf(const Json& j, ParseContext& ctx, Quat& out);
bool ParseLeaf(const Json& j, ParseContext& ctx, Color& out);
bool ParseLeaf(const Json& j, ParseContext& ctx, AnimationCurve& out);
bool ParseLeaf(const Json& j, ParseContext& ctx, Prefab& out);
bool ParseEnumValue(const Json& j, ParseContext& ctx, std::type_index type, long long& out);
// Walks a JSON array (exactly `count` elements when count >= 0), calling `each` per element
// with the path extended by its index; reports every faulty element.
bool ParseElements(const Json& j, ParseContext& ctx, long count,
                   const std::function<bool(const Json&, ParseContext&)>& each);
// A class-typed field: a registered value type (one string), a registered struct (an object
// of fields), or, when `asset` names a registered asset type, {"asset": path} for a
// std::shared_ptr to the loaded record.
struct ParsedObject {
    std::vector<RecordApplier> fields;      // a struct
    std::shared_ptr<const void> value;      // a value type (null: the default value)
    std::shared_ptr<const AssetSlot> slot;  // an asset
    bool isStruct = false;
};
bool ParseObject(const Json& j, ParseContext& ctx, std::type_index type, std::type_index asset,
                 ParsedObject& out);
// What a reference field accepts: the object itself, or a component `accepts` says yes to.
struct RefRequest {
    bool wantsObject;
    bool (*accepts)(const Component&);
    std::type_index type;  // the field's target type, for messages
};
bool ParseRef(const Json& j, ParseContext& ctx, const RefRequest& request,
              std::shared_ptr<const RefTarget>& out);
Object* Resolve(const Binder& binder, const RefTarget& target);
GameObject* ResolveObject(const Binder& binder, const RefTarget& target);
bool ParseAssetRef(const Json& j, ParseContext& ctx, std::type_index type,
                   std::shared_ptr<const AssetSlot>& out);
// An ActionEvent's authored calls: [{"ref": id, "component": "Type", "method": "Name"}, ...].
struct ParsedCall {
    std::shared_ptr<const RefTarget> target;
    std::shared_ptr<const ComponentOperation> operation;
};
bool ParseCalls(const Json& j, ParseContext& ctx, std::vector<ParsedCall>& out);
void ApplyCalls(const std::vector<ParsedCall>& calls, const Binder& binder, ActionEvent& out);

template <class X>
struct VectorTraits : std::false_type {};
template <class E, class A>
struct VectorTraits<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class X>
struct ArrayTraits : std::false_type {};
template <class E, std::size_t N>
struct ArrayTraits<std::array<E, N>> : std::true_type {
    using Element = E;
    static constexpr std::size_t kCount = N;
};
template <class F>
using ElementOf =
    typename std::conditional_t<VectorTraits<F>::value, VectorTraits<F>, ArrayTraits<F>>::Element;
template <class X>
struct SharedTraits : std::false_type {
    using Element = void;
};
template <class T>
struct SharedTraits<std::shared_ptr<T>> : std::true_type {
    using Element = std::remove_const_t<T>;
};
template <class X>
struct RefTraits : std::false_type {};
template <class T>
struct RefTraits<Ref<T>> : std::true_type {
    using Target = T;
};
template <class X>
struct AssetRefTraits : std::false_type {};
template <class T>
struct AssetRefTraits<AssetRef<T>> : std::true_type {
    using Record = T;
};
template <class F>
constexpr bool kIsLeaf =
    std::is_same_v<F, bool> || std::is_same_v<F, int> || std::is_same_v<F, float> ||
    std::is_same_v<F, double> || std::is_same_v<F, std::string> || std::is_same_v<F, Vec2> ||
    std::is_same_v<F, Vec3> || std::is_same_v<F, Vec4> || std::is_same_v<F, Quat> ||
    std::is_same_v<F, Color> || std::is_same_v<F, AnimationCurve> || std::is_same_v<F, Prefab>;

template <class F>
bool ParseValue(const Json& j, ParseContext& ctx, Applier<F>& out) {
    if constexpr (kIsLeaf<F>) {
        F value{};
        if (!ParseLeaf(j, ctx, value))
            return false;
        out = [value = std::move(value)](F& f, const Binder&) { f = value; };
        return true;
    } else if constexpr (std::is_enum_v<F>) {
        long long value = 0;
        if (!ParseEnumValue(j, ctx, typeid(F), value))
            return false;
        out = [value](F& f, const Binder&) { f = static_cast<F>(value); };
        return true;
    } else if constexpr (VectorTraits<F>::value || ArrayTraits<F>::value) {
        using E = ElementOf<F>;
        long count = -1;
        if constexpr (ArrayTraits<F>::value)
            count = static_cast<long>(ArrayTraits<F>::kCount);
        std::vector<Applier<E>> elements;
        const bool ok = ParseElements(j, ctx, count, [&](const Json& e, ParseContext& c) {
            Applier<E> a;
            if (!ParseValue<E>(e, c, a))
                return false;
            elements.push_back(std::move(a));
            return true;
        });
        if (!ok)
            return false;
        out = [elements = std::move(elements)](F& f, const Binder& b) {
            if constexpr (VectorTraits<F>::value) {
                F result;
                result.reserve(elements.size());
                for (const auto& a : elements) {
                    E element{};
                    a(element, b);
                    result.push_back(std::move(element));
                }
                f = std::move(result);
            } else {
                for (std::size_t i = 0; i < elements.size(); ++i) {
                    f[i] = E{};
                    elements[i](f[i], b);
                }
            }
        };
        return true;
    } else if constexpr (RefTraits<F>::value) {
        using T = typename RefTraits<F>::Target;
        constexpr bool kObject = std::is_same_v<T, GameObject>;
        RefRequest request{kObject, nullptr, typeid(std::conditional_t<kObject, Object, T>)};
        if constexpr (!std::is_same_v<T, GameObject>) {
            request.accepts = [](const Component& c) {
                if constexpr (std::is_base_of_v<T, Component>)
                    return true;  // a reference to any component
                else
                    return dynamic_cast<const T*>(&c) != nullptr;
            };
        }
        std::shared_ptr<const RefTarget> target;
        if (!ParseRef(j, ctx, request, target))
            return false;
        out = [target](F& f, const Binder& b) {
            if constexpr (std::is_same_v<T, GameObject>) {
                f = target ? ResolveObject(b, *target) : nullptr;
            } else {
                f = target ? dynamic_cast<T*>(Resolve(b, *target)) : nullptr;
            }
        };
        return true;
    } else if constexpr (std::is_same_v<F, ActionEvent>) {
        std::vector<ParsedCall> calls;
        if (!ParseCalls(j, ctx, calls))
            return false;
        out = [calls = std::move(calls)](F& f, const Binder& b) { ApplyCalls(calls, b, f); };
        return true;
    } else if constexpr (AssetRefTraits<F>::value) {
        using T = typename AssetRefTraits<F>::Record;
        std::shared_ptr<const AssetSlot> slot;
        if (!ParseAssetRef(j, ctx, typeid(T), slot))
            return false;
        out = [slot](F& f, const Binder&) { f = F(slot); };
        return true;
    } else {
        static_assert(std::is_class_v<F> && std::is_default_constructible_v<F>,
                      "unsupported authored field type");
        using Asset = typename SharedTraits<F>::Element;
        ParsedObject parsed;
        if (!ParseObject(j, ctx, typeid(F), typeid(Asset), parsed))
            return false;
        if (parsed.isStruct) {
            out = [fields = std::move(parsed.fields)](F& f, const Binder& b) {
                for (const auto& a : fields) a(&f, b);
            };
        } else if (parsed.value) {
            out = [value = std::move(parsed.value)](F& f, const Binder&) {
                f = *static_cast<const F*>(value.get());
            };
        } else if constexpr (SharedTraits<F>::value) {
            // The record is read when the field is filled: records are made before any field.
            out = [slot = std::move(parsed.slot)](F& f, const Binder&) {
                f = slot ? std::const_pointer_cast<Asset>(
                               std::static_pointer_cast<const Asset>(slot->record))
                         : nullptr;
            };
        } else {
            out = [](F& f, const Binder&) { f = F{}; };
        }
        return true;
    }
}

template <class F>
void CollectNeeds(std::vector<NeededType>& out, const std::string& field) {
    if constexpr (kIsLeaf<F> || RefTraits<F>::value || std::is_same_v<F, ActionEvent>) {
        return;
    } else if constexpr (std::is_enum_v<F>) {
        out.push_back({NeedKind::Enum, typeid(F), field});
    } else if constexpr (VectorTraits<F>::value) {
        CollectNeeds<typename VectorTraits<F>::Element>(out, field);
    } else if constexpr (ArrayTraits<F>::value) {
        CollectNeeds<typename ArrayTraits<F>::Element>(out, field);
    } else if constexpr (AssetRefTraits<F>::value) {
        out.push_back({NeedKind::Asset, typeid(typename AssetRefTraits<F>::Record), field});
    } else {
        out.push_back(
            {NeedKind::Object, typeid(F), field, typeid(typename SharedTraits<F>::Element)});
    }
}

void AddField(RecordType& type, FieldInfo field);
// Ranges, list sizes and memory costs of `field`'s JSON, each broken one reported.
bool CheckFieldRules(const Json& j, ParseContext& ctx, const FieldInfo& field);
void AddMethod(ComponentType& type, std::string name, std::function<void(Component&)> run);

template <class T, class F>
void AddField(RecordType& type, std::string name, F T::*member, std::vector<field::Rule> rules) {
    CollectNeeds<F>(type.needs, name);
    FieldParser parse = [member](const Json& j, ParseContext& ctx, RecordApplier& out) {
        Applier<F> a;
        if (!ParseValue<F>(j, ctx, a))
            return false;
        out = [member, a = std::move(a)](void* record, const Binder& b) {
            a(static_cast<T*>(record)->*member, b);
        };
        return true;
    };
    AddField(type, FieldInfo{std::move(name), std::move(parse), std::move(rules)});
}

// A field behind a getter and a setter (engine components keep state private and react to a
// change); the setter runs once, with the authored value merged into the current one.
template <class T, class F, class G, class S>
void AddProperty(RecordType& type, std::string name, G getter, S setter,
                 std::vector<field::Rule> rules) {
    CollectNeeds<F>(type.needs, name);
    FieldParser parse = [getter, setter](const Json& j, ParseContext& ctx, RecordApplier& out) {
        Applier<F> a;
        if (!ParseValue<F>(j, ctx, a))
            return false;
        out = [getter, setter, a = std::move(a)](void* record, const Binder& b) {
            T& target = *static_cast<T*>(record);
            F value = (target.*getter)();
            a(value, b);
            (target.*setter)(std::move(value));
        };
        return true;
    };
    AddField(type, FieldInfo{std::move(name), std::move(parse), std::move(rules)});
}

}  // namespace detail

// Chained field registration for a component, asset or struct type T. A field may be declared
// in a base class of T.
template <class T, class Self>
class RecordBuilder {
public:
    explicit RecordBuilder(detail::RecordType& type) : type_(&type) {}

    // Rules (field_rule.h) say what the value must mean: Field("sustain", &Sound::sustain,
    // field::Range(0, 10)).
    template <class F, class C, class... R>
    Self& Field(std::string name, F C::*member, R... rules) {
        static_assert(std::is_base_of_v<C, T>, "the field belongs to another type");
        static_assert(!std::is_function_v<F>, "Field takes a data member, not a function");
        static_assert((std::is_same_v<R, field::Rule> && ...), "a field's rules are field::Rule");
        detail::AddField<T, F>(*type_, std::move(name), static_cast<F T::*>(member),
                               {std::move(rules)...});
        return static_cast<Self&>(*this);
    }

    // An authored value set through accessors: Property("center", &BoxCollider::center,
    // &BoxCollider::SetCenter). The field's type is the getter's, without const and reference.
    template <class R, class C, class P, class D, class... Rules>
    Self& Property(std::string name, R (C::*getter)() const, void (D::*setter)(P), Rules... rules) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<D, T>,
                      "the accessors belong to another type");
        static_assert((std::is_same_v<Rules, field::Rule> && ...),
                      "a field's rules are field::Rule");
        detail::AddProperty<T, std::decay_t<R>>(*type_, std::move(name), getter, setter,
                                                {std::move(rules)...});
        return static_cast<Self&>(*this);
    }

private:
    detail::RecordType* type_;
};

// A component type's fields and the operations its authored calls may name.
template <class T>
class ComponentTypeBuilder : public RecordBuilder<T, ComponentTypeBuilder<T>> {
public:
    explicit ComponentTypeBuilder(detail::ComponentType& type)
        : RecordBuilder<T, ComponentTypeBuilder<T>>(type), component_(&type) {}

    // An operation content can call from an ActionEvent field:
    // Method("RestartLevel", &LevelCanvasManager::RestartLevel). It may be declared in a base
    // class of T.
    template <class M, class C>
    ComponentTypeBuilder& Method(std::string name, M C::*method) {
        static_assert(std::is_base_of_v<C, T>, "the operation belongs to another type");
        static_assert(std::is_same_v<M, void()>,
                      "an authored operation is a member function without arguments or result");
        auto run = [method = static_cast<void (T::*)()>(method)](platform::Component& c) {
            (static_cast<T&>(c).*method)();
        };
        detail::AddMethod(*component_, std::move(name), std::move(run));
        return *this;
    }

private:
    detail::ComponentType* component_;
};
template <class T>
class AssetTypeBuilder : public RecordBuilder<T, AssetTypeBuilder<T>> {
    using RecordBuilder<T, AssetTypeBuilder<T>>::RecordBuilder;
};
template <class T>
class StructTypeBuilder : public RecordBuilder<T, StructTypeBuilder<T>> {
    using RecordBuilder<T, StructTypeBuilder<T>>::RecordBuilder;
};

class TypeRegistry {
public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // A component type, named as in files: the C++ name with its namespace path spelled with
    // dots ("Dev.Scripts.StatSystem.Stats"). Its execution order is T::kExecutionOrder when
    // declared, else 0. Registering the same name and type again starts its field list over.
    template <class T>
    ComponentTypeBuilder<T> Component(std::string name) {
        static_assert(std::is_base_of_v<platform::Component, T>, "not a component type");
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                      "a loaded component is default-constructed and copied by Instantiate");
        auto& type = AddComponentType(
            std::move(name), typeid(T), ExecutionOrderOf<T>(), HooksOf<T>(),
            +[]() -> std::unique_ptr<platform::Component> { return std::make_unique<T>(); },
            +[](const platform::Component& c) -> std::unique_ptr<platform::Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            },
            +[](platform::Component* c) -> void* { return static_cast<T*>(c); });
        return ComponentTypeBuilder<T>(type);
    }

    // A data-asset record type: a plain default-constructible struct.
    template <class T>
    AssetTypeBuilder<T> Asset(std::string name) {
        static_assert(std::is_default_constructible_v<T>, "an asset record is default-constructed");
        auto& type = AddAssetType(
            std::move(name), typeid(T),
            +[]() -> std::shared_ptr<void> { return std::make_shared<T>(); });
        return AssetTypeBuilder<T>(type);
    }

    // Members are authored by name (an integer equal to a member's value is accepted too).
    template <class E>
    void Enum(std::string name, std::vector<std::pair<std::string, E>> members) {
        static_assert(std::is_enum_v<E>, "not an enum type");
        std::vector<std::pair<std::string, long long>> values;
        values.reserve(members.size());
        for (auto& [member, value] : members) {
            values.emplace_back(std::move(member), static_cast<long long>(value));
        }
        AddEnum(std::move(name), typeid(E), std::move(values));
    }

    // A value type authored as one string, e.g. meshes:
    //   r.Value<std::shared_ptr<const Mesh>>("Mesh", [](const std::string& text,
    //       const ContentSource& source, std::shared_ptr<const Mesh>& out, std::string& error) {
    //       ...; return true; });
    // JSON null leaves the default value. `source` reads other files of the content folder.
    template <class T>
    void Value(std::string name,
               std::function<bool(const std::string& text, const ContentSource& source, T& out,
                                  std::string& error)>
                   parse) {
        AddValueType(
            std::move(name), typeid(T),
            [parse = std::move(parse)](const std::string& text, const ContentSource& source,
                                       std::string& error) -> std::shared_ptr<const void> {
                auto value = std::make_shared<T>();
                if (!parse(text, source, *value, error))
                    return nullptr;
                return value;
            });
    }

    // A plain struct used as a field (directly or in lists) of other registered types.
    template <class T>
    StructTypeBuilder<T> Struct(std::string name) {
        static_assert(std::is_default_constructible_v<T>, "a struct field is default-constructed");
        return StructTypeBuilder<T>(AddStructType(std::move(name), typeid(T)));
    }

    const detail::ComponentType* FindComponent(std::string_view name) const;
    const detail::ComponentType* FindComponent(std::type_index type) const;
    const detail::AssetType* FindAsset(std::string_view name) const;
    const detail::AssetType* FindAsset(std::type_index type) const;
    const detail::RecordType* FindStruct(std::type_index type) const;
    const detail::EnumType* FindEnum(std::type_index type) const;
    const detail::ValueType* FindValue(std::type_index type) const;
    std::vector<const detail::ComponentType*> ComponentTypes() const;
    std::vector<const detail::AssetType*> AssetTypes() const;

    // Registration mistakes, one line each: fields whose enum, struct or asset type was never
    // registered, fields or operations registered twice. Empty when the registry is complete.
    std::vector<std::string> Problems() const;

private:
    detail::ComponentType& AddComponentType(std::string name, std::type_index type, int order,
                                            unsigned hooks,
                                            std::unique_ptr<platform::Component> (*create)(),
                                            platform::Component::CloneFunction clone,
                                            void* (*record)(platform::Component*));
    detail::AssetType& AddAssetType(std::string name, std::type_index type,
                                    std::shared_ptr<void> (*create)());
    detail::RecordType& AddStructType(std::string name, std::type_index type);
    void AddEnum(std::string name, std::type_index type,
                 std::vector<std::pair<std::string, long long>> members);
    void AddValueType(std::string name, std::type_index type, detail::ValueParser parse);

    struct Tables;
    std::unique_ptr<Tables> tables_;
};

}  // namespace platform
