// Tests for window input: mouse and fingers feed the one pointer's events through the letterbox,
// a touch is never counted twice through its synthesized mouse event, a click or a key tap
// shorter than a frame still reaches the game, and the key table.
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The scale is 1 and each side bar is (1280 - 540) / 2 = 370 wide. View y runs upwards, against
// window y: window point (640, 240) becomes (640 - 370, 960 - 240) = (270, 720).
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

// `which` names the mouse: 0 stands for an ordinary one here, while SDL_TOUCH_MOUSEID marks an
// event SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels. In the wide window (0.5,
// 0.25) is pixel (640, 240), hence (270, 720) in the view.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Each call fills a new RawInput, so events seen by an earlier poll can only reappear if SdlInput
// itself kept them.
RawInput Poll(SdlInput& input) {
    RawInput raw;
    input.Poll(raw);
    return raw;
}

TEST(SdlInputTest, MouseClickMapsThroughTheLetterboxAndKeepsBothEdgesOfAOneFrameClick) {
    SdlInput input;
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 240), WideWindow());
    // Released ten pixels to the right of the press, so the two positions differ (270 and 280) and
    // a release that reused the press position would be noticed.
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 650, 240), WideWindow());
    const RawInput raw = Poll(input);
    ASSERT_EQ(raw.pointerEvents.size(), 2u) << "a click inside one frame is a press and a release";
    EXPECT_EQ(raw.pointerEvents[0].kind, PointerEventKind::Down);
    EXPECT_EQ(raw.pointerEvents[0].position, Vec2(270, 720));
    EXPECT_EQ(raw.pointerEvents[0].pointer, kMousePointer);
    EXPECT_EQ(raw.pointerEvents[1].kind, PointerEventKind::Up);
    EXPECT_EQ(raw.pointerEvents[1].position, Vec2(280, 720)) << "judged where it was let go";
    EXPECT_EQ(raw.pointersDown, 0);
}

TEST(SdlInputTest, SynthesizedMouseEventsOfTouchesAreIgnored) {
    SdlInput input;
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 240, SDL_TOUCH_MOUSEID), WideWindow());
    EXPECT_TRUE(Poll(input).pointerEvents.empty());
}

TEST(SdlInputTest, TheFirstFingerLeadsAndTheSecondIsIgnored) {
    SdlInput input;
    const ViewMapping m = WideWindow();
    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), m);
    // Finger 9 lands while finger 7 leads: it yields no events, neither now nor when it moves, but
    // it still counts in pointersDown. That is why two events go with a count of 2.
    input.Handle(Finger(SDL_FINGERDOWN, 9, 0.9f, 0.1f), m);
    input.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f), m);
    input.Handle(Finger(SDL_FINGERMOTION, 9, 0.8f, 0.1f), m);
    RawInput raw = Poll(input);
    ASSERT_EQ(raw.pointerEvents.size(), 2u);
    EXPECT_EQ(raw.pointerEvents[0].pointer, 7);
    EXPECT_EQ(raw.pointerEvents[0].position, Vec2(270, 480));
    EXPECT_EQ(raw.pointerEvents[1].kind, PointerEventKind::Move);
    EXPECT_EQ(raw.pointerEvents[1].position, Vec2(270, 720));
    EXPECT_EQ(raw.pointersDown, 2);
    // Lifting the leader lowers the count to 1 but does not promote finger 9, whose own release
    // later yields nothing.
    input.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f), m);
    raw = Poll(input);
    ASSERT_EQ(raw.pointerEvents.size(), 1u);
    EXPECT_EQ(raw.pointerEvents[0].kind, PointerEventKind::Up);
    EXPECT_EQ(raw.pointersDown, 1);
    input.Handle(Finger(SDL_FINGERUP, 9, 0.9f, 0.1f), m);
    EXPECT_TRUE(Poll(input).pointerEvents.empty()) << "the ignored finger never pressed";
}

TEST(SdlInputTest, CancelPointerEndsThePressWithoutARelease) {
    SdlInput input;
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 240), WideWindow());
    // The mouse already leads, so this finger adds no event. The two events are the mouse's press
    // and the Cancel, and the count drops to 0 although neither pointer was released.
    input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), WideWindow());
    input.CancelPointer();
    const RawInput raw = Poll(input);
    ASSERT_EQ(raw.pointerEvents.size(), 2u);
    EXPECT_EQ(raw.pointerEvents[1].kind, PointerEventKind::Cancel);
    EXPECT_EQ(raw.pointersDown, 0);
}

TEST(SdlInputTest, AKeyTappedBetweenFramesIsHeldForOneSample) {
    SdlInput input;
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_N;
    input.Handle(down, WideWindow());
    // No key-up was handed over, yet only the first sample shows the key: a key-down event alone
    // holds it for one Poll, which uses it up.
    EXPECT_TRUE(Poll(input).keys[static_cast<std::size_t>(Key::N)]);
    EXPECT_FALSE(Poll(input).keys[static_cast<std::size_t>(Key::N)]);
}

// Two scancodes may share a key, as Return and keypad Enter do, and one without an entry, such as
// F1, gives Key::Unknown.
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

TEST(SdlInputTest, EveryKeyOfTheEngineHasAScancode) {
    // Goes from key to name to SDL scancode and back. SDL returns SDL_SCANCODE_UNKNOWN for a name
    // it does not know, so a misspelt name fails the comparison. The loop leaves out value 0 and
    // stops before Key::Count, so a key added between them is covered without touching this test.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const auto key = static_cast<Key>(i);
        const SDL_Scancode code = SDL_GetScancodeFromName(SdlInput::ScancodeName(key).c_str());
        EXPECT_EQ(SdlInput::KeyOf(code), key) << KeyName(key);
    }
}

}  // namespace
}  // namespace platform
