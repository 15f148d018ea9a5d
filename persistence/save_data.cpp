// SaveData: the fixed preference keys and the "mobLevels" list text.
#include "persistence/save_data.h"

#include <charconv>
#include <limits>
#include <string>

#include "persistence/player_pref_constants.h"
#include "persistence/preference_store.h"

namespace Reusable::Save {
namespace {

constexpr std::string_view kHighScoreKey = "highScore";
constexpr std::string_view kAddMemberUpgradeLevelKey = "addMemberUpgradeLevel";
constexpr std::string_view kIncomeUpgradeLevelKey = "incomeUpgradeLevel";
constexpr std::string_view kMoneyKey = "money";
constexpr std::string_view kMobLevelsKey = "mobLevels";
// Amounts are finite (spending may take the balance below zero); levels start at 1.
constexpr float kMaxAmount = std::numeric_limits<float>::max();
constexpr int kMaxLevel = PlayerPrefConstants::kMaxLevel;

// A whole piece of optional sign and decimal digits that fits an int.
std::optional<int> ParseDecimal(std::string_view piece) {
    // std::from_chars accepts a leading minus but not a plus, so the plus is dropped first. A lone
    // "+" becomes empty and is refused below.
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    int value = 0;
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    // The error code catches text without digits and numbers too big for an int, such as
    // "2147483648"; the end check catches trailing characters, as in "5x".
    if (piece.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace

// With the largest finite floats as bounds, only infinities and NaN fall outside and read as 0.
float SaveData::HighScore() {
    return PreferenceStore::GetFloatInRange(kHighScoreKey, 0, -kMaxAmount, kMaxAmount);
}
void SaveData::SetHighScore(float value) {
    PreferenceStore::SetFloat(kHighScoreKey, value);
}

int SaveData::AddMemberUpgradeLevel() {
    return PreferenceStore::GetIntInRange(kAddMemberUpgradeLevelKey, 1, 1, kMaxLevel);
}
// The value is stored unchecked; one outside 1 to kMaxLevel is only replaced, by 1, at the next
// AddMemberUpgradeLevel call.
void SaveData::SetAddMemberUpgradeLevel(int value) {
    PreferenceStore::SetInt(kAddMemberUpgradeLevelKey, value);
}

int SaveData::IncomeUpgradeLevel() {
    return PreferenceStore::GetIntInRange(kIncomeUpgradeLevelKey, 1, 1, kMaxLevel);
}
void SaveData::SetIncomeUpgradeLevel(int value) {
    PreferenceStore::SetInt(kIncomeUpgradeLevelKey, value);
}

float SaveData::MoneyValue() {
    return PreferenceStore::GetFloatInRange(kMoneyKey, 0, -kMaxAmount, kMaxAmount);
}
void SaveData::SetMoneyValue(float value) {
    PreferenceStore::SetFloat(kMoneyKey, value);
}

// Levels 3, 12 and 7 become "3,12,7". An empty list is stored as an empty text, which GetMobLevels
// answers with none, not with an empty list.
void SaveData::SaveMobs(const std::vector<int>& mobMembersLevels) {
    std::string text;
    for (std::size_t i = 0; i < mobMembersLevels.size(); ++i) {
        // The comma goes before each item but the first; a trailing one would leave an empty piece
        // that GetMobLevels refuses.
        if (i > 0)
            text += ',';
        text += std::to_string(mobMembersLevels[i]);
    }
    PreferenceStore::SetString(kMobLevelsKey, text);
    savedMobs = mobMembersLevels;
}

std::optional<std::vector<int>> SaveData::GetMobLevels(std::string_view mobLevelsString) {
    std::vector<int> levels;
    while (true) {
        std::size_t comma = mobLevelsString.find(',');
        // On the last piece comma is npos, and substr then takes all the remaining text.
        std::optional<int> value = ParseDecimal(mobLevelsString.substr(0, comma));
        if (!value)
            return std::nullopt;
        levels.push_back(*value);
        if (comma == std::string_view::npos)
            return levels;
        // After a final comma, as in "1,", this leaves an empty view, so the next pass fails and
        // the levels already collected are dropped.
        mobLevelsString.remove_prefix(comma + 1);
    }
}

}  // namespace Reusable::Save
