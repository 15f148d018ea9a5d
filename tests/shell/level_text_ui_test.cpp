// The level labels: the prefixed and the number-only groups show the level being played and the
// next one, with the authored prefix, 1 without a save system, and the won level (not the
// counter already raised by the win) on labels that wake after the win.
#include "shell/level_text_ui.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "shell/game_flow_actions.h"
#include "shell/save_system.h"

namespace {

using platform::GameObject;
using platform::Text;

// One scene's save system and labels.
class LevelScene {
public:
    void StartSave(int level) {
        engine.prefs().SetInt("CURRENT_LEVEL", level);
        GameObject* go = engine.ActiveScene().CreateGameObject("save");
        flow = go->AddComponent<Reusable::Actions::GameFlowActions>();
        go->AddComponent<Reusable::Save::SaveSystem>();
    }
    Text* Label() {
        GameObject* go = engine.ActiveScene().CreateGameObject("label");
        go->AddComponent<platform::RectTransform>();
        return go->AddComponent<Text>();
    }
    // Labels of every group (two in the prefixed current group), then the component, which
    // fills them when its object is first shown (at once unless `hidden`).
    LevelTextUI* Labels(const char* prefix, bool hidden = false) {
        current = {Label(), Label()};
        next = Label();
        currentOnly = Label();
        nextOnly = Label();
        GameObject* go = engine.ActiveScene().CreateGameObject("levelTexts");
        go->SetActive(false);
        auto* ui = go->AddComponent<LevelTextUI>();
        if (prefix != nullptr)
            ui->textPrefix = prefix;
        ui->currentLevelTexts = {current[0], current[1]};
        ui->nextLevelTexts = {next};
        ui->currentLevelNumberOnlyTexts = {currentOnly};
        ui->nextLevelNumberOnlyTexts = {nextOnly};
        go->SetActive(!hidden);
        return ui;
    }

    platform::Engine engine;
    Reusable::Actions::GameFlowActions* flow = nullptr;
    std::array<Text*, 2> current{};
    Text *next = nullptr, *currentOnly = nullptr, *nextOnly = nullptr;
};

TEST(LevelTextUITest, EachGroupShowsItsNumberWithOrWithoutThePrefix) {
    const struct {
        int savedLevel;  // 0: no save system
        const char* prefix;
        const char* current;
        const char* next;
        const char* currentOnly;
        const char* nextOnly;
    } cases[] = {
        {12, nullptr, "Level 12", "Level 13", "12", "13"},
        {1, "Stage ", "Stage 1", "Stage 2", "1", "2"},
        {0, nullptr, "Level 1", "Level 2", "1", "2"},
    };
    for (const auto& c : cases) {
        LevelScene scene;
        if (c.savedLevel > 0)
            scene.StartSave(c.savedLevel);
        LevelTextUI* ui = scene.Labels(c.prefix);
        EXPECT_EQ(ui->currentLevel, c.savedLevel > 0 ? c.savedLevel : 1);
        EXPECT_EQ(scene.current[0]->text, c.current);
        EXPECT_EQ(scene.current[1]->text, c.current);
        EXPECT_EQ(scene.next->text, c.next);
        EXPECT_EQ(scene.currentOnly->text, c.currentOnly);
        EXPECT_EQ(scene.nextOnly->text, c.nextOnly);
    }
}

TEST(LevelTextUITest, LabelsShownAfterTheWinShowTheWonLevel) {
    LevelScene scene;
    scene.StartSave(7);
    LevelTextUI* ui = scene.Labels(nullptr, true);
    scene.flow->LevelCompleted(Reusable::Managers::LevelType::LevelType_1);
    ui->gameObject()->SetActive(true);
    EXPECT_EQ(scene.current[0]->text, "Level 7");
    EXPECT_EQ(scene.nextOnly->text, "8");
}

}  // namespace
