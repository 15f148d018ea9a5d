// What every world pass of a frame shares: the camera's matrices and position, the light from
// above and the fog towards the horizon (the camera's fog distances and horizon colour). Filled
// once per frame by the renderer from the draw list's camera.
#pragma once

#include "platform/core/math.h"

namespace platform {

struct SceneLighting {
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0, 0, 0};
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};
    Vec3 cameraForward{0, 0, 1};
    // The projection's vertical scale: a world height h at view depth z spans h * scale / (2z)
    // of the view height (perspective), h * scale / 2 (orthographic, z taken as 1).
    float projectionScaleY = 1.0f;
    bool orthographic = false;
    // Travels mostly downwards, forwards (from behind a chase camera) and a little to the
    // right, so tops are brightest, fronts lit and the two sides differ.
    Vec3 lightDirection{0.31f, -0.77f, 0.56f};
    Color fogColor{0.53f, 0.75f, 0.93f, 1};
    Vec2 fogRange{40, 160};  // world distance where fog starts and where it is complete
};

}  // namespace platform
