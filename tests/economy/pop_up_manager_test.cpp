// Feedback pop-ups: each spawner uses its own template at the given position with the given
// number or text (or the template's own words), the cheer lists pick uniformly from their own
// list, missing templates are reported without a spawn, and the manager loads from content.
#include "economy/pop_up_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "economy/register_types.h"
#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/frame/register_types.h"
#include "platform/render/floating_text.h"
#include "shell/register_types.h"
#include "tests/fixtures/memory_content.h"
#include "tests/fixtures/test_assets.h"

namespace {

// Builds a live manager in an engine's active scene, calls its spawners and reads the results back
// by searching that scene for floating texts. Templates live in the engine's separate template
// scene, so a search finds spawned copies and not their sources. A copy carries its template's
// name plus a suffix, which is how the tests tell which template was used. A second fixture skips
// the hand-built manager: it loads one from in-memory JSON and inspects the prefab references that
// result.
class PopUpManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = engine.ActiveScene().CreateGameObject("PopUps")->AddComponent<PopUpManager>();
        // The affixes wrap the number a spawner passes in: 12.5 is displayed as "+12.5$". The
        // other templates leave both empty, so their words appear bare.
        manager->moneyFeedback = Template("Money", "", "+", "$");
        manager->badFeedback = Template("Bad", "", "", "");
        manager->doorFeedback = Template("Door", "", "", "");
        manager->modelFinishFeedback = Template("BonusWay", "Bonus Way!", "", "");
        for (const char* cheer : {"Great", "Awesome", "Perfect"})
            manager->positiveFeedbackList.push_back(Template(cheer, cheer, "", ""));
        for (const char* boo : {"Oops", "Ouch"})
            manager->negativeFeedbackList.push_back(Template(boo, boo, "", ""));
    }
    // The text given here is what a copy shows when its spawner passes no words of its own, as
    // with the bonus way and the cheers. The name matters too, because the tests identify copies
    // by it.
    platform::Prefab Template(const std::string& name, const std::string& text,
                              const std::string& left, const std::string& right) {
        platform::GameObject* t = engine.TemplateScene().CreateGameObject(name);
        auto* floating = t->AddComponent<platform::FloatingText>();
        floating->text = text;
        floating->leftText = left;
        floating->rightText = right;
        return MakePrefab(t);
    }
    std::vector<platform::FloatingText*> Spawned() {
        return engine.ActiveScene().FindObjectsOfType<platform::FloatingText>();
    }
    // Spawned copies counted by the template they came from ("Great(Clone)" -> "Great").
    std::map<std::string, int> SpawnedByTemplate() {
        std::map<std::string, int> counts;
        for (platform::FloatingText* text : Spawned()) {
            std::string name = text->gameObject()->name();
            // Cuts from the suffix to the end of the name. Without the suffix, find returns npos
            // and erase throws std::out_of_range, so the floating texts in the active scene must
            // all be spawned copies when this runs.
            name.erase(name.find("(Clone)"));
            ++counts[name];
        }
        return counts;
    }

    platform::Engine engine;
    // Not owned: the component belongs to its game object in the engine's scene.
    PopUpManager* manager = nullptr;
};

// One row of the spawner table. The call is wrapped in a function because the spawners differ in
// what they take after the position: a number, a text or nothing.
struct SpawnCase {
    const char* name;
    std::function<void(PopUpManager&, const platform::Vec3&)> spawn;
    const char* cloneName;
    const char* shows;
};

TEST_F(PopUpManagerTest, EachPopUpUsesItsOwnTemplateAtThePosition) {
    const std::vector<SpawnCase> cases = {
        {"money", [](PopUpManager& m, const platform::Vec3& p) { m.MoneyPopUp(p, 12.5f); },
         "Money(Clone)", "+12.5$"},
        {"bad", [](PopUpManager& m, const platform::Vec3& p) { m.BadPopUp(p, "Too slow"); },
         "Bad(Clone)", "Too slow"},
        {"door", [](PopUpManager& m, const platform::Vec3& p) { m.DoorPopUp(p, "Fire Rate +2"); },
         "Door(Clone)", "Fire Rate +2"},
        {"bonus way", [](PopUpManager& m, const platform::Vec3& p) { m.BonusWayPopUp(p); },
         "BonusWay(Clone)", "Bonus Way!"},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.spawn(*manager, {1, 2, 30});
        const auto spawned = Spawned();
        // Stops before the index below could read an empty list. It also proves that the previous
        // row's copy is gone.
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0]->gameObject()->name(), c.cloneName);
        EXPECT_EQ(spawned[0]->displayText(), c.shows);
        EXPECT_EQ(spawned[0]->transform()->position(), platform::Vec3(1, 2, 30));
        platform::Destroy(spawned[0]->gameObject());
        // The rows share one scene, so the destroyed copy has to be gone before the next row
        // counts; a leftover would make that count 2.
        engine.RunFrame();
    }
}

TEST_F(PopUpManagerTest, CheersComeUniformlyFromTheirOwnList) {
    // A fixed seed repeats the same picks on each run, so the bounds below cannot fail by chance
    // on one run and pass on another.
    platform::Random::InitState(11);
    // No frame runs between the calls, so all 500 copies are still there to be counted together.
    for (int i = 0; i < 300; ++i) manager->PositiveFeedback({0, 0, 5});
    for (int i = 0; i < 200; ++i) manager->NegativeFeedback({0, 0, 5});
    const std::map<std::string, int> counts = SpawnedByTemplate();
    // Three positive and two negative templates make five names. The assertion also guards the
    // at() calls below, which throw on a missing name.
    ASSERT_EQ(counts.size(), 5u) << "every template of both lists was picked";
    for (const char* cheer : {"Great", "Awesome", "Perfect"}) {
        // 300 picks over three templates average 100 each. One standard deviation is about 8, so
        // 71 to 129 leaves ample room for an even pick but rejects a clearly skewed one.
        EXPECT_GT(counts.at(cheer), 70) << cheer;
        EXPECT_LT(counts.at(cheer), 130) << cheer;
    }
    // A negative call that picked from the positive list would bring this sum below 200. With the
    // sum fixed, the floor of 71 for each word also caps the other at 129.
    EXPECT_EQ(counts.at("Oops") + counts.at("Ouch"), 200) << "negative cheers stay negative";
    EXPECT_GT(counts.at("Oops"), 70);
    EXPECT_GT(counts.at("Ouch"), 70);
    for (platform::FloatingText* text : Spawned()) {
        // Holds because the cheer templates were built with the same string as name and text.
        EXPECT_EQ(text->displayText() + "(Clone)", text->gameObject()->name())
            << "a cheer shows its template's own words";
    }
}

TEST_F(PopUpManagerTest, MissingTemplatesAreReportedAndShowNothing) {
    // An empty reference here and, on the next line, a real object without a FloatingText
    // component: two different ways to have no usable template, reported in the same words.
    manager->badFeedback = platform::Prefab();
    manager->doorFeedback = MakePrefab(engine.TemplateScene().CreateGameObject("NotText"));
    manager->negativeFeedbackList.clear();
    // The list is not empty, but its one entry is. With a single entry the random pick can only be
    // index 0, so the expected message can name it.
    manager->positiveFeedbackList = {platform::Prefab()};
    platform::LogCapture log;
    manager->BadPopUp({0, 0, 0}, "x");
    manager->DoorPopUp({0, 0, 0}, "x");
    manager->NegativeFeedback({0, 0, 0});
    manager->PositiveFeedback({0, 0, 0});
    EXPECT_TRUE(log.Contains("PopUpManager: badFeedback has no floating-text template"));
    EXPECT_TRUE(log.Contains("PopUpManager: doorFeedback has no floating-text template"));
    EXPECT_TRUE(log.Contains("PopUpManager: negativeFeedbackList is empty"));
    EXPECT_TRUE(log.Contains("PopUpManager: positiveFeedbackList[0] has no floating-text"));
    EXPECT_TRUE(Spawned().empty());
}

// The templates from SetUp are all in place, so nothing is missing here. The log check separates
// these silent calls from a missing template, which also spawns nothing but is reported.
TEST_F(PopUpManagerTest, LevelAndIncomePopUpsShowNothing) {
    platform::LogCapture log;
    manager->AddLevelPopUp({0, 0, 0}, "Level 2");
    manager->IncomePopUp({0, 0, 0}, "+1");
    EXPECT_TRUE(Spawned().empty());
    EXPECT_FALSE(log.Contains("PopUpManager"));
}

TEST_F(PopUpManagerTest, TheManagerCreatedLastHoldsTheSlot) {
    EXPECT_EQ(PopUpManager::instance(), manager);
    // The new component takes the slot as soon as it is added, before a frame has run.
    auto* second = engine.ActiveScene().CreateGameObject("More")->AddComponent<PopUpManager>();
    EXPECT_EQ(PopUpManager::instance(), second);
    // The first manager still exists, yet the slot is not handed back to it when the second one
    // goes.
    platform::Destroy(second->gameObject());
    engine.RunFrame();
    EXPECT_FALSE(PopUpManager::instance()) << "a destroyed manager reads as absent";
}

class PopUpManagerContent : public ::testing::Test, public MemoryContent {};

TEST_F(PopUpManagerContent, LoadsWithItsTemplates) {
    platform::RegisterPlatformTypes(registry);
    RegisterShellTypes(registry);  // the economy's records lean on the shell's (UpgradeConfig)
    RegisterEconomyTypes(registry);
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(registry.Problems().empty()) << registry.Problems().front();
    for (const char* name : {"money", "bad", "door", "bonus", "great", "oops"}) {
        // For "great" this yields an object named great with one FloatingText whose text is also
        // great.
        source.Set(std::string("prefabs/") + name + ".json",
                   std::string(R"({"name": ")") + name +
                       R"(", "components": [{"type": "FloatingText", "text": ")" + name +
                       R"("}]})");
    }
    // bad.json is referenced twice, as the bad feedback and as the second negative entry, which
    // sets up the comparison of the two references at the end.
    source.Set("prefabs/popups.json", R"({"name": "PopUps", "components": [{"type": "PopUpManager",
        "moneyFeedback": {"prefab": "prefabs/money.json"},
        "badFeedback": {"prefab": "prefabs/bad.json"},
        "doorFeedback": {"prefab": "prefabs/door.json"},
        "modelFinishFeedback": {"prefab": "prefabs/bonus.json"},
        "positiveFeedbackList": [{"prefab": "prefabs/great.json"}],
        "negativeFeedbackList": [{"prefab": "prefabs/oops.json"}, {"prefab": "prefabs/bad.json"}]}]})");
    platform::Prefab prefab = library.LoadPrefab("prefabs/popups.json");
    ASSERT_TRUE(prefab) << (library.Errors().empty() ? "" : library.Errors().front());
    // Read from the loaded prefab itself; nothing is spawned into a scene.
    const auto* loaded = prefab.Get()->GetComponent<PopUpManager>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->moneyFeedback.path(), "prefabs/money.json");
    EXPECT_EQ(loaded->badFeedback.path(), "prefabs/bad.json");
    EXPECT_EQ(loaded->doorFeedback.path(), "prefabs/door.json");
    EXPECT_EQ(loaded->modelFinishFeedback.Get()->name(), "bonus");
    ASSERT_EQ(loaded->positiveFeedbackList.size(), 1u);
    EXPECT_EQ(loaded->positiveFeedbackList[0].Get()->name(), "great");
    ASSERT_EQ(loaded->negativeFeedbackList.size(), 2u);
    EXPECT_EQ(loaded->negativeFeedbackList[1], loaded->badFeedback) << "one shared template";
}

}  // namespace
