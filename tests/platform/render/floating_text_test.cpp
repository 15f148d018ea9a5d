// Floating text: spawning a template at a world position with a text or number and a colour,
// the copy's drift, fade and end, its reuse by the next spawn, and a template that stays put.
#include "platform/render/floating_text.h"

#include <gtest/gtest.h>

#include "platform/core/allocation_count.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

class FloatingTextTest : public ::testing::Test {
protected:
    FloatingTextTest() {
        GameObject* t = engine.TemplateScene().CreateGameObject("DamageNumber");
        templ = t->AddComponent<FloatingText>();
        templ->lifetime = 1.0f;
        templ->velocity = {0, 2, 0};
        templ->drag = 0;
        templ->fadeInTime = 0;
        templ->fadeOutTime = 0.5f;
        templ->rightText = "$";
    }
    Engine engine;
    FloatingText* templ;
};

TEST_F(FloatingTextTest, SpawnsAtThePositionWithTextAndColour) {
    FloatingText* copy = templ->Spawn({1, 2, 3}, "10", Color::Green());
    ASSERT_NE(copy, templ);
    EXPECT_EQ(copy->gameObject()->scene(), &engine.ActiveScene());
    EXPECT_EQ(copy->transform()->position(), Vec3(1, 2, 3));
    auto* label = copy->GetComponent<TextMesh>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "10$");
    EXPECT_EQ(label->color.g, 1.0f);
    EXPECT_EQ(label->color.r, 0.0f);
    EXPECT_EQ(templ->GetComponent<TextMesh>(), nullptr);  // the template is untouched
}

TEST_F(FloatingTextTest, NumbersShowInTheShortestFormBetweenSideTexts) {
    FloatingText* copy = templ->Spawn({0, 0, 0}, 12.5f);
    copy->SetLeftText("Fire Rate +");
    copy->SetRightText("");
    EXPECT_EQ(copy->GetComponent<TextMesh>()->text, "Fire Rate +12.5");
    copy->SetColor(Color::Red());
    EXPECT_EQ(copy->GetComponent<TextMesh>()->color.r, 1.0f);
}

TEST_F(FloatingTextTest, DriftsFadesAndEndsSwitchedOff) {
    FloatingText* copy = templ->Spawn({0, 0, 0}, "hi");
    engine.RunSeconds(0.5);
    EXPECT_NEAR(copy->transform()->position().y, 1.0f, 0.05f);
    EXPECT_NEAR(copy->GetComponent<TextMesh>()->color.a, 1.0f, 0.05f);
    engine.RunSeconds(0.25);
    EXPECT_NEAR(copy->GetComponent<TextMesh>()->color.a, 0.5f, 0.05f);
    engine.RunSeconds(0.3);
    EXPECT_FALSE(copy->gameObject()->activeSelf());
}

// An ended copy serves the next spawn as a fresh one: its own drift, age, scale and side texts
// start over from the template, and the spawn allocates nothing.
TEST_F(FloatingTextTest, AnEndedCopyServesTheNextSpawnAsAFreshOne) {
    templ->startScale = 0.5f;
    templ->fadeInTime = 0.2f;
    FloatingText* first = templ->Spawn({0, 0, 0}, 7.0f);
    first->SetLeftText("Fire Rate +");
    engine.RunSeconds(1.1);
    ASSERT_FALSE(first->gameObject()->activeSelf());

    const std::uint64_t before = AllocationCount();
    FloatingText* again = templ->Spawn({3, 0, 0}, "10", Color::Green());
    EXPECT_EQ(AllocationCount(), before);
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->age(), 0.0f);
    EXPECT_EQ(again->GetComponent<TextMesh>()->text, "10$");
    engine.RunSeconds(0.5);
    EXPECT_NEAR(again->transform()->position().y, 1.0f, 0.05f) << "the drift starts over";
    EXPECT_NEAR(again->transform()->position().x, 3.0f, 1e-4f);
    EXPECT_EQ(again->transform()->localScale(), Vec3(1)) << "grown from the start scale again";
}

TEST_F(FloatingTextTest, ASwitchedOffTemplateSpawnsAVisibleCopy) {
    templ->gameObject()->SetActive(false);
    FloatingText* copy = templ->Spawn({0, 0, 0}, "x");
    EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
}

TEST_F(FloatingTextTest, ATemplateInTheSceneNeitherMovesNorExpires) {
    GameObject* inScene = engine.ActiveScene().CreateGameObject("inScene");
    auto* t = inScene->AddComponent<FloatingText>();
    t->lifetime = 0.1f;
    engine.RunSeconds(0.5);
    EXPECT_TRUE(t->IsAlive());
    EXPECT_EQ(inScene->transform()->position(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace platform
