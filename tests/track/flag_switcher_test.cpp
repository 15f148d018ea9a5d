// The flag switcher: exactly one variant shows, the right-hand one for a flag standing at world
// x 0 or less and the left-hand one otherwise, whatever was authored active.
#include "track/flag_switcher.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace {

// Checks which of two child objects a FlagSwitcher leaves active after its start step. The
// parameterised fixture builds a switcher with both variants in one authored state, runs a frame
// and keeps pointers to the variants for the test body to inspect. A separate test nests the
// switcher under a moved parent, so that local and world x have opposite signs.
struct SwitchCase {
    float worldX;
    bool rightShown;
};

class FlagSwitcherTest : public ::testing::TestWithParam<SwitchCase> {
protected:
    // A switcher at world x `x` whose variants start as `authoredActive`; one frame runs its
    // start step.
    FlagSwitcher* Build(float x, bool authoredActive) {
        platform::Scene& scene = engine.ActiveScene();
        platform::GameObject* root = scene.CreateGameObject("FlagRoll");
        root->transform()->SetPosition({x, 0, 5});
        auto* switcher = root->AddComponent<FlagSwitcher>();
        right = scene.CreateGameObject("FlagRight", root->transform());
        left = scene.CreateGameObject("FlagLeft", root->transform());
        // Both variants start in the same state, so whichever one the test expects to differ must
        // have been changed by the switcher.
        right->SetActive(authoredActive);
        left->SetActive(authoredActive);
        switcher->flagRight = right;
        switcher->flagLeft = left;
        engine.RunFrame();
        return switcher;
    }

    platform::Engine engine;
    platform::GameObject* right = nullptr;
    platform::GameObject* left = nullptr;
};

TEST_P(FlagSwitcherTest, ShowsTheVariantThatUnrollsTowardsTheTrack) {
    const SwitchCase c = GetParam();
    for (bool authoredActive : {true, false}) {
        // Both passes share one engine, so the second adds another FlagRoll beside the first;
        // right and left then point at the newer pair.
        Build(c.worldX, authoredActive);
        EXPECT_EQ(right->activeSelf(), c.rightShown) << c.worldX << " " << authoredActive;
        EXPECT_EQ(left->activeSelf(), !c.rightShown) << c.worldX << " " << authoredActive;
    }
}

// 0 and 0.01 pin the boundary: zero itself still shows the right variant.
INSTANTIATE_TEST_SUITE_P(Sides, FlagSwitcherTest,
                         ::testing::Values(SwitchCase{-3.5f, true}, SwitchCase{0, true},
                                           SwitchCase{0.01f, false}, SwitchCase{3.5f, false}));

TEST(FlagSwitcherPlacement, TheWorldPositionDecidesNotTheLocalOne) {
    platform::Engine engine;
    platform::Scene& scene = engine.ActiveScene();
    platform::GameObject* parent = scene.CreateGameObject("Segment");
    parent->transform()->SetPosition({5, 0, 0});
    platform::GameObject* root = scene.CreateGameObject("FlagRoll", parent->transform());
    // World x is 5 - 2 = 3 while local x is -2, so reading the local position would show the right
    // variant and fail.
    root->transform()->SetLocalPosition({-2, 0, 0});
    auto* switcher = root->AddComponent<FlagSwitcher>();
    platform::GameObject* right = scene.CreateGameObject("FlagRight", root->transform());
    platform::GameObject* left = scene.CreateGameObject("FlagLeft", root->transform());
    switcher->flagRight = right;
    switcher->flagLeft = left;
    engine.RunFrame();
    EXPECT_TRUE(left->activeSelf()) << "world x is 3";
    EXPECT_FALSE(right->activeSelf());
}

}  // namespace
