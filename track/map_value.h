// A linear remap of a number from one range onto another, for tuning curves that turn a value
// of one scale (a distance, a power) into another. Pure arithmetic, callable from any phase;
// leans on nothing.
#pragma once

class MapValue {
public:
    // (value - fromMin) * (toMax - toMin) / (fromMax - fromMin) + toMin. Values outside the
    // source range map outside the target range in proportion. An empty source range
    // (fromMin == fromMax) maps every value to toMin instead of dividing by zero.
    static float Calculation(float value, float fromMin, float fromMax, float toMin, float toMax);
};
