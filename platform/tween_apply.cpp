// What each kind of sequence-system tween reads when it starts and writes on every step:
// transform poses, punches, paths with look-ahead orientation, and getter/setter values.
// Called from the tween phase (TweenSystem::Advance) and from completing kills.
#include <algorithm>
#include <cmath>

#include "platform/tween_record.h"

namespace platform::detail {
namespace {

Vec3 Masked(const Vec3& current, const Vec3& value, std::uint8_t axes) {
    if (axes == 7)
        return value;
    Vec3 out = current;
    for (int i = 0; i < 3; ++i) {
        if (axes & (1u << i))
            out[i] = value[i];
    }
    return out;
}

Vec3 Lerp3(const Vec4& a, const Vec4& b, float e) {
    return Vec3(a) + (Vec3(b) - Vec3(a)) * e;
}

// The punch offset as a share of the punch at eased fraction e: half-swings of falling
// strength, out towards the punch, back past the start by `elasticity`, ending at rest.
float PunchShare(float e, int halfSwings, float elasticity) {
    if (e <= 0 || e >= 1)
        return 0;
    const float u = e * static_cast<float>(halfSwings);
    const int k = std::min(static_cast<int>(u), halfSwings - 1);
    const float strength = 1.0f - static_cast<float>(k) / static_cast<float>(halfSwings);
    const float side = (k % 2 == 0) ? 1.0f : -elasticity;
    return strength * side * std::sin(math::kPi * (u - static_cast<float>(k)));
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

// The rotation at eased fraction e; e outside [0, 1] keeps turning about the same axis.
Quat Turn(const TweenRecord& r, float e) {
    if (e == 1)
        return r.qTo;  // a finished turn lands exactly on its target
    if (r.arc == 0)
        return r.qFrom;
    const float half = e * r.arc;
    const float s = std::sin(half), c = std::cos(half);
    return r.qFrom * Quat(c, r.arcAxis.x * s, r.arcAxis.y * s, r.arcAxis.z * s);
}

// The rotation turning +z to `dir` with `up` as the up hint: math::LookRotation's basis and
// convention, built with fewer roots because it runs every frame of an oriented path.
Quat FaceAlong(const Vec3& dir, const Vec3& up) {
    const Vec3 f = dir * (1.0f / std::sqrt(glm::dot(dir, dir)));
    Vec3 right = glm::cross(up, f);
    const float rr = glm::dot(right, right);
    if (rr < 1e-12f)
        return math::LookRotation(dir, up);  // along the up hint: its fallback
    right *= 1.0f / std::sqrt(rr);
    return glm::quat_cast(glm::mat3(right, glm::cross(f, right), f));
}

void OrientAlongPath(TweenRecord& r, Transform& t, float e, const Vec3& here) {
    const float ahead = e + r.lookAhead;
    Vec3 dir = (ahead < 1 ? r.path.PointAt(ahead, &r.pathHints[1]) : r.path.points().back()) - here;
    // At the end of the path there is nothing ahead: keep facing the way the path arrives.
    if (glm::length(dir) < 1e-5f)
        dir = r.path.EndDirection();
    if (glm::length(dir) < 1e-7f)
        return;
    if (r.kind == TweenKind::LocalPath && t.parent() != nullptr) {
        dir = Vec3(t.parent()->localToWorldMatrix() * Vec4(dir, 0.0f));
    }
    t.SetRotation(FaceAlong(dir, r.up) * r.forwardOffset);
}

}  // namespace

void TweenRecord::Reset() {
    kind = TweenKind::Value;
    ease = Ease::OutQuad;
    loopType = LoopType::Restart;
    axes = 7;
    stepped = started = hasLookAt = finishing = hasOnUpdate = false;
    loops = 1;
    duration = delay = 0;
    elapsed = 0;
    parent = kNoSlot;
    transform.Set(nullptr, transformRef);
    life.Set(nullptr, lifeRef);
    key = nullptr;
    from = to = Vec4(0);
    clock = CycleClock{};
    qFrom = qTo = forwardOffset = Quat(1, 0, 0, 0);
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
    Transform* t = r.transform.Get();
    switch (r.kind) {
        case TweenKind::Position:
            t->SetPosition(Masked(t->position(), Lerp3(r.from, r.to, e), r.axes));
            break;
        case TweenKind::LocalPosition:
            t->SetLocalPosition(Masked(t->localPosition(), Lerp3(r.from, r.to, e), r.axes));
            break;
        case TweenKind::Scale:
            t->SetLocalScale(Lerp3(r.from, r.to, e));
            break;
        case TweenKind::Rotation: {
            // Under a parent, the local rotation that gives this world rotation (the parent's
            // rotation is a unit quaternion, so its conjugate is its inverse).
            const Transform* parent = t->parent();
            t->SetLocalRotation(parent != nullptr ? glm::conjugate(parent->rotation()) * Turn(r, e)
                                                  : Turn(r, e));
            break;
        }
        case TweenKind::LocalRotation:
            t->SetLocalRotation(Turn(r, e));
            break;
        case TweenKind::PunchScale:
            t->SetLocalScale(Vec3(r.from) + Vec3(r.to) * PunchShare(e, r.halfSwings, r.elasticity));
            break;
        case TweenKind::Path:
        case TweenKind::LocalPath: {
            const Vec3 p = r.path.PointAt(e, &r.pathHints[0]);
            if (r.kind == TweenKind::Path) {
                t->SetPosition(p);
            } else {
                t->SetLocalPosition(p);
            }
            if (r.hasLookAt)
                OrientAlongPath(r, *t, e, p);
            break;
        }
        case TweenKind::Value:
            if (r.writeFloat) {
                r.writeFloat(r.from.x + (r.to.x - r.from.x) * e);
            } else if (r.write) {
                r.write(r.from + (r.to - r.from) * e);
            }
            break;
        case TweenKind::Sequence:
            break;
    }
}

}  // namespace platform::detail
