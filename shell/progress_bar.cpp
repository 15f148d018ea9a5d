// ProgressBar: the shown value chases the target at a fixed speed, one frame's step at a time,
// so it may pass the target by up to one step; the slider itself stops at its maximum.
#include "shell/progress_bar.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "shell/game_flow_actions.h"

using Reusable::Actions::GameFlowActions;

ProgressBar::ProgressBar() = default;
ProgressBar::ProgressBar(const ProgressBar& other) = default;
ProgressBar::~ProgressBar() = default;

void ProgressBar::Start() {
    int goal = goalCount;
    if (goal < 1) {
        platform::Log::Error("ProgressBar " + gameObject()->name() + ": goalCount " +
                             std::to_string(goal) + " is below 1; the bar counts 1 item");
        goal = 1;
    }
    percentIncreasePerItem = 1.0f / static_cast<float>(goal);
    if (platform::Slider* bar = slider.Get())
        bar->SetValue(0);
    if (auto* flow = GameFlowActions::Instance()) {
        flow->onLevelCompleted.Add(
            this, static_cast<void (ProgressBar::*)(Reusable::Managers::LevelType)>(
                      &ProgressBar::FillNextLevelBar));
    }
}

void ProgressBar::Update() {
    platform::Slider* bar = slider.Get();
    if (bar != nullptr && bar->value < targetProgress)
        bar->SetValue(bar->value + fillSpeed * platform::Time::deltaTime());
}

void ProgressBar::OnDestroy() {
    if (auto* flow = GameFlowActions::Instance())
        flow->onLevelCompleted.RemoveAll(this);
}

void ProgressBar::IncrementProgress(int incrementAmount) {
    targetProgress += percentIncreasePerItem * static_cast<float>(incrementAmount);
}

void ProgressBar::FillNextLevelBar(Reusable::Managers::LevelType) {
    FillNextLevelBar();
}

void ProgressBar::FillNextLevelBar() {
    if (platform::Image* marker = nextLevelBgImage.Get())
        marker->SetColor(barForegroundColor);
}
