// UpgradeCloudLevelPanelController: the two cloud levels on show.
#include "offers/upgrade_cloud_level_panel_controller.h"

#include <string>

#include "offers/pop_up_data.h"
#include "offers/reward_ui_manager.h"
#include "platform/core/log.h"

namespace General::Managers::RewardedScripts {

void UpgradeCloudLevelPanelController::SetUI() {
    const RewardUIManager* content = rewardUiManager();
    const int w = PopUpData::UpgradeCloudLevelWatchedCount();
    const int count = content != nullptr ? static_cast<int>(content->cloudLevelArray.size()) : 0;
    // Also guards the reads below: a missing content manager gives count 0, so content is never
    // dereferenced when null. With 3 levels, w = 1 passes and shows levels 1 and 2, while w = 2 is
    // refused.
    if (w < 0 || w + 1 >= count) {
        platform::Log::Error("UpgradeCloudLevelPanelController: cloud watched count " +
                             std::to_string(w) + " has no next level among the " +
                             std::to_string(count) + " cloud levels of the RewardUIManager");
        return;
    }
    const auto& levels = content->cloudLevelArray;
    SetImages(levels[w].cloudSprite, levels[w + 1].cloudSprite);
    // Labels count from 1 and array indexes from 0, so w = 1 gives "LV2" and "LV3".
    SetOneLineTexts("LV" + std::to_string(w + 1), "LV" + std::to_string(w + 2));
}

}  // namespace General::Managers::RewardedScripts
