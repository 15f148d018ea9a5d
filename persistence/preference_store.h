// The game's door to the device's preference store: typed values by key with a default,
// has-key, delete-key, delete-all and a flush to disk. Called from any frame phase on the main
// thread; forwards to the current engine's Prefs (platform/services/prefs.h), which never throws.
#pragma once

#include <string>
#include <string_view>

namespace PreferenceStore {

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = "");

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

// Flushes every value set so far to disk (the explicit flush after a won level).
void Save();

// Stored values checked against the range the game can hold, for keys a player can tamper
// with. A missing key, or one that holds another type, reads as `defaultValue`. A value outside
// [lo, hi] (for floats also infinity and NaN) is reported in one warning naming the key and the
// value, reads as `defaultValue`, and is replaced by it in the store, so the warning is said
// once.
int GetIntInRange(std::string_view key, int defaultValue, int lo, int hi);
float GetFloatInRange(std::string_view key, float defaultValue, float lo, float hi);

}  // namespace PreferenceStore
