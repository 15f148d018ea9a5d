// Test helper of the app tests: the game's whole type registry over the shipped content/ and
// one headless engine, as the game program sets them up; the fixture base of the tests that
// load and play the real content.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/register_types.h"
#include "core/game_manager.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"

namespace wingrun {

class ShippedGameTest : public ::testing::Test {
protected:
    ShippedGameTest() {
        RegisterAllTypes(registry_);
        library_ =
            std::make_unique<platform::ContentLibrary>(registry_, WINGRUN_SOURCE_CONTENT, &engine_);
    }

    // Runs frames (each after `beforeFrame`) until the game scene has settled: on a first launch
    // the game stores its first offer record and loads the scene once more, so the scene of the
    // first frame is not the one that is played. Settled: the same run manager two frames in a
    // row, told apart by its instance id (a new one may take the old one's address).
    template <class BeforeFrame>
    void RunUntilTheGameSceneSettles(BeforeFrame beforeFrame) {
        long long last = -1;
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            const GameManager* game = GameManager::Instance();
            const long long id = game != nullptr ? static_cast<long long>(game->InstanceId()) : -1;
            if (id != -1 && id == last)
                return;
            last = id;
            beforeFrame();
            engine_.RunFrame();
        }
        FAIL() << "the game scene did not settle within " << kSettleFrames << " frames";
    }
    void RunUntilTheGameSceneSettles() {
        RunUntilTheGameSceneSettles([] {});
    }

    static constexpr int kSettleFrames = 10;
    platform::TypeRegistry registry_;
    // Declared before the engine: the engine tears its scenes down first, then the library
    // drops the templates and records they used.
    std::unique_ptr<platform::ContentLibrary> library_;
    platform::Engine engine_;
};

}  // namespace wingrun
