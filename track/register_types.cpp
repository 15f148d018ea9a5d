// The authored fields of the track pieces, named as in the code: walls, barriers and booster
// pads; door gates and money pick-ups; runway aircraft and hangars; flag rolls.
#include "track/register_types.h"

#include "aircraft/aircraft_model_changer.h"
#include "aircraft/damage_text_changer.h"
#include "aircraft/effect.h"
#include "aircraft/plane_aircraft.h"
#include "aircraft/state_controller.h"
#include "platform/anim/animator.h"
#include "platform/content/registry.h"
#include "platform/physics/collider.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "track/booster_controller.h"
#include "track/camera_punches.h"
#include "track/collectable_creator.h"
#include "track/door_obstacles_controller.h"
#include "track/door_type1_controller.h"
#include "track/flag_switcher.h"
#include "track/gate.h"
#include "track/hangar.h"
#include "track/hit_flash.h"
#include "track/hold_flag.h"
#include "track/obstacle_controller.h"
#include "track/roll_flag.h"
#include "track/roll_flag_air_craft.h"
#include "track/roll_money.h"
#include "track/runway_air_craft.h"
#include "track/single_money_controller.h"
#include "track/track_tuning.h"
#include "track/wall_obstacle.h"

namespace {

// The fields here are the ones content can set; what HitFlash tracks while running (its found
// renderers, lit entries, material copies and remaining time) is private and stays out of the
// registry. In this file a field's name and its member pointer are separate arguments, so renaming
// a member in C++ leaves the registered name as it was until the string is changed too.
void RegisterHitFeedback(platform::TypeRegistry& registry) {
    // Brightened computes (c + (1 - c) * whiten) * brightness per channel, so with the defaults
    // 0.6 and 2.5 a channel of 0.5 becomes 0.8 and then 2.0. A whiten within 0 to 1 keeps the
    // first step between the body's colour and white, and a brightness of at least 1 keeps the
    // second from darkening it. Copies of shared materials are coloured once and kept, so they
    // hold the values that stood when they were made. The shortest flashSeconds, 0.01, lies above
    // the 0.001 floor in Flash, and a burstCount of 0 asks for no sparks.
    registry.Component<HitFlash>("HitFlash")
        .Field("body", &HitFlash::body)
        .Field("whiten", &HitFlash::whiten, platform::field::Range(0, 1))
        .Field("brightness", &HitFlash::brightness, platform::field::Range(1, 8))
        .Field("flashSeconds", &HitFlash::flashSeconds, platform::field::Range(0.01f, 1))
        .Field("burst", &HitFlash::burst)
        .Field("burstCount", &HitFlash::burstCount, platform::field::Range(0, 200));
    registry.Component<CameraPunches>("CameraPunches")
        .Field("shake", &CameraPunches::shake)
        .Field("hangarSwap", &CameraPunches::hangarSwap)
        .Field("flagTorn", &CameraPunches::flagTorn);
}

void RegisterObstacles(platform::TypeRegistry& registry) {
    // The lower limit of 1 keeps a wall from being authored with no health or a negative amount.
    registry.Component<WallObstacle>("WallObstacle")
        .Field("health", &WallObstacle::health, platform::field::Range(1, 1000))
        .Field("animator", &WallObstacle::animator);
    // A maxTouch of 3 gives three push-backs, and the third touch also sinks the barrier. The
    // minimum of 1 matters because OnTriggerEnter sinks a barrier with maxTouch 0 before it
    // reaches BackMove, so the runner would not be pushed back at all. yPosition is the height the
    // sink tween moves the mesh to, not a distance to move by. The mesh and the animator may each
    // be left empty, since Sink tests both. touchCount and isObstacleOpen are running state and
    // are not registered: a barrier starts at 0 and open.
    registry.Component<ObstacleController>("ObstacleController")
        .Field("maxTouch", &ObstacleController::maxTouch, platform::field::Range(1, 100))
        .Field("yPosition", &ObstacleController::yPosition)
        .Field("obstacleMeshTransform", &ObstacleController::obstacleMeshTransform)
        .Field("animator", &ObstacleController::animator);
    // The two textures accept only .png files. Each sign has its own texture and its own object,
    // and isPositive is a separate field, so setting one of them does not fill in the others.
    registry.Component<BoosterController>("BoosterController")
        .Field("isPositive", &BoosterController::isPositive)
        .Field("positiveTexture2D", &BoosterController::positiveTexture2D,
               platform::field::File({".png"}))
        .Field("negativeTexture2D", &BoosterController::negativeTexture2D,
               platform::field::File({".png"}))
        .Field("negativeObject", &BoosterController::negativeObject)
        .Field("positiveObject", &BoosterController::positiveObject);
}

// The enums and structs are registered ahead of the components whose fields use them, inside this
// same function. A new enum or struct for one of these components belongs above it in the same
// way.
void RegisterDoorsAndCollectables(platform::TypeRegistry& registry) {
    // The strings repeat the enumerator names, but each pair is written by hand. An enumerator
    // added to GateType has no name in the registry until it gets a pair here, and the same holds
    // for the two enums below.
    registry.Enum<GateType>("GateType", {{"WealthShooterGate", GateType::WealthShooterGate},
                                         {"NonWealthShooterGate", GateType::NonWealthShooterGate}});
    registry.Enum<GatePropertyType>(
        "GatePropertyType",
        {{"FireRate", GatePropertyType::FireRate}, {"FireRange", GatePropertyType::FireRange}});
    registry.Enum<GateShootableSettings>("GateShootableSettings",
                                         {{"Shootable", GateShootableSettings::Shootable},
                                          {"Unshootable", GateShootableSettings::Unshootable}});
    // gateLevel may be 0 but not negative, while gateMultiplier has no range and so takes either
    // sign as far as this registration goes.
    registry.Component<Gate>("Gate")
        .Field("gateShootableSettings", &Gate::gateShootableSettings)
        .Field("gateType", &Gate::gateType)
        .Field("gatePropertyType", &Gate::gatePropertyType)
        .Field("gateInfoText", &Gate::gateInfoText)
        .Field("gateLevelText", &Gate::gateLevelText)
        .Field("gateMultiplierText", &Gate::gateMultiplierText)
        .Field("gateLevel", &Gate::gateLevel, platform::field::Range(0, 1000))
        .Field("gateMultiplier", &Gate::gateMultiplier)
        .Field("greenMat", &Gate::greenMat)
        .Field("greenCurtainMat", &Gate::greenCurtainMat)
        .Field("redMat", &Gate::redMat)
        .Field("redCurtainMat", &Gate::redCurtainMat)
        .Field("gateCoreModel", &Gate::gateCoreModel)
        .Field("gateCurtainModel", &Gate::gateCurtainModel)
        .Field("gateModel", &Gate::gateModel)
        .Field("scaleUpDownDuration", &Gate::scaleUpDownDuration, platform::field::Range(0, 60))
        .Field("multiplierHolderObject", &Gate::multiplierHolderObject);

    // The door's property is the game-wide DoorType, registered with the run core.
    using Door = DoorType1Controller;
    // The alias Door shortens only the C++ side. The registered name spells out the full owner,
    // DoorType1Controller, so changing the alias does not alter the name content uses.
    registry.Struct<Door::DoorMeshData>("DoorType1Controller.DoorMeshData")
        .Field("doorMesh", &Door::DoorMeshData::doorMesh)
        .Field("greenRangeMaterial", &Door::DoorMeshData::greenRangeMaterial)
        .Field("greenRateMaterial", &Door::DoorMeshData::greenRateMaterial)
        .Field("redRangeMaterial", &Door::DoorMeshData::redRangeMaterial)
        .Field("redRateMaterial", &Door::DoorMeshData::redRateMaterial);
    registry.Struct<Door::ParticleData>("DoorType1Controller.ParticleData")
        .Field("particleMain", &Door::ParticleData::particleMain)
        .Field("particleSubs", &Door::ParticleData::particleSubs)
        .Field("greenColor", &Door::ParticleData::greenColor)
        .Field("redColor", &Door::ParticleData::redColor);
    // mainValue may be negative, unlike firstStateValue and multiplyValue, whose ranges start at 0
    // and 1. It is also the one field in this file that carries the Varied rule beside its range.
    registry.Component<Door>("DoorType1Controller")
        .Field("multiplyValue", &Door::multiplyValue, platform::field::Range(1, 10))
        .Field("mainValue", &Door::mainValue, platform::field::Range(-1000, 1000),
               platform::field::Varied())
        .Field("doorType", &Door::doorType)
        .Field("firstStageIsOpen", &Door::firstStageIsOpen)
        .Field("firstStateValue", &Door::firstStateValue, platform::field::Range(0, 1000))
        .Field("isNeighbourControlOpen", &Door::isNeighbourControlOpen)
        .Field("doorMeshDatas", &Door::doorMeshDatas)
        .Field("particleData", &Door::particleData)
        .Field("doorCanvas", &Door::doorCanvas)
        .Field("headerText", &Door::headerText)
        .Field("mainValueText", &Door::mainValueText)
        .Field("multiplyText", &Door::multiplyText)
        .Field("doorObstaclesController", &Door::doorObstaclesController);
    registry.Component<DoorObstaclesController>("DoorObstaclesController")
        .Field("doorObstacle", &DoorObstaclesController::doorObstacle);

    // The five gizmos fields have the same limits as their spawn counterparts, one for one, but
    // each limit is written out twice, so a change to one side has to be made on the other to keep
    // them equal. The exception is the cost: only spawnCount declares kObjectBytes through Costs,
    // and gizmosspawnCount has the plain range of 0 to 200. The Y and Z intervals may be negative,
    // which seriesInterval may not.
    registry.Component<CollectableCreator>("CollectableCreator")
        .Field("collectableTemplate", &CollectableCreator::collectableTemplate)
        .Field("isMoney", &CollectableCreator::isMoney)
        .Field("spawnCurve", &CollectableCreator::spawnCurve)
        .Field("spawnIntervalY", &CollectableCreator::spawnIntervalY,
               platform::field::Range(-50, 50))
        .Field("spawnIntervalZ", &CollectableCreator::spawnIntervalZ,
               platform::field::Range(-50, 50))
        .Field("spawnCount", &CollectableCreator::spawnCount,
               platform::field::Range(0, 200).Costs(platform::field::kObjectBytes))
        .Field("seriesCount", &CollectableCreator::seriesCount, platform::field::Range(0, 50))
        .Field("seriesInterval", &CollectableCreator::seriesInterval,
               platform::field::Range(0, 500))
        .Field("gizmosspawnIntervalY", &CollectableCreator::gizmosspawnIntervalY,
               platform::field::Range(-50, 50))
        .Field("gizmosspawnIntervalZ", &CollectableCreator::gizmosspawnIntervalZ,
               platform::field::Range(-50, 50))
        .Field("gizmosspawnCount", &CollectableCreator::gizmosspawnCount,
               platform::field::Range(0, 200))
        .Field("gizmosseriesCount", &CollectableCreator::gizmosseriesCount,
               platform::field::Range(0, 50))
        .Field("gizmosseriesInterval", &CollectableCreator::gizmosseriesInterval,
               platform::field::Range(0, 500));
    registry.Component<SingleMoneyController>("SingleMoneyController")
        .Field("moneyBlast", &SingleMoneyController::moneyBlast)
        .Field("sparkle", &SingleMoneyController::sparkle);
}

void RegisterRunwayAircraftAndHangars(platform::TypeRegistry& registry) {
    // The health range reaches down to -1000, so zero and negative values are valid here, unlike
    // the health of WallObstacle and RollMoney, which starts at 1. A speed of 0 is valid as well.
    registry.Component<RunwayAirCraft>("RunwayAirCraft")
        .Field("speed", &RunwayAirCraft::speed, platform::field::Range(0, 100))
        .Field("textChanger", &RunwayAirCraft::textChanger)
        .Field("myCollider", &RunwayAirCraft::myCollider)
        .Field("airCraftModel", &RunwayAirCraft::airCraftModel)
        .Field("airCraftModelChanger", &RunwayAirCraft::airCraftModelChanger)
        .Field("health", &RunwayAirCraft::health, platform::field::Range(-1000, 1000))
        .Field("bottomModel", &RunwayAirCraft::bottomModel)
        .Field("pathPoints", &RunwayAirCraft::pathPoints)
        .Field("takeDistance", &RunwayAirCraft::takeDistance, platform::field::Range(0, 1000));
    // The order of destPoints is data, not just a set of places: arrivals fill the points from the
    // front, so reordering the list changes where each aircraft parks. index and
    // runwayAirCraftPowerValue are public but left out here, because arrivals write them during
    // play; they start at 0.
    registry.Component<Hangar>("Hangar")
        .Field("destPoints", &Hangar::destPoints)
        .Field("hangarAirCrafts", &Hangar::hangarAirCrafts);
}

void RegisterFlagRolls(platform::TypeRegistry& registry) {
    // Positive leaves out zero, so maxHealth can serve as a divisor. Names must match exactly,
    // including the capital B of BoardObject, which differs from the other fields.
    registry.Component<RollFlagAirCraft>("RollFlagAirCraft")
        .Field("renderer", &RollFlagAirCraft::renderer)
        .Field("maxHealth", &RollFlagAirCraft::maxHealth, platform::field::Positive(1000))
        .Field("holdingPoint", &RollFlagAirCraft::holdingPoint)
        .Field("lastHoldingPoint", &RollFlagAirCraft::lastHoldingPoint)
        .Field("textChanger", &RollFlagAirCraft::textChanger)
        .Field("modelToRotate", &RollFlagAirCraft::modelToRotate)
        .Field("rollSkinnedMeshRenderer", &RollFlagAirCraft::rollSkinnedMeshRenderer)
        .Field("myCollider", &RollFlagAirCraft::myCollider)
        .Field("fakeFlagRenderer", &RollFlagAirCraft::fakeFlagRenderer)
        .Field("fakeFlag", &RollFlagAirCraft::fakeFlag)
        .Field("flagCloth", &RollFlagAirCraft::flagCloth)
        .Field("isRightFlag", &RollFlagAirCraft::isRightFlag)
        .Field("minFlagSizeInShader", &RollFlagAirCraft::minFlagSizeInShader,
               platform::field::Range(0, 10))
        .Field("holdingModel", &RollFlagAirCraft::holdingModel)
        .Field("roll", &RollFlagAirCraft::roll)
        .Field("collectDistance", &RollFlagAirCraft::collectDistance,
               platform::field::Range(0, 1000))
        .Field("tearEffect", &RollFlagAirCraft::tearEffect)
        .Field("BoardObject", &RollFlagAirCraft::BoardObject);
    registry.Component<FlagSwitcher>("FlagSwitcher")
        .Field("flagRight", &FlagSwitcher::flagRight)
        .Field("flagLeft", &FlagSwitcher::flagLeft);
    // planeAirCraft is the aircraft that OnTriggerEnter hands to the pool. It is a reference of
    // its own and is not looked up from the object the component sits on, so it has to be set in
    // content.
    registry.Component<HoldFlag>("HoldFlag")
        .Field("stateController", &HoldFlag::stateController)
        .Field("planeAirCraft", &HoldFlag::planeAirCraft);
    registry.Component<RollMoney>("RollMoney")
        .Field("myRenderer", &RollMoney::myRenderer)
        .Field("health", &RollMoney::health, platform::field::Range(1, 1000))
        .Field("myCollider", &RollMoney::myCollider)
        .Field("myColliderForEndGame", &RollMoney::myColliderForEndGame)
        .Field("effect", &RollMoney::effect)
        .Field("hud", &RollMoney::hud);
    // RollFlag shares nine field names with RollFlagAirCraft, but the two are registered
    // separately. A limit changed on one, such as that of maxHealth, does not carry over to the
    // other.
    registry.Component<RollFlag>("RollFlag")
        .Field("renderer", &RollFlag::renderer)
        .Field("maxHealth", &RollFlag::maxHealth, platform::field::Positive(1000))
        .Field("holdingPoint", &RollFlag::holdingPoint)
        .Field("lastHoldingPoint", &RollFlag::lastHoldingPoint)
        .Field("textChanger", &RollFlag::textChanger)
        .Field("model", &RollFlag::model)
        .Field("myCollider", &RollFlag::myCollider)
        .Field("fakeFlagRenderer", &RollFlag::fakeFlagRenderer)
        .Field("fakeFlag", &RollFlag::fakeFlag)
        .Field("flagCloth", &RollFlag::flagCloth);
}

// The tuning a designer changes in content/data, and the scene object that holds it. The ranges
// keep a level playable: a divisor is never zero, shares stay shares, tweens last seconds, and
// the flag's thickest health lies above every health it leaves unscaled (the blend divides by
// their difference). A drawn range whose minimum is above its maximum gives the minimum.
void RegisterTuning(platform::TypeRegistry& registry) {
    using platform::field::Entries;
    using platform::field::Positive;
    using platform::field::Range;
    // Either threshold may be 0, but the divisor may not, so every band in the list can be divided
    // by.
    registry.Struct<DoorTuning::GainBand>("DoorTuning.GainBand")
        .Field("rangeBelow", &DoorTuning::GainBand::rangeBelow, Range(0, 10000))
        .Field("rateBelow", &DoorTuning::GainBand::rateBelow, Range(0, 10000))
        .Field("divisor", &DoorTuning::GainBand::divisor, Positive(1e6));
    // gainBands may be empty and holds at most 32 entries. topDivisor has the same Positive rule
    // as a band's divisor, so it is non-zero even when there are no bands. toughenMin and
    // toughenMax are limited one by one, so a pair such as 5 and 3 passes and, as said above,
    // gives 5.
    registry.Asset<DoorTuning>("DoorTuning")
        .Field("gainBands", &DoorTuning::gainBands, Entries(0, 32))
        .Field("topDivisor", &DoorTuning::topDivisor, Positive(1e6))
        .Field("toughenMin", &DoorTuning::toughenMin, Range(0, 100))
        .Field("toughenMax", &DoorTuning::toughenMax, Range(0, 100))
        .Field("fireRangeTitle", &DoorTuning::fireRangeTitle)
        .Field("fireRateTitle", &DoorTuning::fireRateTitle);
    using Flag = RollFlagTuning;
    // This one number is both the top of unscaledHealth and the bottom of thickestHealth. That
    // lets each field be checked alone while their difference stays above zero: with
    // unscaledHealth at its highest, 100, thickestHealth still has to be more than 100. Two
    // separate limits could overlap, and a pair such as 120 and 110 would then give the blend a
    // negative divisor.
    constexpr double kMostUnscaledHealth = 100;
    // The upper limit for all seven durations of the flag tuning.
    constexpr double kMostSeconds = 10;
    // Most durations may be 0, but the two fly-away times use Positive and may not.
    // flyAwayResolution starts at 1, so a path cannot be authored with no steps. The two
    // health-per-power limits share one range and are not compared with each other here.
    registry.Asset<Flag>("RollFlagTuning")
        .Field("unscaledHealth", &Flag::unscaledHealth, Range(0, kMostUnscaledHealth))
        .Field("minHealthPerPowerLevel", &Flag::minHealthPerPowerLevel, Range(0, 1000))
        .Field("maxHealthPerPowerLevel", &Flag::maxHealthPerPowerLevel, Range(0, 1000))
        .Field("thickestHealth", &Flag::thickestHealth,
               platform::field::Rule::Numbers(kMostUnscaledHealth, 100000, true))
        .Field("cornerTravel", &Flag::cornerTravel, Range(0, 1))
        .Field("cornerSeconds", &Flag::cornerSeconds, Range(0, kMostSeconds))
        .Field("cutoffSeconds", &Flag::cutoffSeconds, Range(0, kMostSeconds))
        .Field("hitSeconds", &Flag::hitSeconds, Range(0, kMostSeconds))
        .Field("minRollWidth", &Flag::minRollWidth, Range(0, 1))
        .Field("holderTurn", &Flag::holderTurn, Range(-180, 180))
        .Field("tornCutoff", &Flag::tornCutoff, Range(-10, 10))
        .Field("tornNoise", &Flag::tornNoise, Range(-10, 10))
        .Field("holderVanishSeconds", &Flag::holderVanishSeconds, Range(0, kMostSeconds))
        .Field("boardClosedScale", &Flag::boardClosedScale, Range(0, 1))
        .Field("boardCloseSeconds", &Flag::boardCloseSeconds, Range(0, kMostSeconds))
        .Field("flyAwayX", &Flag::flyAwayX, Range(-100, 100))
        .Field("flyAwayForward", &Flag::flyAwayForward, Range(-100, 100))
        .Field("rightFlyAwaySeconds", &Flag::rightFlyAwaySeconds, Positive(kMostSeconds))
        .Field("leftFlyAwaySeconds", &Flag::leftFlyAwaySeconds, Positive(kMostSeconds))
        .Field("flyAwayResolution", &Flag::flyAwayResolution, Range(1, 100))
        .Field("flyAwayLookAhead", &Flag::flyAwayLookAhead, Range(0, 1));
    // No rules are needed on these two fields, because the limits sit on the fields of the tuning
    // types registered above.
    registry.Component<TrackTuning>("TrackTuning")
        .Field("doors", &TrackTuning::doors)
        .Field("flagRolls", &TrackTuning::flagRolls);
}

}  // namespace

// The single way into this file's registrations: the helpers are in an unnamed namespace, so a new
// helper registers nothing until it is called from here. Each call gets the same registry and none
// uses a result of another. The door's DoorType is the one enum these helpers rely on without
// registering it themselves.
void RegisterTrackTypes(platform::TypeRegistry& registry) {
    RegisterObstacles(registry);
    RegisterDoorsAndCollectables(registry);
    RegisterRunwayAircraftAndHangars(registry);
    RegisterFlagRolls(registry);
    RegisterHitFeedback(registry);
    RegisterTuning(registry);
}
