// The authored fields of the run core and the evolve bar, named as in the code. Fields that code
// sets at run time (run state, listeners, follow steps, positions taken at start) are not authored.
#include "core/register_types.h"

#include "core/ad_type.h"
#include "core/camera_follow.h"
#include "core/camera_shake.h"
#include "core/door_type.h"
#include "core/evolve.h"
#include "core/evolve_filler.h"
#include "core/game_manager.h"
#include "core/high_score_controller.h"
#include "core/input_manager.h"
#include "core/input_touch_surface.h"
#include "core/movement_controller.h"
#include "core/movement_data.h"
#include "core/object_movement_controller.h"
#include "core/player_controller.h"
#include "core/player_interactable_control.h"
#include "core/runner_body_animation.h"
#include "core/target_follow.h"
#include "core/tile_movement.h"
#include "core/ui_position.h"
#include "core/ui_rotate.h"
#include "persistence/saving_system.h"
#include "platform/content/registry.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "stats/stats.h"

namespace {

// The strings are the names content uses for the enumerators. An enumerator can be renamed in code
// as long as its string stays; changing a string breaks content that already holds it.
void RegisterEnums(platform::TypeRegistry& r) {
    r.Enum<AdType>("AdType", {{"Standard", AdType::Standard}, {"RewardedAd", AdType::RewardedAd}});
    // The two names lead to different run values in PlayerController::AddDoorValue: FireSpeed adds
    // to fireRate, capped at 3.5, and FireRange adds to fireRange, capped at 35.
    r.Enum<DoorType>("DoorType",
                     {{"FireSpeed", DoorType::FireSpeed}, {"FireRange", DoorType::FireRange}});
    r.Enum<CameraFollowType>("CameraFollowType",
                             {{"AbsoluteFollow", CameraFollowType::AbsoluteFollow},
                              {"LerpedFollow", CameraFollowType::LerpedFollow},
                              {"ClampedFollow", CameraFollowType::ClampedFollow}});
    using State = MovementController::ClampSatate;
    // The enum is nested, so its registered name carries the class name before the dot. The
    // spelling ClampSatate is part of that name and has to match wherever content refers to it.
    r.Enum<State>("MovementController.ClampSatate", {{"NormalState", State::NormalState},
                                                     {"StageState", State::StageState},
                                                     {"FinalStage", State::FinalStage}});
}

void RegisterRun(platform::TypeRegistry& r) {
    // Entries(1, 1000) bounds the number of levels, so an empty list falls outside what may be
    // authored.
    r.Component<GameManager>("GameManager")
        .Field("touchImage", &GameManager::touchImage)
        .Field("levels", &GameManager::levels, platform::field::Entries(1, 1000))
        .Field("adType", &GameManager::adType)
        .Field("VictoryPanel", &GameManager::VictoryPanel)
        .Field("savingSystem", &GameManager::savingSystem)
        .Field("stats", &GameManager::stats)
        .Field("evolve", &GameManager::evolve)
        .Field("aircraftExplosionEffect", &GameManager::aircraftExplosionEffect);
    // These are the values a run starts from; the getters add the permanent upgrade on top. The
    // bound of 1000 is separate from the run caps, which apply only when a door is passed. An
    // authored fireRange of 30 with a door of +8 gives 38, clamped to 35, and an upgrade of 2 then
    // makes FireRange() return 37.
    r.Component<PlayerController>("PlayerController")
        .Field("finalGameCamera", &PlayerController::finalGameCamera)
        .Field("fireRange", &PlayerController::fireRange, platform::field::Positive(1000))
        .Field("fireRate", &PlayerController::fireRate, platform::field::Positive(1000))
        .Field("power", &PlayerController::power);
    // Nothing is authored here because Start fills playerController with GetComponent, overwriting
    // whatever it held.
    r.Component<PlayerInteractableControl>("PlayerInteractableControl");
    r.Component<HighScoreController>("HighScoreController")
        .Field("sing", &HighScoreController::sing)
        .Field("highScoreCamera", &HighScoreController::highScoreCamera);
}

void RegisterInputAndMovement(platform::TypeRegistry& r) {
    r.Component<InputManager>("InputManager").Field("OrtoCam", &InputManager::OrtoCam);
    r.Component<InputTouchSurface>("InputTouchSurface");
    using Data = GameData::MovementData;
    // An asset rather than a component, so controllers refer to it through movementData instead of
    // carrying their own numbers. Range gives only the outer ends of a lane limit, so putting the
    // minimum first, as in -3 then 3, is left to whoever authors the pair. The booster factors may
    // be 0, which halts the runner, but not negative; with a movementSpeed of 8, a factor of 1.5
    // gives 12.
    r.Asset<Data>("GameData.MovementData")
        .Field("movementSpeed", &Data::movementSpeed, platform::field::Positive(100))
        .Field("dragSens", &Data::dragSens, platform::field::Positive(100))
        .Field("movementNormalXlimit", &Data::movementNormalXlimit, platform::field::Range(-50, 50))
        .Field("movementFinalXlimit", &Data::movementFinalXlimit, platform::field::Range(-50, 50))
        .Field("movementStageXlimit", &Data::movementStageXlimit, platform::field::Range(-50, 50))
        .Field("finalMultiply", &Data::finalMultiply, platform::field::Range(0, 10))
        // Negative: a hit pushes the runner back before it recovers.
        .Field("backMoveMultiply", &Data::backMoveMultiply, platform::field::Range(-10, 10))
        .Field("boosterFastMultiply", &Data::boosterFastMultiply, platform::field::Range(0, 10))
        .Field("boosterSlowMultiply", &Data::boosterSlowMultiply, platform::field::Range(0, 10));
    // The authored clampSatate is the state the runner begins in. The controller has its own
    // backMoveMultiply and boosterMultiply, which hold the factors currently in force and rest at
    // 1; the values to author are those of the data asset.
    r.Component<MovementController>("MovementController")
        .Field("forwardMovementObject", &MovementController::forwardMovementObject)
        .Field("horizontalMovementObject", &MovementController::horizontalMovementObject)
        .Field("movementData", &MovementController::movementData)
        .Field("clampSatate", &MovementController::clampSatate);
}

void RegisterCameraAndScenery(platform::TypeRegistry& r) {
    r.Component<CameraFollow>("CameraFollow")
        .Field("cameraFollowType", &CameraFollow::cameraFollowType)
        .Field("isFollowing", &CameraFollow::isFollowing)
        .Field("FollowObject", &CameraFollow::FollowObject)
        .Field("lerpTime", &CameraFollow::lerpTime, platform::field::Range(0, 100))
        .Field("xPosOffset", &CameraFollow::xPosOffset);
    r.Struct<CameraPunch>("CameraPunch")
        .Field("amplitudeGain", &CameraPunch::amplitudeGain, platform::field::Range(0, 20))
        .Field("frequencyGain", &CameraPunch::frequencyGain, platform::field::Range(0, 20))
        .Field("seconds", &CameraPunch::seconds, platform::field::Range(0, 5));
    r.Component<CameraShake>("CameraShake").Field("punchOnEnable", &CameraShake::punchOnEnable);
    // Any limb may be left unset, since the pose code skips a null transform. A stumbleSeconds of
    // 0 turns the stumble off: the time left is then never above 0, and Pose avoids dividing by
    // it. Keep blendSpeed at 0 or more, because Update passes its negative and positive step to
    // std::clamp, which needs the low end first. At 6 the swing fades in fully in about a sixth of
    // a second.
    r.Component<RunnerBodyAnimation>("RunnerBodyAnimation")
        .Field("body", &RunnerBodyAnimation::body)
        .Field("leftArm", &RunnerBodyAnimation::leftArm)
        .Field("rightArm", &RunnerBodyAnimation::rightArm)
        .Field("leftLeg", &RunnerBodyAnimation::leftLeg)
        .Field("rightLeg", &RunnerBodyAnimation::rightLeg)
        .Field("strideFrequency", &RunnerBodyAnimation::strideFrequency)
        .Field("legSwing", &RunnerBodyAnimation::legSwing)
        .Field("armSwing", &RunnerBodyAnimation::armSwing)
        .Field("bobHeight", &RunnerBodyAnimation::bobHeight)
        .Field("blendSpeed", &RunnerBodyAnimation::blendSpeed)
        .Field("stumbleTrigger", &RunnerBodyAnimation::stumbleTrigger)
        .Field("stumbleSeconds", &RunnerBodyAnimation::stumbleSeconds,
               platform::field::Range(0, 60))
        .Field("stumbleLean", &RunnerBodyAnimation::stumbleLean)
        .Field("stumbleArmRaise", &RunnerBodyAnimation::stumbleArmRaise);
    r.Component<TargetFollow>("TargetFollow")
        .Field("keepStartingYPosition", &TargetFollow::keepStartingYPosition)
        .Field("followOffset", &TargetFollow::followOffset)
        .Field("followTarget", &TargetFollow::followTarget);
    // The lower bound of 2 matches the fixed pair of end points the sway runs between. Drifting
    // after a hit is opt-in: isTriggerMovementOpen is false unless authored otherwise, while
    // isMoveOpen starts true. The two speeds are separate, so tuning the sway leaves the drift as
    // it was.
    r.Component<ObjectMovementController>("ObjectMovementController")
        .Field("positionTransforms", &ObjectMovementController::positionTransforms,
               platform::field::Entries(2, 64))
        .Field("moveSpeed", &ObjectMovementController::moveSpeed, platform::field::Range(0, 100))
        .Field("isMoveOpen", &ObjectMovementController::isMoveOpen)
        .Field("isTriggerMovementOpen", &ObjectMovementController::isTriggerMovementOpen)
        .Field("triggerMoveSpeed", &ObjectMovementController::triggerMoveSpeed,
               platform::field::Range(0, 100));
    r.Component<TileMovement>("TileMovement")
        .Field("band", &TileMovement::band)
        .Field("speed", &TileMovement::speed)
        .Field("direction", &TileMovement::direction)
        .Field("isBooster", &TileMovement::isBooster);
    r.Component<UIRotate>("UIRotate").Field("rotateSpeed", &UIRotate::rotateSpeed);
}

// A new authored member needs its own Field line. The member pointer is checked against the class
// when compiling, but the string is not, so a misspelt name still builds.
void RegisterEvolveBar(platform::TypeRegistry& r) {
    r.Component<Evolve>("Evolve")
        .Field("evolveFiller", &Evolve::evolveFiller)
        .Field("barRectTransform", &Evolve::barRectTransform)
        .Field("currentLevelImage", &Evolve::currentLevelImage)
        .Field("nextLevelImage", &Evolve::nextLevelImage)
        .Field("nextLevelText", &Evolve::nextLevelText)
        .Field("currentLevelText", &Evolve::currentLevelText)
        .Field("imageList", &Evolve::imageList)
        .Field("levelTextPrefix", &Evolve::levelTextPrefix)
        .Field("maxLevelText", &Evolve::maxLevelText);
    r.Component<EvolveFiller>("EvolveFiller")
        .Field("evolveFillImage", &EvolveFiller::evolveFillImage);
    r.Component<UIPosition>("UIPosition").Field("destination", &UIPosition::destination);
}

}  // namespace

void RegisterCoreTypes(platform::TypeRegistry& registry) {
    // Enums go first, so they are already registered when the later calls add fields that hold
    // them, such as adType, clampSatate and cameraFollowType.
    RegisterEnums(registry);
    RegisterRun(registry);
    RegisterInputAndMovement(registry);
    RegisterCameraAndScenery(registry);
    RegisterEvolveBar(registry);
}
