// The haptics façade: every operation reaches the chosen back end, the on/off switch is pushed
// to that back end each frame, the feedback-kind back end maps rigid and soft onto medium and
// light, and a second manager in a scene removes itself.
#include "shell/haptic_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/haptic_device.h"
#include "platform/services/haptic_recording.h"
#include "shell/haptic.h"

namespace {

using Haptics::HapticPlayback;
using Haptics::HapticPreset;
using Haptics::HapticService;

// Runs HapticManager against a recording output in place of real hardware, so a test can see which
// service was asked, for which preset, and whether it would be felt. Calls go from the manager to
// the back end chosen by hapticType, then through the device to the recorder. MakeManager prepares
// a manager that has been through one frame and an empty recorder. The remaining tests cover the
// manager's lifetime: duplicates, scene changes and a back end whose component is absent.
class HapticManagerTest : public ::testing::Test {
protected:
    HapticManager* MakeManager(HapticType type) {
        platform::GameObject* go = engine.ActiveScene().CreateGameObject("haptics");
        auto* manager = go->AddComponent<HapticManager>();
        // The type is set, and the wrapper added where needed, before the first frame, so the
        // manager's first frame step already sees the final set-up.
        manager->hapticType = type;
        if (type == HapticType::IOSHaptic)
            go->AddComponent<Haptic>();
        engine.RunFrame();
        // Drops anything recorded during set-up, so tests count only their own calls.
        recorder.Clear();
        return manager;
    }

    platform::Engine engine;
    // Declared before the device that points to it, so it is destroyed after the device.
    Haptics::RecordingHapticOutput recorder;
    Haptics::HapticDevice device{&recorder};
};

// One row per operation: the member function to call and the preset expected from each of the two
// back ends.
struct OperationCase {
    void (HapticManager::*operation)();
    HapticPreset crossPlatform;
    HapticPreset feedbackKind;
};

// The two expectations differ only for RigidImpact, which becomes MediumImpact, and SoftImpact,
// which becomes LightImpact. None is a row like the others: it must arrive as a playback of the
// None preset, not be dropped.
const std::vector<OperationCase> kOperations = {
    {&HapticManager::Selection, HapticPreset::Selection, HapticPreset::Selection},
    {&HapticManager::Success, HapticPreset::Success, HapticPreset::Success},
    {&HapticManager::Warning, HapticPreset::Warning, HapticPreset::Warning},
    {&HapticManager::Fail, HapticPreset::Failure, HapticPreset::Failure},
    {&HapticManager::LightImpact, HapticPreset::LightImpact, HapticPreset::LightImpact},
    {&HapticManager::MediumImpact, HapticPreset::MediumImpact, HapticPreset::MediumImpact},
    {&HapticManager::HeavyImpact, HapticPreset::HeavyImpact, HapticPreset::HeavyImpact},
    {&HapticManager::RigidImpact, HapticPreset::RigidImpact, HapticPreset::MediumImpact},
    {&HapticManager::SoftImpact, HapticPreset::SoftImpact, HapticPreset::LightImpact},
    {&HapticManager::None, HapticPreset::None, HapticPreset::None},
};

TEST_F(HapticManagerTest, CrossPlatformBackEndPlaysThePresetOfEachOperation) {
    HapticManager* manager = MakeManager(HapticType::CrossPlatform);
    for (const OperationCase& c : kOperations) {
        recorder.Clear();
        (manager->*c.operation)();
        // Comparing the whole list also proves that the operation played exactly once.
        EXPECT_EQ(
            recorder.Played(),
            (std::vector<HapticPlayback>{{HapticService::CrossPlatform, c.crossPlatform, true}}))
            << static_cast<int>(c.crossPlatform);
    }
}

TEST_F(HapticManagerTest, FeedbackKindBackEndPlaysTheKindOfEachOperation) {
    HapticManager* manager = MakeManager(HapticType::IOSHaptic);
    for (const OperationCase& c : kOperations) {
        recorder.Clear();
        (manager->*c.operation)();
        // A failure is labelled with the cross-platform preset because that is unique per row,
        // while MediumImpact and LightImpact each appear twice among the feedback kinds.
        EXPECT_EQ(
            recorder.Played(),
            (std::vector<HapticPlayback>{{HapticService::FeedbackKinds, c.feedbackKind, true}}))
            << static_cast<int>(c.crossPlatform);
    }
}

TEST_F(HapticManagerTest, SwitchedOffStillReachesBackEndButNothingIsFeltUntilNextFrameOn) {
    for (HapticType type : {HapticType::CrossPlatform, HapticType::IOSHaptic}) {
        SCOPED_TRACE(static_cast<int>(type));
        HapticManager* manager = MakeManager(type);
        manager->HapticAllowed = false;
        // Carries the switch to the back end; until a frame has run, the back end keeps its
        // earlier setting.
        engine.RunFrame();
        manager->HeavyImpact();
        // Switching off does not suppress the call, it only marks the playback as not felt.
        ASSERT_EQ(recorder.Played().size(), 1u) << "the operation reaches the back end";
        EXPECT_FALSE(recorder.Played()[0].felt);

        manager->HapticAllowed = true;
        manager->HeavyImpact();
        EXPECT_FALSE(recorder.Played().back().felt) << "the switch is pushed in the frame step";
        engine.RunFrame();
        manager->HeavyImpact();
        EXPECT_TRUE(recorder.Played().back().felt);
        // Three impacts were sent and only the last was felt. The recorder is cleared in
        // MakeManager, so the count is 1 for the second back end too.
        EXPECT_EQ(recorder.FeltCount(HapticPreset::HeavyImpact), 1u);
        // The manager must be gone before the next back end is tried, or the new one would be the
        // second in the scene and remove itself.
        platform::Destroy(manager->gameObject());
        engine.RunFrame();
    }
}

TEST_F(HapticManagerTest, SecondManagerRemovesItselfAndFirstStaysInCharge) {
    HapticManager* first = MakeManager(HapticType::CrossPlatform);
    platform::GameObject* other = engine.ActiveScene().CreateGameObject("other");
    // A checked reference, because the component is expected to be destroyed within the next
    // frame.
    platform::Ref<HapticManager> second = other->AddComponent<HapticManager>();
    engine.RunFrame();
    EXPECT_FALSE(second);
    EXPECT_TRUE(other->IsAlive()) << "only the component goes, its object stays";
    EXPECT_EQ(HapticManager::instance(), first);
}

TEST_F(HapticManagerTest, NextSceneManagerTakesOverFromDestroyedOne) {
    engine.RegisterScene("level", [](platform::Scene& scene) {
        scene.CreateGameObject("haptics")->AddComponent<HapticManager>();
    });
    engine.LoadSceneNow("level");
    platform::Ref<HapticManager> old = HapticManager::instance();
    // Unlike LoadSceneNow above, this load is carried out by the following frame, so the old
    // manager is replaced while the engine is running.
    engine.LoadScene("level");
    engine.RunFrame();
    EXPECT_FALSE(old);
    ASSERT_TRUE(HapticManager::instance());
    // The instance must belong to the newly loaded scene; a non-null check alone would not show
    // that.
    EXPECT_EQ(HapticManager::instance()->gameObject()->scene(), &engine.ActiveScene());
}

TEST_F(HapticManagerTest, FeedbackKindBackEndWithoutWrapperPlaysNothing) {
    // Built by hand because MakeManager would add the Haptic wrapper for this type. Without it,
    // the call must return quietly and record nothing.
    platform::GameObject* go = engine.ActiveScene().CreateGameObject("haptics");
    auto* manager = go->AddComponent<HapticManager>();
    manager->hapticType = HapticType::IOSHaptic;
    engine.RunFrame();
    manager->MediumImpact();
    EXPECT_TRUE(recorder.Played().empty());
}

}  // namespace
