// Meshes: primitive sizes and bounds, outward clockwise winding, bounds arithmetic, and the OBJ
// reader (mirroring, fans, negative indices, vertex colours, faults named with file and line).
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/fixtures/expect_vec.h"

namespace platform {
namespace {

using test::ExpectVecNear;

// A front face is clockwise seen from outside, so in the left-handed world cross(b-a, c-a)
// points away from the inside of a convex solid (the mean of its vertices lies inside).
int InwardFaces(const Mesh& m) {
    int inward = 0;
    Vec3 centre{0, 0, 0};
    for (const Vec3& v : m.vertices) centre += v;
    centre /= static_cast<float>(m.vertices.size());
    // Testing i + 2 against the size, rather than subtracting from the unsigned size, ends the
    // loop at once on an empty index list and skips an incomplete last triple.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                   c = m.vertices[m.indices[i + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        // A triangle collapsed to a line or a point has no facing. Without this skip its dot
        // product would be about 0 and count as inward.
        if (glm::length(n) < 1e-8f)
            continue;
        // The vector runs from the mean of the vertices to the middle of the face. Zero counts as
        // inward, so a flat mesh, whose mean lies in its own plane, would fail here whichever way
        // it faced.
        if (glm::dot(n, (a + b + c) / 3.0f - centre) <= 0)
            ++inward;
    }
    return inward;
}

// The size is the full extent on each axis, not the half extent that Bounds stores.
struct PrimitiveCase {
    const char* name;
    PrimitiveType type;
    Vec3 size;
};

TEST(Mesh, PrimitivesHaveUnitSizesAndFaceOutwards) {
    const PrimitiveCase cases[] = {
        {"Cube", PrimitiveType::Cube, {1, 1, 1}},
        {"Sphere", PrimitiveType::Sphere, {1, 1, 1}},
        {"Cylinder", PrimitiveType::Cylinder, {1, 2, 1}},
        {"Cone", PrimitiveType::Cone, {1, 1, 1}},
        {"Plane", PrimitiveType::Plane, {10, 0, 10}},
        {"Quad", PrimitiveType::Quad, {1, 1, 0}},
        {"Wedge", PrimitiveType::Wedge, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        const auto mesh = Mesh::Primitive(c.type);
        ExpectVecNear(mesh->bounds().size(), c.size, 1e-3f);
        ExpectVecNear(mesh->bounds().center, {0, 0, 0}, 1e-3f);
        // Normals pair with vertices by index, so the two lists must have the same length.
        EXPECT_EQ(mesh->normals.size(), mesh->vertices.size()) << c.name;
        EXPECT_EQ(mesh->indices.size() % 3, 0u) << c.name;
        EXPECT_GT(mesh->triangleCount(), 0) << c.name;
        // The flat shapes have no inside for InwardFaces to measure from; the next test checks the
        // way they face.
        if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad) {
            EXPECT_EQ(InwardFaces(*mesh), 0) << c.name;
        }
    }
}

TEST(Mesh, FlatShapesFaceTheirDocumentedSide) {
    const auto plane = Mesh::Primitive(PrimitiveType::Plane);
    const auto quad = Mesh::Primitive(PrimitiveType::Quad);
    // Uses the first triangle only. For example a = (0,0,0), b = (0,0,1), c = (1,0,0) runs
    // clockwise seen from above, and cross(b-a, c-a) gives (0,1,0), which is up.
    auto faceNormal = [](const Mesh& m) {
        const Vec3 a = m.vertices[m.indices[0]], b = m.vertices[m.indices[1]],
                   c = m.vertices[m.indices[2]];
        return glm::normalize(glm::cross(b - a, c - a));
    };
    ExpectVecNear(faceNormal(*plane), {0, 1, 0});
    ExpectVecNear(faceNormal(*quad), {0, 0, -1});
}

TEST(Mesh, WedgeRisesTowardsPositiveZ) {
    const auto w = Mesh::Wedge({2, 1, 4});
    for (const Vec3& v : w->vertices) {
        // A depth of 4 about the origin puts the front edge at z = -2, so the cut at -1.9 picks
        // that edge alone. The height of 1 puts its bottom at y = -0.5.
        if (v.z < -1.9f) {
            EXPECT_NEAR(v.y, -0.5f, 1e-5f);  // the low front edge
        }
    }
    ExpectVecNear(w->bounds().size(), {2, 1, 4});
}

TEST(Mesh, CylinderThicknessShapeDoublesTheRadius) {
    const auto c = Mesh::Cylinder(0.5f, 2);
    // An assertion that ends the test, because the next line indexes the first blend shape.
    ASSERT_EQ(c->GetBlendShapeIndex("Thickness"), 0);
    const BlendShape& s = c->blendShapes[0];
    ASSERT_EQ(s.deltaVertices.size(), c->vertices.size());
    for (std::size_t i = 0; i < s.deltaVertices.size(); ++i) {
        // The deltas are offsets from the base position at full weight. A rim vertex at x = 0.5
        // needs a delta of 0.5 to reach 1.0, while one on the axis has to stay there.
        const Vec3 grown = c->vertices[i] + s.deltaVertices[i];
        EXPECT_NEAR(glm::length(Vec2(grown.x, grown.z)),
                    2 * glm::length(Vec2(c->vertices[i].x, c->vertices[i].z)), 1e-5f);
        EXPECT_EQ(grown.y, c->vertices[i].y);
    }
}

TEST(Mesh, CopyIsANewMeshAndMarkChangedRefreshesBounds) {
    Mesh a = *Mesh::Box();
    Mesh b = a;
    EXPECT_NE(a.id(), b.id());
    const auto before = b.version();
    // The vertices are written directly, so the stored bounds are only relied on after
    // MarkChanged. The original must keep its size of 1, which shows that the copy has its own
    // vertices.
    for (Vec3& v : b.vertices) v *= 3.0f;
    b.MarkChanged();
    EXPECT_GT(b.version(), before);
    ExpectVecNear(b.bounds().size(), {3, 3, 3});
    ExpectVecNear(a.bounds().size(), {1, 1, 1});
}

TEST(Bounds, TransformedBoxIsTightUnderRotationAndScale) {
    // The second value is the half size, so 0.5 on each axis makes a unit cube.
    const Bounds unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(10, 0, 0));
    // Read from right to left: scale, then turn, then move. Scaling after the turn would stretch
    // along the world's x instead of the box's own and give other extents.
    m = m * glm::mat4_cast(math::Euler({0, 45, 0})) * glm::scale(Mat4(1.0f), Vec3(2, 1, 1));
    const Bounds w = unit.Transformed(m);
    ExpectVecNear(w.center, {10, 0, 0});
    // A 2 x 1 footprint turned 45 degrees spans (2 + 1) / sqrt(2) on x and z.
    ExpectVecNear(w.extents, {1.5f / std::sqrt(2.0f), 0.5f, 1.5f / std::sqrt(2.0f)});
}

TEST(Bounds, EncapsulateContainsIntersects) {
    Bounds b{{0, 0, 0}, {1, 1, 1}};
    // Only the side facing the point moves: x goes from -1..1 to -1..3, so the centre shifts to x
    // = 1 while min stays put.
    b.Encapsulate(Vec3(3, 0, 0));
    ExpectVecNear(b.min(), {-1, -1, -1});
    ExpectVecNear(b.max(), {3, 1, 1});
    EXPECT_TRUE(b.Contains({2.5f, 0, 0}));
    EXPECT_FALSE(b.Contains({3.5f, 0, 0}));
    // This box spans x = 3..5 and touches the first at x = 3; touching counts as intersecting. The
    // next one starts at 3.5 and leaves a gap.
    EXPECT_TRUE(b.Intersects({{4, 0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(b.Intersects({{4.5f, 0, 0}, {1, 1, 1}}));
}

TEST(Mesh, ParsesPrimitiveNamesInAnyCase) {
    PrimitiveType t{};
    EXPECT_TRUE(Mesh::ParsePrimitive("cYlInDeR", t));
    EXPECT_EQ(t, PrimitiveType::Cylinder);
    EXPECT_TRUE(Mesh::ParsePrimitive("Cube", t));
    EXPECT_EQ(t, PrimitiveType::Cube);
    EXPECT_FALSE(Mesh::ParsePrimitive("Torus", t));
}

TEST(ObjReader, MirrorsXAndKeepsFrontsOutward) {
    // A right-handed tetrahedron with counter-clockwise outward faces.
    const char* text =
        "# tetra\n"
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
        "f 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n";
    std::string error;
    const auto m = ParseObj(text, "tetra.obj", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->triangleCount(), 4);
    // The reader negates x, so the source range 0..1 becomes -1..0.
    ExpectVecNear(m->bounds().min(), {-1, 0, 0});
    ExpectVecNear(m->bounds().max(), {0, 1, 1});
    // Negating x alone would turn the faces inside out: for face 1 3 2 the cross product goes from
    // -z to +z, into the solid. The count is 0 only if the corner order is reversed as well.
    EXPECT_EQ(InwardFaces(*m), 0);
    // The text has no vn lines, so these normals are worked out by the reader and must come out
    // with unit length.
    for (const Vec3& n : m->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

TEST(ObjReader, FansPolygonsAndResolvesNegativeIndices) {
    const char* text =
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 0 1\n"
        "f -4/-4/1 -3/-3/1 -2/-2/1 -1/-1/1\n";
    std::string error;
    const auto m = ParseObj(text, "quad.obj", error);
    ASSERT_TRUE(m) << error;
    // Negative indices count back from the latest entry, so with four vertices -4 is the first and
    // -1 the last. A fan over n corners gives n - 2 triangles, here 2.
    EXPECT_EQ(m->triangleCount(), 2);
    ExpectVecNear(m->normals[0], {0, 0, 1});
    // The third corner's -2 resolves to the third vt, (1, 1). A flip of either texture axis would
    // show here as a 0.
    EXPECT_EQ(m->uv[2], Vec2(1, 1));
}

TEST(ObjReader, VertexColoursFollowTheirPositionIntoEveryCorner) {
    // Two flat faces share positions 1 and 3; the fourth position has no colour (white), and
    // `v x y z w` keeps its w out of the colour.
    const char* text =
        "v 0 0 0 1 0 0\nv 1 0 0 0 1 0\nv 0 1 0 0 0 1\nv 1 1 0 1\n"
        "f 1 2 3\nf 3 2 4\n";
    std::string error;
    const auto m = ParseObj(text, "tint.obj", error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->colors.size(), m->vertices.size());
    const Vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
    for (std::size_t i = 0; i < m->vertices.size(); ++i) {
        // Corners are recognised by position, so the test doesn't depend on how the reader orders
        // or splits them. The positions are the mirrored ones: the green vertex written at x = 1
        // is found at x = -1.
        const Vec3 p = m->vertices[i];
        const Vec4 expected = p == Vec3(0, 0, 0)    ? red
                              : p == Vec3(-1, 0, 0) ? green
                              : p == Vec3(0, 1, 0)  ? blue
                                                    : white;
        EXPECT_EQ(m->colors[i], expected) << "corner " << i;
    }
}

TEST(ObjReader, FileWithoutColoursLeavesThemEmpty) {
    std::string error;
    const auto m = ParseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "plain.obj", error);
    ASSERT_TRUE(m) << error;
    // White is filled in only when some vertex of the file has a colour; with none at all the list
    // stays empty.
    EXPECT_TRUE(m->colors.empty());
}

TEST(ObjReader, ReportsFaultsWithFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"v 0 0 0\nv 1 0\n", "bad.obj:2: expected 3 numbers"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "bad.obj:4: index 9 out of range"},
        {"v 0 0 x\n", "bad.obj:1: bad number \"x\""},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "bad.obj:3: a face needs at least three corners"},
        {"v 0 0 0\n", "bad.obj:0: no faces"},
        {"v 0 0 0 1 0\n", "bad.obj:1: a vertex colour needs three numbers r g b"},
        {"v 0 0 0\nv 1 0 0 0.5 1.5 0\n", "bad.obj:2: colour 1.5 is outside 0..1"},
        {"v 0 0 0 1 -0.1 0\n", "bad.obj:1: colour -0.1 is outside 0..1"},
        {"v 0 0 0 1 g 0\n", "bad.obj:1: bad number \"g\""},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a message left by an earlier one can't satisfy the check.
        std::string error;
        EXPECT_EQ(ParseObj(c.text, "bad.obj", error), nullptr) << c.text;
        EXPECT_EQ(error, c.expected);
    }
}

TEST(ObjReader, MissingFileIsNamed) {
    std::string error;
    EXPECT_EQ(LoadObj("/nonexistent/ship.obj", error), nullptr);
    // Nothing has been read yet, so this message carries the path without a line number.
    EXPECT_EQ(error, "/nonexistent/ship.obj: cannot open the mesh file");
}

}  // namespace
}  // namespace platform
