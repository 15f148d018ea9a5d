// Id-based tween system: value tweens with update callbacks, move, scale and colour tweens,
// ping-pong loops and delayed calls, each addressed by a TweenId and attachable to an object
// (kill, pause and is-tweening work per object). Advanced in the tween phase of the frame
// (phase 6, after the sequence system, tween.h); records are pooled (tween_slots.h) with room
// for 5000 tweens at start, growing rather than failing.
//
//   IdTweens::Scale(transform, Vec3(1.15f), 0.1f).SetLoopPingPong(1);
//   IdTweens::Value(gameObject, 0.0f, 1.0f, 0.3f).OnUpdate([m](float v) { ... });
//
// A tween created while the system advances makes its first step on the next Advance; a
// tween whose object is destroyed stops silently. Nothing allocates in Advance. Running tweens
// write first, kind by kind (moves, local moves, scales, then the update callbacks of value
// tweens), each kind in creation order; first steps and completions then run in creation
// order.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_callback.h"

namespace platform {

class Graphic;
class Material;
class Object;
class Transform;
class IdTweenSystem;

namespace detail {
struct IdTweenRecord;
enum class IdTweenKind : std::uint8_t;
}  // namespace detail

// A tween's id. Ids carry a generation, so the id of an ended tween never names a later one;
// 0 is no tween.
using TweenId = std::uint64_t;
inline constexpr TweenId kNoTween = 0;

// A tween of the id-based system: its id plus setters to configure it. Setters on a tween that
// has ended do nothing.
class IdTween {
public:
    IdTween() = default;

    TweenId id() const { return id_; }
    bool IsActive() const { return Record() != nullptr; }
    explicit operator bool() const { return IsActive(); }

    IdTween& SetEase(Ease ease);
    // Waits before starting; the start value of a move or scale is read when the wait is over.
    IdTween& SetDelay(float seconds);
    // Out and back `count` times (kEndless, or any negative count: forever); 0 plays once.
    IdTween& SetLoopPingPong(int count = -1);
    // Value tweens call these with every value; the callback must match the tween's type.
    IdTween& OnUpdate(TweenCallback<void(float)> callback);
    IdTween& OnUpdate(TweenCallback<void(const Vec3&)> callback);
    IdTween& OnUpdate(TweenCallback<void(const Color&)> callback);
    // Runs once when the last leg ends (never for an endless ping-pong).
    IdTween& OnComplete(TweenCallback<void()> callback);

private:
    friend class IdTweenSystem;
    IdTween(IdTweenSystem* system, TweenId id) : system_(system), id_(id) {}
    detail::IdTweenRecord* Record() const;

    IdTweenSystem* system_ = nullptr;
    TweenId id_ = kNoTween;
};

class IdTweenSystem {
public:
    explicit IdTweenSystem(int capacity = 5000);
    ~IdTweenSystem();
    IdTweenSystem(const IdTweenSystem&) = delete;
    IdTweenSystem& operator=(const IdTweenSystem&) = delete;

    // The tween phase: every tween created before this call steps by dt seconds (paused
    // tweens wait).
    void Advance(double dt);

    // Value tweens attached to `owner` (may be null: attached to nothing). The owner's
    // destruction stops them.
    IdTween Value(Object* owner, float from, float to, float duration);
    IdTween Value(Object* owner, const Vec3& from, const Vec3& to, float duration);
    IdTween Value(Object* owner, const Color& from, const Color& to, float duration);
    // Transform tweens, attached to the transform's object. MoveAxes moves only the axes set
    // in `axes` (bit 0 = x, 1 = y, 2 = z).
    IdTween Move(Transform* target, const Vec3& to, float duration);
    IdTween LocalMove(Transform* target, const Vec3& to, float duration);
    IdTween MoveAxes(Transform* target, const Vec3& to, std::uint8_t axes, bool local,
                     float duration);
    IdTween Scale(Transform* target, const Vec3& to, float duration);
    // Runs `call` after `seconds` (on the first Advance whose time reaches it).
    IdTween DelayedCall(Object* owner, float seconds, TweenCallback<void()> call);

    // Killing stops a tween where it is; with `complete` its completion runs too.
    void Kill(TweenId id, bool complete = false);
    // Every tween attached to the object (a component stands for its scene object).
    int Kill(const Object* owner, bool complete = false);
    int KillAll(bool complete = false);
    void Pause(TweenId id);
    void Resume(TweenId id);
    void Pause(const Object* owner);
    void Resume(const Object* owner);
    bool IsPaused(TweenId id) const;
    // Whether a tween is attached to the object, paused ones included.
    bool IsTweening(const Object* owner) const;
    bool IsTweening(TweenId id) const;

    int ActiveCount() const;
    std::size_t capacity() const;

private:
    friend class IdTween;
    // Whether `system` still exists: a handle that outlives its engine reads dead.
    static bool IsLive(const IdTweenSystem* system);
    struct Impl;

    IdTween Create(detail::IdTweenKind kind, Object* owner, float duration);
    IdTween TransformTween(detail::IdTweenKind kind, Transform* target, const Vec3& to,
                           float duration);
    detail::IdTweenRecord* Find(TweenId id) const;

    std::unique_ptr<Impl> impl_;
};

// Static facade over Engine::Current().idTweens(), for game code.
class IdTweens {
public:
    static IdTweenSystem& System();

    static IdTween Value(Object* owner, float from, float to, float duration);
    static IdTween Value(Object* owner, const Vec3& from, const Vec3& to, float duration);
    static IdTween Value(Object* owner, const Color& from, const Color& to, float duration);
    static IdTween Move(Transform* target, const Vec3& to, float duration);
    static IdTween MoveX(Transform* target, float x, float duration);
    static IdTween MoveY(Transform* target, float y, float duration);
    static IdTween MoveZ(Transform* target, float z, float duration);
    static IdTween LocalMove(Transform* target, const Vec3& to, float duration);
    static IdTween Scale(Transform* target, const Vec3& to, float duration);
    static IdTween DelayedCall(float seconds, TweenCallback<void()> call);
    static IdTween DelayedCall(Object* owner, float seconds, TweenCallback<void()> call);
    // Colour, alpha and material tweens from the value at creation (tween_targets.cpp); a
    // graphic's tween is attached to its object, a material's to `owner` (which it outlives
    // only as long as the tween holds the material).
    static IdTween GraphicColor(Graphic* graphic, const Color& to, float duration);
    static IdTween Alpha(Graphic* graphic, float to, float duration);
    static IdTween MaterialColor(Object* owner, std::shared_ptr<Material> material, const Color& to,
                                 float duration);
    static IdTween MaterialFloat(Object* owner, std::shared_ptr<Material> material,
                                 std::int32_t property, float to, float duration);

    static void Kill(TweenId id, bool complete = false);
    static int Kill(const Object* owner, bool complete = false);
    static int KillAll(bool complete = false);
    static void Pause(TweenId id);
    static void Resume(TweenId id);
    static void Pause(const Object* owner);
    static void Resume(const Object* owner);
    static bool IsTweening(const Object* owner);
    static bool IsTweening(TweenId id);
};

}  // namespace platform
