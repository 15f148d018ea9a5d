// Broadphase: finds the pairs of axis-aligned boxes that overlap, for the fixed-step contact pass
// and for overlap queries of both physics worlds; and the contact tracker that follows those
// pairs across steps (enter, stay, exit). Knows nothing of colliders; leans on math.h.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class GameObject;

struct Aabb {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};

    // Touching boxes overlap: a trigger reports a body that only grazes its face.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool operator==(const Aabb&) const = default;
};

using ProxyId = std::int32_t;
constexpr ProxyId kNoProxy = -1;

struct ProxyPair {
    ProxyId a;
    ProxyId b;
};

// Sweep-and-prune along one axis (z by default: the track runs along it) in two tiers. Proxies
// that moved recently, and every "active" proxy (one with a rigid body), live in a small list
// that is re-sorted each pass by insertion (it is nearly sorted from the last pass) and swept
// against itself. Proxies that have been still for a while settle into lists sorted once along
// the axis, one list per class of extent (powers of two), so a query is a binary search and a
// short scan in each class: a long piece of road does not widen the scan for the small gates.
// Each active proxy queries them in O(classes * log n + hits). A settled proxy that moves is
// lifted back out (its slot is left as a gap until the next rebuild), so the cost of a pass
// follows what moved, not the scene size.
class Broadphase {
public:
    explicit Broadphase(int sweepAxis = 2);

    ProxyId Add(const Aabb& box, bool active, bool trigger);
    void Remove(ProxyId id);
    // The proxy's box changed; it moves to (or stays in) the recently-moved tier.
    void Move(ProxyId id, const Aabb& box);
    void SetFlags(ProxyId id, bool active, bool trigger);
    int proxyCount() const { return liveCount_; }

    // Appends every reportable overlapping pair once; order is deterministic for a given
    // history of calls but otherwise unspecified (callers sort by their own keys).
    void FindPairs(std::vector<ProxyPair>& out);
    // Appends every proxy whose box overlaps `query`, whatever its flags.
    void Query(const Aabb& query, std::vector<ProxyId>& out) const;

private:
    // Passes a proxy must stay still before it settles.
    static constexpr int kSettleSteps = 8;

    enum class Tier : std::uint8_t { Free, Moving, Settled };
    struct Proxy {
        Aabb box;
        bool active = false;
        bool trigger = false;
        Tier tier = Tier::Free;
        int slot = -1;  // index in moving_, or in its extent class's entries
        int extentClass = -1;
        int stillSteps = 0;  // passes since the last Move
        // Where this proxy's last search ended in the first extent classes: a body moves a
        // little per step, so the next search starts there.
        std::array<std::int32_t, 4> hints{};
    };
    struct MovingEntry {
        float lo, hi;  // extent along the sweep axis, copied for a tight sweep loop
        ProxyId id;
    };
    struct SettledEntry {
        Aabb box;
        ProxyId id;  // kNoProxy once lifted out or removed
    };
    // Settled proxies whose extent along the axis is at most `maxExtent`, sorted by their start.
    struct ExtentClass {
        float maxExtent = 0;
        std::vector<float> starts;  // box.min along the axis, for the binary search
        std::vector<SettledEntry> entries;
    };

    static std::size_t Index(ProxyId id) { return static_cast<std::size_t>(id); }
    bool Reportable(const Proxy& a, const Proxy& b) const {
        return (a.active || b.active) && (a.trigger || b.trigger);
    }
    void AddMoving(ProxyId id);
    void RemoveMoving(ProxyId id);
    void LiftOut(ProxyId id);
    void SortMoving();
    void SettleStillProxies();
    void RebuildSettled(std::vector<ProxyId>& incoming);
    // The extent class a box belongs to (a power of two at least its extent along the axis),
    // and that class's index, created when missing.
    float ExtentLimit(const Aabb& box) const;
    std::size_t ClassIndex(float limit);
    // `hints` (may be null) are the querying proxy's search starts, updated on the way.
    template <class Visit>
    void VisitSettled(const Aabb& query, std::array<std::int32_t, 4>* hints, Visit&& visit) const;

    int axis_;
    std::vector<Proxy> proxies_;
    std::vector<ProxyId> freeIds_;
    int liveCount_ = 0;
    std::vector<MovingEntry> moving_;
    std::vector<ExtentClass> classes_;  // ascending maxExtent
    int settledCount_ = 0;              // entries in all classes, gaps included
    int settledGaps_ = 0;
    std::vector<ProxyId> scratchIds_;
};

enum class ContactEvent : std::uint8_t { Enter, Stay, Exit };

// Follows contacts across fixed steps and hands their events to a dispatcher in a fixed order.
// `Contact` is the caller's record; it provides `Key key() const` with a strict weak order (two
// creation-order numbers). A contact keeps the record it entered with until it exits, so the
// exit reaches whoever the enter reached.
//
// Dispatch may re-enter: a callback can disable a collider (RemoveIf) or trigger another pass.
// Events are queued and drained by the outermost call only, so each event is delivered whole
// and in order, and no list is changed while it is walked.
template <class Contact>
class ContactTracker {
public:
    // `current`: this step's contacts, sorted by key, no duplicates. Ended contacts exit first
    // (in key order), then new ones enter and continuing ones stay (in key order).
    // `prepareEnter(Contact&)` completes the record of each new contact before it is queued.
    template <class Prepare>
    void Update(const std::vector<Contact>& current, Prepare&& prepareEnter) {
        merged_.clear();
        std::size_t i = 0, j = 0;
        while (i < contacts_.size() || j < current.size()) {
            if (j == current.size() ||
                (i < contacts_.size() && contacts_[i].key() < current[j].key())) {
                queue_.push_back({ContactEvent::Exit, std::move(contacts_[i++])});
            } else if (i == contacts_.size() || current[j].key() < contacts_[i].key()) {
                merged_.push_back(current[j++]);
                prepareEnter(merged_.back());
                later_.push_back({ContactEvent::Enter, merged_.back()});
            } else {
                merged_.push_back(std::move(contacts_[i++]));
                later_.push_back({ContactEvent::Stay, merged_.back()});
                ++j;
            }
        }
        queue_.insert(queue_.end(), std::make_move_iterator(later_.begin()),
                      std::make_move_iterator(later_.end()));
        later_.clear();
        contacts_.swap(merged_);
    }

    // Ends every contact matching `pred` now (a collider left the world), in key order.
    template <class Pred>
    void RemoveIf(Pred&& pred) {
        for (const Contact& c : contacts_) {
            if (pred(c)) {
                queue_.push_back({ContactEvent::Exit, c});
            }
        }
        std::erase_if(contacts_, pred);
    }

    // Delivers queued events; a nested call returns at once and its events follow in order.
    template <class Dispatch>
    void Drain(Dispatch&& dispatch) {
        if (draining_) {
            return;
        }
        draining_ = true;
        for (std::size_t k = 0; k < queue_.size(); ++k) {
            const Queued e = std::move(queue_[k]);  // the queue may grow during dispatch
            dispatch(e.event, e.contact);
        }
        queue_.clear();
        draining_ = false;
    }

    const std::vector<Contact>& contacts() const { return contacts_; }

    // Room for `count` contacts at once in every list, so steps up to that many allocate nothing.
    void Reserve(std::size_t count) {
        contacts_.reserve(count);
        merged_.reserve(count);
        queue_.reserve(2 * count);  // the exits of one step and the enters and stays of the next
        later_.reserve(count);
    }

private:
    struct Queued {
        ContactEvent event;
        Contact contact;
    };
    std::vector<Contact> contacts_, merged_;
    std::vector<Queued> queue_, later_;
    bool draining_ = false;
};

// The object of a contact's rigid body, held weakly: reads null once the object is destroyed.
// Lighter than Ref<T> (contact records are copied every step and never cloned).
class BodyObject {
public:
    BodyObject() = default;
    explicit BodyObject(GameObject* object);
    GameObject* Get() const { return object_ != nullptr && slot_->alive ? object_ : nullptr; }

private:
    GameObject* object_ = nullptr;
    std::shared_ptr<detail::LiveSlot> slot_;
};

}  // namespace platform
