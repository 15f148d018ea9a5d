// The flag rolls' tuning, a data asset (content/data/track/roll_flag_tuning.json): how the power
// upgrade toughens a flag, how thick it looks, how it answers a hit and how a torn flag flies
// off. Read by RollFlagAirCraft at its start step and in its contact and tear-off steps; reached
// through TrackTuning.
#pragma once

struct RollFlagTuning {
    // Flags up to this health are not toughened by the power upgrade.
    float unscaledHealth = 20;
    // Health added per power level above the first: a whole number drawn from the two, both
    // included.
    int minHealthPerPowerLevel = 8;
    int maxHealthPerPowerLevel = 14;
    // The roll is thinnest (blend weight 0) at unscaledHealth and thickest (100) from this on.
    float thickestHealth = 1000;
    // Over the whole health the corner travels this share of the flag's width.
    float cornerTravel = 0.9f;
    float cornerSeconds = 0.3f;
    float cutoffSeconds = 0.3f;
    float hitSeconds = 0.1f;
    // The roll never shrinks below this share of its width.
    float minRollWidth = 0.33f;
    // Degrees the holder aircraft turns away from the track.
    float holderTurn = 45;
    // The torn flag is cut away whole and its edge frays the other way.
    float tornCutoff = -3;
    float tornNoise = -1;
    float holderVanishSeconds = 0.05f;
    float boardClosedScale = 0.1f;
    float boardCloseSeconds = 0.2f;
    // The loose copy flies to this world x, flyAwayForward units forward, off the left edge of
    // the screen; right flags take longer, having further to go.
    float flyAwayX = -10;
    float flyAwayForward = 1;
    float rightFlyAwaySeconds = 1.5f;
    float leftFlyAwaySeconds = 0.6f;
    int flyAwayResolution = 10;
    float flyAwayLookAhead = 0.1f;
};
