// Tests for the desktop back end's event handling and the desktop loop, with events pushed
// into a real window's queue: F11 and Alt+Enter toggle fullscreen and remember it, R asks for
// a restart, closing the window quits after telling the components, and focus loss pauses the
// game and tells them too. They need a display (xvfb-run) and are skipped without one.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/sdl/desktop_loop.h"
#include "platform/services/prefs.h"

namespace platform {
namespace {

// Records the application notifications it receives, in order.
class NotificationProbe final : public Component {
public:
    // SetUp points this at the fixture's log_ right after adding the component. The handlers
    // dereference it unchecked, so it must be set before any notification can arrive.
    std::vector<std::string>* log = nullptr;
    void OnApplicationFocus(bool hasFocus) override {
        log->push_back(hasFocus ? "focus" : "no focus");
    }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

// Fills in both the key symbol and the scancode, so the event is consistent whichever of them a
// handler reads. SDL_PushEvent copies the event, so the local may go out of scope. No key-up
// follows.
void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

class SdlBackendTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from here, so without a window there is no probe and the test body does
    // not run. TearDown still runs then, with backend_ empty.
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        Open();
        if (!backend_)
            GTEST_SKIP() << error_;
        backend_->PumpEvents();  // drop what the window system queued on opening
        GameObject* go = engine_->ActiveScene().CreateGameObject("Probe");
        go->AddComponent<NotificationProbe>()->log = &log_;
    }
    void TearDown() override {
        // The engine holds a plain pointer to the back end, and the back end was created from a
        // reference to the engine. So the pointer is cleared first, then the back end goes, then
        // the engine.
        if (engine_)
            engine_->SetBackend(nullptr);
        backend_.reset();
        engine_.reset();
    }
    // May be called again after Close on the same engine, whose prefs carry the window state from
    // one window to the next. On failure backend_ stays empty and error_ is what the skip message
    // shows.
    void Open() {
        SdlBackendOptions options;
        options.virtualSize = {270, 480};
        options.sizeGiven = true;
        backend_ = SdlBackend::Create(*engine_, options, error_);
        if (backend_)
            engine_->SetBackend(backend_.get());
    }
    void Close() {
        engine_->SetBackend(nullptr);
        backend_.reset();
    }

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlBackend> backend_;
    std::string error_;
    std::vector<std::string> log_;
};

TEST_F(SdlBackendTest, FullscreenKeysToggleAndTheStateIsRemembered) {
    PushKey(SDLK_F11);
    backend_->PumpEvents();
    Close();
    // The fallback of -1 tells a value that was never stored from a stored 0, so both checks prove
    // a write. The value is read after Close, with the engine still alive.
    EXPECT_EQ(engine_->prefs().GetInt("wingrun.window.fullscreen", -1), 1);
    Open();
    ASSERT_TRUE(backend_);
    // This window must open from the remembered 1 for the toggle to store 0. Had it opened
    // windowed, the same keys would have stored 1.
    PushKey(SDLK_RETURN, KMOD_LALT);
    backend_->PumpEvents();
    Close();
    EXPECT_EQ(engine_->prefs().GetInt("wingrun.window.fullscreen", -1), 0);
}

TEST_F(SdlBackendTest, RAsksForARestartAndPlainEnterDoesNot) {
    PushKey(SDLK_RETURN);
    EXPECT_FALSE(backend_->PumpEvents().restartRequested);
    PushKey(SDLK_r);
    EXPECT_TRUE(backend_->PumpEvents().restartRequested);
    // The preceding pump reported a restart, so false here shows both that Ctrl+R is not a request
    // and that the earlier one was not carried over.
    PushKey(SDLK_r, KMOD_LCTRL);
    EXPECT_FALSE(backend_->PumpEvents().restartRequested);
}

TEST_F(SdlBackendTest, EscAsksForAScreenshotAndNothingElse) {
    PushKey(SDLK_ESCAPE);
    const WindowEvents events = backend_->PumpEvents();
    EXPECT_TRUE(events.screenshotRequested);
    EXPECT_FALSE(events.restartRequested);
    EXPECT_FALSE(events.quit);
    PushKey(SDLK_r);
    EXPECT_FALSE(backend_->PumpEvents().screenshotRequested);
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheLoopAfterTheQuitNotification) {
    int frames = 0;
    DesktopLoopHooks hooks;
    // The quit is queued when the hook sees frame 3, and the loop must then report 4 frames, with
    // frameDone called as often. The limit of 100 only ends a loop that missed the quit, which the
    // counts would then show.
    hooks.shouldStop = [&](int frame) {
        if (frame == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return frame >= 100;
    };
    hooks.frameDone = [&](const platform::FrameTiming&) { ++frames; };
    EXPECT_EQ(RunDesktopLoop(*engine_, *backend_, hooks), 4);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(log_, std::vector<std::string>{"quit"});
}

TEST_F(SdlBackendTest, FocusLossPausesTheGameAndTellsTheComponents) {
    bool pausedAfterLoss = false;
    DesktopLoopHooks hooks;
    // Frame numbers must keep rising while the game is paused, or frame 4 would not come and focus
    // would not return. The pause is sampled before the focus gain is queued. The final "quit" in
    // the log comes from a loop ended by this hook, with no window closed.
    hooks.shouldStop = [&](int frame) {
        if (frame == 2)
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (frame == 4)
            pausedAfterLoss = engine_->paused();
        if (frame == 4)
            PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        return frame >= 6;
    };
    RunDesktopLoop(*engine_, *backend_, hooks);
    EXPECT_TRUE(pausedAfterLoss);
    EXPECT_FALSE(engine_->paused());
    const std::vector<std::string> expected = {"no focus", "pause", "focus", "resume", "quit"};
    EXPECT_EQ(log_, expected);
}

TEST_F(SdlBackendTest, APausedGameRunsFramesWithoutTime) {
    // Queued before the loop starts, so the pause has to take hold before the first frame moves
    // the clock; the comparison below is exact.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    DesktopLoopHooks hooks;
    hooks.shouldStop = [](int frame) { return frame >= 3; };
    const double before = engine_->time();
    RunDesktopLoop(*engine_, *backend_, hooks);
    EXPECT_EQ(engine_->time(), before);
}

TEST_F(SdlBackendTest, TheTimerHoldsTheTargetFrameRate) {
    // At 20 per second a frame lasts 50 ms, so ten take 500 ms. The bound of 400 leaves two frames
    // of slack, and there is no upper bound, as a busy machine may be slower.
    engine_->SetTargetFrameRate(20);
    DesktopLoopHooks hooks;
    hooks.shouldStop = [](int frame) { return frame >= 10; };
    const Uint64 start = SDL_GetTicks64();
    RunDesktopLoop(*engine_, *backend_, hooks);
    // Ten frames at 20 per second take at least about half a second (vsync alone would not
    // slow the loop to 20 on any display).
    EXPECT_GE(SDL_GetTicks64() - start, 400u);
}

TEST_F(SdlBackendTest, ScriptedInputReplacesTheDevices) {
    engine_->scriptedInput().pointer.Press(0, {12, 34});
    backend_->UseScriptedInput(true);
    engine_->RunFrame();
    EXPECT_TRUE(engine_->input().pointerDown());
    EXPECT_EQ(engine_->input().pointerPosition(), Vec2(12, 34));
    // The scripted press is not released, so a pointer that reads as up in the next frame shows
    // that the engine has gone back to the devices.
    backend_->UseScriptedInput(false);
    engine_->RunFrame();
    EXPECT_FALSE(engine_->input().pointerDown());
}

}  // namespace
}  // namespace platform
