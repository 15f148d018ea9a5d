// MechanicHintRecord: the shown flags of the first-time hints in the preference store.
#include "hints/mechanic_hint_record.h"

#include "persistence/preference_store.h"

namespace {

constexpr std::string_view kKeyPrefix = "mechanicHintShown.";
constexpr int kShown = 1;

}  // namespace

namespace MechanicHintRecord {

std::string Key(MechanicKind mechanic) {
    std::string key(kKeyPrefix);
    key += MechanicName(mechanic);
    return key;
}

bool WasShown(MechanicKind mechanic) {
    return PreferenceStore::GetInt(Key(mechanic), 0) == kShown;
}

void MarkShown(MechanicKind mechanic) {
    PreferenceStore::SetInt(Key(mechanic), kShown);
}

}  // namespace MechanicHintRecord
