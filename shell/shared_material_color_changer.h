// Gives each level its own colour of a material that many scene objects share (the track, the
// walls): the colour list entry picked by the overall level number, applied once at start to
// the shared material itself. Leans on the save system's counter and the renderer's material.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/object.h"
#include "shell/level_lists.h"

namespace platform {
class MeshRenderer;
}

class SharedMaterialColorChanger : public platform::Component {
public:
    SharedMaterialColorChanger();
    SharedMaterialColorChanger(const SharedMaterialColorChanger& other);
    ~SharedMaterialColorChanger() override;

    // --- authored
    // Authoring aid: a request to preview the next colour (see PreviewNextColor).
    bool updateColor = false;
    // A renderer whose shared material is recoloured.
    platform::Ref<platform::MeshRenderer> sharedMaterialHolder;
    // The colours, in order; not empty.
    platform::AssetRef<GameData::ColorList> colors;
    // The number that picks the colour: the overall level number at start.
    int colorCounter = 0;

    // The shader property id of "_BaseColor", looked up once for the class.
    static std::int32_t BaseColor();

    void Start() override;
    // Authoring aid: the colour after the one shown, on the shared material, so each call
    // previews the next level's look.
    void PreviewNextColor();

private:
    void ApplyColor();
};
