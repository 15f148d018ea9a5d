// The window's render settings as authored in the content folder (RenderSettings::kPath), read
// once when the desktop back end opens the window. Internal to platform/sdl.
#pragma once

#include <string>

#include "platform/render/render_settings.h"

namespace platform {

class Engine;

// The settings of `contentDir` (loaded for `engine`), or the defaults when the folder has no
// such file. A file with faults is said in one line each (the content loader's) and a line that
// the defaults are used.
RenderSettings ReadRenderSettings(const std::string& contentDir, Engine& engine);

}  // namespace platform
