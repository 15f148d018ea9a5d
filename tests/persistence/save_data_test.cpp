// Tests for SaveData: defaults of a fresh install, each property's key and type, and the
// member-level list text.
#include "persistence/save_data.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/services/prefs.h"

namespace Reusable::Save {
namespace {

// Checks the static SaveData properties and list functions against the preference store of a
// running engine. Each store test builds its own platform::Engine first, because SaveData takes no
// engine argument and the test looks at the same values through engine.prefs(). The member list
// goes two ways: SaveMobs joins numbers into text, and GetMobLevels turns such text back into
// numbers or refuses it.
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

    // The fallback of -1 differs from the values written, so a missing or misspelt key cannot pass
    // by chance. The four values also differ, so two properties sharing one key would fail.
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
    // Writes past SaveData, straight into the store. A copy cached inside SaveData would miss both
    // this 99 and the deletion below.
    engine.prefs().SetFloat("money", 99);
    EXPECT_EQ(SaveData::MoneyValue(), 99.0f);
    engine.prefs().DeleteKey("money");
    EXPECT_EQ(SaveData::MoneyValue(), 0.0f);
}

TEST(SaveDataTest, SaveMobsStoresTheJoinedTextAndKeepsTheList) {
    platform::Engine engine;
    SaveData::SaveMobs({1, 2, 2});
    EXPECT_EQ(engine.prefs().GetString("mobLevels"), "1,2,2");
    EXPECT_EQ(SaveData::savedMobs, (std::vector<int>{1, 2, 2}));
    SaveData::SaveMobs({});
    // The fallback "none" tells a stored empty text from an absent key.
    EXPECT_EQ(engine.prefs().GetString("mobLevels", "none"), "");
    EXPECT_TRUE(SaveData::savedMobs.empty());
}

struct MobCase {
    const char* text;
    // nullopt means the whole text is refused: "3,,2" must not come back as {3, 2}.
    std::optional<std::vector<int>> expected;
};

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
