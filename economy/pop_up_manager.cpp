// PopUpManager: template lookup and the spawn forms. A missing template or an empty list is an
// authoring fault reported in one line naming the field, and nothing is spawned for it.
#include "economy/pop_up_manager.h"

#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/floating_text.h"

namespace {

// Each pop-up request travels from a PopUpManager method through a template lookup to a Spawn call
// on the prefab's floating-text component. Requests that bring a number or a text hand it to
// Spawn, the bonus-way one goes through SpawnAsAuthored, and the two cheers first draw an entry
// from their list. The lookup logs and returns null when it finds no template, so every caller
// tests the pointer before spawning. No request leaves state behind, so they can come in any
// order.
const platform::FloatingText* TemplateOf(const platform::Prefab& prefab, std::string_view field) {
    platform::GameObject* object = prefab.Get();
    // An empty prefab and an object that lacks the component both end as null here, which leaves
    // callers one failure case to handle.
    const platform::FloatingText* text =
        object != nullptr ? object->GetComponent<platform::FloatingText>() : nullptr;
    if (text == nullptr) {
        platform::Log::Error("PopUpManager: " + std::string(field) +
                             " has no floating-text template; nothing is shown");
    }
    return text;
}

// A spawn without a number or text of its own shows whatever the template says.
void SpawnAsAuthored(const platform::FloatingText& text, const platform::Vec3& at) {
    // The flag selects the Spawn overload: the template's number when it is set, its text
    // otherwise.
    if (text.enableNumber) {
        text.Spawn(at, text.number);
    } else {
        text.Spawn(at, text.text);
    }
}

void SpawnRandom(const std::vector<platform::Prefab>& list, std::string_view field,
                 const platform::Vec3& at) {
    // This test has to precede the draw, because a list of size 0 has no index to pick.
    if (list.empty()) {
        platform::Log::Error("PopUpManager: " + std::string(field) + " is empty; nothing is shown");
        return;
    }
    // The upper bound is exclusive, so a list of 3 yields 0, 1 or 2 and the index below stays
    // inside the list.
    const int pick = platform::Random::Range(0, static_cast<int>(list.size()));
    // The label carries the index so the log points at the faulty slot, for example
    // "positiveFeedbackList[2]". It is a temporary string that lives only until the lookup
    // returns, so TemplateOf must not keep the view.
    if (const platform::FloatingText* text =
            TemplateOf(list[static_cast<std::size_t>(pick)],
                       std::string(field) + "[" + std::to_string(pick) + "]")) {
        SpawnAsAuthored(*text, at);
    }
}

}  // namespace

void PopUpManager::Awake() {
    SingletonSlot<PopUpManager>::ClaimLatest(this);
}

void PopUpManager::MoneyPopUp(const platform::Vec3& spawnPos, float val) {
    if (const platform::FloatingText* text = TemplateOf(moneyFeedback, "moneyFeedback"))
        text->Spawn(spawnPos, val);
}

void PopUpManager::BadPopUp(const platform::Vec3& spawnPos, const std::string& text) {
    if (const platform::FloatingText* t = TemplateOf(badFeedback, "badFeedback"))
        t->Spawn(spawnPos, text);
}

void PopUpManager::DoorPopUp(const platform::Vec3& spawnPos, const std::string& text) {
    if (const platform::FloatingText* t = TemplateOf(doorFeedback, "doorFeedback"))
        t->Spawn(spawnPos, text);
}

void PopUpManager::BonusWayPopUp(const platform::Vec3& spawnPos) {
    if (const platform::FloatingText* text = TemplateOf(modelFinishFeedback, "modelFinishFeedback"))
        SpawnAsAuthored(*text, spawnPos);
}

void PopUpManager::PositiveFeedback(const platform::Vec3& spawnPos) {
    SpawnRandom(positiveFeedbackList, "positiveFeedbackList", spawnPos);
}

void PopUpManager::NegativeFeedback(const platform::Vec3& spawnPos) {
    SpawnRandom(negativeFeedbackList, "negativeFeedbackList", spawnPos);
}

void PopUpManager::AddLevelPopUp(const platform::Vec3&, const std::string&) {}

void PopUpManager::IncomePopUp(const platform::Vec3&, const std::string&) {}
