// Tests for the OpenGL renderer through the desktop back end: a small scene is drawn into a
// real window and read back, and the picture is checked where each feature must show (lit
// faces, the blob shadow, fog, the flag cut-off, the carpet roll, text, vertex colours, the sky
// gradient, outlines, label size limits). They need a display (run them under xvfb-run) and
// are skipped without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/gl/png_file.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particles.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "tests/fixtures/temp_data_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A captured frame as 8-bit RGBA, four bytes a pixel. A default one has no pixels, which is what
// Draw returns when the file cannot be read.
struct Picture {
    int width = 0, height = 0;
    // Rows run from the top as in the PNG, while the tests count y from the bottom, so At turns
    // the row over.
    std::vector<unsigned char> rgba;  // top row first
    // Pixel at (x, y) with y counted from the bottom, like screen coordinates.
    Color At(int x, int y) const {
        // With height 480, y = 0 reads row 479 and y = 479 reads row 0. Nothing is checked here,
        // so x and y must lie inside the picture. The cast comes first so that the product is
        // worked out in std::size_t.
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        // The file's alpha is dropped and 1 returned, so comparisons rest on colour alone.
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
    }
};

// The weights add up to 1, so black gives 0, white 1 and pure red 0.3. The thresholds in the tests
// are on that scale; pure red, for example, does not pass for white ink at 0.8.
float Luma(const Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Each test gets its own engine, window back end and temporary folder. The usual course is to
// build a scene with AddCamera and AddMesh, call Draw for one frame's picture, and read it at
// world points through ColorAt.
class GlRendererTest : public ::testing::Test {
protected:
    // The engine and the back end are given the same size, so the first test can expect a capture
    // of exactly 270 by 480.
    static constexpr Vec2 kScreen{270, 480};

    void SetUp() override {
        EngineConfig config;
        config.screenSize = kScreen;
        // The engine comes first because the back end is created against it and takes it by
        // reference.
        engine_ = std::make_unique<Engine>(config);
        SdlBackendOptions options;
        options.virtualSize = kScreen;
        options.sizeGiven = true;
        std::string error;
        backend_ = SdlBackend::Create(*engine_, options, error);
        // Without a back end the skip returns from SetUp and the test body does not run. TearDown
        // still does, with an engine but a null backend_.
        if (!backend_)
            GTEST_SKIP() << error;
        engine_->SetBackend(backend_.get());
    }
    void TearDown() override {
        // The reverse of SetUp: the engine lets go of the back end before that is destroyed, and
        // the engine goes last because the back end was created with a reference to it. Resetting
        // a null backend_ after a skip does nothing.
        if (engine_)
            engine_->SetBackend(nullptr);
        backend_.reset();
        engine_.reset();
    }

    Scene& scene() { return engine_->ActiveScene(); }

    // The position is set before LookAt, since the direction to the target depends on where the
    // camera stands.
    Camera* AddCamera(const Vec3& position, const Vec3& lookAt) {
        GameObject* go = scene().CreateGameObject("Camera");
        go->transform()->SetPosition(position);
        go->transform()->LookAt(lookAt);
        return go->AddComponent<Camera>();
    }

    // Gives the object a material of its own, so a test can change its colour, shader or floats
    // without touching another mesh. The returned renderer is the handle for that, through
    // sharedMaterial.
    MeshRenderer* AddMesh(const std::string& name, std::shared_ptr<const Mesh> mesh,
                          const Vec3& position, const Vec3& scale, const Color& color,
                          const std::string& shader = "Lit") {
        GameObject* go = scene().CreateGameObject(name);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
        auto* r = go->AddComponent<MeshRenderer>();
        auto m = std::make_shared<Material>(shader);
        m->SetColor(color);
        r->sharedMaterial = m;
        return r;
    }

    // Runs one frame and returns what it drew.
    Picture Draw() {
        // Each capture in a test writes to this same path, so the picture must be loaded before
        // the next Draw; the returned Picture holds its own copy of the pixels.
        const std::string path = (folder_ / "frame.png").string();
        // The request has to come before RunFrame, because it is that frame which is captured.
        // Running it also moves the scene on by a frame, so trails and particles age with each
        // Draw.
        backend_->CaptureNextFrame(path);
        engine_->RunFrame();
        EXPECT_TRUE(backend_->TakeCaptureResult());
        Picture p;
        int channels = 0;
        // The last argument makes stb_image deliver four channels whatever the file holds, which
        // the stride of 4 in Picture::At relies on. `channels` receives the file's own count and
        // is not used.
        unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
        if (data == nullptr) {
            // ADD_FAILURE marks the test as failed without leaving the function; the fatal macros
            // return void and cannot be used in one that returns a Picture.
            ADD_FAILURE() << "no picture at " << path;
            return p;
        }
        // Copied before the free below, since stb_image owns `data`.
        p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
        stbi_image_free(data);
        return p;
    }

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SdlBackend> backend_;
    // Captured frames and the content written by a test.
    TempDataDir dir_{"wingrun-gl"};
    // Initialised from dir_, so it must stay declared after it: members are built in order of
    // declaration.
    const fs::path folder_ = dir_.path();
};

// Where a world point lands in the picture.
Vec2 PixelOf(const Camera& camera, const Picture& p, const Vec3& world) {
    // The camera answers in its own pixels, with y from the bottom. Dividing by its pixel size and
    // multiplying by the picture's keeps the result right if the two differ; at equal sizes the
    // factor is 1.
    const Vec3 s = camera.WorldToScreenPoint(world);
    const Vec2 size = camera.pixelSize();
    return {s.x * static_cast<float>(p.width) / size.x,
            s.y * static_cast<float>(p.height) / size.y};
}

// Reads the one pixel that a world point falls in, dropping the fraction. It tells what is drawn
// there, not what lies at that depth: a nearer object covers the point. The point must be in view,
// as At checks no bounds.
Color ColorAt(const Camera& camera, const Picture& p, const Vec3& world) {
    const Vec2 px = PixelOf(camera, p, world);
    return p.At(static_cast<int>(px.x), static_cast<int>(px.y));
}

// The sum of the three channel differences, from 0 for equal colours to 3 for black against white;
// red against blue gives 2. A limit of 0.02 therefore leaves about five 8-bit steps over all
// channels together.
float Distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Two opposite corners and the centre must show the background, so a view that covers only part of
// the window would fail. The sizes are asserted first because the fixed corner (269, 479) would
// otherwise be read outside a smaller picture.
TEST_F(GlRendererTest, TheViewFillsTheCaptureWithTheCameraBackground) {
    Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    const Picture p = Draw();
    ASSERT_EQ(p.width, 270);
    ASSERT_EQ(p.height, 480);
    for (const Vec2 at : {Vec2(0, 0), Vec2(269, 479), Vec2(135, 240)}) {
        EXPECT_LT(Distance(p.At(int(at.x), int(at.y)), camera->backgroundColor), 0.02f);
    }
}

// The cube scaled by 2 reaches from -1 to 1, so (0, 1, 0) is the middle of its top and (0, 0, -1)
// the middle of the side towards the camera. From (0, 6, -6) both faces are seen at the same 45
// degrees, which leaves the lighting to make the difference.
TEST_F(GlRendererTest, TopFacesAreLitMoreThanSideFaces) {
    Camera* camera = AddCamera({0, 6, -6}, {0, 0, 0});
    AddMesh("Cube", Mesh::Primitive(PrimitiveType::Cube), {0, 0, 0}, {2, 2, 2},
            {0.8f, 0.8f, 0.8f, 1});
    const Picture p = Draw();
    const Color top = ColorAt(*camera, p, {0, 1, 0});
    const Color front = ColorAt(*camera, p, {0, 0, -1});
    EXPECT_GT(Luma(top), Luma(front) + 0.08f);
    EXPECT_GT(Luma(front), 0.2f);  // sides get sky light, never black
}

// The same ground point is read with the ball casting and not casting, so the shadow alone can
// account for the change. The line of sight from (0, 8, -8) to the origin passes about 1.06 units
// from the ball's centre, so the ball does not cover the point.
TEST_F(GlRendererTest, ACasterDarkensTheGroundBelowIt) {
    Camera* camera = AddCamera({0, 8, -8}, {0, 0, 0});
    AddMesh("Ground", Mesh::Primitive(PrimitiveType::Plane), {0, 0, 0}, {2, 1, 2},
            {0.6f, 0.6f, 0.6f, 1});
    // A ball floating over the ground: the camera sees the ground right below it.
    MeshRenderer* ball = AddMesh("Ball", Mesh::Primitive(PrimitiveType::Sphere), {0, 1.5f, 0},
                                 {1, 1, 1}, {0.8f, 0.2f, 0.2f, 1});
    const Vec3 below{0, 0, 0};
    const Color shadowed = ColorAt(*camera, Draw(), below);
    ball->castShadows = false;
    const Color plain = ColorAt(*camera, Draw(), below);
    EXPECT_LT(Luma(shadowed), Luma(plain) - 0.05f);
}

// The plane is 10 units long, so a scale of 24 about z = 100 makes it run from -20 to 220 and both
// samples lie on it. They are about 12 and 160 units from the camera. The far limit is a share of
// the near difference, so it does not depend on the exact lit colour.
TEST_F(GlRendererTest, FarGroundFadesTowardsTheSky) {
    Camera* camera = AddCamera({0, 3, -10}, {0, 0, 40});
    AddMesh("Track", Mesh::Primitive(PrimitiveType::Plane), {0, 0, 100}, {1, 1, 24},
            {0.8f, 0.3f, 0.1f, 1});
    const Picture p = Draw();
    const Color sky = camera->backgroundColor;
    const Color nearGround = ColorAt(*camera, p, {0, 0, 2});
    const Color farGround = ColorAt(*camera, p, {0, 0, 150});
    EXPECT_GT(Distance(nearGround, sky), 0.5f);
    EXPECT_LT(Distance(farGround, sky), Distance(nearGround, sky) * 0.35f);
}

// The samples at y = -0.5 and 0.5 lie in the lower and upper half of a quad reaching from -1 to 1.
// A cut-off of 0 separates them, 0.6 shows the upper one too, and -0.6 hides even the lower one.
// Each SetFloat has to take effect in the very next frame.
TEST_F(GlRendererTest, AFlagShowsOnlyBelowItsCutoffHeight) {
    Camera* camera = AddCamera({0, 0, -3}, {0, 0, 0});
    MeshRenderer* flag = AddMesh("Flag", Mesh::Primitive(PrimitiveType::Quad), {0, 0, 0}, {2, 2, 1},
                                 {1, 0.9f, 0.1f, 1}, "Flag");
    flag->sharedMaterial->SetFloat("_CutoffHeight", 0.0f);
    const Picture half = Draw();
    const Color sky = camera->backgroundColor;
    EXPECT_GT(Distance(ColorAt(*camera, half, {0, -0.5f, 0}), sky), 0.3f);
    EXPECT_LT(Distance(ColorAt(*camera, half, {0, 0.5f, 0}), sky), 0.02f);
    flag->sharedMaterial->SetFloat("_CutoffHeight", 0.6f);
    const Picture whole = Draw();
    EXPECT_GT(Distance(ColorAt(*camera, whole, {0, 0.5f, 0}), sky), 0.3f);
    flag->sharedMaterial->SetFloat("_CutoffHeight", -0.6f);
    EXPECT_LT(Distance(ColorAt(*camera, Draw(), {0, -0.5f, 0}), sky), 0.02f);
}

// Along the length from z = -5 to 5 the samples at -3 and 3 lie at shares 0.2 and 0.8. A roll
// value of 0.5 therefore shows the first and not the second, 0 hides even the first, and 1 shows
// even the second.
TEST_F(GlRendererTest, ACarpetShowsTheUnrolledShareOfItsLength) {
    // Standing at z = -1, the camera looks almost straight down but not quite; a direction exactly
    // along the vertical axis would leave its roll undefined.
    Camera* camera = AddCamera({0, 12, -1}, {0, 0, 0});
    MeshRenderer* carpet = AddMesh("Carpet", Mesh::Primitive(PrimitiveType::Plane), {0, 0, 0},
                                   {0.5f, 1, 1}, {0.9f, 0.1f, 0.5f, 1}, "Carpet");
    const Color sky = camera->backgroundColor;
    const Vec3 start{0, 0, -3}, end{0, 0, 3};  // the plane runs from z = -5 to 5
    carpet->sharedMaterial->SetFloat("_RollValue", 0.5f);
    const Picture half = Draw();
    EXPECT_GT(Distance(ColorAt(*camera, half, start), sky), 0.3f);
    EXPECT_LT(Distance(ColorAt(*camera, half, end), sky), 0.02f);
    carpet->sharedMaterial->SetFloat("_RollValue", 0.0f);
    EXPECT_LT(Distance(ColorAt(*camera, Draw(), start), sky), 0.02f);
    carpet->sharedMaterial->SetFloat("_RollValue", 1.0f);
    EXPECT_GT(Distance(ColorAt(*camera, Draw(), end), sky), 0.3f);
}

// Renderers of one mesh whose materials differ only in colour (per-object copies the game tints)
// still draw in one call, each in its own colour; another shader takes a call of its own.
TEST_F(GlRendererTest, RenderersSharingMeshAndLookDrawInOneCallInTheirOwnColours) {
    Camera* camera = AddCamera({0, 20, -20}, {0, 0, 0});
    auto shared = std::make_shared<Material>("Lit");
    std::vector<MeshRenderer*> cubes;
    for (int i = 0; i < 40; ++i) {
        // Eight to a row in five rows: x goes from -7 to 7 and z from 0 to 8, in steps of 2. Cube
        // 0 thus has the middle of its top at (-7, 1, 0) and cube 1 at (-5, 1, 0), the two points
        // read further down.
        cubes.push_back(AddMesh("Cube", Mesh::Primitive(PrimitiveType::Cube),
                                {float(i % 8) * 2 - 7, 0.5f, float(i / 8) * 2}, {1, 1, 1},
                                Color::White()));
        // Shadows are kept out, so the count against the empty world covers only the calls that
        // draw the cubes.
        cubes.back()->castShadows = false;
        // Replaces the material AddMesh made for this cube, so all forty start from one object.
        cubes.back()->sharedMaterial = shared;
    }
    // The baseline is measured with the cubes switched off rather than written as a number, so
    // passes added to every frame later do not upset the comparison.
    for (MeshRenderer* r : cubes) r->SetEnabled(false);
    Draw();
    const int emptyWorldCalls = engine_->lastDrawCalls();  // the passes every frame has
    for (MeshRenderer* r : cubes) r->SetEnabled(true);
    Draw();
    const int sharedCalls = engine_->lastDrawCalls();
    EXPECT_EQ(sharedCalls, emptyWorldCalls + 1);
    // Even cubes turn red and odd ones blue. The call count must stay as it was with the shared
    // material, while the picture proves that each instance kept its own colour.
    for (std::size_t i = 0; i < cubes.size(); ++i)  // each takes its own instance, tinted
        cubes[i]->material()->SetColor(i % 2 == 0 ? Color::Red() : Color{0, 0, 1, 1});
    const Picture tinted = Draw();
    EXPECT_EQ(engine_->lastDrawCalls(), sharedCalls);
    const Color red = ColorAt(*camera, tinted, {-7, 1, 0});
    const Color blue = ColorAt(*camera, tinted, {-5, 1, 0});
    EXPECT_GT(red.r, red.b + 0.2f);
    EXPECT_GT(blue.b, blue.r + 0.2f);
    // One cube with another shader leaves the batch of the other 39 and costs exactly one more
    // call.
    cubes[0]->material()->shader = "Unlit";
    Draw();
    EXPECT_EQ(engine_->lastDrawCalls(), sharedCalls + 1);
}

TEST_F(GlRendererTest, TheMainTextureOffsetScrollsThePicture) {
    // Left half red, right half blue.
    const std::vector<std::uint8_t> stripes = {255, 0, 0, 255, 0, 0, 255, 255};
    fs::create_directories(folder_ / "content/textures");
    ASSERT_TRUE(WritePng((folder_ / "content/textures/stripes.png").string(), 2, 1, stripes));
    // The content folder is an option given when the back end is created, so the one from SetUp is
    // replaced. The engine lets go of it before it is destroyed, and the new one is attached only
    // once it is known to exist. If creation fails, TearDown copes with the null pointer.
    engine_->SetBackend(nullptr);
    backend_.reset();
    SdlBackendOptions options;
    options.virtualSize = kScreen;
    options.sizeGiven = true;
    options.contentDir = (folder_ / "content").string();
    std::string error;
    backend_ = SdlBackend::Create(*engine_, options, error);
    ASSERT_TRUE(backend_) << error;
    engine_->SetBackend(backend_.get());

    Camera* camera = AddCamera({0, 0, -3}, {0, 0, 0});
    MeshRenderer* quad = AddMesh("Screen", Mesh::Primitive(PrimitiveType::Quad), {0, 0, 0},
                                 {2, 2, 1}, Color::White(), "Unlit");
    quad->sharedMaterial->SetMainTexture("textures/stripes.png");
    // On a quad from -1 to 1, x = -0.6 lies at 0.2 of the width, inside the red half. An offset of
    // 0.5 moves the lookup to 0.7, inside the blue half.
    const Vec3 leftQuarter{-0.6f, 0, 0};
    const Color before = ColorAt(*camera, Draw(), leftQuarter);
    quad->sharedMaterial->SetMainTextureOffset({0.5f, 0});
    const Color after = ColorAt(*camera, Draw(), leftQuarter);
    EXPECT_GT(before.r, 0.8f);
    EXPECT_LT(before.b, 0.2f);
    EXPECT_GT(after.b, 0.8f);
    EXPECT_LT(after.r, 0.2f);
}

TEST_F(GlRendererTest, OverlayImagesFillAndTextShowsInk) {
    Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    camera->backgroundColor = Color::Black();
    GameObject* root = scene().CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    // Makes a strip across the full width between two shares of the canvas height. With a
    // sizeDelta of 0 the rectangle is exactly what the anchors span, at any canvas size.
    auto band = [&](const char* name, float lo, float hi) {
        GameObject* go = scene().CreateGameObject(name, root->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = {0, lo};
        rt->anchorMax = {1, hi};
        rt->sizeDelta = {0, 0};
        return go;
    };
    auto* bar = band("Bar", 0.75f, 1.0f)->AddComponent<Image>();
    bar->color = Color::Red();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    auto* label = band("Label", 0.0f, 0.25f)->AddComponent<Text>();
    label->text = "HELLO";
    label->fontSize = 160;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::White();

    const Picture p = Draw();
    // The bar covers the top quarter, so 7/8 of the height is its middle. Half filled from the
    // left, it must be red at a quarter of the width and leave the black background at three
    // quarters.
    EXPECT_GT(p.At(p.width / 4, p.height * 7 / 8).r, 0.9f);      // filled half
    EXPECT_LT(p.At(p.width * 3 / 4, p.height * 7 / 8).r, 0.1f);  // unfilled half
    // Counts bright pixels in rows y0 up to but not including y1. The threshold of 0.8 lets white
    // text through and keeps out the red bar, whose luma is about 0.3.
    auto inkIn = [&](int y0, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < p.width; ++x) count += Luma(p.At(x, y)) > 0.8f ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(inkIn(0, p.height / 4), 400);
    // The strip between the label and the bar must stay empty, so text spilling far out of its
    // rectangle would be caught.
    EXPECT_EQ(inkIn(p.height * 3 / 8, p.height * 5 / 8), 0);
}

TEST_F(GlRendererTest, ParticlesAndTrailsDrawAsCameraFacingQuads) {
    Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    camera->backgroundColor = Color::Black();
    GameObject* emitter = scene().CreateGameObject("Burst");
    emitter->transform()->SetPosition({-2, 2, 0});
    auto* particles = emitter->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    // With no speed and no radius, the particles stay at the emitter's position, so one known
    // point can be sampled.
    particles->startSpeed = 0;
    particles->startSize = 1;
    particles->startLifetime = 5;
    particles->startColor = Color::Green();
    particles->shapeRadius = 0;
    particles->shape = ParticleShape::Point;
    GameObject* mover = scene().CreateGameObject("Mover");
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->sharedMaterial = std::make_shared<Material>("Unlit");
    trail->startWidth = trail->endWidth = 0.5f;
    trail->time = 10;
    trail->startColor = trail->endColor = Color::Red();
    // Twenty steps of 0.2 take the mover from x = -2 to 2, with a frame run after each so that the
    // trail can follow the path. It passes x = 0 at step 10, the point sampled below.
    for (int i = 0; i <= 20; ++i) {
        mover->transform()->SetPosition({-2 + 0.2f * i, -2, 0});
        engine_->RunFrame();
    }
    // Emitted only after the loop, so the burst has aged by no more than the captured frame when
    // it is looked at.
    particles->Emit(5);
    const Picture p = Draw();
    EXPECT_GT(ColorAt(*camera, p, {-2, 2, 0}).g, 0.3f);
    EXPECT_GT(ColorAt(*camera, p, {0, -2, 0}).r, 0.8f);  // the middle of the ribbon
    EXPECT_LT(Luma(ColorAt(*camera, p, {0, 0, 0})), 0.02f);
}

// One point outside the plain cylinder and inside the widened one is read before and after the
// weight changes. The first Draw has already shown the mesh in its plain shape, so the second also
// proves that a later change reaches the picture.
TEST_F(GlRendererTest, BlendShapesReachTheDrawnMesh) {
    Camera* camera = AddCamera({0, 0, -6}, {0, 0, 0});
    camera->backgroundColor = Color::Black();
    GameObject* go = scene().CreateGameObject("Roll");
    auto* roll = go->AddComponent<SkinnedMeshRenderer>();
    roll->sharedMesh = Mesh::Cylinder();  // blend shape 0 doubles the radius at 100
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor(Color::Red());
    roll->sharedMaterial = material;
    const Vec3 outside{0.75f, 0, 0};  // beyond radius 0.5, inside radius 1
    EXPECT_LT(ColorAt(*camera, Draw(), outside).r, 0.1f);
    roll->SetBlendShapeWeight(0, 100);
    EXPECT_GT(ColorAt(*camera, Draw(), outside).r, 0.9f);
}

// The screen is 270 by 480 and the target 400 by 200, so reusing the screen's proportions would
// squash the ball. Its width along the middle row and its height along the middle column must
// agree within a tenth.
TEST_F(GlRendererTest, ACameraPictureTakesTheTargetsShapeWithoutStretching) {
    Camera* camera = AddCamera({0, 0, -6}, {0, 0, 0});
    camera->backgroundColor = Color::Black();
    AddMesh("Ball", Mesh::Primitive(PrimitiveType::Sphere), {0, 0, 0}, {2, 2, 2}, Color::White(),
            "Unlit");
    engine_->RunFrame();
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(backend_->RenderCameraImage(*engine_, 400, 200, rgba));
    ASSERT_EQ(rgba.size(), 400u * 200u * 4u);
    // The red channel is enough to tell the white ball from the black background. Both lines cross
    // the centre, so it does not matter whether the rows start at the top or the bottom.
    auto lit = [&](int x, int y) {
        return rgba[(static_cast<std::size_t>(y) * 400 + x) * 4] > 128;
    };
    int across = 0, down = 0;
    for (int x = 0; x < 400; ++x) across += lit(x, 100) ? 1 : 0;
    for (int y = 0; y < 200; ++y) down += lit(200, y) ? 1 : 0;
    // Requires a ball of real size, so that the ratio below is not made from a few pixels or a
    // division by zero.
    EXPECT_GT(down, 20);
    EXPECT_NEAR(static_cast<float>(across) / static_cast<float>(down), 1.0f, 0.1f);
    EXPECT_FALSE(lit(5, 5));
    // A target without width is refused with false.
    EXPECT_FALSE(backend_->RenderCameraImage(*engine_, 0, 100, rgba));
}

TEST_F(GlRendererTest, VertexColoursTintTheMaterialColourAndPlainMeshesDrawAsBefore) {
    Camera* camera = AddCamera({0, 0, -3}, {0, 0, 0});
    camera->backgroundColor = Color::Black();
    // Left half of the quad red at its corners, right half as the mesh had it: no colours.
    auto painted = Mesh::Quad({1, 1});
    // One entry for each vertex, all the same red, so the whole quad is red and the centre can
    // stand for it. The array is written directly, so MarkChanged has to follow to flag the mesh
    // as altered.
    painted->colors.assign(painted->vertices.size(), Vec4(1, 0, 0, 1));
    painted->MarkChanged();
    const struct {
        std::shared_ptr<const Mesh> mesh;
        Color material, expected;
    } cases[] = {
        {painted, Color::White(), {1, 0, 0, 1}},
        {painted, {0.5f, 1, 1, 1}, {0.5f, 0, 0, 1}},  // times the material colour
        {Mesh::Quad({1, 1}), {0.2f, 0.6f, 0.9f, 1}, {0.2f, 0.6f, 0.9f, 1}},
    };
    MeshRenderer* quad = AddMesh("Quad", painted, {0, 0, 0}, {1, 1, 1}, Color::White(), "Unlit");
    for (const auto& c : cases) {
        quad->GetComponent<MeshFilter>()->sharedMesh = c.mesh;
        quad->sharedMaterial->SetColor(c.material);
        EXPECT_LT(Distance(ColorAt(*camera, Draw(), {0, 0, 0}), c.expected), 0.03f);
    }
}

// A level camera puts the horizon at half the picture's height, so +2 reads just above it. The
// distance to the zenith colour must shrink from horizon to three quarters up to the top row. The
// top row need not reach that colour, because the view looks only part of the way up.
TEST_F(GlRendererTest, TheSkyRunsFromTheHorizonColourUpToTheZenithColour) {
    Camera* camera = AddCamera({0, 1, 0}, {0, 1, 10});  // looking at the horizon
    camera->backgroundColor = {0.9f, 0.6f, 0.4f, 1};
    camera->zenithTint = {0.3f, 0.5f, 1.0f, 1};
    const Picture p = Draw();
    const Color zenith = camera->zenithColor();
    const Color horizon = p.At(p.width / 2, p.height / 2 + 2);
    const Color high = p.At(p.width / 2, p.height - 1);
    EXPECT_LT(Distance(horizon, camera->backgroundColor), 0.05f);
    EXPECT_LT(Distance(p.At(p.width / 2, 5), camera->backgroundColor), 0.02f) << "below";
    EXPECT_LT(Distance(high, zenith), Distance(horizon, zenith) * 0.6f);
    const Color mid = p.At(p.width / 2, p.height * 3 / 4);
    EXPECT_LT(Distance(mid, zenith), Distance(horizon, zenith));
    EXPECT_GT(Distance(mid, zenith), Distance(high, zenith));
    camera->zenithTint = Color::White();  // one flat colour
    EXPECT_LT(Distance(Draw().At(p.width / 2, p.height - 1), camera->backgroundColor), 0.02f);
}

TEST_F(GlRendererTest, TheAuthoredFogEndHidesWhatLiesBeyondIt) {
    Camera* camera = AddCamera({0, 3, -10}, {0, 0, 40});
    AddMesh("Track", Mesh::Primitive(PrimitiveType::Plane), {0, 0, 100}, {1, 1, 24},
            {0.8f, 0.3f, 0.1f, 1});
    // The camera stands at z = -10, so this point lies beyond a fog end of 30 and must take the
    // background colour almost exactly. The first reading, with the camera's default fog, shows
    // that the ground is otherwise clearly visible there.
    const Vec3 mid{0, 0, 30};  // 40 away
    const Color clear = ColorAt(*camera, Draw(), mid);
    camera->fogStart = 5;
    camera->fogEnd = 30;
    const Color fogged = ColorAt(*camera, Draw(), mid);
    EXPECT_GT(Distance(clear, camera->backgroundColor), 0.3f);
    EXPECT_LT(Distance(fogged, camera->backgroundColor), 0.03f);
}

TEST_F(GlRendererTest, OutlinesDarkenTheSilhouetteOfOutlinedMaterialsOnly) {
    Camera* camera = AddCamera({0, 0, -6}, {0, 0, 0});
    camera->backgroundColor = Color::White();
    MeshRenderer* box = AddMesh("Box", Mesh::Primitive(PrimitiveType::Cube), {0, 0, 0}, {2, 2, 2},
                                {0.9f, 0.9f, 0.9f, 1});
    // The darkest pixel just inside the box's left edge, along the middle row, and the face.
    auto look = [&](const Picture& p) {
        const int row = static_cast<int>(PixelOf(*camera, p, {0, 0, -1}).y);
        const int edge = static_cast<int>(PixelOf(*camera, p, {-1, 0, -1}).x);
        float darkest = 1;
        for (int x = edge - 3; x <= edge + 3; ++x) darkest = std::min(darkest, Luma(p.At(x, row)));
        return std::pair(darkest, Luma(ColorAt(*camera, p, {0, 0, -1})));
    };
    const struct {
        std::string shader;
        bool outline;
        bool lined;
    } cases[] = {{"Lit", true, true}, {"Lit", false, false}, {"Unlit", true, false}};
    for (const auto& c : cases) {
        box->sharedMaterial->shader = c.shader;
        box->sharedMaterial->outline = c.outline;
        // The colour is the same as before; setting it is what marks the material as changed. It
        // must come after shader and outline, which are plain fields, or the frame could still use
        // their old values.
        box->sharedMaterial->SetColor({0.9f, 0.9f, 0.9f, 1});  // a new version: shader re-read
        const auto [edge, face] = look(Draw());
        if (c.lined) {
            EXPECT_LT(edge, face * 0.6f) << c.shader << " " << c.outline;
        } else {
            EXPECT_GT(edge, face * 0.9f) << c.shader << " " << c.outline;
        }
    }
}

TEST_F(GlRendererTest, AFlatFloorAtAGlancingAngleTakesNoOutline) {
    Camera* camera = AddCamera({0, 1.5f, -10}, {0, 0, 40});
    // Pushes the fog far behind the floor, so that distance cannot change its shade and only an
    // outline could.
    camera->fogStart = 500;
    camera->fogEnd = 600;
    // Ten units scaled by 10 about z = 40 reach from -10 to 90, so the last row sampled, at z =
    // 80, still lies on the floor.
    AddMesh("Floor", Mesh::Primitive(PrimitiveType::Plane), {0, 0, 40}, {4, 1, 10},
            {0.7f, 0.7f, 0.7f, 1});
    const Picture p = Draw();
    // Down the middle column from the near floor to just short of the horizon: one shade.
    const int column = p.width / 2;
    const int top = static_cast<int>(PixelOf(*camera, p, {0, 0, 80}).y);
    float lo = 1, hi = 0;
    // At this low angle neighbouring rows see floor points far apart in depth, and no row may come
    // out darker for it. The difference between the brightest and darkest row catches even a
    // single line.
    for (int y = 2; y < top; ++y) {
        lo = std::min(lo, Luma(p.At(column, y)));
        hi = std::max(hi, Luma(p.At(column, y)));
    }
    EXPECT_LT(hi - lo, 0.03f);
}

TEST_F(GlRendererTest, LabelsKeepWithinTheirOnScreenHeightLimits) {
    Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    camera->backgroundColor = Color::Black();
    GameObject* go = scene().CreateGameObject("Label");
    auto* label = go->AddComponent<TextMesh>();
    label->text = "88";
    label->faceCamera = true;
    label->characterSize = 0.02f;  // a line of 0.096 world units
    // Rows of the picture holding bright ink.
    auto inkRows = [&](const Picture& p) {
        int rows = 0;
        for (int y = 0; y < p.height; ++y) {
            bool ink = false;
            for (int x = 0; x < p.width && !ink; ++x) ink = Luma(p.At(x, y)) > 0.6f;
            rows += ink ? 1 : 0;
        }
        return rows;
    };
    // The ink range lies mostly below the 0.05 limit because the limit concerns the label's height
    // while digits fill only part of a line. For 480 rows, 0.025 to 0.06 means 12 to 28 rows.
    const struct {
        float distance, minShare, maxShare;
        float lowest, highest;  // ink height as shares of the view
    } cases[] = {
        {60, 0.05f, 0.2f, 0.025f, 0.06f},  // far and tiny: grown to the lower limit
        {60, 0, 0, 0, 0.01f},              // no limits: as small as the distance makes it
        {1, 0.0f, 0.05f, 0.025f, 0.06f},   // near and large: held to the upper limit
    };
    for (const auto& c : cases) {
        // The camera stands at z = -10, so subtracting 10 turns a distance into a position: 60
        // gives z = 50 and 1 gives z = -9.
        go->transform()->SetPosition({0, 0, c.distance - 10});
        label->minScreenHeight = c.minShare;
        label->maxScreenHeight = c.maxShare;
        // Ten times the size for the near case makes a line of 0.96 world units, which at distance
        // 1 would be far over the upper limit if nothing held it back.
        label->characterSize = c.distance < 5 ? 0.2f : 0.02f;
        const Picture p = Draw();
        const float share = static_cast<float>(inkRows(p)) / static_cast<float>(p.height);
        EXPECT_GE(share, c.lowest) << c.distance;
        EXPECT_LE(share, c.highest) << c.distance;
    }
}

// Pixels along row `y` from `x0` to `x1` that are neither dark nor bright: how soft an edge is.
int BlendedPixels(const Picture& p, int y, int x0, int x1) {
    int count = 0;
    for (int x = x0; x <= x1; ++x) {
        const float l = Luma(p.At(x, y));
        count += l > 0.1f && l < 0.9f ? 1 : 0;
    }
    return count;
}

TEST_F(GlRendererTest, ARenderScaleBelowOneSoftensTheWorldButNotTheInterface) {
    Camera* camera = AddCamera({0, 0, -5}, {0, 0, 0});
    camera->backgroundColor = Color::Black();
    AddMesh("Box", Mesh::Primitive(PrimitiveType::Cube), {0, 0, 0}, {2, 2, 2}, Color::White(),
            "Unlit");
    GameObject* root = scene().CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    GameObject* band = scene().CreateGameObject("Band", root->transform());
    auto* rt = band->AddComponent<RectTransform>();
    // The band's right end falls at half the width and its rows cover the top tenth, so 19/20 of
    // the height crosses it in the middle, well away from the box.
    rt->anchorMin = {0, 0.9f};
    rt->anchorMax = {0.5f, 1};
    rt->sizeDelta = {0, 0};
    band->AddComponent<Image>()->color = Color::White();

    // At a scale of 0.25 one world pixel covers about four picture pixels, and enlarging it leaves
    // in-between shades at the box's edge. At full scale the edge must go from black to white with
    // none.
    const struct {
        float scale;
        bool softWorld;
    } cases[] = {{1.0f, false}, {0.25f, true}};
    for (const auto& c : cases) {
        RenderSettings settings;
        settings.renderScale = c.scale;
        backend_->SetRenderSettings(settings);
        const Picture p = Draw();
        const Vec2 edge = PixelOf(*camera, p, {-1, 0, -1});
        const int row = static_cast<int>(edge.y), x = static_cast<int>(edge.x);
        const int worldSoftness = BlendedPixels(p, row, x - 6, x + 6);
        if (c.softWorld) {
            EXPECT_GE(worldSoftness, 2) << c.scale;
        } else {
            EXPECT_EQ(worldSoftness, 0) << c.scale;
        }
        // The interface is drawn at the view's own pixels at any scale.
        EXPECT_EQ(BlendedPixels(p, p.height * 19 / 20, p.width / 2 - 6, p.width / 2 + 6), 0)
            << c.scale;
        // The middle of the box must be white at both scales, so an undrawn box cannot pass as a
        // hard edge.
        EXPECT_GT(Luma(ColorAt(*camera, p, {0, 0, -1})), 0.95f) << c.scale;
    }
}

TEST_F(GlRendererTest, EffectsHideBehindMeshesAtEveryScaleWithOrWithoutOutlines) {
    Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    camera->backgroundColor = Color::Black();
    AddMesh("Box", Mesh::Primitive(PrimitiveType::Cube), {0, 0, 0}, {4, 4, 4},
            {0.5f, 0.5f, 0.5f, 1}, "Unlit");
    // Green particles behind the box's right half and in front of its left half.
    auto burst = [&](const Vec3& at) {
        GameObject* emitter = scene().CreateGameObject("Burst");
        emitter->transform()->SetPosition(at);
        auto* particles = emitter->AddComponent<ParticleSystem>();
        particles->playOnAwake = false;
        particles->startSpeed = 0;
        particles->startSize = 1.5f;
        particles->startLifetime = 60;
        particles->startColor = Color::Green();
        particles->shapeRadius = 0;
        particles->shape = ParticleShape::Point;
        return particles;
    };
    // The box fills z from -2 to 2, so a burst at z = 4 is behind it and one at -4 in front.
    burst({1, 0, 4})->Emit(5);
    burst({-1, 0, -4})->Emit(5);
    // All four pairings of outline and scale are tried, because the effects must be tested against
    // the depth of the meshes whichever way the world was drawn.
    const struct {
        bool outline;
        float scale;
    } cases[] = {{true, 1.0f}, {false, 1.0f}, {true, 0.5f}, {false, 0.5f}};
    for (const auto& c : cases) {
        RenderSettings settings;
        settings.outline = c.outline;
        settings.renderScale = c.scale;
        backend_->SetRenderSettings(settings);
        const Picture p = Draw();
        // Both points lie on the front face. The right one must keep the plain grey of the unlit
        // box, the left one must be clearly greener than red.
        const Color hidden = ColorAt(*camera, p, {1, 0, -2});
        const Color seen = ColorAt(*camera, p, {-1, 0, -2});
        EXPECT_LT(Distance(hidden, {0.5f, 0.5f, 0.5f, 1}), 0.06f) << c.outline << " " << c.scale;
        EXPECT_GT(seen.g, seen.r + 0.2f) << c.outline << " " << c.scale;
    }
}

}  // namespace
}  // namespace platform
