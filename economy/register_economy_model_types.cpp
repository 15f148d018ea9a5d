// The authored fields of the upgrade model and the money manager, named as in the code.
#include "economy/register_economy_model_types.h"

#include "core/game_manager.h"
#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "platform/registry.h"
#include "platform/ui_graphic.h"

// Ties string keys to member pointers for one asset type and two component types, so that the
// registry can reach those members by name. The compiler checks the pointer but not the string: a
// renamed member stops the build, while a mistyped key compiles. Taking a member pointer needs the
// complete class, which is why the header of each registered type is included above.
void RegisterEconomyModelTypes(platform::TypeRegistry& registry) {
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
    // The manager is registered as a component and the items in its list as assets, so the two go
    // through different registry calls.
    registry.Component<IncrementalManager>("IncrementalManager")
        .Field("incrementalList", &IncrementalManager::incrementalList);
    registry.Component<MoneyManager>("MoneyManager")
        .Field("gameManager", &MoneyManager::gameManager)
        .Field("moneyUIPanel", &MoneyManager::moneyUIPanel)
        .Field("moneyText", &MoneyManager::moneyText)
        .Field("MoneyTextObj", &MoneyManager::MoneyTextObj);
}
