// The flash of a body that takes a hit: every renderer below `body` draws brighter for a tenth
// of a second and the burst beside it throws a handful of sparks. Prepared in the start step
// (so a hit allocates nothing); called by the door gates, runway aircraft and end-road targets
// on each hit; the flash ends in Update. Leans on the renderers' materials and the engine's
// particle systems.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class Material;
class ParticleSystem;
class Renderer;
}  // namespace platform

class HitFlash : public platform::Component {
public:
    // --- authored
    // The object whose renderers flash; empty: this object.
    platform::Ref<platform::GameObject> body;
    // The flash colour: the body's colour moved this share of the way to white, then multiplied
    // by `brightness` (which also lifts the colours painted into a model's vertices).
    float whiten = 0.6f;
    float brightness = 2.5f;
    float flashSeconds = 0.1f;
    // Thrown once per hit; may be empty.
    platform::Ref<platform::ParticleSystem> burst;
    int burstCount = 16;

    HitFlash();
    HitFlash(const HitFlash& other);
    ~HitFlash() override;

    // Brightens the body for flashSeconds (a hit during a flash starts them again) and throws
    // the burst.
    void Flash();
    bool IsFlashing() const { return secondsLeft_ > 0; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // One renderer in the flash: the material it drew with, and what it draws with now.
    struct Lit {
        platform::Ref<platform::Renderer> renderer;
        std::shared_ptr<platform::Material> before;
        std::shared_ptr<platform::Material> flash;
        platform::Color ownColorBefore;
        bool ownMaterial = false;
    };

    void Prepare();
    platform::Color Brightened(const platform::Color& c) const;
    void Brighten();
    void Restore();
    std::shared_ptr<platform::Material> FlashCopyOf(const std::shared_ptr<platform::Material>& m);

    // Every renderer below the body, active or not, found once; the flash lights the active ones.
    std::vector<platform::Ref<platform::Renderer>> renderers_;
    std::vector<Lit> lit_;
    // One brightened copy per shared material the body uses, made on the first hit and reused.
    std::vector<std::pair<std::shared_ptr<platform::Material>, std::shared_ptr<platform::Material>>>
        copies_;
    float secondsLeft_ = 0;
    bool prepared_ = false;
};
