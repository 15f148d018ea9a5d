// Typed properties over the preference store for the game's fixed keys (money, high score, the
// upgrade manager's two levels) and the member-level list. Called by their owners whenever a
// value changes; every get reads the store and every set writes it, nothing is cached. A stored
// value out of its range (an amount that is not finite, a level below 1 or past any reach) reads
// as the default after one warning naming the key.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Reusable::Save {

class SaveData {
public:
    // "highScore", float, 0 when missing.
    static float HighScore();
    static void SetHighScore(float value);
    // "addMemberUpgradeLevel", int, 1 when missing.
    static int AddMemberUpgradeLevel();
    static void SetAddMemberUpgradeLevel(int value);
    // "incomeUpgradeLevel", int, 1 when missing.
    static int IncomeUpgradeLevel();
    static void SetIncomeUpgradeLevel(int value);
    // "money", float, 0 when missing.
    static float MoneyValue();
    static void SetMoneyValue(float value);

    // Stores the list under "mobLevels" as decimal texts joined by "," and keeps it here.
    static void SaveMobs(const std::vector<int>& mobMembersLevels);
    // Parses a joined text (the store is not read); none when any piece is not a decimal int,
    // an empty text or an empty piece included. Never a partial list.
    static std::optional<std::vector<int>> GetMobLevels(std::string_view mobLevelsString);

    static inline std::vector<int> savedMobs;
};

}  // namespace Reusable::Save
