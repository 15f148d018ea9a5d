// SaveData: the fixed preference keys and the "mobLevels" list text.
#include "persistence/save_data.h"

#include <charconv>
#include <string>

#include "persistence/preference_store.h"

namespace Reusable::Save {
namespace {

// Each getter and setter pair meets at one of these constants, so changing a key makes values
// saved earlier read as missing. Scalars pass straight through to the preference store, while the
// mob levels are flattened into one text. SaveMobs writes that text, and GetMobLevels takes such a
// text from its caller and turns it back into numbers without touching savedMobs.
constexpr std::string_view kHighScoreKey = "highScore";
constexpr std::string_view kAddMemberUpgradeLevelKey = "addMemberUpgradeLevel";
constexpr std::string_view kIncomeUpgradeLevelKey = "incomeUpgradeLevel";
constexpr std::string_view kMoneyKey = "money";
constexpr std::string_view kMobLevelsKey = "mobLevels";

// A whole piece of optional sign and decimal digits that fits an int.
std::optional<int> ParseDecimal(std::string_view piece) {
    // from_chars accepts a minus sign but no plus, so a leading plus is dropped first: "+7" is
    // read as "7".
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    int value = 0;
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    // All three tests are needed: "12a" parses as 12 but stops before the end, and a number too
    // large for an int sets ec.
    if (piece.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace

float SaveData::HighScore() {
    return PreferenceStore::GetFloat(kHighScoreKey, 0);
}
void SaveData::SetHighScore(float value) {
    PreferenceStore::SetFloat(kHighScoreKey, value);
}

int SaveData::AddMemberUpgradeLevel() {
    return PreferenceStore::GetInt(kAddMemberUpgradeLevelKey, 1);
}
void SaveData::SetAddMemberUpgradeLevel(int value) {
    PreferenceStore::SetInt(kAddMemberUpgradeLevelKey, value);
}

int SaveData::IncomeUpgradeLevel() {
    return PreferenceStore::GetInt(kIncomeUpgradeLevelKey, 1);
}
void SaveData::SetIncomeUpgradeLevel(int value) {
    PreferenceStore::SetInt(kIncomeUpgradeLevelKey, value);
}

float SaveData::MoneyValue() {
    return PreferenceStore::GetFloat(kMoneyKey, 0);
}
void SaveData::SetMoneyValue(float value) {
    PreferenceStore::SetFloat(kMoneyKey, value);
}

void SaveData::SaveMobs(const std::vector<int>& mobMembersLevels) {
    std::string text;
    // The comma goes before every item but the first, so {3, 1, 2} becomes "3,1,2" with no
    // trailing comma for GetMobLevels to refuse.
    for (std::size_t i = 0; i < mobMembersLevels.size(); ++i) {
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
        // Without a comma left, find gives npos and substr takes the whole rest, which is the last
        // piece.
        std::optional<int> value = ParseDecimal(mobLevelsString.substr(0, comma));
        if (!value)
            return std::nullopt;
        levels.push_back(*value);
        if (comma == std::string_view::npos)
            return levels;
        // In "4,5," this leaves an empty rest after the last comma, so the next pass fails and the
        // whole text is refused.
        mobLevelsString.remove_prefix(comma + 1);
    }
}

}  // namespace Reusable::Save
