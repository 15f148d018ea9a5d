// The segment-counting board: the newest board takes the slot; a count that reaches the last
// best (equal counts) starts following and stores the count as the best distance; the board
// stands beside the segment numbered with the last best, else beside the finish line, turned
// 45 degrees; following swaps its third and fourth children.
#include "endgame/high_score_manager.h"

#include <gtest/gtest.h>

#include "persistence/save_data.h"
#include "tests/endgame/end_game_scene.h"

namespace endgame_test {
namespace {

class HighScoreManagerTest : public EndGameSceneTest {
protected:
    // A board manager with a board template of four children, and a finish line at z 40.
    HighScoreManager* PlaceManager() {
        platform::Scene& templates = engine.TemplateScene();
        board = templates.CreateGameObject("Board");
        for (int i = 0; i < 4; ++i)
            templates.CreateGameObject("Part" + std::to_string(i), board->transform());
        platform::Scene& scene = engine.ActiveScene();
        engine.BeginBuild();
        finish = scene.CreateGameObject("FinishLine");
        finish->SetTag("FinishLine");
        finish->transform()->SetPosition({0, 0, 40});
        auto* manager = scene.CreateGameObject("Board")->AddComponent<HighScoreManager>();
        manager->highScoreTemplate = MakePrefab(board);
        manager->highScoreSpawnOffsetX = 5;
        manager->highScoreSpawnOffsetY = 1;
        engine.EndBuild();
        engine.RunFrame();
        return manager;
    }
    GameObject* board = nullptr;
    GameObject* finish = nullptr;
};

TEST_F(HighScoreManagerTest, TheNewestBoardTakesTheSlotAndFindsTheFinishLine) {
    HighScoreManager* first = PlaceManager();
    EXPECT_EQ(HighScoreManager::Instance(), first);
    EXPECT_EQ(first->endGameChecker.Get(), finish);
    auto* second =
        engine.ActiveScene().CreateGameObject("Second")->AddComponent<HighScoreManager>();
    EXPECT_EQ(HighScoreManager::Instance(), second);
}

TEST_F(HighScoreManagerTest, CountingToTheLastBestFollowsAndStoresTheCount) {
    HighScoreManager* m = PlaceManager();
    m->lastHighScore = 3;
    m->currentScore = 1;
    m->IncreaseScore();
    EXPECT_FALSE(m->isFollow);
    EXPECT_FLOAT_EQ(Reusable::Save::SaveData::HighScore(), 0);
    m->IncreaseScore();
    EXPECT_TRUE(m->isFollow) << "equal counts";
    EXPECT_FLOAT_EQ(Reusable::Save::SaveData::HighScore(), 3);
    m->isFollow = false;
    m->ControlScore();
    EXPECT_TRUE(m->isFollow);
    EXPECT_EQ(m->currentScore, 3) << "ControlScore does not count";
}

TEST_F(HighScoreManagerTest, TheBoardStandsBesideTheBestSegmentOrElseBesideTheFinishLine) {
    HighScoreManager* m = PlaceManager();
    PlaceRoad({.spawnCount = 4});
    const Vec3 beside{5, 1, 0};
    EXPECT_EQ(m->GetLastPos(), finish->transform()->position() + beside) << "no best yet";
    m->lastHighScore = 3;
    GameObject* third = nullptr;
    for (GameObject* segment : platform::FindGameObjectsWithTag("EndRoad")) {
        if (segment->GetComponent<EndRoadController>()->endroadIndex == 3)
            third = segment;
    }
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(m->GetLastPos(), third->transform()->position() + beside);
    m->lastHighScore = 9;
    EXPECT_EQ(m->GetLastPos(), finish->transform()->position() + beside) << "no such segment";
}

TEST_F(HighScoreManagerTest, TheSpawnedBoardIsTurnedAndMovesAlongZAndSwapsItsPartsWhileFollowing) {
    HighScoreManager* m = PlaceManager();
    m->SpawnHighScoreTable();
    GameObject* copy = m->currentHighScoreTable.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->position(), Vec3(5, 1, 40));
    EXPECT_NEAR(copy->transform()->eulerAngles().y, 45, 1e-3f);
    m->isFollow = true;
    engine.RunFrame();
    EXPECT_FALSE(copy->transform()->GetChild(2)->gameObject()->activeSelf());
    EXPECT_TRUE(copy->transform()->GetChild(3)->gameObject()->activeSelf());
    m->HighScoreSetPos({-7, 9, 66});
    EXPECT_FALSE(m->isFollow);
    EXPECT_EQ(copy->transform()->position(), Vec3(5, 1, 66));
}

}  // namespace
}  // namespace endgame_test
