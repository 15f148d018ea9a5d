// The preference store facade: each call goes to the current engine's Prefs.
#include "persistence/preference_store.h"

#include "platform/core/engine.h"
#include "platform/services/prefs.h"

namespace PreferenceStore {
namespace {

// Looks the engine up on each call and keeps no reference, so a change of current engine takes
// effect at the next call.
platform::Prefs& Store() {
    return platform::Engine::Current().prefs();
}

}  // namespace

int GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

void SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

// Tells a missing key from a stored value equal to the default, which GetInt alone cannot do.
bool HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
// Also removes the offers record, so the next LoadSaveDate starts over.
void DeleteAll() {
    Store().DeleteAll();
}

// The setters above do not call this; a caller that needs the values on disk now must.
void Save() {
    Store().Save();
}

}  // namespace PreferenceStore
