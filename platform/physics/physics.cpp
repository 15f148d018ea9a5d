// Physics world: the fixed step (bodies, then contacts), collider and body registration, and
// overlap queries. One step, in order:
//   1. dynamic bodies integrate and rest on the ground (creation order);
//   2. sync: every registered collider whose transform, parent or settings changed gets its
//      world shape recomputed and its broadphase box moved (the rest are untouched);
//   3. the broadphase lists candidate pairs, exact shape tests keep the overlapping ones;
//   4. the tracker turns them into exit, enter and stay events, delivered in creation order;
//   5. the 2D trigger world takes its step.
#include "platform/physics/physics.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/broadphase.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {
// Contacts the world keeps room for from the start: more than the busiest moment of play holds
// (the squad in the end road's targets), so no step of play grows a list.
constexpr std::size_t kContactRoom = 512;
}  // namespace

struct PhysicsWorld::Impl {
    Impl() {
        tracker.Reserve(kContactRoom);
        pairs.reserve(kContactRoom);
        current.reserve(kContactRoom);
        hits.reserve(kContactRoom);
    }
    // What the world keeps per registered collider, indexed by its broadphase proxy.
    struct Record {
        Collider* collider = nullptr;
        WorldShape shape;
        Rigidbody* body = nullptr;
        std::uint64_t order = 0;  // creation order of the collider
        int liveSlot = -1;        // its entry in `live`
    };
    // What the sync compares every step, kept dense because it walks all colliders.
    struct Watch {
        Mat4 matrix{1.0f};  // world matrix at the last sync
        Transform* transform = nullptr;
        Transform* parent = nullptr;  // at the last sync: a new parent may bring a new body
        ProxyId id = kNoProxy;
        bool dirty = false;  // settings changed since the last sync
    };
    struct Contact {
        std::uint64_t orderA = 0, orderB = 0;  // orderA < orderB
        Collider* a = nullptr;
        Collider* b = nullptr;
        // The object of each side's body when that is not the collider's own object; taken at
        // enter so the exit reaches whoever the enter reached.
        BodyObject bodyObjectA, bodyObjectB;
        std::pair<std::uint64_t, std::uint64_t> key() const { return {orderA, orderB}; }
    };

    void Sync();
    void StepBodies(float dt);
    float LowestPoint(const Rigidbody& body) const;
    void FindContacts();
    void SetBody(ProxyId id, Rigidbody* body);
    void Reattach(GameObject& root);
    void Dispatch(ContactEvent event, const Contact& contact);
    void DeliverSide(Collider& self, GameObject* bodyObject, ContactEvent event, Collider& other);
    void Deliver(GameObject& target, ContactEvent event, Collider& other);
    void Drain() {
        tracker.Drain([this](ContactEvent e, const Contact& c) { Dispatch(e, c); });
    }

    Vec3 gravity{0, -9.81f, 0};
    Broadphase broadphase{2};
    std::vector<Record> records;
    std::vector<Watch> live;
    std::vector<Rigidbody*> bodies;  // creation order
    ContactTracker<Contact> tracker;
    TriggerWorld2D world2D;
    // Scratch lists reused every step.
    std::vector<ProxyPair> pairs;
    std::vector<Contact> current;
    std::vector<ProxyId> hits;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

const Vec3& PhysicsWorld::gravity() const {
    return impl_->gravity;
}
void PhysicsWorld::SetGravity(const Vec3& value) {
    impl_->gravity = value;
}
TriggerWorld2D& PhysicsWorld::world2D() {
    return impl_->world2D;
}
int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->live.size());
}

void PhysicsWorld::FixedStep(double dt) {
    Impl& w = *impl_;
    w.StepBodies(static_cast<float>(dt));
    w.Sync();
    w.FindContacts();
    w.tracker.Update(w.current, [&w](Impl::Contact& c) {
        const auto bodyObject = [&w](const Collider& collider) -> GameObject* {
            const Rigidbody* body = w.records[static_cast<std::size_t>(collider.proxy_)].body;
            return body != nullptr && body->gameObject() != collider.gameObject()
                       ? body->gameObject()
                       : nullptr;
        };
        c.bodyObjectA = BodyObject(bodyObject(*c.a));
        c.bodyObjectB = BodyObject(bodyObject(*c.b));
    });
    w.Drain();
    w.world2D.Step();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& collider) {
    assert(collider.proxy_ == kNoProxy && "collider registered twice");
    Impl& w = *impl_;
    Impl::Watch watch;
    watch.transform = collider.transform();
    watch.parent = watch.transform->parent();
    watch.matrix = watch.transform->localToWorldMatrix();
    Impl::Record r;
    r.collider = &collider;
    collider.ShapeIn(watch.matrix, r.shape);
    r.order = collider.InstanceId();
    r.liveSlot = static_cast<int>(w.live.size());
    const ProxyId id = w.broadphase.Add(r.shape.bounds, false, collider.isTrigger());
    if (w.records.size() <= static_cast<std::size_t>(id)) {
        w.records.resize(id + 1);
    }
    w.records[static_cast<std::size_t>(id)] = r;
    watch.id = id;
    w.live.push_back(watch);
    collider.proxy_ = id;
    w.SetBody(id, collider.attachedRigidbody());
}

void PhysicsWorld::Unregister(Collider& collider) {
    Impl& w = *impl_;
    const ProxyId id = collider.proxy_;
    assert(id != kNoProxy && "collider not registered");
    w.SetBody(id, nullptr);
    Impl::Record& r = w.records[static_cast<std::size_t>(id)];
    w.live[static_cast<std::size_t>(r.liveSlot)] = w.live.back();
    w.records[static_cast<std::size_t>(w.live.back().id)].liveSlot = r.liveSlot;
    w.live.pop_back();
    r = Impl::Record{};
    w.broadphase.Remove(id);
    collider.proxy_ = kNoProxy;
    Collider* gone = &collider;
    w.tracker.RemoveIf([gone](const Impl::Contact& c) { return c.a == gone || c.b == gone; });
    w.Drain();
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    Impl& w = *impl_;
    const Impl::Record& r = w.records[static_cast<std::size_t>(collider.proxy_)];
    w.live[static_cast<std::size_t>(r.liveSlot)].dirty = true;
    w.broadphase.SetFlags(collider.proxy_, r.body != nullptr, collider.isTrigger());
}

void PhysicsWorld::Register(Rigidbody& body) {
    Impl& w = *impl_;
    body.motion_->inWorld = true;
    body.motion_->sleeping = false;
    const auto later = [](const Rigidbody* a, const Rigidbody* b) {
        return a->InstanceId() < b->InstanceId();
    };
    w.bodies.insert(std::upper_bound(w.bodies.begin(), w.bodies.end(), &body, later), &body);
    w.Reattach(*body.gameObject());
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    Impl& w = *impl_;
    body.motion_->inWorld = false;
    std::erase(w.bodies, &body);
    // Its colliders are the ones that named it, wherever they sit in the hierarchy now.
    const std::vector<Collider*> attached = body.motion_->colliders;
    for (Collider* c : attached) w.SetBody(c->proxy_, c->attachedRigidbody());
    assert(body.motion_->colliders.empty());
}

void PhysicsWorld::Impl::SetBody(ProxyId id, Rigidbody* body) {
    Record& r = records[static_cast<std::size_t>(id)];
    if (r.body == body) {
        return;
    }
    if (r.body != nullptr) {
        std::erase(r.body->motion_->colliders, r.collider);
    }
    r.body = body;
    if (body != nullptr) {
        body->motion_->colliders.push_back(r.collider);
    }
    broadphase.SetFlags(id, body != nullptr, r.collider->isTrigger());
}

void PhysicsWorld::Impl::Reattach(GameObject& root) {
    // Runs on every activation (pooled aircraft taking off): walks, never lists, the colliders.
    root.ForEachComponentInChildren<Collider>(true, [this](Collider& c) {
        if (c.proxy_ != kNoProxy)
            SetBody(c.proxy_, c.attachedRigidbody());
    });
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Impl::StepBodies(float dt) {
    for (Rigidbody* body : bodies) {
        if (body->isKinematic_) {
            continue;
        }
        if (body->motion_->sleeping && !body->MovedFromOutside()) {
            continue;
        }
        body->Integrate(dt, gravity);
        body->RestOnGround(LowestPoint(*body), dt, gravity);
    }
}

float PhysicsWorld::Impl::LowestPoint(const Rigidbody& body) const {
    bool any = false;
    float lowest = 0;
    for (const Collider* c : body.motion_->colliders) {
        if (c->isTrigger()) {
            continue;
        }
        const float y = c->worldShape().bounds.min.y;
        lowest = any ? std::min(lowest, y) : y;
        any = true;
    }
    // A body without a solid collider rests on its own origin.
    return any ? lowest : body.transform()->position().y;
}

void PhysicsWorld::Impl::Sync() {
    for (Watch& w : live) {
        const Mat4& m = w.transform->localToWorldMatrix();
        Transform* parent = w.transform->parent();
        // Bitwise: a matrix holding NaN must not read as changed on every step.
        if (!w.dirty && parent == w.parent && std::memcmp(&m, &w.matrix, sizeof(Mat4)) == 0) {
            continue;
        }
        Record& r = records[static_cast<std::size_t>(w.id)];
        if (parent != w.parent) {
            w.parent = parent;
            SetBody(w.id, r.collider->attachedRigidbody());
        }
        w.dirty = false;
        w.matrix = m;
        r.collider->ShapeIn(m, r.shape);
        broadphase.Move(w.id, r.shape.bounds);
    }
}

void PhysicsWorld::Impl::FindContacts() {
    pairs.clear();
    broadphase.FindPairs(pairs);
    current.clear();
    for (const ProxyPair& p : pairs) {
        const Record* a = &records[static_cast<std::size_t>(p.a)];
        const Record* b = &records[static_cast<std::size_t>(p.b)];
        if (a->body != nullptr && a->body == b->body) {
            continue;  // parts of one body
        }
        if (!ShapesOverlap(a->shape, b->shape)) {
            continue;
        }
        if (a->order > b->order) {
            std::swap(a, b);
        }
        current.push_back({a->order, b->order, a->collider, b->collider, {}, {}});
    }
    std::sort(current.begin(), current.end(),
              [](const Contact& x, const Contact& y) { return x.key() < y.key(); });
}

// ---------------------------------------------------------------- delivery

void PhysicsWorld::Impl::Dispatch(ContactEvent event, const Contact& c) {
    if (!c.a->IsAlive() || !c.b->IsAlive()) {
        return;
    }
    DeliverSide(*c.a, c.bodyObjectA.Get(), event, *c.b);
    DeliverSide(*c.b, c.bodyObjectB.Get(), event, *c.a);
}

void PhysicsWorld::Impl::DeliverSide(Collider& self, GameObject* bodyObject, ContactEvent event,
                                     Collider& other) {
    Deliver(*self.gameObject(), event, other);
    if (bodyObject != nullptr) {
        Deliver(*bodyObject, event, other);
    }
}

void PhysicsWorld::Impl::Deliver(GameObject& target, ContactEvent event, Collider& other) {
    // A callback may add components to its object: the ones present now are the recipients.
    // Nothing leaves the list before the end of the frame, so indices stay valid.
    const auto& components = target.components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i].get();
        if (!c->IsAlive()) {
            continue;  // destroyed earlier in this end-of-frame pass
        }
        switch (event) {
            case ContactEvent::Enter:
                c->OnTriggerEnter(other);
                break;
            case ContactEvent::Stay:
                c->OnTriggerStay(other);
                break;
            case ContactEvent::Exit:
                c->OnTriggerExit(other);
                break;
        }
    }
}

// ---------------------------------------------------------------- queries

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius) {
    Impl& w = *impl_;
    w.Sync();
    const WorldShape ball = WorldShape::Sphere(center, radius);
    w.hits.clear();
    w.broadphase.Query(ball.bounds, w.hits);
    std::vector<std::pair<std::uint64_t, Collider*>> found;
    for (ProxyId id : w.hits) {
        const Impl::Record& r = w.records[static_cast<std::size_t>(id)];
        if (ShapesOverlap(ball, r.shape)) {
            found.emplace_back(r.order, r.collider);
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<Collider*> result;
    result.reserve(found.size());
    for (const auto& f : found) result.push_back(f.second);
    return result;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius) {
    return Engine::Current().physics().OverlapSphere(center, radius);
}
Vec3 Physics::gravity() {
    return Engine::Current().physics().gravity();
}
void Physics::SetGravity(const Vec3& value) {
    Engine::Current().physics().SetGravity(value);
}

}  // namespace platform
