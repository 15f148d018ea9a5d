// HitFlash: a renderer on a shared material draws with a brightened copy of it (one copy per
// material, kept for the next hit) and goes back to the shared one afterwards, so a resting
// body batches with its kind again; a renderer with a material of its own is brightened in
// place. Whatever another piece of code writes during the flash (a door turning red or grey)
// stands: only what the flash itself set is put back.
#include "track/hit_flash.h"

#include <algorithm>

#include "platform/core/facades.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"

HitFlash::HitFlash() = default;
HitFlash::HitFlash(const HitFlash& other)
    : platform::Component(other),
      body(other.body),
      whiten(other.whiten),
      brightness(other.brightness),
      flashSeconds(other.flashSeconds),
      burst(other.burst),
      burstCount(other.burstCount) {}
HitFlash::~HitFlash() = default;

platform::Color HitFlash::Brightened(const platform::Color& c) const {
    const auto lift = [this](float channel) {
        return (channel + (1 - channel) * whiten) * brightness;
    };
    return {lift(c.r), lift(c.g), lift(c.b), c.a};
}

// A hit during a flash puts back what the last one set first, so colours written since (a door
// that turned red) are the ones brightened now.
void HitFlash::Flash() {
    Restore();
    Brighten();
    secondsLeft_ = std::max(flashSeconds, 1e-3f);
    if (platform::ParticleSystem* sparks = burst.Get())
        sparks->Emit(burstCount);
}

void HitFlash::Update() {
    if (!IsFlashing())
        return;
    secondsLeft_ -= platform::Time::deltaTime();
    if (secondsLeft_ <= 0)
        Restore();
}

void HitFlash::OnDisable() {
    Restore();
}

void HitFlash::Start() {
    Prepare();
}

// The renderers, room for their entries and a brightened copy of each shared material they use,
// all made once, before the first hit.
void HitFlash::Prepare() {
    if (prepared_)
        return;
    prepared_ = true;
    const platform::GameObject* root = body ? body.Get() : gameObject();
    for (auto* r : root->GetComponentsInChildren<platform::MeshRenderer>(true))
        renderers_.emplace_back(r);
    for (auto* r : root->GetComponentsInChildren<platform::SkinnedMeshRenderer>(true))
        renderers_.emplace_back(r);
    lit_.reserve(renderers_.size());
    for (const auto& ref : renderers_) {
        if (ref->sharedMaterial != nullptr && !ref->hasMaterialInstance())
            FlashCopyOf(ref->sharedMaterial);
    }
}

void HitFlash::Brighten() {
    Prepare();
    for (const auto& ref : renderers_) {
        platform::Renderer* r = ref.Get();
        if (r == nullptr || r->sharedMaterial == nullptr || !r->gameObject()->activeInHierarchy())
            continue;
        Lit entry{r, r->sharedMaterial, nullptr, {}, r->hasMaterialInstance()};
        if (entry.ownMaterial) {
            platform::Material* own = r->material();
            entry.ownColorBefore = own->color();
            own->SetColor(Brightened(entry.ownColorBefore));
        } else {
            entry.flash = FlashCopyOf(r->sharedMaterial);
            r->SetSharedMaterial(entry.flash);
        }
        lit_.push_back(std::move(entry));
    }
}

void HitFlash::Restore() {
    secondsLeft_ = 0;
    for (Lit& entry : lit_) {
        platform::Renderer* r = entry.renderer.Get();
        if (r == nullptr)
            continue;
        if (entry.ownMaterial) {
            platform::Material* own = r->hasMaterialInstance() ? r->material() : nullptr;
            if (own != nullptr && own->color() == Brightened(entry.ownColorBefore))
                own->SetColor(entry.ownColorBefore);
        } else if (r->sharedMaterial == entry.flash) {
            r->SetSharedMaterial(entry.before);
        }
    }
    lit_.clear();
}

std::shared_ptr<platform::Material> HitFlash::FlashCopyOf(
    const std::shared_ptr<platform::Material>& m) {
    for (const auto& [source, copy] : copies_) {
        if (source == m)
            return copy;
    }
    auto copy = std::make_shared<platform::Material>(*m);
    copy->SetColor(Brightened(m->color()));
    // The hot colour is not a surface: no dark edge around it.
    copy->outline = false;
    copies_.emplace_back(m, copy);
    return copy;
}
