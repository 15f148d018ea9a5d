// The track's camera punches: a hangar handing over its aircraft and a flag torn off its roll
// each give the run camera its own authored punch; after the punches' object is gone the
// events reach it no more.
#include "track/camera_punches.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "track/hangar.h"
#include "track/roll_flag_air_craft.h"

namespace {

class CameraPunchesTest : public ::testing::Test {
protected:
    CameraPunchesTest() {
        platform::GameObject* go = engine.ActiveScene().CreateGameObject("MainCamera");
        go->AddComponent<platform::Camera>();
        noise = go->AddComponent<platform::CameraNoise>();
        go->AddComponent<CameraShake>();
        punches = go->AddComponent<CameraPunches>();
        punches->hangarSwap = {1.5f, 2, 0.25f};
        punches->flagTorn = {1.2f, 3, 0.2f};
        engine.RunFrame();
    }
    ~CameraPunchesTest() override {
        Hangar::onHandedOver.Clear();
        RollFlagAirCraft::onFlagTorn.Clear();
    }

    platform::Engine engine;
    platform::CameraNoise* noise = nullptr;
    CameraPunches* punches = nullptr;
};

TEST_F(CameraPunchesTest, EachMomentGivesItsOwnPunchForItsOwnTime) {
    const struct {
        platform::Event<>& moment;
        float amplitude, frequency, seconds;
    } cases[] = {{Hangar::onHandedOver, 1.5f, 2, 0.25f},
                 {RollFlagAirCraft::onFlagTorn, 1.2f, 3, 0.2f}};
    for (const auto& c : cases) {
        c.moment.Invoke();
        EXPECT_FLOAT_EQ(noise->amplitudeGain, c.amplitude);
        EXPECT_FLOAT_EQ(noise->frequencyGain, c.frequency);
        engine.RunSeconds(c.seconds - 0.05);
        EXPECT_FLOAT_EQ(noise->amplitudeGain, c.amplitude);
        engine.RunSeconds(0.1);
        EXPECT_FLOAT_EQ(noise->amplitudeGain, 0);
    }
}

TEST_F(CameraPunchesTest, AGoneCameraHearsTheMomentsNoMore) {
    platform::Destroy(punches->gameObject());
    engine.RunFrame();
    EXPECT_EQ(Hangar::onHandedOver.Count(), 0u);
    EXPECT_EQ(RollFlagAirCraft::onFlagTorn.Count(), 0u);
    Hangar::onHandedOver.Invoke();
}

}  // namespace
