// Tests for the remembered window state: what is stored comes back, missing values fall back
// to the defaults, and damaged values never give an unusable window.
#include "platform/sdl/window_state.h"

#include <gtest/gtest.h>

#include "platform/services/prefs.h"

namespace platform {
namespace {

WindowState Defaults() {
    WindowState d;
    d.width = 540;
    d.height = 960;
    return d;
}

TEST(WindowStateTest, AnEmptyStoreGivesTheDefaultsCentred) {
    Prefs prefs;
    const WindowState s = LoadWindowState(prefs, Defaults());
    EXPECT_EQ(s, Defaults());
    EXPECT_FALSE(s.x.has_value());
}

TEST(WindowStateTest, SavedStateComesBack) {
    Prefs prefs;
    WindowState saved;
    saved.x = -300;  // a second monitor to the left
    saved.y = 40;
    saved.width = 720;
    saved.height = 1280;
    saved.fullscreen = true;
    SaveWindowState(prefs, saved);
    EXPECT_EQ(LoadWindowState(prefs, Defaults()), saved);
}

TEST(WindowStateTest, DamagedValuesFallBackToTheDefaults) {
    Prefs prefs;
    prefs.SetInt("wingrun.window.width", 3);
    prefs.SetInt("wingrun.window.height", 2000000);
    prefs.SetInt("wingrun.window.x", 999999);
    prefs.SetString("wingrun.window.y", "left");  // wrong type reads as missing
    const WindowState s = LoadWindowState(prefs, Defaults());
    EXPECT_EQ(s.width, 540);
    EXPECT_EQ(s.height, 960);
    EXPECT_FALSE(s.x.has_value());
    EXPECT_FALSE(s.y.has_value());
}

TEST(WindowStateTest, AHalfStoredSizeIsNotUsed) {
    Prefs prefs;
    prefs.SetInt("wingrun.window.width", 800);
    EXPECT_EQ(LoadWindowState(prefs, Defaults()).width, 540);
}

TEST(WindowStateTest, SavingACentredWindowKeepsNoPosition) {
    Prefs prefs;
    WindowState s = Defaults();
    s.width = 600;
    s.height = 1000;
    SaveWindowState(prefs, s);
    EXPECT_FALSE(prefs.HasKey("wingrun.window.x"));
    EXPECT_EQ(LoadWindowState(prefs, Defaults()).width, 600);
}

// The window frame used by the cases: thin borders and a title bar.
constexpr Vec2 kFrame{16, 48};

TEST(WindowStateTest, AWindowTooBigForTheDisplayShrinksKeepingThePortraitShape) {
    const struct {
        Vec2 usable;
        int width, height;  // what opens
    } cases[] = {
        {{1920, 1040}, 540, 960},                           // fits with its frame: unchanged
        {{1920, 1008}, 540, 960},                           // exactly fits
        {{1366, 728}, 382, 680},                            // a laptop: 680 high, 540:960
        {{1280, 760}, 400, 712},  {{400, 1200}, 384, 682},  // a narrow display limits by width
    };
    for (const auto& c : cases) {
        WindowState placed = Defaults();
        placed.x = 100;
        placed.y = 50;
        const WindowState s = FitToDisplay(placed, c.usable, kFrame, {540, 960});
        EXPECT_EQ(s.width, c.width) << c.usable.x << "x" << c.usable.y;
        EXPECT_EQ(s.height, c.height) << c.usable.x << "x" << c.usable.y;
        const bool kept = c.width == 540;
        EXPECT_EQ(s.x.has_value(), kept) << "a shrunk window is centred";
    }
}

TEST(WindowStateTest, ARememberedWindowThatFitsWinsOverTheDefaultSize) {
    WindowState remembered;
    remembered.x = 10;
    remembered.y = 20;
    remembered.width = 420;
    remembered.height = 600;
    EXPECT_EQ(FitToDisplay(remembered, {1366, 728}, kFrame, {540, 960}), remembered);
    remembered.height = 700;  // taller than the display allows: shrunk, shape restored
    const WindowState s = FitToDisplay(remembered, {1366, 728}, kFrame, {540, 960});
    EXPECT_EQ(s.height, 680);
    EXPECT_EQ(s.width, 382);
}

TEST(WindowStateTest, ADisplayTooSmallToHelpLeavesTheStateToTheWindowSystem) {
    const WindowState s = FitToDisplay(Defaults(), {60, 100}, kFrame, {540, 960});
    EXPECT_EQ(s, Defaults());
}

}  // namespace
}  // namespace platform
