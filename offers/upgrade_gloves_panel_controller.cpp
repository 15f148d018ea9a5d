// UpgradeGlovesPanelController: the gloves level on show and the next one.
#include "offers/upgrade_gloves_panel_controller.h"

#include <algorithm>
#include <string>

#include "offers/pop_up_data.h"
#include "offers/reward_ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/ui/ui_graphic.h"

namespace General::Managers::RewardedScripts {

void UpgradeGlovesPanelController::SetUI() {
    const RewardUIManager* content = rewardUiManager();
    const int i = std::max(PopUpData::UpgradeGlovesLevelWatchedCount(), 0);
    const int count = content != nullptr ? static_cast<int>(content->glovesLevelUIArray.size()) : 0;
    if (i + 1 >= count) {
        platform::Log::Error("UpgradeGlovesPanelController: gloves watched count " +
                             std::to_string(i) + " has no next level among the " +
                             std::to_string(count) + " gloves levels of the RewardUIManager");
        return;
    }
    const auto& levels = content->glovesLevelUIArray;
    SetOneLineTexts(platform::ToPattern(levels[i].incomeValue, kIncomePattern),
                    platform::ToPattern(levels[i + 1].incomeValue, kIncomePattern));
    if (platform::Text* info = infoText.Get())
        info->SetText(levels[i].gloveName);
    // The picture is that of the same level as the name: a negative count shows level 0.
    SetMainImage(levels[i].glovesSprite);
}

}  // namespace General::Managers::RewardedScripts
