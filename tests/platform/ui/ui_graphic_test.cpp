// Interface graphics: fill amounts of filled images (horizontal, vertical, radial 90 / 180 /
// 360, every origin and both directions) measured by covered area and by which points are
// inside, clamping, and the draw colour under a tint.
#include "platform/ui/ui_graphic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/ui/ui_test_scene.h"

namespace platform {
namespace {

// Reads the points as a plain triangle list, three per triangle, and adds half the absolute cross
// product of two edges. For (0,0), (80,0), (0,40) that is 3200 / 2 = 1600. The absolute value
// makes the winding irrelevant, and overlapping triangles count twice, so an overlap shows up as
// too much area. An empty list gives 0.
float Area(const std::vector<Vec2>& tris) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 a = tris[i], b = tris[i + 1], c = tris[i + 2];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Tests the point against the three edges of each triangle. Signs on both sides mean it lies
// outside; otherwise it is inside for either winding. A point exactly on an edge gives zero there
// and counts as covered, so test points should keep clear of the expected fill border.
bool Covers(const std::vector<Vec2>& tris, Vec2 p) {
    auto side = [](Vec2 a, Vec2 b, Vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const float d1 = side(tris[i], tris[i + 1], p), d2 = side(tris[i + 1], tris[i + 2], p),
                    d3 = side(tris[i + 2], tris[i], p);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos))
            return true;
    }
    return false;
}

// Builds a bare image with no object or canvas, which is enough because the triangles come from
// the fields and the rectangle passed in. What an origin number means depends on the method: 1 is
// the right side for Horizontal but the top for Vertical.
Image MakeFilled(FillMethod method, int origin, float amount, bool clockwise = true) {
    Image img;
    img.type = ImageType::Filled;
    img.fillMethod = method;
    img.fillOrigin = origin;
    img.fillAmount = amount;
    img.fillClockwise = clockwise;
    return img;
}

// The offset from zero also matters: a fill that forgot the rectangle's position would miss the
// test points. The full area is 80 x 40 = 3200.
const Rect kRect{100, 200, 80, 40};  // deliberately not square

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // A negative value skips the area check. The Radial90 cases use this because a third of the
    // sweep does not cover a third of the rectangle.
    float areaFraction;
    // Fractions run from the lower-left corner, so {0.1, 0.5} in kRect is the point (108, 220). A
    // negative x in the outside point means there is none to check, as for the nearly full case.
    Vec2 inside;   // a point (fraction of the rect) that must be drawn
    Vec2 outside;  // and one that must not
};

const FillCase kFillCases[] = {
    {"horizontal left", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {0.1f, 0.5f}, {0.3f, 0.5f}},
    {"horizontal right", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {0.9f, 0.5f}, {0.7f, 0.5f}},
    {"vertical bottom", FillMethod::Vertical, 0, true, 0.6f, 0.6f, {0.5f, 0.5f}, {0.5f, 0.7f}},
    {"vertical top", FillMethod::Vertical, 1, true, 0.3f, 0.3f, {0.5f, 0.9f}, {0.5f, 0.6f}},
    // Radial 360 from the bottom, clockwise: a quarter covers the lower-left quadrant.
    {"radial360 bottom cw",
     FillMethod::Radial360,
     0,
     true,
     0.25f,
     0.25f,
     {0.2f, 0.2f},
     {0.8f, 0.2f}},
    {"radial360 bottom ccw",
     FillMethod::Radial360,
     0,
     false,
     0.25f,
     0.25f,
     {0.8f, 0.2f},
     {0.2f, 0.2f}},
    {"radial360 top cw half",
     FillMethod::Radial360,
     2,
     true,
     0.5f,
     0.5f,
     {0.8f, 0.5f},
     {0.2f, 0.5f}},
    {"radial360 right three quarters",
     FillMethod::Radial360,
     1,
     true,
     0.75f,
     0.75f,
     {0.2f, 0.8f},
     {0.8f, 0.8f}},
    // Radial 180 from the bottom edge, clockwise: starts on the left.
    {"radial180 bottom cw", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
    {"radial180 bottom ccw",
     FillMethod::Radial180,
     0,
     false,
     0.5f,
     0.5f,
     {0.8f, 0.5f},
     {0.2f, 0.5f}},
    {"radial180 left cw", FillMethod::Radial180, 1, true, 0.5f, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},
    // Radial 90 from the lower-left corner, clockwise: starts along the left edge.
    {"radial90 bottom-left cw",
     FillMethod::Radial90,
     0,
     true,
     1.0f / 3.0f,
     -1,
     {0.05f, 0.9f},
     {0.9f, 0.05f}},
    {"radial90 top-right cw", FillMethod::Radial90, 2, true, 0.999f, -1, {0.1f, 0.1f}, {-1, -1}},
};

TEST(ImageFill, CoversTheFilledShare) {
    for (const auto& c : kFillCases) {
        const Image img = MakeFilled(c.method, c.origin, c.amount, c.clockwise);
        const auto tris = img.FillTriangles(kRect);
        if (c.areaFraction >= 0) {
            // For "horizontal left" the expected area is 0.25 x 3200 = 800. The fill then ends at
            // x = 120, between the inside point at 108 and the outside point at 124. Area alone
            // would not notice a fill that starts from the wrong side; the two points do.
            EXPECT_NEAR(Area(tris), c.areaFraction * kRect.width * kRect.height, 0.5f) << c.name;
        }
        const auto at = [](Vec2 f) { return kRect.min() + f * kRect.size(); };
        EXPECT_TRUE(Covers(tris, at(c.inside))) << c.name;
        if (c.outside.x >= 0) {
            EXPECT_FALSE(Covers(tris, at(c.outside))) << c.name;
        }
    }
}

// Half of a 90 degree sweep is the 45 degree diagonal, which cuts a square into equal halves: 50 x
// 50 / 2 = 1250. That holds for each corner and both directions, so one number serves all eight
// combinations.
TEST(ImageFill, RadialNinetyHalvesASquareAtEveryCorner) {
    const Rect square{0, 0, 50, 50};
    for (int origin = 0; origin < 4; ++origin) {
        for (bool cw : {true, false}) {
            const auto tris =
                MakeFilled(FillMethod::Radial90, origin, 0.5f, cw).FillTriangles(square);
            EXPECT_NEAR(Area(tris), 1250, 0.5f) << origin << cw;
        }
    }
}

TEST(ImageFill, RadialAreaGrowsWithTheAmount) {
    for (FillMethod m : {FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360}) {
        // Starting below zero lets the first amount pass with any area. After that the growth must
        // be strict, so a sweep that stalls while crossing a corner of the rectangle fails. The
        // loop adds up rounded steps and does not rely on reaching exactly 1.
        float last = -1;
        for (float a = 0.05f; a <= 1.0f; a += 0.05f) {
            const float area = Area(MakeFilled(m, 0, a).FillTriangles(kRect));
            EXPECT_GT(area, last) << static_cast<int>(m) << " at " << a;
            last = area;
        }
    }
}

TEST(ImageFill, EmptyFullAndClamped) {
    // An amount of zero must give no triangles at all, not flat ones of zero area.
    Image img = MakeFilled(FillMethod::Horizontal, 0, 0);
    EXPECT_TRUE(img.FillTriangles(kRect).empty());
    img.fillAmount = 1.7f;  // a tween that overshoots
    EXPECT_NEAR(Area(img.FillTriangles(kRect)), kRect.width * kRect.height, 1e-3f);
    EXPECT_EQ(img.clampedFillAmount(), 1.0f);
    // The setter clamps what it stores, so the field itself reads 0. The direct write of 1.7 above
    // is instead limited when the amount is used.
    img.SetFillAmount(-0.5f);
    EXPECT_EQ(img.fillAmount, 0.0f);
    Image simple;
    simple.fillAmount = 0.1f;  // only Filled images use the amount
    EXPECT_NEAR(Area(simple.FillTriangles(kRect)), kRect.width * kRect.height, 1e-3f);
}

TEST(Graphic, DrawColourIsColourTimesTint) {
    Image img;
    img.color = {1, 0.5f, 0.5f, 0.8f};
    img.SetTint({0.5f, 0.5f, 1, 0.5f});
    // Channels multiply one by one: 1 x 0.5, 0.5 x 0.5, 0.5 x 1 and 0.8 x 0.5. Halving a float is
    // exact, so plain equality works.
    EXPECT_EQ(img.drawColor(), (Color{0.5f, 0.25f, 0.5f, 0.4f}));
    img.SetAlpha(0.2f);
    // This is the alpha of the image's own colour. The tint's alpha of 0.5 is still set, and would
    // have made it 0.1 had it been included.
    EXPECT_FLOAT_EQ(img.alpha(), 0.2f);
}

TEST(Graphic, FindsItsCanvasAndRect) {
    testing::UiScene ui;
    Image* img = ui.AddImage("img", {});
    // This object is a grandchild of the canvas, so the label has to climb more than one parent to
    // find it. No layout pass is requested first.
    GameObject* deeper = ui.engine.ActiveScene().CreateGameObject("deeper", img->transform());
    auto* label = deeper->AddComponent<Text>();
    EXPECT_EQ(img->canvas(), ui.canvas);
    EXPECT_EQ(label->canvas(), ui.canvas);
    EXPECT_EQ(img->rectTransform(), img->GetComponent<RectTransform>());
    EXPECT_FALSE(label->raycastTarget);  // labels let touches through by default
}

}  // namespace
}  // namespace platform
