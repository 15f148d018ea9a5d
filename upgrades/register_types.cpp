// The authored fields of the upgrade model, named as in the code.
#include "upgrades/register_types.h"

#include "platform/content/registry.h"
#include "platform/ui/ui_graphic.h"
#include "upgrades/incremental_item.h"
#include "upgrades/incremental_manager.h"

// Pairs each content name with a pointer to member through chained calls, one chain per type. The
// names are plain strings, so renaming a C++ member does not change them, and the compiler cannot
// notice a misspelt one.
void RegisterUpgradesTypes(platform::TypeRegistry& registry) {
    // Registered as an asset, unlike the manager below, which is a component.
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
    // The list is the one manager field bound here; another authored field would need its own
    // Field call.
    registry.Component<IncrementalManager>("IncrementalManager")
        .Field("incrementalList", &IncrementalManager::incrementalList);
}
