// The sky behind the world: one full-screen draw of the camera's gradient from its horizon
// colour to its zenith colour, first in the frame's world drawing, without depth. A camera with
// one flat colour needs no draw (the clear already shows it). Render phase only.
#pragma once

#include <string>

#include "platform/gl/gl_program.h"
#include "platform/gl/scene_lighting.h"

namespace platform {

class Camera;

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Build(std::string& error);
    // Returns the draw calls issued (0 or 1).
    int Draw(const Camera& camera, const SceneLighting& lighting);

private:
    GlProgram program_;
    GLint inverseViewProjection_ = -1, horizon_ = -1, zenith_ = -1;
    GLuint vao_ = 0;
};

}  // namespace platform
