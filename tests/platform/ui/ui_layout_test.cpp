// Interface layout: anchored rectangles on two screens (the reference aspect and a square one),
// scale and nesting, the centre written into the Transform, moves made by other code kept as
// anchored-position changes, and draw order across canvases and the hierarchy.
#include "platform/ui/ui_layout.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_test_scene.h"

namespace platform {
namespace {

using testing::RectSpec;
using testing::UiScene;

// The tolerance of a hundredth of a pixel absorbs float rounding in the scaled values. The name is
// added to each failure, since one loop checks many rectangles.
void ExpectRect(const Rect& r, const Rect& expected, const char* what) {
    EXPECT_NEAR(r.x, expected.x, 1e-2f) << what;
    EXPECT_NEAR(r.y, expected.y, 1e-2f) << what;
    EXPECT_NEAR(r.width, expected.width, 1e-2f) << what;
    EXPECT_NEAR(r.height, expected.height, 1e-2f) << what;
}

// One rectangle in reference units with the pixel rectangle it must give on each screen.
// Rectangles are x, y, width, height, measured from the lower-left corner.
struct LayoutCase {
    const char* name;
    RectSpec spec;
    Rect onPortrait;  // 540 x 960: scale 0.5 of the 1080 x 1920 reference
    Rect onSquare;    // 1080 x 1080: scale 0.5625, the reference frame widened to 1920 x 1920
};

// Top-right corner on the portrait screen: the offset (-20, -30) is (-10, -15) px from (540, 960),
// and with the pivot in the rectangle's own top-right corner the left edge is 530 - 100 = 430 and
// the bottom 945 - 50 = 895. For stretched rectangles the last pair is added to the parent's size:
// 1080 - 100 = 980 units, or 490 px.
const LayoutCase kCases[] = {
    {"centred", {}, {245, 455, 50, 50}, {511.875f, 511.875f, 56.25f, 56.25f}},
    {"top-right corner",
     {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}},
     {430, 895, 100, 50},
     {956.25f, 1006.875f, 112.5f, 56.25f}},
    {"bottom-centre, pivot below",
     {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 80}},
     {195, 20, 150, 40},
     {455.625f, 22.5f, 168.75f, 45}},
    {"stretched with a margin",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}},
     {25, 25, 490, 910},
     {28.125f, 28.125f, 1023.75f, 1023.75f}},
    {"top bar stretched across",
     {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}},
     {0, 860, 540, 100},
     {0, 967.5f, 1080, 112.5f}},
};

TEST(UiLayout, AnchoredRectsOnTwoScreens) {
    for (const Vec2 screen : {Vec2(540, 960), Vec2(1080, 1080)}) {
        UiScene ui(screen);
        std::vector<RectTransform*> rects;
        // The rectangles are added in table order, so index i below pairs each one with its case.
        for (const auto& c : kCases) rects.push_back(ui.AddRect(c.name, c.spec));
        ui.Layout();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const Rect& expected = screen.x == 540 ? kCases[i].onPortrait : kCases[i].onSquare;
            ExpectRect(rects[i]->canvasRect(), expected, kCases[i].name);
            // The centre is written into the Transform position (screen pixels, z 0).
            const Vec3 p = rects[i]->transform()->position();
            EXPECT_NEAR(p.x, expected.center().x, 1e-2f) << kCases[i].name;
            EXPECT_NEAR(p.y, expected.center().y, 1e-2f) << kCases[i].name;
            EXPECT_EQ(p.z, 0.0f);
        }
    }
}

TEST(UiLayout, CanvasScaleUsesTheSmallerRatio) {
    // Taking the smaller ratio keeps the whole reference frame on the screen. For 1920 x 1080 the
    // ratios are 1.78 and 0.5625, for 720 x 1920 they are 0.667 and 1.
    const std::pair<Vec2, float> cases[] = {{{1080, 1920}, 1.0f},
                                            {{540, 960}, 0.5f},
                                            {{1920, 1080}, 0.5625f},
                                            {{720, 1920}, 2.0f / 3.0f}};
    for (const auto& [screen, scale] : cases) {
        UiScene ui(screen);
        EXPECT_NEAR(ui.canvas->scaleFactor(), scale, 1e-5f) << screen.x << "x" << screen.y;
    }
}

// A landscape reference serves only screens wider than tall, and only when both sides are set;
// layout scales the canvas's rectangles by the same factor.
TEST(UiLayout, ALandscapeReferenceServesOnlyWideScreens) {
    struct Case {
        Vec2 screen, landscape;
        float scale;
    };
    // With the landscape reference, 960 x 540 gives the smaller of 960 / 1920 = 0.5 and 540 / 1280
    // = 0.42. If either side of it is zero, the 1080 x 1920 reference is used and the height
    // decides: 540 / 1920 = 0.28.
    const Case cases[] = {{{960, 540}, {1920, 1280}, 540.0f / 1280.0f},
                          {{960, 540}, {0, 0}, 540.0f / 1920.0f},
                          {{960, 540}, {1920, 0}, 540.0f / 1920.0f},
                          {{540, 960}, {1920, 1280}, 0.5f},
                          {{800, 800}, {1920, 1280}, 800.0f / 1920.0f}};
    for (const Case& c : cases) {
        UiScene ui(c.screen);
        ui.canvas->landscapeReference = c.landscape;
        RectTransform* box = ui.AddRect("box", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
        ui.Layout();
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(box->canvasRect().width, 100 * c.scale, 1e-3f)
            << c.screen.x << "x" << c.screen.y;
    }
}

TEST(UiLayout, ChildrenFollowTheirParentsRectAndScale) {
    UiScene ui({540, 960});
    RectTransform* panel =
        ui.AddRect("panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 200}});
    // The scale works around the pivot, here the centre, so the panel grows evenly to both sides
    // and its children's units grow with it.
    panel->transform()->SetLocalScale({2, 2, 1});
    RectTransform* child =
        ui.AddRect("child", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}}, panel->gameObject());
    ui.Layout();
    // Panel: pivot at the centre + 100 units right = (320, 480) pixels; 400 x 200 units at
    // 0.5 px per unit times scale 2 = 400 x 200 px.
    ExpectRect(panel->canvasRect(), {120, 380, 400, 200}, "panel");
    // Child: the panel's lower-left corner (-200, -100 in panel units) + (10, 20), each panel
    // unit worth 1 px.
    ExpectRect(child->canvasRect(), {130, 400, 50, 50}, "child");
    // lossyScale includes the canvas scale: 0.5 for the screen times 2 for the panel.
    EXPECT_EQ(child->lossyScale(), Vec2(1, 1));
}

TEST(UiLayout, AnAnchoredPositionChangeMovesTheObjectOnTheNextPass) {
    UiScene ui;
    RectTransform* bar = ui.AddRect("bar", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 100}});
    ui.Layout();
    const float before = bar->transform()->position().y;
    // Changing the field does not touch the Transform by itself; the position read below is the
    // result of the next layout pass. The bar starts at the top edge, so this also shows that
    // layout lets a rectangle leave the screen.
    bar->anchoredPosition.y += 200;
    ui.engine.RunFrame();                                              // the input phase lays out
    EXPECT_NEAR(bar->transform()->position().y, before + 100, 1e-3f);  // 200 units = 100 px
}

TEST(UiLayout, AMoveMadeThroughTheTransformIsKept) {
    UiScene ui;
    RectTransform* label = ui.AddRect("label", {});
    ui.Layout();
    // The next pass must take this as a deliberate move and turn it into an anchoredPosition. If
    // it simply wrote its own result again, the label would jump back to the centre.
    label->transform()->SetPosition({400, 300, 0});
    ui.Layout();
    EXPECT_NEAR(label->transform()->position().x, 400, 1e-2f);
    EXPECT_NEAR(label->transform()->position().y, 300, 1e-2f);
    // (400, 300) px is (130, -180) px from the centre, (260, -360) reference units.
    EXPECT_NEAR(label->anchoredPosition.x, 260, 1e-2f);
    EXPECT_NEAR(label->anchoredPosition.y, -360, 1e-2f);
    ui.Layout();
    EXPECT_NEAR(label->anchoredPosition.x, 260, 1e-2f);  // no drift on later passes
}

// Turning a pixel position back into units divides by the parent's scale. At scale zero that would
// give infinity or NaN, which would stay in anchoredPosition after the scale is restored.
TEST(UiLayout, AParentScaledToZeroDoesNotPoisonItsChildren) {
    UiScene ui;
    RectTransform* panel = ui.AddRect("panel", {});
    RectTransform* child =
        ui.AddRect("child", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10}}, panel->gameObject());
    ui.Layout();
    panel->transform()->SetLocalScale({0, 0, 0});
    ui.Layout();
    panel->transform()->SetLocalScale({1, 1, 1});
    ui.Layout();
    EXPECT_TRUE(std::isfinite(child->anchoredPosition.x));
    // The pass at scale zero must leave the authored offset exactly as it was, not merely finite.
    EXPECT_EQ(child->anchoredPosition, Vec2(0, 0));
    // The panel's lower-left corner is at (245, 455), and the child's 5 x 5 px square is centred
    // on it.
    ExpectRect(child->canvasRect(), {242.5f, 452.5f, 5, 5}, "child");
}

// Creation order differs from the expected order on purpose. onTop is made first but its canvas
// has sort order 5, so it comes last; nested is made last but follows its parent directly, ahead
// of second.
TEST(UiLayout, ListsVisibleGraphicsInCanvasThenHierarchyOrder) {
    UiScene ui;
    Canvas* top = ui.AddCanvas("top", 5);
    Image* onTop = ui.AddImage("onTop", {}, true, top->gameObject());
    Image* first = ui.AddImage("first", {});
    Image* hidden = ui.AddImage("hidden", {});
    Image* second = ui.AddImage("second", {});
    Image* nested = ui.AddImage("nested", {}, true, first->gameObject());
    hidden->gameObject()->SetActive(false);
    ui.Layout();
    std::vector<Graphic*> order;
    for (const UiElement& e : ui.engine.ui().elements()) order.push_back(e.graphic.Get());
    EXPECT_EQ(order, (std::vector<Graphic*>{first, nested, second, onTop}));
    // Disabling the component alone is enough to drop it from the list, while its object stays
    // active. That leaves first, nested and onTop.
    second->SetEnabled(false);
    ui.Layout();
    EXPECT_EQ(ui.engine.ui().elements().size(), 3u);
}

// On a world-space canvas, canvasRect is in canvas units with the origin in the middle. The 200 x
// 100 canvas has its top-right corner at (100, 50), so the label spans 60..100 and 30..50. Its
// centre (80, 40) times the scale 0.01 is an offset of (0.8, 0.4) from the door.
TEST(UiLayout, WorldSpaceCanvasLaysOutInItsObjectsPlane) {
    UiScene ui;
    GameObject* go = ui.engine.ActiveScene().CreateGameObject("door");
    go->transform()->SetPosition({10, 2, 30});
    go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* world = go->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    world->worldSize = {200, 100};
    RectTransform* label = ui.AddRect("label", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}}, go);
    ui.Layout();
    ExpectRect(label->canvasRect(), {60, 30, 40, 20}, "label");
    const Vec3 p = label->transform()->position();
    EXPECT_NEAR(p.x, 10.8f, 1e-4f);
    EXPECT_NEAR(p.y, 2.4f, 1e-4f);
    EXPECT_NEAR(p.z, 30.0f, 1e-4f);
    EXPECT_EQ(go->transform()->position(), Vec3(10, 2, 30));  // the canvas stays put
}

// The anchors span the canvas's 1080 units, so the size delta of -80 first gives a width of 1000.
// The call has to allow for that span: a final width of 500 needs a delta of -580. rect() reports
// units and canvasRect() pixels, hence 500 and 250.
TEST(UiLayout, SizeWithCurrentAnchorsSetsTheFinalSize) {
    UiScene ui;
    RectTransform* stretched = ui.AddRect("s", {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {-80, 50}});
    ui.Layout();
    stretched->SetSizeWithCurrentAnchors(true, 500);
    ui.Layout();
    EXPECT_NEAR(stretched->rect().width, 500, 1e-3f);
    EXPECT_NEAR(stretched->canvasRect().width, 250, 1e-3f);
}

}  // namespace
}  // namespace platform
