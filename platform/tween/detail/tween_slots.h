// Pooled records and the step schedule shared by both tween systems. Records live in chunks
// that never move, so a callback may create tweens while a step walks the lists; a killed
// record is handed back only after the step that saw it, so a callback may kill any tween
// (itself too). Stepped from the tween phase of the frame; game code creates and kills tweens
// in any phase.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/detail/tween_cycle.h"
#include "platform/tween/ease.h"

namespace platform::detail {

inline constexpr std::uint32_t kNoSlot = 0xffffffffu;

enum class SlotState : std::uint8_t { Free, Live, Dead };

// Handles carry the generation their record had when created. Generations come from one
// counter for every system, so a stale handle (or one of another engine) never matches.
std::uint32_t NextTweenGeneration();

// Tweens are attached per scene object: a component (the transform included) stands for its
// object, so killing by transform or by object reaches the same tweens. Anything else stands
// for itself. The result is only compared, never dereferenced.
const Object* TweenKeyOf(const Object* target);

// An object a tween writes to or lives with, as a step reads it: the object and its liveness
// slot, tested without going through a shared pointer. The record also holds a Ref to the
// object, which keeps the slot itself alive.
template <class T>
struct TweenLink {
    T* raw = nullptr;
    const LiveSlot* live = nullptr;

    void Set(T* target, Ref<T>& keeper) {
        keeper = target;
        raw = target;
        live = target != nullptr ? target->Slot().get() : nullptr;
    }
    // True when unset or when the object still exists; raw is valid only then.
    bool Alive() const { return live == nullptr || live->alive; }
    T* Get() const { return raw; }
};

// Record must have `generation`, `state` and `Reset()` (drops callbacks and targets); quiet
// lanes stepped with StepQuietly also read `started`, `elapsed`, `clock`, `ease`,
// `finishing`, `Held()` and `CallsBackEveryStep()`.
//
// Every record walks in a lane chosen when it is acquired. Lanes 0 to kLanes - 1 are quiet:
// each holds one kind of write (a transform's pose, or a value tween's setter), so its step is
// a tight loop with that write inlined and no branch on the kind; no callback runs in it. The
// last lane is loud: records whose step is more than a write (sequences). Each lane keeps
// creation order.
template <class Record, std::size_t kLanes>
class TweenSlots {
public:
    static constexpr std::uint8_t kLoudLane = kLanes;

    // A record in a lane's walk: its slot and the record, so the walk needs no table lookup.
    struct WalkEntry {
        std::uint32_t slot;
        Record* record;
    };
    // A record a quiet lane hands on to the loud pass; `advanced`: the lane already moved its
    // clock and wrote its value, and only its callbacks or its ending are left.
    struct Deferred {
        WalkEntry entry;
        std::uint32_t generation;
        bool advanced;
    };

    explicit TweenSlots(std::size_t initialCapacity)
        : chunkSize_(std::max<std::size_t>(initialCapacity, 16)) {
        Grow();
    }

    std::size_t capacity() const { return slots_.size(); }
    Record& operator[](std::uint32_t slot) { return *slots_[slot]; }
    const Record& operator[](std::uint32_t slot) const { return *slots_[slot]; }

    // The live record of a handle, or null once it ended.
    Record* Find(std::uint32_t slot, std::uint32_t generation) {
        if (slot >= slots_.size())
            return nullptr;
        Record* r = slots_[slot];
        return r->generation == generation && r->state == SlotState::Live ? r : nullptr;
    }

    const Record* Find(std::uint32_t slot, std::uint32_t generation) const {
        return const_cast<TweenSlots*>(this)->Find(slot, generation);
    }

    // A fresh live record with a new generation, to walk in `lane`. Generations only grow, so
    // they order records by creation. A lane takes its records from blocks of neighbouring
    // slots it claims, so that its walk reads memory in order; once no block is left it takes
    // any free slot, and the pool grows by a chunk only when every slot is in use.
    std::uint32_t Acquire(std::uint8_t lane) {
        std::vector<std::uint32_t>& own = laneFree_[lane];
        if (own.empty() && !ClaimBlock(lane) && !TakeFreeSlot(lane)) {
            Grow();
            ClaimBlock(lane);
        }
        const std::uint32_t slot = own.back();
        own.pop_back();
        Record& r = *slots_[slot];
        r.generation = NextTweenGeneration();
        r.state = SlotState::Live;
        return slot;
    }

    // Queues a top-level record for the next step, in the lane it was acquired for.
    void Schedule(std::uint32_t slot) { pending_.push_back({slot, owner_[slot]}); }
    // Takes a record that has not run yet out of the queue (a sequence now drives it).
    void Unschedule(std::uint32_t slot) {
        auto it = std::find_if(pending_.rbegin(), pending_.rend(),
                               [slot](const Pending& p) { return p.slot == slot; });
        if (it != pending_.rend())
            pending_.erase(std::next(it).base());
    }

    // Ends a record now: its handles read dead at once; the slot is reused after the next step.
    void Kill(std::uint32_t slot) {
        Record& r = *slots_[slot];
        if (r.state != SlotState::Live)
            return;
        r.state = SlotState::Dead;
        graveyard_.push_back(slot);
    }

    // One step of the system over the records queued before this call, `dt` seconds long.
    // The stepper has:
    //   StepLane(lane, walk, deferred, dt): steps a quiet lane's records (usually with
    //     StepQuietly) and appends to `deferred` those that need the loud pass;
    //   StepWhole(slot, record, dt): a whole step in the loud pass (the loud lane's records,
    //     and the first steps, delays and checks a quiet lane handed on);
    //   AfterLane(slot, record): the callbacks and ending of a record its lane wrote.
    // 1. The quiet lanes in turn.
    // 2. The loud pass, in creation order: the loud lane merged by creation with the records
    //    the quiet lanes handed on. A record ended by an earlier callback is skipped.
    // Records queued while the step runs wait for the next one; ended records leave the walks
    // at the end and their slots are recycled. The loud pass goes by index: a callback that
    // grows the pool may move the storage of the list of handed-on records.
    template <class Stepper>
    void StepAll(Stepper& stepper, double dt) {
        BeginStep();
        deferred_.clear();
        for (std::uint8_t lane = 0; lane < kLanes; ++lane) {
            if (!lanes_[lane].empty())
                stepper.StepLane(lane, std::span<const WalkEntry>(lanes_[lane]), deferred_, dt);
        }
        // Into creation order across the lanes; few records are deferred in a step.
        std::sort(deferred_.begin(), deferred_.end(),
                  [](const Deferred& a, const Deferred& b) { return a.generation < b.generation; });
        std::size_t next = 0;
        const auto runDeferredBefore = [&](std::uint32_t generation) {
            for (; next < deferred_.size() && deferred_[next].generation < generation; ++next) {
                const Deferred d = deferred_[next];
                if (d.entry.record->state != SlotState::Live)
                    continue;
                if (d.advanced) {
                    stepper.AfterLane(d.entry.slot, *d.entry.record);
                } else {
                    stepper.StepWhole(d.entry.slot, *d.entry.record, dt);
                }
            }
        };
        const std::vector<WalkEntry>& loudWalk = lanes_[kLoudLane];
        for (std::size_t i = 0; i < loudWalk.size(); ++i) {
            const WalkEntry e = loudWalk[i];
            runDeferredBefore(e.record->generation);
            if (e.record->state == SlotState::Live)
                stepper.StepWhole(e.slot, *e.record, dt);
        }
        runDeferredBefore(~std::uint32_t{0});
        EndStep();
    }

    // The usual quiet lane: each running record's clock moves by dt and `kWrite(record,
    // eased)` writes its value, all inline. Records that are held (paused), new, waiting or
    // possibly dead (some object ended since their targets were last found alive, perhaps by
    // a setter earlier in this very walk) are handed on whole; those that call back on every
    // step or have just ended are handed on after their write.
    template <void (*kWrite)(Record&, float)>
    void StepQuietly(std::span<const WalkEntry> walk, std::vector<Deferred>& deferred,
                     double dt) const {
        for (const WalkEntry& e : walk) {
            Record& r = *e.record;
            if (r.state != SlotState::Live)
                continue;  // ended since the last step; leaves the walk at the end of this one
            if (r.Held() || !r.started || r.elapsed + dt < 0 || MayHoldEnded()) [[unlikely]] {
                deferred.push_back({e, r.generation, false});
                continue;
            }
            r.elapsed += dt;
            const CyclePoint p = r.clock.Locate(r.elapsed);
            kWrite(r, EvaluateEase(r.ease, p.fraction));
            if (r.CallsBackEveryStep() || p.finished) [[unlikely]] {
                r.finishing = p.finished;
                deferred.push_back({e, r.generation, true});
            }
        }
    }

    // Whether a record of this step may point at an object that ended after every walked
    // record was last found alive; only then must a step read the records' liveness slots.
    // Objects end rarely compared with frames, so most steps skip those reads. A record's
    // first step reads them anyway: its targets have never been checked.
    bool MayHoldEnded() const { return EndedObjectCount() != checkedAt_; }

    // Every record queued or walking (the lanes, then the queue).
    template <class F>
    void ForEachScheduled(F&& f) {
        for (const std::vector<WalkEntry>& lane : lanes_) {
            for (const WalkEntry& e : lane) {
                if (e.record->state == SlotState::Live)
                    f(e.slot);
            }
        }
        for (const Pending& p : pending_) {
            if (slots_[p.slot]->state == SlotState::Live)
                f(p.slot);
        }
    }

    // The records `pred` accepts, as (slot, generation) pairs in creation order, for work whose
    // callbacks may change the lists while it runs.
    void GatherScheduled(std::vector<std::pair<std::uint32_t, std::uint32_t>>& out, auto&& pred) {
        out.clear();
        ForEachScheduled([&](std::uint32_t s) {
            if (pred(*slots_[s]))
                out.emplace_back(s, slots_[s]->generation);
        });
        std::sort(out.begin(), out.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
    }

private:
    struct Pending {
        std::uint32_t slot;
        std::uint8_t lane;
    };

    void BeginStep() {
        stepStart_ = EndedObjectCount();
        // The lanes make room here and never in Grow: a setter that grows the pool runs while
        // its lane is walked, and the walk must not move.
        for (std::vector<WalkEntry>& lane : lanes_) lane.reserve(slots_.size());
        for (const Pending& p : pending_) {
            Record* r = slots_[p.slot];
            if (r->state == SlotState::Live)
                lanes_[p.lane].push_back({p.slot, r});
        }
        pending_.clear();
    }

    // No list refers to an ended record once it has left the walks, so recycling its slot
    // cannot alias a stale entry.
    void EndStep() {
        // Every walked record was either checked or known alive as of the step's start; an
        // object ended during the step (by a callback) keeps the checks on for the next one.
        if (EndedObjectCount() == stepStart_)
            checkedAt_ = stepStart_;
        // Every ended record passed through the graveyard, so an empty one means the walks are
        // still exact and need not be scanned.
        if (graveyard_.empty())
            return;
        for (std::vector<WalkEntry>& lane : lanes_) {
            std::erase_if(lane,
                          [](const WalkEntry& e) { return e.record->state != SlotState::Live; });
        }
        for (std::uint32_t slot : graveyard_) {
            Record& r = *slots_[slot];
            r.Reset();
            r.state = SlotState::Free;
            laneFree_[owner_[slot]].push_back(slot);
        }
        graveyard_.clear();
    }

    // Hands the lowest free block to `lane` (its slots leave lowest first); false if none is
    // left.
    bool ClaimBlock(std::uint8_t lane) {
        if (freeBlocks_.empty())
            return false;
        const Block block = freeBlocks_.back();
        freeBlocks_.pop_back();
        std::vector<std::uint32_t>& own = laneFree_[lane];
        for (std::uint32_t i = block.count; i-- > 0;) {
            own.push_back(block.first + i);
            owner_[block.first + i] = lane;
        }
        return true;
    }

    // Moves one free slot of another lane's blocks to `lane`; false if every slot is in use.
    bool TakeFreeSlot(std::uint8_t lane) {
        for (std::vector<std::uint32_t>& other : laneFree_) {
            if (other.empty())
                continue;
            const std::uint32_t slot = other.back();
            other.pop_back();
            owner_[slot] = lane;
            laneFree_[lane].push_back(slot);
            return true;
        }
        return false;
    }

    void Grow() {
        // A new chunk as large as everything so far: stable addresses, amortised growth.
        const std::size_t size = slots_.empty() ? chunkSize_ : slots_.size();
        chunks_.push_back(std::make_unique<Record[]>(size));
        Record* chunk = chunks_.back().get();
        const std::size_t first = slots_.size();
        slots_.reserve(first + size);
        for (std::size_t i = 0; i < size; ++i) slots_.push_back(chunk + i);
        owner_.resize(slots_.size(), kLoudLane);
        // Blocks handed out lowest first, so that records sit in creation order in memory.
        for (std::size_t end = first + size; end > first;) {
            const std::size_t start = end - std::min(kBlock, end - first);
            freeBlocks_.push_back(
                {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
            end = start;
        }
        // No list can hold more than every slot, so none of them grows inside a step (the
        // lanes make their room when a step begins).
        pending_.reserve(slots_.size());
        for (std::vector<std::uint32_t>& own : laneFree_) own.reserve(slots_.size());
        deferred_.reserve(slots_.size());
        graveyard_.reserve(slots_.size());
    }

    std::size_t chunkSize_;
    std::vector<std::unique_ptr<Record[]>> chunks_;
    // Neighbouring free slots not yet claimed by a lane.
    struct Block {
        std::uint32_t first;
        std::uint32_t count;
    };
    static constexpr std::size_t kBlock = 64;

    std::vector<Record*> slots_;
    std::vector<std::uint8_t> owner_;  // the lane each slot belongs to
    std::vector<Block> freeBlocks_;    // highest first, so the lowest is at the back
    std::array<std::vector<std::uint32_t>, kLanes + 1> laneFree_;  // each lane's free slots
    std::vector<Pending> pending_;
    std::array<std::vector<WalkEntry>, kLanes + 1> lanes_;  // the quiet lanes, then the loud one
    std::vector<Deferred> deferred_;
    std::vector<std::uint32_t> graveyard_;
    std::uint64_t stepStart_ = 0;
    std::uint64_t checkedAt_ = ~std::uint64_t{0};  // no step has checked anything yet
};

}  // namespace platform::detail
