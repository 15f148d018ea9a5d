// Feedback pop-ups: money, bad, door and bonus-way texts and random positive or negative cheers,
// each spawned from its floating-text template at a world position. Callable from any frame
// phase (no gameplay calls it yet); leans on the engine's floating-text templates and the one
// random source. Sets its static slot on creation.
#pragma once

#include <string>
#include <vector>

#include "base/singleton.h"
#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class PopUpManager : public platform::Component {
public:
    platform::Prefab moneyFeedback;
    platform::Prefab badFeedback;
    platform::Prefab doorFeedback;
    platform::Prefab modelFinishFeedback;
    std::vector<platform::Prefab> positiveFeedbackList;
    std::vector<platform::Prefab> negativeFeedbackList;
    // The manager created last; one destroyed with its scene reads as absent.
    static PopUpManager* instance() { return SingletonSlot<PopUpManager>::Get(); }

    void Awake() override;

    // Shows the number `val`.
    void MoneyPopUp(const platform::Vec3& spawnPos, float val);
    void BadPopUp(const platform::Vec3& spawnPos, const std::string& text);
    void DoorPopUp(const platform::Vec3& spawnPos, const std::string& text);
    // Shows what the template itself says.
    void BonusWayPopUp(const platform::Vec3& spawnPos);
    // One template of the list, each equally likely, showing what it itself says.
    void PositiveFeedback(const platform::Vec3& spawnPos);
    void NegativeFeedback(const platform::Vec3& spawnPos);
    // Kept for callers that announce these moments; they show nothing.
    void AddLevelPopUp(const platform::Vec3& spawnPos, const std::string& text);
    void IncomePopUp(const platform::Vec3& spawnPos, const std::string& text);
};
