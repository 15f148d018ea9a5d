// The authored offers: the four offer kinds each on their own level, and the offer system
// template (signifier, rewards, content, record, advertisement manager and the pop-up) loaded
// from the game's content: a cloud-level offer opens its pop-up on the first content panel
// with the art and labels of cloud levels 0 and 1, and its decline button 2 s later.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "offers/pop_up_type_data.h"
#include "offers/register_types.h"
#include "offers/rewarded_data_manager.h"
#include "offers/rewarded_panel_controller.h"
#include "offers/rewarded_signifier_manager.h"
#include "offers/upgrade_cloud_level_panel_controller.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/frame/register_types.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

namespace {

namespace rs = General::Managers::RewardedScripts;

// Loads offers through the real content path. Both registrations run in the constructor body,
// after the library already holds its reference to the registry, so they must come before the
// first load rather than before the library is built.
class OfferContentTest : public ::testing::Test {
protected:
    OfferContentTest() {
        platform::RegisterPlatformTypes(registry);
        RegisterOffersTypes(registry);
    }

    // The library is built from the registry and the engine's address, so both must stay declared
    // above it; destruction then runs in reverse and drops the library first.
    platform::Engine engine;
    platform::TypeRegistry registry;
    platform::ContentLibrary library{registry, WINGRUN_SOURCE_CONTENT, &engine};
};

TEST_F(OfferContentTest, EachOfferKindIsMadeOnItsOwnLevel) {
    // Sets drop duplicates, so four entries after four files prove that no two share a value; two
    // offers on one level would leave a size of 3.
    std::set<int> levels;
    std::set<rs::PopUpPropType> kinds;
    for (const char* file :
         {"dual_shot", "larger_somethings", "upgrade_cloud_level", "upgrade_gloves"}) {
        auto kind =
            library.LoadAsset<rs::PopUpTypeData>(std::string("data/offers/") + file + ".json");
        // Stops the test here, because the lines below dereference the loaded asset.
        ASSERT_TRUE(kind) << file;
        EXPECT_FALSE(kind->IsMax()) << file;
        EXPECT_EQ(kind->RewardedTimeType(), rs::RewardedTimeType::OnStart) << file;
        levels.insert(kind->FirstTimeShowLevelNumber());
        kinds.insert(kind->PopUpPropType());
    }
    EXPECT_EQ(levels.size(), 4u);
    EXPECT_EQ(kinds.size(), 4u);
}

TEST_F(OfferContentTest, CloudOfferOpensTheAuthoredPopUp) {
    platform::Prefab system = library.LoadPrefab("prefabs/ui/offer_system.json");
    // On failure the message carries the first recorded load error, or nothing when none was
    // recorded.
    ASSERT_TRUE(system) << (library.Errors().empty() ? "" : library.Errors().front());
    platform::GameObject* offers = platform::Instantiate(system);
    engine.RunFrame();
    ASSERT_NE(rs::RewardedDataManager::Instance(), nullptr);
    auto* signifier = offers->GetComponent<rs::RewardedSignifierManager>();
    ASSERT_NE(signifier, nullptr);
    ASSERT_EQ(signifier->PopUpList().size(), 4u);
    rs::RewardedPanelController* popUp = signifier->popUp.Get();
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->gameObject()->activeSelf());

    signifier->ShowPopUp(rs::PopUpPropType::UpgradeCloudLevel);
    engine.RunFrame();
    ASSERT_TRUE(popUp->gameObject()->activeSelf());
    platform::GameObject* first = popUp->popUpPanels.at(0).Get();
    ASSERT_NE(first, nullptr);
    // Checks the whole parent chain, so a panel that is switched on under a hidden parent would
    // fail here.
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_FALSE(popUp->popUpPanels.at(1)->activeSelf());
    const auto* cloud = first->GetComponent<rs::UpgradeCloudLevelPanelController>();
    ASSERT_NE(cloud, nullptr);
    // Labels count from one while picture files count from zero, so cloud level 0 reads LV1 beside
    // cloud_level_0.png.
    EXPECT_EQ(cloud->prevLevelText->text, "LV1");
    EXPECT_EQ(cloud->nextLevelText->text, "LV2");
    EXPECT_EQ(cloud->firstImage->sprite, "textures/ui/offers/cloud_level_0.png");
    EXPECT_EQ(cloud->lastImage->sprite, "textures/ui/offers/cloud_level_1.png");

    platform::GameObject* decline = popUp->noButton->gameObject();
    EXPECT_FALSE(decline->activeSelf());
    // At 1/60 s a frame, 125 frames are about 2.08 s, just past the 2 s wait; 120 would sit on the
    // boundary.
    engine.RunFrames(125);
    EXPECT_TRUE(decline->activeSelf());
    // Invoking the click directly needs no pointer input, and since no frame runs before the
    // check, the pop-up has to close within the call.
    popUp->noButton->onClick.Invoke();
    EXPECT_FALSE(popUp->gameObject()->activeSelf());
}

}  // namespace
