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

}  // namespace
}  // namespace platform
