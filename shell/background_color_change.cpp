// BackgroundColorChange: bgMaterials[(L / k) mod m] on this renderer alone, L the overall level
// number, k levels per material: with k = 5, levels 1-4 take the first, 5-9 the second. Its
// colour becomes the background colour of the cameras on this object and its children.
#include "shell/background_color_change.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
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
    const std::vector<platform::Camera*> cameras =
        gameObject()->GetComponentsInChildren<platform::Camera>(true);
    if (background == nullptr && cameras.empty()) {
        platform::Log::Error("BackgroundColorChange " + gameObject()->name() +
                             ": mr names no background renderer and no camera is on the object");
        return;
    }
    const auto* save = Reusable::Save::SaveSystem::Instance();
    const int level = save != nullptr ? save->currentLevel : 1;
    const int m = static_cast<int>(bgMaterials.size());
    const int block = level / levelCountToChangeColor;
    const int index = ((block % m) + m) % m;
    const std::shared_ptr<platform::Material>& chosen =
        bgMaterials[static_cast<std::size_t>(index)];
    if (chosen == nullptr)
        return;
    if (background != nullptr)
        background->SetSharedMaterial(chosen);
    for (platform::Camera* camera : cameras) camera->backgroundColor = chosen->color();
}
