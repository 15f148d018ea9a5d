// HighScoreManager: the segment count, the board's place and its follow swap.
#include "endgame/high_score_manager.h"

#include <string>

#include "endgame/end_road_controller.h"
#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"

// Counts segments against the last best and places a board at the segment of that number.
// IncreaseScore raises the count and ControlScore compares it; on reaching the best it sets
// isFollow, which Update reads to swap two of the board's children and HighScoreSetPos clears.
// SpawnHighScoreTable has to come before ChangeBoardText, which writes on the spawned board. It
// also relies on Start having found the finish line whenever no segment carries the best number.
HighScoreManager::HighScoreManager() = default;
HighScoreManager::HighScoreManager(const HighScoreManager& other) = default;
HighScoreManager::~HighScoreManager() = default;

void HighScoreManager::Awake() {
    SingletonSlot<HighScoreManager>::ClaimLatest(this);
}

void HighScoreManager::Start() {
    endGameChecker = platform::FindWithTag("FinishLine");
}

void HighScoreManager::Update() {
    const platform::GameObject* board = currentHighScoreTable.Get();
    // Child index 3 must exist, so a board with fewer than four children is left alone. While
    // following, the swap is applied again on every update.
    if (!isFollow || board == nullptr || board->transform()->childCount() <= kShownWhileFollowing)
        return;
    board->transform()->GetChild(kHiddenWhileFollowing)->gameObject()->SetActive(false);
    board->transform()->GetChild(kShownWhileFollowing)->gameObject()->SetActive(true);
}

void HighScoreManager::SetHighScore(int value) {
    Reusable::Save::SaveData::SetHighScore(static_cast<float>(value));
}

void HighScoreManager::IncreaseScore() {
    ++currentScore;
    ControlScore();
}

void HighScoreManager::ControlScore() {
    // Equality counts as reaching the best. lastHighScore isn't raised here, so with a best of 7
    // the counts 7, 8 and 9 each store themselves in turn.
    if (currentScore < lastHighScore)
        return;
    isFollow = true;
    SetHighScore(currentScore);
}

void HighScoreManager::HighScoreSetPos(const platform::Vec3& lastPos) {
    // Cleared before the board is looked up, so following stops even when there is no board to
    // move.
    isFollow = false;
    platform::GameObject* board = currentHighScoreTable.Get();
    if (board == nullptr)
        return;
    platform::Transform* t = board->transform();
    const platform::Vec3 at = t->position();
    t->SetPosition({at.x, at.y, lastPos.z});
}

platform::Vec3 HighScoreManager::GetLastPos() const {
    const platform::Vec3 beside{highScoreSpawnOffsetX, highScoreSpawnOffsetY, 0};
    // Zero means there is no best segment to look for, so the search is skipped and the finish
    // line is used. The same fallback applies when no tagged segment carries the number.
    if (lastHighScore != 0) {
        for (const platform::GameObject* segment : platform::FindGameObjectsWithTag("EndRoad")) {
            const auto* road = segment->GetComponent<EndRoadController>();
            if (road != nullptr && road->endroadIndex == lastHighScore)
                return segment->transform()->position() + beside;
        }
    }
    const platform::GameObject* finish = endGameChecker.Get();
    // Without a finish line the base is the origin: offsets 2 and 3 then give (2, 3, 0). The
    // offsets never shift z.
    return (finish != nullptr ? finish->transform()->position() : platform::Vec3(0)) + beside;
}

void HighScoreManager::SpawnHighScoreTable() {
    const platform::GameObject* board = highScoreTemplate.Get();
    if (board == nullptr)
        return;
    // The place is worked out once, at spawning; a later change of lastHighScore doesn't move the
    // board.
    currentHighScoreTable =
        platform::Instantiate(*board, GetLastPos(), platform::math::Euler({0, kBoardYaw, 0}));
}

void HighScoreManager::ChangeBoardText() {
    const platform::GameObject* board = currentHighScoreTable.Get();
    auto* label =
        board != nullptr ? board->GetComponentInChildren<platform::TextMesh>(true) : nullptr;
    if (label != nullptr)
        label->SetText(std::to_string(lastHighScore));
}

void HighScoreManager::LeanHighScore() {}
