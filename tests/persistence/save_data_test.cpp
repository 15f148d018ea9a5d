// Tests for SaveData: defaults of a fresh install, each property's key and type, tampered
// values out of their ranges, and the member-level list text.
#include "persistence/save_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/prefs.h"

namespace Reusable::Save {
namespace {

// Checks the static accessors of SaveData against the preference store of a live engine. The
// accessors take no engine argument, so each test that touches the store creates a
// platform::Engine before its first call and keeps it to the end. Values travel both ways: set
// through SaveData and read from the raw store, or put in the raw store and read through SaveData.
// Warnings are seen through a LogCapture, which must be open before the read that logs them.
TEST(SaveDataTest, FreshInstallReadsTheDefaults) {
    platform::Engine engine;
    EXPECT_EQ(SaveData::HighScore(), 0.0f);
    EXPECT_EQ(SaveData::MoneyValue(), 0.0f);
    EXPECT_EQ(SaveData::AddMemberUpgradeLevel(), 1);
    EXPECT_EQ(SaveData::IncomeUpgradeLevel(), 1);
}

TEST(SaveDataTest, EachPropertyWritesItsOwnKeyWithItsType) {
    platform::Engine engine;
    platform::Prefs& prefs = engine.prefs();
    SaveData::SetHighScore(12.5f);
    SaveData::SetMoneyValue(340.25f);
    SaveData::SetAddMemberUpgradeLevel(4);
    SaveData::SetIncomeUpgradeLevel(7);

    // The fallback -1 differs from each value set above, so a key that was never written fails
    // here instead of passing by accident.
    EXPECT_EQ(prefs.GetFloat("highScore", -1), 12.5f);
    EXPECT_EQ(prefs.GetFloat("money", -1), 340.25f);
    EXPECT_EQ(prefs.GetInt("addMemberUpgradeLevel", -1), 4);
    EXPECT_EQ(prefs.GetInt("incomeUpgradeLevel", -1), 7);
    EXPECT_EQ(SaveData::HighScore(), 12.5f);
    EXPECT_EQ(SaveData::MoneyValue(), 340.25f);
    EXPECT_EQ(SaveData::AddMemberUpgradeLevel(), 4);
    EXPECT_EQ(SaveData::IncomeUpgradeLevel(), 7);
}

TEST(SaveDataTest, ValuesAreReadFreshFromTheStore) {
    platform::Engine engine;
    // This write goes past SaveData, so an accessor that kept its own copy of the balance would
    // miss both this change and the deletion below.
    engine.prefs().SetFloat("money", 99);
    EXPECT_EQ(SaveData::MoneyValue(), 99.0f);
    engine.prefs().DeleteKey("money");
    EXPECT_EQ(SaveData::MoneyValue(), 0.0f);
}

// A value a player put in the store by hand: it reads as the default after one warning naming
// the key, and the store holds the default afterwards.
struct TamperedCase {
    const char* key;
    std::function<void(platform::Prefs&)> tamper;
    // Returns float so that the integer levels fit the same table; the expected level 1 converts
    // exactly.
    std::function<float()> read;
    float expected;
};

TEST(SaveDataTest, TamperedValuesReadAsTheDefaultAfterOneWarning) {
    const auto setFloat = [](const char* key, float v) {
        return [key, v](platform::Prefs& p) { p.SetFloat(key, v); };
    };
    const auto setInt = [](const char* key, int v) {
        return [key, v](platform::Prefs& p) { p.SetInt(key, v); };
    };
    const TamperedCase cases[] = {
        {"money", setFloat("money", INFINITY), [] { return SaveData::MoneyValue(); }, 0},
        {"money", setFloat("money", std::nanf("")), [] { return SaveData::MoneyValue(); }, 0},
        {"highScore", setFloat("highScore", -INFINITY), [] { return SaveData::HighScore(); }, 0},
        {"highScore", setFloat("highScore", std::nanf("")), [] { return SaveData::HighScore(); },
         0},
        {"addMemberUpgradeLevel", setInt("addMemberUpgradeLevel", 0),
         [] { return static_cast<float>(SaveData::AddMemberUpgradeLevel()); }, 1},
        {"incomeUpgradeLevel", setInt("incomeUpgradeLevel", 2147483647),
         [] { return static_cast<float>(SaveData::IncomeUpgradeLevel()); }, 1},
    };
    for (const TamperedCase& c : cases) {
        SCOPED_TRACE(c.key);
        // A new engine for each row, because the read under test also changes the store by putting
        // the default back.
        platform::Engine engine;
        c.tamper(engine.prefs());
        {
            // This capture ends with its block, so the warning of the first read cannot be counted
            // against the second read below.
            platform::LogCapture log;
            EXPECT_EQ(c.read(), c.expected);
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Warning);
            EXPECT_TRUE(log.Contains("\"" + std::string(c.key) + "\""));
        }
        platform::LogCapture log;
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_TRUE(log.Entries().empty());
    }
    // Spending may take the balance below zero; a stored balance of any finite size stands.
    platform::Engine engine;
    platform::LogCapture log;
    // 3.4e38f lies just under the largest float, so it is huge but still finite and must not be
    // treated like INFINITY.
    for (const float money : {3.4e38f, -250.0f}) {
        engine.prefs().SetFloat("money", money);
        EXPECT_EQ(SaveData::MoneyValue(), money);
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SaveDataTest, SaveMobsStoresTheJoinedTextAndKeepsTheList) {
    platform::Engine engine;
    SaveData::SaveMobs({1, 2, 2});
    EXPECT_EQ(engine.prefs().GetString("mobLevels"), "1,2,2");
    EXPECT_EQ(SaveData::savedMobs, (std::vector<int>{1, 2, 2}));
    SaveData::SaveMobs({});
    // An absent key would give the fallback "none", so this also shows that saving an empty list
    // writes the key.
    EXPECT_EQ(engine.prefs().GetString("mobLevels", "none"), "");
    EXPECT_TRUE(SaveData::savedMobs.empty());
}

struct MobCase {
    const char* text;
    std::optional<std::vector<int>> expected;
};

// One bad element refuses the whole text: "3,,2" does not become {3, 2}, "12b" does not become 12,
// and 99999999999 is refused because it does not fit an int.
TEST(SaveDataTest, GetMobLevelsParsesWholeListsOrNothing) {
    const MobCase cases[] = {
        {"3,1,2", std::vector<int>{3, 1, 2}},
        {"7", std::vector<int>{7}},
        {"-4,10", std::vector<int>{-4, 10}},
        {"3,,2", std::nullopt},
        {"", std::nullopt},
        {"1,", std::nullopt},
        {",1", std::nullopt},
        {"1,a", std::nullopt},
        {"12b", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const MobCase& c : cases) {
        EXPECT_EQ(SaveData::GetMobLevels(c.text), c.expected) << "text: \"" << c.text << "\"";
    }
}

}  // namespace
}  // namespace Reusable::Save
