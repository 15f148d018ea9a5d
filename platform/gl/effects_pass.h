// World effects drawn as quads after the opaque meshes: soft blob shadows under every shadow
// caster in the draw list (on the highest shadow receiver below it, found through a grid of the
// receivers over the ground made once per frame), trails as camera-facing ribbons, particles as
// camera-facing quads, and 3D text labels. Each kind is one batch (particles one per texture).
// Called in the render phase with the quad renderer begun in world view.
#pragma once

#include <cstdint>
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
    // Files every receiver under each grid cell its footprint covers, in linear time.
    void BuildReceiverGrid();
    void AddShadow(const void* caster, const Bounds& bounds, QuadBatch& batch);

    std::vector<Receiver> receivers_;
    // The grid over the receivers' footprints (x and z): cell c holds the receivers
    // cellItems_[cellStart_[c] .. cellStart_[c + 1]).
    Vec2 gridOrigin_{0, 0}, gridEnd_{0, 0}, cellSize_{1, 1};
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> cellStart_, cellItems_, cellFill_;
    std::vector<PlacedGlyph> glyphs_;
    TextLayouter layouter_;
};

}  // namespace platform
