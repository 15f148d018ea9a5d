// The shipped evolve bar template: it loads with every reference of the bar resolved to its own
// parts, shows level 1 and 2 on a fresh install, its flag target sits on the bar, and a flag's
// temporary points move its fill.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/evolve.h"
#include "core/evolve_filler.h"
#include "core/game_manager.h"
#include "core/register_types.h"
#include "core/ui_position.h"
#include "economy/incremental_manager.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/frame/register_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "stats/progression.h"
#include "stats/stats.h"
#include "tests/fixtures/test_assets.h"

namespace {

using Dev::Scripts::StatSystem::Progression;
using Dev::Scripts::StatSystem::Stat;
using Dev::Scripts::StatSystem::Stats;

// Root of the shipped content, reached from the fixtures folder. SetUp loads the real bar template
// from here, places it under a canvas beside a hand-made run manager, stat table and upgrade
// items, and lets it run briefly; the tests then follow the references held by Evolve to the parts
// on screen.
const std::string kContent = std::string(WINGRUN_FIXTURES) + "/../../content";

// The bar template on a screen overlay, with the run manager and its stat component (10, 20,
// ... points per level) and the upgrade model it reads at start.
class EvolveBarPrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RegisterPlatformTypes(registry);
        RegisterCoreTypes(registry);
        // Types must be registered before the template is loaded, since the library builds its
        // components through this registry. A registration problem stops the set-up here instead
        // of showing up later as a load error.
        ASSERT_TRUE(registry.Problems().empty()) << registry.Problems().front();
        platform::Prefab prefab = library.LoadPrefab("prefabs/ui/evolve_bar.json");
        ASSERT_TRUE(prefab) << (library.Errors().empty() ? "" : library.Errors().front());

        // Evolve needs 10 points on level 1, 20 on level 2 and so on; the fill fractions in the
        // last test are worked out from these numbers.
        table.progressionData.push_back({Stat::Evolve, {10, 20, 30, 40, 50, 60}, {}});
        // One item for each of the five places in the array, all with the same step, so the
        // upgrade model has a full list to read.
        for (int i = 0; i < 5; ++i) {
            items[static_cast<std::size_t>(i)]._name = "Item" + std::to_string(i);
            items[static_cast<std::size_t>(i)]._increaseValuePerLevel = 4;
        }
        platform::Scene& scene = engine.ActiveScene();
        // Everything up to EndBuild is wired as one build, so the managers have their stats, items
        // and bar in place before the first frame runs.
        engine.BeginBuild();
        auto* game = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
        auto* upgrades = scene.CreateGameObject("Upgrades")->AddComponent<IncrementalManager>();
        for (const IncrementalItem& item : items)
            upgrades->incrementalList.push_back(AssetOf(item));
        auto* stats = scene.CreateGameObject("Stats")->AddComponent<Stats>();
        stats->progression = AssetOf(table);
        game->stats = stats;
        platform::GameObject* canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        // The copy is made directly under the canvas, which gives its rectangles a screen to be
        // laid out on.
        bar = platform::Instantiate(*prefab.Get(), canvas->transform());
        evolve = bar->GetComponent<Evolve>();
        // Checked before the manager is given the bar, as every test goes on to dereference this
        // pointer.
        ASSERT_NE(evolve, nullptr);
        game->evolve = evolve;
        engine.EndBuild();
        // Gives the components time to start and the bar to show its first state before a test
        // reads it.
        engine.RunSeconds(0.3);
    }

    // Goes through the bar's own references, so it needs evolveFiller to be set; the image it
    // returns may still be null.
    platform::Image* Fill() const { return evolve->evolveFiller->evolveFillImage.Get(); }

    platform::TypeRegistry registry;
    platform::Engine engine;
    // Initialised from registry and engine, so it must stay declared after them: members are built
    // in declaration order and destroyed in reverse.
    platform::ContentLibrary library{registry, kContent, &engine};
    Progression table;
    std::array<IncrementalItem, 5> items;
    // Owned by the scene, not by the fixture.
    platform::GameObject* bar = nullptr;
    Evolve* evolve = nullptr;
};

TEST_F(EvolveBarPrefabTest, EveryPartOfTheBarIsItsOwnAndShowsTheFirstLevels) {
    ASSERT_TRUE(evolve->evolveFiller);
    platform::Image* fill = Fill();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->type, platform::ImageType::Filled);
    EXPECT_EQ(fill->fillMethod, platform::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    ASSERT_TRUE(evolve->barRectTransform);
    // Being non-null is not enough: the image must lie under this bar's own rectangle, or filling
    // it would change something elsewhere.
    EXPECT_TRUE(fill->transform()->IsChildOf(evolve->barRectTransform->transform()));
    // The images and texts are gathered as plain components so that one loop can check them all.
    for (platform::Component* part : std::vector<platform::Component*>{
             evolve->currentLevelImage.Get(), evolve->nextLevelImage.Get(),
             evolve->currentLevelText.Get(), evolve->nextLevelText.Get()}) {
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->transform()->IsChildOf(bar->transform()));
    }
    // The size is asserted first because the loop and the sprite checks below index the list
    // directly.
    ASSERT_EQ(evolve->imageList.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(evolve->imageList[i],
                  "textures/ui/evolve_level_" + std::to_string(i + 1) + ".png");
    // List index is level minus one: level 1 shows entry 0 and the next level shows entry 1.
    EXPECT_EQ(evolve->currentLevelImage->sprite, evolve->imageList[0]);
    EXPECT_EQ(evolve->nextLevelImage->sprite, evolve->imageList[1]);
    EXPECT_EQ(evolve->currentLevelText->text, "Lv. 1");
    EXPECT_EQ(evolve->nextLevelText->text, "Lv. 2");
}

TEST_F(EvolveBarPrefabTest, FlagTargetIsTheRegisteredPointOnTheBar) {
    UIPosition* target = UIPosition::Instance();
    ASSERT_NE(target, nullptr);
    // The registered instance and the component on this copy must be the same object, so flags fly
    // to the bar being shown.
    EXPECT_EQ(target, bar->GetComponent<UIPosition>());
    ASSERT_TRUE(target->destination);
    const platform::Vec2 point = target->destination->screenCenter();
    const platform::Rect frame = evolve->barRectTransform->canvasRect();
    // The frame must have some width before asking whether it contains the point means anything.
    EXPECT_GT(frame.width, 0);
    EXPECT_TRUE(frame.Contains(point)) << point.x << ", " << point.y;
}

TEST_F(EvolveBarPrefabTest, FlagPointsMoveTheFill) {
    evolve->UpgradeTemporary(5);
    // The fill is read after a short wait, not straight after the call. 5 of level 1's 10 points
    // gives 0.5.
    engine.RunSeconds(0.3);
    EXPECT_NEAR(Fill()->fillAmount, 0.5f, 1e-5f);
    evolve->UpgradeTemporary(7);  // 12 of 10: a temporary evolve keeps 2 of the next level's 20
    engine.RunSeconds(0.3);
    // The total of 12 passes the 10 needed, and the 2 left over are measured against the next
    // level: 2 / 20 = 0.1.
    EXPECT_NEAR(Fill()->fillAmount, 0.1f, 1e-5f);
}

}  // namespace
