// IncrementalManager, the model half: stored levels, values and prices of the upgrade items.
#include "economy/incremental_manager.h"

#include <string>

#include "persistence/preference_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

void IncrementalManager::Awake() {
    if (SingletonSlot<IncrementalManager>::ClaimFirst(this, *this,
                                                      SingletonDuplicate::DestroysComponent))
        SingletonSlot<UpgradeValues>::ClaimLatest(this);
}

std::string IncrementalManager::LevelKey(const IncrementalItem& item) {
    return item._name + "Level";
}

const IncrementalItem* IncrementalManager::ItemAt(int index) const {
    if (index < 0 || index >= static_cast<int>(incrementalList.size()) ||
        !incrementalList[static_cast<std::size_t>(index)]) {
        platform::Log::Error("IncrementalManager: no upgrade item at index " +
                             std::to_string(index));
        return nullptr;
    }
    return incrementalList[static_cast<std::size_t>(index)].Get();
}

int IncrementalManager::IndexOfCallName(std::string_view callName) const {
    for (std::size_t i = 0; i < incrementalList.size(); ++i) {
        if (incrementalList[i] && incrementalList[i]->_callName == callName) {
            return static_cast<int>(i);
        }
    }
    platform::Log::Error("IncrementalManager: no upgrade item has the call name \"" +
                         std::string(callName) + "\"");
    return -1;
}

float IncrementalManager::GetLevel(int index) const {
    const IncrementalItem* item = ItemAt(index);
    return item != nullptr ? PreferenceStore::GetFloat(LevelKey(*item), 1) : 1;
}

float IncrementalManager::GetLevel(std::string_view callName) const {
    const int index = IndexOfCallName(callName);
    return index >= 0 ? GetLevel(index) : 1;
}

void IncrementalManager::SetLevel(int index, float value) {
    if (const IncrementalItem* item = ItemAt(index)) {
        PreferenceStore::SetFloat(LevelKey(*item), value);
    }
}

void IncrementalManager::IncreaseLevel(int index) {
    SetLevel(index, GetLevel(index) + 1);
}

float IncrementalManager::GetValueStep(int index) const {
    const IncrementalItem* item = ItemAt(index);
    return item != nullptr ? item->IncreaseValuePerLevel() : 0.0f;
}

float IncrementalManager::GetValue(int index) const {
    const IncrementalItem* item = ItemAt(index);
    if (item == nullptr)
        return 0;
    return item->InitialValue + (GetLevel(index) - 1) * item->IncreaseValuePerLevel();
}

float IncrementalManager::GetValue(std::string_view callName) const {
    const int index = IndexOfCallName(callName);
    return index >= 0 ? GetValue(index) : 0;
}

float IncrementalManager::PriceCalculateFunction(int index) const {
    const IncrementalItem* item = ItemAt(index);
    if (item == nullptr)
        return 0;
    return item->InitialPrice() + (GetLevel(index) - 1) * item->IncreasePricePerLevel();
}
