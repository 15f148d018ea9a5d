// Gate: hides the multiplier display of a NonWealthShooterGate (its label is still written),
// then writes the three labels and picks the green or red materials by the level's sign.
#include "track/gate.h"

#include <string>

#include "platform/core/game_object.h"

namespace {

void Hide(platform::GameObject* object) {
    if (object != nullptr)
        object->SetActive(false);
}

void Show(platform::TextMesh* label, const std::string& text) {
    if (label != nullptr)
        label->SetText(text);
}

void Dress(platform::Renderer* renderer, const std::shared_ptr<platform::Material>& material) {
    if (renderer != nullptr)
        renderer->SetSharedMaterial(material);
}

}  // namespace

std::string Gate::SignedText(std::int32_t value) {
    return (value >= 0 ? "+" : "") + std::to_string(value);
}

void Gate::Start() {
    if (gateType == GateType::NonWealthShooterGate) {
        if (platform::TextMesh* multiplier = gateMultiplierText.Get())
            Hide(multiplier->gameObject());
        Hide(multiplierHolderObject.Get());
    }
    Show(gateInfoText.Get(),
         gatePropertyType == GatePropertyType::FireRate ? "Fire Rate" : "Fire Range");
    Show(gateMultiplierText.Get(), SignedText(gateMultiplier));
    Show(gateLevelText.Get(), SignedText(gateLevel));
    const bool red = gateLevel < 0;
    Dress(gateCoreModel.Get(), red ? redMat : greenMat);
    Dress(gateCurtainModel.Get(), red ? redCurtainMat : greenCurtainMat);
}
