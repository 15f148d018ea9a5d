// The run's levels. A level scene is met through its GameManager; the run's start is the
// manager's OnGameStart(true), raised in the frame of the starting touch before the runner
// moves, and the end is the scene's level flow. The static run events are cleared by each new
// manager, so the start is subscribed again for every scene.
#include "app/level_results.h"

#include <nlohmann/json.hpp>

#include "app/run_report.h"
#include "app/upgrade_choice.h"
#include "core/game_manager.h"
#include "core/movement_controller.h"
#include "core/player_controller.h"
#include "economy/arrow_controller.h"
#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "economy/panel_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "shell/game_flow_actions.h"
#include "shell/save_system.h"

namespace wingrun {
namespace {

// The list starts as an explicit empty array, so a level without purchases reports [] and not
// null.
nlohmann::json UpgradesJson(const std::vector<UpgradeBought>& bought) {
    nlohmann::json list = nlohmann::json::array();
    for (const UpgradeBought& b : bought) list.push_back({{"name", b.name}, {"level", b.level}});
    return list;
}

// Null while there is no movement controller or it has no forward object, so callers must test the
// result.
const platform::Transform* RunnerRig() {
    MovementController* movement = MovementController::Instance();
    return movement != nullptr ? movement->forwardMovementObject.Get() : nullptr;
}

// Without a rig this gives 0, which can't be told apart from a runner standing at z 0.
float RunnerZ() {
    const platform::Transform* rig = RunnerRig();
    return rig != nullptr ? rig->position().z : 0.0f;
}

// The money of the current run, unlike Balance below, which reads the stored money. Both give 0
// when there is no money manager.
float MoneyEarned() {
    const MoneyManager* money = MoneyManager::Instance();
    return money != nullptr ? money->inGameMoney : 0.0f;
}

float Balance() {
    const MoneyManager* money = MoneyManager::Instance();
    return money != nullptr ? money->GetCurrentMoney() : 0.0f;
}

// The lowest next price of an upgrade not yet at its highest level; 0 when there is none.
float CheapestNextPrice() {
    const IncrementalManager* model = IncrementalManager::instance();
    if (model == nullptr)
        return 0;
    // Here 0 also means that no price has been found yet, so the first price is taken whatever its
    // size: prices 50, 30, 40 set it to 50, then 30, and 40 leaves it there.
    float cheapest = 0;
    for (std::size_t i = 0; i < model->incrementalList.size(); ++i) {
        const IncrementalItem* item = model->incrementalList[i].Get();
        const int index = static_cast<int>(i);
        // Empty slots and upgrades at their highest level are passed over before a price is asked
        // for. When that leaves nothing, the result stays 0.
        if (item == nullptr || model->GetLevel(index) >= item->MaxLevel())
            continue;
        const float price = model->PriceCalculateFunction(index);
        if (cheapest == 0 || price < cheapest)
            cheapest = price;
    }
    return cheapest;
}

// A squad that never reached the end road becomes null, so a reader can tell it from one that
// arrived with zero values.
nlohmann::json SquadJson(const SquadOnArrival& squad) {
    if (!squad.arrived)
        return nullptr;
    return {{"fire_rate", squad.fireRate}, {"fire_range", squad.fireRange}, {"power", squad.power}};
}

}  // namespace

// What happened to the level's offer: null when none was shown.
nlohmann::json OfferJson(const OfferSeen& offer) {
    if (offer.kind.empty())
        return nullptr;
    nlohmann::json out = {{"kind", offer.kind}, {"answer", offer.answer}};
    // The reward's keys exist only once a reward was given; a declined or unanswered offer carries
    // just its kind and answer.
    if (!offer.reward.empty()) {
        out["reward"] = offer.reward;
        // A reward kind without a counter in the record gives null here, keeping it apart from a
        // counter that stands at 0.
        out["record_level"] =
            offer.recordLevel ? nlohmann::json(*offer.recordLevel) : nlohmann::json(nullptr);
        out["upgrade"] =
            offer.upgrade.empty() ? nlohmann::json(nullptr) : nlohmann::json(offer.upgrade);
        out["upgrade_level"] = offer.upgradeLevel;
    }
    return out;
}

nlohmann::json LevelResultJson(const LevelResult& r) {
    return {{"level", r.level},
            {"ended", r.ended},
            {"won", r.won},
            {"distance", r.distance},
            {"money_earned", r.moneyEarned},
            {"seconds", r.seconds},
            {"end_road_segment", r.endRoadSegment},
            {"multiplier_claimed", r.multiplierClaimed},
            {"doors_passed", r.track.doorsPassed},
            {"money_picked", r.track.moneyPicked},
            {"runway_aircraft_joined", r.track.runwayAircraftJoined},
            {"flags_torn", r.track.flagsTorn},
            {"upgrades_bought", UpgradesJson(r.track.upgradesBought)},
            {"upgrades_bought_before_end", r.boughtBeforeEnd},
            {"offer", OfferJson(r.track.offer)},
            {"template", r.levelTemplate},
            {"money_coins", r.money.coins},
            {"money_targets", r.money.targets},
            {"money_claim", r.money.claim},
            {"squad_on_end_road", SquadJson(r.squad)},
            {"balance", r.balance},
            {"next_price", r.nextPrice},
            {"worth_buying", r.worthBuying}};
}

// The claim handler is added once and kept for this object's whole life, while the start and flow
// handlers are renewed for each level scene.
LevelResults::LevelResults(const platform::Engine& engine)
    : engine_(engine), claimId_(PanelBehaviour::onClaimed.Add([this] { Claimed(); })) {}

// The handlers hold this object's address and the static events outlive it, so each subscription
// has to go before it does.
LevelResults::~LevelResults() {
    Unsubscribe();
    GameManager::OnGameStart.Remove(startId_);
    PanelBehaviour::onClaimed.Remove(claimId_);
}

void LevelResults::AfterFrame() {
    GameManager* game = GameManager::Instance();
    // A manager already met is skipped; meeting it again would wipe the counts and the run's start
    // in mid-level.
    if (game != nullptr && game != game_.Get())
        MeetLevel(*game);
    if (const MovementController* movement = MovementController::Instance()) {
        if (const platform::Transform* body = movement->HorizontalMovementObject())
            endRoad_.Watch(*body);
    }
    WatchForTheEndRoad();
    // From the level's end until the next manager is met, each frame refreshes the newest entry.
    // Earlier entries are left alone.
    if (!levelOver_ || results_.empty())
        return;
    // The screens after the level: the claim pays, the result panel's row sells.
    LevelResult& last = results_.back();
    last.moneyEarned = MoneyEarned();
    // Coins and targets were fixed at the level's end and add up to the money of that moment, so
    // whatever comes later counts as the claim. With 120 from coins and 80 from targets, a total
    // of 600 leaves 400; before the claim pays, this is 0.
    last.money.claim = last.moneyEarned - last.money.coins - last.money.targets;
    last.track.upgradesBought = tally_.counts().upgradesBought;
    WatchTheArrow();
}

void LevelResults::MeetLevel(GameManager& game) {
    // This must come before flow_ is replaced, because the stored ids belong to the old flow
    // object.
    Unsubscribe();
    game_ = &game;
    levelOver_ = false;
    running_ = false;
    tally_.Reset();
    endRoad_.Meet();
    arrival_ = {};
    moneyOnArrival_ = 0;
    // The old id is removed first, so this object never has two start handlers at once.
    GameManager::OnGameStart.Remove(startId_);
    startId_ = GameManager::OnGameStart.Add([this](bool started) { RunStarted(started); });
    if (auto* flow = Reusable::Actions::GameFlowActions::Instance()) {
        flow_ = flow;
        completedId_ =
            flow->onLevelCompleted.Add([this](Reusable::Managers::LevelType) { LevelOver(true); });
        failedId_ = flow->onLevelFailed.Add([this] { LevelOver(false); });
    }
}

void LevelResults::Unsubscribe() {
    if (auto* flow = flow_.Get()) {
        flow->onLevelCompleted.Remove(completedId_);
        flow->onLevelFailed.Remove(failedId_);
    }
    flow_ = nullptr;
}

void LevelResults::RunStarted(bool started) {
    // A start raised with false is ignored, and so is a repeat, which would otherwise move the
    // starting time and place in mid-run.
    if (!started || running_)
        return;
    running_ = true;
    runStartTime_ = engine_.time();
    runStartZ_ = RunnerZ();
}

void LevelResults::LevelOver(bool won) {
    // The first ending counts. A later completed or failed event in the same scene adds no second
    // entry.
    if (levelOver_)
        return;
    levelOver_ = true;
    // The entry must be in the list before NoteTheBalance, which writes into the last one.
    results_.push_back(Current(won));
    NoteTheBalance();
    // The arrow and its offer are cleared so that a claim here can't report the multiplier of the
    // level before.
    arrow_ = nullptr;
    offeredMultiplier_ = 0;
    if (GameManager* game = game_.Get()) {
        // If several panels have an arrow, the last one found is watched.
        for (PanelBehaviour* panel :
             game->gameObject()->scene()->FindObjectsOfType<PanelBehaviour>(true)) {
            if (panel->arrowController.Get() != nullptr)
                arrow_ = panel->arrowController.Get();
        }
    }
}

// The claim pays what the arrow offered as the frame began: its zone is that offer over the
// run's base money, read after the frame before.
void LevelResults::Claimed() {
    if (!levelOver_ || results_.empty())
        return;
    results_.back().multiplierClaimed = offeredMultiplier_;
    // Replaces the figures noted at the level's end; without a claim, those earlier ones stay.
    NoteTheBalance();
}

// Needs at least one entry in results_: LevelOver pushes one first, and Claimed returns early when
// there is none.
void LevelResults::NoteTheBalance() {
    LevelResult& last = results_.back();
    last.balance = Balance();
    last.nextPrice = CheapestNextPrice();
    if (const IncrementalManager* model = IncrementalManager::instance())
        last.worthBuying = UpgradesWorthBuying(OffersOf(*model));
}

void LevelResults::WatchForTheEndRoad() {
    // Setting arrival_.arrived below makes this happen once per level, so later frames can't
    // overwrite the figures of the arrival.
    if (!running_ || levelOver_ || arrival_.arrived || !EndRoadAims::RunnerOnTheEndRoad())
        return;
    moneyOnArrival_ = MoneyEarned();
    arrival_.arrived = true;
    if (const PlayerController* squad = PlayerController::Instance()) {
        arrival_.fireRate = squad->FireRate();
        arrival_.fireRange = squad->FireRange();
        arrival_.power = squad->Power();
    }
}

void LevelResults::WatchTheArrow() {
    const ArrowController* arrow = arrow_.Get();
    // Once the arrow has been clicked, the last offer read is kept for Claimed.
    if (arrow == nullptr || arrow->isClickedRewarded)
        return;
    const float base = arrow->BaseMoney();
    // An offer of 300 over base money of 100 gives 3; a base of 0 gives 0 and avoids the division.
    offeredMultiplier_ = base != 0 ? arrow->getMoney / base : 0.0f;
}

LevelResult LevelResults::Current(bool won) const {
    LevelResult result;
    result.won = won;
    if (auto* save = Reusable::Save::SaveSystem::Instance())
        result.level = save->CurrentLevel();
    // If the run never started, distance and seconds keep their 0, since the stored start would
    // not belong to this level.
    if (running_) {
        result.distance = RunnerZ() - runStartZ_;
        result.seconds = engine_.time() - runStartTime_;
    }
    result.moneyEarned = MoneyEarned();
    result.track = tally_.counts();
    // This count stays as it is here, while AfterFrame goes on updating the purchase list, so the
    // two differ once something is bought on the result panel.
    result.boughtBeforeEnd = static_cast<int>(result.track.upgradesBought.size());
    result.endRoadSegment = endRoad_.SegmentReached(RunnerZ());
    if (const GameManager* game = game_.Get(); game != nullptr && game->currentLevelObject)
        result.levelTemplate = game->currentLevelObject.Get()->name();
    result.squad = arrival_;
    // Arriving with 120 and ending with 200 gives 120 for coins and 80 for targets. A runner who
    // never arrived has all 200 as coins and 0 as targets.
    result.money.coins = arrival_.arrived ? moneyOnArrival_ : result.moneyEarned;
    result.money.targets = result.moneyEarned - result.money.coins;
    return result;
}

void LevelResults::WriteTo(RunReport& report) const {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelResult& r : results_) levels.push_back(LevelResultJson(r));
    // A level whose run has started but not ended gets an entry built on the spot and not stored,
    // so this can be called in mid-level. Its balance and next price stay 0, as they are noted
    // only at an end or a claim.
    if (!levelOver_ && running_ && game_.Get() != nullptr) {
        LevelResult playing = Current(false);
        playing.ended = false;
        levels.push_back(LevelResultJson(playing));
    }
    report.Set("levels", levels);
}

}  // namespace wingrun
