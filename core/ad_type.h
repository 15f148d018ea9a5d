// How the result panel pays out a won run: a plain claim or the rewarded-offer variant.
// Authored on the run manager and read by the result panel.
#pragma once

enum class AdType { Standard = 0, RewardedAd = 1 };
