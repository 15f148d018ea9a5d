// Screen-space triggers: 2D boxes on interface elements (the layout writes each rect's screen
// pixel centre into its Transform position), their optional bodies, and the small world that
// finds their contacts at the end of each fixed step. Same contact rules as the 3D world:
// at least one trigger and at least one Rigidbody2D (on the object or a parent); enter and
// exit only. Leans on broadphase.h.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/not_copied.h"
#include "platform/physics/broadphase.h"

namespace platform {

class Rigidbody2D;

class Collider2D : public Component {
public:
    // Offset of the box centre from the object's position, in local units (scaled).
    const Vec2& offset() const { return offset_; }
    void SetOffset(const Vec2& value);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // The enabled body on this object or the nearest parent that has one; null when none.
    Rigidbody2D* attachedRigidbody() const;
    // The box in screen pixels (x, y; z is 0), from the transform as it is now.
    Aabb screenBox() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    // A copy (Instantiate) keeps the settings and starts outside the world.
    Collider2D(const Collider2D& other) = default;
    void ShapeChanged();
    // Half size of the box before the transform's scale.
    virtual Vec2 HalfSize() const = 0;

private:
    friend class TriggerWorld2D;

    Vec2 offset_{0, 0};
    bool isTrigger_ = false;
    NotCopied<ProxyId, kNoProxy> proxy_;  // set while registered with the trigger world
};

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;
    // Width and height in local units, scaled by the transform's x and y scale.
    const Vec2& size() const { return size_; }
    void SetSize(const Vec2& value);

protected:
    Vec2 HalfSize() const override { return size_ * 0.5f; }

private:
    Vec2 size_{1, 1};
};

// Makes its object's 2D colliders (and its children's) able to report contacts. Screen-space
// elements are moved by layout and animation, so the body is not simulated; the kinematic flag
// is kept for code that sets it.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D&) = default;
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value) { isKinematic_ = value; }

private:
    bool isKinematic_ = false;
};

// The 2D contact finder, owned by the physics world and stepped after the 3D contacts.
class TriggerWorld2D {
public:
    TriggerWorld2D();
    ~TriggerWorld2D();
    TriggerWorld2D(const TriggerWorld2D&) = delete;
    TriggerWorld2D& operator=(const TriggerWorld2D&) = delete;

    void Step();
    int colliderCount() const { return static_cast<int>(live_.size()); }

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void ColliderChanged(Collider2D& collider);

private:
    struct Record {
        Collider2D* collider = nullptr;
        Aabb box;
        Rigidbody2D* body = nullptr;
        bool dirty = false;
        std::uint64_t order = 0;
        int liveSlot = -1;
    };
    struct Contact {
        std::uint64_t orderA = 0, orderB = 0;
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        BodyObject bodyObjectA, bodyObjectB;
        std::pair<std::uint64_t, std::uint64_t> key() const { return {orderA, orderB}; }
    };

    void Sync();
    void Dispatch(ContactEvent event, const Contact& contact);
    void Deliver(GameObject& target, ContactEvent event, Collider2D& other);
    void Drain();

    Broadphase broadphase_{0};
    std::vector<Record> records_;
    std::vector<ProxyId> live_;
    ContactTracker<Contact> tracker_;
    std::vector<ProxyPair> pairs_;
    std::vector<Contact> current_;
};

}  // namespace platform
