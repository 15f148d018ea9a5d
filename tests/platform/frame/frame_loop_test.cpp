// The frame's phase timing: with times attached, each frame is counted and a phase's work lands
// in that phase (a script's Update and LateUpdate under scripts); detached, nothing more is
// added.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// Spends at least `kBusy` of wall time in each of its Update and LateUpdate.
class Busy : public Component {
public:
    static constexpr std::chrono::milliseconds kBusy{2};
    void Update() override { Spin(); }
    void LateUpdate() override { Spin(); }

private:
    static void Spin() {
        const auto end = std::chrono::steady_clock::now() + kBusy;
        while (std::chrono::steady_clock::now() < end) {
        }
    }
};

TEST(FrameLoopTest, AttachedTimesCountFramesAndPutScriptWorkUnderScripts) {
    Engine engine;
    engine.ActiveScene().CreateGameObject("busy")->AddComponent<Busy>();
    engine.RunFrame();  // Start runs; Update and LateUpdate from here on

    FramePhaseTimes times;
    engine.SetPhaseTimes(&times);
    constexpr int kFrames = 3;
    engine.RunFrames(kFrames);
    engine.SetPhaseTimes(nullptr);
    EXPECT_EQ(times.frames, static_cast<std::uint64_t>(kFrames));
    const double busy = std::chrono::duration<double>(Busy::kBusy).count();
    EXPECT_GE(times.seconds[static_cast<int>(FramePhase::Scripts)], 2 * kFrames * busy);

    const FramePhaseTimes seen = times;
    engine.RunFrames(2);
    EXPECT_EQ(times.frames, seen.frames);
    for (int i = 0; i < kFramePhaseCount; ++i) EXPECT_EQ(times.seconds[i], seen.seconds[i]);
}

}  // namespace
}  // namespace platform
