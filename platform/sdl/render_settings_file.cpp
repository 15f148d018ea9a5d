// Reading the render settings through the content loader, so the file is checked by the same
// rules as `validate` checks it with.
#include "platform/sdl/render_settings_file.h"

#include <filesystem>

#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/log.h"
#include "platform/render/register_types.h"

namespace platform {

RenderSettings ReadRenderSettings(const std::string& contentDir, Engine& engine) {
    if (contentDir.empty())
        return {};
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(contentDir) / RenderSettings::kPath, error))
        return {};
    TypeRegistry registry;
    RegisterRenderTypes(registry);
    ContentLibrary content(registry, contentDir, &engine);
    const AssetRef<RenderSettings> settings =
        content.LoadAsset<RenderSettings>(RenderSettings::kPath);
    if (!settings) {
        Log::Warning(std::string("The window draws with the default render settings: ") +
                     RenderSettings::kPath + " has faults");
        return {};
    }
    return *settings;
}

}  // namespace platform
