// Static facades of the two tween systems (Tweens, IdTweens): game code calls them from any
// frame phase and they forward to the current engine's systems (Engine::Current()).
#include "platform/core/engine.h"
#include "platform/tween/id_tween.h"
#include "platform/tween/tween.h"

namespace platform {

namespace {
// Each facade function fetches its system again and returns that system's result unchanged; no
// tween state is kept here. What little work is done is adapting arguments: single-axis moves
// become a vector plus an axis mask and a world-or-local flag for a shared MoveAxes, braced point
// lists become spans, and callbacks are moved along rather than copied. The masks are separate
// bits, so they can be combined without clashing (kX | kZ is 5), though every call below passes
// just one.
constexpr std::uint8_t kX = 1, kY = 2, kZ = 4;
}

// ---------------------------------------------------------------- sequence system

TweenSystem& Tweens::System() {
    // Looked up on every call instead of being cached, so when the current engine changes, the
    // next facade call already reaches the new engine's system.
    return Engine::Current().tweens();
}

Tween Tweens::Move(Transform* t, const Vec3& to, float duration) {
    return System().Move(t, to, duration);
}
Tween Tweens::MoveX(Transform* t, float x, float duration) {
    // Only x carries meaning: the zeros just fill the vector, and the mask says which component
    // counts. MoveX(t, 5, 1) passes (5, 0, 0) with mask 1, so mask and filled component must
    // always name the same axis.
    return System().MoveAxes(t, Vec3(x, 0, 0), kX, false, duration);
}
Tween Tweens::MoveY(Transform* t, float y, float duration) {
    return System().MoveAxes(t, Vec3(0, y, 0), kY, false, duration);
}
Tween Tweens::MoveZ(Transform* t, float z, float duration) {
    return System().MoveAxes(t, Vec3(0, 0, z), kZ, false, duration);
}
Tween Tweens::LocalMove(Transform* t, const Vec3& to, float duration) {
    return System().LocalMove(t, to, duration);
}
Tween Tweens::LocalMoveX(Transform* t, float x, float duration) {
    // Differs from MoveX only in the flag: true selects local space, false world space.
    return System().MoveAxes(t, Vec3(x, 0, 0), kX, true, duration);
}
Tween Tweens::LocalMoveY(Transform* t, float y, float duration) {
    return System().MoveAxes(t, Vec3(0, y, 0), kY, true, duration);
}
Tween Tweens::LocalMoveZ(Transform* t, float z, float duration) {
    return System().MoveAxes(t, Vec3(0, 0, z), kZ, true, duration);
}
Tween Tweens::Scale(Transform* t, const Vec3& to, float duration) {
    return System().Scale(t, to, duration);
}
Tween Tweens::Scale(Transform* t, float to, float duration) {
    return System().Scale(t, to, duration);
}
Tween Tweens::Rotate(Transform* t, const Vec3& eulerDegrees, float duration) {
    // The angles go on in degrees, unconverted; the argument's type alone picks this overload or
    // the quaternion one.
    return System().Rotate(t, eulerDegrees, duration);
}
Tween Tweens::Rotate(Transform* t, const Quat& to, float duration) {
    return System().Rotate(t, to, duration);
}
Tween Tweens::LocalRotate(Transform* t, const Vec3& eulerDegrees, float duration) {
    return System().LocalRotate(t, eulerDegrees, duration);
}
Tween Tweens::LocalRotate(Transform* t, const Quat& to, float duration) {
    return System().LocalRotate(t, to, duration);
}
Tween Tweens::PunchScale(Transform* t, const Vec3& punch, float duration, int vibrato,
                         float elasticity) {
    return System().PunchScale(t, punch, duration, vibrato, elasticity);
}
Tween Tweens::Path(Transform* t, std::span<const Vec3> points, float duration, PathType type,
                   int resolution) {
    // The span merely refers to the caller's points and nothing is copied at this level, so the
    // array must stay valid throughout the call.
    return System().Path(t, points, duration, type, resolution);
}
Tween Tweens::Path(Transform* t, std::initializer_list<Vec3> points, float duration, PathType type,
                   int resolution) {
    // The list's backing array lives only until the caller's full expression ends. The span over
    // it is therefore good for this call but must not be kept afterwards.
    return System().Path(t, std::span<const Vec3>(points.begin(), points.size()), duration, type,
                         resolution);
}
Tween Tweens::LocalPath(Transform* t, std::span<const Vec3> points, float duration, PathType type,
                        int resolution) {
    return System().LocalPath(t, points, duration, type, resolution);
}
Tween Tweens::LocalPath(Transform* t, std::initializer_list<Vec3> points, float duration,
                        PathType type, int resolution) {
    return System().LocalPath(t, std::span<const Vec3>(points.begin(), points.size()), duration,
                              type, resolution);
}
Tween Tweens::Float(float from, float to, float duration, TweenCallback<void(float)> setter) {
    // Moving hands over a heap-held callable by its pointer; passing the setter as a plain copy
    // would allocate a second one.
    return System().Float(from, to, duration, std::move(setter));
}
Sequence Tweens::NewSequence() {
    return System().NewSequence();
}

int Tweens::Kill(const Object* target, bool complete) {
    return System().Kill(target, complete);
}
int Tweens::KillAll(bool complete) {
    return System().KillAll(complete);
}
bool Tweens::IsTweening(const Object* target) {
    return System().IsTweening(target);
}
Ease Tweens::DefaultEase() {
    return System().DefaultEase();
}
void Tweens::SetDefaultEase(Ease ease) {
    // Nothing is stored in the facade: the ease goes to the current engine's system, the same one
    // DefaultEase asks.
    System().SetDefaultEase(ease);
}

// ---------------------------------------------------------------- id-based system

IdTweenSystem& IdTweens::System() {
    // A different system from the one behind Tweens. KillAll on one facade is sent to that
    // facade's system alone, so code that wants both cleared calls both.
    return Engine::Current().idTweens();
}

IdTween IdTweens::Value(Object* owner, float from, float to, float duration) {
    // Unlike Tweens::Float, no setter is passed at the start; the type of the two end values picks
    // the overload.
    return System().Value(owner, from, to, duration);
}
IdTween IdTweens::Value(Object* owner, const Vec3& from, const Vec3& to, float duration) {
    return System().Value(owner, from, to, duration);
}
IdTween IdTweens::Value(Object* owner, const Color& from, const Color& to, float duration) {
    return System().Value(owner, from, to, duration);
}
IdTween IdTweens::Move(Transform* target, const Vec3& to, float duration) {
    return System().Move(target, to, duration);
}
IdTween IdTweens::MoveX(Transform* target, float x, float duration) {
    // Same encoding as in Tweens: one filled component, its matching mask, and false for world
    // space.
    return System().MoveAxes(target, Vec3(x, 0, 0), kX, false, duration);
}
IdTween IdTweens::MoveY(Transform* target, float y, float duration) {
    return System().MoveAxes(target, Vec3(0, y, 0), kY, false, duration);
}
IdTween IdTweens::MoveZ(Transform* target, float z, float duration) {
    return System().MoveAxes(target, Vec3(0, 0, z), kZ, false, duration);
}
IdTween IdTweens::LocalMove(Transform* target, const Vec3& to, float duration) {
    return System().LocalMove(target, to, duration);
}
IdTween IdTweens::Scale(Transform* target, const Vec3& to, float duration) {
    return System().Scale(target, to, duration);
}
IdTween IdTweens::DelayedCall(float seconds, TweenCallback<void()> call) {
    // A null owner means no object is tied to the call, so the returned IdTween is the caller's
    // way to refer to it later.
    return System().DelayedCall(nullptr, seconds, std::move(call));
}
IdTween IdTweens::DelayedCall(Object* owner, float seconds, TweenCallback<void()> call) {
    return System().DelayedCall(owner, seconds, std::move(call));
}

void IdTweens::Kill(TweenId id, bool complete) {
    System().Kill(id, complete);
}
int IdTweens::Kill(const Object* owner, bool complete) {
    // Selecting by owner hands back the system's int, whereas the overload taking an id returns
    // nothing.
    return System().Kill(owner, complete);
}
int IdTweens::KillAll(bool complete) {
    return System().KillAll(complete);
}
void IdTweens::Pause(TweenId id) {
    System().Pause(id);
}
void IdTweens::Resume(TweenId id) {
    System().Resume(id);
}
void IdTweens::Pause(const Object* owner) {
    System().Pause(owner);
}
void IdTweens::Resume(const Object* owner) {
    System().Resume(owner);
}
bool IdTweens::IsTweening(const Object* owner) {
    return System().IsTweening(owner);
}
bool IdTweens::IsTweening(TweenId id) {
    return System().IsTweening(id);
}

}  // namespace platform
