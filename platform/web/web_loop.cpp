// The browser loop over requestAnimationFrame (Emscripten's main loop at the display's rate)
// and the page's visibility, reported through Emscripten's HTML5 API.
#include "platform/web/web_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/engine.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_storage.h"

namespace platform {
namespace {
// The first frame has no frame before it to measure from: one display refresh.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;

struct WebLoop {
    Engine& engine;
    WebBackend& backend;
    WebLoopHooks hooks;
    double last = 0;  // ms of the last frame's start, 0 before the first
};

void RunOneFrame(void* data) {
    WebLoop& loop = *static_cast<WebLoop*>(data);
    if (loop.engine.paused())
        return;
    const double start = emscripten_get_now();
    const double dt = loop.last > 0 ? (start - loop.last) / 1000.0 : kFirstFrameSeconds;
    loop.last = start;
    loop.engine.RunFrame(dt);
    if (loop.hooks.frameDone)
        loop.hooks.frameDone(emscripten_get_now() - start, loop.backend.lastRenderMs());
}

// Hiding saves (the game's focus and pause handlers write the save file and the preferences)
// and stores the folder before the page may be closed; the frame after showing measures its
// delta from then, so the hidden time is not played as one long frame.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
    WebLoop& loop = *static_cast<WebLoop*>(data);
    Engine& engine = loop.engine;
    if (event->hidden && !engine.paused()) {
        loop.backend.ReleasePointer();
        engine.SetPaused(true);
        engine.NotifyFocus(false);
        engine.NotifyPause(true);
        WebStorage::StoreNow();
    } else if (!event->hidden && engine.paused()) {
        loop.last = 0;
        engine.SetPaused(false);
        engine.NotifyFocus(true);
        engine.NotifyPause(false);
    }
    return EM_FALSE;
}
}  // namespace

void StartWebLoop(Engine& engine, WebBackend& backend, WebLoopHooks hooks) {
    auto* loop = new WebLoop{engine, backend, std::move(hooks)};  // lives as long as the page
    emscripten_set_visibilitychange_callback(loop, EM_FALSE, OnVisibility);
    emscripten_set_main_loop_arg(RunOneFrame, loop, 0, EM_FALSE);
}

}  // namespace platform
