// The authored fields of the upgrade model, the money manager, the floating-number manager and
// the pop-up spawners, named as in the code.
#include "economy/register_types.h"

#include "core/game_manager.h"
#include "economy/damage_number_manager.h"
#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "economy/pop_up_manager.h"
#include "platform/content/registry.h"
#include "platform/ui/ui_graphic.h"

void RegisterEconomyTypes(platform::TypeRegistry& registry) {
    registry.Asset<IncrementalItem>("IncrementalItem")
        .Field("_name", &IncrementalItem::_name)
        .Field("_callName", &IncrementalItem::_callName)
        .Field("InitialValue", &IncrementalItem::InitialValue)
        .Field("Level", &IncrementalItem::Level)
        .Field("_increaseValuePerLevel", &IncrementalItem::_increaseValuePerLevel)
        .Field("_maxLevel", &IncrementalItem::_maxLevel)
        .Field("_initialPrice", &IncrementalItem::_initialPrice)
        .Field("_increasePricePerLevel", &IncrementalItem::_increasePricePerLevel)
        .Field("ButtonUI", &IncrementalItem::ButtonUI)
        .Field("BackGroundImage", &IncrementalItem::BackGroundImage)
        .Field("FrontImage", &IncrementalItem::FrontImage);
    registry.Component<IncrementalManager>("IncrementalManager")
        .Field("incrementalList", &IncrementalManager::incrementalList);
    registry.Component<MoneyManager>("MoneyManager")
        .Field("gameManager", &MoneyManager::gameManager)
        .Field("moneyUIPanel", &MoneyManager::moneyUIPanel)
        .Field("moneyText", &MoneyManager::moneyText)
        .Field("MoneyTextObj", &MoneyManager::MoneyTextObj);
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
