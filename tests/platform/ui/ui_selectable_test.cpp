// Sliders and buttons: value clamping and rounding, change events only on change, the fill
// rectangle following the value through layout, pointer input setting the value, and the
// authored calls of a loaded button's click (in scenes, nested templates and copies).
#include "platform/ui/ui_selectable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/register_types.h"
#include "tests/fixtures/memory_content.h"
#include "tests/fixtures/scripted_finger.h"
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
        // Raycasts hit graphics, so the slider needs an image of its own to receive the pointer.
        rt->gameObject()->AddComponent<Image>();
        slider = rt->gameObject()->AddComponent<Slider>();
        fill = ui.AddRect("fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, rt->gameObject());
        // The fill is drawn over the slider and would otherwise be the first thing hit; with this
        // off, presses land on the slider's own image.
        fill->gameObject()->AddComponent<Image>()->raycastTarget = false;
        slider->fillRect = fill;
        slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
    }
    UiScene ui;
    Slider* slider;
    RectTransform* fill;
    std::vector<float> changes;
};

// The default range is 0 to 1. The second 0.4 changes nothing and stays silent, 3 is clamped to 1
// and -1 to 0, and listeners receive the clamped value, not the one passed in.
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

// 12.6 rounds to 13, and the normalized value is then taken from the rounded one: (13 - 10) / (20
// - 10) = 0.3. Setting 0.5 goes the other way, 10 + 0.5 * 10 = 15.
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

// The slider is 400 px wide from x = 70, so a quarter is 100 px. From right to left the fill is
// held at the other end and starts at 470 - 100 = 370. Both the value and the direction show in
// the fill only after a layout pass.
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

// The value is the pointer's share of the slider's width: (170 - 70) / 400 = 0.25, then (370 - 70)
// / 400 = 0.75. The press alone already sets it, before any drag.
TEST_F(SliderTest, PressAndDragSetTheValue) {
    ui.Pointer({170, 480}, true);  // a quarter of the way along
    EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
    ui.Pointer({370, 480}, true);
    EXPECT_NEAR(slider->value, 0.75f, 1e-4f);
    // x = 600 is beyond the slider and the screen, but the drag belongs to the pressed slider
    // until release, so it keeps following the pointer.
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

// The copy is taken while the original is held down, to separate what is authored (colours,
// interactable, target graphic) from what belongs to the running object (pressed state, listeners
// added in code).
TEST(Button, ACopyStartsUnpressedWithoutListenersAndKeepsTheAuthoredFields) {
    UiScene ui;
    Image* img = ui.AddImage("b", {});
    auto* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    b->normalColor = Color(0.1f, 0.2f, 0.3f, 1);
    b->pressedColor = Color(0.4f, 0.5f, 0.6f, 1);
    b->disabledColor = Color(0.7f, 0.8f, 0.9f, 0.5f);
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    ui.Pointer({270, 480}, true);
    GameObject* copy = ui.engine.Instantiate(*img->gameObject(), ui.canvasObject->transform());
    auto* cb = copy->GetComponent<Button>();
    EXPECT_FALSE(cb->isPressed());
    EXPECT_EQ(cb->onClick.Count(), 0u);
    EXPECT_TRUE(cb->interactable);
    // The reference to the image is moved to the image inside the copy. Had it been copied as it
    // was, pressing the copy would tint the original.
    EXPECT_EQ(cb->targetGraphic.Get(), copy->GetComponent<Image>()) << "the copy tints its own";
    EXPECT_EQ(cb->normalColor, b->normalColor);
    EXPECT_EQ(cb->pressedColor, b->pressedColor);
    EXPECT_EQ(cb->disabledColor, b->disabledColor);
    ui.Pointer({270, 480}, false);
}

// What the loaded buttons call: each operation notes "<object>:<operation>" in one log.
class Panel : public Component {
public:
    // One list for all panels, including those created by loading a scene, which a test cannot
    // hand a log to. It outlives each test, so the fixture has to clear it.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void Open() { Log().push_back(gameObject()->name() + ":Open"); }
    void Close() { Log().push_back(gameObject()->name() + ":Close"); }
};

// A 200 x 100 unit button (100 x 50 pixels on the default 540 x 960 screen) whose click calls
// its dialog's Close; the dialog sits in the middle of its parent.
const char* const kDialog = R"({"id": "dialog", "name": "Dialog", "components": [
    {"type": "RectTransform", "sizeDelta": [600, 400]}, {"type": "Test.Panel"}],
  "children": [{"id": "ok", "name": "Ok", "components": [
    {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
    {"type": "Button", "onClick": [{"ref": "dialog", "component": "Test.Panel",
                                    "method": "Close"}]}]}]})";

// A canvas holding the objects `children` (JSON objects), beside two panels "Shop" and "Help".
std::string MenuScene(const std::string& children) {
    // The text is pasted unchecked into the canvas's "children" array, so several objects need
    // commas between them. The two panels come first and stand outside the canvas, which means a
    // click has to find them by id elsewhere in the scene.
    return R"({"objects": [
        {"id": "shop", "name": "Shop", "components": [{"type": "Test.Panel"}]},
        {"id": "help", "name": "Help", "components": [{"type": "Test.Panel"}]},
        {"id": "canvas", "name": "Canvas",
         "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
         "children": [)" +
           children + "]}]}";
}

class AuthoredClickTest : public ::testing::Test, public MemoryContent {
protected:
    AuthoredClickTest() {
        // The types and the callable methods must be registered before a scene is loaded, because
        // the JSON names them by string.
        RegisterUiTypes(registry);
        registry.Component<Panel>("Test.Panel")
            .Method("Open", &Panel::Open)
            .Method("Close", &Panel::Close);
        Panel::Log().clear();
        source.Set("prefabs/dialog.json", kDialog);
    }

    // ASSERT_TRUE needs a function that returns void. When it fails it leaves just this helper,
    // and the test itself goes on.
    void LoadMenu(const std::string& children) {
        source.Set("scenes/Menu.json", MenuScene(children));
        ASSERT_TRUE(library.LoadScene("Menu"))
            << (library.Errors().empty() ? "" : library.Errors()[0]);
        engine.LoadSceneNow("Menu");
        engine.RunFrame();
    }

    GameObject* Find(const char* path) { return engine.ActiveScene().Find(path); }

    // A player's tap in the middle of `object`'s rectangle as laid out now.
    void TapOn(GameObject* object) {
        // Brings the rectangles up to date first. Without it, a test that has just set
        // anchoredPosition would tap the place where the object was before.
        Canvas::ForceUpdateCanvases();
        const Vec2 at = object->GetComponent<RectTransform>()->screenCenter();
        testing_run::PointerDown(engine, at);
        // A frame runs between press and release, so the button sees them as two separate steps of
        // input.
        engine.RunFrame();
        testing_run::PointerUp(engine);
        engine.RunFrame();
    }

    std::vector<std::string>& log = Panel::Log();
};

// The calls run in the order of the JSON list, not grouped by target: Help is called first and
// last with Shop in between. The listener added in code runs after all three.
TEST_F(AuthoredClickTest, ATappedButtonRunsItsCallsInOrderBeforeTheCodeListeners) {
    LoadMenu(R"({"id": "button", "name": "Button", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
        {"type": "Button", "onClick": [
            {"ref": "help", "component": "Test.Panel", "method": "Close"},
            {"ref": "shop", "component": "Test.Panel", "method": "Open"},
            {"ref": "help", "component": "Test.Panel", "method": "Open"}]}]})");
    GameObject* button = Find("Canvas/Button");
    ASSERT_NE(button, nullptr);
    button->GetComponent<Button>()->onClick.Add([this] { log.push_back("code"); });
    TapOn(button);
    EXPECT_EQ(log, (std::vector<std::string>{"Help:Close", "Shop:Open", "Help:Open", "code"}));
    log.clear();
    // The button covers 220..320 by 455..505 px, so this press hits nothing and must add no entry.
    testing_run::PointerDown(engine, {20, 20});  // away from the button
    engine.RunFrame();
    testing_run::PointerUp(engine);
    engine.RunFrame();
    EXPECT_TRUE(log.empty());
}

TEST_F(AuthoredClickTest, ACallWhoseTargetWasDestroyedIsSkipped) {
    LoadMenu(R"({"id": "button", "name": "Button", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
        {"type": "Button", "onClick": [
            {"ref": "help", "component": "Test.Panel", "method": "Close"},
            {"ref": "shop", "component": "Test.Panel", "method": "Open"}]}]})");
    // Help is the first of the two calls, so the test also shows that skipping a dead target does
    // not stop the calls after it.
    Destroy(Find("Help"));
    // Destruction takes effect at the end of a frame, so one has to pass before the tap.
    engine.RunFrame();
    TapOn(Find("Canvas/Button"));
    EXPECT_EQ(log, (std::vector<std::string>{"Shop:Open"}));
}

// An override of onClick replaces the whole list: tapping Second's button logs no "Second:Close".
// The move by 600 units, 300 px, keeps the two Ok buttons apart, as both would otherwise lie at
// the centre and the later one would take the taps.
TEST_F(AuthoredClickTest, CallsReachIntoNestedTemplatesAndOverridesReplaceThem) {
    // "first" keeps the template's call on its own dialog; "second" is moved up and its Ok
    // button calls the scene's shop and, through "<entry id>/<id>", the first dialog.
    LoadMenu(R"({"id": "first", "prefab": "prefabs/dialog.json", "name": "First"},
        {"id": "second", "prefab": "prefabs/dialog.json", "name": "Second", "overrides": {
            "dialog": {"components": {"RectTransform": {"anchoredPosition": [0, 600]}}},
            "ok": {"components": {"Button": {"onClick": [
                {"ref": "shop", "component": "Test.Panel", "method": "Open"},
                {"ref": "first/dialog", "component": "Test.Panel", "method": "Open"}]}}}}})");
    // The template's "dialog" id is resolved within its own instance, so this button closes First
    // although Second was made from the same template.
    TapOn(Find("Canvas/First/Ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"First:Close"}));
    log.clear();
    TapOn(Find("Canvas/Second/Ok"));
    EXPECT_EQ(log, (std::vector<std::string>{"Shop:Open", "First:Open"}));
}

// The dialogs are instantiated in code from one loaded template, so each copy's "dialog" reference
// has to be bound again to that copy.
TEST_F(AuthoredClickTest, EachCopyOfATemplateCallsItsOwnDialog) {
    LoadMenu("");
    Prefab dialog = library.LoadPrefab("prefabs/dialog.json");
    ASSERT_TRUE(dialog);
    Transform* canvas = Find("Canvas")->transform();
    GameObject* left = Instantiate(dialog, canvas);
    GameObject* right = Instantiate(dialog, canvas);
    left->SetName("Left");
    right->SetName("Right");
    // 300 units are 150 px, which puts the two 100 px wide buttons at x = 120 and x = 420, clear
    // of each other.
    left->GetComponent<RectTransform>()->anchoredPosition = {-300, 0};
    right->GetComponent<RectTransform>()->anchoredPosition = {300, 0};
    // Going right, left and right again would reveal a target shared between the copies, whichever
    // of them was bound last.
    TapOn(right->transform()->Find("Ok")->gameObject());
    TapOn(left->transform()->Find("Ok")->gameObject());
    TapOn(right->transform()->Find("Ok")->gameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"Right:Close", "Left:Close", "Right:Close"}));
}

}  // namespace
}  // namespace platform
