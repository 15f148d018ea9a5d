// Tweens of user-interface and material properties: image fill amount, graphic colour and
// alpha, rect anchored position, material colours and floats, in both tween systems, each
// reading its start value and stopping with its owner.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/tween/id_tween.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"

namespace platform {
namespace {

// Drives properties of UI components and materials through tweens and reads them back after a
// counted number of 1/60 s frames. Checks part way through allow kTol, while several end values
// are compared exactly. The last two tests turn to lifetime: a material is kept alive by its
// running tweens, whereas a destroyed component ends its tween.
constexpr float kTol = 1e-4f;

class TweenTargetsTest : public ::testing::Test {
protected:
    GameObject* Make() { return engine.ActiveScene().CreateGameObject("ui"); }
    Engine engine;
};

TEST_F(TweenTargetsTest, FillAmountTweensFromTheCurrentFill) {
    Image* bar = Make()->AddComponent<Image>();
    bar->SetFillAmount(0.2f);
    Tween t = Tweens::FillAmount(bar, 0.6f, 0.25f).SetEase(Ease::Linear);
    engine.RunFrames(6);  // 0.1 s of 0.25 s
    // 0.1 s of 0.25 s is 40% of the way: 0.2 + 0.4 * 0.4 = 0.36.
    EXPECT_NEAR(bar->fillAmount, 0.36f, kTol);
    engine.RunFrames(9);
    EXPECT_NEAR(bar->fillAmount, 0.6f, kTol);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTargetsTest, GraphicColourAndAlphaInBothSystems) {
    Image* a = Make()->AddComponent<Image>();
    Image* b = Make()->AddComponent<Image>();
    a->SetColor(Color(1, 0, 0, 1));
    b->SetAlpha(1);
    Tweens::GraphicColor(a, Color(0, 0, 1, 0), 1).SetEase(Ease::Linear);
    // No ease is set here, yet alpha is expected at exactly half after half the time, unlike the
    // sequence system's OutQuad default.
    IdTweens::Alpha(b, 0, 1);
    engine.RunFrames(30);
    EXPECT_NEAR(a->color.r, 0.5f, kTol);
    EXPECT_NEAR(a->color.b, 0.5f, kTol);
    EXPECT_NEAR(b->alpha(), 0.5f, kTol);
    // Id tweens are looked up by the game object, not by the graphic they animate.
    EXPECT_TRUE(IdTweens::IsTweening(b->gameObject()));
    engine.RunFrames(30);
    EXPECT_EQ(a->color, Color(0, 0, 1, 0));
    EXPECT_EQ(b->alpha(), 0.0f);
}

TEST_F(TweenTargetsTest, AnchoredPositionMovesOnlyTheRequestedAxis) {
    RectTransform* rect = Make()->AddComponent<RectTransform>();
    rect->anchoredPosition = {40, 115};
    Tweens::AnchoredPositionY(rect, 315, 0.5f).SetEase(Ease::OutBounce);
    engine.RunFrames(30);
    // The exact comparison shows that the bounce settles on 315 and that x keeps its 40.
    EXPECT_EQ(rect->anchoredPosition, Vec2(40, 315));
}

TEST_F(TweenTargetsTest, MaterialTweensHoldTheMaterialWhileTheyRun) {
    GameObject* flag = Make();
    auto material = std::make_shared<Material>("Flag");
    const ShaderPropertyId cutoff = shader_ids::CutoffHeight();
    material->SetFloat(cutoff, -1);
    // A weak pointer lets the test observe the material without keeping it alive.
    std::weak_ptr<Material> watch = material;
    IdTweens::MaterialFloat(flag, material, cutoff, 1, 0.3f);
    Tweens::MaterialColor(material, Color(0, 0, 0, 1), 0.3f).SetEase(Ease::Linear);
    material.reset();  // only the tweens hold it now
    // Nine frames are 0.15 s, half of both tweens: the cutoff passes 0 on its way from -1 to 1.
    engine.RunFrames(9);
    ASSERT_FALSE(watch.expired());
    EXPECT_NEAR(watch.lock()->GetFloat(cutoff), 0, kTol);
    EXPECT_NEAR(watch.lock()->color().r, 0.5f, kTol);
    engine.RunFrames(9);
    EXPECT_TRUE(watch.expired()) << "ended tweens let the material go";
}

TEST_F(TweenTargetsTest, ADestroyedImageStopsItsFillTween) {
    GameObject* go = Make();
    Image* bar = go->AddComponent<Image>();
    bar->SetFillAmount(0);
    Tween t = Tweens::FillAmount(bar, 1, 1);
    engine.RunFrames(5);
    Destroy(go);
    // Destruction takes effect at the end of a frame, so the first frame removes the object and
    // the second lets the tween find its target gone.
    engine.RunFrames(2);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace platform
