// Feeds the level progress bar on the same object with the runner's way from where it stood
// when the bar came up to the finish line. Finds both by tag at start; sets the bar's target
// every frame (Update), before the bar moves towards it. Leans on ProgressBar.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
}  // namespace platform

class ProgressBar;

class LevelProgressFeed : public platform::Component {
public:
    LevelProgressFeed();
    LevelProgressFeed(const LevelProgressFeed& other);
    ~LevelProgressFeed() override;

    // --- authored
    std::string runnerTag = "Player";
    std::string finishTag = "FinishLine";

    void Start() override;
    void Update() override;

    // The share of the way to the finish line covered, 0 to 1 (0 without a way to measure).
    float Covered() const;

private:
    platform::Ref<platform::GameObject> runner_;
    platform::Ref<platform::GameObject> finish_;
    platform::Ref<ProgressBar> bar_;
    float startZ_ = 0;
};
