// Tests for SavingSystem: first launch, the read-merge-write on focus loss and quit, the round
// trip across a restart, partial restores, damaged files falling back to the backup without a
// crash (one report line over the load and the next save), listing and deleting saves, and
// loading the last saved scene.
#include "persistence/saving_system.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "persistence/save_file_format.h"
#include "persistence/saveable_entity.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "stats/stats.h"
#include "tests/fixtures/temp_data_dir.h"
#include "tests/fixtures/test_assets.h"

namespace Dev::Scripts::Saving {
namespace {

using Dev::Scripts::StatSystem::Progression;
using Dev::Scripts::StatSystem::Stat;
using Dev::Scripts::StatSystem::Stats;

// Drives SavingSystem inside an engine whose data folder is temporary. LevelScene builds a saver
// and a runner carrying an identified entity with Stats; a test changes stats, then saves directly
// or through a focus or quit event. The result is checked either in the raw file through
// DecodeFile, or by restarting the engine, building the scene again and loading. Object pointers
// belong to one engine run, so a new LevelScene follows each restart.
constexpr const char* kStatsKey = "Dev.Scripts.StatSystem.Stats";

Progression EvolveTable() {
    Progression table;
    // The first list holds the values by level, counted from 1: level 3 gives 30.
    table.progressionData.push_back({Stat::Evolve, {10, 20, 30, 40, 50, 60}, {100, 200}});
    return table;
}

// A second kind of participant, to see entity maps with more than one type.
class Counter : public platform::Component, public ISaveable {
public:
    int value = 0;
    nlohmann::json CaptureState() override { return value; }
    void RestoreState(const nlohmann::json& state) override { value = state.get<int>(); }
    std::string_view FullTypeName() const override { return "Tests.Counter"; }
};

// The objects of a level scene that take part in saving.
struct LevelScene {
    // These pointers do not own anything; the engine's scene does, so they end with it. counter
    // stays null unless the scene is built with withCounter.
    SavingSystem* saving = nullptr;
    Stats* stats = nullptr;
    Counter* counter = nullptr;

    LevelScene(platform::Scene& scene, const Progression& table, bool withCounter = false) {
        saving = scene.CreateGameObject("saving")->AddComponent<SavingSystem>();
        platform::GameObject* runner = scene.CreateGameObject("runner");
        // The identifier is fixed so that an entry written before a restart finds the newly built
        // runner after it.
        runner->AddComponent<SaveableEntity>()->uniqueIdentifier = "runner-stats";
        stats = runner->AddComponent<Stats>();
        stats->progression = AssetOf(table);
        if (withCounter)
            counter = runner->AddComponent<Counter>();
    }
};

// Reads one file without falling back to its backup, so a damaged file shows as nullopt.
std::optional<nlohmann::json> DecodeFile(const std::string& path) {
    std::string fault;
    return SaveFileFormat::Decode(TempDataDir::Read(path), fault);
}

class SavingSystemTest : public ::testing::Test {
protected:
    std::string SavePath() const { return dir.File("currentSaveName.sav"); }

    // Declared before engine, which needs its path. Destruction runs the other way, so the engine
    // is gone before its folder is.
    TempDataDir dir;
    Progression table = EvolveTable();
    EngineOnDataDir engine{dir.path()};
};

TEST_F(SavingSystemTest, FirstLaunchLoadsNothingAndFocusLossCreatesTheFile) {
    LevelScene scene(engine->ActiveScene(), table);
    scene.saving->Load();
    // Loading with no file must not add a level for the stat.
    EXPECT_FALSE(scene.stats->HaveStat(Stat::Evolve));
    EXPECT_FALSE(scene.saving->SaveFileExists("currentSaveName"));

    scene.stats->UpgradeStat(Stat::Evolve);
    platform::LogCapture log;
    engine->NotifyFocus(false);
    EXPECT_TRUE(log.Contains("Saving to " + SavePath()));

    std::optional<nlohmann::json> saved = DecodeFile(SavePath());
    ASSERT_TRUE(saved.has_value());
    // The stat counts as level 1 while it has no entry, so one upgrade stores 2. The key "0" is
    // how Stat::Evolve appears in the file.
    EXPECT_EQ((*saved)["runner-stats"][kStatsKey], (nlohmann::json{{"0", 2}}));
    EXPECT_EQ((*saved)["lastSceneBuildIndex"], engine->ActiveScene().buildIndex());
}

TEST_F(SavingSystemTest, RegainingFocusDoesNotSave) {
    LevelScene scene(engine->ActiveScene(), table);
    engine->NotifyFocus(true);
    EXPECT_FALSE(scene.saving->SaveFileExists("currentSaveName"));
}

TEST_F(SavingSystemTest, StatLevelsSurviveAQuitAndRestart) {
    {
        // The block keeps this scene's pointers from being used after the restart.
        LevelScene scene(engine->ActiveScene(), table);
        scene.stats->UpgradeStat(Stat::Evolve);
        scene.stats->UpgradeStat(Stat::Evolve);
        engine->NotifyQuit();
    }
    engine.Restart();
    LevelScene scene(engine->ActiveScene(), table);
    // Shows that the restart really dropped the levels, so the 3 below can come from the file
    // alone.
    EXPECT_FALSE(scene.stats->HaveStat(Stat::Evolve));
    scene.saving->Load();
    EXPECT_EQ(scene.stats->GetStatLevel(Stat::Evolve), 3);
    EXPECT_EQ(scene.stats->GetStat(Stat::Evolve), 30.0f);
}

TEST_F(SavingSystemTest, EntriesOfEntitiesNotInTheSceneAreKept) {
    // Entity "elsewhere" has no object in the scene, and the stored scene index of 7 is there to
    // be replaced.
    TempDataDir::Write(SavePath(), SaveFileFormat::Encode({{"elsewhere", {{kStatsKey, {{"0", 6}}}}},
                                                           {"lastSceneBuildIndex", 7}}));
    LevelScene scene(engine->ActiveScene(), table);
    scene.saving->Save();

    std::optional<nlohmann::json> saved = DecodeFile(SavePath());
    ASSERT_TRUE(saved.has_value());
    // Save merges into the old map: foreign entries stay, while the scene's own entity and the
    // scene index are written anew.
    EXPECT_EQ((*saved)["elsewhere"][kStatsKey], (nlohmann::json{{"0", 6}}));
    EXPECT_TRUE(saved->contains("runner-stats"));
    EXPECT_EQ((*saved)["lastSceneBuildIndex"], engine->ActiveScene().buildIndex());
}

TEST_F(SavingSystemTest, OnlyParticipantsAndEntitiesWithEntriesAreRestored) {
    TempDataDir::Write(SavePath(),
                       SaveFileFormat::Encode({{"runner-stats", {{"Tests.Counter", 41}}}}));
    LevelScene scene(engine->ActiveScene(), table, /*withCounter=*/true);
    // Raises the level to 2, so a load that reset the stat would be noticed.
    scene.stats->UpgradeStat(Stat::Evolve);
    scene.saving->Load();
    EXPECT_EQ(scene.counter->value, 41);
    EXPECT_EQ(scene.stats->GetStatLevel(Stat::Evolve), 2) << "no Stats entry: left as it was";

    TempDataDir::Write(SavePath(),
                       SaveFileFormat::Encode({{"someone-else", {{"Tests.Counter", 5}}}}));
    scene.saving->Load();
    EXPECT_EQ(scene.counter->value, 41) << "no entry for this entity: left as it was";
}

TEST_F(SavingSystemTest, InactiveEntitiesTakeNoPart) {
    LevelScene scene(engine->ActiveScene(), table);
    scene.stats->UpgradeStat(Stat::Evolve);
    // Switches off the whole runner, its SaveableEntity included. The save still writes a file,
    // just without this entry.
    scene.stats->gameObject()->SetActive(false);
    scene.saving->Save();
    std::optional<nlohmann::json> saved = DecodeFile(SavePath());
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(saved->contains("runner-stats"));
}

// A plain function pointer is enough here, because the lambdas in the table capture nothing.
struct Corruption {
    const char* name;
    std::string (*apply)(const std::string& good);
};

const Corruption kCorruptions[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"truncated", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
    {"zero-filled", [](const std::string& b) { return std::string(b.size(), '\0'); }},
    {"bad checksum",
     [](const std::string& b) {
         std::string d = b;
         // Byte 12 is the first byte of the stored checksum, so the body stays intact and just the
         // comparison fails.
         d[12] = static_cast<char>(d[12] ^ 0x5a);
         return d;
     }},
    {"garbage",
     [](const std::string&) {
         // The literal is split in two because E is a hex digit: written as one piece, it would be
         // read as part of the \x7f escape.
         return std::string(
             "\x7f"
             "ELF not a save \xff\xfe");
     }},
};

// Two saves leave level 3 in the backup and level 4 in the main file; the main file is then
// damaged. Loading must use the backup, report once, and the next save must not let the
// damaged bytes replace the good backup.
TEST(SavingSystemCorruptionTest, DamagedFileFallsBackToTheBackupAndIsReportedOnce) {
    const Progression table = EvolveTable();
    for (const Corruption& c : kCorruptions) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        const std::string path = dir.File("currentSaveName.sav");
        EngineOnDataDir engine(dir.path());
        {
            LevelScene scene(engine->ActiveScene(), table);
            // Sets the level directly instead of upgrading, so the two saves hold exactly 3 and 4.
            scene.stats->statLevelsDictionary[Stat::Evolve] = 3;
            scene.saving->Save();
            scene.stats->statLevelsDictionary[Stat::Evolve] = 4;
            scene.saving->Save();
        }
        // Keeps the damaged bytes, to be compared with the ".corrupt" file at the end.
        const std::string damaged = c.apply(TempDataDir::Read(path));
        TempDataDir::Write(path, damaged);

        // The restart drops the levels in memory; otherwise the 4 still held there could hide a
        // failed load.
        engine.Restart();
        LevelScene scene(engine->ActiveScene(), table);
        {
            platform::LogCapture log;
            scene.saving->Load();
            EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains("save file " + path));
            EXPECT_TRUE(log.Contains("using the backup " + path + ".bak"));
        }
        EXPECT_EQ(scene.stats->GetStatLevel(Stat::Evolve), 3);

        // Goes on from the recovered level, 3 to 4, so the next save should give 4 in the main
        // file with 3 still in the backup.
        scene.stats->UpgradeStat(Stat::Evolve);
        {
            // The save re-reads the file it merges into: the damage was reported at the load.
            platform::LogCapture log;
            scene.saving->Save();
            EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
            EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
        }
        std::optional<nlohmann::json> main = DecodeFile(path);
        std::optional<nlohmann::json> backup = DecodeFile(path + ".bak");
        ASSERT_TRUE(main.has_value());
        ASSERT_TRUE(backup.has_value());
        // An ordinary merge must work after the recovery: the new level is in the main file, not
        // the backup's 3.
        EXPECT_EQ((*main)["runner-stats"][kStatsKey]["0"], 4);
        EXPECT_EQ((*backup)["runner-stats"][kStatsKey]["0"], 3);
        EXPECT_EQ(TempDataDir::Read(path + ".corrupt"), damaged);
    }
}

TEST(SavingSystemCorruptionTest, DamagedFileWithoutBackupGivesAnEmptySave) {
    const Progression table = EvolveTable();
    for (const Corruption& c : kCorruptions) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        const std::string path = dir.File("currentSaveName.sav");
        EngineOnDataDir engine(dir.path());
        LevelScene scene(engine->ActiveScene(), table);
        scene.stats->UpgradeStat(Stat::Evolve);
        scene.saving->Save();
        // One save has been made so far, so there is no ".bak" to fall back to.
        TempDataDir::Write(path, c.apply(TempDataDir::Read(path)));
        // Empties the levels first, so that anything found after the load must have come from the
        // file.
        scene.stats->statLevelsDictionary.clear();

        platform::LogCapture log;
        scene.saving->Load();
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("starting with an empty save"));
        EXPECT_TRUE(scene.stats->statLevelsDictionary.empty());
        scene.saving->Save();
        // The same capture spans the load and the save, so a count still at 1 means the save added
        // no Error.
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 1) << "the save reported it again";
    }
}

TEST_F(SavingSystemTest, ListSavesMatchesTheExtensionExactly) {
    // Each name tests one rule: beta differs in case, gamma ends in ".bak", and ".sav" is, for
    // std::filesystem, a name with no extension. The content "x" is no valid save, so alpha shows
    // that listing goes by name and does not decode.
    for (const char* name : {"alpha.sav", "beta.SAV", "gamma.sav.bak", "delta.txt", ".sav"}) {
        TempDataDir::Write(dir.File(name), "x");
    }
    LevelScene scene(engine->ActiveScene(), table);
    EXPECT_EQ(scene.saving->ListSaves(), (std::vector<std::string>{"alpha"}));
    scene.saving->Save();
    EXPECT_EQ(scene.saving->ListSaves(), (std::vector<std::string>{"alpha", "currentSaveName"}));
}

TEST_F(SavingSystemTest, DeleteRemovesTheSaveAndItsBackup) {
    LevelScene scene(engine->ActiveScene(), table);
    scene.saving->Save();
    // The second save creates the backup; without it, the check that the backup is gone would
    // prove nothing.
    scene.saving->Save();
    ASSERT_TRUE(scene.saving->SaveFileExists("currentSaveName"));
    scene.saving->Delete("currentSaveName");
    EXPECT_FALSE(scene.saving->SaveFileExists("currentSaveName"));
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bak"));
}

TEST(SavingSystemNoFolderTest, WithoutADataFolderNothingIsReadOrWritten) {
    // This engine is built without a data folder, unlike those of the other tests here.
    platform::Engine engine;
    const Progression table = EvolveTable();
    LevelScene scene(engine.ActiveScene(), table);
    scene.stats->UpgradeStat(Stat::Evolve);
    platform::LogCapture log;
    scene.saving->Save();
    scene.saving->Load();
    // The load leaves the upgraded level alone instead of resetting it, and the missing folder is
    // not an Error.
    EXPECT_EQ(scene.stats->GetStatLevel(Stat::Evolve), 2);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_TRUE(scene.saving->ListSaves().empty());
}

TEST_F(SavingSystemTest, LoadLastSceneLoadsTheSavedSceneAndRestoresIt) {
    engine->RegisterScene("entry", [](platform::Scene&) {});
    // The engine runs this builder when it loads the scene, so the runner does not exist before
    // then. It captures the fixture for table, which must still be alive at that time.
    engine->RegisterScene("game", [this](platform::Scene& scene) {
        platform::GameObject* runner = scene.CreateGameObject("runner");
        runner->AddComponent<SaveableEntity>()->uniqueIdentifier = "runner-stats";
        runner->AddComponent<Stats>()->progression = AssetOf(table);
    });
    // The position in this list is the build index: "game" is 1, which matches the index saved
    // below.
    engine->SetBuildList({"entry", "game"});
    TempDataDir::Write(
        SavePath(), SaveFileFormat::Encode(
                        {{"runner-stats", {{kStatsKey, {{"0", 5}}}}}, {"lastSceneBuildIndex", 1}}));
    engine->LoadSceneNow("entry");
    platform::GameObject* keeper = engine->ActiveScene().CreateGameObject("keeper");
    // The saver must outlive the scene change, as its routine is still running when "entry" is
    // replaced by "game".
    platform::DontDestroyOnLoad(keeper);
    auto* saving = keeper->AddComponent<SavingSystem>();

    saving->StartRoutine(saving->LoadLastScene("currentSaveName"));
    // The routine advances with the frames, so the load and the restore are finished here, not at
    // the StartRoutine call.
    engine->RunFrames(4);

    ASSERT_EQ(engine->ActiveScene().name(), "game");
    // Looked up after the change, because this Stats was created by the "game" builder. Level 5
    // can come from the file alone.
    Stats* stats = engine->ActiveScene().FindObjectOfType<Stats>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->GetStatLevel(Stat::Evolve), 5);
}

}  // namespace
}  // namespace Dev::Scripts::Saving
