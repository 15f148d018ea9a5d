// Tests for the game session: it starts in build index 0 or the named scene, and a restart
// picks up content files changed on disk (the window's R key) or keeps the old content when
// the changed file is broken.
#include "app/game_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/headless/headless_backend.h"
#include "tests/fixtures/temp_data_dir.h"

namespace wingrun {
namespace {

namespace fs = std::filesystem;

// Each test gets its own content folder holding two one-object scenes, so finding an object by
// name tells which scene is live and which edit of it was read. Other is on disk but absent from
// the build list, so it can be reached only by its name.
class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("build.json", R"({"scenes": ["Start"]})");
        Write("scenes/Start.json", R"({"objects": [{"id": "a", "name": "Before"}]})");
        Write("scenes/Other.json", R"({"objects": [{"id": "b", "name": "Elsewhere"}]})");
        options_.size = {540, 960};
    }
    void Write(const std::string& path, const std::string& text) { dir_.Put(path, text); }

    TempDataDir dir_{"wingrun-session"};
    // Members initialise in declaration order, so dir_ has to stay above this line, which reads
    // its path.
    const fs::path folder_ = dir_.path();
    RunOptions options_;
};

TEST_F(GameSessionTest, StartsInTheFirstBuildSceneOrTheNamedOne) {
    // An empty scene name stands for the build list's first entry, hence "Before" from Start.json.
    // The first pair spells out its type because the second, a bare braced list, gives the loop
    // nothing to deduce from.
    for (const auto& [scene, object] :
         {std::pair<std::string, std::string>{"", "Before"}, {"Other", "Elsewhere"}}) {
        GameSession session(options_, "");
        platform::HeadlessBackend backend(session.engine(), options_.size);
        std::string error;
        ASSERT_TRUE(session.Start(backend, folder_.string(), scene, error)) << error;
        EXPECT_NE(session.engine().ActiveScene().Find(object), nullptr) << object;
        // The backend is declared after the session and so is destroyed before it; detaching it
        // here keeps the engine from holding a dead backend while the session shuts down.
        session.engine().SetBackend(nullptr);
    }
}

TEST_F(GameSessionTest, AnUnknownSceneIsAOneLineReason) {
    GameSession session(options_, "");
    platform::HeadlessBackend backend(session.engine(), options_.size);
    std::string error;
    platform::LogCapture quiet;
    EXPECT_FALSE(session.Start(backend, folder_.string(), "Missing", error));
    EXPECT_NE(error.find("Missing"), std::string::npos);
    EXPECT_NE(error.find("Start"), std::string::npos);  // names what there is
    EXPECT_EQ(error.find('\n'), std::string::npos);
    session.engine().SetBackend(nullptr);
}

TEST_F(GameSessionTest, RestartRebuildsTheSceneFromChangedFiles) {
    GameSession session(options_, "");
    platform::HeadlessBackend backend(session.engine(), options_.size);
    std::string error;
    ASSERT_TRUE(session.Start(backend, folder_.string(), "", error)) << error;
    session.engine().RunFrame();
    Write("scenes/Start.json", R"({"objects": [{"id": "a", "name": "AfterTheEdit"}]})");
    // No frame runs between this call and the checks, so the restart must have rebuilt the scene
    // by the time it returns.
    session.Restart();
    EXPECT_EQ(session.engine().ActiveScene().Find("Before"), nullptr);
    EXPECT_NE(session.engine().ActiveScene().Find("AfterTheEdit"), nullptr);
    session.engine().SetBackend(nullptr);
}

TEST_F(GameSessionTest, ABrokenEditKeepsTheOldContentOnRestart) {
    GameSession session(options_, "");
    platform::HeadlessBackend backend(session.engine(), options_.size);
    std::string error;
    ASSERT_TRUE(session.Start(backend, folder_.string(), "", error)) << error;
    // The array and the outer object are left unclosed, so the text fails as JSON rather than as a
    // scene with odd content.
    Write("scenes/Start.json", R"({"objects": [{"id": "a", "name": "Broken"})");
    // Opened only after the successful start, so the file name looked for below has to come from
    // the restart.
    platform::LogCapture capture;
    session.Restart();
    EXPECT_TRUE(capture.Contains("scenes/Start.json"));
    EXPECT_NE(session.engine().ActiveScene().Find("Before"), nullptr);
    session.engine().SetBackend(nullptr);
}

}  // namespace
}  // namespace wingrun
