// Damage thresholds of the aircraft models: each value is the highest damage that still shows
// the type below the one in its name (level2 tops Type1 ... level6 tops Type5; above it Type6).
// Data asset, authored and only read, by the model changer whenever a damage is set.
#pragma once

struct AirCraftsLevelData {
    float level2 = 0;
    float level3 = 0;
    float level4 = 0;
    float level5 = 0;
    float level6 = 0;
};
