// Meshes: bounds arithmetic, the built-in primitives and the OBJ reader. Runs at load time
// (and whenever game code edits a mesh); nothing here is touched per frame.
#include "platform/render/mesh.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/content/content_source.h"

namespace platform {
namespace {

// Appends a quad a-b-c-d (clockwise seen from the side `normal` points to) with one normal.
void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    // Read before the insert, so the six indices point at the four new vertices: on a mesh that
    // already has 8, base is 8 and the triangles are 8-9-10 and 8-10-11. All four arrays grow
    // together, which keeps normals and uv at one entry per vertex. `normal` is stored as given,
    // so callers pass a unit vector that agrees with the corner order.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {normal, normal, normal, normal});
    m.uv.insert(m.uv.end(), {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Appends one flat triangle with its own three vertices. Its normal is derived from the corner
// order, so a, b, c must run clockwise seen from outside, and the corners must span a real area:
// with zero area the normalize would divide by zero.
void AddTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c});
    m.normals.insert(m.normals.end(), {n, n, n});
    m.uv.insert(m.uv.end(), {Vec2(0, 0), Vec2(0.5f, 1), Vec2(1, 0)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// In the left-handed world, a triangle a-b-c is clockwise seen from the side cross(b-a, c-a)
// points to, so that cross product is the outward normal of a front face.
Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    // Left unnormalised on purpose of the caller: the length is twice the triangle's area, which
    // RecalculateNormals uses as the weight.
    return glm::cross(b - a, c - a);
}

}  // namespace

// ---------------------------------------------------------------- bounds

Bounds Bounds::FromMinMax(const Vec3& min, const Vec3& max) {
    // Corners (-1, 0, 0) and (3, 2, 0) give centre (1, 1, 0) and extents (2, 1, 0). The corners
    // are not sorted, so each component of `min` must not exceed that of `max`, or the extents
    // turn negative and Contains fails for every point.
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

// Growing a default Bounds does not start from nothing: it is a zero-size box at the origin, so
// the result includes the origin too. To bound a set of points, start from the first one, as
// MarkChanged does.
void Bounds::Encapsulate(const Vec3& p) {
    *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

// Takes the component-wise union of the two boxes. As with a point, a default `o` still counts as
// the origin and pulls the box towards it.
void Bounds::Encapsulate(const Bounds& o) {
    *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
}

bool Bounds::Contains(const Vec3& p) const {
    // Distance from the centre is compared per axis, so one test covers both sides. Points exactly
    // on a face count as inside.
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vec3 d = glm::abs(o.center - center);
    // Two boxes overlap on an axis when their centres are no further apart than the half-sizes
    // added up. Half-sizes 1 and 2 with centres 3 apart just touch, which counts as intersecting;
    // a gap on a single axis is enough to separate them.
    const Vec3 r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
}

// Gives an axis-aligned box again, so a rotated box usually grows: a cube with extents 1 turned 45
// degrees about y gets x and z extents of about 0.707 + 0.707 = 1.414. The w of the product is
// dropped, so the matrix must be affine, not a perspective projection.
Bounds Bounds::Transformed(const Mat4& m) const {
    // Centre maps through the matrix; each world half-extent is the sum of |column| * extent.
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    Vec3 e{0, 0, 0};
    for (int axis = 0; axis < 3; ++axis) {
        // Only the first three columns take part. Translation sits in the fourth and must move the
        // centre without changing the size. The absolute value keeps mirrored or negative axes
        // from cancelling each other.
        e += glm::abs(Vec3(m[axis])) * extents[axis];
    }
    return {c, e};
}

// ---------------------------------------------------------------- mesh

void Mesh::MarkChanged() {
    // Comes before the early return, so emptying a mesh also raises the version.
    stamp_.Touch();
    // The scan below reads vertices[0], so an empty mesh has to leave here with a zero box.
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Seeded from a real vertex rather than zero; otherwise a mesh lying away from the origin
    // would get a box stretched to include it.
    Vec3 lo = vertices[0], hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// Linear search with an exact, case-sensitive match; when names repeat, the first shape wins.
int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (std::size_t i = 0; i < blendShapes.size(); ++i) {
        if (blendShapes[i].name == shapeName)
            return static_cast<int>(i);
    }
    return -1;
}

// Replaces all existing normals. Only triangles that share a vertex index are blended, so vertices
// duplicated at the same position keep a hard edge. Indices must be within `vertices`, as they are
// not checked. The version is not raised here, so MarkChanged has to follow.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0, 0, 0));
    // Writing the test as i + 2 < size skips an incomplete triangle at the end and avoids the
    // unsigned wrap that size - 2 would cause on an empty list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const Vec3 n = FaceNormal(vertices[a], vertices[b], vertices[c]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex that no triangle uses, or whose face normals cancel out, has a zero sum. It
        // gets straight up instead of a division by zero.
        n = len > 0 ? n / len : Vec3(0, 1, 0);
    }
}

// ---------------------------------------------------------------- primitives

std::shared_ptr<Mesh> Mesh::Box(const Vec3& size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cube";
    const Vec3 h = size * 0.5f;
    // Turns corner signs into positions: with size (2, 4, 6), p(-1, 1, -1) is (-1, 2, -3). The six
    // faces do not share corners, because each needs its own normal, which makes 24 vertices and
    // 36 indices.
    auto p = [&](float x, float y, float z) { return Vec3(x * h.x, y * h.y, z * h.z); };
    // Each face listed clockwise as seen from outside.
    AddQuad(*m, p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), {0, 0, -1});  // front
    AddQuad(*m, p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), {0, 0, 1});       // back
    AddQuad(*m, p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), {-1, 0, 0});  // left
    AddQuad(*m, p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), {1, 0, 0});       // right
    AddQuad(*m, p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), {0, 1, 0});       // top
    AddQuad(*m, p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), {0, -1, 0});  // bottom
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    // Fewer than 3 segments or 2 rings cannot enclose a volume, so smaller requests, including
    // zero and negative ones, are raised. This also keeps the divisions below from dividing by
    // zero.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = v * math::kPi;  // 0 at the top
        // Runs through s == segments, which repeats the first column's position with u = 1 instead
        // of 0. Without that extra column the last strip would squeeze the whole texture backwards
        // between u near 1 and u = 0. The defaults give 13 rows of 25, or 325 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float theta = u * 2.0f * math::kPi;
            const Vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi),
                         std::sin(phi) * std::cos(theta)};
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            // v counts down from the top while texture coordinates count up, so the top pole gets
            // 1 and the bottom pole 0.
            m->uv.emplace_back(u, 1.0f - v);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // a and b are neighbours on the upper ring, c and d lie straight below them. With 24
            // segments a row is 25 wide, so r = 1, s = 2 gives a = 27, b = 28, c = 52, d = 53. At
            // the poles one ring shrinks to a point, so one of each cell's two triangles has
            // practically no area.
            const std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // theta grows from +z towards +x, which seen from outside runs right to left.
            m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
        }
    }
    m->MarkChanged();
    return m;
}

namespace {
// Side wall between two rings of a surface of revolution, plus the caps. `bottom` and `top` are
// (radius, y); a zero radius makes an apex.
void AddRevolution(Mesh& m, Vec2 bottom, Vec2 top, int segments, bool capBottom, bool capTop) {
    segments = std::max(segments, 3);
    // How much the radius shrinks per unit of height, which is also how far the side normal tilts
    // up. A cylinder gives 0; a cone of radius 0.5 and height 1 gives 0.5, so the normal is about
    // 0.894 outwards and 0.447 up. The lower limit on the height avoids a division by zero.
    const float slope = (bottom.x - top.x) / std::max(top.y - bottom.y, 1e-6f);
    for (int s = 0; s < segments; ++s) {
        const float t0 = 2.0f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float t1 =
            2.0f * math::kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        const Vec3 d0{std::sin(t0), 0, std::cos(t0)}, d1{std::sin(t1), 0, std::cos(t1)};
        const Vec3 b0 = d0 * bottom.x + Vec3(0, bottom.y, 0),
                   b1 = d1 * bottom.x + Vec3(0, bottom.y, 0);
        const Vec3 u0 = d0 * top.x + Vec3(0, top.y, 0), u1 = d1 * top.x + Vec3(0, top.y, 0);
        const Vec3 n0 = glm::normalize(d0 + Vec3(0, slope, 0));
        const Vec3 n1 = glm::normalize(d1 + Vec3(0, slope, 0));
        // Each segment gets its own four wall vertices. The wall still shades smoothly, because
        // this segment's n1 equals the next one's n0, and the last u can reach 1 instead of
        // wrapping to 0.
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {b0, u0, u1, b1});
        m.normals.insert(m.normals.end(), {n0, n0, n1, n1});
        const float x0 = static_cast<float>(s) / static_cast<float>(segments);
        const float x1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        m.uv.insert(m.uv.end(), {Vec2(x0, 0), Vec2(x0, 1), Vec2(x1, 1), Vec2(x1, 0)});
        // Seen from outside, growing theta runs right to left: b1 u1 u0 b0 is clockwise.
        m.indices.insert(m.indices.end(), {base + 3, base + 2, base + 1, base + 3, base + 1, base});
        // Cap triangles have their own vertices, so the rim stays a hard edge. The radius test
        // skips a cap that has shrunk to a point, whose zero area would leave AddTriangle without
        // a usable normal. The bottom cap takes its rim points in reverse order so that it faces
        // down.
        if (capTop && top.x > 0)
            AddTriangle(m, Vec3(0, top.y, 0), u0, u1);
        if (capBottom && bottom.x > 0)
            AddTriangle(m, Vec3(0, bottom.y, 0), b1, b0);
    }
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    AddRevolution(*m, {radius, -height / 2}, {radius, height / 2}, segments, true, true);
    BlendShape thickness;
    thickness.name = "Thickness";
    // The offset is the vertex's own distance from the axis, so full weight moves (0.5, y, 0) to
    // (1, y, 0), while the cap centres and all heights stay put. It must run after AddRevolution,
    // so that there is one delta per vertex. The normals do not change under this widening, so
    // deltaNormals stays empty.
    for (const Vec3& v : m->vertices) thickness.deltaVertices.emplace_back(v.x, 0, v.z);
    m->blendShapes.push_back(std::move(thickness));
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cone";
    // The zero top radius makes the apex. It is repeated for each segment with that segment's side
    // normals, and no top cap is built.
    AddRevolution(*m, {radius, -height / 2}, {0, height / 2}, segments, true, false);
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(const Vec2& size, int subdivisions) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    // At least one cell per side, which also keeps the u and v divisions valid. The default 10
    // gives 11 x 11 = 121 vertices and 200 triangles.
    const int n = std::max(subdivisions, 1);
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(n);
            const float v = static_cast<float>(z) / static_cast<float>(n);
            // size.y is the depth along z, since the plane lies flat at y = 0.
            m->vertices.emplace_back((u - 0.5f) * size.x, 0, (v - 0.5f) * size.y);
            m->normals.emplace_back(0, 1, 0);
            m->uv.emplace_back(u, v);
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(n); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(n); ++x) {
            const std::uint32_t a = z * row + x, b = a + 1, c = a + row, d = c + 1;
            // Seen from above (+y), +z is up the page and +x right: a c d b is clockwise.
            m->indices.insert(m->indices.end(), {a, c, d, a, d, b});
        }
    }
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad(const Vec2& size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    const Vec2 h = size * 0.5f;
    // Corners go from bottom left up and around clockwise as seen from -z, so AddQuad's texture
    // coordinates put (0, 0) at the bottom left for that viewer.
    AddQuad(*m, {-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}, {0, 0, -1});
    m->MarkChanged();
    return m;
}

std::shared_ptr<Mesh> Mesh::Wedge(const Vec3& size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Wedge";
    const Vec3 h = size * 0.5f;
    // Bottom at y = -h.y; the slope rises from the front (-z) edge to the back top edge.
    const Vec3 fl{-h.x, -h.y, -h.z}, fr{h.x, -h.y, -h.z};
    const Vec3 bl{-h.x, -h.y, h.z}, br{h.x, -h.y, h.z};
    const Vec3 tl{-h.x, h.y, h.z}, tr{h.x, h.y, h.z};
    // The slope runs along (0, size.y, size.z), and (0, size.z, -size.y) is perpendicular to it,
    // pointing up and to the front. A unit wedge gives about (0, 0.707, -0.707).
    AddQuad(*m, fl, tl, tr, fr, glm::normalize(Vec3(0, size.z, -size.y)));  // slope
    AddQuad(*m, br, tr, tl, bl, {0, 0, 1});                                 // back wall
    AddQuad(*m, bl, fl, fr, br, {0, -1, 0});                                // bottom
    AddTriangle(*m, fl, bl, tl);                                            // left side
    AddTriangle(*m, fr, tr, br);                                            // right side
    m->MarkChanged();
    return m;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    // Built on the first call, all seven at once, with thread-safe initialisation by the language.
    // The order must match PrimitiveType, because the enum value is the index below: a new type
    // needs its entry at the same position.
    static const std::shared_ptr<const Mesh> meshes[] = {
        Box(), Sphere(), Cylinder(), Cone(), Plane(), Quad(), Wedge(),
    };
    return meshes[static_cast<int>(type)];
}

bool Mesh::ParsePrimitive(std::string_view name, PrimitiveType& out) {
    static constexpr std::pair<std::string_view, PrimitiveType> kNames[] = {
        {"cube", PrimitiveType::Cube},     {"box", PrimitiveType::Cube},
        {"sphere", PrimitiveType::Sphere}, {"cylinder", PrimitiveType::Cylinder},
        {"cone", PrimitiveType::Cone},     {"plane", PrimitiveType::Plane},
        {"quad", PrimitiveType::Quad},     {"wedge", PrimitiveType::Wedge},
    };
    // Works on a lowercased copy, so the names in kNames must be lowercase to match. "box" is
    // accepted as a second name for the cube. `out` is left untouched when nothing matches.
    std::string lower(name);
    // The cast to unsigned char is required: std::tolower has undefined behaviour for negative
    // values, which a plain char can hold for non-ASCII bytes.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [n, t] : kNames) {
        if (lower == n) {
            out = t;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- OBJ

namespace {

// Parsing state for one ParseObj call. `v`, `vn` and `vt` lines fill the pools here, and faces
// copy from the pools into `mesh`. It holds references and a view, so it must not outlive the
// caller's arguments. ParseObj fills it by position, so the order of the fields matters.
struct ObjReader {
    std::string_view source;
    int line = 0;
    std::string& error;
    std::vector<Vec3> positions, normals;
    std::vector<Vec4> positionColors;  // one per position; white where a `v` line has none
    bool anyColor = false;
    std::vector<Vec2> uvs;
    Mesh& mesh;

    // Returns false so that a parsing step can report and leave in one statement. The number comes
    // from `line`, which ParseObj keeps current.
    bool Fail(const std::string& what) {
        error = std::string(source) + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    static bool ParseFloat(std::string_view s, float& out) {
        const char* end = s.data() + s.size();
        auto [ptr, ec] = std::from_chars(s.data(), end, out);
        // The whole word must be used up, so "1.5abc" is rejected rather than read as 1.5.
        // from_chars ignores the locale and also accepts "inf" and "nan", which the finite test
        // turns away.
        return ec == std::errc() && ptr == end && std::isfinite(out);
    }

    // parts[0] is the keyword, so `count` numbers need count + 1 words. Extra words are ignored:
    // the third number of a `vt` line is never read.
    bool Floats(const std::vector<std::string_view>& parts, int count, float* out) {
        if (static_cast<int>(parts.size()) < count + 1) {
            return Fail("expected " + std::to_string(count) + " numbers");
        }
        for (int i = 0; i < count; ++i) {
            if (!ParseFloat(parts[static_cast<std::size_t>(i + 1)], out[i])) {
                return Fail("bad number \"" + std::string(parts[static_cast<std::size_t>(i + 1)]) +
                            "\"");
            }
        }
        return true;
    }

    // `v x y z`, `v x y z w` or `v x y z r g b` (the common colour extension, each 0..1).
    bool Vertex(const std::vector<std::string_view>& parts) {
        const std::size_t numbers = parts.size() - 1;
        const bool colored = numbers >= 6;
        // Three numbers are a position and a fourth is the ignored w; six or more carry a colour.
        // Five can only be a colour cut short.
        if (numbers == 5)
            return Fail("a vertex colour needs three numbers r g b");
        // The last three start as white and are overwritten only for a coloured line. An
        // uncoloured one therefore passes the range check below, which would otherwise look up
        // words that are not there.
        float f[6] = {0, 0, 0, 1, 1, 1};
        if (!Floats(parts, colored ? 6 : 3, f))
            return false;
        for (int i = 3; i < 6; ++i) {
            if (f[i] < 0 || f[i] > 1)
                return Fail("colour " + std::string(parts[static_cast<std::size_t>(i + 1)]) +
                            " is outside 0..1");
        }
        // Mirrors x to change handedness. Normals are mirrored the same way in ParseObj and Face
        // reverses the corner order; all three have to stay in step or surfaces turn inside out.
        positions.emplace_back(-f[0], f[1], f[2]);
        positionColors.emplace_back(f[3], f[4], f[5], 1.0f);
        anyColor = anyColor || colored;
        return true;
    }

    // Resolves an OBJ index (1-based, or negative from the end) into [0, count).
    bool Index(std::string_view s, std::size_t count, std::size_t& out) {
        long value = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc() || ptr != s.data() + s.size() || value == 0) {
            return Fail("bad index \"" + std::string(s) + "\"");
        }
        // With 8 entries, 1 becomes 0, 8 becomes 7, -1 becomes 7 and -8 becomes 0, while 9 and -9
        // are rejected. `count` is the number read so far, so a face can only refer to entries
        // above it in the text.
        const long resolved = value > 0 ? value - 1 : static_cast<long>(count) + value;
        if (resolved < 0 || resolved >= static_cast<long>(count)) {
            return Fail("index " + std::to_string(value) + " out of range");
        }
        out = static_cast<std::size_t>(resolved);
        return true;
    }

    // Reads one face corner, "p", "p/t", "p//n" or "p/t/n", and appends it as a new vertex, even
    // if an identical corner exists. Everything is resolved before the first push, so a bad index
    // cannot leave the vertex arrays with different lengths.
    bool Corner(std::string_view token, std::uint32_t& vertex, bool& hasNormal) {
        std::string_view fields[3];
        int n = 0;
        std::size_t start = 0;
        while (n < 3) {
            const std::size_t slash = token.find('/', start);
            fields[n++] =
                token.substr(start, slash == std::string_view::npos ? slash : slash - start);
            // On the last field npos is passed as the length, which takes the rest of the token.
            if (slash == std::string_view::npos)
                break;
            start = slash + 1;
        }
        std::size_t p = 0;
        if (!Index(fields[0], positions.size(), p))
            return false;
        const Vec3 pos = positions[p];
        Vec2 uv{0, 0};
        Vec3 normal{0, 0, 0};
        // A missing normal is stored as zero and reported here; Face passes that on through
        // allNormals, and ParseObj then recalculates. A missing texture coordinate simply stays
        // (0, 0).
        hasNormal = false;
        if (n > 1 && !fields[1].empty()) {
            std::size_t t = 0;
            if (!Index(fields[1], uvs.size(), t))
                return false;
            uv = uvs[t];
        }
        if (n > 2 && !fields[2].empty()) {
            std::size_t q = 0;
            if (!Index(fields[2], normals.size(), q))
                return false;
            normal = normals[q];
            hasNormal = true;
        }
        vertex = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back(pos);
        mesh.normals.push_back(normal);
        mesh.uv.push_back(uv);
        mesh.colors.push_back(positionColors[p]);
        return true;
    }

    bool Face(const std::vector<std::string_view>& parts, bool& allNormals) {
        // The keyword and three corners make four words.
        if (parts.size() < 4)
            return Fail("a face needs at least three corners");
        std::vector<std::uint32_t> corners;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            std::uint32_t v = 0;
            bool hasNormal = false;
            if (!Corner(parts[i], v, hasNormal))
                return false;
            // One corner without a normal clears the flag for the whole mesh, and nothing sets it
            // again.
            allNormals = allNormals && hasNormal;
            corners.push_back(v);
        }
        // The file's fronts are counter-clockwise in a right-handed frame; after mirroring x
        // the same corner order would face inwards, so each fan triangle is reversed.
        for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
            // A four-corner face becomes 0-2-1 and 0-3-2. A fan from the first corner covers
            // convex polygons properly; a concave one can get triangles outside its outline.
            mesh.indices.insert(mesh.indices.end(), {corners[0], corners[i + 1], corners[i]});
        }
        return true;
    }
};

// Splits at runs of whitespace and yields no empty words. The carriage return of a Windows line
// ending counts as whitespace and so disappears. The results point into `line`, whose text must
// outlive them.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

}  // namespace

std::shared_ptr<Mesh> ParseObj(std::string_view text, std::string_view source, std::string& error) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(source);
    ObjReader reader{source, 0, error, {}, {}, {}, false, {}, *mesh};
    bool allNormals = true;
    std::size_t pos = 0;
    // The last line need not end in a newline: find then gives npos, the min cuts it to the text's
    // length, and pos moves past the end to stop the loop. Text that does end in one yields a
    // final empty line, which is skipped.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Raised before parsing and also for blank and comment lines, so errors show the line
        // number an editor would.
        ++reader.line;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const auto parts = SplitWords(line);
        if (parts.empty())
            continue;
        float f[3] = {0, 0, 0};
        if (parts[0] == "v") {
            if (!reader.Vertex(parts))
                return nullptr;
        } else if (parts[0] == "vn") {
            if (!reader.Floats(parts, 3, f))
                return nullptr;
            reader.normals.push_back(glm::normalize(Vec3(-f[0], f[1], f[2])));
        } else if (parts[0] == "vt") {
            if (!reader.Floats(parts, 2, f))
                return nullptr;
            reader.uvs.emplace_back(f[0], f[1]);
        } else if (parts[0] == "f") {
            if (!reader.Face(parts, allNormals))
                return nullptr;
        }
    }
    if (mesh->indices.empty()) {
        reader.line = 0;
        reader.Fail("no faces");
        return nullptr;
    }
    // Corner added a colour for each vertex, white where none was given. If no `v` line had one,
    // the array carries nothing and is emptied.
    if (!reader.anyColor)
        mesh->colors.clear();
    // Also replaces the normals that the file did give. Faces never share vertices here, so each
    // one is shaded flat, apart from blending between the triangles of its own fan.
    if (!allNormals)
        mesh->RecalculateNormals();
    // Last step, so that the bounds and the version cover the finished arrays.
    mesh->MarkChanged();
    return mesh;
}

// Returns null with `error` set both when reading and when parsing fails. The path doubles as the
// source name, so it appears in parse errors and becomes the mesh's name.
std::shared_ptr<Mesh> LoadObj(const std::string& path, std::string& error) {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        error = path + ": cannot open the mesh file";
        return nullptr;
    }
    return ParseObj(*text, path, error);
}

}  // namespace platform
