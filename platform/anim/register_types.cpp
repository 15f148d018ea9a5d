// The animator's authored types: clip tracks and keys, controller states, transitions and
// parameters (a controller is a data asset), and the Animator component.
#include "platform/anim/register_types.h"

#include "platform/anim/animator.h"
#include "platform/content/registry.h"

namespace platform {

// Binds each authored key of the animation types to the C++ member it fills, along with the limits
// a value must keep. Struct entries are values written inside another record, the one Asset entry
// is a file of its own, and the Component entry belongs on a scene object. Clips, states,
// transitions and parameters are therefore written inside their controller's file. The quoted
// names are what content files spell, so changing one breaks existing files, while a C++ member
// can be renamed freely.
void RegisterAnimTypes(TypeRegistry& r) {
    r.Enum<AnimatedProperty>("AnimatedProperty",
                             {{"LocalPosition", AnimatedProperty::LocalPosition},
                              {"LocalEulerAngles", AnimatedProperty::LocalEulerAngles},
                              {"LocalScale", AnimatedProperty::LocalScale},
                              {"Color", AnimatedProperty::Color},
                              {"Alpha", AnimatedProperty::Alpha},
                              {"Active", AnimatedProperty::Active}});
    // The authored name differs from the C++ enum's name; content relies on the quoted one.
    r.Enum<AnimatorParameterType>("AnimatorControllerParameterType",
                                  {{"Trigger", AnimatorParameterType::Trigger},
                                   {"Bool", AnimatorParameterType::Bool},
                                   {"Float", AnimatorParameterType::Float},
                                   {"Int", AnimatorParameterType::Int}});
    r.Enum<ConditionMode>("AnimatorConditionMode", {{"If", ConditionMode::If},
                                                    {"IfNot", ConditionMode::IfNot},
                                                    {"Greater", ConditionMode::Greater},
                                                    {"Less", ConditionMode::Less},
                                                    {"Equals", ConditionMode::Equals},
                                                    {"NotEqual", ConditionMode::NotEqual}});
    // The range has the same upper end as a clip's length but is not tied to the clip that holds
    // the key: a key at 5 in a clip of length 2 passes both ranges.
    r.Struct<ClipKey>("ClipKey")
        .Field("time", &ClipKey::time, field::Range(0, 600))
        .Field("value", &ClipKey::value);
    r.Struct<AnimationTrack>("AnimationTrack")
        .Field("path", &AnimationTrack::path)
        .Field("property", &AnimationTrack::property)
        .Field("stepped", &AnimationTrack::stepped)
        .Field("keys", &AnimationTrack::keys);
    r.Struct<AnimationClip>("AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length, field::Range(0, 600))
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks);
    r.Struct<AnimatorParameter>("AnimatorControllerParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultValue", &AnimatorParameter::defaultValue);
    r.Struct<AnimatorCondition>("AnimatorCondition")
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
    // A transition names both of its ends and sits in the controller's flat list, not under a
    // state. The exit time may exceed 1, so 2.5 is accepted.
    r.Struct<AnimatorTransition>("AnimatorStateTransition")
        .Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime, field::Range(0, 100));
    // A negative speed such as -1 is within the range, here and on the Animator component, so code
    // that advances time has to cope with both directions.
    r.Struct<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed, field::Range(-100, 100));
    // data/*.json: {"type": "AnimatorController", "states": [...], "clips": [...], ...}
    r.Asset<AnimatorController>("AnimatorController")
        .Field("name", &AnimatorController::name)
        .Field("parameters", &AnimatorController::parameters)
        .Field("states", &AnimatorController::states)
        .Field("transitions", &AnimatorController::transitions)
        .Field("clips", &AnimatorController::clips);
    r.Component<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed, field::Range(-100, 100));
}

}  // namespace platform
