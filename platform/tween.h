// Sequence tween system: tweens and sequences on transforms, materials, images and floats,
// advanced in the tween phase of the frame.
#pragma once

namespace platform {

class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Advance(double dt);
};

}  // namespace platform
