// Floating text: short texts that pop up where something happened and drift, fade and vanish.
// A template is an object (normally a loaded prefab) carrying a FloatingText whose fields set
// the motion, fade, font and lifetime; Spawn copies it into the active scene at a world
// position with a text or number and a colour. Each copy moves in Update and is parked when its
// lifetime ends, for the template's next spawn to reuse; it draws through the TextMesh on its
// object (added when missing).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class TextMesh;

class FloatingText final : public Component {
public:
    // --- authored
    std::string text;           // the middle part when no number is shown
    bool enableNumber = false;  // show `number` instead of `text`
    float number = 0;           // shown in the shortest form (12, 12.5)
    std::string leftText;       // before the middle part
    std::string rightText;      // after it
    Color color = Color::White();
    float lifetime = 1.0f;
    Vec3 velocity{0, 1.5f, 0};  // world units per second at the start
    float drag = 1.0f;          // fraction of the velocity lost per second
    float fadeInTime = 0.05f;
    float fadeOutTime = 0.4f;  // the last seconds of the life fade to transparent
    float startScale = 1.0f;   // scale at spawn, eased to 1 over the fade-in
    bool faceCamera = true;

    // Copies this template into the active scene at `position` with a text (colour: the
    // template's). Returns the copy.
    FloatingText* Spawn(const Vec3& position, std::string_view value) const;
    FloatingText* Spawn(const Vec3& position, std::string_view value, const Color& c) const;
    // With a number: the copy shows left text, the number, right text.
    FloatingText* Spawn(const Vec3& position, float value) const;

    void SetColor(const Color& c);
    void SetLeftText(std::string value);
    void SetRightText(std::string value);
    // What the label shows: left text, then the number or the text, then right text.
    std::string displayText() const;
    float age() const { return age_; }
    // Alpha at the current age (fade-in, hold, fade-out).
    float currentAlpha() const;

    void Start() override;
    void Update() override;

private:
    TextMesh* Label();
    void Refresh();
    void Fade(TextMesh& label) const;
    void WriteDisplayText(std::string& out) const;

    Vec3 velocity_{0, 0, 0};
    Vec3 baseScale_{1, 1, 1};  // the template's scale, which startScale multiplies
    float age_ = 0;
    bool spawned_ = false;  // a spawned copy (the template never moves or expires)
};

}  // namespace platform
