// BackgroundColorChange: bgMaterials[(L / k) mod m] on this renderer alone, L the overall level
// number, k levels per material: with k = 5, levels 1-4 take the first, 5-9 the second.
#include "shell/background_color_change.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "shell/save_system.h"

BackgroundColorChange::BackgroundColorChange() = default;
BackgroundColorChange::BackgroundColorChange(const BackgroundColorChange& other) = default;
BackgroundColorChange::~BackgroundColorChange() = default;

void BackgroundColorChange::Start() {
    if (bgMaterials.empty())
        return;
    if (levelCountToChangeColor < 1) {
        platform::Log::Error("BackgroundColorChange " + gameObject()->name() +
                             ": levelCountToChangeColor " +
                             std::to_string(levelCountToChangeColor) +
                             " is below 1; the background keeps its material");
        return;
    }
    platform::MeshRenderer* background = mr.Get();
    if (background == nullptr) {
        platform::Log::Error("BackgroundColorChange " + gameObject()->name() +
                             ": mr names no background renderer");
        return;
    }
    const auto* save = Reusable::Save::SaveSystem::Instance();
    const int level = save != nullptr ? save->currentLevel : 1;
    const int m = static_cast<int>(bgMaterials.size());
    const int block = level / levelCountToChangeColor;
    const int index = ((block % m) + m) % m;
    background->SetSharedMaterial(bgMaterials[static_cast<std::size_t>(index)]);
}
