// Test helper: an upgrade item with its authored values, as a content file would give them.
#pragma once

#include <string>
#include <utility>

#include "economy/incremental_item.h"

inline IncrementalItem Item(std::string name, std::string callName, float value, float valueStep,
                            float price, float priceStep, float maxLevel = 10) {
    IncrementalItem item;
    item._name = std::move(name);
    item._callName = std::move(callName);
    item.InitialValue = value;
    item._increaseValuePerLevel = valueStep;
    item._initialPrice = price;
    item._increasePricePerLevel = priceStep;
    item._maxLevel = maxLevel;
    return item;
}
