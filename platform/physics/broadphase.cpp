// Broadphase: the two-tier sweep-and-prune. Runs inside the fixed step (FindPairs) and inside
// overlap queries (Query); the physics worlds tell it which proxies moved.
#include "platform/physics/broadphase.h"

#include <cassert>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/core/game_object.h"

namespace platform {
namespace {
constexpr std::size_t kSettleBatch = 64;    // settle at once when this many are waiting...
constexpr std::size_t kSettleFraction = 8;  // ...or when they are an eighth of the settled list
constexpr float kSmallestExtentClass = 1.0f / 16;

// Index of the first value not below `key` in ascending `values`: a binary search whose steps
// are selects rather than branches (queries land anywhere, so branches would mispredict).
std::size_t FirstNotBelow(const std::vector<float>& values, float key) {
    if (values.empty()) {
        return 0;
    }
    std::size_t first = 0, n = values.size();
    while (n > 1) {
        const std::size_t half = n / 2;
        first += static_cast<std::size_t>(values[first + half - 1] < key) * half;
        n -= half;
    }
    return first + static_cast<std::size_t>(values[first] < key);
}

// The same index, looked for first by a few steps from where the last search ended.
std::size_t FirstNotBelow(const std::vector<float>& values, float key, std::int32_t& hint) {
    constexpr int kWalk = 8;
    std::size_t at = std::min(static_cast<std::size_t>(std::max(hint, 0)), values.size());
    for (int step = 0; step < kWalk; ++step) {
        if (at > 0 && values[at - 1] >= key) {
            --at;
        } else if (at < values.size() && values[at] < key) {
            ++at;
        } else {
            hint = static_cast<std::int32_t>(at);
            return at;
        }
    }
    at = FirstNotBelow(values, key);
    hint = static_cast<std::int32_t>(at);
    return at;
}
}  // namespace

BodyObject::BodyObject(GameObject* object)
    : object_(object), slot_(object != nullptr ? object->Slot() : nullptr) {}

Broadphase::Broadphase(int sweepAxis) : axis_(sweepAxis) {
    assert(sweepAxis >= 0 && sweepAxis < 3);
}

ProxyId Broadphase::Add(const Aabb& box, bool active, bool trigger) {
    ProxyId id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<ProxyId>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[Index(id)];
    p.box = box;
    p.active = active;
    p.trigger = trigger;
    // A new still proxy settles at the next pass; scenes are built from still ones.
    p.stillSteps = kSettleSteps;
    AddMoving(id);
    ++liveCount_;
    return id;
}

void Broadphase::Remove(ProxyId id) {
    Proxy& p = proxies_[Index(id)];
    assert(p.tier != Tier::Free && "proxy removed twice");
    if (p.tier == Tier::Moving) {
        RemoveMoving(id);
    } else {
        classes_[static_cast<std::size_t>(p.extentClass)]
            .entries[static_cast<std::size_t>(p.slot)]
            .id = kNoProxy;
        ++settledGaps_;
    }
    p = Proxy{};
    freeIds_.push_back(id);
    --liveCount_;
}

void Broadphase::Move(ProxyId id, const Aabb& box) {
    Proxy& p = proxies_[Index(id)];
    p.box = box;
    p.stillSteps = 0;
    if (p.tier == Tier::Settled) {
        LiftOut(id);
        return;
    }
    MovingEntry& e = moving_[static_cast<std::size_t>(p.slot)];
    e.lo = box.min[axis_];
    e.hi = box.max[axis_];
}

void Broadphase::SetFlags(ProxyId id, bool active, bool trigger) {
    Proxy& p = proxies_[Index(id)];
    p.active = active;
    p.trigger = trigger;
    if (active && p.tier == Tier::Settled) {
        LiftOut(id);
    }
}

void Broadphase::AddMoving(ProxyId id) {
    Proxy& p = proxies_[Index(id)];
    p.tier = Tier::Moving;
    p.slot = static_cast<int>(moving_.size());
    moving_.push_back({p.box.min[axis_], p.box.max[axis_], id});
}

void Broadphase::RemoveMoving(ProxyId id) {
    // Swap with the last entry; the next pass's insertion sort puts it back in order.
    const std::size_t slot = static_cast<std::size_t>(proxies_[Index(id)].slot);
    moving_[slot] = moving_.back();
    proxies_[Index(moving_[slot].id)].slot = static_cast<int>(slot);
    moving_.pop_back();
}

void Broadphase::LiftOut(ProxyId id) {
    Proxy& p = proxies_[Index(id)];
    classes_[static_cast<std::size_t>(p.extentClass)].entries[static_cast<std::size_t>(p.slot)].id =
        kNoProxy;
    ++settledGaps_;
    p.extentClass = -1;
    AddMoving(id);
}

void Broadphase::SortMoving() {
    // Insertion sort: the list is in last pass's order and each proxy moved a little.
    for (std::size_t i = 1; i < moving_.size(); ++i) {
        const MovingEntry e = moving_[i];
        std::size_t j = i;
        while (j > 0 && moving_[j - 1].lo > e.lo) {
            moving_[j] = moving_[j - 1];
            --j;
        }
        moving_[j] = e;
    }
    for (std::size_t i = 0; i < moving_.size(); ++i) {
        proxies_[Index(moving_[i].id)].slot = static_cast<int>(i);
    }
}

void Broadphase::FindPairs(std::vector<ProxyPair>& out) {
    SortMoving();
    // Moving against moving: sweep along the axis, stopping at the first entry that starts
    // past this one's end.
    for (std::size_t i = 0; i < moving_.size(); ++i) {
        const MovingEntry& ei = moving_[i];
        const Proxy& pi = proxies_[Index(ei.id)];
        for (std::size_t j = i + 1; j < moving_.size() && moving_[j].lo <= ei.hi; ++j) {
            const Proxy& pj = proxies_[Index(moving_[j].id)];
            if (Reportable(pi, pj) && pi.box.Overlaps(pj.box)) {
                out.push_back({ei.id, moving_[j].id});
            }
        }
    }
    // Active moving proxies against the settled lists (settled proxies are never active).
    for (const MovingEntry& e : moving_) {
        Proxy& p = proxies_[Index(e.id)];
        if (!p.active) {
            continue;
        }
        VisitSettled(p.box, &p.hints, [&](ProxyId other) {
            if (p.trigger || proxies_[Index(other)].trigger) {
                out.push_back({e.id, other});
            }
        });
    }
    SettleStillProxies();
}

void Broadphase::Query(const Aabb& query, std::vector<ProxyId>& out) const {
    for (const MovingEntry& e : moving_) {
        if (proxies_[Index(e.id)].box.Overlaps(query)) {
            out.push_back(e.id);
        }
    }
    VisitSettled(query, nullptr, [&](ProxyId id) { out.push_back(id); });
}

void Broadphase::SettleStillProxies() {
    std::vector<ProxyId>& ready = scratchIds_;
    ready.clear();
    for (const MovingEntry& e : moving_) {
        Proxy& p = proxies_[Index(e.id)];
        if (p.active) {
            continue;
        }
        if (p.stillSteps < kSettleSteps) {
            ++p.stillSteps;
        }
        if (p.stillSteps >= kSettleSteps) {
            ready.push_back(e.id);
        }
    }
    // A rebuild costs the whole settled list, so it waits for a batch worth that cost.
    const std::size_t settledLive = static_cast<std::size_t>(settledCount_ - settledGaps_);
    const bool batch = !ready.empty() && (ready.size() >= kSettleBatch ||
                                          ready.size() * kSettleFraction >= settledLive);
    const bool compact = static_cast<std::size_t>(settledGaps_) > settledLive;
    if (batch || compact) {
        RebuildSettled(ready);
    }
}

float Broadphase::ExtentLimit(const Aabb& box) const {
    const float extent = box.max[axis_] - box.min[axis_];
    if (!(extent < 1e30f)) {
        return std::numeric_limits<float>::infinity();
    }
    float limit = kSmallestExtentClass;
    while (limit < extent) limit *= 2;
    return limit;
}

std::size_t Broadphase::ClassIndex(float limit) {
    auto it = std::lower_bound(classes_.begin(), classes_.end(), limit,
                               [](const ExtentClass& c, float m) { return c.maxExtent < m; });
    if (it == classes_.end() || it->maxExtent != limit) {
        it = classes_.insert(it, ExtentClass{});
        it->maxExtent = limit;
    }
    return static_cast<std::size_t>(it - classes_.begin());
}

void Broadphase::RebuildSettled(std::vector<ProxyId>& incoming) {
    for (ProxyId id : incoming) proxies_[Index(id)].tier = Tier::Settled;
    std::erase_if(
        moving_, [&](const MovingEntry& e) { return proxies_[Index(e.id)].tier == Tier::Settled; });
    for (std::size_t i = 0; i < moving_.size(); ++i) {
        proxies_[Index(moving_[i].id)].slot = static_cast<int>(i);
    }
    // Survivors stay in their class and order; gaps and empty classes go.
    for (ExtentClass& c : classes_) {
        std::erase_if(c.entries, [](const SettledEntry& e) { return e.id == kNoProxy; });
    }
    std::erase_if(classes_, [](const ExtentClass& c) { return c.entries.empty(); });
    const auto before = [this](const SettledEntry& a, const SettledEntry& b) {
        const float la = a.box.min[axis_], lb = b.box.min[axis_];
        return la != lb ? la < lb : a.id < b.id;
    };
    // Newcomers are sorted per class, then merged into the survivors.
    for (ProxyId id : incoming) ClassIndex(ExtentLimit(proxies_[Index(id)].box));
    std::vector<std::vector<SettledEntry>> arriving(classes_.size());
    for (ProxyId id : incoming) {
        const Aabb& box = proxies_[Index(id)].box;
        arriving[ClassIndex(ExtentLimit(box))].push_back({box, id});
    }
    settledCount_ = 0;
    settledGaps_ = 0;
    std::vector<SettledEntry> merged;
    for (std::size_t k = 0; k < classes_.size(); ++k) {
        ExtentClass& c = classes_[k];
        std::sort(arriving[k].begin(), arriving[k].end(), before);
        merged.clear();
        std::merge(c.entries.begin(), c.entries.end(), arriving[k].begin(), arriving[k].end(),
                   std::back_inserter(merged), before);
        c.entries.swap(merged);
        c.starts.resize(c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            c.starts[i] = c.entries[i].box.min[axis_];
            Proxy& p = proxies_[Index(c.entries[i].id)];
            p.slot = static_cast<int>(i);
            p.extentClass = static_cast<int>(k);
        }
        settledCount_ += static_cast<int>(c.entries.size());
    }
}

template <class Visit>
void Broadphase::VisitSettled(const Aabb& query, std::array<std::int32_t, 4>* hints,
                              Visit&& visit) const {
    const float lo = query.min[axis_], hi = query.max[axis_];
    for (std::size_t k = 0; k < classes_.size(); ++k) {
        const ExtentClass& c = classes_[k];
        // Entries starting before lo - maxExtent end before lo; the margin covers rounding.
        const float margin = (std::abs(lo) + c.maxExtent) * 1e-6f;
        const float key = lo - c.maxExtent - margin;
        const std::size_t first = hints != nullptr && k < hints->size()
                                      ? FirstNotBelow(c.starts, key, (*hints)[k])
                                      : FirstNotBelow(c.starts, key);
        for (std::size_t i = first; i < c.starts.size() && c.starts[i] <= hi; ++i) {
            const SettledEntry& e = c.entries[i];
            if (e.id != kNoProxy && e.box.Overlaps(query)) {
                visit(e.id);
            }
        }
    }
}

}  // namespace platform
