// Tests for reading the window's render settings from a content folder: the authored values,
// the defaults without a file, and a faulty file said in a line and replaced by the defaults.
#include "platform/sdl/render_settings_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tests/fixtures/temp_data_dir.h"

namespace platform {
namespace {

TEST(ReadRenderSettingsTest, TakesTheAuthoredValuesOrTheDefaults) {
    const struct {
        std::optional<std::string> file;  // none: the folder has no settings file
        float renderScale;
        bool outline;
        bool fault;
    } cases[] = {
        {std::nullopt, 1.0f, true, false},
        {R"({"type": "RenderSettings", "renderScale": 0.5, "outline": false})", 0.5f, false, false},
        {R"({"type": "RenderSettings", "renderScale": 3})", 1.0f, true, true},
        {R"({"type": "RenderSettings", "renderScale": )", 1.0f, true, true},
    };
    for (const auto& c : cases) {
        TempDataDir dir("wingrun-render-settings");
        if (c.file)
            dir.Put(RenderSettings::kPath, *c.file);
        const LogCapture log;
        Engine engine;
        const RenderSettings settings = ReadRenderSettings(dir.path(), engine);
        const std::string name = c.file.value_or("no file");
        EXPECT_FLOAT_EQ(settings.renderScale, c.renderScale) << name;
        EXPECT_EQ(settings.outline, c.outline) << name;
        EXPECT_EQ(log.Contains("default render settings"), c.fault) << name;
        EXPECT_EQ(log.Contains(RenderSettings::kPath), c.fault) << name;
    }
}

}  // namespace
}  // namespace platform
