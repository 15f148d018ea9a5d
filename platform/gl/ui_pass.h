// The interface pass: draws the laid-out graphics of the draw list (images with their fills,
// text) in their order, world-space canvases with the scene and overlay canvases over it.
// Consecutive elements share one draw call until the sprite texture changes. Render phase.
#pragma once

#include <vector>

#include "platform/frame/render_list.h"
#include "platform/gl/quad_renderer.h"
#include "platform/gl/text_layout.h"

namespace platform {

class FontAtlas;
class GlTextures;
class Image;
class Text;

class UiPass {
public:
    // Overlay canvases when `overlay`, else the world-space ones. The quad renderer must have
    // been begun in the matching view.
    int Draw(const std::vector<UiElement>& elements, bool overlay, QuadRenderer& quads,
             GlTextures& textures, const FontAtlas& atlas);

private:
    // Canvas space to the space the quad renderer was begun in, turned about the element's
    // centre by its rotation.
    struct Placement {
        const Canvas* canvas;
        Vec2 center;
        float cosine, sine;
        Vec3 Map(Vec2 p) const;
    };
    int DrawImage(const Image& image, const UiElement& e, const Placement& at, QuadBatch& batch,
                  GlTextures& textures);
    void DrawText(const Text& text, const UiElement& e, const Placement& at, QuadBatch& batch,
                  const FontAtlas& atlas);

    std::vector<PlacedGlyph> glyphs_;
    TextLayouter layouter_;
};

}  // namespace platform
