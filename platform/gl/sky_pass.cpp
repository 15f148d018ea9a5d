// The sky pass: the gradient follows each pixel's view ray, so the horizon stays where it is
// when the camera tilts. Drawn after the opaque surfaces, on the far plane with the depth test,
// so only the pixels no surface covers run the sky's shader.
#include "platform/gl/sky_pass.h"

#include <string>

#include "platform/gl/gl_shaders.h"
#include "platform/render/camera.h"

namespace platform {

// Paints the camera's colour gradient over the whole view with a single triangle, using the
// program and vertex array made by Build. Draw leaves the view as it is when the camera does not
// clear its colour or when both gradient colours are equal. It ends with depth testing and depth
// writes switched on and blending off.
SkyPass::~SkyPass() {
    if (vao_ != 0)
        glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::Build(std::string& error) {
    const std::string defines = std::string("#define AT_FAR_PLANE\n") + shaders::kSurfaceCode;
    if (!program_.Build(shaders::kFullScreenVertex, shaders::kSkyFragment, defines, error))
        return false;
    inverseViewProjection_ = program_.Uniform("uInverseViewProjection");
    horizon_ = program_.Uniform("uHorizon");
    zenith_ = program_.Uniform("uZenith");
    glGenVertexArrays(1, &vao_);
    return true;
}

int SkyPass::Draw(const Camera& camera, const SceneLighting& lighting) {
    const Color horizon = camera.backgroundColor;
    const Color zenith = camera.zenithColor();
    if (!camera.clearColor ||
        (horizon.r == zenith.r && horizon.g == zenith.g && horizon.b == zenith.b))
        return 0;
    program_.Use();
    const Mat4 inverse = glm::inverse(lighting.viewProjection);
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, &inverse[0][0]);
    glUniform3f(horizon_, horizon.r, horizon.g, horizon.b);
    glUniform3f(zenith_, zenith.r, zenith.g, zenith.b);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    return 1;
}

}  // namespace platform
