// What each kind of sequence-system tween reads when it starts and writes on every step:
// transform poses, punches, paths with look-ahead orientation, and getter/setter values.
// Called from the tween phase (TweenSystem::Advance) and from completing kills.
#include <algorithm>
#include <cmath>

#include "platform/tween/detail/tween_pose_writes.h"
#include "platform/tween/detail/tween_record.h"

namespace platform::detail {
namespace {

// The punch offset as a share of the punch at eased fraction e: half-swings of falling
// strength, out towards the punch, back past the start by `elasticity`, ending at rest.
float PunchShare(float e, int halfSwings, float elasticity) {
    if (e <= 0 || e >= 1)
        return 0;
    const float u = e * static_cast<float>(halfSwings);
    const int k = std::min(static_cast<int>(u), halfSwings - 1);
    const float strength = 1.0f - static_cast<float>(k) / static_cast<float>(halfSwings);
    const float side = (k % 2 == 0) ? 1.0f : -elasticity;
    float sine, cosine;
    math::SinCos(math::kPi * (u - static_cast<float>(k)), sine, cosine);
    return strength * side * sine;
}

// Reads the turn from the start to the end rotation as an axis and half-angle (the short way
// round), so that a step costs one sine and cosine pair and a quaternion product.
void PrepareArc(TweenRecord& r) {
    Quat delta = glm::conjugate(r.qFrom) * r.qTo;
    if (delta.w < 0)
        delta = -delta;
    const Vec3 v(delta.x, delta.y, delta.z);
    const float sinHalf = glm::length(v);
    r.arc = sinHalf > 1e-6f ? std::atan2(sinHalf, delta.w) : 0.0f;
    r.arcAxis = r.arc > 0 ? v / sinHalf : Vec3(0);
}

// The share of the turn done at eased fraction e, as the rotation that follows qFrom; e outside
// [0, 1] keeps turning about the same axis.
inline Quat TurnDone(const TweenRecord& r, float e) {
    float s, c;
    math::SinCos(e * r.arc, s, c);
    return Quat(c, r.arcAxis.x * s, r.arcAxis.y * s, r.arcAxis.z * s);
}

// The rotation at eased fraction e.
inline Quat Turn(const TweenRecord& r, float e) {
    if (e == 1)
        return r.qTo;  // a finished turn lands exactly on its target
    if (r.arc == 0)
        return r.qFrom;
    return r.qFrom * TurnDone(r, e);
}

// The rotation turning +z to `dir` with `up` as the up hint: math::LookRotation's basis and
// convention, built with fewer roots and no branch on the direction because it runs every
// frame of an oriented path. Under the world up it is a yaw about +y after a pitch about +x,
// each the half-way quaternion between +z and the direction's projection.
inline Quat FaceAlong(const Vec3& dir, const Vec3& up) {
    const float flat = dir.x * dir.x + dir.z * dir.z;
    if (up != math::kUp || flat < 1e-12f) [[unlikely]]
        return math::LookRotation(dir, up);
    const float h = std::sqrt(flat);
    const float length = std::sqrt(flat + dir.y * dir.y);
    // Yaw: half-way between +z and (x, 0, z) / h; facing straight back it is half a turn.
    float yw = h + dir.z, yy = dir.x;
    const float yawNorm = yw * yw + yy * yy;
    if (yawNorm < 1e-20f) [[unlikely]] {
        yw = 0;
        yy = 1;
    } else {
        const float inverse = 1.0f / std::sqrt(yawNorm);
        yw *= inverse;
        yy *= inverse;
    }
    // Pitch: half-way between +z and (0, y, h) / length (a positive pitch turns +z down).
    float pw = length + h, px = -dir.y;
    const float pitchInverse = 1.0f / std::sqrt(pw * pw + px * px);
    pw *= pitchInverse;
    px *= pitchInverse;
    return Quat(yw * pw, yw * px, yy * pw, -yy * px);
}

inline void OrientAlongPath(TweenRecord& r, Transform& t, float e, const Vec3& here) {
    const float ahead = e + r.lookAhead;
    Vec3 dir = (ahead < 1 ? r.path.PointAt(ahead, &r.pathHints[1]) : r.path.points().back()) - here;
    // At the end of the path there is nothing ahead: keep facing the way the path arrives.
    if (glm::dot(dir, dir) < 1e-10f) [[unlikely]] {
        dir = r.path.EndDirection();
        if (glm::dot(dir, dir) < 1e-14f)
            return;
    }
    if (r.kind == TweenKind::LocalPath && t.parent() != nullptr)
        dir = Vec3(t.parent()->localToWorldMatrix() * Vec4(dir, 0.0f));
    const Quat facing = FaceAlong(dir, r.up);
    t.SetRotation(r.turnsForward ? facing * r.forwardOffset : facing);
}

// ---------------------------------------------------------------- the writes, kind by kind

inline void WriteRotation(TweenRecord& r, float e) {
    Transform* t = r.transform.Get();
    const Transform* parent = t->parent();
    if (parent == nullptr)
        return t->SetLocalRotation(Turn(r, e));
    // Under a parent, the local rotation that gives this world rotation (the parent's rotation
    // is a unit quaternion, so its conjugate is its inverse).
    const Quat parentRotation = parent->rotation();
    if (e == 1 || r.arc == 0)
        return t->SetLocalRotation(glm::conjugate(parentRotation) * Turn(r, e));
    if (parentRotation != r.parentSeen) [[unlikely]] {
        r.parentSeen = parentRotation;
        r.qFromUnderParent = glm::conjugate(parentRotation) * r.qFrom;
    }
    t->SetLocalRotation(r.qFromUnderParent * TurnDone(r, e));
}

inline void WriteLocalRotation(TweenRecord& r, float e) {
    r.transform.Get()->SetLocalRotation(Turn(r, e));
}

inline void WritePunchScale(TweenRecord& r, float e) {
    r.transform.Get()->SetLocalScale(Vec3(r.from) +
                                     Vec3(r.to) * PunchShare(e, r.halfSwings, r.elasticity));
}

template <bool kLocal>
inline void WritePath(TweenRecord& r, float e) {
    Transform* t = r.transform.Get();
    const Vec3 p = r.path.PointAt(e, &r.pathHints[0]);
    if constexpr (kLocal) {
        t->SetLocalPosition(p);
    } else {
        t->SetPosition(p);
    }
    if (r.hasLookAt)
        OrientAlongPath(r, *t, e, p);
}

inline void WriteValue(TweenRecord& r, float e) {
    if (r.writeFloat) {
        r.writeFloat(r.from.x + (r.to.x - r.from.x) * e);
    } else if (r.write) {
        r.write(r.from + (r.to - r.from) * e);
    }
}

using Write = void (*)(TweenRecord&, float);

// Calls `use.template operator()<kWrite>()` with the write of `kind`: one dispatch for a single
// value and for a whole lane. A sequence writes nothing of its own.
template <class Use>
void WithWriteOf(TweenKind kind, Use&& use) {
    switch (kind) {
        case TweenKind::Position:
            return use.template operator()<WritePosition<TweenRecord>>();
        case TweenKind::LocalPosition:
            return use.template operator()<WriteLocalPosition<TweenRecord>>();
        case TweenKind::Scale:
            return use.template operator()<WriteScale<TweenRecord>>();
        case TweenKind::Rotation:
            return use.template operator()<WriteRotation>();
        case TweenKind::LocalRotation:
            return use.template operator()<WriteLocalRotation>();
        case TweenKind::PunchScale:
            return use.template operator()<WritePunchScale>();
        case TweenKind::Path:
            return use.template operator()<WritePath<false>>();
        case TweenKind::LocalPath:
            return use.template operator()<WritePath<true>>();
        case TweenKind::Value:
            return use.template operator()<WriteValue>();
        case TweenKind::Sequence:
            return;
    }
}

}  // namespace

void TweenRecord::Reset() {
    kind = TweenKind::Value;
    ease = Ease::OutQuad;
    loopType = LoopType::Restart;
    axes = 7;
    stepped = started = hasLookAt = turnsForward = finishing = hasOnUpdate = false;
    loops = 1;
    duration = delay = 0;
    elapsed = 0;
    parent = kNoSlot;
    transform.Set(nullptr, transformRef);
    life.Set(nullptr, lifeRef);
    key = nullptr;
    from = to = Vec4(0);
    clock = CycleClock{};
    qFrom = qTo = forwardOffset = qFromUnderParent = Quat(1, 0, 0, 0);
    parentSeen = Quat(0, 0, 0, 0);
    arc = 0;
    arcAxis = Vec3(0);
    pathHints[0] = pathHints[1] = 0;
    halfSwings = 2;
    elasticity = 1;
    path.Clear();
    pathType = PathType::Linear;
    resolution = 10;
    lookAhead = 0;
    up = math::kUp;
    read = nullptr;
    write = nullptr;
    writeFloat = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    steps.clear();
}

bool TargetsAlive(const TweenRecord& r) {
    return r.transform.Alive() && r.life.Alive();
}

void Startup(TweenRecord& r) {
    r.started = true;
    r.clock.Start(CyclesOf(r));
    Transform* t = r.transform.Get();
    switch (r.kind) {
        case TweenKind::Position:
            r.from = Vec4(t->position(), 0);
            break;
        case TweenKind::LocalPosition:
            r.from = Vec4(t->localPosition(), 0);
            break;
        case TweenKind::Scale:
        case TweenKind::PunchScale:
            r.from = Vec4(t->localScale(), 0);
            break;
        case TweenKind::Rotation:
            r.qFrom = t->rotation();
            PrepareArc(r);
            break;
        case TweenKind::LocalRotation:
            r.qFrom = t->localRotation();
            PrepareArc(r);
            break;
        case TweenKind::Path:
        case TweenKind::LocalPath:
            r.path.StartFrom(r.kind == TweenKind::Path ? t->position() : t->localPosition());
            r.path.Build(r.pathType, r.resolution);
            break;
        case TweenKind::Value:
            if (r.read)
                r.from = r.read();
            break;
        case TweenKind::Sequence:
            break;
    }
}

void ApplyValue(TweenRecord& r, float e) {
    WithWriteOf(r.kind, [&]<Write kWrite>() { kWrite(r, e); });
}

void StepQuietLane(const TweenSlotPool& slots, TweenKind kind,
                   std::span<const TweenSlotPool::WalkEntry> walk,
                   std::vector<TweenSlotPool::Deferred>& deferred, double dt) {
    WithWriteOf(kind, [&]<Write kWrite>() { slots.StepQuietly<kWrite>(walk, deferred, dt); });
}

}  // namespace platform::detail
