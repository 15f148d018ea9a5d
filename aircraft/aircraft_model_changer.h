// Shows the one model of an aircraft that matches its damage band (thresholds from the
// AirCraftsLevelData asset). Called whenever the aircraft's damage is written; leans on the
// AirCraftType component of each model.
#pragma once

#include <vector>

#include "aircraft/air_craft_type.h"
#include "aircraft/aircraft_types.h"
#include "aircraft/aircrafts_level_data.h"
#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/object.h"

class AirCraftModelChanger : public platform::Component {
public:
    std::vector<platform::Ref<AirCraftType>> models;
    platform::AssetRef<AirCraftsLevelData> airCraftsLevelData;
    AirCraftTypes airCraftType = AirCraftTypes::Type1;
    // The type last applied to the models; the first damage always applies its own.
    AirCraftTypes airCraftTypeTemp = AirCraftTypes::Default;
    platform::Ref<AirCraftType> activeModel;

    void ChangeModelByDamage(float dmg);
    // The scene object of the model shown, or null before any model was shown.
    platform::GameObject* GetActiveModel() const;
    AirCraftType* ActiveModel() const { return activeModel.Get(); }

    // The band of a damage under these thresholds: the last of the six tests that holds wins,
    // and `previous` stands when none holds (thresholds that do not increase).
    static AirCraftTypes TypeForDamage(float dmg, const AirCraftsLevelData& data,
                                       AirCraftTypes previous);

private:
    void SwitchModels(AirCraftTypes wanted);
    bool reportedMissingData_ = false;
};
