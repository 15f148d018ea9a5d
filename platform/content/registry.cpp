// The type registry's tables: components (with their fields and operations), data-asset
// records, structs and enums by name and by C++ type. Filled at start-up by the Register*Types
// functions, read by the content loader.
#include "platform/content/registry.h"

#include <cassert>
#include <map>
#include <unordered_map>

#include "platform/content/detail/content_parse.h"

namespace platform {

namespace detail {

bool FieldInfo::Varied() const {
    for (const field::Rule& rule : rules) {
        if (rule.kind() == field::Rule::Kind::Varied)
            return true;
    }
    return false;
}

// Exact, case-sensitive search in registration order. The result points into the fields vector, so
// adding another field may invalidate it; keep it only once registration is done.
const FieldInfo* RecordType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName)
            return &f;
    }
    return nullptr;
}

// The shared pointer keeps the operation alive by itself, even if registering the type again
// replaces its method list.
std::shared_ptr<const ComponentOperation> ComponentType::FindMethod(
    std::string_view methodName) const {
    for (const auto& m : methods) {
        if (m->name == methodName)
            return m;
    }
    return nullptr;
}

// Needs create to be set, which AddComponentType does. The instance is cached in a mutable member
// without a lock, so the first call must not run on two threads at once. Registering the type
// again drops the instance and ends the life of references to it.
const Component& ComponentType::Prototype() const {
    if (!prototype)
        prototype = create();
    return *prototype;
}

// A rejected field is left out and noted in problems instead of stopping start-up, so Problems can
// list all mistakes together. The reserved keys must be in place before the first field arrives.
void AddField(RecordType& type, FieldInfo field) {
    for (const std::string& key : type.reservedKeys) {
        if (field.name != key)
            continue;
        type.problems.push_back(type.name + "." + field.name + ": \"" + key +
                                "\" is a key of the file format; register the field under "
                                "another name");
        return;
    }
    // The first registration of a name wins; the second leaves only a message.
    if (type.FindField(field.name) != nullptr) {
        type.problems.push_back(type.name + "." + field.name + ": registered twice");
        return;
    }
    type.fields.push_back(std::move(field));
}

void AddMethod(ComponentType& type, std::string name, std::function<void(Component&)> run) {
    if (type.FindMethod(name) != nullptr) {
        type.problems.push_back(type.name + "." + name + "(): registered twice");
        return;
    }
    // The name is moved only here, after the duplicate check and its message have read it.
    type.methods.push_back(std::make_shared<const ComponentOperation>(
        ComponentOperation{std::move(name), std::move(run)}));
}

}  // namespace detail

// In each table items owns the records in registration order, and both maps only point at them.
// Records sit behind unique_ptr so that their addresses hold when the vector grows; the builders
// and lookup results keep such pointers.
struct TypeRegistry::Tables {
    template <class R>
    struct Table {
        std::vector<std::unique_ptr<R>> items;
        // std::less<> lets Find search with a string_view without building a std::string.
        std::map<std::string, R*, std::less<>> byName;
        std::unordered_map<std::type_index, R*> byType;

        // A new entry, or the existing one of the same name and type started over.
        template <class... A>
        R& Add(const std::string& name, std::type_index type, A&&... args) {
            auto it = byName.find(name);
            if (it != byName.end()) {
                // Starting over assigns into the existing record, so its address, its place in
                // items and both map entries stay valid. A "Door" with three fields goes back to
                // none and is filled again by the chained calls.
                assert(it->second->type == type && "two types registered under one name");
                *it->second = R(std::forward<A>(args)...);
                return *it->second;
            }
            // A new name must bring a new type, since emplace would leave an existing byType entry
            // pointing at the older record.
            assert(byType.count(type) == 0 && "one type registered under two names");
            items.push_back(std::make_unique<R>(std::forward<A>(args)...));
            R* r = items.back().get();
            byName.emplace(name, r);
            byType.emplace(type, r);
            return *r;
        }
        R* Find(std::string_view name) const {
            auto it = byName.find(name);
            return it == byName.end() ? nullptr : it->second;
        }
        R* Find(std::type_index type) const {
            auto it = byType.find(type);
            return it == byType.end() ? nullptr : it->second;
        }
    };

    // One table for each kind, so names need to be unique only within a kind: a component and an
    // asset may both be called "Door".
    Table<detail::ComponentType> components;
    Table<detail::AssetType> assets;
    Table<detail::RecordType> structs;
    Table<detail::EnumType> enums;
    Table<detail::ValueType> values;
};

TypeRegistry::TypeRegistry() : tables_(std::make_unique<Tables>()) {}
// Defined here because deleting Tables through unique_ptr needs the complete type, which the
// header only declares.
TypeRegistry::~TypeRegistry() = default;

// In the call to Add, the first name and type are the lookup keys and the second pair goes to the
// record's constructor. The rest is assigned afterwards, since Add hands back a blank record even
// for a repeated registration.
detail::ComponentType& TypeRegistry::AddComponentType(
    std::string name, std::type_index type, int order, unsigned hooks,
    std::unique_ptr<platform::Component> (*create)(), platform::Component::CloneFunction clone,
    void* (*record)(platform::Component*)) {
    auto& t = tables_->components.Add(name, type, name, type);
    // Set before the builder is returned, so AddField can refuse these names from the first field
    // on.
    t.reservedKeys = {"type", "enabled"};
    t.executionOrder = order;
    t.hooks = hooks;
    t.create = create;
    t.clone = clone;
    t.record = record;
    return t;
}

detail::AssetType& TypeRegistry::AddAssetType(std::string name, std::type_index type,
                                              std::shared_ptr<void> (*create)()) {
    auto& t = tables_->assets.Add(name, type, name, type);
    // Only "type" is taken here, so an asset may have a field called "enabled", which a component
    // may not.
    t.reservedKeys = {"type"};
    t.create = create;
    return t;
}

// Reserves no keys, so a struct may have a field called "type".
detail::RecordType& TypeRegistry::AddStructType(std::string name, std::type_index type) {
    return tables_->structs.Add(name, type, name, type);
}

void TypeRegistry::AddEnum(std::string name, std::type_index type,
                           std::vector<std::pair<std::string, long long>> members) {
    // The name is copied into the record, not moved, because the same string is also read as the
    // table key.
    tables_->enums.Add(name, type, detail::EnumType{name, type, std::move(members)});
}

const detail::ComponentType* TypeRegistry::FindComponent(std::string_view name) const {
    return tables_->components.Find(name);
}
const detail::ComponentType* TypeRegistry::FindComponent(std::type_index type) const {
    return tables_->components.Find(type);
}
const detail::AssetType* TypeRegistry::FindAsset(std::string_view name) const {
    return tables_->assets.Find(name);
}
const detail::AssetType* TypeRegistry::FindAsset(std::type_index type) const {
    return tables_->assets.Find(type);
}
const detail::RecordType* TypeRegistry::FindStruct(std::type_index type) const {
    return tables_->structs.Find(type);
}
const detail::EnumType* TypeRegistry::FindEnum(std::type_index type) const {
    return tables_->enums.Find(type);
}
const detail::ValueType* TypeRegistry::FindValue(std::type_index type) const {
    return tables_->values.Find(type);
}

void TypeRegistry::AddValueType(std::string name, std::type_index type, detail::ValueParser parse) {
    tables_->values.Add(name, type, detail::ValueType{name, type, std::move(parse)});
}

// Lists the types in registration order. The registry keeps ownership, so the pointers are good
// only while it lives.
std::vector<const detail::ComponentType*> TypeRegistry::ComponentTypes() const {
    std::vector<const detail::ComponentType*> out;
    for (const auto& t : tables_->components.items) out.push_back(t.get());
    return out;
}

std::vector<const detail::AssetType*> TypeRegistry::AssetTypes() const {
    std::vector<const detail::AssetType*> out;
    for (const auto& t : tables_->assets.items) out.push_back(t.get());
    return out;
}

// Gathers the mistakes noted during registration, then looks up each type the fields need. Doing
// the lookup here and not in AddField lets types register in any order; call it after the last
// registration.
std::vector<std::string> TypeRegistry::Problems() const {
    std::vector<std::string> out;
    auto check = [&](const detail::RecordType& record) {
        out.insert(out.end(), record.problems.begin(), record.problems.end());
        for (const detail::NeededType& need : record.needs) {
            bool found = false;
            const char* kind = "struct or value";
            std::type_index named = need.type;
            switch (need.kind) {
                case detail::NeedKind::Enum:
                    found = FindEnum(need.type) != nullptr;
                    kind = "enum";
                    break;
                case detail::NeedKind::Asset:
                    found = FindAsset(need.type) != nullptr;
                    kind = "asset record";
                    break;
                // One need covers three ways to satisfy it, because a field's C++ type alone does
                // not tell a struct from a value type. For std::shared_ptr<T>, either the pointer
                // type registered as a value or T registered as an asset will do.
                case detail::NeedKind::Object:
                    found = FindStruct(need.type) != nullptr || FindValue(need.type) != nullptr ||
                            FindAsset(need.asset) != nullptr;
                    // asset is void unless the field is a shared_ptr; then the message names the T
                    // inside it and not the pointer type.
                    if (need.asset != typeid(void)) {
                        kind = "asset record";
                        named = need.asset;
                    }
                    break;
            }
            if (found)
                continue;
            out.push_back(record.name + "." + need.field + ": the " + kind + " type " +
                          detail::TypeName(named) + " is not registered");
        }
    };
    // Components and assets are checked through their RecordType base. Enums and value types have
    // no fields, so they have no needs to look up.
    for (const auto& t : tables_->components.items) check(*t);
    for (const auto& t : tables_->assets.items) check(*t);
    for (const auto& t : tables_->structs.items) check(*t);
    return out;
}

}  // namespace platform
