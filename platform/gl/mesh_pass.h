// The mesh pass of the render phase: one instanced draw per mesh batch (opaque first,
// transparent back to front after the shadows), skinned meshes baked and drawn one by one
// (the opaque ones with the opaque world, the see-through ones after the outline pass).
// Variants by the material's shader: "Lit", "Unlit", "Flag" (cut-off, noise), "Carpet" (roll);
// all take each instance's colour and texture placement, the mesh's vertex colours, and mark
// opaque lit surfaces whose material asks for it for the outline pass.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/frame/render_list.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/scene_lighting.h"
#include "platform/render/mesh.h"

namespace platform {

class GlMeshCache;
class GlTextures;
struct GlTexture;

class MeshPass {
public:
    bool Build(std::string& error);

    // Uploads the instances of every batch and skinned draw once for the frame. A batch whose
    // instances are all out of view still has its mesh and texture made ready, so what comes
    // into view later costs no upload or texture decode in that frame.
    void Prepare(const DrawList& list, GlMeshCache& meshes, GlTextures& textures,
                 std::uint64_t frame);
    int DrawOpaque(const DrawList& list, const SceneLighting& lighting, GlMeshCache& meshes,
                   GlTextures& textures, std::uint64_t frame);
    // The skinned meshes whose material is opaque, or those that are see-through (blended,
    // writing no depth).
    int DrawSkinned(const DrawList& list, const SceneLighting& lighting, GlMeshCache& meshes,
                    GlTextures& textures, std::uint64_t frame, double time, bool opaque);
    int DrawTransparent(const DrawList& list, const SceneLighting& lighting, GlMeshCache& meshes,
                        GlTextures& textures, std::uint64_t frame);

private:
    enum Variant { kLit, kUnlit, kFlag, kCarpet, kVariantCount };
    struct Uniforms {
        GLint viewProjection, texture, cameraPosition, lightDirection, fogColor, fogRange,
            cutoffHeight, noiseStr, rollValue, boundsMin, boundsMax, outline, cameraForward;
    };
    struct MaterialState {
        std::uint32_t version = 0;
        Variant variant = kLit;
        const GlTexture* texture = nullptr;
    };

    const MaterialState& StateOf(const Material* material, GlTextures& textures);
    void Bind(Variant v, const SceneLighting& lighting);
    void ApplyMaterial(const Material* material, const MaterialState& state, const Mesh& mesh);
    int DrawBatch(const MeshBatch& batch, std::size_t firstInstance, const SceneLighting& lighting,
                  GlMeshCache& meshes, GlTextures& textures, std::uint64_t frame);

    GlProgram programs_[kVariantCount];
    Uniforms uniforms_[kVariantCount] = {};
    int bound_ = -1;
    std::unordered_map<std::uint32_t, MaterialState> materials_;
    std::vector<float> instanceData_;
    std::vector<std::size_t> firstInstance_;  // per batch; skinned draws follow the batches
    std::vector<std::size_t> transparentOrder_;
    Mesh baked_;
};

}  // namespace platform
