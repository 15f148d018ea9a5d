// The pooled record behind a sequence-system tween, and the per-kind start-up and value
// writers (tween_apply.cpp). Internal to the tween system (tween.cpp, tween_sequence.cpp);
// game code uses tween.h. Records are reused: Reset keeps vector capacity, so a reused record
// building a path or a sequence allocates nothing once it has held one of that size.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/tween/detail/tween_cycle.h"
#include "platform/tween/detail/tween_slots.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_callback.h"
#include "platform/tween/tween_path.h"

namespace platform::detail {

// In the order their lanes write (see StepQuietLane).
enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    PunchScale,
    Path,
    LocalPath,
    Value,
    Sequence,
};

// One entry of a sequence's timeline: a tween, an interval or a callback. Times are laid out
// when the sequence starts (so settings made after Append still count).
struct SequenceStep {
    std::uint32_t child = kNoSlot;  // a tween, or none for an interval or a callback
    std::uint32_t childGeneration = 0;
    double interval = 0;  // an interval's length
    TweenCallback<void()> callback;
    bool joined = false;  // starts with the step before it instead of after the sequence's end
    bool done = false;
    double at = 0;    // start on the sequence's clock
    double span = 0;  // the child's delay and all its cycles, or the interval
};

struct alignas(64) TweenRecord {
    // Laid out by what a step reads. The first cache line is what every step reads first: the
    // clock, the time and the flags. The second is what every write reads: the objects and the
    // values. Then what rotations, punches and paths add and a virtual float's setter; the
    // rest (other callbacks, sequences, settings read at start) only the rare paths touch.
    CycleClock clock;    // started with the tween
    double elapsed = 0;  // time spent in the cycles; negative: delay still to wait
    std::uint32_t generation = 0;
    SlotState state = SlotState::Free;
    TweenKind kind = TweenKind::Value;
    Ease ease = Ease::OutQuad;
    bool started : 1 = false;      // start values read
    bool finishing : 1 = false;    // a quiet lane's step reached the end of the last cycle
    bool hasOnUpdate : 1 = false;  // onUpdate is set (tested without reaching the callbacks)
    bool hasLookAt : 1 = false;
    bool turnsForward : 1 = false;  // the look-at's forward axis is not +z: forwardOffset applies
    bool stepped : 1 = false;       // has been advanced at least once (too late to join a sequence)
    std::uint8_t axes : 3 = 7;      // moved axes of a position tween: bit 0 x, 1 y, 2 z

    TweenLink<Transform> transform;
    TweenLink<Object> life;  // set by SetTarget
    Vec4 from{0}, to{0};

    Quat qFrom{1, 0, 0, 0};
    // Rotations: the turn from qFrom to qTo, the short way, as a half-angle about an axis.
    float arc = 0;
    Vec3 arcAxis{0};
    // World rotations under a parent: qFrom as a local rotation under the parent's rotation
    // last seen, so that a step whose parent has not turned needs one product, not two.
    Quat parentSeen{0, 0, 0, 0};  // no rotation is zero: the first step computes it
    Quat qFromUnderParent{1, 0, 0, 0};
    // Punch: half-swings over the whole tween and the swing back's share of the swing out.
    int halfSwings = 2;
    float elasticity = 1;
    float lookAhead = 0;
    std::uint32_t pathHints[2] = {0, 0};  // where the position and the look-ahead were found

    TweenCallback<void(float)> writeFloat;  // a virtual float's setter, called directly
    TweenPath path;

    LoopType loopType = LoopType::Restart;
    int loops = 1;
    double duration = 0;          // seconds of one cycle (a sequence: its whole timeline)
    Ref<Transform> transformRef;  // keep the liveness slots of the links alive
    Ref<Object> lifeRef;
    double delay = 0;
    std::uint32_t parent = kNoSlot;  // the sequence that drives it
    const Object* key = nullptr;     // what Kill(target) compares with; never dereferenced
    Quat qTo{1, 0, 0, 0};
    PathType pathType = PathType::Linear;
    int resolution = 10;
    Quat forwardOffset{1, 0, 0, 0};  // turns the chosen forward axis onto +z
    Vec3 up{0, 1, 0};

    TweenCallback<Vec4()> read;
    TweenCallback<void(const Vec4&)> write;
    TweenCallback<void()> onUpdate;
    TweenCallback<void()> onComplete;

    // Sequences.
    std::vector<SequenceStep> steps;

    // Room for the paths of play (take-off runs, dives: a few waypoints at resolution 10) from
    // the record's creation with its slot chunk, so the first path a record carries, at the
    // busiest moment of play, allocates nothing. Reset keeps it.
    static constexpr std::size_t kPathRoomPoints = 8;
    static constexpr int kPathRoomResolution = 10;
    TweenRecord() { path.Reserve(kPathRoomPoints, kPathRoomResolution); }

    void Reset();
    // For the quiet lanes (TweenSlots::StepQuietly).
    bool Held() const { return false; }
    bool CallsBackEveryStep() const { return hasOnUpdate; }
};

// Whether every object the record writes to still exists.
bool TargetsAlive(const TweenRecord& r);
// Reads the start values (the transform's pose, the getter, the path's first point).
void Startup(TweenRecord& r);
// Writes the value at eased fraction e (e may leave [0, 1] for back and elastic eases).
void ApplyValue(TweenRecord& r, float e);

// Every kind that writes a value has a quiet lane of the step (its kind is the lane): the
// transform kinds, then the values, whose setters write. Sequences walk in the loud lane.
inline constexpr std::size_t kTweenLanes = static_cast<std::size_t>(TweenKind::Sequence);
using TweenSlotPool = TweenSlots<TweenRecord, kTweenLanes>;
inline std::uint8_t LaneOf(TweenKind kind) {
    return kind < TweenKind::Sequence ? static_cast<std::uint8_t>(kind) : TweenSlotPool::kLoudLane;
}
// Steps a quiet lane's running records (tween_apply.cpp): moves each clock and writes the
// value, and hands on the records with callbacks, endings or a rare step.
void StepQuietLane(const TweenSlotPool& slots, TweenKind kind,
                   std::span<const TweenSlotPool::WalkEntry> walk,
                   std::vector<TweenSlotPool::Deferred>& deferred, double dt);

// The record's cycles in the shared cycle arithmetic (the clock keeps a copy once started).
inline Cycles CyclesOf(const TweenRecord& r) {
    return {r.duration, r.loops, r.loopType == LoopType::Yoyo};
}

}  // namespace platform::detail

namespace platform {

// The system's state. Stepping and kills live in tween.cpp, the sequence timeline in
// tween_sequence.cpp.
struct TweenSystem::Impl {
    static constexpr std::size_t kInitialCapacity = 512;

    detail::TweenSlotPool slots{kInitialCapacity};
    // Tweens matched by a kill, gathered before any completion callback can run.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> matched;

    // tween.cpp: the stepper of TweenSlots::StepAll.
    void StepLane(std::uint8_t lane, std::span<const detail::TweenSlotPool::WalkEntry> walk,
                  std::vector<detail::TweenSlotPool::Deferred>& deferred, double dt);
    // A whole step of a record in the loud pass: sequences, and the rare steps of the others
    // (first step, delay, a check of their targets).
    void StepWhole(std::uint32_t slot, detail::TweenRecord& r, double dt);
    // The rest of a step whose value a quiet lane already wrote: callbacks and the ending.
    void AfterLane(std::uint32_t slot, detail::TweenRecord& r);
    // A step off the quick path: first step, delay, sequences, dead targets of a sequence.
    void StepRare(std::uint32_t slot, detail::TweenRecord& r);
    void AfterWrite(std::uint32_t slot, detail::TweenRecord& r, bool finished);
    // Writes the value at `bodyTime` and runs the update callback; true once the last cycle
    // has ended.
    bool Seek(detail::TweenRecord& r, double bodyTime);
    // Ends the record (handles read dead), then runs its completion callback.
    void Finish(std::uint32_t slot);
    // Ends the record silently, with the tweens of a sequence.
    void Bury(std::uint32_t slot);
    void Kill(std::uint32_t slot, bool complete);
    bool Alive(const detail::TweenRecord& r) const;
    bool Matches(const detail::TweenRecord& r, const Object* key) const;
    bool StillLive(std::uint32_t slot, std::uint32_t generation) {
        return slots.Find(slot, generation) != nullptr;
    }
    template <class Pred>
    int KillMatching(Pred&& pred, bool complete);

    // tween_sequence.cpp
    void Layout(detail::TweenRecord& sequence);
    void StepSequence(std::uint32_t slot);
    void CompleteSequence(std::uint32_t slot);
    void BuryChildren(detail::TweenRecord& sequence);
    bool ChildrenAlive(const detail::TweenRecord& sequence) const;
    bool ChildTouches(const detail::TweenRecord& sequence, const Object* key) const;

private:
    bool DriveChild(detail::SequenceStep& step, double localTime);
};

}  // namespace platform
