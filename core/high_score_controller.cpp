// HighScoreController: registration with the run manager, the delayed glide to the stored best
// and the celebration of a new best. The best only ever rises, so the marker never walks back.
#include "core/high_score_controller.h"

#include <cstdint>

#include "core/game_manager.h"
#include "persistence/save_data.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/id_tween.h"

namespace {
constexpr std::uint8_t kAxisZ = 1u << 2;
}  // namespace

HighScoreController::HighScoreController() = default;
HighScoreController::HighScoreController(const HighScoreController& other) = default;
HighScoreController::~HighScoreController() = default;

void HighScoreController::Start() {
    if (GameManager* game = GameManager::Instance())
        game->SetCurrentHighScore(this);
    if (platform::GameObject* camera = highScoreCamera.Get())
        camera->SetActive(false);
    StartRoutine(GlideToStoredBest());
}

platform::Routine HighScoreController::GlideToStoredBest() {
    co_await platform::Wait(kStartDelay);
    HighScore(Reusable::Save::SaveData::HighScore(), true);
}

void HighScoreController::HighScore(float meter, bool isStart) {
    if (meter < Reusable::Save::SaveData::HighScore())
        return;
    platform::IdTween glide = platform::IdTweens::System()
                                  .MoveAxes(transform(), {0, 0, meter}, kAxisZ, true, kGlideSeconds)
                                  .SetEase(platform::Ease::OutCubic);
    if (!isStart)
        glide.OnComplete([this] { Celebrate(); });
    Reusable::Save::SaveData::SetHighScore(meter);
}

// The sign keeps pulsing and the camera keeps filming until the scene is left; the camera is
// taken off the marker first so it holds its view while the sign moves.
void HighScoreController::Celebrate() {
    if (platform::Transform* sign = sing.Get()) {
        platform::IdTweens::Scale(sign, sign->localScale() * kSignPulseScale, kSignPulseSeconds)
            .SetLoopPingPong();
    }
    if (platform::GameObject* camera = highScoreCamera.Get()) {
        camera->transform()->SetParent(nullptr, true);
        camera->SetActive(true);
    }
}
