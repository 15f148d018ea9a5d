// The game session. The content library outlives nothing it made: it is dropped after the
// engine has torn its scenes down. The speakers close first of all (SDL's audio thread stops
// pulling samples), then the audio and haptic devices go, so nothing the teardown plays reaches a
// back end on its way out.
#include "app/game_session.h"

#include "app/level_lists.h"
#include "app/register_types.h"
#include "app/reload_toast.h"
#include "platform/audio/audio_device.h"
#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/content/registry.h"
#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/services/haptic_device.h"
#include "platform/services/haptic_rumble.h"

namespace wingrun {
namespace {
const std::string kReloadToast = "prefabs/ui/reload_toast.json";

std::string SceneList(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// A fault that only says a file uses a faulty one: `... prefab "x.json" has faults`.
bool FollowsFromAnother(const std::string& line) {
    constexpr std::string_view kFollowOn = "\" has faults";
    return line.ends_with(kFollowOn);
}

// Loads the game's content with the faults held back, then says the root causes and how many
// lines follow from them (all of them with --verbose); other lines pass as they were. Returns
// the number of faults.
int LoadGameReportingRootCauses(platform::ContentLibrary& content) {
    std::vector<platform::LogEntry> said;
    {
        platform::LogCapture capture;
        content.LoadGame();
        said = capture.Entries();
    }
    int faults = 0, followOns = 0;
    for (const platform::LogEntry& entry : said) {
        const bool fault = entry.level == platform::LogLevel::Error;
        faults += fault ? 1 : 0;
        if (fault && FollowsFromAnother(entry.text)) {
            ++followOns;
            platform::Log::Message(entry.text);
            continue;
        }
        platform::Log::Write(entry.level, entry.text);
    }
    if (followOns > 0) {
        platform::Log::Error(std::to_string(followOns) + " more content faults follow from " +
                             (faults - followOns == 1 ? "this one" : "these") +
                             " (files that use a faulty file; --verbose or wingrun validate "
                             "lists them)");
    }
    return faults;
}
}  // namespace

GameSession::GameSession(const RunOptions& options, const std::string& dataDir)
    : registry_(std::make_unique<platform::TypeRegistry>()) {
    RegisterAllTypes(*registry_);
    platform::EngineConfig config;
    config.seed = options.seed;
    config.screenSize = options.size;
    config.dataDir = dataDir;
    engine_ = std::make_unique<platform::Engine>(config);
    window_ = !options.headless;
    if (window_)
        hapticOutput_ = Haptics::RumbleThroughBackend(*engine_);
    haptics_ = std::make_unique<Haptics::HapticDevice>(hapticOutput_.get());
    audio_ = std::make_unique<platform::AudioDevice>();
    levels_ = std::make_unique<LevelResults>(*engine_);
}

GameSession::~GameSession() {
    levels_.reset();
    speakers_.reset();
    audio_.reset();
    haptics_.reset();
    engine_.reset();
    content_.reset();
}

bool GameSession::Start(platform::Backend& backend, const std::string& contentDir,
                        const std::string& scene, std::string& error) {
    engine_->SetBackend(&backend);
    // The speakers open once the window is there: a run that finds no display says only that.
    if (window_ && !speakers_)
        speakers_ = platform::SdlAudio::Open(*audio_);
    content_ = std::make_unique<platform::ContentLibrary>(*registry_, contentDir, engine_.get());
    contentFaults_ = LoadGameReportingRootCauses(*content_);  // sound scenes load all the same
    for (const std::string& fault : CheckLevelLists(platform::DiskContentSource(contentDir))) {
        platform::Log::Error(fault);
        ++contentFaults_;
    }
    const auto& build = engine_->BuildList();
    std::string name = scene;
    if (name.empty()) {
        if (build.empty()) {
            error = contentDir + "/build.json lists no scene that loaded";
            return false;
        }
        name = build.front();
    }
    if (!engine_->HasScene(name) && !content_->LoadScene(name)) {
        error = "--scene: no scene '" + name + "' could be loaded from " + contentDir +
                " (build list: " + SceneList(build) + ")";
        return false;
    }
    engine_->LoadSceneNow(name);
    return true;
}

void GameSession::Restart() {
    const bool ok = content_->Reload();
    if (!ok)
        platform::Log::Warning("Content reload failed; restarting as it was");
    const std::string message = ReloadMessage(ok, content_->ReloadedFiles(), content_->Errors());
    engine_->LoadSceneNow(engine_->ActiveScene().name());
    ShowToast(message);
}

void GameSession::ShowToast(const std::string& message) {
    const platform::Prefab toast = content_->LoadPrefab(kReloadToast);
    if (!toast)
        return;  // its faults are logged; the reload's own result is in the log too
    platform::GameObject* note = engine_->Instantiate(*toast.Get());
    if (auto* component = note->GetComponent<ReloadToast>())
        component->Show(message);
}

}  // namespace wingrun
