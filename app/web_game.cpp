// The browser game's start-up, in the order the desktop run keeps: devices, engine, back end
// (so the first scene sees the screen), content, first scene, loop. Haptics reach the page's
// vibration through the back end's rumble, as a gamepad's rumble does on the desktop.
#include "app/web_game.h"

#include "app/register_types.h"
#include "platform/audio/audio_device.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/files.h"
#include "platform/services/haptic_device.h"
#include "platform/services/haptic_rumble.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_loop.h"
#include "platform/web/web_storage.h"

namespace wingrun {
namespace {
// Where the page's file image puts the packed folders (the web build's --preload-file).
constexpr const char* kContentFolder = "/content";
constexpr const char* kFontFolder = "/fonts";
// The portrait screen the game is laid out for.
constexpr platform::Vec2 kVirtualSize{540, 960};

const WebGame* g_running = nullptr;
}  // namespace

const WebGame* WebGame::Running() {
    return g_running;
}

const platform::Scene& WebGame::activeScene() const {
    return engine_->ActiveScene();
}

WebGame::WebGame() : registry_(std::make_unique<platform::TypeRegistry>()) {
    RegisterAllTypes(*registry_);
}

WebGame::~WebGame() {
    if (g_running == this)
        g_running = nullptr;
    backend_.reset();
    audio_.reset();
    haptics_.reset();
    engine_.reset();
    content_.reset();
}

bool WebGame::Start(std::string& error) {
    const auto dataDir = platform::Files::ResolveDataFolder(platform::kWebDataFolder);
    if (!dataDir) {
        error = std::string("the data folder ") + platform::kWebDataFolder + " could not be made";
        return false;
    }
    platform::EngineConfig config;
    config.screenSize = kVirtualSize;
    config.dataDir = *dataDir;
    engine_ = std::make_unique<platform::Engine>(config);
    hapticOutput_ = Haptics::RumbleThroughBackend(*engine_);
    haptics_ = std::make_unique<Haptics::HapticDevice>(hapticOutput_.get());
    audio_ = std::make_unique<platform::AudioDevice>();

    platform::WebBackendOptions options;
    options.virtualSize = kVirtualSize;
    options.contentDir = kContentFolder;
    options.fontDir = kFontFolder;
    backend_ = platform::WebBackend::Create(options, error);
    if (!backend_)
        return false;
    engine_->SetBackend(backend_.get());
    platform::WebAudio::Arm(*audio_);

    content_ =
        std::make_unique<platform::ContentLibrary>(*registry_, kContentFolder, engine_.get());
    content_->LoadGame();  // every fault is logged; the game plays on with what loaded
    const auto& build = engine_->BuildList();
    if (build.empty()) {
        error = std::string(kContentFolder) + "/build.json lists no scene that loaded";
        return false;
    }
    engine_->LoadSceneNow(build.front());

    platform::WebLoopHooks hooks;
    hooks.frameDone = [this](double frameMs, double renderMs) {
        ++stats_.frames;
        stats_.frameMsTotal += frameMs;
        stats_.renderMsTotal += renderMs;
    };
    platform::StartWebLoop(*engine_, *backend_, std::move(hooks));
    g_running = this;
    return true;
}

}  // namespace wingrun
