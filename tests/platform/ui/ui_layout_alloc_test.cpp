// The interface layout in steady state: with many small world-space canvases (a label over each
// target of a road) and an overlay canvas with nested rectangles, laying out a frame allocates
// nothing once the first frames have sized the scratch space. Counts through the engine tests'
// counting operator new.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/allocation_count.h"
#include "platform/ui/canvas.h"
#include "tests/platform/ui/ui_test_scene.h"

namespace platform {
namespace {

TEST(UiLayoutAllocationTest, SteadyFramesOfManyCanvasesAllocateNothing) {
    testing::UiScene ui({540, 960});
    for (int i = 0; i < 4; ++i) {
        RectTransform* row =
            ui.AddRect("row", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80.0f * i}});
        for (int j = 0; j < 3; ++j)
            ui.AddImage("cell", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}}, false,
                        row->gameObject());
    }
    for (int i = 0; i < 40; ++i) {
        GameObject* label = ui.engine.ActiveScene().CreateGameObject("label");
        label->transform()->SetPosition({static_cast<float>(i % 3), 2, static_cast<float>(i)});
        label->AddComponent<RectTransform>();
        auto* canvas = label->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        ui.AddImage("text", {{0, 0}, {1, 1}}, false, label);
    }
    ui.engine.RunFrames(3);
    ui.Layout();  // the frames lay out the overlay only; the world-space labels join here

    // The counter sees allocations at all in this program (else zero below would prove nothing).
    const std::uint64_t probe = AllocationCount();
    auto probeBox = std::make_unique<int>(1);
    ASSERT_GT(AllocationCount(), probe);

    const std::uint64_t before = AllocationCount();
    for (int frame = 0; frame < 60; ++frame) ui.Layout();
    EXPECT_EQ(AllocationCount() - before, 0u);
}

}  // namespace
}  // namespace platform
