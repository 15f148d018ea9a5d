// A number label with a horizontal and an optional vertical form: aircraft damage, and the
// numbers of flag rolls and runway aircraft. Written whenever the number changes; leans on the
// 3D text labels of the rendering model.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class TextMesh;
}

class DamageTextChanger : public platform::Component {
public:
    // Copied out of line: the referenced types are only declared here.
    DamageTextChanger();
    DamageTextChanger(const DamageTextChanger& other);
    ~DamageTextChanger() override;

    platform::Ref<platform::TextMesh> dmgText;
    platform::Ref<platform::TextMesh> dmgTextVert;

    // Both labels show the value in the shortest invariant form: 12 reads "12", 12.5 "12.5".
    void SetDamageText(float value);
    // True shows the vertical label and hides the horizontal one; false the other way round.
    void ChangeText(bool isVertical);

    static std::string FormatDamage(float value);
};
