// The cloud-level offer's content panel: the art of the current and the next cloud level and
// their level labels, from the cloud watched count. Filled when the panel is enabled (the
// pop-up shows it); leans on the offer counters and the content manager's cloud levels.
#pragma once

#include "offers/base_panel_updater.h"

namespace General::Managers::RewardedScripts {

class UpgradeCloudLevelPanelController final : public BasePanelUpdater {
protected:
    // With watched count w: the art of levels w and w + 1, the texts "LV{w + 1}" and
    // "LV{w + 2}". A count without a next level in the content is reported and shows nothing.
    void SetUI() override;
};

}  // namespace General::Managers::RewardedScripts
