// Id-based tween system: pooled records addressed by TweenId, their step in the tween phase
// (after the sequence system), cancel, pause and is-tweening per id or per object. Leans on
// tween_slots.h for pooling and the step schedule and on tween_cycle.h for ping-pong legs.
#include "platform/tween/id_tween.h"

#include <algorithm>
#include <cassert>
#include <span>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/tween/detail/tween_cycle.h"
#include "platform/tween/detail/tween_pose_writes.h"
#include "platform/tween/detail/tween_slots.h"

namespace platform {

namespace detail {

// Each kind has a quiet lane of the step (its kind is the lane), in this order; the loud lane
// only sees the rare steps and the endings the lanes hand on.
enum class IdTweenKind : std::uint8_t { Position, LocalPosition, Scale, Call, Value };
inline constexpr std::size_t kIdTweenLanes = static_cast<std::size_t>(IdTweenKind::Value) + 1;

struct alignas(64) IdTweenRecord {
    // Laid out by what a step reads: the first cache line is what every step reads first (the
    // clock, the time, the flags), the second what every write reads (the objects and the values),
    // the third the callbacks; settings read only at start come last.
    CycleClock clock;
    double elapsed = 0;  // negative: delay still to wait
    std::uint32_t generation = 0;
    SlotState state = SlotState::Free;
    IdTweenKind kind = IdTweenKind::Value;
    Ease ease = Ease::Linear;
    bool started : 1 = false;
    bool paused : 1 = false;
    bool finishing : 1 = false;  // this step reached the end of the last leg
    std::uint8_t axes : 3 = 7;   // moved axes: bit 0 x, 1 y, 2 z
    TweenLink<Transform> transform;
    TweenLink<Object> life;
    Vec4 from{0}, to{0};
    // A value tween's callback, kept as given so a step calls it directly (a wrapper would
    // hold the callback and outgrow the inline room). At most one of them is set.
    TweenCallback<void(float)> onFloat;
    TweenCallback<void(const Vec3&)> onVec3;
    TweenCallback<void(const Color&)> onColor;
    TweenCallback<void()> onComplete;
    int legs = 1;  // a ping-pong of n loops has 2n legs; negative: endless
    double duration = 0;
    const Object* key = nullptr;
    Ref<Transform> transformRef;
    Ref<Object> lifeRef;

    void Reset() { *this = IdTweenRecord{}; }
    bool TargetsAlive() const { return transform.Alive() && life.Alive(); }
    // For the quiet lanes (TweenSlots::StepQuietly): a value tween's callback is its write.
    bool Held() const { return paused; }
    bool CallsBackEveryStep() const { return false; }
};

}  // namespace detail

using detail::IdTweenKind;
using detail::IdTweenRecord;
using detail::SlotState;

namespace {

std::vector<const IdTweenSystem*>& LiveSystems() {
    static std::vector<const IdTweenSystem*> systems;
    return systems;
}

TweenId MakeId(std::uint32_t slot, std::uint32_t generation) {
    return (static_cast<TweenId>(generation) << 32) | slot;
}
std::uint32_t SlotOf(TweenId id) {
    return static_cast<std::uint32_t>(id & 0xffffffffu);
}
std::uint32_t GenerationOf(TweenId id) {
    return static_cast<std::uint32_t>(id >> 32);
}

void Startup(IdTweenRecord& r) {
    r.started = true;
    r.clock.Start({r.duration, r.legs, true});
    Transform* t = r.transform.Get();
    switch (r.kind) {
        case IdTweenKind::Position:
            r.from = Vec4(t->position(), 0);
            break;
        case IdTweenKind::LocalPosition:
            r.from = Vec4(t->localPosition(), 0);
            break;
        case IdTweenKind::Scale:
            r.from = Vec4(t->localScale(), 0);
            break;
        case IdTweenKind::Call:
        case IdTweenKind::Value:
            break;
    }
}

inline void WriteValue(IdTweenRecord& r, float e) {
    if (r.onFloat) {
        r.onFloat(r.from.x + (r.to.x - r.from.x) * e);
    } else if (r.onVec3) {
        r.onVec3(Vec3(r.from + (r.to - r.from) * e));
    } else if (r.onColor) {
        const Vec4 v = r.from + (r.to - r.from) * e;
        r.onColor(Color(v.x, v.y, v.z, v.w));
    }
}

void WriteNothing(IdTweenRecord&, float) {}

using Write = void (*)(IdTweenRecord&, float);

// Calls `use.template operator()<kWrite>()` with the write of `kind`: one dispatch for a single
// value and for a whole lane.
template <class Use>
void WithWriteOf(IdTweenKind kind, Use&& use) {
    switch (kind) {
        case IdTweenKind::Position:
            return use.template operator()<detail::WritePosition<IdTweenRecord>>();
        case IdTweenKind::LocalPosition:
            return use.template operator()<detail::WriteLocalPosition<IdTweenRecord>>();
        case IdTweenKind::Scale:
            return use.template operator()<detail::WriteScale<IdTweenRecord>>();
        case IdTweenKind::Call:
            return use.template operator()<WriteNothing>();
        case IdTweenKind::Value:
            return use.template operator()<WriteValue>();
    }
}

void Apply(IdTweenRecord& r, float e) {
    WithWriteOf(r.kind, [&]<Write kWrite>() { kWrite(r, e); });
}

using IdSlotPool = detail::TweenSlots<IdTweenRecord, detail::kIdTweenLanes>;

std::uint8_t LaneOf(IdTweenKind kind) {
    return static_cast<std::uint8_t>(kind);
}

}  // namespace

struct IdTweenSystem::Impl {
    explicit Impl(std::size_t capacity) : slots(capacity) {}

    IdSlotPool slots;
    // Tweens a cancel reaches, gathered before callbacks run.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> matched;

    // The stepper of TweenSlots::StepAll.
    void StepLane(std::uint8_t lane, std::span<const IdSlotPool::WalkEntry> walk,
                  std::vector<IdSlotPool::Deferred>& deferred, double dt) {
        WithWriteOf(static_cast<IdTweenKind>(lane),
                    [&]<Write kWrite>() { slots.StepQuietly<kWrite>(walk, deferred, dt); });
    }
    // The loud pass of a step (TweenSlots::StepAll): a whole step of a tween that is paused,
    // new, waiting or whose targets need checking.
    void StepWhole(std::uint32_t slot, IdTweenRecord& r, double dt);
    // The ending of a tween whose last value a quiet lane wrote.
    void AfterLane(std::uint32_t slot, IdTweenRecord& r);
    void StepRare(std::uint32_t slot, IdTweenRecord& r, double dt);
    // Writes the value at `eased`, then ends the tween if this step finished it.
    void Written(std::uint32_t slot, IdTweenRecord& r, float eased);
    void End(std::uint32_t slot, bool complete);
    template <class Pred>
    int KillMatching(Pred&& pred, bool complete);
    template <class F>
    void ForEachLive(F&& f) {
        slots.ForEachScheduled([&](std::uint32_t slot) { f(slots[slot]); });
    }
};

void IdTweenSystem::Impl::StepWhole(std::uint32_t slot, IdTweenRecord& r, double dt) {
    if (!r.paused && r.started && r.elapsed + dt >= 0) {
        // Running: the quick path, with the targets checked only if some object ended.
        if (slots.MayHoldEnded() && !r.TargetsAlive()) [[unlikely]] {
            slots.Kill(slot);
            return;
        }
        r.elapsed += dt;
        const detail::CyclePoint p = r.clock.Locate(r.elapsed);
        r.finishing = p.finished;
        Written(slot, r, EvaluateEase(r.ease, p.fraction));
        return;
    }
    if (!r.TargetsAlive()) {
        slots.Kill(slot);
        return;
    }
    if (!r.paused)
        StepRare(slot, r, dt);
}

void IdTweenSystem::Impl::AfterLane(std::uint32_t slot, IdTweenRecord& r) {
    // An earlier callback of this pass may have ended an object the record writes to.
    if (slots.MayHoldEnded() && !r.TargetsAlive()) {
        slots.Kill(slot);
        return;
    }
    if (r.finishing)
        End(slot, true);
}

void IdTweenSystem::Impl::StepRare(std::uint32_t slot, IdTweenRecord& r, double dt) {
    // A negative clock is delay still to wait; the rest of the frame in which it ends goes to
    // the first leg.
    r.elapsed += dt;
    if (r.elapsed < -detail::kTimeEpsilon)
        return;
    if (r.elapsed < 0)
        r.elapsed = 0;
    if (!r.started)
        Startup(r);
    const detail::CyclePoint p = r.clock.Locate(r.elapsed);
    r.finishing = p.finished;
    Written(slot, r, EvaluateEase(r.ease, p.fraction));
}

inline void IdTweenSystem::Impl::Written(std::uint32_t slot, IdTweenRecord& r, float eased) {
    const std::uint32_t generation = r.generation;
    Apply(r, eased);
    if (r.finishing && slots.Find(slot, generation) != nullptr)
        End(slot, true);
}

void IdTweenSystem::Impl::End(std::uint32_t slot, bool complete) {
    IdTweenRecord& r = slots[slot];
    slots.Kill(slot);
    // The record keeps its callbacks until the end of the step, so this call may cancel or
    // create any tween, this one included.
    if (complete && r.onComplete)
        r.onComplete();
}

template <class Pred>
int IdTweenSystem::Impl::KillMatching(Pred&& pred, bool complete) {
    slots.GatherScheduled(matched, pred);
    int cancelled = 0;
    for (std::size_t i = 0; i < matched.size(); ++i) {
        const auto [slot, generation] = matched[i];
        if (slots.Find(slot, generation) == nullptr)
            continue;
        End(slot, complete);
        ++cancelled;
    }
    return cancelled;
}

IdTweenSystem::IdTweenSystem(int capacity)
    : impl_(std::make_unique<Impl>(static_cast<std::size_t>(std::max(capacity, 1)))) {
    impl_->matched.reserve(impl_->slots.capacity());
    LiveSystems().push_back(this);
}

IdTweenSystem::~IdTweenSystem() {
    std::erase(LiveSystems(), this);
}

bool IdTweenSystem::IsLive(const IdTweenSystem* system) {
    const auto& live = LiveSystems();
    return system != nullptr && std::find(live.begin(), live.end(), system) != live.end();
}

void IdTweenSystem::Advance(double dt) {
    // As in the sequence system: tweens queued before this call step, in the order id_tween.h
    // gives; those created by callbacks wait for the next Advance; ended ones are recycled.
    impl_->slots.StepAll(*impl_, dt);
}

IdTweenRecord* IdTweenSystem::Find(TweenId id) const {
    if (id == kNoTween)
        return nullptr;
    return impl_->slots.Find(SlotOf(id), GenerationOf(id)) != nullptr ? &impl_->slots[SlotOf(id)]
                                                                      : nullptr;
}

IdTween IdTweenSystem::Create(IdTweenKind kind, Object* owner, float duration) {
    const std::uint32_t slot = impl_->slots.Acquire(LaneOf(kind));
    IdTweenRecord& r = impl_->slots[slot];
    r.kind = kind;
    r.duration = detail::ToSeconds(duration);
    if (owner != nullptr) {
        r.life.Set(owner, r.lifeRef);
        r.key = detail::TweenKeyOf(owner);
    }
    impl_->slots.Schedule(slot);
    return IdTween(this, MakeId(slot, r.generation));
}

IdTween IdTweenSystem::Value(Object* owner, float from, float to, float duration) {
    IdTween t = Create(IdTweenKind::Value, owner, duration);
    t.Record()->from = Vec4(from, 0, 0, 0);
    t.Record()->to = Vec4(to, 0, 0, 0);
    return t;
}

IdTween IdTweenSystem::Value(Object* owner, const Vec3& from, const Vec3& to, float duration) {
    IdTween t = Create(IdTweenKind::Value, owner, duration);
    t.Record()->from = Vec4(from, 0);
    t.Record()->to = Vec4(to, 0);
    return t;
}

IdTween IdTweenSystem::Value(Object* owner, const Color& from, const Color& to, float duration) {
    IdTween t = Create(IdTweenKind::Value, owner, duration);
    t.Record()->from = Vec4(from.r, from.g, from.b, from.a);
    t.Record()->to = Vec4(to.r, to.g, to.b, to.a);
    return t;
}

IdTween IdTweenSystem::TransformTween(IdTweenKind kind, Transform* target, const Vec3& to,
                                      float duration) {
    assert(target != nullptr && "a transform tween needs a transform");
    if (target == nullptr)
        return {};
    IdTween t = Create(kind, nullptr, duration);
    IdTweenRecord& r = *t.Record();
    r.transform.Set(target, r.transformRef);
    r.key = detail::TweenKeyOf(target);
    r.to = Vec4(to, 0);
    return t;
}

IdTween IdTweenSystem::Move(Transform* target, const Vec3& to, float duration) {
    return TransformTween(IdTweenKind::Position, target, to, duration);
}

IdTween IdTweenSystem::LocalMove(Transform* target, const Vec3& to, float duration) {
    return TransformTween(IdTweenKind::LocalPosition, target, to, duration);
}

IdTween IdTweenSystem::MoveAxes(Transform* target, const Vec3& to, std::uint8_t axes, bool local,
                                float duration) {
    IdTween t = TransformTween(local ? IdTweenKind::LocalPosition : IdTweenKind::Position, target,
                               to, duration);
    if (IdTweenRecord* r = t.Record())
        r->axes = static_cast<std::uint8_t>(axes & 7);
    return t;
}

IdTween IdTweenSystem::Scale(Transform* target, const Vec3& to, float duration) {
    return TransformTween(IdTweenKind::Scale, target, to, duration);
}

IdTween IdTweenSystem::DelayedCall(Object* owner, float seconds, TweenCallback<void()> call) {
    IdTween t = Create(IdTweenKind::Call, owner, seconds);
    t.Record()->onComplete = std::move(call);
    return t;
}

void IdTweenSystem::Kill(TweenId id, bool complete) {
    if (Find(id) != nullptr)
        impl_->End(SlotOf(id), complete);
}

int IdTweenSystem::Kill(const Object* owner, bool complete) {
    if (owner == nullptr)
        return 0;
    const Object* key = detail::TweenKeyOf(owner);
    return impl_->KillMatching([key](const IdTweenRecord& r) { return r.key == key; }, complete);
}

int IdTweenSystem::KillAll(bool complete) {
    return impl_->KillMatching([](const IdTweenRecord&) { return true; }, complete);
}

void IdTweenSystem::Pause(TweenId id) {
    if (IdTweenRecord* r = Find(id))
        r->paused = true;
}

void IdTweenSystem::Resume(TweenId id) {
    if (IdTweenRecord* r = Find(id))
        r->paused = false;
}

void IdTweenSystem::Pause(const Object* owner) {
    if (owner == nullptr)
        return;
    const Object* key = detail::TweenKeyOf(owner);
    impl_->ForEachLive([key](IdTweenRecord& r) { r.paused = r.paused || r.key == key; });
}

void IdTweenSystem::Resume(const Object* owner) {
    if (owner == nullptr)
        return;
    const Object* key = detail::TweenKeyOf(owner);
    impl_->ForEachLive([key](IdTweenRecord& r) { r.paused = r.paused && r.key != key; });
}

bool IdTweenSystem::IsPaused(TweenId id) const {
    const IdTweenRecord* r = Find(id);
    return r != nullptr && r->paused;
}

bool IdTweenSystem::IsTweening(const Object* owner) const {
    if (owner == nullptr)
        return false;
    const Object* key = detail::TweenKeyOf(owner);
    bool found = false;
    // A tween whose object is already destroyed no longer counts, even before its next step.
    impl_->ForEachLive(
        [&](const IdTweenRecord& r) { found = found || (r.key == key && r.TargetsAlive()); });
    return found;
}

bool IdTweenSystem::IsTweening(TweenId id) const {
    const IdTweenRecord* r = Find(id);
    return r != nullptr && r->TargetsAlive();
}

int IdTweenSystem::ActiveCount() const {
    int count = 0;
    impl_->ForEachLive([&](const IdTweenRecord&) { ++count; });
    return count;
}

std::size_t IdTweenSystem::capacity() const {
    return impl_->slots.capacity();
}

// ---------------------------------------------------------------- handles

IdTweenRecord* IdTween::Record() const {
    return IdTweenSystem::IsLive(system_) ? system_->Find(id_) : nullptr;
}

IdTween& IdTween::SetEase(Ease ease) {
    if (IdTweenRecord* r = Record())
        r->ease = ease;
    return *this;
}

IdTween& IdTween::SetDelay(float seconds) {
    IdTweenRecord* r = Record();
    if (r != nullptr && !r->started && r->elapsed <= 0)
        r->elapsed = -detail::ToSeconds(seconds);
    return *this;
}

IdTween& IdTween::SetLoopPingPong(int count) {
    if (IdTweenRecord* r = Record()) {
        r->legs = count < 0 ? -1 : (count == 0 ? 1 : 2 * count);
        if (r->started)
            r->clock.Start({r->duration, r->legs, true});
    }
    return *this;
}

IdTween& IdTween::OnUpdate(TweenCallback<void(float)> callback) {
    IdTweenRecord* r = Record();
    if (r != nullptr && callback) {
        r->onFloat = std::move(callback);
        r->onVec3 = nullptr;
        r->onColor = nullptr;
    }
    return *this;
}

IdTween& IdTween::OnUpdate(TweenCallback<void(const Vec3&)> callback) {
    IdTweenRecord* r = Record();
    if (r != nullptr && callback) {
        r->onVec3 = std::move(callback);
        r->onFloat = nullptr;
        r->onColor = nullptr;
    }
    return *this;
}

IdTween& IdTween::OnUpdate(TweenCallback<void(const Color&)> callback) {
    IdTweenRecord* r = Record();
    if (r != nullptr && callback) {
        r->onColor = std::move(callback);
        r->onFloat = nullptr;
        r->onVec3 = nullptr;
    }
    return *this;
}

IdTween& IdTween::OnComplete(TweenCallback<void()> callback) {
    if (IdTweenRecord* r = Record())
        r->onComplete = std::move(callback);
    return *this;
}

}  // namespace platform
