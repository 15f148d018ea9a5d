// The quad renderer: the shared program state (view, fog, font texture) each quad pass of
// the render phase begins with.
#include "platform/gl/quad_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/gl_shaders.h"

namespace platform {

// Sets up the quad program for a pass and owns the batch that the pass fills. BeginWorld and
// BeginScreen both go through Begin and differ in the matrix and in whether fog is passed. Begin
// does not flush, so quads still waiting from an earlier pass would be drawn with the new view
// unless Flush is called first.
bool QuadRenderer::Build(std::string& error) {
    if (!program_.Build(shaders::kQuadVertex, shaders::kQuadFragment, "", error))
        return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    texture_ = program_.Uniform("uTexture");
    font_ = program_.Uniform("uFont");
    cameraPosition_ = program_.Uniform("uCameraPosition");
    fogColor_ = program_.Uniform("uFogColor");
    fogRange_ = program_.Uniform("uFogRange");
    fogOn_ = program_.Uniform("uFogOn");
    // Made here and not with the object, because the batch creates GL objects at once; batch() and
    // Flush() may not be used before this.
    batch_ = std::make_unique<QuadBatch>();
    return true;
}

void QuadRenderer::Begin(const Mat4& viewProjection, const SceneLighting* fog, GLuint font) {
    // Has to come first, as the glUniform calls write to the program in use.
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform1i(texture_, 0);
    glUniform1i(font_, 1);
    glUniform1f(fogOn_, fog != nullptr ? 1.0f : 0.0f);
    if (fog != nullptr) {
        glUniform3fv(cameraPosition_, 1, &fog->cameraPosition.x);
        glUniform4f(fogColor_, fog->fogColor.r, fog->fogColor.g, fog->fogColor.b, 1);
        glUniform2f(fogRange_, fog->fogRange.x, fog->fogRange.y);
    }
    // The font stays on unit 1 while the batch changes unit 0, so text and images can share a
    // draw.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, font);
    glActiveTexture(GL_TEXTURE0);
}

void QuadRenderer::BeginWorld(const SceneLighting& lighting, GLuint font) {
    Begin(lighting.viewProjection, &lighting, font);
}

void QuadRenderer::BeginScreen(Vec2 screenSize, GLuint font) {
    Begin(glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f), nullptr, font);
}

}  // namespace platform
