// Animators: authored clips (tracks of keyframes on local position, rotation, scale, colour,
// alpha or the active flag of the object or a named child) played by a small state table whose
// transitions fire on trigger, bool, float and int parameters or when a clip ends. The Animator
// advances in Update; disabling it freezes the pose where it is. Parameters are addressed by a
// hash made once from the name (Animator::StringToHash), so per-frame code never compares names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class GameObject;

// What a track drives. LocalPosition on an object with a RectTransform moves its anchored
// position instead (x, y). Colour and Alpha drive the object's interface graphic, else its 3D
// text label, else its renderer's own material colour. Active is on when the value is > 0.5.
enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Color, Alpha, Active };

struct ClipKey {
    float time = 0;
    Vec4 value{0, 0, 0,
               0};  // x, y, z (position, angles, scale), r, g, b, a (colour), x (alpha, active)
};

struct AnimationTrack {
    std::string path;  // child path from the animator's object ("" = the object itself)
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    bool stepped = false;       // hold each key until the next (active tracks always step)
    std::vector<ClipKey> keys;  // by ascending time

    // The value at `time` (clamped to the first and last key).
    Vec4 Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;  // bool: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;  // If / IfNot for triggers and bools
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // state name; "Any" = from every state but the target itself
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // With an exit time the transition waits until the source clip has played this fraction of
    // its length (1 = to its end); without conditions it then fires on its own.
    bool hasExitTime = false;
    float exitTime = 1;
};

struct AnimatorState {
    std::string name;
    std::string clip;  // clip name; empty: a state that drives nothing
    float speed = 1;
};

// The authored state table; shared by every animator that uses it. The first state is the
// entry state.
struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // checked in list order
    std::vector<AnimationClip> clips;

    // A one-line fault ("transition 2 names unknown state \"Fal\"") or "" when consistent.
    std::string Validate() const;
};

class Animator final : public Component {
public:
    // --- authored
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    // A stable 32-bit hash of a parameter or state name (FNV-1a); make it once, keep it.
    static int StringToHash(std::string_view name);

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    void SetInteger(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const { return static_cast<int>(GetFloat(id)); }
    bool HasParameter(int id) const;

    // Jumps to a state by name hash, from the start of its clip.
    void Play(int stateHash);
    void Play(std::string_view stateName) { Play(StringToHash(stateName)); }
    // The current state's name ("" before the controller is bound).
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const;
    // Seconds into the current state (scaled by speeds).
    float stateTime() const { return stateTime_; }
    // Played fraction of the current clip: 0 at the start, 1 at one full length (beyond 1 when
    // a looping clip wraps).
    float normalizedTime() const;

    // Advances by `dt` and applies the pose (Update calls it with the frame's delta).
    void Advance(float dt);

    void Awake() override;
    void Update() override;

private:
    struct Param {
        int hash;
        AnimatorParameterType type;
        float value;
    };
    enum class ColorTarget { None, Graphic, Label, Renderer };
    struct BoundTrack {
        const AnimationTrack* track;
        Ref<GameObject> target;
        Ref<Component> colorTarget;  // what Color and Alpha tracks drive
        ColorTarget colorKind;
    };
    struct BoundState {
        int hash;
        const AnimatorState* state;
        const AnimationClip* clip;
        std::vector<BoundTrack> tracks;
    };
    struct BoundCondition {
        int param;  // index into params_
        ConditionMode mode;
        float threshold;
    };
    struct BoundTransition {
        int from;  // state index, -1 = any
        int to;
        std::vector<BoundCondition> conditions;
        bool hasExitTime;
        float exitTime;
    };

    void Bind();
    Param* FindParam(int hash);
    const Param* FindParam(int hash) const;
    bool TryTransitions();
    bool ConditionsHold(const BoundTransition& t) const;
    void ConsumeTriggers(const BoundTransition& t);
    void Enter(int state);
    void ApplyPose();
    static void ApplyTrack(const BoundTrack& bound, const Vec4& value);

    std::shared_ptr<const AnimatorController> bound_;
    std::vector<Param> params_;
    std::vector<BoundState> states_;
    std::vector<BoundTransition> transitions_;
    int current_ = -1;
    float stateTime_ = 0;
};

}  // namespace platform
