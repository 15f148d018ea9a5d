// The authored fields of the end road's pieces, named as in the code. Fields the code sets at
// run time (measured lengths, running colour and health, spawned targets, states) are not
// authored.
#include "endgame/register_types.h"

#include "aircraft/effect.h"
#include "endgame/end_game_creator.h"
#include "endgame/end_game_gun_controller.h"
#include "endgame/end_game_money_controller.h"
#include "endgame/end_game_target_controller.h"
#include "endgame/end_road_controller.h"
#include "endgame/high_score_manager.h"
#include "platform/content/registry.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_graphic.h"
#include "track/roll_money.h"

namespace {

// Each chain starts from the component's registered name, then ties a string key to a member
// pointer. Key and member are separate: renaming the member leaves the key as it was, while
// editing the string changes the name that authored content has to use. `spawnCount` also carries
// a cost of kObjectBytes on top of its 0 to 200 range, because it is a count of objects and not a
// plain setting.
void RegisterRoad(platform::TypeRegistry& r) {
    r.Component<EndGameCreator>("EndGameCreator")
        .Field("endGameRoad", &EndGameCreator::endGameRoad)
        .Field("colorList", &EndGameCreator::colorList)
        .Field("colorLerpIncreaseValue", &EndGameCreator::colorLerpIncreaseValue,
               platform::field::Range(0, 1))
        .Field("healthIncrease", &EndGameCreator::healthIncrease, platform::field::Range(0, 1000))
        .Field("spawnCount", &EndGameCreator::spawnCount,
               platform::field::Range(0, 200).Costs(platform::field::kObjectBytes))
        .Field("hasBonusObject", &EndGameCreator::hasBonusObject)
        .Field("bonusRoad", &EndGameCreator::bonusRoad)
        .Field("bonusRoadInside", &EndGameCreator::bonusRoadInside)
        .Field("bonusInterval", &EndGameCreator::bonusInterval, platform::field::Range(0, 1000))
        .Field("gun", &EndGameCreator::gun)
        .Field("offset", &EndGameCreator::offset);
    // `endroadIndex`, `isPlayerEnter`, `objectList` and `objectHealths` are left out on purpose:
    // they hold per-segment state, so they start at the header's defaults until code writes them.
    r.Component<EndRoadController>("EndRoadController")
        .Field("roadMeshObject", &EndRoadController::roadMeshObject)
        .Field("multiplyText", &EndRoadController::multiplyText)
        .Field("objectParent", &EndRoadController::objectParent)
        .Field("objectTemplate", &EndRoadController::objectTemplate)
        .Field("spawnPointList", &EndRoadController::spawnPointList);
}

void RegisterTargets(platform::TypeRegistry& r) {
    using Target = EndGameTargetController;
    // `objectHealth` and `objectMoney` have no key because the segment writes them before the
    // target starts. ScaleEffect is registered by name so that authored events can call it; the
    // damage path through CheckObjectHealth stays reachable from code only.
    r.Component<Target>("EndGameTargetController")
        .Field("healthText", &Target::healthText)
        .Field("moneyBlastEffect", &Target::moneyBlastEffect)
        .Field("barrel", &Target::barrel)
        .Field("root", &Target::root)
        .Field("scaleTweenType", &Target::scaleTweenType)
        .Field("scaleTime", &Target::scaleTime, platform::field::Range(0, 60))
        .Field("rollMoney", &Target::rollMoney)
        .Field("downScaleSize", &Target::downScaleSize, platform::field::Range(0, 100))
        .Field("effect", &Target::effect)
        .Method("ScaleEffect", &Target::ScaleEffect);
    r.Component<EndGameGunController>("EndGameGunController")
        .Field("rotateObject", &EndGameGunController::rotateObject)
        .Field("rotateSpeed", &EndGameGunController::rotateSpeed);
    using Money = EndGameMoneyController;
    // `time` has the same 0 to 60 bounds as the target's `scaleTime`.
    r.Component<Money>("EndGameMoneyController")
        .Field("money", &Money::money)
        .Field("force", &Money::force)
        .Field("partical", &Money::partical)
        .Field("tweenType", &Money::tweenType)
        .Field("time", &Money::time, platform::field::Range(0, 60))
        .Method("Damage", &Money::Damage);
}

void RegisterBoard(platform::TypeRegistry& r) {
    // The five methods listed take no arguments and return nothing; SetHighScore, HighScoreSetPos
    // and GetLastPos, which take or return a value, are not exposed. LeanHighScore does nothing,
    // but its entry keeps the name available to authored events. `endGameChecker` has no key
    // because the start step finds it.
    r.Component<HighScoreManager>("HighScoreManager")
        .Field("highScoreTemplate", &HighScoreManager::highScoreTemplate)
        .Field("highScoreSpawnOffsetX", &HighScoreManager::highScoreSpawnOffsetX)
        .Field("highScoreSpawnOffsetY", &HighScoreManager::highScoreSpawnOffsetY)
        .Field("followObject", &HighScoreManager::followObject)
        .Method("IncreaseScore", &HighScoreManager::IncreaseScore)
        .Method("ControlScore", &HighScoreManager::ControlScore)
        .Method("SpawnHighScoreTable", &HighScoreManager::SpawnHighScoreTable)
        .Method("ChangeBoardText", &HighScoreManager::ChangeBoardText)
        .Method("LeanHighScore", &HighScoreManager::LeanHighScore);
}

}  // namespace

// The helpers register separate component types and none reads another's result, so their order
// carries no meaning here. A new end-road component needs its own entry in one of them.
void RegisterEndgameTypes(platform::TypeRegistry& registry) {
    RegisterRoad(registry);
    RegisterTargets(registry);
    RegisterBoard(registry);
}
