// The evolve bar: permanent points from evolve purchases (stored, a full bar raises the evolve
// level and drops what lay above the old maximum), temporary points from flags (a full bar
// evolves for the run only and compares against the next level from then on), the pulse, the
// level pictures and texts; the fill image's three moves; the flags' target on the bar.
#include "core/evolve.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/evolve_filler.h"
#include "core/game_manager.h"
#include "core/register_types.h"
#include "core/ui_position.h"
#include "economy/incremental_manager.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/frame/register_types.h"
#include "platform/render/camera.h"
#include "platform/services/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "stats/progression.h"
#include "stats/stats.h"
#include "tests/fixtures/memory_content.h"
#include "tests/fixtures/test_assets.h"

namespace {

using Dev::Scripts::StatSystem::Progression;
using Dev::Scripts::StatSystem::Stat;
using Dev::Scripts::StatSystem::Stats;
using platform::GameObject;

// Assembles one level scene in code, drives the bar through the same events and calls the game
// uses, and reads the results from its fields, its fill image and the stored preferences. A
// purchase goes from the run manager's button event to the bar, which updates the stored points
// and, when full, the stat level; temporary points go straight to the bar and leave both alone.
// Numbers change within the call, while fill and pulse need frames, so tests run the engine before
// reading those. Separate fixtures cover the flags' target on the screen and loading the same
// components from content.
constexpr float kFrame = 1.0f / 60.0f;

// Defaults describe a fresh install at level 1. A negative `stored` writes no preference at all,
// which is not the same as storing 0.
struct BarOptions {
    int level = 1;      // the stored evolve level
    float stored = -1;  // the stored "IncrementValue"; below 0: none
    bool withStats = true;
};

// A level scene with what the bar reaches: the run manager holding the stat component (points
// 10, 20, ... 60 per level) and the bar, the upgrade model (evolve step 4, value 10), and the bar
// itself on a screen overlay with its fill, rectangle, pictures and texts.
class EvolveScene {
public:
    platform::Engine engine;
    Progression table;
    std::array<IncrementalItem, 5> items;
    GameManager* game = nullptr;
    Stats* stats = nullptr;
    Evolve* evolve = nullptr;
    EvolveFiller* filler = nullptr;
    platform::Image* fill = nullptr;
    platform::RectTransform* bar = nullptr;
    platform::Image* currentImage = nullptr;
    platform::Image* nextImage = nullptr;
    platform::Text* currentText = nullptr;
    platform::Text* nextText = nullptr;
    // Counted by a listener that Build adds to the stat component, so it stays 0 in a scene built
    // without one.
    int temporaryEvolves = 0;

    // Order matters here: the stored points are written first and the references are wired before
    // EndBuild, so that the bar finds them all when it starts. The closing frame means a test gets
    // a bar that has already started. Call it once per test, before using any of the pointers
    // above.
    void Build(const BarOptions& o = {}) {
        // Entry n is the bar's maximum at level n, so level 1 needs 10 points and level 3 needs
        // 30.
        table.progressionData.push_back({Stat::Evolve, {10, 20, 30, 40, 50, 60}, {}});
        for (int i = 0; i < 5; ++i) {
            items[static_cast<std::size_t>(i)]._name = "Item" + std::to_string(i);
            items[static_cast<std::size_t>(i)].InitialValue = 10;
            // Item 3 is the one the bar reads. Its step of 4 differs from the other items' 1 and
            // from the initial value of 10, so taking the wrong item or the wrong field shows up
            // in the numbers.
            items[static_cast<std::size_t>(i)]._increaseValuePerLevel = i == 3 ? 4 : 1;
        }
        if (o.stored >= 0)
            engine.prefs().SetFloat(Evolve::kIncrementValueKey, o.stored);
        platform::Scene& scene = engine.ActiveScene();
        engine.BeginBuild();
        game = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
        auto* upgrades = scene.CreateGameObject("Upgrades")->AddComponent<IncrementalManager>();
        for (const IncrementalItem& item : items)
            upgrades->incrementalList.push_back(AssetOf(item));
        if (o.withStats) {
            stats = scene.CreateGameObject("Stats")->AddComponent<Stats>();
            stats->progression = AssetOf(table);
            // Sets the level directly instead of upgrading to it, so no evolve event fires before
            // the bar exists.
            stats->statLevelsDictionary[Stat::Evolve] = o.level;
            stats->OnTemporaryEvolved.Add([this] { ++temporaryEvolves; });
            // The bar gets its stat component from the run manager; without this line it reports
            // that it finds none.
            game->stats = stats;
        }
        GameObject* overlay = scene.CreateGameObject("Overlay");
        overlay->AddComponent<platform::Canvas>();
        GameObject* barObject = scene.CreateGameObject("EvolveBar", overlay->transform());
        bar = barObject->AddComponent<platform::RectTransform>();
        evolve = barObject->AddComponent<Evolve>();
        GameObject* fillObject = scene.CreateGameObject("Fill", barObject->transform());
        fillObject->AddComponent<platform::RectTransform>();
        fill = fillObject->AddComponent<platform::Image>();
        fill->type = platform::ImageType::Filled;
        fill->fillAmount = 0;
        filler = fillObject->AddComponent<EvolveFiller>();
        filler->evolveFillImage = fill;
        currentImage = UiChild<platform::Image>(barObject, "CurrentLevelImage");
        nextImage = UiChild<platform::Image>(barObject, "NextLevelImage");
        currentText = UiChild<platform::Text>(barObject, "CurrentLevelText");
        nextText = UiChild<platform::Text>(barObject, "NextLevelText");
        // A marker that is not in the picture list, so a test can tell pictures left untouched
        // from pictures that were set.
        currentImage->sprite = nextImage->sprite = "authored";
        evolve->evolveFiller = filler;
        evolve->barRectTransform = bar;
        evolve->currentLevelImage = currentImage;
        evolve->nextLevelImage = nextImage;
        evolve->currentLevelText = currentText;
        evolve->nextLevelText = nextText;
        // The picture for level n sits at index n - 1 and the one for the next level at index n.
        // Seven pictures therefore serve levels 1 to 6.
        for (int i = 1; i <= 7; ++i) evolve->imageList.push_back("lv" + std::to_string(i));
        game->evolve = evolve;
        engine.EndBuild();
        engine.RunFrame();
    }

    // Goes through the run manager's event rather than calling the bar, so a bar that is hidden or
    // destroyed misses it as it would in play.
    void Purchase() { game->TriggerEvolveButton(); }
    // Only for scenes built with a stat component, since `stats` is null otherwise.
    int Level() { return stats->GetStatLevel(Stat::Evolve); }
    // Gives -1 when nothing has been stored, which tells an untouched preference from a stored 0.
    float Stored() { return engine.prefs().GetFloat(Evolve::kIncrementValueKey, -1); }
    // Runs `seconds` of frames; the highest fill seen on the way.
    float RunAndPeak(double seconds) {
        // Starts from the present fill, so a bar that is already full counts even if it only falls
        // from here. The half added below rounds to the nearest whole frame: 0.5 s is 30 frames,
        // and a product landing just under a whole number does not lose one.
        float peak = fill->fillAmount;
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            engine.RunFrame();
            peak = std::max(peak, fill->fillAmount);
        }
        return peak;
    }

private:
    template <class T>
    T* UiChild(GameObject* parent, const std::string& name) {
        // The rectangle is added before the graphic, as for the other interface objects of this
        // scene.
        GameObject* go = engine.ActiveScene().CreateGameObject(name, parent->transform());
        go->AddComponent<platform::RectTransform>();
        return go->AddComponent<T>();
    }
};

// Does not build the scene by itself: each test calls Build with its own options, which lets a
// test open a log capture first.
class EvolveTest : public ::testing::Test, public EvolveScene {};

TEST_F(EvolveTest, StartTakesTheStatsTheStepTheMaximumAndTheStoredPoints) {
    Build({.level = 3, .stored = 6});
    EXPECT_EQ(evolve->evolveStats.Get(), stats);
    EXPECT_FLOAT_EQ(evolve->incrementValue, 4) << "the upgrade's value step, not its value";
    EXPECT_FLOAT_EQ(evolve->evolveCurrentLevelValueMax, 30);
    EXPECT_FLOAT_EQ(evolve->tempEXP, 6);
    // The fill takes 0.25 s to reach its share, so 0.3 s lets it finish; 6 points of 30 are 0.2.
    engine.RunSeconds(0.3);
    EXPECT_NEAR(fill->fillAmount, 0.2f, 1e-5f);
    EXPECT_EQ(currentImage->sprite, "lv3");
}

TEST_F(EvolveTest, AFreshInstallStartsEmpty) {
    // With no stored preference the points have to come out as 0, not as a negative default.
    Build();
    engine.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(evolve->tempEXP, 0);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
}

// Each purchase adds the step of 4 to a maximum of 10, giving 0.4, then 0.8, then 12 points, which
// evolves. Level, maximum and stored points are checked before another frame runs, so they must
// change inside the purchase itself; only the sweep of the fill takes time.
TEST_F(EvolveTest, PurchasesFillTheBarAndTheOneThatFillsItEvolvesAndDropsTheRest) {
    Build();
    Purchase();
    engine.RunSeconds(0.3);
    EXPECT_NEAR(fill->fillAmount, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(Stored(), 4);
    Purchase();
    engine.RunSeconds(0.3);
    EXPECT_NEAR(fill->fillAmount, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(Stored(), 8);

    // Opened after the first two purchases, so a match can only come from the third.
    platform::LogCapture log;
    Purchase();  // 12 of 10
    EXPECT_TRUE(log.Contains("evolved"));
    EXPECT_EQ(Level(), 2);
    EXPECT_FLOAT_EQ(evolve->evolveCurrentLevelValueMax, 20);
    EXPECT_FLOAT_EQ(evolve->tempEXP, 0) << "the 2 points above 10 are lost";
    EXPECT_FLOAT_EQ(Stored(), 0);
    // The fill ends at 0 again, so looking at the final value alone would not show that it had
    // been full; the peak does.
    EXPECT_GE(RunAndPeak(0.5), 0.999f) << "the bar fills up";
    EXPECT_FLOAT_EQ(fill->fillAmount, 0) << "and empties";
    EXPECT_EQ(currentImage->sprite, "lv2");
    EXPECT_EQ(nextImage->sprite, "lv3");
    EXPECT_EQ(currentText->text, "Lv. 2");
    EXPECT_EQ(nextText->text, "Lv. 3");
}

TEST_F(EvolveTest, EveryGainPulsesTheBar) {
    Build();
    float peak = 0;
    Purchase();
    // 36 frames are 0.6 s, long enough for the scale to rise and return to 1. The peak is
    // collected on the way because nothing of it is left at the end.
    for (int i = 0; i < 36; ++i) {
        engine.RunFrame();
        peak = std::max(peak, bar->transform()->localScale().x);
    }
    EXPECT_NEAR(peak, Evolve::kPulseScale, 1e-3f);
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 1);
    evolve->UpgradeTemporary(1);
    // A quarter of a second in, the second pulse is read at its top, this time on y, so the bar
    // has to grow on both axes.
    engine.RunSeconds(0.25);
    EXPECT_NEAR(bar->transform()->localScale().y, Evolve::kPulseScale, 1e-3f);
}

// One flag taken at level 1, where the bar holds 10 points and the next level's holds 20. `fill`
// is the share shown afterwards, counting stored and temporary points together.
struct TemporaryCase {
    float stored;  // P
    float flag;
    bool evolves;
    float temporary;  // tempEXP2 afterwards
    float fill;
};

class EvolveTemporaryTest : public EvolveTest,
                            public ::testing::WithParamInterface<TemporaryCase> {};

TEST_P(EvolveTemporaryTest, AFlagThatFillsTheBarEvolvesForTheRunOnly) {
    const TemporaryCase c = GetParam();
    // The stored points are written even when they are 0, so the later check of the preference
    // expects 0 and not the -1 of a missing one.
    Build({.stored = c.stored});
    platform::LogCapture log;
    evolve->UpgradeTemporary(c.flag);
    engine.RunSeconds(0.3);
    EXPECT_EQ(temporaryEvolves, c.evolves ? 1 : 0);
    EXPECT_EQ(log.Contains("upgraded temp"), c.evolves);
    EXPECT_FLOAT_EQ(evolve->tempEXP2, c.temporary);
    EXPECT_NEAR(fill->fillAmount, c.fill, 1e-5f);
    // After a temporary evolve the bar measures against the next level's 20 although the stat
    // level is still 1.
    EXPECT_FLOAT_EQ(evolve->evolveCurrentLevelValueMax, c.evolves ? 20 : 10);
    EXPECT_EQ(Level(), 1) << "the stored level stays";
    EXPECT_FLOAT_EQ(evolve->tempEXP, c.stored);
    EXPECT_FLOAT_EQ(Stored(), c.stored) << "temporary points are not stored";
}

// 12 points over 10 leave 2, shown as 2 of 20. Stored 6 and a flag of 5 also pass 10, but the 5
// stays whole and the bar shows 11 of 20. 6 and 3 make 9 of 10 and do not evolve. Exactly 10 does
// evolve and leaves nothing.
INSTANTIATE_TEST_SUITE_P(Cases, EvolveTemporaryTest,
                         ::testing::Values(TemporaryCase{0, 12, true, 2, 2.0f / 20},
                                           TemporaryCase{6, 5, true, 5, 11.0f / 20},
                                           TemporaryCase{6, 3, false, 3, 0.9f},
                                           TemporaryCase{0, 10, true, 0, 0}));

TEST_F(EvolveTest, ASecondTemporaryEvolveComparesAgainstTheNextLevelAgain) {
    Build();
    // Leaves 2 points against a maximum of 20. The 17 that follow make 19, one short, and the last
    // point reaches exactly 20 and evolves again.
    evolve->UpgradeTemporary(12);
    evolve->UpgradeTemporary(17);
    EXPECT_EQ(temporaryEvolves, 1) << "19 of 20";
    evolve->UpgradeTemporary(1);
    EXPECT_EQ(temporaryEvolves, 2);
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 0);
    EXPECT_FLOAT_EQ(evolve->evolveCurrentLevelValueMax, 20) << "still the level above level 1";
    EXPECT_EQ(Level(), 1);
}

TEST_F(EvolveTest, TemporaryPicturesShowTheLevelAboveTheStoredOneAndLeaveTheTexts) {
    Build({.level = 3});
    // Exactly the maximum at level 3, which is enough to evolve.
    evolve->UpgradeTemporary(30);
    EXPECT_EQ(currentImage->sprite, "lv4");
    EXPECT_EQ(nextImage->sprite, "lv5");
    EXPECT_EQ(currentText->text, "Lv. 3");
    EXPECT_EQ(nextText->text, "Lv. 4");
}

// What the bar shows for one stored level. An empty text means the bar never wrote to it, just as
// "authored" means a picture was left alone.
struct PictureCase {
    int level;
    const char* current;
    const char* next;
    const char* currentText;
    const char* nextText;
};

class EvolvePictureTest : public EvolveTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(EvolvePictureTest, PicturesAndTextsFollowTheStoredLevel) {
    const PictureCase c = GetParam();
    Build({.level = c.level});
    EXPECT_EQ(currentImage->sprite, c.current);
    EXPECT_EQ(nextImage->sprite, c.next);
    EXPECT_EQ(currentText->text, c.currentText);
    EXPECT_EQ(nextText->text, c.nextText);
}

// Level 6 uses the last picture as its next one, so its next text reads "Max". From level 7 on
// there is no next picture and nothing is touched, neither pictures nor texts. Level 9 shows that
// being well beyond the list is handled like being just beyond it.
INSTANTIATE_TEST_SUITE_P(Levels, EvolvePictureTest,
                         ::testing::Values(PictureCase{1, "lv1", "lv2", "Lv. 1", "Lv. 2"},
                                           PictureCase{2, "lv2", "lv3", "Lv. 2", "Lv. 3"},
                                           PictureCase{5, "lv5", "lv6", "Lv. 5", "Lv. 6"},
                                           PictureCase{6, "lv6", "lv7", "Lv. 6", "Max"},
                                           PictureCase{7, "authored", "authored", "", ""},
                                           PictureCase{9, "authored", "authored", "", ""}));

// The authored list alone decides where the pictures end: with three, level 2 is the last to
// move them (next "Max") and from level 3 on pictures and texts stay as they were.
TEST_F(EvolveTest, AShorterPictureListEndsThePicturesSooner) {
    Build({.level = 2});
    // The list is cut after the bar has started, so ChangeImages has to be called by hand to apply
    // it. Level 2 then takes indexes 1 and 2, the last of the three.
    evolve->imageList.resize(3);
    evolve->ChangeImages();
    EXPECT_EQ(currentImage->sprite, "lv2");
    EXPECT_EQ(nextImage->sprite, "lv3");
    EXPECT_EQ(nextText->text, "Max");
    stats->UpgradeStat(Stat::Evolve);
    evolve->ChangeImages();
    EXPECT_EQ(currentImage->sprite, "lv2") << "level 3 has no picture to move to";
    EXPECT_EQ(currentText->text, "Lv. 2");
}

// The two events are treated differently: the bar drops the purchase event while hidden but keeps
// hearing the stat component's evolve event, so its maximum is right when it is shown again.
TEST_F(EvolveTest, AHiddenBarTakesNoPurchasesButFollowsEvolvesAndListensAgainWhenShown) {
    Build();
    evolve->gameObject()->SetActive(false);
    Purchase();
    EXPECT_FLOAT_EQ(evolve->tempEXP, 0);
    // Still the -1 of a missing preference, so the purchase did not even write a 0.
    EXPECT_LT(Stored(), 0) << "nothing stored";
    stats->UpgradeStat(Stat::Evolve);
    EXPECT_FLOAT_EQ(evolve->evolveCurrentLevelValueMax, 20);
    evolve->gameObject()->SetActive(true);
    Purchase();
    // A single step of 4; a second subscription left over from before the hiding would have made
    // it 8.
    EXPECT_FLOAT_EQ(evolve->tempEXP, 4);
    EXPECT_EQ(game->OnClickEvolveButton.Count(), 1u) << "subscribed once";
}

TEST_F(EvolveTest, ADestroyedBarLeavesTheEventsItListenedTo) {
    Build();
    // Other components may listen to this event too, so the bar's own entry is taken off the count
    // instead of expecting 0 at the end.
    const std::size_t othersOnEvolved = stats->OnEvolved.Count() - 1;
    platform::Destroy(evolve->gameObject());
    engine.RunFrame();
    EXPECT_EQ(stats->OnEvolved.Count(), othersOnEvolved);
    EXPECT_EQ(game->OnClickEvolveButton.Count(), 0u);
    // Raises the event once more with the bar gone; the level must still go up without reaching
    // the destroyed object.
    stats->UpgradeStat(Stat::Evolve);
    EXPECT_EQ(Level(), 2);
}

TEST_F(EvolveTest, WithoutAStatComponentTheBarIsReportedAndTakesNoLevels) {
    // Opened before Build, because the report is made while the bar starts.
    platform::LogCapture log;
    Build({.withStats = false});
    EXPECT_TRUE(log.Contains("EvolveBar: Evolve finds no stat component on the run manager"));
    Purchase();
    // Without a stat component there is no maximum to reach, so 50 points simply stay where they
    // are, and a purchase still adds the upgrade's step of 4.
    evolve->UpgradeTemporary(50);
    EXPECT_FLOAT_EQ(evolve->tempEXP, 4);
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 50);
}

TEST_F(EvolveTest, TheRunManagerHandsOutItsBar) {
    Build();
    EXPECT_EQ(game->Evolve(), evolve);
    // Destroying takes effect by the end of the next frame, and from then on the run manager's
    // reference must read as null.
    platform::Destroy(evolve->gameObject());
    engine.RunFrame();
    EXPECT_EQ(game->Evolve(), nullptr) << "a scene without a bar";
}

class EvolveFillerTest : public EvolveTest {};

TEST_F(EvolveFillerTest, FillsToAShareEmptiesAtOnceAndSweepsFullThenEmpty) {
    Build();
    // 3 of 12 is a share of 0.25. After 0.1 s the fill is still on its way, and after 0.3 s it has
    // arrived.
    filler->FillEvolveBar(3, 12);
    engine.RunSeconds(0.1);
    EXPECT_GT(fill->fillAmount, 0);
    EXPECT_LT(fill->fillAmount, 0.25f) << "over 0.25 s";
    engine.RunSeconds(0.2);
    EXPECT_NEAR(fill->fillAmount, 0.25f, 1e-5f);
    // Checked with no frame in between, so emptying must not be a gradual move.
    filler->ResetBar();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    filler->OnUpgrade();
    // The sweep to full and back has to fit into 0.4 s, so both its peak and its end are checked.
    EXPECT_GE(RunAndPeak(0.4), 0.999f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
}

TEST_F(EvolveFillerTest, ABarWithoutPointsToFillReadsFull) {
    Build();
    // A maximum of 0 would make the share 0 / 0; the filler has to give a full bar rather than an
    // undefined number.
    filler->FillEvolveBar(0, 0);
    engine.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
}

// The flags' target: a camera at (0, 4, -10) tilted down, and the target rectangle on an
// overlay canvas.
class UIPositionTest : public ::testing::Test {
protected:
    // The overlay canvas is made on the first call and shared by later targets of the same test.
    // Both anchors are set to one point, so the rectangle sits at that fraction of the screen, and
    // the target names this rectangle as its own destination.
    UIPosition* AddTarget(platform::Vec2 anchor) {
        platform::Scene& scene = engine.ActiveScene();
        if (overlay == nullptr) {
            overlay = scene.CreateGameObject("Overlay");
            overlay->AddComponent<platform::Canvas>();
        }
        GameObject* go = scene.CreateGameObject("FlagTarget", overlay->transform());
        auto* rect = go->AddComponent<platform::RectTransform>();
        rect->anchorMin = rect->anchorMax = anchor;
        auto* target = go->AddComponent<UIPosition>();
        target->destination = rect;
        return target;
    }
    platform::Camera* AddCamera() {
        GameObject* go = engine.ActiveScene().CreateGameObject("MainCamera");
        // The target is never handed a camera; it finds this one by the tag.
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 4, -10});
        // With the tilt, distance along the view is no longer the same as world z, so mixing up
        // the two gives a wrong point.
        go->transform()->SetEulerAngles({25, 0, 0});
        return go->AddComponent<platform::Camera>();
    }

    platform::Engine engine;
    GameObject* overlay = nullptr;
};

// The second target neither replaces the first nor takes its place once that one is destroyed, so
// the instance is null although a live target remains. Only a target added afterwards registers,
// and it does so at once, before any frame has run.
TEST_F(UIPositionTest, TheFirstLiveTargetStaysRegisteredUntilItIsGone) {
    UIPosition* first = AddTarget({0.1f, 0.9f});
    UIPosition* second = AddTarget({0.5f, 0.9f});
    engine.RunFrame();
    EXPECT_EQ(UIPosition::Instance(), first);
    EXPECT_TRUE(second->gameObject()->activeSelf()) << "a second target stays in the scene";
    platform::Destroy(first->gameObject());
    engine.RunFrame();
    EXPECT_EQ(UIPosition::Instance(), nullptr) << "a destroyed target counts as absent";
    UIPosition* third = AddTarget({0.9f, 0.9f});
    EXPECT_EQ(UIPosition::Instance(), third);
}

TEST_F(UIPositionTest, ThePointLiesUnderTheRectangleAsFarAwayAsTheTarget) {
    platform::Camera* camera = AddCamera();
    UIPosition* target = AddTarget({0.1f, 0.9f});
    engine.RunFrame();
    EXPECT_EQ(target->mainCam.Get(), camera);
    // 0.1 x 540 = 54 and 0.9 x 960 = 864.
    const platform::Vec2 screen = {54, 864};  // (0.1, 0.9) of the 540 x 960 screen
    // Two flags at different distances, so a point at one fixed depth could not satisfy both.
    for (const platform::Vec3 flag : {platform::Vec3(-3, 0.2f, 10), platform::Vec3(2, 1, 25)}) {
        const platform::Vec3 point = target->GetUIPosition(flag);
        const platform::Vec3 seen = camera->WorldToScreenPoint(point);
        EXPECT_NEAR(seen.x, screen.x, 0.05f);
        EXPECT_NEAR(seen.y, screen.y, 0.05f);
        // The z of a screen point is its distance from the camera along the view, and it must
        // equal the flag's own.
        EXPECT_NEAR(seen.z, camera->WorldToScreenPoint(flag).z, 1e-3f);
    }
}

TEST_F(UIPositionTest, ALevelCameraGivesThePointTheTargetsZ) {
    GameObject* go = engine.ActiveScene().CreateGameObject("MainCamera");
    go->SetTag("MainCamera");
    // Built here without AddCamera's tilt: looking level, points equally far along the view share
    // one world z, so the result has the flag's z of 10.
    go->transform()->SetPosition({0, 4, -10});
    go->AddComponent<platform::Camera>();
    UIPosition* target = AddTarget({0.1f, 0.9f});
    engine.RunFrame();
    EXPECT_NEAR(target->GetUIPosition({-3, 0.2f, 10}).z, 10, 1e-3f);
}

TEST_F(UIPositionTest, WithoutACameraThereIsNothingToFlyTo) {
    UIPosition* target = AddTarget({0.1f, 0.9f});
    engine.RunFrame();
    const platform::Vec3 flag{-3, 0.2f, 10};
    // The flag's own position comes back unchanged, so a caller moving it there leaves it in
    // place.
    EXPECT_EQ(target->GetUIPosition(flag), flag);
}

// The authored fields: a bar, its filler and the flags' target loaded from content, and the run
// manager's reference to the bar.
class EvolveContentTest : public ::testing::Test, public MemoryContent {
protected:
    // Both sets of types have to be registered before the prefab is loaded, since the content
    // names platform and game components side by side.
    EvolveContentTest() {
        platform::RegisterPlatformTypes(registry);
        RegisterCoreTypes(registry);
    }
};

TEST_F(EvolveContentTest, TheBarItsFillerTheTargetAndTheRunManagersReferenceLoad) {
    // A reference names an object by its id, and the field's type picks the component on it: "bar"
    // gives the run manager its Evolve and the bar its RectTransform, while "fill" gives the bar
    // the filler and the filler the image. The run manager's reference also points forward to a
    // child that comes later in the text.
    source.Set("prefabs/hud.json", R"({"id": "hud", "name": "Hud",
        "components": [{"type": "Canvas"}, {"type": "GameManager", "evolve": {"ref": "bar"}}],
        "children": [
          {"id": "bar", "name": "Bar", "components": [{"type": "RectTransform"},
            {"type": "Evolve", "evolveFiller": {"ref": "fill"}, "barRectTransform": {"ref": "bar"},
             "currentLevelImage": {"ref": "current"}, "nextLevelImage": {"ref": "next"},
             "currentLevelText": {"ref": "currentText"}, "nextLevelText": {"ref": "nextText"},
             "imageList": ["a.png", "b.png"]}],
           "children": [
             {"id": "fill", "components": [{"type": "RectTransform"},
               {"type": "Image", "imageType": "Filled"},
               {"type": "EvolveFiller", "evolveFillImage": {"ref": "fill"}}]},
             {"id": "current", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
             {"id": "next", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
             {"id": "currentText", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
             {"id": "nextText", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
             {"id": "target", "components": [{"type": "RectTransform"},
               {"type": "UIPosition", "destination": {"ref": "target"}}]}]}]})");
    platform::Prefab hud = library.LoadPrefab("prefabs/hud.json");
    // On failure the first loader error is printed, which says more than an empty prefab would.
    ASSERT_TRUE(hud) << (library.Errors().empty() ? "" : library.Errors().front());
    GameObject* root = hud.Get();
    auto* game = root->GetComponent<GameManager>();
    // Looks the child up by its name "Bar", not by its id "bar".
    GameObject* barObject = root->transform()->Find("Bar")->gameObject();
    auto* evolve = barObject->GetComponent<Evolve>();
    ASSERT_NE(evolve, nullptr);
    EXPECT_EQ(game->evolve.Get(), evolve);
    EXPECT_EQ(evolve->barRectTransform.Get(), barObject->GetComponent<platform::RectTransform>());
    ASSERT_NE(evolve->evolveFiller.Get(), nullptr);
    EXPECT_NE(evolve->evolveFiller->evolveFillImage.Get(), nullptr);
    // Two different components also means that they cannot both be null, so at least one picture
    // reference was resolved.
    EXPECT_NE(evolve->currentLevelImage.Get(), evolve->nextLevelImage.Get());
    EXPECT_NE(evolve->currentLevelText.Get(), nullptr);
    EXPECT_NE(evolve->nextLevelText.Get(), nullptr);
    EXPECT_EQ(evolve->imageList, (std::vector<std::string>{"a.png", "b.png"}));
    const auto* target = barObject->GetComponentInChildren<UIPosition>(true);
    ASSERT_NE(target, nullptr);
    EXPECT_NE(target->destination.Get(), nullptr);
}

}  // namespace
