// Pooled records and the step schedule shared by both tween systems. Records live in chunks
// that never move, so a callback may create tweens while a step walks the list; a killed record
// is handed back only after the step that saw it, so a callback may kill any tween (itself too).
// Stepped from the tween phase of the frame; game code creates and kills tweens in any phase.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/object.h"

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

// Record must have `generation`, `state` and `Reset()` (drops callbacks and targets).
template <class Record>
class TweenSlots {
public:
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

    // A fresh live record with a new generation; the pool grows by a chunk when it is full.
    std::uint32_t Acquire() {
        if (free_.empty())
            Grow();
        const std::uint32_t slot = free_.back();
        free_.pop_back();
        Record& r = *slots_[slot];
        r.generation = NextTweenGeneration();
        r.state = SlotState::Live;
        return slot;
    }

    // Queues a top-level record for the next step.
    void Schedule(std::uint32_t slot) { pending_.push_back(slot); }
    // Takes a record that has not run yet out of the queue (a sequence now drives it).
    void Unschedule(std::uint32_t slot) {
        auto it = std::find(pending_.rbegin(), pending_.rend(), slot);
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

    // One step of the system, in two passes over the records queued before this call (in
    // creation order). `prepare(record)` reads nothing but the record: it moves the record's
    // clock and returns its eased fraction (or NaN to leave the record whole to the second
    // pass). `apply(slot, record, eased)` then writes values and runs callbacks. The first pass
    // is the arithmetic alone, a tight loop over the records; the second touches the objects.
    // A record ended by a callback in the second pass is skipped whatever the first pass read.
    // Records queued while the step runs wait for the next one; ended records leave the walk at
    // the end and their slots are recycled. Both passes go by index: a callback that grows the
    // pool may move the lists' storage.
    template <class Prepare, class Apply>
    void StepAll(Prepare&& prepare, Apply&& apply) {
        BeginStep();
        const std::size_t n = active_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Record& r = *active_[i].record;
            if (r.state == SlotState::Live)
                prepared_[i] = prepare(r);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t slot = active_[i].slot;
            Record& r = *active_[i].record;
            if (r.state == SlotState::Live)
                apply(slot, r, prepared_[i]);
        }
        EndStep();
    }

    // Every record queued or walking, in creation order (the walk, then the queue).
    template <class F>
    void ForEachScheduled(F&& f) {
        for (const WalkEntry& e : active_) {
            if (e.record->state == SlotState::Live)
                f(e.slot);
        }
        for (std::uint32_t s : pending_) {
            if (slots_[s]->state == SlotState::Live)
                f(s);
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
    }

private:
    // An entry of the walk: the slot and its record, so the walk needs no table lookup.
    struct WalkEntry {
        std::uint32_t slot;
        Record* record;
    };

    void BeginStep() {
        for (std::uint32_t slot : pending_) {
            Record* r = slots_[slot];
            if (r->state != SlotState::Live)
                continue;
            active_.push_back({slot, r});
        }
        pending_.clear();
    }

    // No list refers to an ended record once it has left the walk, so recycling its slot
    // cannot alias a stale entry.
    void EndStep() {
        // Every ended record passed through the graveyard, so an empty one means the walk is
        // still exact and need not be scanned.
        if (graveyard_.empty())
            return;
        std::erase_if(active_,
                      [](const WalkEntry& e) { return e.record->state != SlotState::Live; });
        for (std::uint32_t slot : graveyard_) {
            Record& r = *slots_[slot];
            r.Reset();
            r.state = SlotState::Free;
            free_.push_back(slot);
        }
        graveyard_.clear();
    }

    void Grow() {
        // A new chunk as large as everything so far: stable addresses, amortised growth.
        const std::size_t size = slots_.empty() ? chunkSize_ : slots_.size();
        chunks_.push_back(std::make_unique<Record[]>(size));
        Record* chunk = chunks_.back().get();
        const std::size_t first = slots_.size();
        slots_.reserve(first + size);
        free_.reserve(first + size);
        for (std::size_t i = 0; i < size; ++i) slots_.push_back(chunk + i);
        // Lowest slots first out of the free list, so records sit in creation order in memory.
        for (std::size_t i = size; i-- > 0;) free_.push_back(static_cast<std::uint32_t>(first + i));
        // No list can hold more than every slot, so none of them grows inside a step.
        pending_.reserve(slots_.size());
        active_.reserve(slots_.size());
        prepared_.resize(slots_.size());
        graveyard_.reserve(slots_.size());
    }

    std::size_t chunkSize_;
    std::vector<std::unique_ptr<Record[]>> chunks_;
    std::vector<Record*> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> pending_;
    std::vector<WalkEntry> active_;
    std::vector<float> prepared_;  // the first pass's result for each walk entry
    std::vector<std::uint32_t> graveyard_;
};

}  // namespace platform::detail
