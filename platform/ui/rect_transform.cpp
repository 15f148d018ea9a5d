// RectTransform helpers used by game code between layout passes; the placement itself is in
// ui_layout.cpp.
#include "platform/ui/rect_transform.h"

namespace platform {

Rect RectTransform::rect() const {
    return {-localSize_.x * pivot.x, -localSize_.y * pivot.y, localSize_.x, localSize_.y};
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    // The anchors already span (localSize - sizeDelta); the delta makes up the rest.
    const int axis = horizontal ? 0 : 1;
    const float spanned = localSize_[axis] - sizeDelta[axis];
    sizeDelta[axis] = size - spanned;
    localSize_[axis] = size;
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

}  // namespace platform
