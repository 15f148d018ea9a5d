// Tests for window input: mouse and fingers share the one pointer through the letterbox, a
// touch is never counted twice through its synthesized mouse event, a tap shorter than a frame
// still reaches the game, and the key table.
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// One point is one pixel and the view is as high as the window, so the scale is 1. Expected
// positions then differ from window positions only by the 370 offset and the flipped y axis.
ViewMapping WideWindow() {
    // 1280x960 window showing the 540x960 view between x = 370 and x = 910.
    ViewMapping m;
    m.windowSize = {1280, 960};
    m.pixelsPerPoint = 1;
    m.drawableHeight = 960;
    m.view = FitLetterbox(1280, 960, {540, 960});
    m.virtualSize = {540, 960};
    return m;
}

// A which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks an event that SDL made up
// from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels like the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// x is 640 - 370 = 270. Window y runs down and virtual y runs up, so 240 becomes 960 - 240 = 720.
TEST(SdlInputTest, MousePressMapsThroughTheLetterbox) {
    SdlInput input;
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 240), WideWindow());
    RawInput raw = input.Sample();
    EXPECT_TRUE(raw.pointerDown);
    EXPECT_EQ(raw.touchCount, 1);
    EXPECT_EQ(raw.pointerPosition, Vec2(270, 720));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 640, 240), WideWindow());
    EXPECT_FALSE(input.Sample().pointerDown);
}

// The touch also arrives as finger events, so accepting this press would count one contact twice.
TEST(SdlInputTest, SynthesizedMouseEventsOfTouchesAreIgnored) {
    SdlInput input;
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 240, SDL_TOUCH_MOUSEID), WideWindow());
    EXPECT_FALSE(input.Sample().pointerDown);
}

// Finger 7 at (0.5, 0.5) is window point (640, 480), which maps to (270, 480). Finger 9 raises the
// count but does not move the pointer while finger 7 is down.
TEST(SdlInputTest, FingersShareThePointerAndTheFirstOneLeads) {
    SdlInput input;
    const ViewMapping m = WideWindow();
    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), m);
    input.Handle(Finger(SDL_FINGERDOWN, 9, 0.9f, 0.1f), m);
    RawInput raw = input.Sample();
    EXPECT_TRUE(raw.pointerDown);
    EXPECT_EQ(raw.touchCount, 2);
    EXPECT_EQ(raw.pointerPosition, Vec2(270, 480));
    input.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f), m);
    EXPECT_EQ(input.Sample().pointerPosition, Vec2(270, 720));
    // Lifting the leader hands the pointer to the finger that is left. Its window point is (1152,
    // 96): x gives 1152 - 370 = 782, which is clamped to the view's 540, and y gives 960 - 96 =
    // 864.
    input.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f), m);
    raw = input.Sample();
    EXPECT_EQ(raw.touchCount, 1);
    EXPECT_EQ(raw.pointerPosition, Vec2(540, 864));  // finger 9 sits over the right bar
    input.Handle(Finger(SDL_FINGERUP, 9, 0.9f, 0.1f), m);
    EXPECT_FALSE(input.Sample().pointerDown);
}

// Neither a button release nor a finger lift is sent, so the cleared state can only come from
// ReleaseAll.
TEST(SdlInputTest, ReleaseAllLetsGoOfMouseAndFingers) {
    SdlInput input;
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 240), WideWindow());
    input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), WideWindow());
    input.ReleaseAll();
    const RawInput raw = input.Sample();
    EXPECT_FALSE(raw.pointerDown);
    EXPECT_EQ(raw.touchCount, 0);
}

// Only the key-down is handled. The first Sample reports it and uses it up, so the order of the
// two checks matters: each of them calls Sample once.
TEST(SdlInputTest, AKeyTappedBetweenFramesIsHeldForOneSample) {
    SdlInput input;
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_N;
    input.Handle(down, WideWindow());
    EXPECT_TRUE(input.Sample().keys[static_cast<std::size_t>(Key::N)]);
    EXPECT_FALSE(input.Sample().keys[static_cast<std::size_t>(Key::N)]);
}

// Both Enter keys share one Key, and F1 stands for keys without an entry, which read as Unknown.
// The digits are checked at 0, 1 and 9 because SDL places the scancode of 0 after that of 9, so a
// plain offset from 0 would be wrong.
TEST(SdlInputTest, KeyTable) {
    const std::pair<SDL_Scancode, Key> table[] = {
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_RETURN, Key::Enter},  {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_F11, Key::F11},       {SDL_SCANCODE_N, Key::N},
        {SDL_SCANCODE_R, Key::R},           {SDL_SCANCODE_0, Key::Alpha0},
        {SDL_SCANCODE_1, Key::Alpha1},      {SDL_SCANCODE_9, Key::Alpha9},
        {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_LALT, Key::LeftAlt},  {SDL_SCANCODE_F1, Key::Unknown},
    };
    for (const auto& [code, key] : table) {
        EXPECT_EQ(SdlInput::KeyOf(code), key) << SDL_GetScancodeName(code);
    }
}

}  // namespace
}  // namespace platform
