// Swaps the background's material every few levels: one material per run of
// levelCountToChangeColor levels, cycling through the list. Every camera of the scene that draws a
// sky takes that material's colour as its sky (horizon and fog), so the level's sky is the same
// whichever camera renders (the run's, the finish's, the high score's). Applied once at start;
// leans on the save system's overall level number.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Material;
class MeshRenderer;
}  // namespace platform

class BackgroundColorChange : public platform::Component {
public:
    BackgroundColorChange();
    BackgroundColorChange(const BackgroundColorChange& other);
    ~BackgroundColorChange() override;

    // --- authored
    // How many successive levels share one material; at least 1.
    int levelCountToChangeColor = 1;
    // The background (may be empty when only the cameras' sky changes).
    platform::Ref<platform::MeshRenderer> mr;
    std::vector<std::shared_ptr<platform::Material>> bgMaterials;

    void Start() override;
};
