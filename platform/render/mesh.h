// Meshes: CPU-side triangle lists (positions, normals, texture coordinates, indices, blend
// shapes) with their local bounds, the built-in primitives and a small OBJ reader. Built at load
// time; the back end uploads a mesh once per `version()` and draws it from the render list.
// Winding: front faces are clockwise seen from outside, in the left-handed world.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/resource_stamp.h"

namespace platform {

// An axis-aligned box given by its centre and half-size (local to a mesh, or in world space).
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    static Bounds FromMinMax(const Vec3& min, const Vec3& max);
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    void Encapsulate(const Vec3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const Vec3& point) const;
    bool Intersects(const Bounds& other) const;
    // The world box of this local box under `matrix` (tight for rotations and scales).
    Bounds Transformed(const Mat4& matrix) const;
    bool operator==(const Bounds&) const = default;
};

// Per-vertex offsets that a skinned renderer blends in by weight (0 to 100 = fully applied).
struct BlendShape {
    std::string name;
    std::vector<Vec3> deltaVertices;
    std::vector<Vec3> deltaNormals;  // may be empty
};

enum class PrimitiveType { Cube, Sphere, Cylinder, Cone, Plane, Quad, Wedge };

class Mesh {
public:
    Mesh() = default;
    Mesh(const Mesh& other) = default;  // a copy is a new mesh: new id, version 1
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;  // one per vertex
    std::vector<Vec2> uv;       // one per vertex (may be empty)
    std::vector<Vec4> colors;   // one per vertex (may be empty: white), times the material colour
    std::vector<std::uint32_t> indices;  // triangles, three per face
    std::vector<BlendShape> blendShapes;

    // Unique per mesh object for the life of the process; the back end keys GPU buffers on it.
    std::uint32_t id() const { return stamp_.id(); }
    // Raised by MarkChanged(); the back end re-uploads when it differs from what it holds.
    std::uint32_t version() const { return stamp_.version(); }
    // Recomputes bounds from `vertices` and bumps the version; call after editing the arrays.
    void MarkChanged();
    const Bounds& bounds() const { return bounds_; }
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    int GetBlendShapeIndex(std::string_view shapeName) const;  // -1 when absent
    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();

    // --- built-in shapes, each centred on the origin
    // Box of `size`; the default cube is 1 x 1 x 1.
    static std::shared_ptr<Mesh> Box(const Vec3& size = {1, 1, 1});
    // UV sphere of `radius` (default diameter 1).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 12);
    // Upright cylinder along y; the default is radius 0.5, height 2. It carries blend shape 0,
    // "Thickness", which at weight 100 doubles the radius (a roll that grows as it winds).
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
    // Upright cone, base at y = -height/2, apex at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 24);
    // Flat plane in x-z facing +y; the default is 10 x 10 with `subdivisions` quads per side.
    static std::shared_ptr<Mesh> Plane(const Vec2& size = {10, 10}, int subdivisions = 10);
    // Flat quad in x-y facing -z (towards a camera looking along +z), 1 x 1.
    static std::shared_ptr<Mesh> Quad(const Vec2& size = {1, 1});
    // A ramp: bottom face of `size`.x by `size`.z, rising from height 0 at -z to `size`.y at +z.
    static std::shared_ptr<Mesh> Wedge(const Vec3& size = {1, 1, 1});
    // The shared, immutable default of each primitive (one instance per process).
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    // "Cube", "Sphere", "Cylinder", "Cone", "Plane", "Quad", "Wedge" (any letter case).
    static bool ParsePrimitive(std::string_view name, PrimitiveType& out);

private:
    ResourceStamp<Mesh> stamp_;
    Bounds bounds_;
};

// Reads a Wavefront OBJ text: `v`, `vt`, `vn` and polygon `f` lines (fans into triangles,
// negative indices allowed); other lines are ignored. A `v x y z r g b` line gives its position
// a colour (0..1) that every corner using it takes into `colors`; positions without one are
// white, and a file without any leaves `colors` empty. x is mirrored to bring the usual
// right-handed files into the left-handed world. On a fault returns null and sets `error` to
// "<source>:<line>: <what>".
std::shared_ptr<Mesh> ParseObj(std::string_view text, std::string_view source, std::string& error);
// Reads the file at `path` with ParseObj; a missing file is an error naming the path.
std::shared_ptr<Mesh> LoadObj(const std::string& path, std::string& error);

}  // namespace platform
