// GLSL sources of the renderer, compiled once at start-up: the mesh shader (one source, its
// variants chosen by defines: lit, unlit, flag cut-off, carpet roll) and the quad shader that
// draws shadows, trails, particles, text and interface images from one vertex format; then the
// full-screen sky gradient and the scene target's resolve onto the view (with outlines).
#pragma once

namespace platform::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kFullScreenVertex;
extern const char* const kSkyFragment;
// Packs and unpacks the scene target's surfaces; put before the sources of the mesh, sky and
// resolve shaders.
extern const char* const kSurfaceCode;
extern const char* const kResolveFragment;

// Quad modes, one per vertex (the quad shader's `aMode`), so one batch mixes them freely.
enum QuadMode { kTextured = 0, kSoftDot = 1, kText = 2, kOutlinedText = 3, kBlobShadow = 4 };

}  // namespace platform::shaders
