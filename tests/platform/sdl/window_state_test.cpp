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

TEST(WindowStateTest, TheFrameTheWindowSystemDrewComesBackAndADamagedOneIsDropped) {
    Prefs prefs;
    WindowState saved = Defaults();
    saved.frame = FrameBorders{20, 1, 5, 1};
    SaveWindowState(prefs, saved);
    EXPECT_EQ(LoadWindowState(prefs, Defaults()).frame, saved.frame);
    prefs.SetInt("wingrun.window.frame.top", -4);
    EXPECT_FALSE(LoadWindowState(prefs, Defaults()).frame.has_value());
}

// The window frame used by the cases: a title bar and thin borders (64 wide, 48 high in all).
constexpr FrameBorders kFrame{40, 8, 8, 8};

DisplayArea Display(int width, int height) {
    return {0, 0, width, height};
}

TEST(WindowStateTest, AWindowTooBigForTheDisplayShrinksKeepingThePortraitShapeCentred) {
    const struct {
        DisplayArea usable;
        int width, height;  // what opens
    } cases[] = {
        {Display(1920, 1040), 540, 960},                                  // fits: unchanged
        {Display(1920, 1008), 540, 960},                                  // exactly fits
        {Display(1366, 728), 382, 680},                                   // a laptop, 540:960
        {Display(1280, 760), 400, 712},  {Display(400, 1200), 384, 682},  // narrow: by width
    };
    for (const auto& c : cases) {
        WindowState placed = Defaults();
        placed.x = 100;
        placed.y = 50;
        const WindowState s = FitToDisplay(placed, c.usable, kFrame, {540, 960});
        SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height));
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        if (c.width == 540)
            continue;  // a window that fits keeps its place (checked below)
        EXPECT_EQ(*s.x, kFrame.left + (c.usable.width - 16 - c.width) / 2) << "centred";
        EXPECT_EQ(*s.y, kFrame.top + (c.usable.height - 48 - c.height) / 2);
    }
}

TEST(WindowStateTest, ARememberedWindowThatFitsWinsOverTheDefaultSize) {
    WindowState remembered;
    remembered.x = 10;
    remembered.y = 60;
    remembered.width = 420;
    remembered.height = 600;
    EXPECT_EQ(FitToDisplay(remembered, Display(1366, 728), kFrame, {540, 960}), remembered);
    remembered.height = 700;  // taller than the display allows: shrunk, shape restored
    const WindowState s = FitToDisplay(remembered, Display(1366, 728), kFrame, {540, 960});
    EXPECT_EQ(s.height, 680);
    EXPECT_EQ(s.width, 382);
}

TEST(WindowStateTest, AWindowWithNoRememberedPlaceOpensCentredOnTheUsableArea) {
    const DisplayArea beside{1920, 30, 1280, 1100};  // a second display, a task bar above
    const WindowState s = FitToDisplay(Defaults(), beside, kFrame, {540, 960});
    EXPECT_EQ(*s.x, 1920 + 8 + (1280 - 16 - 540) / 2);
    EXPECT_EQ(*s.y, 30 + 40 + (1100 - 48 - 960) / 2);
}

TEST(WindowStateTest, ARememberedPlacePartlyOffTheUsableAreaMovesBackJustEnough) {
    const DisplayArea usable{0, 0, 1024, 768};
    const struct {
        int x, y;          // remembered client position of a 405 x 720 window
        int keptX, keptY;  // where it opens
    } cases[] = {
        {309, 40, 309, 40},  // on screen with its frame: kept
        {309, 84, 309, 40},  // the bottom edge below the screen
        {-200, 0, 8, 40},    // off to the left, title bar above the top
        {900, 40, 611, 40},  // off to the right
    };
    for (const auto& c : cases) {
        WindowState remembered;
        remembered.x = c.x;
        remembered.y = c.y;
        remembered.width = 405;
        remembered.height = 720;
        const WindowState s = FitToDisplay(remembered, usable, kFrame, {540, 960});
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(*s.x, c.keptX);
        EXPECT_EQ(*s.y, c.keptY);
        EXPECT_EQ(s.height, 720);
    }
}

TEST(WindowStateTest, ADisplayTooSmallToHelpOrAFullscreenStateIsLeftAsItIs) {
    EXPECT_EQ(FitToDisplay(Defaults(), Display(60, 100), kFrame, {540, 960}), Defaults());
    WindowState fullscreen = Defaults();
    fullscreen.fullscreen = true;
    EXPECT_EQ(FitToDisplay(fullscreen, Display(1024, 768), kFrame, {540, 960}), fullscreen);
}

}  // namespace
}  // namespace platform
