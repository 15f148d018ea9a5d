// Test helper of the app tests: the game's whole type registry over the shipped content/ and
// one headless engine, as the game program sets them up; the fixture base of the tests that
// load and play the real content.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/register_types.h"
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

    platform::TypeRegistry registry_;
    // Declared before the engine: the engine tears its scenes down first, then the library
    // drops the templates and records they used.
    std::unique_ptr<platform::ContentLibrary> library_;
    platform::Engine engine_;
};

}  // namespace wingrun
