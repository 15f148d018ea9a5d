// A booster pad: a fast pad speeds the runner up and a slow pad slows it down while the runner
// stands on it; leaving resets the factor. Physics phase (trigger stay and exit); leans on the
// runner movement; the step onto a pad is announced for the sound.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class BoosterController : public platform::Component {
public:
    // The sound's hook: raised each time the runner steps onto a pad, with the pad's kind.
    static inline platform::Event<bool> onBoosterEntered;

    bool isPositive = false;
    // Texture content paths of the two looks; no behaviour reads them.
    std::string positiveTexture2D;
    std::string negativeTexture2D;
    platform::Ref<platform::GameObject> negativeObject;
    platform::Ref<platform::GameObject> positiveObject;

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
