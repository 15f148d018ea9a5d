// Handles that authored fields hold to loaded content: Prefab (a template object tree living in
// the engine's inert template scene) and AssetRef<T> (a shared, read-only data record). Both
// point at a slot the content library owns, so a hot reload re-points every handle at once.
// Filled at load time; read by game code in any phase (no lookups, no allocation).
#pragma once

#include <memory>
#include <string>

#include "platform/core/object.h"

namespace platform {

class GameObject;
class Transform;

namespace detail {
struct TemplateSlot {
    std::string path;  // content path, e.g. "prefabs/door.json"
    Ref<GameObject> root;
};
struct AssetSlot {
    std::string path;
    std::shared_ptr<const void> record;
};
}  // namespace detail

// A loaded template: copy it with Instantiate(prefab, parent) or Instantiate(*prefab.Get()).
class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::shared_ptr<const detail::TemplateSlot> slot) : slot_(std::move(slot)) {}

    // The template root in Engine::TemplateScene(); null when unset or no longer loaded.
    GameObject* Get() const { return slot_ ? slot_->root.Get() : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // The content path the handle was authored with; empty when unset.
    const std::string& path() const;
    bool operator==(const Prefab& o) const { return slot_ == o.slot_; }

private:
    std::shared_ptr<const detail::TemplateSlot> slot_;
};

// Copies the template into the active scene (or under `parent`); null, with a logged error,
// when the handle is empty.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

// A loaded data record of type T (registered with TypeRegistry::Asset<T>). The record is
// shared and read-only; the loader checked its type.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::shared_ptr<const detail::AssetSlot> slot) : slot_(std::move(slot)) {}

    const T* Get() const { return slot_ ? static_cast<const T*>(slot_->record.get()) : nullptr; }
    const T* operator->() const { return Get(); }
    const T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const std::string& path() const {
        static const std::string kNone;
        return slot_ ? slot_->path : kNone;
    }
    bool operator==(const AssetRef& o) const { return slot_ == o.slot_; }

private:
    std::shared_ptr<const detail::AssetSlot> slot_;
};

}  // namespace platform
