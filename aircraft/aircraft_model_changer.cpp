// Model switching by damage band: every model is hidden and its trail switched off, then the
// matching one is shown; the trail of the shown model stays off until the aircraft launches.
#include "aircraft/aircraft_model_changer.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

AirCraftTypes AirCraftModelChanger::TypeForDamage(float dmg, const AirCraftsLevelData& d,
                                                  AirCraftTypes previous) {
    AirCraftTypes type = previous;
    if (dmg <= d.level2)
        type = AirCraftTypes::Type1;
    if (d.level2 < dmg && dmg <= d.level3)
        type = AirCraftTypes::Type2;
    if (d.level3 < dmg && dmg <= d.level4)
        type = AirCraftTypes::Type3;
    if (d.level4 < dmg && dmg <= d.level5)
        type = AirCraftTypes::Type4;
    if (d.level5 < dmg && dmg <= d.level6)
        type = AirCraftTypes::Type5;
    if (dmg > d.level6)
        type = AirCraftTypes::Type6;
    return type;
}

void AirCraftModelChanger::ChangeModelByDamage(float dmg) {
    const AirCraftsLevelData* data = airCraftsLevelData.Get();
    if (data == nullptr) {
        // Without thresholds every damage is read against zeros, so the squad still shows.
        static const AirCraftsLevelData kZeros{};
        if (!reportedMissingData_) {
            platform::Log::Error(gameObject()->name() +
                                 ": AirCraftModelChanger has no airCraftsLevelData");
            reportedMissingData_ = true;
        }
        data = &kZeros;
    }
    airCraftType = TypeForDamage(dmg, *data, airCraftType);
    if (airCraftType != airCraftTypeTemp)
        SwitchModels(airCraftType);
    airCraftTypeTemp = airCraftType;
}

void AirCraftModelChanger::SwitchModels(AirCraftTypes wanted) {
    // The walk does not stop at a match: every other model must end hidden, and with two
    // models of one type the later one becomes the active model.
    for (const auto& ref : models) {
        AirCraftType* model = ref.Get();
        if (model == nullptr)
            continue;
        model->gameObject()->SetActive(false);
        model->SetTrail(false);
        if (model->type == wanted) {
            model->gameObject()->SetActive(true);
            activeModel = model;
        }
    }
}

platform::GameObject* AirCraftModelChanger::GetActiveModel() const {
    AirCraftType* model = activeModel.Get();
    return model != nullptr ? model->gameObject() : nullptr;
}
