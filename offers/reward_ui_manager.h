// The content the offer panels show: one entry per upgrade level, from level 0, for the gloves
// and the cloud levels. A per-scene singleton on the signifier's object; read when a content
// panel opens and when the signifier gates an offer. Plain authored data.
#pragma once

#include <string>
#include <vector>

#include "base/singleton.h"

namespace General::Managers::RewardedScripts {

struct GlovesLevelUI {
    std::string glovesSprite;  // content path of the picture
    std::string gloveName;
    float incomeValue = 0;
};

struct CloudLevelUI {
    std::string cloudSprite;   // content path of the picture
    std::string abstractText;  // no behaviour reads it
};

class RewardUIManager : public NonPersistentSingleton<RewardUIManager> {
public:
    // --- authored
    std::vector<GlovesLevelUI> glovesLevelUIArray;
    std::vector<CloudLevelUI> cloudLevelArray;
};

}  // namespace General::Managers::RewardedScripts
