// Sliders and buttons: value clamping and rounding, change events only on change, the fill
// rectangle following the value through layout, and pointer input setting the value.
#include "platform/ui/ui_selectable.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_test_scene.h"

namespace platform {
namespace {

using testing::RectSpec;
using testing::UiScene;

class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        // 800 x 40 units centred: pixels 70..470 across, 470..490 up, on 540 x 960.
        RectTransform* rt =
            ui.AddRect("slider", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 40}});
        rt->gameObject()->AddComponent<Image>();
        slider = rt->gameObject()->AddComponent<Slider>();
        fill = ui.AddRect("fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, rt->gameObject());
        fill->gameObject()->AddComponent<Image>()->raycastTarget = false;
        slider->fillRect = fill;
        slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
    }
    UiScene ui;
    Slider* slider;
    RectTransform* fill;
    std::vector<float> changes;
};

TEST_F(SliderTest, SetValueClampsAndRaisesOnlyOnChange) {
    slider->SetValue(0.4f);
    slider->SetValue(0.4f);
    slider->SetValue(3);
    slider->SetValue(-1);
    EXPECT_EQ(changes, (std::vector<float>{0.4f, 1, 0}));
    slider->SetValueWithoutNotify(0.7f);
    EXPECT_FLOAT_EQ(slider->value, 0.7f);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(SliderTest, WholeNumbersAndNormalizedValue) {
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->wholeNumbers = true;
    slider->SetValue(12.6f);
    EXPECT_EQ(slider->value, 13);
    EXPECT_NEAR(slider->normalizedValue(), 0.3f, 1e-6f);
    slider->SetNormalizedValue(0.5f);
    EXPECT_EQ(slider->value, 15);
}

TEST_F(SliderTest, TheFillFollowsTheValueOnTheNextLayout) {
    slider->SetValue(0.25f);
    ui.Layout();
    EXPECT_NEAR(fill->canvasRect().x, 70, 1e-3f);
    EXPECT_NEAR(fill->canvasRect().width, 100, 1e-3f);
    slider->direction = SliderDirection::RightToLeft;
    ui.Layout();
    EXPECT_NEAR(fill->canvasRect().x, 370, 1e-3f);
    EXPECT_NEAR(fill->canvasRect().width, 100, 1e-3f);
}

TEST_F(SliderTest, PressAndDragSetTheValue) {
    ui.Pointer({170, 480}, true);  // a quarter of the way along
    EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
    ui.Pointer({370, 480}, true);
    EXPECT_NEAR(slider->value, 0.75f, 1e-4f);
    ui.Pointer({600, 480}, true);  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->value, 1);
    ui.Pointer({600, 480}, false);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider->interactable = false;
    ui.Pointer({170, 480}, true);
    ui.Pointer({370, 480}, true);
    ui.Pointer({370, 480}, false);
    EXPECT_FLOAT_EQ(slider->value, 0);
    EXPECT_TRUE(changes.empty());
}

TEST(Button, ACopyStartsUnpressedWithoutListeners) {
    UiScene ui;
    Image* img = ui.AddImage("b", {});
    auto* b = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    ui.Pointer({270, 480}, true);
    GameObject* copy = ui.engine.Instantiate(*img->gameObject(), ui.canvasObject->transform());
    auto* cb = copy->GetComponent<Button>();
    EXPECT_FALSE(cb->isPressed());
    EXPECT_EQ(cb->onClick.Count(), 0u);
    ui.Pointer({270, 480}, false);
}

}  // namespace
}  // namespace platform
