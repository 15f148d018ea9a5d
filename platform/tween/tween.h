// Sequence tween system: tweens of transforms (move, local move, scale, rotate the shortest
// way, punch, paths with look-ahead), of any value through a getter and setter, and sequences
// of them with intervals and callbacks. Advanced in the tween phase of the frame (phase 6,
// before the id-based system); records are pooled (tween_slots.h), paths in tween_path.h.
//
//   Tweens::Move(transform, target, 0.5f).SetEase(Ease::OutQuad).OnComplete([this] { ... });
//
// A handle reads as dead once its tween completed or was killed. A tween created while the
// system advances (from a callback) makes its first step on the next Advance. A tween whose
// target is destroyed stops silently. Nothing allocates in Advance.
//
// Order within a step: running tweens write first, kind by kind (moves, local moves, scales,
// rotations, local rotations, punches, paths, local paths, then the setters of value tweens),
// each kind in creation order, so of two tweens of one kind on one target the later one wins.
// Then, in creation order: sequences, first steps, and the update and completion callbacks of
// every tween, which so see all of the step's writes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

#include "platform/core/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_callback.h"
#include "platform/tween/tween_path.h"

namespace platform {

class Graphic;
class Image;
class Material;
class Object;
class RectTransform;
class Transform;
class TweenSystem;

namespace detail {
struct TweenRecord;
enum class TweenKind : std::uint8_t;
}  // namespace detail

enum class LoopType {
    Restart,  // every cycle runs from the start value to the end value
    Yoyo,     // odd cycles run back from the end value to the start value
};

inline constexpr int kEndless = -1;

// A handle to a tween. Copies refer to the same tween; a default handle is dead. Setters on a
// dead handle do nothing, so a chain on a finished tween is harmless.
class Tween {
public:
    Tween() = default;

    // True from creation until the tween completes or is killed.
    bool IsActive() const { return Record() != nullptr; }
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    // Waits this long before the first cycle; the start value is read when the wait is over.
    Tween& SetDelay(float seconds);
    // `loops` cycles in all (kEndless: forever); 1 is a single run.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Ties the tween to an object: it stops silently when that object is destroyed, and
    // Kill(object) reaches it. Transform tweens are tied to their transform already.
    Tween& SetTarget(Object* target);
    // Path tweens: turn the target to face the point `lookAhead` (a fraction of the path)
    // further along. `forwardAxis` is the target's own axis that should face along the path
    // (default +z); `up` is the world up used for the turn (default +y).
    Tween& SetLookAt(float lookAhead);
    Tween& SetLookAt(float lookAhead, const Vec3& forwardAxis);
    Tween& SetLookAt(float lookAhead, const Vec3& forwardAxis, const Vec3& up);
    // Runs after every step that wrote the tween's value.
    Tween& OnUpdate(TweenCallback<void()> callback);
    // Runs once, when the last cycle ends or when the tween is killed with completion. The
    // handle already reads dead inside the callback.
    Tween& OnComplete(TweenCallback<void()> callback);

    // Stops the tween. With `complete`, it first jumps to its end value (the end of the current
    // cycle when endless) and runs its completion callback.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool operator==(const Tween& other) const = default;

private:
    friend class TweenSystem;
    friend class Sequence;
    Tween(TweenSystem* system, std::uint32_t slot, std::uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}
    detail::TweenRecord* Record() const;

    TweenSystem* system_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks, played one after another (Join runs a tween
// alongside the one appended before it). Each tween reads its start value when the sequence
// reaches it. Build it in the same frame as the tweens it takes: a tween that has already
// stepped cannot join a sequence. The sequence stops silently when the target of any of its
// tweens (or its own target) is destroyed, so its callbacks never see a dead object.
class Sequence {
public:
    Sequence() = default;

    bool IsActive() const { return tween_.IsActive(); }
    explicit operator bool() const { return IsActive(); }

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback<void()> callback);
    Sequence& SetDelay(float seconds);
    Sequence& SetTarget(Object* target);
    Sequence& OnUpdate(TweenCallback<void()> callback);
    Sequence& OnComplete(TweenCallback<void()> callback);
    // Seconds from the sequence's start (after its delay) to its end.
    float Duration() const;

    // Stops the sequence. With `complete`, the rest of it plays out at once, in order (every
    // remaining tween jumps to its end, every remaining callback runs), then its completion.
    void Kill(bool complete = false) { tween_.Kill(complete); }
    void Complete() { tween_.Kill(true); }

private:
    friend class TweenSystem;
    explicit Sequence(Tween tween) : tween_(tween) {}
    Sequence& Add(Tween tween, bool join);

    Tween tween_;
};

namespace detail {
// Values of any tweenable type travel through the system packed into a Vec4.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
    static Vec4 Pack(float v) { return {v, 0, 0, 0}; }
    static float Unpack(const Vec4& v) { return v.x; }
};
template <>
struct TweenValue<Vec2> {
    static Vec4 Pack(const Vec2& v) { return {v.x, v.y, 0, 0}; }
    static Vec2 Unpack(const Vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<Vec3> {
    static Vec4 Pack(const Vec3& v) { return {v.x, v.y, v.z, 0}; }
    static Vec3 Unpack(const Vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<Vec4> {
    static Vec4 Pack(const Vec4& v) { return v; }
    static Vec4 Unpack(const Vec4& v) { return v; }
};
template <>
struct TweenValue<Color> {
    static Vec4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
};
}  // namespace detail

class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The tween phase: every tween and sequence created before this call steps by dt seconds.
    void Advance(double dt);

    // --- transforms (the start value is the transform's value when the tween starts)
    Tween Move(Transform* target, const Vec3& to, float duration);
    Tween LocalMove(Transform* target, const Vec3& to, float duration);
    // Moves only the axes set in `axes` (bit 0 = x, 1 = y, 2 = z); the others stay free.
    Tween MoveAxes(Transform* target, const Vec3& to, std::uint8_t axes, bool local,
                   float duration);
    Tween Scale(Transform* target, const Vec3& to, float duration);
    Tween Scale(Transform* target, float to, float duration) {
        return Scale(target, Vec3(to), duration);
    }
    // World rotation to Euler angles in degrees, the shortest way.
    Tween Rotate(Transform* target, const Vec3& eulerDegrees, float duration);
    Tween Rotate(Transform* target, const Quat& to, float duration);
    Tween LocalRotate(Transform* target, const Vec3& eulerDegrees, float duration);
    Tween LocalRotate(Transform* target, const Quat& to, float duration);
    // Kicks the local scale towards scale + punch and lets it spring back to where it was:
    // `vibrato` oscillations per second, each weaker than the last; `elasticity` (0 to 1) is
    // how far it swings past the start value on the way back.
    Tween PunchScale(Transform* target, const Vec3& punch, float duration, int vibrato = 10,
                     float elasticity = 1);
    // Moves through the points at constant speed (world or local space). The path starts from
    // the target's position when the tween starts: that position is put in front of the points
    // when it differs from the first one. `resolution` samples per spline segment.
    Tween Path(Transform* target, std::span<const Vec3> points, float duration,
               PathType type = PathType::Linear, int resolution = 10);
    Tween LocalPath(Transform* target, std::span<const Vec3> points, float duration,
                    PathType type = PathType::Linear, int resolution = 10);

    // --- values
    // A virtual float: `setter` receives every value from `from` to `to`.
    Tween Float(float from, float to, float duration, TweenCallback<void(float)> setter);
    // Any float, Vec2, Vec3, Vec4 or Color property through its getter and setter (the start
    // value is read from the getter when the tween starts). Use SetTarget to tie it to the
    // object that owns the property.
    template <class T, class Getter, class Setter>
    Tween To(Getter getter, Setter setter, const T& end, float duration) {
        using V = detail::TweenValue<T>;
        return ToPacked([g = std::move(getter)]() -> Vec4 { return V::Pack(g()); },
                        [s = std::move(setter)](const Vec4& v) { s(V::Unpack(v)); }, V::Pack(end),
                        duration);
    }
    Tween ToPacked(TweenCallback<Vec4()> getter, TweenCallback<void(const Vec4&)> setter,
                   const Vec4& end, float duration);

    Sequence NewSequence();

    // --- control
    // Kills every tween and sequence tied to `target` (a scene object, or any component of it:
    // both reach the tweens of the object's transform). Returns how many were killed.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Tweens and sequences alive (those inside a sequence count with it).
    int ActiveCount() const;
    std::size_t capacity() const;

    // The ease of every tween created without SetEase (OutQuad unless configured).
    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

private:
    friend class Tween;
    friend class Sequence;
    struct Impl;

    // For handles: the live record, or null once the tween ended or the system is gone.
    static detail::TweenRecord* Find(const TweenSystem* system, std::uint32_t slot,
                                     std::uint32_t generation);
    Tween Create(detail::TweenKind kind, Transform* target, float duration);
    Tween TransformPath(Transform* target, std::span<const Vec3> points, float duration,
                        PathType type, int resolution, bool local);
    void KillRecord(std::uint32_t slot, bool complete);
    void AppendToSequence(std::uint32_t sequence, Tween tween, bool join);
    void AppendStep(std::uint32_t sequence, double span, TweenCallback<void()> callback);

    std::unique_ptr<Impl> impl_;
    Ease defaultEase_ = Ease::OutQuad;
};

// Static facade over Engine::Current().tweens(), for game code.
class Tweens {
public:
    static TweenSystem& System();

    static Tween Move(Transform* t, const Vec3& to, float duration);
    static Tween MoveX(Transform* t, float x, float duration);
    static Tween MoveY(Transform* t, float y, float duration);
    static Tween MoveZ(Transform* t, float z, float duration);
    static Tween LocalMove(Transform* t, const Vec3& to, float duration);
    static Tween LocalMoveX(Transform* t, float x, float duration);
    static Tween LocalMoveY(Transform* t, float y, float duration);
    static Tween LocalMoveZ(Transform* t, float z, float duration);
    static Tween Scale(Transform* t, const Vec3& to, float duration);
    static Tween Scale(Transform* t, float to, float duration);
    static Tween Rotate(Transform* t, const Vec3& eulerDegrees, float duration);
    static Tween Rotate(Transform* t, const Quat& to, float duration);
    static Tween LocalRotate(Transform* t, const Vec3& eulerDegrees, float duration);
    static Tween LocalRotate(Transform* t, const Quat& to, float duration);
    static Tween PunchScale(Transform* t, const Vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween Path(Transform* t, std::span<const Vec3> points, float duration,
                      PathType type = PathType::Linear, int resolution = 10);
    static Tween Path(Transform* t, std::initializer_list<Vec3> points, float duration,
                      PathType type = PathType::Linear, int resolution = 10);
    static Tween LocalPath(Transform* t, std::span<const Vec3> points, float duration,
                           PathType type = PathType::Linear, int resolution = 10);
    static Tween LocalPath(Transform* t, std::initializer_list<Vec3> points, float duration,
                           PathType type = PathType::Linear, int resolution = 10);
    static Tween Float(float from, float to, float duration, TweenCallback<void(float)> setter);
    template <class T, class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const T& end, float duration) {
        return System().To(std::move(getter), std::move(setter), end, duration);
    }
    static Sequence NewSequence();

    // Properties of user-interface and rendering objects (tween_targets.cpp). Each is tied to
    // its owner (the image, graphic, rect or the material's holder) and reads its start value
    // when it starts.
    static Tween FillAmount(Image* image, float to, float duration);
    static Tween GraphicColor(Graphic* graphic, const Color& to, float duration);
    static Tween Alpha(Graphic* graphic, float to, float duration);
    static Tween AnchoredPosition(RectTransform* rect, const Vec2& to, float duration);
    static Tween AnchoredPositionY(RectTransform* rect, float y, float duration);
    // A material is shared by its renderers; the tween holds it for as long as it runs.
    static Tween MaterialColor(std::shared_ptr<Material> material, const Color& to, float duration);
    static Tween MaterialFloat(std::shared_ptr<Material> material, std::int32_t property, float to,
                               float duration);

    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);
};

}  // namespace platform
