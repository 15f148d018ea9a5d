// Id-based tween system: value, move, scale and colour tweens addressed by id, advanced in the
// tween phase of the frame after the sequence system.
#pragma once

namespace platform {

class IdTweenSystem {
public:
    explicit IdTweenSystem(int capacity = 5000);
    ~IdTweenSystem();
    IdTweenSystem(const IdTweenSystem&) = delete;
    IdTweenSystem& operator=(const IdTweenSystem&) = delete;

    void Advance(double dt);
};

}  // namespace platform
