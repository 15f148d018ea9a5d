// The authored fields of the floating-number manager and the pop-up spawners, named as in the
// code.
#include "economy/damage_number_registration.h"

#include "economy/damage_number_manager.h"
#include "economy/pop_up_manager.h"
#include "platform/registry.h"

// Enters the two components that show floating feedback in the type registry and gives each
// authored member its text name.
void RegisterDamageNumberTypes(platform::TypeRegistry& registry) {
    // The two colours start as the platform's green and red, so they are usable unauthored;
    // damageNumberList starts empty, and until it is filled each spawn logs an error and shows
    // nothing.
    registry.Component<DamageNumberManager>("DamageNumberManager")
        .Field("damageNumberList", &DamageNumberManager::damageNumberList)
        .Field("colorGreen", &DamageNumberManager::colorGreen)
        .Field("colorRed", &DamageNumberManager::colorRed);
    registry.Component<PopUpManager>("PopUpManager")
        .Field("moneyFeedback", &PopUpManager::moneyFeedback)
        .Field("badFeedback", &PopUpManager::badFeedback)
        .Field("doorFeedback", &PopUpManager::doorFeedback)
        .Field("modelFinishFeedback", &PopUpManager::modelFinishFeedback)
        .Field("positiveFeedbackList", &PopUpManager::positiveFeedbackList)
        .Field("negativeFeedbackList", &PopUpManager::negativeFeedbackList);
}
