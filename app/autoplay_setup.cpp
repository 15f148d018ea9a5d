// The scenario's writes. The upgrade names are the upgrade items' call names, the names the
// game's by-name lookups use; a fault lists the names there are.
#include "app/autoplay_setup.h"

#include "app/balance_asset_reader.h"
#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "persistence/player_pref_constants.h"
#include "persistence/preference_store.h"
#include "shell/level_type.h"

namespace wingrun {

bool MakeAutoplaySetup(const RunOptions& options, const std::string& contentDir, AutoplaySetup& out,
                       std::string& error) {
    out.buyNothing = options.buyNothing;
    out.upgrades = options.upgrades;
    out.seed = options.seed;
    // Players other than Typical succeed here without the content folder being read, and
    // `out.typical` stays as the caller passed it in.
    if (options.autoplayPlayer != AutoplayPlayer::Typical)
        return true;
    TypicalPlayer knobs;
    // On a failed read the three fields above are already filled in `out`; only `typical` is left
    // untouched.
    if (!ReadTypicalPlayer(contentDir, knobs, error))
        return false;
    out.typical = knobs;
    return true;
}

void WriteStartLevel(int level) {
    using Reusable::Save::PlayerPrefConstants;
    PreferenceStore::SetInt(PlayerPrefConstants::CURRENT_LEVEL_KEY, level);
    // The per-kind key is the prefix followed by the enum's number, so a kind with value 2 is
    // stored under the prefix plus "2". Renumbering the enum therefore changes which keys are
    // written.
    for (Reusable::Managers::LevelType kind : Reusable::Managers::kAllLevelTypes) {
        PreferenceStore::SetInt(std::string(PlayerPrefConstants::GAME_TYPE_KEY) +
                                    std::to_string(static_cast<int>(kind)),
                                level);
    }
    PreferenceStore::Save();
}

std::string WriteUpgradeLevels(IncrementalManager& model, const std::vector<UpgradeStart>& starts) {
    for (const UpgradeStart& start : starts) {
        int index = -1;
        std::string names;
        // Empty slots are skipped but still counted by `i`, so `index` stays the position in
        // `incrementalList` that SetLevel is given. The loop does not stop at a match: if two
        // items shared a call name, the later one would get the level.
        for (std::size_t i = 0; i < model.incrementalList.size(); ++i) {
            const IncrementalItem* item = model.incrementalList[i].Get();
            if (item == nullptr)
                continue;
            names += (names.empty() ? "" : ", ") + item->CallName();
            if (item->CallName() == start.name)
                index = static_cast<int>(i);
        }
        // An unknown name returns before the Save below, when starts earlier in the list have
        // already gone through SetLevel.
        if (index < 0)
            return "--upgrade: no upgrade '" + start.name + "' (there are: " + names + ")";
        model.SetLevel(index, static_cast<float>(start.level));
    }
    PreferenceStore::Save();
    return {};
}

}  // namespace wingrun
