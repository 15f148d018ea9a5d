// BackgroundColorChange: bgMaterials[(L / k) mod m] on this renderer alone, L the overall level
// number, k levels per material: with k = 5, levels 1-4 take the first, 5-9 the second. Its
// colour becomes the background colour (sky and fog) of every camera of the scene that draws a
// sky, and the holder's own camera lends them its zenith tint.
#include "shell/background_color_change.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "shell/save_system.h"

namespace {
// Every camera that draws a sky: those on this object and below, and the scene's other cameras
// that clear to a colour (the high-score camera of the level content, say), so that whichever
// camera renders shows the level's sky and fog.
std::vector<platform::Camera*> SkyCameras(const platform::GameObject& holder) {
    std::vector<platform::Camera*> cameras = holder.GetComponentsInChildren<platform::Camera>(true);
    if (const platform::Scene* scene = holder.scene()) {
        for (platform::Camera* camera : scene->FindObjectsOfType<platform::Camera>(true)) {
            if (camera->clearColor &&
                std::find(cameras.begin(), cameras.end(), camera) == cameras.end())
                cameras.push_back(camera);
        }
    }
    return cameras;
}
}  // namespace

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
    const std::vector<platform::Camera*> cameras = SkyCameras(*gameObject());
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
    const platform::Camera* own = gameObject()->GetComponent<platform::Camera>();
    for (platform::Camera* camera : cameras) {
        camera->backgroundColor = chosen->color();
        if (own != nullptr)
            camera->zenithTint = own->zenithTint;
    }
}
