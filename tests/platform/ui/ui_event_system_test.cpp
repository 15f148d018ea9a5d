// Pointer routing: the top-most raycast target takes the press (a button over the touch
// surface wins; an image that is not a raycast target lets it through; a raycast panel blocks),
// canvases by sort order, handlers found on parents, click only when released over the same
// target, drags after the threshold, and objects switched off mid-press; taps made of queued
// finger events, a whole tap inside one frame among them.
#include "platform/ui/ui_event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ui/ui_test_scene.h"

namespace platform {
namespace {

using testing::RectSpec;
using testing::UiScene;

// Records every pointer call it receives, tagged with its object's name.
class Probe final : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler {
public:
    // The probe borrows the vector and never frees it. Several probes can therefore write to one
    // log, which then shows the order of calls across objects as well as within one.
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const PointerEventData&) override { Note("begin"); }
    // Keeps just the delta of the latest drag call, so a test that reads it sees the last step of
    // the movement and not the sum.
    void OnDrag(const PointerEventData& d) override {
        Note("drag");
        lastDelta = d.delta;
    }
    void OnEndDrag(const PointerEventData&) override { Note("end"); }
    Vec2 lastDelta{0, 0};

private:
    void Note(const char* what) { log_->push_back(gameObject()->name() + ":" + what); }
    std::vector<std::string>* log_;
};

// The scene holds a full-screen surface with a probe and a button drawn over it. The button
// carries no probe, so a press it takes leaves nothing in the log until its click adds "onClick".
// Any "surface:" entry means the press got past the button.
class RoutingTest : public ::testing::Test {
protected:
    RoutingTest() {
        // The surface has to be added before the button: both share one canvas, and later siblings
        // are drawn and hit above earlier ones.
        surface = ui.AddFullScreen("surface");
        surface->gameObject()->AddComponent<Probe>(&log);
        // A 200 x 100 unit button in the middle: pixels (220..320, 455..505) on 540 x 960.
        buttonImage =
            ui.AddImage("button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        button = buttonImage->gameObject()->AddComponent<Button>();
        button->onClick.Add([this] { log.push_back("onClick"); });
    }
    UiScene ui;
    std::vector<std::string> log;
    Image* surface;
    Image* buttonImage;
    Button* button;
    // The middle of the screen, where button and surface overlap. The other point, (100, 100),
    // lies left of the button's 220..320 span and below its 455..505 span, so just the surface is
    // there.
    const Vec2 onButton{270, 480};
    const Vec2 offButton{100, 100};
};

TEST_F(RoutingTest, AButtonOverTheTouchSurfaceTakesThePress) {
    ui.Tap(onButton);
    EXPECT_EQ(log, (std::vector<std::string>{"onClick"}));
    ui.Tap(offButton);
    EXPECT_EQ(log,
              (std::vector<std::string>{"onClick", "surface:down", "surface:up", "surface:click"}));
}

// The decoration is stretched over the whole canvas and added last, so it lies above the button.
// The final false switches its raycastTarget off, which is what lets the tap reach the button.
TEST_F(RoutingTest, AnImageThatIsNoRaycastTargetLetsThePressThrough) {
    ui.AddImage("decoration", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, false);
    ui.Tap(onButton);
    EXPECT_EQ(log, (std::vector<std::string>{"onClick"}));
}

// The panel has no pointer handler at all. The press still stops at it, because the top-most
// raycast target is chosen first and handlers are then sought on that object and its parents, not
// on what lies behind.
TEST_F(RoutingTest, ARaycastPanelOnTopBlocksWhatLiesBehind) {
    Image* panel = ui.AddImage("panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    ui.Tap(onButton);
    EXPECT_TRUE(log.empty());
    // Raycast reports the object that was hit even when nothing on it handles pointers.
    EXPECT_EQ(ui.engine.ui().Raycast(onButton), panel->gameObject());
    panel->raycastTarget = false;  // the result panel stops blocking once it has opened
    ui.Tap(onButton);
    EXPECT_EQ(log, (std::vector<std::string>{"onClick"}));
}

TEST_F(RoutingTest, AHigherSortOrderCanvasIsHitFirst) {
    Canvas* overlay = ui.AddCanvas("overlay", 10);
    ui.AddFullScreen("blocker", overlay->gameObject())->gameObject()->AddComponent<Probe>(&log);
    ui.Tap(onButton);
    EXPECT_EQ(log, (std::vector<std::string>{"blocker:down", "blocker:up", "blocker:click"}));
    // Dropping the overlay below the first canvas reverses the hit order for the next tap,
    // although the objects keep their creation order.
    overlay->sortingOrder = -1;
    log.clear();
    ui.Tap(onButton);
    EXPECT_EQ(log, (std::vector<std::string>{"onClick"}));
}

TEST_F(RoutingTest, RaycastAllListsTopMostFirst) {
    // RaycastAll is called here without a tap before it, so the rectangles have to be laid out by
    // hand first.
    ui.Layout();
    const auto hits = ui.engine.ui().RaycastAll(onButton);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], buttonImage);
    EXPECT_EQ(hits[1], surface);
    // A point outside the screen lies in no rectangle, so even the full-screen surface is not
    // listed.
    EXPECT_EQ(ui.engine.ui().RaycastAll(Vec2(-5, -5)).size(), 0u);
}

// The icon fills the button and is itself a raycast target, so it is the object hit. It has no
// handler, and the search climbs to the Button on its parent, which takes the click.
TEST_F(RoutingTest, AHandlerOnAParentReceivesPressesOnItsChildren) {
    Image* label = ui.AddImage("icon", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, true,
                               buttonImage->gameObject());
    ui.Tap(onButton);
    EXPECT_EQ(log, (std::vector<std::string>{"onClick"}));
    EXPECT_EQ(ui.engine.ui().Raycast(onButton), label->gameObject());
}

// The pointer slides from the button to the surface while held. The pressed object stays the
// button, so the surface gets neither down nor up, and the button gets its release without a
// click. That release must still clear the pressed state and the tint.
TEST_F(RoutingTest, ReleasingAwayFromThePressedButtonDoesNotClick) {
    ui.Pointer(onButton, true);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(buttonImage->tint(), button->pressedColor);
    ui.Pointer(offButton, true);
    ui.Pointer(offButton, false);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(buttonImage->tint(), button->normalColor);
}

// A disabled button stays a raycast target. The empty log proves two things: onClick did not run,
// and the press did not fall through to the surface below.
TEST_F(RoutingTest, ANonInteractableButtonBlocksButDoesNotClick) {
    button->interactable = false;
    ui.Tap(onButton);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(buttonImage->tint(), button->disabledColor);
    EXPECT_EQ(buttonImage->drawColor().a, button->disabledColor.a);
}

// The 5 px move raises nothing. The move to x = 130 raises begin and the first drag together, and
// the move to x = 160 raises the second drag with a delta of 160 - 130 = 30. Dragging does not
// cancel the click, since the release is still over the surface; end comes after up and click.
TEST_F(RoutingTest, DragsBeginPastTheThresholdAndReachTheSurface) {
    ui.Pointer({100, 100}, true);
    ui.Pointer({105, 100}, true);  // under the threshold
    ui.Pointer({130, 100}, true);
    ui.Pointer({160, 100}, true);
    ui.Pointer({160, 100}, false);
    EXPECT_EQ(log, (std::vector<std::string>{"surface:down", "surface:begin", "surface:drag",
                                             "surface:drag", "surface:up", "surface:click",
                                             "surface:end"}));
    EXPECT_EQ(surface->gameObject()->GetComponent<Probe>()->lastDelta, Vec2(30, 0));
}

TEST_F(RoutingTest, AnObjectSwitchedOffDuringThePressGetsNoRelease) {
    ui.Pointer(offButton, true);
    surface->gameObject()->SetActive(false);
    ui.Pointer(offButton, false);
    EXPECT_EQ(log, (std::vector<std::string>{"surface:down"}));
    // The pressed object must be forgotten even though no release was delivered, or the next press
    // would start with a stale target.
    EXPECT_EQ(ui.engine.ui().pointerPress(), nullptr);
}

TEST_F(RoutingTest, ADestroyedTargetIsSafeBetweenFrames) {
    ui.Pointer(offButton, true);
    // Destroy is deferred, so the object still exists when this call returns. The frame after it
    // must run before the raycast can find nothing.
    Destroy(surface->gameObject());
    ui.engine.RunFrame();  // the surface goes at the end of this frame
    EXPECT_EQ(ui.engine.ui().Raycast(offButton), nullptr);
    ui.Pointer(offButton, false);
    EXPECT_EQ(log, (std::vector<std::string>{"surface:down"}));
}

TEST_F(RoutingTest, EventTriggerTurnsCallsIntoEvents) {
    auto* trigger = surface->gameObject()->AddComponent<EventTrigger>();
    int downs = 0, ups = 0;
    trigger->onPointerDown.Add([&](const PointerEventData& d) {
        ++downs;
        EXPECT_EQ(d.position, Vec2(100, 100));
    });
    trigger->onPointerUp.Add([&](const PointerEventData&) { ++ups; });
    ui.Tap(offButton);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // This still holds after the release, because it depends on where the pointer is and not on
    // whether it is down.
    EXPECT_TRUE(ui.engine.ui().IsPointerOverGameObject());
}

// Taps as fingers make them: each frame is the pointer steps a back end queued before it, run
// in order through the single-pointer rule and the routing.
struct Step {
    enum Kind { Press, Move, Release } kind;
    Vec2 at;
    // Zero by default, so cases with one finger can leave it out.
    PointerId finger = 0;
};
// Each inner list holds the steps queued before one frame; an empty list is a frame that passes
// without new input.
struct TapCase {
    const char* name;
    std::vector<std::vector<Step>> frames;
    std::vector<std::string> log;
};

class TapRouting : public RoutingTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapRouting, ClicksOnlyWhenPressAndReleaseLandOnTheSameTarget) {
    SinglePointer& pointer = ui.engine.scriptedInput().pointer;
    for (const std::vector<Step>& frame : GetParam().frames) {
        for (const Step& step : frame) {
            if (step.kind == Step::Press)
                pointer.Press(step.finger, step.at);
            else if (step.kind == Step::Move)
                pointer.Move(step.finger, step.at);
            else
                pointer.Release(step.finger, step.at);
        }
        // The frame runs after its whole list is queued. A press and a release from the same list
        // must both be handled here, in order, or the tap would be lost.
        ui.engine.RunFrame();
    }
    EXPECT_EQ(log, GetParam().log);
}

// kOnEdge is still inside the button (220..320, 455..505) but about 32 px from kOn, so a finger
// that slides that far on the button still has to click.
constexpr Vec2 kOn{270, 480}, kOff{100, 100}, kOnEdge{300, 470};

// In the off-to-on case the surface stays the pressed object, so it gets the drag and the release,
// but no click follows and the button stays silent. In the two-finger case finger 2 is ignored
// while finger 1 is down; once finger 1 has lifted, the same steps by finger 2 click the button.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapRouting,
    ::testing::Values(
        TapCase{"TapInsideOneFrame", {{{Step::Press, kOn}, {Step::Release, kOn}}}, {"onClick"}},
        TapCase{"TapOverSeveralFrames",
                {{{Step::Press, kOn}}, {}, {{Step::Move, kOnEdge}}, {{Step::Release, kOnEdge}}},
                {"onClick"}},
        TapCase{"PressOnTheButtonReleaseOffIt",
                {{{Step::Press, kOn}}, {{Step::Move, kOff}, {Step::Release, kOff}}},
                {}},
        TapCase{"PressOffTheButtonReleaseOnIt",
                {{{Step::Press, kOff}, {Step::Move, kOn}}, {{Step::Release, kOn}}},
                {"surface:down", "surface:begin", "surface:drag", "surface:up", "surface:end"}},
        TapCase{"ASecondFingerNeitherPressesNorLiftsTheFirst",
                {{{Step::Press, kOff, 1}},
                 {{Step::Press, kOn, 2}, {Step::Release, kOn, 2}},
                 {{Step::Release, kOff, 1}},
                 {{Step::Press, kOn, 2}, {Step::Release, kOn, 2}}},
                {"surface:down", "surface:up", "surface:click", "onClick"}}),
    [](const ::testing::TestParamInfo<TapCase>& c) { return c.param.name; });

// The scale is the smaller of 1080 / 1080 and 1080 / 1920, so 0.5625. The first tap at 110 is
// inside the 112.5 px square and the second at 115 is just outside, which is why one click is
// expected.
TEST(Routing, WorksAtAnotherScreenSize) {
    UiScene ui({1080, 1080});
    Image* img = ui.AddImage("corner", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
    auto* b = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    ui.Tap({110, 110});  // 200 units = 112.5 px from the corner
    ui.Tap({115, 115});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform
