// Floating text: spawning copies of a template (any phase), and each copy's drift, fade and
// end of life in Update, where it is parked for the template's next spawn. The text is drawn
// by the TextMesh on the copy's object.
#include "platform/render/floating_text.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/number_text.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"

namespace platform {

FloatingText* FloatingText::Spawn(const Vec3& position, std::string_view value) const {
    return Spawn(position, value, color);
}

FloatingText* FloatingText::Spawn(const Vec3& position, std::string_view value,
                                  const Color& c) const {
    // A parked copy comes back as it ended its last life: everything a fresh copy would take
    // from the template is set again here (assignments keep the strings' storage).
    GameObject* copy =
        Engine::Current().InstantiatePooled(*gameObject(), position, transform()->rotation());
    auto* spawned = copy->GetComponent<FloatingText>();
    spawned->spawned_ = true;
    spawned->age_ = 0;
    spawned->velocity_ = velocity;
    spawned->baseScale_ = copy->transform()->localScale();
    spawned->enableNumber = false;
    spawned->number = number;
    spawned->text.assign(value);
    spawned->leftText = leftText;
    spawned->rightText = rightText;
    spawned->color = c;
    spawned->Refresh();
    if (!copy->activeSelf())
        copy->SetActive(true);  // templates are often stored switched off
    return spawned;
}

FloatingText* FloatingText::Spawn(const Vec3& position, float value) const {
    FloatingText* spawned = Spawn(position, std::string_view{}, color);
    spawned->enableNumber = true;
    spawned->number = value;
    spawned->Refresh();
    return spawned;
}

void FloatingText::SetColor(const Color& c) {
    color = c;
    Refresh();
}

void FloatingText::SetLeftText(std::string value) {
    leftText = std::move(value);
    Refresh();
}

void FloatingText::SetRightText(std::string value) {
    rightText = std::move(value);
    Refresh();
}

std::string FloatingText::displayText() const {
    std::string out;
    WriteDisplayText(out);
    return out;
}

void FloatingText::WriteDisplayText(std::string& out) const {
    out.assign(leftText);
    if (enableNumber)
        out += ShortestFloat(number);
    else
        out += text;
    out += rightText;
}

float FloatingText::currentAlpha() const {
    float a = 1.0f;
    if (fadeInTime > 0 && age_ < fadeInTime)
        a = age_ / fadeInTime;
    const float left = lifetime - age_;
    if (fadeOutTime > 0 && left < fadeOutTime)
        a = std::min(a, std::max(left, 0.0f) / fadeOutTime);
    return a * color.a;
}

TextMesh* FloatingText::Label() {
    if (auto* label = GetComponent<TextMesh>())
        return label;
    return gameObject()->AddComponent<TextMesh>();
}

void FloatingText::Refresh() {
    if (!spawned_)
        return;
    TextMesh* label = Label();
    WriteDisplayText(label->text);
    label->faceCamera = faceCamera;
    Fade(*label);
}

void FloatingText::Fade(TextMesh& label) const {
    label.color = {color.r, color.g, color.b, currentAlpha()};
}

void FloatingText::Start() {
    Refresh();
}

void FloatingText::Update() {
    if (!spawned_)
        return;  // the template itself stays put
    const float dt = Time::deltaTime();
    age_ += dt;
    transform()->SetPosition(transform()->position() + velocity_ * dt);
    velocity_ *= std::max(0.0f, 1.0f - drag * dt);
    const float grow = fadeInTime > 0 ? math::Clamp01(age_ / fadeInTime) : 1.0f;
    const float s = math::Lerp(startScale, 1.0f, grow);
    transform()->SetLocalScale(baseScale_ * s);
    Fade(*Label());  // the text itself changes only through the setters
    if (age_ >= lifetime)
        Engine::Current().Park(gameObject());
}

}  // namespace platform
