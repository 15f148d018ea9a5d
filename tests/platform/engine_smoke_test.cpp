/*
 * Builds an engine, runs one frame and expects a count of one.
 */
#include <gtest/gtest.h>
#include "platform/engine.h"
TEST(EngineSmoke, Builds) { platform::Engine e; e.RunFrame(); EXPECT_EQ(e.frameCount(), 1u); }
