// MechanicHintView: the bubble's fade, pop and place above its piece, every LateUpdate.
#include "hints/mechanic_hint_view.h"

#include <algorithm>

#include "economy/tutorial_manager.h"
#include "platform/core/facades.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"

namespace {

// The first level's steering hint while it is on the screen: a hint bubble keeps off it.
const platform::RectTransform* SteeringHint() {
    // A missing tutorial, a missing or inactive panel, or a rect not yet laid out gives null, and
    // Place then leaves keepClear unset, so the bubble may use the whole area.
    const TutorialManager* tutorial = TutorialManager::Instance();
    const platform::GameObject* panel = tutorial != nullptr ? tutorial->Panel.Get() : nullptr;
    if (panel == nullptr || !panel->activeInHierarchy())
        return nullptr;
    const auto* rect = panel->GetComponent<platform::RectTransform>();
    return rect != nullptr && rect->laidOut() ? rect : nullptr;
}

// Clamps first, so input past either end gives 0 or 1, then eases with zero slope at both ends:
// 0.25 gives 0.0625 * 2.5 = 0.156.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

MechanicHintView::MechanicHintView() = default;
MechanicHintView::MechanicHintView(const MechanicHintView& other) = default;
MechanicHintView::~MechanicHintView() = default;

void MechanicHintView::Start() {
    platform::RectTransform* panel = bubble.Get();
    if (panel == nullptr)
        return;
    // The authored alphas must be read before Hide below, which applies opacity 0 and so writes
    // alpha 0 to these same graphics; read afterwards, the bubble would stay invisible.
    for (platform::Graphic* graphic :
         panel->gameObject()->GetComponentsInChildren<platform::Graphic>(true)) {
        faded_.push_back({graphic, graphic->alpha()});
    }
    Hide();
}

void MechanicHintView::Show(const std::string& text, platform::Transform* piece, float anchorHeight,
                            float showSeconds, float fadeSeconds) {
    if (platform::Text* main = label.Get())
        main->SetText(text);
    if (platform::Text* shadow = labelShadow.Get())
        shadow->SetText(text);
    piece_ = piece;
    // With a null piece the point of the previous hint stays in lastPiecePoint_, and Place uses
    // it.
    if (piece != nullptr)
        lastPiecePoint_ = piece->position();
    anchorHeight_ = anchorHeight;
    // Negative times become 0, which keeps the timeline in order: end of fade in, start of fade
    // out, end.
    showSeconds_ = std::max(showSeconds, 0.0f);
    fadeSeconds_ = std::max(fadeSeconds, 0.0f);
    elapsed_ = 0;
    showing_ = true;
    if (platform::RectTransform* panel = bubble.Get())
        panel->gameObject()->SetActive(true);
    // Place comes before the opacity because it may call Leave, which needs showing_ set and moves
    // elapsed_. A piece behind the camera at this moment jumps to the end of the timeline and gets
    // opacity 0.
    Place();
    ApplyOpacity(OpacityAt(elapsed_));
}

void MechanicHintView::Leave() {
    if (!showing_)
        return;
    const float fadeOutStart = fadeSeconds_ + showSeconds_;
    // A fade out already under way is left alone, so repeated calls neither restart nor lengthen
    // it.
    if (elapsed_ >= fadeOutStart)
        return;
    // Fading in: the fade out starts from the opacity reached, so the bubble never jumps.
    const float total = fadeOutStart + fadeSeconds_;
    // The fades mirror each other, so the same opacity lies as far from the end as elapsed_ lies
    // from the start. With a fade of 0.5 and 3 seconds shown, 0.2 becomes 4 - 0.2 = 3.8, and both
    // give Smooth(0.4).
    elapsed_ = elapsed_ < fadeSeconds_ ? total - elapsed_ : fadeOutStart;
}

void MechanicHintView::Hide() {
    showing_ = false;
    // Dropping the piece makes Piece() return null as soon as the hint is over.
    piece_ = nullptr;
    elapsed_ = 0;
    ApplyOpacity(0);
    if (platform::RectTransform* panel = bubble.Get())
        panel->gameObject()->SetActive(false);
}

void MechanicHintView::LateUpdate() {
    if (!showing_)
        return;
    elapsed_ += platform::Time::deltaTime();
    // Fade in, full display and fade out together; a long frame that steps past the end hides the
    // bubble without a last fade step.
    if (elapsed_ >= 2 * fadeSeconds_ + showSeconds_) {
        Hide();
        return;
    }
    // Same order as in Show: Leave, called from Place, can move elapsed_, and the opacity must
    // follow the new value in this frame.
    Place();
    ApplyOpacity(OpacityAt(elapsed_));
}

float MechanicHintView::OpacityAt(float elapsed) const {
    const float fadeOutStart = fadeSeconds_ + showSeconds_;
    // With a fade of 0 this test fails for an elapsed time of 0 or more, so the division is not
    // reached.
    if (elapsed < fadeSeconds_)
        return Smooth(elapsed / fadeSeconds_);
    if (elapsed < fadeOutStart)
        return 1;
    // Reached with a zero fade when Leave has moved elapsed_ to the start of the fade out, or when
    // Show got no display time; it prevents a division by zero.
    if (fadeSeconds_ <= 0)
        return 0;
    return Smooth((fadeOutStart + fadeSeconds_ - elapsed) / fadeSeconds_);
}

void MechanicHintView::ApplyOpacity(float opacity) {
    opacity_ = opacity;
    for (const Faded& faded : faded_) {
        // Opacity multiplies the alpha recorded in Start, so a graphic authored at 0.5 has 0.25 at
        // half opacity and returns to 0.5 when fully shown.
        if (platform::Graphic* graphic = faded.graphic.Get())
            graphic->SetAlpha(faded.alpha * opacity);
    }
    if (platform::RectTransform* panel = bubble.Get()) {
        // Opacity drives the pop too: 0 gives 0.88, 0.5 gives 0.94 and 1 gives full size, so the
        // bubble also shrinks while fading out.
        const float scale = kPopScale + (1 - kPopScale) * opacity;
        panel->transform()->SetLocalScale({scale, scale, 1});
    }
}

// The bubble goes where the piece is drawn: its world point through the camera that renders,
// turned into the units of the canvas this object spans. A piece that is gone leaves the bubble
// at its last point while it fades; one behind the camera ends the hint.
void MechanicHintView::Place() {
    const auto* area = GetComponent<platform::RectTransform>();
    platform::RectTransform* panel = bubble.Get();
    const platform::Camera* camera = platform::Camera::active();
    if (area == nullptr || panel == nullptr || camera == nullptr || !area->laidOut())
        return;
    if (const platform::Transform* piece = piece_.Get())
        lastPiecePoint_ = piece->position();
    const platform::Vec3 world = lastPiecePoint_ + platform::Vec3(0, anchorHeight_, 0);
    const platform::Vec3 screen = camera->WorldToScreenPoint(world);
    // The bubble keeps its last position here, since a point behind the camera has no usable
    // screen place. This can repeat each frame, as Leave ignores calls once the fade out has
    // begun.
    if (screen.z <= 0) {
        Leave();
        return;
    }
    pointedAt_ = {screen.x, screen.y};
    // The scale is a divisor below, so a collapsed canvas leaves the bubble where it was.
    const platform::Vec2 scale = area->lossyScale();
    if (scale.x <= 0 || scale.y <= 0)
        return;
    // Screen pixels become units from the area's lower-left corner: pixel 540 with a corner at 0
    // and a scale of 0.5 is 1080 units.
    const platform::Vec2 point = (pointedAt_ - area->canvasRect().min()) / scale;
    HintLayout layout{panel->sizeDelta, topReserve, edgeMargin, lift, tailInset, std::nullopt};
    if (const platform::RectTransform* steering = SteeringHint()) {
        const platform::Rect& r = steering->canvasRect();
        // The steering hint's rect gets the same conversion, because PlaceHint compares it with a
        // point and sizes in the area's units.
        layout.keepClear = platform::Rect{(r.x - area->canvasRect().x) / scale.x,
                                          (r.y - area->canvasRect().y) / scale.y, r.width / scale.x,
                                          r.height / scale.y};
    }
    const HintPlacement placed = PlaceHint(point, area->rect().size(), layout);
    panel->anchoredPosition = placed.panelCentre;
    if (platform::RectTransform* pointer = tail.Get()) {
        // tailX is measured in the area but the tail sits inside the bubble, so the centre is
        // subtracted: 300 with a centre at 360 puts the tail at -60.
        pointer->anchoredPosition.x = placed.tailX - placed.panelCentre.x;
        pointer->gameObject()->SetActive(placed.tailShown);
    }
}
