// What each kind of sequence-system tween reads when it starts and writes on every step:
// transform poses, punches, paths with look-ahead orientation, and getter/setter values.
// Called from the tween phase (TweenSystem::Advance) and from completing kills.
#include <algorithm>
#include <cmath>

#include "platform/tween_record.h"

namespace platform::detail {
namespace {

Vec3 Masked(const Vec3& current, const Vec3& value, std::uint8_t axes) {
    if (axes == 7) return value;
    Vec3 out = current;
    for (int i = 0; i < 3; ++i) {
        if (axes & (1u << i)) out[i] = value[i];
    }
    return out;
}

Vec3 Lerp3(const Vec4& a, const Vec4& b, float e) {
    return Vec3(a) + (Vec3(b) - Vec3(a)) * e;
}

// The punch offset as a share of the punch at eased fraction e: half-swings of falling
// strength, out towards the punch, back past the start by `elasticity`, ending at rest.
float PunchShare(float e, int halfSwings, float elasticity) {
    if (e <= 0 || e >= 1) return 0;
    const float u = e * static_cast<float>(halfSwings);
    const int k = std::min(static_cast<int>(u), halfSwings - 1);
    const float strength = 1.0f - static_cast<float>(k) / static_cast<float>(halfSwings);
    const float side = (k % 2 == 0) ? 1.0f : -elasticity;
    return strength * side * std::sin(math::kPi * (u - static_cast<float>(k)));
}

// Reads the arc between the start and end rotations, turning the end the short way round.
void PrepareArc(TweenRecord& r) {
    float cosArc = glm::dot(r.qFrom, r.qTo);
    if (cosArc < 0) {
        r.qTo = -r.qTo;
        cosArc = -cosArc;
    }
    r.arc = cosArc < 1 - 1e-6f ? std::acos(std::min(cosArc, 1.0f)) : 0.0f;
    r.inverseSinArc = r.arc > 0 ? 1 / std::sin(r.arc) : 0.0f;
}

// Spherical interpolation over the prepared arc; e outside [0, 1] keeps turning the same way.
Quat Turn(const TweenRecord& r, float e) {
    if (r.arc == 0) return glm::normalize(r.qFrom + (r.qTo - r.qFrom) * e);
    return (r.qFrom * std::sin((1 - e) * r.arc) + r.qTo * std::sin(e * r.arc)) * r.inverseSinArc;
}

void OrientAlongPath(TweenRecord& r, Transform& t, float e, const Vec3& here) {
    const float ahead = e + r.lookAhead;
    Vec3 dir = (ahead < 1 ? r.path.PointAt(ahead, &r.pathHints[1]) : r.path.points().back()) - here;
    // At the end of the path there is nothing ahead: keep facing the way the path arrives.
    if (glm::length(dir) < 1e-5f) dir = r.path.EndDirection();
    if (glm::length(dir) < 1e-7f) return;
    if (r.kind == TweenKind::LocalPath && t.parent() != nullptr) {
        dir = Vec3(t.parent()->localToWorldMatrix() * Vec4(dir, 0.0f));
    }
    t.SetRotation(math::LookRotation(dir, r.up) * r.forwardOffset);
}

}  // namespace

void TweenRecord::Reset() {
    kind = TweenKind::Value;
    ease = Ease::OutQuad;
    loopType = LoopType::Restart;
    axes = 7;
    stepped = started = hasLookAt = false;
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
    arc = inverseSinArc = 0;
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
        case TweenKind::Position: r.from = Vec4(t->position(), 0); break;
        case TweenKind::LocalPosition: r.from = Vec4(t->localPosition(), 0); break;
        case TweenKind::Scale:
        case TweenKind::PunchScale: r.from = Vec4(t->localScale(), 0); break;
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
            if (r.read) r.from = r.read();
            break;
        case TweenKind::Sequence: break;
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
        case TweenKind::Scale: t->SetLocalScale(Lerp3(r.from, r.to, e)); break;
        case TweenKind::Rotation: {
            // Under a parent, the local rotation that gives this world rotation (the parent's
            // rotation is a unit quaternion, so its conjugate is its inverse).
            const Transform* parent = t->parent();
            t->SetLocalRotation(parent != nullptr ? glm::conjugate(parent->rotation()) * Turn(r, e)
                                                  : Turn(r, e));
            break;
        }
        case TweenKind::LocalRotation: t->SetLocalRotation(Turn(r, e)); break;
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
            if (r.hasLookAt) OrientAlongPath(r, *t, e, p);
            break;
        }
        case TweenKind::Value:
            if (r.writeFloat) {
                r.writeFloat(r.from.x + (r.to.x - r.from.x) * e);
            } else if (r.write) {
                r.write(r.from + (r.to - r.from) * e);
            }
            break;
        case TweenKind::Sequence: break;
    }
}

}  // namespace platform::detail
