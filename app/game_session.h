// A game session: the engine, the type registry, the content library, the haptic device and the
// audio device for one run, the scene it starts in, and the run's levels as the game played
// them (fed by the frame loop, for the report). Built at start-up once the back end is
// known (the first scene sees the right screen size); restarted between frames by the window's R
// key.
#pragma once

#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/level_results.h"

namespace platform {
class AudioDevice;
class Backend;
class ContentLibrary;
class Engine;
class SdlAudio;
class TypeRegistry;
}  // namespace platform
namespace Haptics {
class HapticDevice;
class HapticOutput;
}  // namespace Haptics

namespace wingrun {

class GameSession {
public:
    // The engine for `options` (seed, virtual screen size) with its data in `dataDir`, and the
    // haptic device the game plays on: in the window it rumbles a gamepad through the back end,
    // headless it plays nowhere. Likewise the audio device: SDL audio in the window (none, after
    // one log line, when the device is missing or fails), headless the frames mix unheard.
    GameSession(const RunOptions& options, const std::string& dataDir);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    platform::Engine& engine() { return *engine_; }
    // The levels of this run; the frame loop calls its AfterFrame after each frame.
    LevelResults& levels() { return *levels_; }

    // Loads the content folder and enters `scene` (empty: build index 0) with `backend`
    // attached. False with a one-line reason when there is no scene to start in; faults in
    // other content files do not stop the run: their root causes are logged one line each,
    // with a count of the faults that only follow from them.
    bool Start(platform::Backend& backend, const std::string& contentDir, const std::string& scene,
               std::string& error);
    // The content faults found at start (a run that met any does not end as a success).
    int contentFaults() const { return contentFaults_; }
    // Re-reads changed content files (all or nothing), rebuilds the active scene and shows the
    // result on screen for a moment ("Reloaded 2 files", or the first fault with its file and
    // JSON path). Call between frames only.
    void Restart();

private:
    void ShowToast(const std::string& message);

    std::unique_ptr<platform::TypeRegistry> registry_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::ContentLibrary> content_;
    bool window_ = false;  // the session plays in the window (speakers, gamepad rumble)
    int contentFaults_ = 0;
    std::unique_ptr<Haptics::HapticOutput> hapticOutput_;
    std::unique_ptr<Haptics::HapticDevice> haptics_;
    std::unique_ptr<platform::AudioDevice> audio_;
    std::unique_ptr<platform::SdlAudio> speakers_;
    std::unique_ptr<LevelResults> levels_;
};

}  // namespace wingrun
