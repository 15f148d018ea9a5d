// The mesh pass. The instances of all batches (matrix, colour, texture placement) go up in one
// buffer per frame; each batch then points its instance attributes at its own range and issues
// one instanced draw.
#include "platform/gl/mesh_pass.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gl/gl_mesh_cache.h"
#include "platform/gl/gl_shaders.h"
#include "platform/gl/gl_textures.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {
// Draws batched and skinned meshes with instancing, all from one instance buffer filled per frame.
// Build compiles the shader variants; after that Prepare must run each frame before the draw
// methods and with the same list, because they look up firstInstance_ by position in that list.
// Each draw goes from material to cached variant and texture (StateOf), then to program (Bind),
// material uniforms (ApplyMaterial) and instance range. The draw methods set their own blend and
// depth-write state and return the number of draw calls issued.
constexpr const char* kDefines[] = {"", "#define UNLIT\n", "#define FLAG\n", "#define CARPET\n"};

// Built on first use and kept for the whole run, so its id stays the same and StateOf finds the
// same cache entry each time.
const Material& DefaultMaterial() {
    static const Material material = [] {
        Material m("Lit");
        m.SetColor({0.75f, 0.75f, 0.78f, 1});
        return m;
    }();
    return material;
}

// A missing material counts as opaque, so code that handles only non-opaque batches can
// dereference the material without a null check.
bool IsOpaque(const Material* m) {
    return m == nullptr || m->blend == BlendMode::Opaque;
}

// Appends 24 floats per instance: the matrix column by column (16), the colour (4), then texture
// scale and offset (4). The instance attributes set up by the mesh cache must match this order and
// size.
void AppendInstance(std::vector<float>& out, const Mat4& m, const InstanceLook& look) {
    const float* p = &m[0][0];
    out.insert(out.end(), p, p + 16);
    const Color& c = look.color;
    const Vec4& uv = look.uvTransform;
    out.insert(out.end(), {c.r, c.g, c.b, c.a, uv.x, uv.y, uv.z, uv.w});
}

InstanceLook LookOf(const Material& m) {
    const Vec2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
    return {m.color(), Vec4(scale.x, scale.y, offset.x, offset.y)};
}
}  // namespace

bool MeshPass::Build(std::string& error) {
    for (int v = 0; v < kVariantCount; ++v) {
        // The defines are indexed by Variant, so kDefines and the enum must keep the same order.
        const std::string defines = std::string(kDefines[v]) + shaders::kSurfaceCode;
        if (!programs_[v].Build(shaders::kMeshVertex, shaders::kMeshFragment, defines, error)) {
            return false;
        }
        const GlProgram& p = programs_[v];
        // This list is positional: its order must match the fields of Uniforms, or values go to
        // the wrong uniform without a compile error.
        uniforms_[v] = {
            p.Uniform("uViewProjection"), p.Uniform("uTexture"),   p.Uniform("uCameraPosition"),
            p.Uniform("uLightDirection"), p.Uniform("uFogColor"),  p.Uniform("uFogRange"),
            p.Uniform("uCutoffHeight"),   p.Uniform("uNoiseStr"),  p.Uniform("uRollValue"),
            p.Uniform("uBoundsMin"),      p.Uniform("uBoundsMax"), p.Uniform("uOutline"),
            p.Uniform("uCameraForward")};
    }
    return true;
}

// Caches variant and texture per material id, so shader names are compared and the texture looked
// up only on first use or after a version change. The material must not be null.
const MeshPass::MaterialState& MeshPass::StateOf(const Material* material, GlTextures& textures) {
    MaterialState& s = materials_[material->id()];
    // The null texture marks a new entry. The version alone would not do, since a material at
    // version 0 would match the entry's default of 0.
    if (s.texture == nullptr || s.version != material->version()) {
        const std::string& shader = material->shader;
        s.variant = shader == "Unlit"    ? kUnlit
                    : shader == "Flag"   ? kFlag
                    : shader == "Carpet" ? kCarpet
                                         : kLit;  // "Lit", "Scroll" and anything unknown
        s.texture = &textures.Get(material->mainTexture());
        s.version = material->version();
    }
    return s;
}

void MeshPass::Prepare(const DrawList& list, GlMeshCache& meshes, GlTextures& textures,
                       std::uint64_t frame) {
    instanceData_.clear();
    firstInstance_.clear();
    std::size_t count = 0;
    for (const MeshBatch& batch : list.batches) {
        if (batch.matrices.empty() && batch.mesh != nullptr && batch.material != nullptr) {
            StateOf(batch.material, textures);
            meshes.Get(*batch.mesh, frame);
        }
        // Empty batches get an entry too, which keeps indices equal to list positions. Batches of
        // 3, 0 and 2 instances followed by two skinned draws give 0, 3, 3, 5, 6.
        firstInstance_.push_back(count);
        // Matrices and looks run in parallel: looks needs at least as many elements as matrices.
        for (std::size_t i = 0; i < batch.matrices.size(); ++i)
            AppendInstance(instanceData_, batch.matrices[i], batch.looks[i]);
        count += batch.matrices.size();
    }
    for (const SkinnedDraw& draw : list.skinned) {
        firstInstance_.push_back(count++);
        const Material* material = draw.renderer->sharedMaterial.get();
        AppendInstance(instanceData_, draw.matrix,
                       LookOf(material ? *material : DefaultMaterial()));
    }
    glBindBuffer(GL_ARRAY_BUFFER, meshes.instanceBuffer());
    const auto bytes = static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float));
    // Passing null first gives the buffer fresh storage, so the driver need not wait for draws
    // still reading the last frame's instances.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData_.data());
    // Makes the first Bind of the frame send its uniforms again, as camera, light and fog may have
    // changed.
    bound_ = -1;
}

void MeshPass::Bind(Variant v, const SceneLighting& l) {
    if (bound_ == v)
        return;
    bound_ = v;
    programs_[v].Use();
    const Uniforms& u = uniforms_[v];
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &l.viewProjection[0][0]);
    glUniform3fv(u.cameraPosition, 1, &l.cameraPosition.x);
    glUniform3fv(u.cameraForward, 1, &l.cameraForward.x);
    // The light direction may have any length but zero, which has no direction to normalise.
    const Vec3 light = glm::normalize(l.lightDirection);
    glUniform3fv(u.lightDirection, 1, &light.x);
    glUniform4f(u.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b, l.fogColor.a);
    glUniform2f(u.fogRange, l.fogRange.x, l.fogRange.y);
    glUniform1i(u.texture, 0);
}

// glUniform calls act on the program in use, so Bind must already have selected this state's
// variant.
void MeshPass::ApplyMaterial(const Material* m, const MaterialState& s, const Mesh& mesh) {
    const Uniforms& u = uniforms_[s.variant];
    const bool outlined = m->outline && s.variant != kUnlit && IsOpaque(m);
    // Written on every draw, because a uniform keeps its value in the program and the previous
    // material's flag would otherwise carry over.
    glUniform1f(u.outline, outlined ? 1.0f : 0.0f);
    if (s.variant == kFlag) {
        glUniform1f(u.cutoffHeight, m->GetFloat(shader_ids::CutoffHeight()));
        glUniform1f(u.noiseStr, m->GetFloat(shader_ids::NoiseStr()));
    } else if (s.variant == kCarpet) {
        glUniform1f(u.rollValue, m->GetFloat(shader_ids::RollValue()));
        const Vec3 lo = mesh.bounds().min(), hi = mesh.bounds().max();
        glUniform3f(u.boundsMin, lo.x, lo.y, lo.z);
        glUniform3f(u.boundsMax, hi.x, hi.y, hi.z);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture->id);
}

int MeshPass::DrawBatch(const MeshBatch& batch, std::size_t firstInstance,
                        const SceneLighting& lighting, GlMeshCache& meshes, GlTextures& textures,
                        std::uint64_t frame) {
    if (batch.matrices.empty() || batch.mesh == nullptr)
        return 0;
    const Material* material = batch.material ? batch.material : &DefaultMaterial();
    const MaterialState& state = StateOf(material, textures);
    const GlMesh& gl = meshes.Get(*batch.mesh, frame);
    if (gl.indexCount == 0)
        return 0;
    Bind(state.variant, lighting);
    ApplyMaterial(material, state, *batch.mesh);
    // The draw call below counts instances from 0, so the batch's own range is chosen by where the
    // attributes point.
    meshes.BindInstances(gl, firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.matrices.size()));
    return 1;
}

int MeshPass::DrawOpaque(const DrawList& list, const SceneLighting& lighting, GlMeshCache& meshes,
                         GlTextures& textures, std::uint64_t frame) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    int calls = 0;
    for (std::size_t i = 0; i < list.batches.size(); ++i) {
        // Skipped batches still use up their index, so firstInstance_[i] stays the right entry.
        if (!IsOpaque(list.batches[i].material))
            continue;
        calls += DrawBatch(list.batches[i], firstInstance_[i], lighting, meshes, textures, frame);
    }
    return calls;
}

int MeshPass::DrawSkinned(const DrawList& list, const SceneLighting& lighting, GlMeshCache& meshes,
                          GlTextures& textures, std::uint64_t frame, double time, bool opaque) {
    if (opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces leave depth unwritten, so they do not hide what is drawn behind
        // them later.
        glDepthMask(GL_FALSE);
    }
    int calls = 0;
    for (std::size_t i = 0; i < list.skinned.size(); ++i) {
        const SkinnedDraw& draw = list.skinned[i];
        const Material* material = draw.renderer->sharedMaterial
                                       ? draw.renderer->sharedMaterial.get()
                                       : &DefaultMaterial();
        // Tested before baking, so meshes of the other kind cost no skinning in this call.
        if (IsOpaque(material) != opaque)
            continue;
        draw.renderer->BakeMesh(baked_);
        if (draw.cloth != nullptr) {
            // The cloth moves the baked vertices on the CPU, so this has to happen before Stream
            // uploads them.
            for (Vec3& v : baked_.vertices) v += draw.cloth->Displacement(v, time);
        }
        if (baked_.indices.empty())
            continue;
        const GlMesh& gl = meshes.Stream(draw.renderer->InstanceId(), baked_, frame);
        if (gl.indexCount == 0)
            continue;
        const MaterialState& state = StateOf(material, textures);
        Bind(state.variant, lighting);
        ApplyMaterial(material, state, baked_);
        // Skinned entries come after all batches: with 5 batches, skinned draw 2 reads entry 7.
        meshes.BindInstances(gl, firstInstance_[list.batches.size() + i]);
        glDrawElementsInstanced(GL_TRIANGLES, gl.indexCount, GL_UNSIGNED_INT, nullptr, 1);
        ++calls;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return calls;
}

int MeshPass::DrawTransparent(const DrawList& list, const SceneLighting& lighting,
                              GlMeshCache& meshes, GlTextures& textures, std::uint64_t frame) {
    transparentOrder_.clear();
    for (std::size_t i = 0; i < list.batches.size(); ++i) {
        const MeshBatch& b = list.batches[i];
        // Leaving out empty batches is what lets the distance below read the first matrix.
        if (!b.matrices.empty() && !IsOpaque(b.material))
            transparentOrder_.push_back(i);
    }
    if (transparentOrder_.empty())
        return 0;
    // Queue, then sorting order, then farthest first (judged by each batch's first instance),
    // then list order: a total order, so std::sort (which needs no buffer, unlike
    // std::stable_sort) gives the same draw order every frame.
    auto distance = [&](std::size_t i) {
        // Column 3 of the matrix holds the instance's translation.
        return glm::length(Vec3(list.batches[i].matrices.front()[3]) - lighting.cameraPosition);
    };
    auto sortingOrder = [&](std::size_t i) {
        const auto& r = list.batches[i].renderers;
        return r.empty() ? 0 : r.front()->sortingOrder;
    };
    // With equal queue and sorting order, a batch 12 units away is drawn before one 5 units away.
    std::sort(transparentOrder_.begin(), transparentOrder_.end(),
              [&](std::size_t a, std::size_t b) {
                  const Material* ma = list.batches[a].material;
                  const Material* mb = list.batches[b].material;
                  if (ma->renderQueue != mb->renderQueue)
                      return ma->renderQueue < mb->renderQueue;
                  if (sortingOrder(a) != sortingOrder(b))
                      return sortingOrder(a) < sortingOrder(b);
                  const float da = distance(a), db = distance(b);
                  if (da != db)
                      return da > db;
                  return a < b;
              });
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    int calls = 0;
    for (std::size_t i : transparentOrder_) {
        const bool additive = list.batches[i].material->blend == BlendMode::Additive;
        // Set per batch, since the sorted order can mix both kinds. A source of 0.8 at alpha 0.5
        // over 0.4 gives 0.8 when additive and 0.6 when alpha blended.
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        calls += DrawBatch(list.batches[i], firstInstance_[i], lighting, meshes, textures, frame);
    }
    // Alpha blending and depth writes are put back, but GL_BLEND stays enabled, unlike at the end
    // of DrawSkinned.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    return calls;
}

}  // namespace platform
