// The door gates' tuning, a data asset (content/data/track/door_tuning.json): how much of a
// door's value the runner gains at its current total, how much the power upgrade toughens the
// rocks in front of a door, and the header a door of each property shows. Read by
// DoorType1Controller at its start step and when the runner takes it; reached through TrackTuning.
#pragma once

#include <string>
#include <vector>

#include "core/door_type.h"

struct DoorTuning {
    // A band of the runner's total of each property, with the divisor of a door's value there.
    struct GainBand {
        float rangeBelow = 0;
        float rateBelow = 0;
        float divisor = 1;
    };

    // The higher the runner's property already is, the smaller the share of a door it gains:
    // the first band whose bound the runner's total is below gives the divisor, in list order.
    std::vector<GainBand> gainBands{{20, 2, 30}, {30, 3, 100}, {50, 5, 500}, {70, 7, 1000}};
    // The divisor at or above every band.
    float topDivisor = 5000;
    // The rocks' health rises at start by (power level - 1) times a whole number drawn from
    // toughenMin to toughenMax, both included.
    int toughenMin = 5;
    int toughenMax = 11;
    // The header of a door of each property.
    std::string fireRangeTitle = "Fire Range";
    std::string fireRateTitle = "Fire Rate";

    const std::string& Title(DoorType type) const {
        return type == DoorType::FireRange ? fireRangeTitle : fireRateTitle;
    }

    // What the runner gains from a door of `value` at its current total of the property.
    float Gain(float value, DoorType type, float runnerTotal) const {
        for (const GainBand& band : gainBands) {
            const float below = type == DoorType::FireRange ? band.rangeBelow : band.rateBelow;
            if (runnerTotal < below)
                return value / band.divisor;
        }
        return value / topDivisor;
    }
};
