// Label texts and the horizontal/vertical switch of a number label.
#include "aircraft/damage_text_changer.h"

#include "platform/core/game_object.h"
#include "platform/core/number_text.h"
#include "platform/render/renderer.h"

// Formats a number once and writes the same string to whichever of the two labels exist, so the
// hidden form is already current when ChangeText shows it.
DamageTextChanger::DamageTextChanger() = default;
DamageTextChanger::DamageTextChanger(const DamageTextChanger& other) = default;
DamageTextChanger::~DamageTextChanger() = default;

std::string DamageTextChanger::FormatDamage(float value) {
    return platform::ShortestFloat(value);
}

void DamageTextChanger::SetDamageText(float value) {
    const std::string text = FormatDamage(value);
    if (auto* t = dmgText.Get())
        t->SetText(text);
    if (auto* t = dmgTextVert.Get())
        t->SetText(text);
}

void DamageTextChanger::ChangeText(bool isVertical) {
    // Without a vertical label, true still hides the horizontal one, so no number shows.
    if (auto* t = dmgText.Get())
        t->gameObject()->SetActive(!isVertical);
    if (auto* t = dmgTextVert.Get())
        t->gameObject()->SetActive(isVertical);
}
