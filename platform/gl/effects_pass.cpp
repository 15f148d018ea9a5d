// World effects. Shadows are faked: a dark disc on the surface below each caster, softer and
// fainter the higher the caster floats, which reads well from a runner's chase camera. Labels
// grow or shrink about their origin to keep within their on-screen height limits.
#include "platform/gl/effects_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/gl_textures.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {
constexpr float kShadowLift = 0.02f;  // above the receiver, against depth fighting
// Opacity of a disc whose caster touches the ground; AddShadow scales it down with height.
constexpr float kShadowAlpha = 0.55f;
constexpr float kReceiverSlack = 0.05f;  // a receiver may reach this far into the caster
// The receiver grid has at most this many cells a side, and cells at least this wide.
constexpr int kGridCells = 64;
// Keeps a small scene from being cut into needless slivers: receivers spanning 10 units get 21
// columns of 0.5, not 64 of about 0.16.
constexpr float kSmallestCell = 0.5f;

// Runs round the quad in the same order as the corner arrays of the passes below, so corner i
// takes coordinate i.
const Vec2 kQuadUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The factor that brings a label's drawn line height within its on-screen limits.
float ScreenFit(const TextMesh& label, const Vec3& origin, float scaleY,
                const SceneLighting& lighting) {
    // An orthographic view does not shrink with distance, so depth 1 drops it from the formula. In
    // perspective it is the distance along the view axis, not the straight line to the label.
    const float depth = lighting.orthographic
                            ? 1.0f
                            : glm::dot(origin - lighting.cameraPosition, lighting.cameraForward);
    const float line = label.lineHeight() * std::abs(scaleY);
    // A label at or behind the camera plane, or scaled flat, has no usable height on screen;
    // leaving here also keeps the divisions below from a zero depth or line.
    if (depth <= 0.0f || line <= 0.0f)
        return 1.0f;
    // Fraction of the screen height one line covers; the 2 is the height of clip space, from -1 to
    // 1. A 0.5 line at depth 5 with projection scale 1.5 covers 0.075, so a minimum of 0.1 gives a
    // factor of 0.1 / 0.075, about 1.33.
    const float share = line * lighting.projectionScaleY / (2.0f * depth);
    float wanted = share;
    if (label.minScreenHeight > 0.0f)
        wanted = std::max(wanted, label.minScreenHeight);
    // A limit of zero or less means no limit. When the two contradict each other the minimum wins:
    // a maximum of 0.05 with a minimum of 0.1 caps at 0.1.
    if (label.maxScreenHeight > 0.0f)
        wanted = std::min(wanted, std::max(label.maxScreenHeight, label.minScreenHeight));
    return wanted / share;
}

void Blend(bool additive) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}
}  // namespace

// Receivers come from the renderers listed in the batches, so a surface culled from this frame's
// list catches no shadow, and skinned meshes cast shadows but never receive them. The bounds
// stored here serve both the grid and every lookup in AddShadow.
void EffectsPass::CollectReceivers(const DrawList& list) {
    receivers_.clear();
    for (const MeshBatch& batch : list.batches) {
        if (batch.material != nullptr && batch.material->blend != BlendMode::Opaque)
            continue;
        for (const MeshRenderer* r : batch.renderers) {
            if (r->receiveShadows)
                receivers_.push_back({r, r->bounds()});
        }
    }
    BuildReceiverGrid();
}

// Files the receivers in a flat grid over the ground plane, so that AddShadow tests the few in one
// cell instead of all of them. In the Vec2 values here y holds world z.
void EffectsPass::BuildReceiverGrid() {
    // AddShadow must not run on this empty grid, where its column limit would be -1; DrawShadows
    // returns before that.
    if (receivers_.empty()) {
        columns_ = rows_ = 0;
        return;
    }
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Receiver& r : receivers_) {
        const Vec3 rlo = r.bounds.min(), rhi = r.bounds.max();
        lo = {std::min(lo.x, rlo.x), std::min(lo.y, rlo.z)};
        hi = {std::max(hi.x, rhi.x), std::max(hi.y, rhi.z)};
    }
    gridOrigin_ = lo;
    gridEnd_ = hi;
    // A span of 100 gives cells of 1.5625, and the count below would come to 65 without its cap of
    // 64. A span of zero still gets one column.
    cellSize_ = {std::max((hi.x - lo.x) / kGridCells, kSmallestCell),
                 std::max((hi.y - lo.y) / kGridCells, kSmallestCell)};
    columns_ = std::min(kGridCells, static_cast<int>((hi.x - lo.x) / cellSize_.x) + 1);
    rows_ = std::min(kGridCells, static_cast<int>((hi.y - lo.y) / cellSize_.y) + 1);
    const auto cells = static_cast<std::size_t>(columns_ * rows_);
    // The extra entry closes the last cell: the items of cell c lie from cellStart_[c] up to, not
    // including, cellStart_[c + 1].
    cellStart_.assign(cells + 1, 0);
    // Counted, then filed: each receiver goes under every cell its footprint overlaps.
    auto forEachCell = [&](const Receiver& r, auto&& visit) {
        const Vec3 rlo = r.bounds.min(), rhi = r.bounds.max();
        // The clamp puts a far edge lying exactly on the grid's end into the last cell; in a
        // capped grid it would otherwise index one past it.
        const int x0 = std::clamp(static_cast<int>((rlo.x - lo.x) / cellSize_.x), 0, columns_ - 1);
        const int x1 = std::clamp(static_cast<int>((rhi.x - lo.x) / cellSize_.x), 0, columns_ - 1);
        const int z0 = std::clamp(static_cast<int>((rlo.z - lo.y) / cellSize_.y), 0, rows_ - 1);
        const int z1 = std::clamp(static_cast<int>((rhi.z - lo.y) / cellSize_.y), 0, rows_ - 1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) visit(static_cast<std::size_t>(z * columns_ + x));
        }
    };
    // Each count goes one place to the right, so the running sum turns counts into starts: counts
    // 2, 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    for (const Receiver& r : receivers_)
        forEachCell(r, [&](std::size_t c) { ++cellStart_[c + 1]; });
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    cellItems_.resize(cellStart_[cells]);
    std::vector<std::uint32_t>& next = cellFill_;
    // The write position of each cell moves on as items are filed, so it is kept apart from
    // cellStart_, which lookups still need unchanged. The member keeps its storage between frames.
    next.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < receivers_.size(); ++i) {
        forEachCell(receivers_[i],
                    [&](std::size_t c) { cellItems_[next[c]++] = static_cast<std::uint32_t>(i); });
    }
}

// Finds the highest receiver top under the caster's centre and lays one flat quad there. Only the
// centre is tested, so a disc near an edge reaches past its receiver. The caster pointer serves
// purely as an identity, which lets mesh and skinned renderers share this method.
void EffectsPass::AddShadow(const void* caster, const Bounds& b, QuadBatch& batch) {
    const Vec3 lo = b.min();
    // Has to come before the cell lookup, which limits the index only at the high end: a centre
    // short of the origin could give a negative one.
    if (b.center.x < gridOrigin_.x || b.center.z < gridOrigin_.y || b.center.x > gridEnd_.x ||
        b.center.z > gridEnd_.y) {
        return;  // beside every receiver
    }
    const int x =
        std::min(static_cast<int>((b.center.x - gridOrigin_.x) / cellSize_.x), columns_ - 1);
    const int z = std::min(static_cast<int>((b.center.z - gridOrigin_.y) / cellSize_.y), rows_ - 1);
    // One cell is enough, because a receiver is filed under every cell it overlaps and so also
    // under the one holding this centre.
    const auto cell = static_cast<std::size_t>(z * columns_ + x);
    float ground = -1e30f;
    for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const Receiver& r = receivers_[cellItems_[k]];
        // A caster thinner than the slack would otherwise pass the height test below and become
        // its own ground.
        if (r.renderer == caster)
            continue;
        const Vec3 rlo = r.bounds.min(), rhi = r.bounds.max();
        if (b.center.x < rlo.x || b.center.x > rhi.x || b.center.z < rlo.z || b.center.z > rhi.z) {
            continue;
        }
        // Tops above the caster's underside, such as a roof overhead, are passed over. The height
        // is that of the box, so a slope counts as its highest point.
        if (rhi.y <= lo.y + kReceiverSlack)
            ground = std::max(ground, rhi.y);
    }
    if (ground < -1e29f)
        return;  // nothing below to fall on
    const float radius = ShadowRadius(b);
    const float height = std::max(0.0f, lo.y - ground);
    // A caster with half-footprint 0.5 has radius 0.75 and reach 5.5; floating 2.75 above the
    // ground it gets 0.55 * 0.5 = 0.275. The height was held at zero because the ground may lie
    // slightly inside the caster.
    const float alpha = kShadowAlpha * std::clamp(1.0f - height / ShadowReach(b), 0.0f, 1.0f);
    if (alpha <= 0.01f)
        return;
    const float y = ground + kShadowLift;
    const Vec3 corners[4] = {{b.center.x - radius, y, b.center.z - radius},
                             {b.center.x + radius, y, b.center.z - radius},
                             {b.center.x + radius, y, b.center.z + radius},
                             {b.center.x - radius, y, b.center.z + radius}};
    batch.AddQuad(corners, kQuadUv, {0, 0, 0, alpha}, shaders::kBlobShadow);
}

// Returns the number of draw calls. The receivers must be gathered before the first AddShadow,
// which reads the grid built from them.
int EffectsPass::DrawShadows(const DrawList& list, QuadRenderer& quads, GlTextures& textures) {
    CollectReceivers(list);
    if (receivers_.empty())
        return 0;
    QuadBatch& batch = quads.batch();
    batch.SetTexture(textures.white().id);
    for (const MeshBatch& mb : list.batches) {
        if (!mb.castShadows)
            continue;
        // The batch flag says only that some instance casts, so each renderer is asked again.
        for (const MeshRenderer* r : mb.renderers) {
            if (r->castShadows)
                AddShadow(r, r->bounds(), batch);
        }
    }
    for (const SkinnedDraw& d : list.skinned) {
        if (d.renderer->castShadows)
            AddShadow(d.renderer, d.renderer->bounds(), batch);
    }
    Blend(false);
    // Discs are see-through and may overlap, so they leave the depth buffer alone; writing is
    // turned back on after the flush for whatever draws next.
    glDepthMask(GL_FALSE);
    // A disc lies a little above its receiver, but another surface may sit at just that height
    // (a verge 2 cm above the road): pulled towards the camera by the depth offset, the disc
    // always wins that tie instead of striping with it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    const int calls = quads.Flush();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    return calls;
}

// Draws each trail as a ribbon of quads turned towards the camera, one per pair of neighbouring
// points.
int EffectsPass::DrawTrails(const DrawList& list, const SceneLighting& lighting,
                            QuadRenderer& quads, GlTextures& textures) {
    QuadBatch& batch = quads.batch();
    batch.SetTexture(textures.white().id);
    for (const TrailRenderer* trail : list.trails) {
        const auto& points = trail->points();
        const int n = static_cast<int>(points.size());
        // Two points make the first segment, and colorAt divides by n - 1.
        if (n < 2)
            continue;
        const Color tint = trail->sharedMaterial ? trail->sharedMaterial->color() : Color::White();
        auto side = [&](int i) {
            // The direction at a point runs from its previous to its next neighbour, with the
            // point itself standing in at either end. Adjoining segments use the same side vector
            // at their shared point, so their edges meet without a gap.
            const Vec3 ahead = points[static_cast<std::size_t>(std::min(i + 1, n - 1))].position;
            const Vec3 behind = points[static_cast<std::size_t>(std::max(i - 1, 0))].position;
            const Vec3 p = points[static_cast<std::size_t>(i)].position;
            Vec3 s = glm::cross(ahead - behind, lighting.cameraPosition - p);
            const float len = glm::length(s);
            // The cross product vanishes when the neighbours coincide or the trail points straight
            // at the camera; the camera's right then gives the ribbon a width instead of a
            // division by zero.
            s = len > 1e-6f ? s / len : lighting.cameraRight;
            return s * (trail->WidthAt(i) * 0.5f);
        };
        auto colorAt = [&](int i) {
            const float t = static_cast<float>(i) / static_cast<float>(n - 1);  // 1 newest
            const Color c = Color::Lerp(trail->endColor, trail->startColor, t);
            return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        };
        for (int i = 0; i + 1 < n; ++i) {
            const Vec3 a = points[static_cast<std::size_t>(i)].position;
            const Vec3 b = points[static_cast<std::size_t>(i + 1)].position;
            const Vec3 sa = side(i), sb = side(i + 1);
            const Vec3 corners[4] = {a - sa, a + sa, b + sb, b - sb};
            // One colour per segment: the mean of its two ends.
            const Color ca = colorAt(i), cb = colorAt(i + 1);
            // With three points and alpha running from 0 to 1, the two segments get 0.25 and 0.75.
            const Color c{(ca.r + cb.r) / 2, (ca.g + cb.g) / 2, (ca.b + cb.b) / 2,
                          (ca.a + cb.a) / 2};
            batch.AddQuad(corners, kQuadUv, c, shaders::kTextured);
        }
    }
    Blend(false);
    glDepthMask(GL_FALSE);
    const int calls = quads.Flush();
    glDepthMask(GL_TRUE);
    return calls;
}

int EffectsPass::DrawParticles(const DrawList& list, const SceneLighting& lighting,
                               QuadRenderer& quads, GlTextures& textures) {
    QuadBatch& batch = quads.batch();
    // Set before the loop, unlike in the other passes, because changing the texture between
    // systems can itself add draw calls, and those need this state too.
    Blend(false);
    glDepthMask(GL_FALSE);
    int calls = 0;
    for (const ParticleSystem* system : list.particles) {
        const bool dot = system->texture.empty();
        const GLuint texture = dot ? textures.white().id : textures.Get(system->texture).id;
        calls += batch.SetTexture(texture);
        const bool local = system->simulationSpace == SimulationSpace::Local;
        const Mat4& toWorld = system->transform()->localToWorldMatrix();
        const auto& positions = system->positions();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // Local positions follow the object through its matrix, while the others are already
            // in world space. The size is taken as it is in both cases, so scaling the object
            // spreads local particles without enlarging them.
            const Vec3 p = local ? Vec3(toWorld * Vec4(positions[i], 1.0f)) : positions[i];
            const float h = system->size(i) * 0.5f;
            const Vec3 r = lighting.cameraRight * h, u = lighting.cameraUp * h;
            const Vec3 corners[4] = {p - r - u, p + r - u, p + r + u, p - r + u};
            batch.AddQuad(corners, kQuadUv, system->color(i),
                          dot ? shaders::kSoftDot : shaders::kTextured);
        }
    }
    calls += quads.Flush();
    glDepthMask(GL_TRUE);
    return calls;
}

int EffectsPass::DrawLabels(const DrawList& list, const SceneLighting& lighting,
                            QuadRenderer& quads, GlTextures& textures, const FontAtlas& atlas) {
    QuadBatch& batch = quads.batch();
    batch.SetTexture(textures.white().id);
    for (const TextMesh* label : list.labels) {
        if (label->text.empty())
            continue;
        TextSpec spec;
        spec.style = StyleForFont(label->font);
        // Chosen so that one laid-out line is as tall as the label asks: a height of 0.6 in a font
        // whose line is 1.2 per unit of size gives 0.5.
        spec.size = label->lineHeight() / atlas.metrics(spec.style).lineHeight();
        spec.alignment = label->anchor;
        spec.wrap = false;
        layouter_.Layout(atlas, label->text, spec, glyphs_);
        const Transform& t = *label->transform();
        const Vec3 origin = t.position();
        const Vec3 scale = t.lossyScale();
        const float fit = ScreenFit(*label, origin, scale.y, lighting);
        auto place = [&](Vec2 p) {
            // Applied to layout coordinates, whose zero is the label's origin, so the text grows
            // or shrinks around that point and stays anchored.
            p *= fit;
            // A label facing the camera ignores its object's rotation, so the scale has to be
            // applied by hand along the camera's axes.
            if (label->faceCamera) {
                return origin + lighting.cameraRight * (p.x * scale.x) +
                       lighting.cameraUp * (p.y * scale.y);
            }
            return t.TransformPoint({p.x, p.y, 0});
        };
        for (const PlacedGlyph& g : glyphs_) {
            const Vec3 corners[4] = {place(g.min), place({g.max.x, g.min.y}), place(g.max),
                                     place({g.min.x, g.max.y})};
            // Listed in the same order as the corners, so uv0 stays with the glyph's min and uv1
            // with its max.
            const Vec2 uvs[4] = {g.uv0, {g.uv1.x, g.uv0.y}, g.uv1, {g.uv0.x, g.uv1.y}};
            batch.AddQuad(corners, uvs, label->color, shaders::kOutlinedText);
        }
    }
    Blend(false);
    glDepthMask(GL_FALSE);
    const int calls = quads.Flush();
    glDepthMask(GL_TRUE);
    return calls;
}

}  // namespace platform
