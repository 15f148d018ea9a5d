// LevelTextUI: the four label groups, in order: prefixed current, prefixed next, number-only
// current, number-only next.
#include "shell/level_text_ui.h"

#include "platform/ui/ui_graphic.h"
#include "shell/save_system.h"

LevelTextUI::LevelTextUI() = default;
LevelTextUI::LevelTextUI(const LevelTextUI& other) = default;
LevelTextUI::~LevelTextUI() = default;

// The number of the level being played, also when the labels wake after its win was counted
// (a victory canvas that starts inactive): the counter is one ahead by then.
void LevelTextUI::Awake() {
    const auto* save = Reusable::Save::SaveSystem::Instance();
    currentLevel = save != nullptr ? save->CurrentLevel() : 1;
    Fill(currentLevelTexts, true, currentLevel);
    Fill(nextLevelTexts, true, currentLevel + 1);
    Fill(currentLevelNumberOnlyTexts, false, currentLevel);
    Fill(nextLevelNumberOnlyTexts, false, currentLevel + 1);
}

void LevelTextUI::Fill(const std::vector<platform::Ref<platform::Text>>& texts, bool prefixed,
                       int number) {
    stringBuilder.clear();
    if (prefixed)
        stringBuilder += textPrefix;
    stringBuilder += std::to_string(number);
    for (const auto& entry : texts) {
        if (platform::Text* text = entry.Get())
            text->SetText(stringBuilder);
    }
}
