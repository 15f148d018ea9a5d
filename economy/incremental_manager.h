// The upgrade model: one stored level per upgrade item in the preference store (item name +
// "Level", a float, 1 when missing), turned into values and prices by linear formulas. Read
// fresh on every call from any frame phase; a scene singleton through its own static slot.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "base/upgrade_values.h"
#include "economy/incremental_item.h"
#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/object.h"

// The index roles of the authored list are IncrementalIndex (base/upgrade_values.h). The model
// claims the UpgradeValues slot too, through which the run core reads it.
class IncrementalManager : public platform::Component, public UpgradeValues {
public:
    // Registers before the level content is created, so every track object finds the model.
    static constexpr int kExecutionOrder = ExecutionOrder::kIncrementalManager;

    // The live manager of the current scene; a destroyed one reads as null.
    static IncrementalManager* instance() { return SingletonSlot<IncrementalManager>::Get(); }

    // Authored; an item's position is its index.
    std::vector<platform::AssetRef<IncrementalItem>> incrementalList;

    // A second live manager destroys itself (the component only); the one that stays also
    // serves as the scene's UpgradeValues.
    void Awake() override;

    float GetLevel(int index) const;
    // By the first item with exactly this call name.
    float GetLevel(std::string_view callName) const;
    void SetLevel(int index, float value);
    // Stores the current level + 1; no cap (the buttons enforce MaxLevel).
    void IncreaseLevel(int index);
    // InitialValue + (level - 1) * IncreaseValuePerLevel.
    float GetValue(int index) const override;
    float GetValue(std::string_view callName) const;
    // IncreaseValuePerLevel of item `index`; 0 when there is none.
    float GetValueStep(int index) const override;
    // Price of the next purchase: InitialPrice + (level - 1) * IncreasePricePerLevel.
    float PriceCalculateFunction(int index) const;

    // The preference key of an item's level.
    static std::string LevelKey(const IncrementalItem& item);

private:
    // Index of the first item with this call name; -1 (reported once per call) when none.
    int IndexOfCallName(std::string_view callName) const;
    const IncrementalItem* ItemAt(int index) const;
};
