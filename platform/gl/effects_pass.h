// World effects drawn as quads after the opaque meshes: soft blob shadows under every shadow
// caster (on the highest shadow receiver below it), trails as camera-facing ribbons, particles
// as camera-facing quads, and 3D text labels. Each kind is one batch (particles one per
// texture). Called in the render phase with the quad renderer begun in world view.
#pragma once

#include <vector>

#include "platform/frame/render_list.h"
#include "platform/gl/quad_renderer.h"
#include "platform/gl/text_layout.h"
#include "platform/render/mesh.h"

namespace platform {

class FontAtlas;
class GlTextures;

class EffectsPass {
public:
    int DrawShadows(const DrawList& list, QuadRenderer& quads, GlTextures& textures);
    int DrawTrails(const DrawList& list, const SceneLighting& lighting, QuadRenderer& quads,
                   GlTextures& textures);
    int DrawParticles(const DrawList& list, const SceneLighting& lighting, QuadRenderer& quads,
                      GlTextures& textures);
    int DrawLabels(const DrawList& list, const SceneLighting& lighting, QuadRenderer& quads,
                   GlTextures& textures, const FontAtlas& atlas);

private:
    struct Receiver {
        const void* renderer;
        Bounds bounds;
    };
    void CollectReceivers(const DrawList& list);
    void AddShadow(const void* caster, const Bounds& bounds, QuadBatch& batch);

    std::vector<Receiver> receivers_;
    std::vector<PlacedGlyph> glyphs_;
    TextLayouter layouter_;
};

}  // namespace platform
