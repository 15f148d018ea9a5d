// SharedMaterialColorChanger: colours[counter mod n] on the shared material. Level 1 shows the
// second colour of a longer list, level n the first again; every renderer that shares the
// material changes with it, in this scene and in later ones until the next start sets it again.
#include "shell/shared_material_color_changer.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "shell/save_system.h"

SharedMaterialColorChanger::SharedMaterialColorChanger() = default;
SharedMaterialColorChanger::SharedMaterialColorChanger(const SharedMaterialColorChanger& other) =
    default;
SharedMaterialColorChanger::~SharedMaterialColorChanger() = default;

std::int32_t SharedMaterialColorChanger::BaseColor() {
    static const platform::ShaderPropertyId id = platform::Shader::PropertyToID("_BaseColor");
    return id;
}

void SharedMaterialColorChanger::Start() {
    const auto* save = Reusable::Save::SaveSystem::Instance();
    colorCounter = save != nullptr ? save->currentLevel : 1;
    ApplyColor();
}

void SharedMaterialColorChanger::PreviewNextColor() {
    if (!sharedMaterialHolder) {
        platform::Log::Warning(
            "Shared material holder is null! Assign an object with a mesh renderer component!");
        return;
    }
    ++colorCounter;
    ApplyColor();
}

void SharedMaterialColorChanger::ApplyColor() {
    const int n = colors ? static_cast<int>(colors->items.size()) : 0;
    if (n == 0) {
        platform::Log::Error("SharedMaterialColorChanger " + gameObject()->name() +
                             ": colors is missing or empty; the material keeps its colour");
        return;
    }
    platform::MeshRenderer* holder = sharedMaterialHolder.Get();
    if (holder == nullptr || !holder->sharedMaterial) {
        platform::Log::Error("SharedMaterialColorChanger " + gameObject()->name() +
                             ": sharedMaterialHolder has no shared material to recolour");
        return;
    }
    const int index = ((colorCounter % n) + n) % n;
    holder->sharedMaterial->SetColor(BaseColor(), colors->items[static_cast<std::size_t>(index)]);
}
