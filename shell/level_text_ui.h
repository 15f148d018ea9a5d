// Fills the level's number labels: "Level 7" and "Level 8" with the prefix, "7" and "8" alone.
// Set once on creation (Awake); leans on the save system's overall level number.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

class LevelTextUI : public platform::Component {
public:
    LevelTextUI();
    LevelTextUI(const LevelTextUI& other);
    ~LevelTextUI() override;

    // --- authored
    std::string textPrefix = "Level ";
    std::vector<platform::Ref<platform::Text>> currentLevelNumberOnlyTexts;
    std::vector<platform::Ref<platform::Text>> nextLevelNumberOnlyTexts;
    std::vector<platform::Ref<platform::Text>> currentLevelTexts;
    std::vector<platform::Ref<platform::Text>> nextLevelTexts;
    // The text being built; cleared before each label.
    std::string stringBuilder;
    // The level number shown: the level being played.
    int currentLevel = 0;

    void Awake() override;

private:
    void Fill(const std::vector<platform::Ref<platform::Text>>& texts, bool prefixed, int number);
};
