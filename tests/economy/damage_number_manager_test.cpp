// Floating numbers: collectable texts from template 0 in green or red, numbers from any template
// at a target or at the manager, the developer key E, the manager's own singleton slot, and the
// number an upgrade purchase floats over the runner.
#include "economy/damage_number_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "platform/core/log.h"
#include "platform/render/floating_text.h"
#include "tests/fixtures/run_scene.h"
#include "tests/fixtures/test_assets.h"

namespace {

using testing_run::RunSceneTest;

// Extends the run scene with a manager standing at (0, 9, 9) and two templates whose list order
// matters: index 0 is "Collectable", index 1 is "Damage". A test asks the manager for a number and
// reads the result back through Spawned(), which expects exactly one live text, so a test that
// spawns twice has to destroy the first and run a frame in between.
class DamageNumberManagerTest : public RunSceneTest<> {
protected:
    void SetUp() override {
        RunSceneTest::SetUp();
        platform::GameObject* go = scene.engine.ActiveScene().CreateGameObject("Numbers");
        go->transform()->SetPosition({0, 9, 9});
        manager = go->AddComponent<DamageNumberManager>();
        manager->colorGreen = {0, 1, 0, 1};
        manager->colorRed = {1, 0, 0, 1};
        for (const char* name : {"Collectable", "Damage"}) {
            // The templates are made in the template scene; Spawned() searches the active scene,
            // so it counts the copies and not these two.
            platform::GameObject* t = scene.engine.TemplateScene().CreateGameObject(name);
            t->AddComponent<platform::FloatingText>();
            manager->damageNumberList.push_back(MakePrefab(t));
        }
    }
    // The one floating text spawned so far.
    platform::FloatingText* Spawned() {
        auto all = scene.engine.ActiveScene().FindObjectsOfType<platform::FloatingText>();
        // This check does not stop the test, so an empty result is turned into null below and
        // callers assert on that before they dereference.
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? nullptr : all.front();
    }

    DamageNumberManager* manager = nullptr;
};

TEST_F(DamageNumberManagerTest, CollectableTextIsGreenOrRedFromTheFirstTemplate) {
    for (bool green : {true, false}) {
        SCOPED_TRACE(green);
        manager->SpawnDamageNumberForCollectable({1, 2, 3}, green, "10$");
        platform::FloatingText* text = Spawned();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->displayText(), "10$");
        EXPECT_EQ(text->color, green ? manager->colorGreen : manager->colorRed);
        EXPECT_EQ(text->transform()->position(), platform::Vec3(1, 2, 3));
        EXPECT_EQ(text->gameObject()->name(), "Collectable(Clone)");
        // The text is destroyed and a frame run to complete it, otherwise the second pass would
        // find two texts and Spawned() would fail.
        platform::Destroy(text->gameObject());
        scene.engine.RunFrame();
    }
}

TEST_F(DamageNumberManagerTest, NumberAtATargetWithColourAndSideTexts) {
    platform::GameObject* target = scene.engine.ActiveScene().CreateGameObject("Target");
    target->transform()->SetPosition({4, 0, 12});
    // The value 25 is framed by the two side texts, giving "+25$". Index 1 picks the second
    // template, which the clone's name confirms.
    manager->SpawnDamageNumber(25, 1, target->transform(), {0, 0, 1, 1}, "+", "$");
    platform::FloatingText* text = Spawned();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->displayText(), "+25$");
    EXPECT_EQ(text->color, platform::Color(0, 0, 1, 1));
    EXPECT_EQ(text->transform()->position(), platform::Vec3(4, 0, 12));
    EXPECT_EQ(text->gameObject()->name(), "Damage(Clone)");
}

TEST_F(DamageNumberManagerTest, NumberWithoutATargetSpawnsAtTheManager) {
    // Held through a Ref because the object dies before the spawn; a raw pointer would dangle by
    // the time it is passed on.
    platform::Ref<platform::Transform> gone =
        scene.engine.ActiveScene().CreateGameObject("Gone")->transform();
    platform::Destroy(gone->gameObject());
    scene.engine.RunFrame();
    manager->SpawnDamageNumber(3, 1, gone.Get(), platform::Color::White(), "", "");
    platform::FloatingText* text = Spawned();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->transform()->position(), platform::Vec3(0, 9, 9));
}

TEST_F(DamageNumberManagerTest, MissingTemplateIsReportedAndSpawnsNothing) {
    platform::LogCapture log;
    // SetUp registers indices 0 and 1 only, so 5 is past the end of the list.
    manager->SpawnDamageNumber(3, 5, nullptr, platform::Color::White(), "", "");
    EXPECT_TRUE(log.Contains("no floating-text template at index 5"));
    EXPECT_TRUE(scene.engine.ActiveScene().FindObjectsOfType<platform::FloatingText>().empty());
}

TEST_F(DamageNumberManagerTest, KeyEShowsFireRateAheadOfTheRunner) {
    scene.engine.RunFrame();
    // The key goes down between two frames, so the next frame is the first to see it pressed. It
    // is never released, which lets the last check show that holding it adds no second text.
    scene.engine.scriptedInput().keys[static_cast<int>(platform::Key::E)] = true;
    scene.engine.RunFrame();
    platform::FloatingText* text = Spawned();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->displayText(), "Fire Rate");
    EXPECT_EQ(text->color, manager->colorGreen);
    const platform::Vec3 runner = scene.body->transform()->position();
    EXPECT_EQ(text->transform()->position(), runner + platform::Vec3(0, 0, 2.5f));
    scene.engine.RunFrame();
    EXPECT_EQ(scene.engine.ActiveScene().FindObjectsOfType<platform::FloatingText>().size(), 1u)
        << "held key spawns once";
}

TEST_F(DamageNumberManagerTest, SecondManagerRemovesItselfOnly) {
    platform::GameObject* other = scene.engine.ActiveScene().CreateGameObject("Other");
    // A Ref, since the duplicate component is expected to be gone after the next frame while the
    // object that carried it lives on.
    platform::Ref<DamageNumberManager> second = other->AddComponent<DamageNumberManager>();
    scene.engine.RunFrame();
    EXPECT_FALSE(second);
    EXPECT_TRUE(other->IsAlive());
    EXPECT_EQ(DamageNumberManager::instance(), manager);
}

TEST_F(DamageNumberManagerTest, AnUpgradePurchaseFloatsItsNameAndNewLevelOverTheRunner) {
    IncrementalItem rate;
    rate._name = "Fire Rate";
    rate._initialPrice = 50;
    platform::GameObject* economy = scene.engine.ActiveScene().CreateGameObject("economy");
    auto* upgrades = economy->AddComponent<IncrementalManager>();
    upgrades->incrementalList = {AssetOf(rate)};
    auto* money = economy->AddComponent<MoneyManager>();
    scene.engine.RunFrame();
    // 80 pays for one level at 50 and leaves 30, which is below even the first price, so the
    // second press further down must be refused.
    money->SetCurrentMoney(80);

    upgrades->ButtonFunction(0);
    platform::FloatingText* text = Spawned();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->displayText(), "Fire Rate Lv. 2");
    EXPECT_EQ(text->color, manager->colorGreen);
    const platform::Vec3 runner =
        MovementController::Instance()->HorizontalMovementObject()->position();
    EXPECT_GT(text->transform()->position().y, runner.y + 1) << "above the runner's head";

    // Clearing the first text makes the final empty search speak for the second press alone.
    platform::Destroy(text->gameObject());
    scene.engine.RunFrame();
    upgrades->ButtonFunction(0);  // 30 left: not affordable, so nothing floats
    EXPECT_TRUE(scene.engine.ActiveScene().FindObjectsOfType<platform::FloatingText>().empty());
}

}  // namespace
