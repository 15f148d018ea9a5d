// Tests for the game session: it starts in build index 0 or the named scene, and a restart
// picks up content files changed on disk (the window's R key) or keeps the old content when
// the changed file is broken; either way a note on screen says how the reload went.
#include "app/game_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/ui_graphic.h"
#include "tests/fixtures/temp_data_dir.h"

namespace wingrun {
namespace {

namespace fs = std::filesystem;

// Runs a game session against a headless backend on a small content folder that each test gets
// afresh, then tells which content is loaded by looking up object names in the active scene. The
// reload tests overwrite a scene file between Start and Restart. The backend is built from the
// session's engine, so the session comes first, and each test detaches the backend at its end.
class GameSessionTest : public ::testing::Test {
protected:
    // Only Start is in the build list; Other exists just as a file. Their objects have different
    // names, so one lookup shows which scene was loaded.
    void SetUp() override {
        Write("build.json", R"({"scenes": ["Start"]})");
        Write("scenes/Start.json", R"({"objects": [{"id": "a", "name": "Before"}]})");
        Write("scenes/Other.json", R"({"objects": [{"id": "b", "name": "Elsewhere"}]})");
        options_.size = {540, 960};
    }
    void Write(const std::string& path, const std::string& text) { dir_.Put(path, text); }

    TempDataDir dir_{"wingrun-session"};
    // Reads dir_, so it has to stay declared after it: members are initialised in declaration
    // order.
    const fs::path folder_ = dir_.path();
    RunOptions options_;
};

TEST_F(GameSessionTest, StartsInTheFirstBuildSceneOrTheNamedOne) {
    // The empty name falls back to build index 0, which is Start with its object Before. Other
    // loads by name although build.json does not list it. The first pair spells out its type so
    // that the second can be a bare brace list.
    for (const auto& [scene, object] :
         {std::pair<std::string, std::string>{"", "Before"}, {"Other", "Elsewhere"}}) {
        GameSession session(options_, "");
        platform::HeadlessBackend backend(session.engine(), options_.size);
        std::string error;
        ASSERT_TRUE(session.Start(backend, folder_.string(), scene, error)) << error;
        EXPECT_NE(session.engine().ActiveScene().Find(object), nullptr) << object;
        // The backend is declared after the session and so destroyed before it; detaching keeps
        // the engine from holding a dead backend while the session is torn down.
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
    session.Restart();
    // Both lookups are needed: a new scene added on top of the old one would pass the second
    // alone.
    EXPECT_EQ(session.engine().ActiveScene().Find("Before"), nullptr);
    EXPECT_NE(session.engine().ActiveScene().Find("AfterTheEdit"), nullptr);
    session.engine().SetBackend(nullptr);
}

TEST_F(GameSessionTest, ABrokenEditKeepsTheOldContentOnRestart) {
    GameSession session(options_, "");
    platform::HeadlessBackend backend(session.engine(), options_.size);
    std::string error;
    ASSERT_TRUE(session.Start(backend, folder_.string(), "", error)) << error;
    // The array and the outer object are never closed, so this fails as JSON.
    Write("scenes/Start.json", R"({"objects": [{"id": "a", "name": "Broken"})");
    // Created after Start, so what it captures comes from the restart.
    platform::LogCapture capture;
    session.Restart();
    EXPECT_TRUE(capture.Contains("scenes/Start.json"));
    EXPECT_NE(session.engine().ActiveScene().Find("Before"), nullptr);
    session.engine().SetBackend(nullptr);
}

// The text of the reload note in the active scene; empty when none is shown.
std::string ToastText(platform::Engine& engine) {
    // A missing object, a missing Text and an empty text all come back as an empty string.
    platform::GameObject* message = engine.ActiveScene().Find("Message");
    auto* text = message != nullptr ? message->GetComponent<platform::Text>() : nullptr;
    return text != nullptr ? text->text : "";
}

TEST_F(GameSessionTest, RestartShowsHowTheReloadWentOnScreen) {
    // Written before Start, so the later count of 1 file covers the scene edit alone.
    Write("prefabs/ui/reload_toast.json", R"({"components": [
        {"type": "Canvas"}, {"type": "ReloadToast", "label": {"ref": "m"}, "seconds": 1}],
        "children": [{"id": "m", "name": "Message", "components": [{"type": "Text"}]}]})");
    GameSession session(options_, "");
    platform::HeadlessBackend backend(session.engine(), options_.size);
    std::string error;
    ASSERT_TRUE(session.Start(backend, folder_.string(), "", error)) << error;
    Write("scenes/Start.json", R"({"objects": [{"id": "a", "name": "AfterTheEdit"}]})");
    session.Restart();
    EXPECT_EQ(ToastText(session.engine()), "Reloaded 1 file");
    // The frames must outlast the toast's 1 second; at 60 frames a second, 90 of them take 1.5
    // seconds.
    for (int frame = 0; frame < 90; ++frame) session.engine().RunFrame();
    EXPECT_EQ(ToastText(session.engine()), "") << "the note goes after its seconds";

    // Well-formed JSON this time, but layer has the wrong type, so the note can name the exact
    // place: objects, entry 0, layer.
    Write("scenes/Start.json", R"({"objects": [{"id": "a", "layer": "x"}]})");
    platform::LogCapture quiet;
    session.Restart();
    EXPECT_EQ(ToastText(session.engine()),
              "Reload failed: scenes/Start.json: /objects/0/layer: expected a number, got \"x\"");
    session.engine().SetBackend(nullptr);
}

}  // namespace
}  // namespace wingrun
