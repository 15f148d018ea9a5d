// The first-time hint on the level HUD: a bubble with the hint's text and a tail, held above the
// track piece it is about (the piece's world point through the rendering camera), inside the
// screen, below the HUD row and off the first level's steering hint, fading in and out.
// LateUpdate (after the camera has followed the runner); the MechanicHintManager decides what it
// shows. Leans on the UI layout, the camera and the tutorial's panel.
#pragma once

#include <string>
#include <vector>

#include "hints/hint_placement.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Graphic;
class RectTransform;
class Text;
class Transform;
}  // namespace platform

class MechanicHintView : public platform::Component {
public:
    // The bubble pops from this scale to its own while it fades in.
    static constexpr float kPopScale = 0.88f;

    // Copied out of line: the referenced types are only declared here.
    MechanicHintView();
    MechanicHintView(const MechanicHintView& other);
    ~MechanicHintView() override;

    // --- authored
    // The bubble: a child of this object (which spans the canvas), anchored at its lower-left
    // corner. Authored active: the view switches it off at start and on while a hint shows.
    // Its size is the panel's.
    platform::Ref<platform::RectTransform> bubble;
    platform::Ref<platform::Text> label;
    // May be absent: a copy of the label a little lower, for depth.
    platform::Ref<platform::Text> labelShadow;
    // May be absent: the tail under the bubble, anchored at the bubble's lower edge.
    platform::Ref<platform::RectTransform> tail;
    float topReserve = 250;
    float edgeMargin = 24;
    float lift = 40;
    float tailInset = 60;

    void Start() override;
    void LateUpdate() override;

    // Shows `text` above `piece` (at `anchorHeight` over its origin): fading in over
    // `fadeSeconds`, fully shown for `showSeconds`, then fading out.
    void Show(const std::string& text, platform::Transform* piece, float anchorHeight,
              float showSeconds, float fadeSeconds);
    // Starts the fade out now (at once when the hint is still fading in, from where it is).
    void Leave();
    // Hides the bubble at once.
    void Hide();

    // From Show until the fade out has ended.
    bool IsShowing() const { return showing_; }
    // The piece the hint is about, or null once it is gone or no hint shows.
    platform::Transform* Piece() const { return piece_.Get(); }
    // The piece's screen point the bubble was last placed for, in screen pixels.
    platform::Vec2 PointedAt() const { return pointedAt_; }
    // 0 (hidden) to 1 (fully shown).
    float Opacity() const { return opacity_; }

private:
    struct Faded {
        platform::Ref<platform::Graphic> graphic;
        float alpha = 1;
    };

    float OpacityAt(float elapsed) const;
    void ApplyOpacity(float opacity);
    void Place();

    std::vector<Faded> faded_;
    platform::Ref<platform::Transform> piece_;
    platform::Vec3 lastPiecePoint_{0, 0, 0};
    platform::Vec2 pointedAt_{0, 0};
    float anchorHeight_ = 0;
    float showSeconds_ = 0;
    float fadeSeconds_ = 0;
    float elapsed_ = 0;
    float opacity_ = 0;
    bool showing_ = false;
};
