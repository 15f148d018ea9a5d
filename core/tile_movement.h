// Scrolls the texture of a conveyor or booster band: the offset advances along a direction at a
// speed in texture widths per second and wraps into 0..1. Update phase, all the time,
// independent of the run; leans on the band's renderer and its materials.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class Material;
class Renderer;
}  // namespace platform

class TileMovement : public platform::Component {
public:
    // A conveyor band scrolls the third material of its renderer (its moving belt).
    static constexpr int kBeltMaterialIndex = 2;

    platform::Ref<platform::GameObject> band;
    float speed = 1;
    platform::Vec2 direction{0, 1};
    platform::Ref<platform::Renderer> renderer;
    platform::Vec2 offset{0, 0};
    bool isBooster = false;

    TileMovement();
    TileMovement(const TileMovement& other);
    ~TileMovement() override;

    void Start() override;
    void Update() override;

    // `value` minus its floor, clamped to 0..1: the wrapped offset of one axis.
    static float Wrap(float value);

private:
    platform::Material* ScrollingMaterial() const;
};
