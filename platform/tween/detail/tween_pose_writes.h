// The move and scale writes both tween systems share: a record with `transform` (a TweenLink),
// `from` and `to` (packed values) and `axes` (moved axes: bit 0 x, 1 y, 2 z) writes its value
// at eased fraction e into its transform. Internal to tween_apply.cpp and id_tween.cpp; called
// from the tween phase and from completing kills.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace platform::detail {

// `value` on the axes set in `axes`, `current` on the others.
inline Vec3 Masked(const Vec3& current, const Vec3& value, std::uint8_t axes) {
    if (axes == 7)
        return value;
    Vec3 out = current;
    for (int i = 0; i < 3; ++i) {
        if (axes & (1u << i))
            out[i] = value[i];
    }
    return out;
}

template <class Record>
inline Vec3 LerpFromTo(const Record& r, float e) {
    return Vec3(r.from) + (Vec3(r.to) - Vec3(r.from)) * e;
}

template <class Record>
inline void WritePosition(Record& r, float e) {
    Transform* t = r.transform.Get();
    t->SetPosition(Masked(t->position(), LerpFromTo(r, e), r.axes));
}

template <class Record>
inline void WriteLocalPosition(Record& r, float e) {
    Transform* t = r.transform.Get();
    t->SetLocalPosition(Masked(t->localPosition(), LerpFromTo(r, e), r.axes));
}

template <class Record>
inline void WriteScale(Record& r, float e) {
    r.transform.Get()->SetLocalScale(LerpFromTo(r, e));
}

}  // namespace platform::detail
