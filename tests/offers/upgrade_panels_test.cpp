// The offer pop-up's content panels: the cloud-level panel shows the art of the watched level
// and the next with "LV" labels; the gloves panel shows the incomes of the watched level and
// the next as "0.#", and the watched level's name and picture; a negative count shows level 0;
// a count without a next level is reported and shows nothing; setters act only on their type.
#include <gtest/gtest.h>

#include <string>

#include "offers/base_panel_updater.h"
#include "offers/pop_up_data.h"
#include "offers/reward_ui_manager.h"
#include "offers/upgrade_cloud_level_panel_controller.h"
#include "offers/upgrade_gloves_panel_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_graphic.h"

namespace {

namespace rs = General::Managers::RewardedScripts;
using rs::PanelImageType;
using rs::PanelStatType;

// Holds the content lists and builds panels for them. A test first sets the watched counts, then
// makes a panel and switches it on; switching on is what fills the panel.
class UpgradePanelsTest : public ::testing::Test {
protected:
    UpgradePanelsTest() {
        scene = &engine.ActiveScene();
        content = scene->CreateGameObject("Content")->AddComponent<rs::RewardUIManager>();
        content->Awake();
        // The lists must be filled before a panel is switched on. With four cloud levels the last
        // watched level that has a next one is 2; with three gloves levels it is 1.
        content->cloudLevelArray = {{"c0.png", ""}, {"c1.png", ""}, {"c2.png", ""}, {"c3.png", ""}};
        content->glovesLevelUIArray = {
            {"g0.png", "Wool", 1.0f}, {"g1.png", "Leather", 1.5f}, {"g2.png", "Steel", 2.0f}};
    }

    template <class Panel>
    Panel* MakePanel(PanelImageType image, PanelStatType stat) {
        platform::GameObject* object = scene->CreateGameObject("Panel");
        // Off before the component is added, so the panel does not fill itself while its types and
        // graphics are still unset. The test's SetActive(true) is the moment it reads the counts
        // and the content.
        object->SetActive(false);
        auto* panel = object->AddComponent<Panel>();
        panel->panelImageType = image;
        panel->panelStatType = stat;
        // All graphics are assigned, even those this panel's types do not use, so a test can check
        // that an unused one stayed empty without meeting a null pointer.
        panel->mainImage = Image();
        panel->firstImage = Image();
        panel->lastImage = Image();
        panel->infoText = Text();
        panel->prevLevelText = Text();
        panel->nextLevelText = Text();
        // Taken by reference, so the array's own slots are filled and not a copy of the pointer.
        for (auto& t : panel->prevLevelTwoLineTextArr) t = Text();
        for (auto& t : panel->nextLevelTwoLineTextArr) t = Text();
        for (auto& t : panel->prevLevelTextThreeLineArray) t = Text();
        for (auto& t : panel->nextLevelTextThreeLineArray) t = Text();
        return panel;
    }

    platform::Image* Image() {
        return scene->CreateGameObject("I")->AddComponent<platform::Image>();
    }
    platform::Text* Text() { return scene->CreateGameObject("T")->AddComponent<platform::Text>(); }

    platform::Engine engine;
    platform::Scene* scene = nullptr;
    rs::RewardUIManager* content = nullptr;
};

struct CloudCase {
    // The count doubles as the index of the level shown first.
    int watched;
    const char* first;
    const char* last;
    const char* prevText;
    const char* nextText;
};

class CloudPanelTest : public UpgradePanelsTest, public ::testing::WithParamInterface<CloudCase> {};

TEST_P(CloudPanelTest, ShowsTheWatchedLevelAndTheNext) {
    const CloudCase& c = GetParam();
    rs::PopUpData::SetUpgradeCloudLevelWatchedCount(c.watched);
    auto* panel = MakePanel<rs::UpgradeCloudLevelPanelController>(PanelImageType::TwoImage,
                                                                  PanelStatType::OneLine);
    panel->gameObject()->SetActive(true);
    // Read without running a frame: the content is in place as soon as SetActive returns.
    EXPECT_EQ(panel->firstImage->sprite, c.first);
    EXPECT_EQ(panel->lastImage->sprite, c.last);
    EXPECT_EQ(panel->prevLevelText->text, c.prevText);
    EXPECT_EQ(panel->nextLevelText->text, c.nextText);
}

// The label is the index plus one, while the picture uses the index itself: a count of 2 gives
// c2.png with LV3, and the next level c3.png with LV4, the last entry of the list.
INSTANTIATE_TEST_SUITE_P(Counts, CloudPanelTest,
                         ::testing::Values(CloudCase{0, "c0.png", "c1.png", "LV1", "LV2"},
                                           CloudCase{2, "c2.png", "c3.png", "LV3", "LV4"}));

struct GlovesCase {
    int watched;
    const char* prevText;
    const char* nextText;
    const char* name;
    const char* sprite;
};

class GlovesPanelTest : public UpgradePanelsTest,
                        public ::testing::WithParamInterface<GlovesCase> {};

// The two texts are a pair, the watched level's income and the next one's, but the name and
// picture come from the watched level alone.
TEST_P(GlovesPanelTest, ShowsTheIncomesNameAndPictureOfTheWatchedLevel) {
    const GlovesCase& c = GetParam();
    rs::PopUpData::SetUpgradeGlovesLevelWatchedCount(c.watched);
    auto* panel = MakePanel<rs::UpgradeGlovesPanelController>(PanelImageType::OneImage,
                                                              PanelStatType::OneLine);
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(panel->prevLevelText->text, c.prevText);
    EXPECT_EQ(panel->nextLevelText->text, c.nextText);
    EXPECT_EQ(panel->infoText->text, c.name);
    EXPECT_EQ(panel->mainImage->sprite, c.sprite);
}

// A count of 1 takes incomes 1.5 and 2.0; the second prints as "2" because an empty decimal is
// dropped. A count of -3 is treated as level 0, so its row expects the same content as the row for
// 0.
INSTANTIATE_TEST_SUITE_P(Counts, GlovesPanelTest,
                         ::testing::Values(GlovesCase{1, "1.5", "2", "Leather", "g1.png"},
                                           GlovesCase{0, "1", "1.5", "Wool", "g0.png"},
                                           GlovesCase{-3, "1", "1.5", "Wool", "g0.png"}));

TEST_F(UpgradePanelsTest, CountWithoutANextLevelIsReportedAndShowsNothing) {
    // Both counts name the last level: 2 of the gloves indexes 0 to 2, and 3 of the cloud indexes
    // 0 to 3. The watched level itself exists; only the next one is absent, and that is enough to
    // show nothing.
    rs::PopUpData::SetUpgradeGlovesLevelWatchedCount(2);
    rs::PopUpData::SetUpgradeCloudLevelWatchedCount(3);
    auto* gloves = MakePanel<rs::UpgradeGlovesPanelController>(PanelImageType::OneImage,
                                                               PanelStatType::OneLine);
    auto* cloud = MakePanel<rs::UpgradeCloudLevelPanelController>(PanelImageType::TwoImage,
                                                                  PanelStatType::OneLine);
    platform::LogCapture log;
    gloves->gameObject()->SetActive(true);
    cloud->gameObject()->SetActive(true);
    // One error from each panel. The graphics stay empty, so no half-filled panel shows the
    // watched level without the next.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
    EXPECT_TRUE(gloves->prevLevelText->text.empty());
    EXPECT_TRUE(cloud->firstImage->sprite.empty());
}

TEST_F(UpgradePanelsTest, SettersActOnlyOnTheirOwnType) {
    struct Case {
        PanelImageType image;
        PanelStatType stat;
        // Which setters may write for this pair of types: main for the single picture, two for the
        // first and last picture, and one, twoLine and threeLine for the texts.
        bool main, two, one, twoLine, threeLine;
    };
    // The image type and the stat type act independently, so the rows mix them: each stat type
    // appears once and each image type twice. NoStat is the row in which no text setter may write.
    const Case cases[] = {
        {PanelImageType::OneImage, PanelStatType::NoStat, true, false, false, false, false},
        {PanelImageType::TwoImage, PanelStatType::OneLine, false, true, true, false, false},
        {PanelImageType::OneImage, PanelStatType::TwoLine, true, false, false, true, false},
        {PanelImageType::TwoImage, PanelStatType::ThreeLine, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        auto* panel = MakePanel<rs::ThreeStatScriptExample>(c.image, c.stat);
        panel->gameObject()->SetActive(true);
        // Checked before the setters run, so whatever the fields hold afterwards was written by
        // them.
        EXPECT_TRUE(panel->prevLevelText->text.empty()) << "the example's own content is empty";
        // Every setter is called on every panel; one that does not fit the panel's types must do
        // nothing, not fail.
        panel->SetMainImage("m");
        panel->SetImages("a", "b");
        panel->SetOneLineTexts("p", "n");
        panel->SetTwoLineTexts("p1", "p2", "n1", "n2");
        panel->SetThreeLineTexts("q1", "q2", "q3", "r1", "r2", "r3");
        // Comparing with the flag tests both directions: a fitting setter has to write, and any
        // other must leave the graphic without the value.
        EXPECT_EQ(panel->mainImage->sprite == "m", c.main);
        EXPECT_EQ(panel->firstImage->sprite == "a" && panel->lastImage->sprite == "b", c.two);
        EXPECT_EQ(panel->prevLevelText->text == "p" && panel->nextLevelText->text == "n", c.one);
        // Samples the second previous line and the first next line, so swapped lines or swapped
        // sides would be noticed.
        EXPECT_EQ(panel->prevLevelTwoLineTextArr[1]->text == "p2" &&
                      panel->nextLevelTwoLineTextArr[0]->text == "n1",
                  c.twoLine);
        EXPECT_EQ(panel->prevLevelTextThreeLineArray[2]->text == "q3" &&
                      panel->nextLevelTextThreeLineArray[2]->text == "r3",
                  c.threeLine);
    }
}

}  // namespace
