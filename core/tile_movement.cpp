// TileMovement: one offset step per frame on the band's scrolling material. A booster band
// scrolls its renderer's own material instance; a conveyor band its own copy of its belt
// material (index 2). Neither touches the materials other bands share.
#include "core/tile_movement.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

TileMovement::TileMovement() = default;
TileMovement::TileMovement(const TileMovement& other) = default;
TileMovement::~TileMovement() = default;

float TileMovement::Wrap(float value) {
    return platform::math::Clamp01(value - std::floor(value));
}

void TileMovement::Start() {
    renderer = band ? band->GetComponent<platform::Renderer>() : nullptr;
    if (renderer && !isBooster && ScrollingMaterial() == nullptr) {
        platform::Log::Error("TileMovement: the renderer of '" + band->name() +
                             "' has no material at index " + std::to_string(kBeltMaterialIndex) +
                             "; its belt does not scroll");
    }
}

void TileMovement::Update() {
    offset += direction * speed * platform::Time::deltaTime();
    offset = platform::Vec2(Wrap(offset.x), Wrap(offset.y));
    if (platform::Material* material = ScrollingMaterial())
        material->SetMainTextureOffset(offset);
}

platform::Material* TileMovement::ScrollingMaterial() const {
    platform::Renderer* r = renderer.Get();
    if (r == nullptr)
        return nullptr;
    return isBooster ? r->material() : r->material(kBeltMaterialIndex);
}
