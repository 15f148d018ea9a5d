// A booster pad: a fast pad speeds the runner up and a slow pad slows it down while the runner
// stands on it; leaving resets the factor. Physics phase (trigger stay and exit); leans on the
// runner movement.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class BoosterController : public platform::Component {
public:
    bool isPositive = false;
    // Texture content paths of the two looks; no behaviour reads them.
    std::string positiveTexture2D;
    std::string negativeTexture2D;
    platform::Ref<platform::GameObject> negativeObject;
    platform::Ref<platform::GameObject> positiveObject;

    void Start() override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
