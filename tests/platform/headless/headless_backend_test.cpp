// Tests for the null back end: the engine sees its virtual screen and the scripted input, a
// scripted press and release reach the frame's input as edges, and it draws nothing.
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/headless/scripted_pointer.h"

namespace platform {
namespace {

// Drives a real engine through a back end that needs no window, with input written by script. Each
// test attaches the back end, changes the scripted state through a ScriptedPointer where it needs
// input, and runs a frame before reading engine.input(). The back end is detached at the end
// because it is declared after the engine and so destroyed first.
TEST(HeadlessBackendTest, TheEngineSeesTheVirtualScreenSize) {
    Engine engine;
    HeadlessBackend backend(engine, {720, 1280});
    engine.SetBackend(&backend);
    EXPECT_EQ(engine.screenSize(), Vec2(720, 1280));
    engine.SetBackend(nullptr);
}

TEST(HeadlessBackendTest, ScriptedPressAndReleaseArriveAsEdges) {
    Engine engine;
    HeadlessBackend backend(engine, {540, 960});
    engine.SetBackend(&backend);
    ScriptedPointer pointer(engine.scriptedInput(), backend.ScreenSize());

    pointer.Press({100, 200});
    engine.RunFrame();
    EXPECT_TRUE(engine.input().pointerPressedThisFrame());
    EXPECT_EQ(engine.input().pointerPosition(), Vec2(100, 200));
    EXPECT_EQ(engine.input().touchCount(), 1);

    // The pointer was already down in the previous frame, so this frame reports it as held but not
    // as newly pressed; x moves from 100 to 150.
    pointer.MoveBy({50, 0});
    engine.RunFrame();
    EXPECT_FALSE(engine.input().pointerPressedThisFrame());
    EXPECT_TRUE(engine.input().pointerDown());
    EXPECT_EQ(engine.input().pointerPosition(), Vec2(150, 200));

    pointer.Release();
    engine.RunFrame();
    EXPECT_TRUE(engine.input().pointerReleasedThisFrame());
    EXPECT_EQ(engine.lastDrawCalls(), 0);
    engine.SetBackend(nullptr);
}

TEST(HeadlessBackendTest, ScriptedKeysReachTheFrame) {
    Engine engine;
    HeadlessBackend backend(engine, {540, 960});
    engine.SetBackend(&backend);
    ScriptedPointer pointer(engine.scriptedInput(), backend.ScreenSize());
    pointer.SetKey(Key::N, true);
    engine.RunFrame();
    EXPECT_TRUE(engine.input().KeyDown(Key::N));
    // Nothing is scripted between the two frames: the key stays held until it is set to false,
    // while its down edge lasts one frame.
    engine.RunFrame();
    EXPECT_FALSE(engine.input().KeyDown(Key::N));
    EXPECT_TRUE(engine.input().KeyHeld(Key::N));
    engine.SetBackend(nullptr);
}

}  // namespace
}  // namespace platform
