// The high-score marker: it registers with the run manager and hides its camera at start,
// glides along its local z to the stored best 0.5 s later without celebrating, and a won
// distance that reaches the best (equal counts) is stored at once and glided to, then the sign
// pulses for good and the camera, taken off the marker, films it; a shorter one changes
// nothing.
#include "core/high_score_controller.h"

#include <gtest/gtest.h>

#include "persistence/save_data.h"
#include "platform/core/engine.h"
#include "platform/services/prefs.h"
#include "tests/fixtures/run_scene.h"
#include "tests/fixtures/run_until.h"

namespace {

using Reusable::Save::SaveData;

class HighScoreControllerTest : public testing_run::RunSceneTest<> {
protected:
    // The marker under a frame at z 50 (its local z 0 is the end road's start), with its sign
    // and its camera; its start step runs with the next frame.
    void PlaceMarker(float storedBest) {
        if (storedBest > 0)
            SaveData::SetHighScore(storedBest);
        platform::Scene& s = scene.engine.ActiveScene();
        scene.engine.BeginBuild();
        platform::GameObject* frame = s.CreateGameObject("EndRoadFrame");
        frame->transform()->SetPosition({0, 0, 50});
        platform::GameObject* object = s.CreateGameObject("Marker", frame->transform());
        marker = object->AddComponent<HighScoreController>();
        sign = s.CreateGameObject("Sign", object->transform())->transform();
        sign->SetLocalScale({2, 1, 1});
        camera = s.CreateGameObject("MarkerCamera", object->transform());
        camera->transform()->SetLocalPosition({3, 4, -6});
        marker->sing = sign;
        marker->highScoreCamera = camera;
        scene.engine.EndBuild();
        scene.engine.RunFrame();
    }
    float LocalZ() const { return marker->transform()->localPosition().z; }
    bool Celebrating() const { return camera->activeSelf(); }

    HighScoreController* marker = nullptr;
    platform::Transform* sign = nullptr;
    platform::GameObject* camera = nullptr;
};

TEST_F(HighScoreControllerTest, StartRegistersHidesTheCameraAndGlidesToTheStoredBestLater) {
    PlaceMarker(30);
    EXPECT_EQ(scene.gameManager->CurrentHighScore(), marker);
    EXPECT_FALSE(camera->activeSelf());
    scene.engine.RunSeconds(0.45);
    EXPECT_FLOAT_EQ(LocalZ(), 0) << "waits half a second";
    scene.engine.RunSeconds(0.9);
    EXPECT_NEAR(LocalZ(), 30, 1e-3f);
    EXPECT_FALSE(Celebrating()) << "the start glide is no new best";
    EXPECT_FLOAT_EQ(SaveData::HighScore(), 30);
}

TEST_F(HighScoreControllerTest, FirstPlayGlidesToZeroAndAnyWinIsANewBest) {
    PlaceMarker(0);
    scene.engine.RunSeconds(1.5);
    EXPECT_FLOAT_EQ(LocalZ(), 0);
    marker->HighScore(12.5f, false);
    EXPECT_FLOAT_EQ(SaveData::HighScore(), 12.5f) << "stored before the glide ends";
    scene.engine.RunSeconds(0.8);
    EXPECT_NEAR(LocalZ(), 12.5f, 1e-3f);
    EXPECT_TRUE(Celebrating());
}

struct OfferCase {
    float best;
    float meter;
    bool reached;
};

class HighScoreOfferTest : public HighScoreControllerTest,
                           public ::testing::WithParamInterface<OfferCase> {};

TEST_P(HighScoreOfferTest, OnlyADistanceThatReachesTheBestIsStoredGlidedToAndCelebrated) {
    const OfferCase& c = GetParam();
    PlaceMarker(c.best);
    scene.engine.RunSeconds(1.5);
    const platform::Vec3 signScale = sign->localScale();
    marker->HighScore(c.meter, false);
    EXPECT_FLOAT_EQ(SaveData::HighScore(), c.reached ? c.meter : c.best);
    scene.engine.RunSeconds(0.7);
    EXPECT_FALSE(Celebrating()) << "the celebration waits for the glide";
    EXPECT_EQ(RunUntil(
                  scene.engine, [this] { return Celebrating(); }, 0.1),
              c.reached);
    EXPECT_NEAR(LocalZ(), c.reached ? c.meter : c.best, 1e-3f);
    if (!c.reached)
        return;
    EXPECT_EQ(camera->transform()->parent(), nullptr) << "the camera leaves the marker";
    const float kPulseLeg = 0.35f;
    for (float scale : {1.15f, 1.0f, 1.15f}) {
        scene.engine.RunSeconds(kPulseLeg);
        EXPECT_NEAR(sign->localScale().x, signScale.x * scale, 1e-3f) << "the pulse keeps going";
    }
}

INSTANTIATE_TEST_SUITE_P(Offers, HighScoreOfferTest,
                         ::testing::Values(OfferCase{20, 35, true}, OfferCase{20, 20, true},
                                           OfferCase{20, 19.5f, false}));

TEST_F(HighScoreControllerTest, AStartOfferNeverCelebrates) {
    PlaceMarker(0);
    marker->HighScore(8, true);
    scene.engine.RunSeconds(1.5);
    EXPECT_NEAR(LocalZ(), 8, 1e-3f);
    EXPECT_FALSE(Celebrating());
}

}  // namespace
