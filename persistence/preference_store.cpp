// The preference store facade: each call goes to the current engine's Prefs; the range-checked
// reads repair a value out of range with the default after one warning.
#include "persistence/preference_store.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/services/prefs.h"

namespace PreferenceStore {
namespace {

// The engine is looked up on every call and no reference is kept, so the functions below follow
// whichever engine is current.
platform::Prefs& Store() {
    return platform::Engine::Current().prefs();
}

// Takes its numbers as text so that the int and float reads share one message. It only logs;
// replacing the stored value is left to the caller.
void ReportOutOfRange(std::string_view key, const std::string& value, const std::string& lo,
                      const std::string& hi, const std::string& defaultValue) {
    platform::Log::Warning("preference \"" + std::string(key) + "\" holds " + value + ", outside " +
                           lo + " to " + hi + "; it reads as " + defaultValue);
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

bool HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void DeleteAll() {
    Store().DeleteAll();
}

void Save() {
    Store().Save();
}

// Both bounds are inclusive. The default itself is not checked, so callers must pass one inside
// the range, or the repaired value would be reported again. With range 1 to 1000000 and default 1,
// a stored 0 is logged, overwritten with 1 and returned as 1.
int GetIntInRange(std::string_view key, int defaultValue, int lo, int hi) {
    const int value = Store().GetInt(key, defaultValue);
    if (value >= lo && value <= hi)
        return value;
    ReportOutOfRange(key, std::to_string(value), std::to_string(lo), std::to_string(hi),
                     std::to_string(defaultValue));
    // Without this write the next read would meet the same bad value and warn again. No flush
    // follows; that takes a call to Save.
    Store().SetInt(key, defaultValue);
    return defaultValue;
}

float GetFloatInRange(std::string_view key, float defaultValue, float lo, float hi) {
    const float value = Store().GetFloat(key, defaultValue);
    // Keep this as a test for being inside: the reverse form, value < lo || value > hi, is also
    // false for NaN and would let it through.
    if (value >= lo && value <= hi)  // false for NaN
        return value;
    ReportOutOfRange(key, platform::ShortestFloat(value), platform::ShortestFloat(lo),
                     platform::ShortestFloat(hi), platform::ShortestFloat(defaultValue));
    Store().SetFloat(key, defaultValue);
    return defaultValue;
}

}  // namespace PreferenceStore
