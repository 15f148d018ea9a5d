// Shared by the game-frame benchmarks: the game scene of a run entered as the program enters it
// (the entry scene, whose loader loads the game scene of the saved level, the content loaded
// from content/), started by a scripted touch and warmed up until aircraft fly, and restarted
// before the level ends so every timed frame is mid-run.
#pragma once

#include <memory>
#include <string>

#include "aircraft/plane_pool.h"
#include "aircraft/player_aircraft_controller.h"
#include "app/register_types.h"
#include "core/game_manager.h"
#include "core/movement_controller.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace bench {

// The entry scene's loader has replaced it with the game scene within a few frames.
inline constexpr int kSettleFrames = 10;
inline constexpr platform::Vec2 kScreenCentre{270, 480};
// Past the first take-offs and dives, so aircraft are in the air when timing starts.
inline constexpr double kWarmUpSeconds = 3;
// Well short of the finish line (z = 170): the final stage and the level end are not a run.
inline constexpr float kRestartZ = 140;

class GameRun {
public:
    GameRun() {
        wingrun::RegisterAllTypes(registry_);
        library_ =
            std::make_unique<platform::ContentLibrary>(registry_, WINGRUN_SOURCE_CONTENT, &engine_);
    }

    bool Load() {
        return registry_.Problems().empty() && library_->LoadGame() && !engine_.BuildList().empty();
    }

    // A fresh game scene entered through the entry scene, its first touch, then the warm-up.
    // False when the game scene never settles or lacks the runner or the squad.
    bool Start() {
        engine_.LoadSceneNow(engine_.BuildList().front());
        if (!Settle())
            return false;
        movement_ = MovementController::Instance();
        if (movement_ == nullptr || movement_->forwardMovementObject.Get() == nullptr)
            return false;
        squad_ = movement_->forwardMovementObject->gameObject()
                     ->GetComponent<PlayerAirCraftController>();
        if (squad_ == nullptr || PlanePool::Instance() == nullptr)
            return false;
        engine_.scriptedInput().pointer.Press(0, kScreenCentre);
        engine_.RunFrame();
        engine_.scriptedInput().pointer.Release(0, kScreenCentre);
        engine_.RunSeconds(kWarmUpSeconds);
        return true;
    }

    bool NearTheEnd() const {
        const GameManager* game = GameManager::Instance();
        return game == nullptr || game->isGameFinished ||
               movement_->forwardMovementObject->position().z > kRestartZ;
    }

    // Aircraft handed out by the pool and no longer waiting in the queue.
    int InAir() const {
        return static_cast<int>(PlanePool::Instance()->objectsInUse.size()) -
               static_cast<int>(squad_->airCraftList.size());
    }
    int Launches() const { return squad_->LaunchCount(); }

    void RunFrame() { engine_.RunFrame(); }
    platform::Engine& engine() { return engine_; }

private:
    // Frames until the same run manager is there two frames in a row: on a first launch the game
    // stores its first offer record and loads the game scene once more.
    bool Settle() {
        long long last = -1;
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            const GameManager* game = GameManager::Instance();
            const long long id = game != nullptr ? static_cast<long long>(game->InstanceId()) : -1;
            if (id != -1 && id == last)
                return true;
            last = id;
            engine_.RunFrame();
        }
        return false;
    }

    platform::TypeRegistry registry_;
    // Declared before the engine: the engine tears its scenes down first, then the library
    // drops the templates and records they used.
    std::unique_ptr<platform::ContentLibrary> library_;
    platform::Engine engine_;
    MovementController* movement_ = nullptr;
    PlayerAirCraftController* squad_ = nullptr;
};

// The first error the game logged, or empty: a game scene that loads with errors (no level
// content chosen, say) still runs its frames, but they are not the game's.
inline std::string FirstError(const platform::LogCapture& log) {
    for (const platform::LogEntry& entry : log.Entries()) {
        if (entry.level == platform::LogLevel::Error)
            return "the game logged an error: " + entry.text;
    }
    return {};
}

}  // namespace bench
