// The autoplay bot. Before its first touch on a level the good player buys what it can best use
// on the upgrade row. It touches only once the level scene's GameManager listens, lifts the finger
// while a new level scene gets ready, and touches again when a touch did not start the run
// (something above the touch surface took it, or a finished level ignores it). While
// the run goes it steers the runner's local x towards the track piece worth reaching ahead (a
// good door, money, a hangar with aircraft; else a weave between the lane limits), moved into
// the open stretch of lane when walls or barriers are close ahead, and turns that into a finger
// movement through the same projection the game's input uses.
#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/run_report.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "core/movement_controller.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "shell/game_flow_actions.h"
#include "shell/save_system.h"
#include "track/obstacle_controller.h"
#include "track/wall_obstacle.h"

namespace wingrun {
namespace {
constexpr float kFingerHeight = 0.3f;        // viewport y where a thumb rests
constexpr double kLiftSeconds = 1.0;         // finger off the screen between levels
constexpr double kLookSeconds = 0.5;         // a new level looked at before the first touch
constexpr double kStartWaitSeconds = 0.5;    // a touch that has not started the run by then is lost
constexpr double kRetryLiftSeconds = 0.1;    // off the screen before touching again
constexpr double kWeavePeriod = 6.0;         // seconds for one sweep left and back
constexpr float kWeaveReach = 0.8f;          // share of the half lane the weave swings out
constexpr float kSideSpeed = 7.0f;           // the runner's sideways speed at most, units/s
constexpr float kLookAhead = 10.0f;          // how far ahead of the runner obstacles count
constexpr float kClearance = 0.25f;          // kept between the runner and an obstacle's side
constexpr float kRoomWeight = 0.5f;          // travel a unit of extra room is worth
constexpr float kRunnerHalfWidth = 0.4f;     // when the runner has no collider of its own
constexpr double kWaitForBestSeconds = 6.0;  // then any zone will do
constexpr float kCarelessClaimSeconds = 3.0f;  // a careless claim comes at most this late

float RunnerZ() {
    MovementController* movement = MovementController::Instance();
    platform::Transform* rig =
        movement != nullptr ? movement->forwardMovementObject.Get() : nullptr;
    return rig != nullptr ? rig->position().z : 0.0f;
}

// World units the runner moves sideways per pixel of finger movement: the input camera's
// projection (pixels when there is none, as InputManager does) times the drag sensitivity.
float UnitsPerPixel(const MovementController& movement) {
    InputManager* input = InputManager::Instance();
    platform::Camera* camera = input != nullptr ? input->OrtoCam.Get() : nullptr;
    float perPixel = 1.0f;
    if (camera != nullptr) {
        perPixel =
            camera->ScreenToWorldPoint({1, 0, 0}).x - camera->ScreenToWorldPoint({0, 0, 0}).x;
    }
    return perPixel * movement.movementData->DragSens();
}
}  // namespace

Autoplay::Autoplay(platform::Engine& engine, int levels, AutoplayPlayer player, OfferAnswer offers,
                   AutoplaySetup setup)
    : engine_(engine),
      pointer_(engine.scriptedInput(), engine.screenSize()),
      levels_(levels),
      player_(player),
      setup_(std::move(setup)),
      offers_(offers) {
    if (player_ == AutoplayPlayer::Typical) {
        typical_.emplace(setup_.typical.value_or(TypicalPlayer{}), setup_.seed);
        shopper_ = UpgradeShopper(TypicalShopping());
    }
}

ShoppingStyle Autoplay::TypicalShopping() const {
    const TypicalPlayer& knobs = typical_->knobs();
    return {true, knobs.preferredUpgrades, knobs.purchasesPerScreen};
}

Autoplay::~Autoplay() {
    Unsubscribe();
}

GameManager* Autoplay::ReadyGame() const {
    GameManager* game = GameManager::Instance();
    return game != nullptr && game->listener != nullptr ? game : nullptr;
}

void Autoplay::WriteScenarioUpgrades() {
    IncrementalManager* model = IncrementalManager::instance();
    if (upgradesWritten_ || model == nullptr)
        return;
    upgradesWritten_ = true;
    fault_ = WriteUpgradeLevels(*model, setup_.upgrades);
}

void Autoplay::BeforeFrame() {
    WriteScenarioUpgrades();
    GameManager* game = Finished() ? nullptr : ReadyGame();
    if (game == nullptr) {
        pointer_.Release();
        return;
    }
    if (game != game_.Get())
        MeetLevel(*game);
    const double now = engine_.unscaledTime();
    // An offer pop-up may open before a run or over the screens after one; it takes every
    // touch until it is answered.
    if (!game->isGameStarted && offers_.BeforeFrame(pointer_))
        return;
    if (PlayResultScreens(now))
        return;
    if (!game->isGameStarted && ShopBeforeRun(now))
        return;
    if (!pointer_.down()) {
        if (now >= holdOffUntil_)
            Press();
        return;
    }
    if (!game->isGameStarted) {
        if (now - pressedAt_ >= kStartWaitSeconds) {
            pointer_.Release();
            holdOffUntil_ = now + kRetryLiftSeconds;
        }
        return;
    }
    if (MovementController* movement = MovementController::Instance()) {
        if (player_ == AutoplayPlayer::Careless)
            SteerCarelessly(*movement);
        else
            Steer(*movement);
    }
}

// The row is the one the upgrade model's animator shows and hides; on level 1 its buttons are
// off, so there is nothing to press. The careless player never looks at it.
bool Autoplay::ShopBeforeRun(double now) {
    const IncrementalManager* model = IncrementalManager::instance();
    const platform::Animator* row = model != nullptr ? model->_animator.Get() : nullptr;
    if (player_ == AutoplayPlayer::Careless || setup_.buyNothing || row == nullptr ||
        shopper_.done())
        return false;
    if (now < holdOffUntil_)
        return true;
    return shopper_.BeforeFrame(pointer_, *row->gameObject());
}

bool Autoplay::PlayResultScreens(double now) {
    if (!onResultScreens_)
        return false;
    if (now < holdOffUntil_) {
        pointer_.Release();
        return true;
    }
    // After the last level the bot stays on its screens once they have given what they give,
    // so the run ends on the result rather than on a level that has not begun.
    const bool last = static_cast<int>(results_.size()) >= levels_;
    if ((last && screens_.Settled()) || screens_.BeforeFrame(pointer_, engine_.unscaledDeltaTime()))
        LeaveResultScreens();
    return true;
}

void Autoplay::LeaveResultScreens() {
    onResultScreens_ = false;
    // The button's scene gives way to the next level's in the coming frames.
    holdOffUntil_ = engine_.unscaledTime() + kLiftSeconds;
    ++levelsLeft_;
    LevelResult& last = results_.back();
    last.multiplierClaimed = screens_.multiplierClaimed();
    // Upgrades bought on the result panel count for the level they were bought after.
    last.track.upgradesBought = tally_.counts().upgradesBought;
    if (MoneyManager* money = MoneyManager::Instance())
        last.moneyEarned = money->inGameMoney;
}

void Autoplay::MeetLevel(GameManager& game) {
    // A scene that replaced a finished level by other means than its buttons ends its screens.
    if (onResultScreens_)
        LeaveResultScreens();
    Unsubscribe();
    game_ = &game;
    if (auto* flow = Reusable::Actions::GameFlowActions::Instance()) {
        flow_ = flow;
        completedId_ = flow->onLevelCompleted.Add(
            [this](Reusable::Managers::LevelType) { OnLevelOver(true); });
        failedId_ = flow->onLevelFailed.Add([this] { OnLevelOver(false); });
    }
    tally_.Reset();
    holdOffUntil_ = std::max(holdOffUntil_, engine_.unscaledTime() + kLookSeconds);
    shopper_.Begin();
    aims_.Meet(*game.gameObject()->scene());
    if (typical_)
        typical_->Meet();
    endRoad_.Meet();
    // The level content is created with the manager, so its walls and barriers are all there.
    obstacles_.clear();
    const platform::Scene& scene = *game.gameObject()->scene();
    for (WallObstacle* wall : scene.FindObjectsOfType<WallObstacle>())
        obstacles_.push_back({wall->GetComponent<platform::Collider>(), wall, nullptr});
    for (ObstacleController* barrier : scene.FindObjectsOfType<ObstacleController>())
        obstacles_.push_back({barrier->GetComponent<platform::Collider>(), nullptr, barrier});
}

void Autoplay::Unsubscribe() {
    if (auto* flow = flow_.Get()) {
        flow->onLevelCompleted.Remove(completedId_);
        flow->onLevelFailed.Remove(failedId_);
    }
    flow_ = nullptr;
}

void Autoplay::OnLevelOver(bool won) {
    LevelEnded(CurrentLevel(won));
}

LevelResult Autoplay::CurrentLevel(bool won) const {
    LevelResult result;
    result.won = won;
    if (auto* save = Reusable::Save::SaveSystem::Instance())
        result.level = save->CurrentLevel();
    result.distance = RunnerZ() - runStartZ_;
    if (MoneyManager* money = MoneyManager::Instance())
        result.moneyEarned = money->inGameMoney;
    result.seconds = engine_.time() - runStartTime_;
    result.track = tally_.counts();
    result.endRoadSegment = endRoad_.SegmentReached(RunnerZ());
    return result;
}

void Autoplay::LevelEnded(const LevelResult& result) {
    results_.push_back(result);
    pointer_.Release();
    holdOffUntil_ = engine_.unscaledTime() + kLiftSeconds;
    // Without a level scene there are no screens to play through.
    if (GameManager* game = game_.Get()) {
        screens_.Begin(*game, result.won, PlanScreens());
        onResultScreens_ = true;
    } else {
        ++levelsLeft_;
    }
}

// The good player waits for the best zone and shops; a careless one claims whenever it gets
// round to it, wherever the arrow is then, and buys nothing; the typical player waits for a
// drawn zone (or claims at once) and buys a few upgrades it likes.
ScreenPlan Autoplay::PlanScreens() {
    ScreenPlan plan;
    plan.patience = kWaitForBestSeconds;
    if (player_ == AutoplayPlayer::Careless) {
        plan.claim = ScreenPlan::Claim::Anywhere;
        plan.patience = platform::Random::Range(0.0f, kCarelessClaimSeconds);
        plan.shop = false;
    } else if (typical_) {
        const TypicalPlayer& knobs = typical_->knobs();
        plan.zone = typical_->DrawClaimZone();
        plan.claim = plan.zone > 0 ? ScreenPlan::Claim::Zone : ScreenPlan::Claim::Anywhere;
        plan.reaction = knobs.reactionSeconds;
        plan.patience = plan.zone > 0 ? knobs.claimPatience : knobs.reactionSeconds;
        plan.shopping = TypicalShopping();
    }
    if (setup_.buyNothing)
        plan.shop = false;
    return plan;
}

// A touch in the middle of the screen. When it starts the run, the run starts in the input
// phase of the coming frame, before the runner moves: where it stands now is the start.
void Autoplay::Press() {
    pointer_.Press(pointer_.ViewportToScreen({0.5f, kFingerHeight}));
    pressedAt_ = engine_.unscaledTime();
    if (!game_->isGameStarted) {
        runStartTime_ = engine_.time();
        runStartZ_ = RunnerZ();
    }
}

// The runner moves in the coming frame by the finger's movement times UnitsPerPixel, clamped
// to the lane, so the finger is moved by the wanted step over that factor. Clamping loses the
// overshoot, so the finger drifts against the runner; when it would leave the screen it is
// lifted and put down again in the middle.
void Autoplay::Steer(const MovementController& movement) {
    const platform::Transform* body = movement.HorizontalMovementObject();
    if (body == nullptr || !movement.movementData)
        return;
    endRoad_.Watch(*body);
    const float perPixel = UnitsPerPixel(movement);
    if (std::abs(perPixel) < 1e-6f)
        return;
    // The coming frame's length is not known yet; the last one's stands in for it.
    const double dt = engine_.deltaTime() > 0 ? engine_.deltaTime() : 1.0 / 60.0;
    const float maxStep = kSideSpeed * static_cast<float>(dt);
    float target = SteerTarget(movement);
    if (typical_)
        target = typical_->Delayed(engine_.time(), target);
    const float step = std::clamp(target - body->localPosition().x, -maxStep, maxStep);
    const platform::Vec2 finger = pointer_.position() + platform::Vec2(step / perPixel, 0);
    if (finger.x < 0 || finger.x > pointer_.ViewportToScreen({1, 0}).x) {
        pointer_.Release();
        holdOffUntil_ = engine_.unscaledTime();
        return;
    }
    pointer_.MoveTo(finger);
}

// The careless player looks at nothing; only the end road it reaches is noted for the report.
void Autoplay::SteerCarelessly(const MovementController& movement) {
    if (const platform::Transform* body = movement.HorizontalMovementObject())
        endRoad_.Watch(*body);
    careless_.BeforeFrame(pointer_, engine_.deltaTime());
}

float Autoplay::SteerTarget(const MovementController& movement) {
    float aim = WeaveTarget(movement.currentClamp[0], movement.currentClamp[1]);
    float tracked = aim;
    std::size_t piece = 0;
    if (aims_.Aim(*movement.HorizontalMovementObject(), tracked, &piece)) {
        aim = typical_ ? typical_->JudgeAim(piece, tracked, aim, engine_.time() - runStartTime_)
                       : tracked;
    }
    endRoad_.Aim(*movement.HorizontalMovementObject(), aim);
    NoteObstaclesAhead(movement);
    // Walls throw the runner back and barriers only slow it, and a far obstacle can still be
    // dealt with once the near ones are passed: while what is ahead closes the whole lane, the
    // farthest barrier is left out first, walls last.
    Span gap;
    std::size_t counted = ahead_.size();
    while (!BestGap(movement, counted, gap)) {
        if (counted == 0)
            return aim;  // lane limits crossed: no gap even with nothing counted
        --counted;
    }
    return std::clamp(aim, gap.lo, gap.hi);
}

float Autoplay::WeaveTarget(float lo, float hi) const {
    const double t = engine_.time() - runStartTime_;
    const float swing = static_cast<float>(std::sin(2.0 * platform::math::kPi * t / kWeavePeriod));
    return 0.5f * (lo + hi) + 0.5f * (hi - lo) * kWeaveReach * swing;
}

// The open walls and barriers whose volume lies between the runner's back and kLookAhead in
// front of it, each as the stretch of lane x it closes: its width widened by the runner's half
// width and the clearance. Ordered walls first, then nearer first.
void Autoplay::NoteObstaclesAhead(const MovementController& movement) const {
    const platform::Transform* body = movement.HorizontalMovementObject();
    const platform::Vec3 at = body->position();
    const float toLane = body->localPosition().x - at.x;
    platform::Vec3 half{kRunnerHalfWidth, 0, kRunnerHalfWidth};
    if (const auto* own = body->gameObject()->GetComponent<platform::Collider>())
        half = own->bounds().extents;

    ahead_.clear();
    for (const Obstacle& o : obstacles_) {
        const platform::Collider* volume = o.volume.Get();
        const bool open =
            (o.wall && !o.wall->isObsDisabled) || (o.barrier && o.barrier->isObstacleOpen);
        if (volume == nullptr || !open)
            continue;
        const platform::Bounds b = volume->bounds();
        if (b.max().z < at.z - half.z || b.min().z > at.z + kLookAhead)
            continue;
        const float widen = half.x + kClearance;
        ahead_.push_back({{b.min().x + toLane - widen, b.max().x + toLane + widen},
                          b.min().z - at.z,
                          o.wall.Get() != nullptr});
    }
    std::sort(ahead_.begin(), ahead_.end(), [](const Closed& a, const Closed& b) {
        return a.wall != b.wall ? a.wall : a.distance < b.distance;
    });
}

// Inputs: the lane limits, the runner's x, the first `counted` entries of ahead_. What they
// leave of the lane are the gaps. Output: the gap that asks for the least travel, less
// kRoomWeight per unit of its width (so a runner in front of an obstacle takes the side with
// more room); false when there is none.
bool Autoplay::BestGap(const MovementController& movement, std::size_t counted, Span& out) const {
    const float x = movement.HorizontalMovementObject()->localPosition().x;
    blocked_.clear();
    for (std::size_t i = 0; i < counted; ++i) blocked_.push_back(ahead_[i].span);
    std::sort(blocked_.begin(), blocked_.end(),
              [](const Span& a, const Span& b) { return a.lo < b.lo; });

    bool found = false;
    float bestScore = 0;
    auto consider = [&](float lo, float hi) {
        if (lo > hi)
            return;
        const float travel = std::max({lo - x, x - hi, 0.0f});
        const float score = travel - kRoomWeight * (hi - lo);
        if (!found || score < bestScore) {
            found = true;
            bestScore = score;
            out = {lo, hi};
        }
    };
    const auto& lane = movement.currentClamp;
    float cursor = lane[0];
    for (const Span& closed : blocked_) {
        consider(cursor, std::min(closed.lo, lane[1]));
        cursor = std::max(cursor, closed.hi);
    }
    consider(cursor, lane[1]);
    return found;
}

void Autoplay::WriteTo(RunReport& report) const {
    const char* player = player_ == AutoplayPlayer::Good      ? "good"
                         : player_ == AutoplayPlayer::Typical ? "typical"
                                                              : "careless";
    nlohmann::json autoplay = {{"player", player},
                               {"levels_requested", levels_},
                               {"levels_played", static_cast<int>(results_.size())},
                               {"finished", Finished()}};
    if (MoneyManager* money = MoneyManager::Instance())
        autoplay["money_balance"] = money->GetCurrentMoney();
    if (auto* save = Reusable::Save::SaveSystem::Instance())
        autoplay["current_level"] = save->currentLevel;
    report.Set("autoplay", autoplay);
}

}  // namespace wingrun
