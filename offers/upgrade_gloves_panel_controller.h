// The gloves offer's content panel: the incomes of the current and the next gloves level, the
// current gloves' name and picture, from the gloves watched count. Filled when the panel is
// enabled (the pop-up shows it); leans on the offer counters and the content manager's gloves.
#pragma once

#include "offers/base_panel_updater.h"

namespace General::Managers::RewardedScripts {

class UpgradeGlovesPanelController final : public BasePanelUpdater {
public:
    // Incomes show at most one decimal digit: 2 as "2", 2.5 as "2.5".
    static constexpr const char* kIncomePattern = "0.#";

protected:
    // With i the watched count (0 when negative): the incomes of levels i and i + 1, the name
    // and picture of level i. A count without a next level in the content is reported and
    // shows nothing.
    void SetUI() override;
};

}  // namespace General::Managers::RewardedScripts
