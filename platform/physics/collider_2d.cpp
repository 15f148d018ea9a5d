// Screen-space triggers: 2D boxes from transforms, and the contact pass the physics world runs
// at the end of each fixed step (sync boxes, find pairs, enter/exit in creation order).
#include "platform/physics/collider_2d.h"

#include <algorithm>
#include <cassert>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/ui/rect_transform.h"

namespace platform {

// ---------------------------------------------------------------- components

void Collider2D::SetOffset(const Vec2& value) {
    offset_ = value;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool value) {
    isTrigger_ = value;
    // The box stays the same, but the broadphase keeps its own trigger flag, and marking the
    // record dirty is what makes the next Sync pass the new one on.
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // ColliderChanged uses the proxy as an index, so an unregistered collider must stop here;
    // Register reads its settings afresh later.
    if (proxy_ != kNoProxy) {
        Engine::Current().physics().world2D().ColliderChanged(*this);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (gameObject() == nullptr) {
        return nullptr;
    }
    // Goes from this object up to the root and takes the first live, enabled body. A disabled body
    // does not end the search, so a parent's body can take over from it.
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* body = dynamic_cast<Rigidbody2D*>(c.get());
            if (body != nullptr && body->IsAlive() && body->isActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

Aabb Collider2D::screenBox() const {
    const Transform* t = transform();
    const Vec3 position = t->position();
    // An interface element is drawn at the canvas scale as well, which its Transform leaves out.
    const auto* rect = gameObject()->GetComponent<RectTransform>();
    const Vec2 scale = rect != nullptr ? rect->lossyScale() : Vec2(t->lossyScale());
    // With position (100, 50), offset (10, 0), scale (2, 2) and size (20, 10), the centre is (120,
    // 50), the half size (20, 10) and the box runs from (100, 40) to (140, 60). Rotation is not
    // read.
    const Vec2 center = Vec2(position) + offset_ * scale;
    // A mirrored element has a negative scale; abs keeps min below max.
    const Vec2 half = glm::abs(HalfSize() * scale);
    return {Vec3(center - half, 0.0f), Vec3(center + half, 0.0f)};
}

void Collider2D::OnEnable() {
    Engine::Current().physics().world2D().Register(*this);
}

void Collider2D::OnDisable() {
    if (proxy_ != kNoProxy) {
        Engine::Current().physics().world2D().Unregister(*this);
    }
}

void BoxCollider2D::SetSize(const Vec2& value) {
    size_ = value;
    ShapeChanged();
}

// ---------------------------------------------------------------- the world

TriggerWorld2D::TriggerWorld2D() = default;
TriggerWorld2D::~TriggerWorld2D() = default;

void TriggerWorld2D::Register(Collider2D& collider) {
    assert(collider.proxy_ == kNoProxy && "2D collider registered twice");
    Record r;
    r.collider = &collider;
    r.box = collider.screenBox();
    r.body = collider.attachedRigidbody();
    r.order = collider.InstanceId();
    const ProxyId id = broadphase_.Add(r.box, r.body != nullptr, collider.isTrigger());
    // Records are indexed by proxy id, so the list must reach the id: id 5 needs six entries.
    if (records_.size() <= static_cast<std::size_t>(id)) {
        records_.resize(id + 1);
    }
    // Taken before the push_back below, when the size is still the index this id will get.
    r.liveSlot = static_cast<int>(live_.size());
    records_[static_cast<std::size_t>(id)] = r;
    live_.push_back(id);
    collider.proxy_ = id;
}

void TriggerWorld2D::Unregister(Collider2D& collider) {
    const ProxyId id = collider.proxy_;
    assert(id != kNoProxy && "2D collider not registered");
    Record& r = records_[static_cast<std::size_t>(id)];
    // Removes without shifting: taking 4 out of {4, 7, 9} moves 9 into slot 0 and leaves {9, 7}.
    // The moved record must learn its new slot, or its own removal would overwrite another entry.
    const ProxyId last = live_.back();
    live_[static_cast<std::size_t>(r.liveSlot)] = last;
    records_[static_cast<std::size_t>(last)].liveSlot = r.liveSlot;
    live_.pop_back();
    // Cleared only after the swap, which still reads liveSlot from it.
    r = Record{};
    broadphase_.Remove(id);
    collider.proxy_ = kNoProxy;
    Collider2D* gone = &collider;
    // Contacts hold raw pointers to their colliders, so those naming this one end now, and Drain
    // delivers the exits without waiting for the next step.
    tracker_.RemoveIf([gone](const Contact& c) { return c.a == gone || c.b == gone; });
    Drain();
}

// The collider must be registered. Only a mark is left here, so several setter calls between steps
// cost one update in Sync.
void TriggerWorld2D::ColliderChanged(Collider2D& collider) {
    records_[static_cast<std::size_t>(collider.proxy_)].dirty = true;
}

void TriggerWorld2D::Sync() {
    // Few screen-space colliders exist, so each is re-read every step; only changes reach
    // the broadphase.
    for (ProxyId id : live_) {
        Record& r = records_[static_cast<std::size_t>(id)];
        Rigidbody2D* body = r.collider->attachedRigidbody();
        const Aabb box = r.collider->screenBox();
        // A body can appear, vanish or be replaced without any setter call on the collider, hence
        // the comparison beside the dirty mark.
        if (r.dirty || body != r.body) {
            broadphase_.SetFlags(id, body != nullptr, r.collider->isTrigger());
            r.body = body;
        }
        if (r.dirty || !(box == r.box)) {
            r.box = box;
            broadphase_.Move(id, box);
        }
        r.dirty = false;
    }
}

void TriggerWorld2D::Step() {
    // Boxes and flags must be current before pairs are sought. The box is the whole shape here, so
    // no exact test follows as in the 3D world.
    Sync();
    pairs_.clear();
    broadphase_.FindPairs(pairs_);
    current_.clear();
    for (const ProxyPair& p : pairs_) {
        const Record* a = &records_[static_cast<std::size_t>(p.a)];
        const Record* b = &records_[static_cast<std::size_t>(p.b)];
        // Without the null test, two colliders that both lack a body would compare equal and pass
        // for parts of one.
        if (a->body != nullptr && a->body == b->body) {
            continue;  // parts of one body
        }
        // Gives a pair one key whichever way round it was found: orders 7 and 3 always become (3,
        // 7).
        if (a->order > b->order) {
            std::swap(a, b);
        }
        current_.push_back({a->order, b->order, a->collider, b->collider, {}, {}});
    }
    std::sort(current_.begin(), current_.end(),
              [](const Contact& x, const Contact& y) { return x.key() < y.key(); });
    tracker_.Update(current_, [this](Contact& c) {
        // Null when the body sits on the collider's own object, which Dispatch already reaches;
        // otherwise that object would hear each event twice.
        const auto bodyObject = [this](const Collider2D& collider) -> GameObject* {
            const Rigidbody2D* body = records_[static_cast<std::size_t>(collider.proxy_)].body;
            return body != nullptr && body->gameObject() != collider.gameObject()
                       ? body->gameObject()
                       : nullptr;
        };
        c.bodyObjectA = BodyObject(bodyObject(*c.a));
        c.bodyObjectB = BodyObject(bodyObject(*c.b));
    });
    Drain();
}

void TriggerWorld2D::Drain() {
    tracker_.Drain([this](ContactEvent e, const Contact& c) { Dispatch(e, c); });
}

void TriggerWorld2D::Dispatch(ContactEvent event, const Contact& c) {
    // Stay goes no further, so Deliver can treat whatever is not Enter as Exit.
    if (event == ContactEvent::Stay || !c.a->IsAlive() || !c.b->IsAlive()) {
        return;
    }
    Deliver(*c.a->gameObject(), event, *c.b);
    if (GameObject* o = c.bodyObjectA.Get()) {
        Deliver(*o, event, *c.b);
    }
    Deliver(*c.b->gameObject(), event, *c.a);
    if (GameObject* o = c.bodyObjectB.Get()) {
        Deliver(*o, event, *c.a);
    }
}

void TriggerWorld2D::Deliver(GameObject& target, ContactEvent event, Collider2D& other) {
    // The components present now receive it (see PhysicsWorld: nothing leaves mid-frame).
    const auto& components = target.components();
    // A callback may add components, which can reallocate the list. The fixed count leaves
    // newcomers out, and indexing afresh each time survives the move.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components[i].get();
        if (!c->IsAlive()) {
            continue;
        }
        if (event == ContactEvent::Enter) {
            c->OnTriggerEnter2D(other);
        } else {
            c->OnTriggerExit2D(other);
        }
    }
}

}  // namespace platform
