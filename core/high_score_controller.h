// The high-score marker on the end road: when the level starts it glides along its local z to
// the stored best distance; a won level that reaches the best glides it to the new distance,
// pulses its sign and switches its own camera on. Start step (a timed routine) and the run
// manager's LevelEnd; leans on the "highScore" preference and the id-based tweens.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class HighScoreController : public platform::Component {
public:
    static constexpr double kStartDelay = 0.5;
    static constexpr float kGlideSeconds = 0.75f;
    static constexpr float kSignPulseScale = 1.15f;
    static constexpr float kSignPulseSeconds = 0.35f;

    platform::Ref<platform::Transform> sing;
    platform::Ref<platform::GameObject> highScoreCamera;

    HighScoreController();
    HighScoreController(const HighScoreController& other);
    ~HighScoreController() override;

    // Offers a distance along the end road. One below the stored best changes nothing; one that
    // reaches it (equal counts) is stored at once and the marker glides there; after a win
    // (isStart false) the glide ends in the celebration.
    void HighScore(float meter, bool isStart);

    void Start() override;

private:
    platform::Routine GlideToStoredBest();
    void Celebrate();
};
