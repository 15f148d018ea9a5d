// MapValue: the linear remap; the empty source range is the one case without a slope.
#include "track/map_value.h"

float MapValue::Calculation(float value, float fromMin, float fromMax, float toMin, float toMax) {
    const float fromSpan = fromMax - fromMin;
    if (fromSpan == 0.0f)
        return toMin;
    return (value - fromMin) * (toMax - toMin) / fromSpan + toMin;
}
