// DamageNumberManager: template lookup and the two spawn forms; a missing template is an
// authoring fault reported in one line, and nothing is spawned for it.
#include "economy/damage_number_manager.h"

#include <algorithm>
#include <string>

#include "core/movement_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/floating_text.h"

namespace {
// Both spawn forms go through Template, which logs and returns null for an unusable index, so
// callers only have to skip the spawn. Collectable texts also pass through RetireRepeatedText and
// are remembered in lastCollectable_; numbers from SpawnDamageNumber are not, so they neither
// replace a text nor get replaced. The E key takes the collectable path, with a fixed sample text
// ahead of the runner along world z.
const platform::Vec3 kTestKeyOffset{0, 0, 2.5f};
}  // namespace

void DamageNumberManager::Awake() {
    InitSingleton();
}

void DamageNumberManager::InitSingleton() {
    SingletonSlot<DamageNumberManager>::ClaimFirst(this, *this,
                                                   SingletonDuplicate::DestroysComponent);
}

void DamageNumberManager::Update() {
    if (!platform::Input::GetKeyDown(platform::Key::E))
        return;
    MovementController* movement = MovementController::Instance();
    platform::Transform* runner =
        movement != nullptr ? movement->HorizontalMovementObject() : nullptr;
    if (runner == nullptr)
        return;
    SpawnDamageNumberForCollectable(runner->position() + kTestKeyOffset, true, "Fire Rate");
}

const platform::FloatingText* DamageNumberManager::Template(int index) const {
    const bool inList = index >= 0 && index < static_cast<int>(damageNumberList.size());
    // The range test comes first, so a negative or too large index never reaches the list.
    platform::GameObject* object =
        inList ? damageNumberList[static_cast<std::size_t>(index)].Get() : nullptr;
    const platform::FloatingText* text =
        object != nullptr ? object->GetComponent<platform::FloatingText>() : nullptr;
    if (text == nullptr) {
        platform::Log::Error("DamageNumberManager: damageNumberList has no floating-text " +
                             std::string("template at index ") + std::to_string(index));
    }
    return text;
}

void DamageNumberManager::SpawnDamageNumberForCollectable(const platform::Vec3& position,
                                                          bool isGreen, const std::string& value) {
    if (const platform::FloatingText* text = Template(0)) {
        // This must precede the spawn: once lastCollectable_ points at the new text, the call
        // would park that one instead.
        RetireRepeatedText(value);
        platform::Vec3 at = position;
        // Only the height is raised: with a floor of 3, a pick-up at y = 1.2 starts its text at y
        // = 3, with x and z unchanged.
        at.y = std::max(at.y, lowestTextHeight);
        lastCollectable_ = text->Spawn(at, value, isGreen ? colorGreen : colorRed);
    }
}

void DamageNumberManager::RetireRepeatedText(const std::string& value) {
    platform::FloatingText* last = lastCollectable_.Get();
    // With a window of 0.5 s, an equal text aged 0.3 s is parked, while one aged 0.5 s stays. An
    // inactive text is left alone, since it no longer shows anything to replace.
    if (last == nullptr || !last->gameObject()->activeSelf() || last->age() >= replaceRepeatSeconds)
        return;
    if (last->displayText() == value)
        platform::Engine::Current().Park(last->gameObject());
}

void DamageNumberManager::SpawnDamageNumber(int value, int index,
                                            platform::Transform* targetTransform,
                                            const platform::Color& color,
                                            const std::string& leftText,
                                            const std::string& rightText) {
    const platform::FloatingText* text = Template(index);
    if (text == nullptr)
        return;
    const platform::Vec3 at =
        (targetTransform != nullptr ? targetTransform : transform())->position();
    // The template takes a float, so whole numbers beyond 16,777,216 may be rounded.
    platform::FloatingText* copy = text->Spawn(at, static_cast<float>(value));
    copy->SetColor(color);
    copy->SetLeftText(leftText);
    copy->SetRightText(rightText);
}
