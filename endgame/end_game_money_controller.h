// A money stack with two effects for authored events: a bob of the money (up and back) and a
// drop that detaches the stack and, after a delay, lets the money fall under an impulse with
// its attached effect hidden. Called from authored events; leans on physics and id tweens.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace platform {
class GameObject;
}

class EndGameMoneyController : public platform::Component {
public:
    static constexpr float kBobHeight = 0.25f;

    platform::Ref<platform::GameObject> money;
    float force = 0;
    platform::Ref<platform::GameObject> partical;
    platform::Ease tweenType = platform::Ease::Linear;
    float time = 0;

    EndGameMoneyController();
    EndGameMoneyController(const EndGameMoneyController& other);
    ~EndGameMoneyController() override;

    // The money's local y goes to 0.25 and back once; a bob still running is left alone.
    void Damage();
    // Leaves the parent at once (world pose kept); after `delay` seconds the money falls.
    void Explosion(float delay);

private:
    void Drop();
};
