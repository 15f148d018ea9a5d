// Sequence tween system core: creating tweens, the step of the tween phase, kills, and the
// Tween handle. Advance runs in frame phase 6; creation and kills come from game code in any
// phase. Values are written by tween_apply.cpp, sequences stepped by tween_sequence.cpp.
#include "platform/tween/tween.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/tween/detail/tween_record.h"

namespace platform {

using detail::kNoSlot;
using detail::kTimeEpsilon;
using detail::SlotState;
using detail::TweenKind;
using detail::TweenRecord;

namespace {

// Systems alive now: a handle checks its system is among them before touching it, so a handle
// that outlives its engine reads dead instead of dangling.
std::vector<const TweenSystem*>& LiveSystems() {
    // A function-local static is built on first use, so a system constructed during another file's
    // static initialisation still finds a ready list.
    static std::vector<const TweenSystem*> systems;
    return systems;
}

// Components and their scene object share one key. Records store it and lookups compare against
// it, so both sides have to come through here or kills by object would miss.
const Object* KeyOf(const Object* o) {
    return detail::TweenKeyOf(o);
}

}  // namespace

// ---------------------------------------------------------------- stepping

bool TweenSystem::Impl::Alive(const TweenRecord& r) const {
    // A sequence counts as alive only while its children do too, since it has no value of its own
    // to write.
    return detail::TargetsAlive(r) && (r.kind != TweenKind::Sequence || ChildrenAlive(r));
}

// Appended tweens leave the schedule, so a search by object can reach them only through the
// sequence that holds them. One matching child is enough to match the whole sequence.
bool TweenSystem::Impl::Matches(const TweenRecord& r, const Object* key) const {
    return r.key == key || (r.kind == TweenKind::Sequence && ChildTouches(r, key));
}

// The lane number is the TweenKind itself, so the cast picks the value write once for the whole
// walk rather than once per tween.
void TweenSystem::Impl::StepLane(std::uint8_t lane,
                                 std::span<const detail::TweenSlotPool::WalkEntry> walk,
                                 std::vector<detail::TweenSlotPool::Deferred>& deferred,
                                 double dt) {
    detail::StepQuietLane(slots, static_cast<TweenKind>(lane), walk, deferred, dt);
}

// The loud step of one tween. A started, non-sequence tween whose clock is past zero takes the
// short path; a sequence, a first step or a running delay goes through StepRare, which does the
// one-time work.
void TweenSystem::Impl::StepWhole(std::uint32_t slot, TweenRecord& r, double dt) {
    if (r.started && r.kind != TweenKind::Sequence && r.elapsed + dt >= 0) {
        // Running: the quick path, with the targets checked only if some object ended.
        if (slots.MayHoldEnded() && !detail::TargetsAlive(r)) [[unlikely]] {
            // Bury runs no callback, so a tween that loses its target stops silently instead of
            // reporting completion.
            Bury(slot);
            return;
        }
        r.elapsed += dt;
        const detail::CyclePoint p = r.clock.Locate(r.elapsed);
        detail::ApplyValue(r, EvaluateEase(r.ease, p.fraction));
        // Reading the flag spares the common step a look at the callback itself. AfterWrite is
        // entered only when there is something to call or to end.
        if (r.hasOnUpdate || p.finished)
            AfterWrite(slot, r, p.finished);
        return;
    }
    // The check is unconditional on this path, because a first step goes on to read start values
    // from the target in Startup.
    if (!detail::TargetsAlive(r)) {
        Bury(slot);
        return;
    }
    r.elapsed += dt;
    StepRare(slot, r);
}

// The value is already written when this runs, so only the update callback and the ending are
// left. `finishing` carries over from the lane whether that value was the last.
void TweenSystem::Impl::AfterLane(std::uint32_t slot, TweenRecord& r) {
    // An earlier callback of this pass may have ended an object the record writes to.
    if (slots.MayHoldEnded() && !detail::TargetsAlive(r)) {
        Bury(slot);
        return;
    }
    AfterWrite(slot, r, r.finishing);
}

void TweenSystem::Impl::StepRare(std::uint32_t slot, TweenRecord& r) {
    // Set before the delay test, so the first Advance closes setup even if the tween is still
    // waiting: from then on SetDelay is ignored and a sequence accepts no more steps.
    r.stepped = true;
    if (r.kind == TweenKind::Sequence && !ChildrenAlive(r)) {
        Bury(slot);
        return;
    }
    // A negative clock is delay still to wait; the rest of the frame in which the delay ends
    // goes to the first cycle.
    if (r.elapsed < 0) {
        // With a delay of 0.5 and steps of 0.2 the clock reads -0.3, then -0.1, then 0.1, and the
        // first cycle begins 0.1 in. A remainder within the epsilon below zero is rounding, so it
        // counts as zero rather than costing another frame.
        if (r.elapsed < -kTimeEpsilon)
            return;
        r.elapsed = 0;
    }
    if (r.kind == TweenKind::Sequence) {
        StepSequence(slot);
        return;
    }
    // Start values are taken here, after the wait, so changes made to the target during the delay
    // are respected.
    if (!r.started)
        detail::Startup(r);
    const detail::CyclePoint p = r.clock.Locate(r.elapsed);
    detail::ApplyValue(r, EvaluateEase(r.ease, p.fraction));
    AfterWrite(slot, r, p.finished);
}

void TweenSystem::Impl::AfterWrite(std::uint32_t slot, TweenRecord& r, bool finished) {
    if (r.onUpdate) {
        // Copied before the call because the callback may kill this tween. The slot number alone
        // could not show whether it still holds the same tween, and finishing a killed one would
        // run its completion.
        const std::uint32_t generation = r.generation;
        r.onUpdate();
        if (!StillLive(slot, generation))
            return;  // the callback killed it
    }
    if (finished)
        Finish(slot);
}

// Places a tween at an absolute time on its own clock, with no delay involved, and starts it if
// needed. It reports that the end was reached but does not finish the record; that is left to the
// caller.
bool TweenSystem::Impl::Seek(TweenRecord& r, double bodyTime) {
    if (!r.started)
        detail::Startup(r);
    r.elapsed = bodyTime;
    const detail::CyclePoint p = r.clock.Locate(bodyTime);
    detail::ApplyValue(r, EvaluateEase(r.ease, p.fraction));
    if (r.onUpdate)
        r.onUpdate();
    return p.finished;
}

// Burying comes before the completion callback, so a callback that kills its own tween meets a
// record that is no longer live and completion cannot run twice.
void TweenSystem::Impl::Finish(std::uint32_t slot) {
    TweenRecord& r = slots[slot];
    Bury(slot);
    // The record keeps its callbacks until the end of the step, so this call may kill or
    // create any tween, this one included.
    if (r.onComplete)
        r.onComplete();
}

// Ends a record without callbacks. Repeated calls are harmless because only a live record passes
// the state check.
void TweenSystem::Impl::Bury(std::uint32_t slot) {
    TweenRecord& r = slots[slot];
    if (r.state != SlotState::Live)
        return;
    slots.Kill(slot);
    // Children are no longer scheduled on their own, so the sequence has to end them along with
    // itself.
    if (r.kind == TweenKind::Sequence)
        BuryChildren(r);
}

// A plain kill leaves values where they are. With `complete` the tween jumps to its end, then runs
// its update and completion callbacks, unless a target is gone, in which case it ends silently.
void TweenSystem::Impl::Kill(std::uint32_t slot, bool complete) {
    TweenRecord& r = slots[slot];
    if (r.state != SlotState::Live)
        return;
    if (!complete || !Alive(r)) {
        Bury(slot);
        return;
    }
    if (r.kind == TweenKind::Sequence) {
        CompleteSequence(slot);
        return;
    }
    const std::uint32_t generation = r.generation;
    // A tween completed before its first step has no start values or running clock yet, and the
    // end value below needs both.
    if (!r.started)
        detail::Startup(r);
    // A tween killed while still waiting has a negative clock, say -0.3; it is treated as standing
    // at the start of its first cycle.
    r.elapsed = std::max(r.elapsed, 0.0);
    detail::ApplyValue(r,
                       EvaluateEase(r.ease, detail::EndFraction(detail::CyclesOf(r), r.elapsed)));
    if (r.onUpdate)
        r.onUpdate();
    // The update callback may already have killed the tween, and then completion must not follow.
    if (StillLive(slot, generation))
        Finish(slot);
}

template <class Pred>
int TweenSystem::Impl::KillMatching(Pred&& pred, bool complete) {
    // Gather first: completion callbacks may create or kill tweens while the kills run.
    slots.GatherScheduled(matched, pred);
    int killed = 0;
    for (std::size_t i = 0; i < matched.size(); ++i) {
        // An earlier callback in this loop may have ended a gathered tween. The generation check
        // skips it, so it is neither ended again nor counted.
        const auto [slot, generation] = matched[i];
        if (!StillLive(slot, generation))
            continue;
        Kill(slot, complete);
        ++killed;
    }
    return killed;
}

// ---------------------------------------------------------------- the system

TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()) {
    LiveSystems().push_back(this);
}

TweenSystem::~TweenSystem() {
    std::erase(LiveSystems(), this);
}

void TweenSystem::Advance(double dt) {
    // Every live tween queued before this call steps, in the order tween.h gives; tweens
    // created by callbacks queue for the next Advance; ended ones are recycled at the end.
    impl_->slots.StepAll(*impl_, dt);
}

// Resolves a handle to its record, or null. The system pointer is only compared against the live
// list until it is found there; reaching into `impl_` any earlier could touch a destroyed system.
TweenRecord* TweenSystem::Find(const TweenSystem* system, std::uint32_t slot,
                               std::uint32_t generation) {
    if (system == nullptr || generation == 0)
        return nullptr;
    const auto& live = LiveSystems();
    if (std::find(live.begin(), live.end(), system) == live.end())
        return nullptr;
    return system->impl_->slots.Find(slot, generation) != nullptr ? &system->impl_->slots[slot]
                                                                  : nullptr;
}

// The tween is scheduled at once with default settings, and the handle's setters then change the
// live record. A null target leaves it tied to no object until SetTarget is called.
Tween TweenSystem::Create(TweenKind kind, Transform* target, float duration) {
    const std::uint32_t slot = impl_->slots.Acquire(detail::LaneOf(kind));
    TweenRecord& r = impl_->slots[slot];
    r.kind = kind;
    r.ease = defaultEase_;
    r.duration = detail::ToSeconds(duration);
    if (target != nullptr) {
        r.transform.Set(target, r.transformRef);
        r.key = KeyOf(target);
    }
    impl_->slots.Schedule(slot);
    return Tween(this, slot, r.generation);
}

Tween TweenSystem::Move(Transform* target, const Vec3& to, float duration) {
    // 7 sets bits 0 to 2, so x, y and z all move.
    return MoveAxes(target, to, 7, false, duration);
}

Tween TweenSystem::LocalMove(Transform* target, const Vec3& to, float duration) {
    return MoveAxes(target, to, 7, true, duration);
}

Tween TweenSystem::MoveAxes(Transform* target, const Vec3& to, std::uint8_t axes, bool local,
                            float duration) {
    assert(target != nullptr && "a move tween needs a transform");
    // In builds where asserts are compiled out, a null target yields an empty handle, on which the
    // setters do nothing.
    if (target == nullptr)
        return {};
    Tween t = Create(local ? TweenKind::LocalPosition : TweenKind::Position, target, duration);
    TweenRecord& r = *t.Record();
    r.to = Vec4(to, 0);
    // Bits above the three axes are dropped: 9 becomes 1, which moves x only.
    r.axes = static_cast<std::uint8_t>(axes & 7);
    return t;
}

Tween TweenSystem::Scale(Transform* target, const Vec3& to, float duration) {
    assert(target != nullptr && "a scale tween needs a transform");
    if (target == nullptr)
        return {};
    Tween t = Create(TweenKind::Scale, target, duration);
    t.Record()->to = Vec4(to, 0);
    return t;
}

// The angles collapse into one orientation, so 370 degrees about an axis names the same end as 10;
// whole turns are not kept.
Tween TweenSystem::Rotate(Transform* target, const Vec3& eulerDegrees, float duration) {
    return Rotate(target, math::Euler(eulerDegrees), duration);
}

Tween TweenSystem::Rotate(Transform* target, const Quat& to, float duration) {
    assert(target != nullptr && "a rotate tween needs a transform");
    if (target == nullptr)
        return {};
    Tween t = Create(TweenKind::Rotation, target, duration);
    // Only a unit quaternion is a pure rotation, so any drift in the caller's value is removed
    // before it is blended.
    t.Record()->qTo = glm::normalize(to);
    return t;
}

Tween TweenSystem::LocalRotate(Transform* target, const Vec3& eulerDegrees, float duration) {
    return LocalRotate(target, math::Euler(eulerDegrees), duration);
}

Tween TweenSystem::LocalRotate(Transform* target, const Quat& to, float duration) {
    assert(target != nullptr && "a rotate tween needs a transform");
    if (target == nullptr)
        return {};
    Tween t = Create(TweenKind::LocalRotation, target, duration);
    t.Record()->qTo = glm::normalize(to);
    return t;
}

// `vibrato` acts as half-swings per second: 10 over 0.5 s gives 5, while 10 over 0.1 s gives 1 and
// is raised to 2. `to` carries the punch vector, not a destination.
Tween TweenSystem::PunchScale(Transform* target, const Vec3& punch, float duration, int vibrato,
                              float elasticity) {
    assert(target != nullptr && "a punch tween needs a transform");
    if (target == nullptr)
        return {};
    Tween t = Create(TweenKind::PunchScale, target, duration);
    TweenRecord& r = *t.Record();
    r.to = Vec4(punch, 0);
    // Two half-swings at least, so even a short punch springs back past its start once.
    r.halfSwings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    r.elasticity = math::Clamp01(elasticity);
    return t;
}

Tween TweenSystem::Path(Transform* target, std::span<const Vec3> points, float duration,
                        PathType type, int resolution) {
    return TransformPath(target, points, duration, type, resolution, false);
}

Tween TweenSystem::LocalPath(Transform* target, std::span<const Vec3> points, float duration,
                             PathType type, int resolution) {
    return TransformPath(target, points, duration, type, resolution, true);
}

Tween TweenSystem::TransformPath(Transform* target, std::span<const Vec3> points, float duration,
                                 PathType type, int resolution, bool local) {
    assert(target != nullptr && "a path tween needs a transform");
    if (target == nullptr)
        return {};
    Tween t = Create(local ? TweenKind::LocalPath : TweenKind::Path, target, duration);
    TweenRecord& r = *t.Record();
    r.pathType = type;
    // Clamped before Reserve, which sizes the path from it.
    r.resolution = std::max(1, resolution);
    r.path.Reserve(points.size(), r.resolution);
    r.path.Assign(points);
    return t;
}

Tween TweenSystem::Float(float from, float to, float duration, TweenCallback<void(float)> setter) {
    Tween t = Create(TweenKind::Value, nullptr, duration);
    TweenRecord& r = *t.Record();
    r.from = Vec4(from, 0, 0, 0);
    r.to = Vec4(to, 0, 0, 0);
    r.writeFloat = std::move(setter);
    return t;
}

// No start value is stored here; the getter is kept in the record in its place.
Tween TweenSystem::ToPacked(TweenCallback<Vec4()> getter, TweenCallback<void(const Vec4&)> setter,
                            const Vec4& end, float duration) {
    Tween t = Create(TweenKind::Value, nullptr, duration);
    TweenRecord& r = *t.Record();
    r.read = std::move(getter);
    r.write = std::move(setter);
    r.to = end;
    return t;
}

// The duration starts at 0 because it depends on steps not added yet; Layout works it out from
// them.
Sequence TweenSystem::NewSequence() {
    return Sequence(Create(TweenKind::Sequence, nullptr, 0));
}

// Returns how many scheduled tweens were ended. A sequence with a child on this object ends as a
// whole and counts once.
int TweenSystem::Kill(const Object* target, bool complete) {
    if (target == nullptr)
        return 0;
    const Object* key = KeyOf(target);
    return impl_->KillMatching([&](const TweenRecord& r) { return impl_->Matches(r, key); },
                               complete);
}

int TweenSystem::KillAll(bool complete) {
    return impl_->KillMatching([](const TweenRecord&) { return true; }, complete);
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (target == nullptr)
        return false;
    const Object* key = KeyOf(target);
    bool found = false;
    impl_->slots.ForEachScheduled(
        [&](std::uint32_t slot) { found = found || impl_->Matches(impl_->slots[slot], key); });
    return found;
}

// Tweens moved into a sequence have left the schedule, so a sequence counts as one however many it
// holds.
int TweenSystem::ActiveCount() const {
    int count = 0;
    impl_->slots.ForEachScheduled([&](std::uint32_t) { ++count; });
    return count;
}

std::size_t TweenSystem::capacity() const {
    return impl_->slots.capacity();
}

void TweenSystem::KillRecord(std::uint32_t slot, bool complete) {
    impl_->Kill(slot, complete);
}

void TweenSystem::AppendToSequence(std::uint32_t sequence, Tween tween, bool join) {
    TweenRecord* s = Find(this, sequence, impl_->slots[sequence].generation);
    TweenRecord* c = tween.Record();
    if (s == nullptr || c == nullptr)
        return;
    assert(tween.system_ == this && "a sequence takes tweens of its own system");
    assert(!s->stepped && "append to a sequence before it starts");
    assert(c->kind != TweenKind::Sequence && "sequences do not nest");
    assert(c->parent == kNoSlot && !c->stepped && "only a tween that has not run can be appended");
    assert(c->loops >= 0 && "an endless tween cannot be part of a sequence");
    // Repeats the asserted rules for builds without asserts. Returning before Unschedule leaves a
    // refused tween running on its own.
    if (tween.system_ != this || s->stepped || c->kind == TweenKind::Sequence ||
        c->parent != kNoSlot || c->stepped) {
        return;
    }
    // An endless child would never let the sequence move past it, so without asserts it plays once
    // instead.
    if (c->loops < 0)
        c->loops = 1;
    // From here only the sequence may advance the child. Left in the schedule, it would also be
    // stepped by Advance and run ahead of its place.
    impl_->slots.Unschedule(tween.slot_);
    // A set parent also blocks a second append, so a tween belongs to at most one sequence.
    c->parent = sequence;
    detail::SequenceStep& step = s->steps.emplace_back();
    step.child = tween.slot_;
    step.childGeneration = tween.generation_;
    step.joined = join;
}

// Intervals and callbacks share this childless step: an interval comes with a null callback, a
// callback with a span of 0.
void TweenSystem::AppendStep(std::uint32_t sequence, double span, TweenCallback<void()> callback) {
    TweenRecord& s = impl_->slots[sequence];
    assert(!s.stepped && "append to a sequence before it starts");
    if (s.stepped)
        return;
    detail::SequenceStep& step = s.steps.emplace_back();
    step.interval = std::max(0.0, span);
    step.callback = std::move(callback);
}

// ---------------------------------------------------------------- handles

TweenRecord* Tween::Record() const {
    return TweenSystem::Find(system_, slot_, generation_);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Record())
        r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenRecord* r = Record();
    if (r != nullptr && !r->stepped) {
        r->delay = detail::ToSeconds(seconds);
        // The wait is stored as negative time: a delay of 0.5 puts the clock at -0.5, and stepping
        // counts it up to zero.
        r->elapsed = -r->delay;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record()) {
        // Any negative count means endless and 0 is raised to 1, so -3 loops forever and 0 plays
        // once.
        r->loops = loops < 0 ? kEndless : std::max(loops, 1);
        r->loopType = type;
        // A running clock has already taken in the old cycle settings, so it must be started
        // again. `elapsed` is kept, and the next step locates the same time within the new loops.
        if (r->started)
            r->clock.Start(detail::CyclesOf(*r));  // the new loops from here on
    }
    return *this;
}

// Ties the tween to an object's lifetime and makes it the one that kills and queries look for. A
// record has a single key, so a transform tween given another target is no longer found through
// its transform; null keeps the old key.
Tween& Tween::SetTarget(Object* target) {
    if (TweenRecord* r = Record()) {
        r->life.Set(target, r->lifeRef);
        if (target != nullptr)
            r->key = KeyOf(target);
    }
    return *this;
}

Tween& Tween::SetLookAt(float lookAhead) {
    return SetLookAt(lookAhead, math::kForward, math::kUp);
}

Tween& Tween::SetLookAt(float lookAhead, const Vec3& forwardAxis) {
    return SetLookAt(lookAhead, forwardAxis, math::kUp);
}

Tween& Tween::SetLookAt(float lookAhead, const Vec3& forwardAxis, const Vec3& up) {
    if (TweenRecord* r = Record()) {
        r->hasLookAt = true;
        r->lookAhead = std::max(0.0f, lookAhead);
        r->up = up;
        // The chosen axis is turned onto +z within the target's own frame (its +y stays its
        // up), so that it is the axis that ends up facing along the path under `up`.
        r->forwardOffset = glm::inverse(math::LookRotation(forwardAxis, math::kUp));
        // Lets the extra turn be skipped when the axis already is +z. For an axis of +x,
        // LookRotation turns +z onto +x and the inverse above brings +x back to +z, a quarter turn
        // that is needed.
        r->turnsForward = math::Angle(r->forwardOffset, Quat(1, 0, 0, 0)) > 1e-4f;
    }
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback<void()> callback) {
    if (TweenRecord* r = Record()) {
        r->onUpdate = std::move(callback);
        // Read from the stored callback, since the parameter has been moved from. An empty
        // callback therefore clears the flag, and the two must change together because StepWhole
        // tests only the flag.
        r->hasOnUpdate = static_cast<bool>(r->onUpdate);
    }
    return *this;
}

Tween& Tween::OnComplete(TweenCallback<void()> callback) {
    if (TweenRecord* r = Record())
        r->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // Record also proves that the system still exists, so `system_` must not be followed before
    // it.
    if (Record() != nullptr)
        system_->KillRecord(slot_, complete);
}

// ---------------------------------------------------------------- sequence handles

Sequence& Sequence::Add(Tween tween, bool join) {
    // The same liveness check guards the step through `system_`; adding to an ended sequence does
    // nothing, and the tween passed in stays on its own.
    if (IsActive())
        tween_.system_->AppendToSequence(tween_.slot_, tween, join);
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    return Add(tween, false);
}
Sequence& Sequence::Join(Tween tween) {
    return Add(tween, true);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (IsActive())
        tween_.system_->AppendStep(tween_.slot_, detail::ToSeconds(seconds), nullptr);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback<void()> callback) {
    if (IsActive())
        tween_.system_->AppendStep(tween_.slot_, 0, std::move(callback));
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    tween_.SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetTarget(Object* target) {
    tween_.SetTarget(target);
    return *this;
}

Sequence& Sequence::OnUpdate(TweenCallback<void()> callback) {
    tween_.OnUpdate(std::move(callback));
    return *this;
}

Sequence& Sequence::OnComplete(TweenCallback<void()> callback) {
    tween_.OnComplete(std::move(callback));
    return *this;
}

float Sequence::Duration() const {
    TweenRecord* r = tween_.Record();
    if (r == nullptr)
        return 0;
    // Steps may have been added since the duration was last worked out, so the layout is refreshed
    // before it is read.
    tween_.system_->impl_->Layout(*r);
    return static_cast<float>(r->duration);
}

}  // namespace platform
