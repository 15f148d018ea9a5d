// LevelProgressFeed: the share of the way covered along the track (+z), clamped to 0..1, so a
// runner thrown back by a wall never empties the bar below where it was (the bar only fills).
#include "shell/level_progress_feed.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "shell/progress_bar.h"

LevelProgressFeed::LevelProgressFeed() = default;
LevelProgressFeed::LevelProgressFeed(const LevelProgressFeed& other) = default;
LevelProgressFeed::~LevelProgressFeed() = default;

void LevelProgressFeed::Start() {
    runner_ = platform::FindWithTag(runnerTag);
    finish_ = platform::FindWithTag(finishTag);
    bar_ = GetComponent<ProgressBar>();
    if (const platform::GameObject* runner = runner_.Get())
        startZ_ = runner->transform()->position().z;
}

float LevelProgressFeed::Covered() const {
    const platform::GameObject* runner = runner_.Get();
    const platform::GameObject* finish = finish_.Get();
    if (runner == nullptr || finish == nullptr)
        return 0;
    const float way = finish->transform()->position().z - startZ_;
    if (way <= 0)
        return 0;
    return std::clamp((runner->transform()->position().z - startZ_) / way, 0.0f, 1.0f);
}

void LevelProgressFeed::Update() {
    if (ProgressBar* bar = bar_.Get())
        bar->SetProgress(std::max(bar->targetProgress, Covered()));
}
