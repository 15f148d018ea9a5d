// The gtest fixture over the aircraft level slice of aircraft_scene.h.
#pragma once

#include <gtest/gtest.h>

#include "tests/aircraft/aircraft_scene.h"

namespace aircraft_test {

class AircraftLevel : public ::testing::Test, public AircraftLevelScene {};

}  // namespace aircraft_test
