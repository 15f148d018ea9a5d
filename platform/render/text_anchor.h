// Text anchoring shared by 3D labels (TextMesh) and interface text (Text): where a block of
// text sits relative to its position. A value type only; it draws nothing.
#pragma once

namespace platform {

// Where a text block sits relative to its position (labels, UI text).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace platform
