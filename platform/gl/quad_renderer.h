// The quad shader with its batch: what the effect, label and interface passes draw through.
// Begin sets the view (world with fog, or the flat screen), the passes add quads, Flush
// draws. Render phase only.
#pragma once

#include <memory>
#include <string>

#include "platform/gl/gl_program.h"
#include "platform/gl/quad_batch.h"
#include "platform/gl/scene_lighting.h"

namespace platform {

class QuadRenderer {
public:
    bool Build(std::string& error);
    // World view: fog as the meshes have it. Binds `font` for text quads.
    void BeginWorld(const SceneLighting& lighting, GLuint font);
    // Screen view: x right, y up, in virtual-screen pixels; no fog.
    void BeginScreen(Vec2 screenSize, GLuint font);
    QuadBatch& batch() { return *batch_; }
    int Flush() { return batch_->Flush(); }

private:
    void Begin(const Mat4& viewProjection, const SceneLighting* fog, GLuint font);

    GlProgram program_;
    GLint viewProjection_ = -1, texture_ = -1, font_ = -1, cameraPosition_ = -1, fogColor_ = -1,
          fogRange_ = -1, fogOn_ = -1;
    std::unique_ptr<QuadBatch> batch_;
};

}  // namespace platform
