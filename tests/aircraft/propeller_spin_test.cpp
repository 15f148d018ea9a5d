// The propeller spin: turns about the aircraft's forward axis only, by its authored speed and
// direction, on top of the propeller's authored tilt.
#include "aircraft/propeller_spin.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace {

using platform::Vec3;

struct SpinCase {
    float degreesPerSecond;
    int frames;
};

class PropellerSpinTest : public ::testing::TestWithParam<SpinCase> {};

TEST_P(PropellerSpinTest, TurnsAboutForwardByItsSpeed) {
    const SpinCase c = GetParam();
    platform::Engine engine;
    platform::GameObject* prop = engine.ActiveScene().CreateGameObject("Propeller");
    prop->transform()->SetLocalEulerAngles({0, 0, 30});
    prop->AddComponent<PropellerSpin>()->degreesPerSecond = c.degreesPerSecond;
    const Vec3 bladeBefore = prop->transform()->localRotation() * Vec3(1, 0, 0);
    for (int i = 0; i < c.frames; ++i) engine.RunFrame();
    const platform::Quat q = prop->transform()->localRotation();
    const Vec3 forward = q * Vec3(0, 0, 1);
    EXPECT_NEAR(forward.z, 1, 1e-4f) << "the spin axis stays the aircraft's forward axis";
    const Vec3 blade = q * Vec3(1, 0, 0);
    // The signed turn of the blade about +z (a positive speed turns +x towards +y).
    const float turned =
        glm::degrees(std::atan2(glm::cross(bladeBefore, blade).z, glm::dot(bladeBefore, blade)));
    const float expected = std::remainder(c.degreesPerSecond * c.frames / 60.0f, 360.0f);
    EXPECT_NEAR(turned, expected, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PropellerSpinTest,
                         ::testing::Values(SpinCase{600, 6}, SpinCase{-600, 6}, SpinCase{0, 10},
                                           SpinCase{1440, 5}));

}  // namespace
