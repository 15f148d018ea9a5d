// The interface pass. Image uvs follow the position inside the element's rectangle, so a fill
// shows the matching part of the sprite instead of squeezing it.
#include "platform/gl/ui_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/gl_textures.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_graphic.h"

namespace platform {
namespace {
// The largest rectangle of the sprite's aspect inside `r`, centred.
Rect FitAspect(const Rect& r, float aspect) {
    // Either value at zero or below would break the divisions below, so the rectangle is kept
    // whole.
    if (aspect <= 0 || r.height <= 0)
        return r;
    // Too wide: a 200 x 100 rectangle with aspect 1 becomes 100 x 100, moved right by 50.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    // Too tall: a 100 x 200 rectangle with aspect 1 becomes 100 x 100, moved up by 50.
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// The position of `p` as a fraction of `r`; a side of zero length gives 0 instead of a division by
// zero.
Vec2 UvIn(const Rect& r, Vec2 p) {
    return {r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0};
}
}  // namespace

// Turns `p` about the centre first, then leaves it in screen space for an overlay or takes it
// through the canvas's transform into the world. At 90 degrees an offset of (1, 0) becomes (0, 1),
// so positive angles turn counter-clockwise with y up.
Vec3 UiPass::Placement::Map(Vec2 p) const {
    const Vec2 d = p - center;
    const Vec2 q = center + Vec2(d.x * cosine - d.y * sine, d.x * sine + d.y * cosine);
    if (canvas->isOverlay())
        return {q.x, q.y, 0};
    return canvas->transform()->TransformPoint({q.x, q.y, 0});
}

// Returns only the draw calls that the change of texture caused. The quads added here are drawn
// later, by another change or by the final flush in Draw.
int UiPass::DrawImage(const Image& image, const UiElement& e, const Placement& at, QuadBatch& batch,
                      GlTextures& textures) {
    const Color c = image.drawColor();
    // A fully transparent image (a full-screen touch surface) would blend nothing over every
    // pixel it covers.
    if (c.a <= 0)
        return 0;
    const GlTexture& texture = textures.Get(image.sprite);
    const int calls = batch.SetTexture(texture.id);
    Rect r = e.rect;
    if (image.preserveAspect && !image.sprite.empty()) {
        r = FitAspect(r, static_cast<float>(texture.width) / static_cast<float>(texture.height));
    }
    if (image.type != ImageType::Filled) {
        // Corners and uvs run in the same order, counter-clockwise from the minimum corner, and
        // must stay paired.
        const Vec3 corners[4] = {at.Map(r.min()), at.Map({r.x + r.width, r.y}), at.Map(r.max()),
                                 at.Map({r.x, r.y + r.height})};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        batch.AddQuad(corners, uvs, c, shaders::kTextured);
        return calls;
    }
    // The fill and its uvs use the same fitted `r`, so a fill that ends halfway across stops at u
    // = 0.5.
    const std::vector<Vec2> triangles = image.FillTriangles(r);
    // Written as `i + 2 < size` because subtracting from the unsigned size of an empty list would
    // wrap around.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec3 corners[3] = {at.Map(triangles[i]), at.Map(triangles[i + 1]),
                                 at.Map(triangles[i + 2])};
        const Vec2 uvs[3] = {UvIn(r, triangles[i]), UvIn(r, triangles[i + 1]),
                             UvIn(r, triangles[i + 2])};
        batch.AddTriangle(corners, uvs, c, shaders::kTextured);
    }
    return calls;
}

// Never sets a texture, so it has no calls to report; the kText mode marks its quads as glyphs
// within the batch.
void UiPass::DrawText(const Text& text, const UiElement& e, const Placement& at, QuadBatch& batch,
                      const FontAtlas& atlas) {
    if (text.text.empty())
        return;
    TextSpec spec;
    spec.style = StyleForFont(text.font);
    const RectTransform* rt = text.rectTransform();
    // The absolute value keeps the em size positive on a mirrored element: font size 36 at a scale
    // of -2 gives 72.
    const float scale = rt != nullptr ? std::abs(rt->lossyScale().y) : 1.0f;
    spec.size = text.fontSize * scale;
    spec.lineSpacing = text.lineSpacing;
    spec.alignment = text.alignment;
    spec.box = e.rect;
    const Color c = text.drawColor();
    if (c.a <= 0)
        return;
    layouter_.Layout(atlas, text.text, spec, glyphs_);
    // Glyphs are laid out unrotated in the element's box, then each corner is mapped, so the block
    // turns as a whole about the element's centre.
    for (const PlacedGlyph& g : glyphs_) {
        const Vec3 corners[4] = {at.Map(g.min), at.Map({g.max.x, g.min.y}), at.Map(g.max),
                                 at.Map({g.min.x, g.max.y})};
        const Vec2 uvs[4] = {g.uv0, {g.uv1.x, g.uv0.y}, g.uv1, {g.uv0.x, g.uv1.y}};
        batch.AddQuad(corners, uvs, c, shaders::kText);
    }
}

int UiPass::Draw(const std::vector<UiElement>& elements, bool overlay, QuadRenderer& quads,
                 GlTextures& textures, const FontAtlas& atlas) {
    QuadBatch& batch = quads.batch();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // World-space canvases leave the depth test as they find it, so that the scene can hide them.
    if (overlay)
        glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    int calls = 0;
    for (const UiElement& e : elements) {
        const Graphic* graphic = e.graphic.Get();
        if (e.canvas == nullptr || graphic == nullptr || e.canvas->isOverlay() != overlay)
            continue;
        const float radians = e.rotation * math::kDeg2Rad;
        const Placement at{e.canvas, e.rect.center(), std::cos(radians), std::sin(radians)};
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            calls += DrawImage(*image, e, at, batch, textures);
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            DrawText(*text, e, at, batch, atlas);
        }
    }
    // The batch must be flushed before the depth state is restored, as its remaining quads are
    // drawn with the state set at this moment.
    calls += quads.Flush();
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    return calls;
}

}  // namespace platform
