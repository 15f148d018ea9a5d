// The game in the browser: the engine, the type registry, the content library, the haptic and
// audio devices and the browser back end, started once the page has loaded the content and
// the stored data folder. It lives as long as the page (a browser game never quits).
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"

namespace platform {
class AudioDevice;
class ContentLibrary;
class Engine;
class Scene;
class TypeRegistry;
class WebBackend;
}  // namespace platform
namespace Haptics {
class HapticDevice;
class HapticOutput;
}  // namespace Haptics

namespace wingrun {

// The frame times of the page so far, for the browser test's report.
struct WebFrameStats {
    long frames = 0;
    double frameMsTotal = 0;  // the whole frame's work, render included
    double renderMsTotal = 0;
};

class WebGame {
public:
    WebGame();
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Opens the back end, loads the content and enters the first scene of the build list,
    // then starts the page's frame loop. False with a one-line reason when it cannot start.
    bool Start(std::string& error);

    // The game whose loop runs, or null before one has started.
    static const WebGame* Running();
    const platform::Engine& engine() const { return *engine_; }
    const platform::Scene& activeScene() const;
    const platform::WebBackend& backend() const { return *backend_; }
    const WebFrameStats& stats() const { return stats_; }

private:
    std::unique_ptr<platform::TypeRegistry> registry_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::ContentLibrary> content_;
    std::unique_ptr<Haptics::HapticOutput> hapticOutput_;
    std::unique_ptr<Haptics::HapticDevice> haptics_;
    std::unique_ptr<platform::AudioDevice> audio_;
    std::unique_ptr<platform::WebBackend> backend_;
    WebFrameStats stats_;
};

}  // namespace wingrun
