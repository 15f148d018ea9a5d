// Evolve: permanent points rise by purchases and restart at every permanent evolve; temporary
// points rise by flags and, once the bar is full, compare against the level above the stored
// one. Stats raises OnEvolved synchronously inside UpgradeStat, so a purchase that fills the bar
// has taken the new maximum before it returns.
#include "core/evolve.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "base/upgrade_values.h"
#include "core/evolve_filler.h"
#include "core/game_manager.h"
#include "persistence/preference_store.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "stats/stats.h"

using Dev::Scripts::StatSystem::Stat;
using Dev::Scripts::StatSystem::Stats;

Evolve::Evolve() = default;
Evolve::Evolve(const Evolve& other) = default;
Evolve::~Evolve() = default;

void Evolve::Start() {
    if (const GameManager* game = GameManager::Instance())
        evolveStats = game->Stats();
    Stats* stats = evolveStats.Get();
    if (stats == nullptr) {
        platform::Log::Error(gameObject()->name() +
                             ": Evolve finds no stat component on the run manager; the bar "
                             "raises no evolve level");
    }
    hasStarted_ = true;
    SubscribeToPurchases();
    if (stats != nullptr)
        stats->OnEvolved.Add(this, &Evolve::OnUpgradeEvolve);
    incrementValue = EvolveStep();
    evolveCurrentLevelValueMax = stats != nullptr ? stats->GetStat(Stat::Evolve) : 0;
    tempEXP = PreferenceStore::GetFloatInRange(kIncrementValueKey, 0, 0,
                                               std::numeric_limits<float>::max());
    Fill(tempEXP, evolveCurrentLevelValueMax);
    ChangeImages();
}

void Evolve::OnEnable() {
    // The first time the bar shows, its start step is still to come and subscribes.
    if (hasStarted_)
        SubscribeToPurchases();
}

void Evolve::OnDisable() {
    UnsubscribeFromPurchases();
}

void Evolve::OnDestroy() {
    // The stat component may outlive the bar (the overlay is replaced mid-level).
    if (Stats* stats = evolveStats.Get())
        stats->OnEvolved.Remove(this, &Evolve::OnUpgradeEvolve);
}

// Removed first, so a bar never listens twice, whatever state a copy of it starts with.
void Evolve::SubscribeToPurchases() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr)
        return;
    game->OnClickEvolveButton.Remove(this, &Evolve::AddEvolveValue);
    game->OnClickEvolveButton.Add(this, &Evolve::AddEvolveValue);
    purchases_ = game;
}

void Evolve::UnsubscribeFromPurchases() {
    if (GameManager* game = purchases_.Get())
        game->OnClickEvolveButton.Remove(this, &Evolve::AddEvolveValue);
    purchases_ = nullptr;
}

// The fill per purchase is the evolve upgrade's value step, not its current value.
float Evolve::EvolveStep() const {
    const UpgradeValues* upgrades = UpgradeValues::Live();
    return upgrades != nullptr ? upgrades->GetValueStep(IncrementalIndex::Evolve) : 0.0f;
}

void Evolve::AddEvolveValue() {
    tempEXP += incrementValue;
    PreferenceStore::SetFloat(kIncrementValueKey, tempEXP);
    OnUpgradeScaleUpDown();
    Stats* stats = evolveStats.Get();
    if (stats != nullptr && evolveCurrentLevelValueMax <= tempEXP)
        stats->UpgradeStat(Stat::Evolve);
    else
        Fill(tempEXP, evolveCurrentLevelValueMax);
}

void Evolve::OnUpgradeEvolve(float value) {
    platform::Log::Message("evolved");
    if (EvolveFiller* filler = evolveFiller.Get())
        filler->OnUpgrade();
    evolveCurrentLevelValueMax = value;
    tempEXP = 0;
    PreferenceStore::SetFloat(kIncrementValueKey, 0);
    ChangeImages();
}

// The carried-over temporary points are |max - temporary points|, whatever the permanent points
// were: a bar at 6 of 10 that takes a flag of 5 keeps 5, not 1.
void Evolve::UpgradeTemporary(float value) {
    const float max = evolveCurrentLevelValueMax;
    const float permanent = tempEXP;
    tempEXP2 += value;
    Stats* stats = evolveStats.Get();
    if (stats == nullptr || max > permanent + tempEXP2) {
        Fill(permanent + tempEXP2, max);
        OnUpgradeScaleUpDown();
        return;
    }
    OnUpgradeScaleUpDown();
    tempEXP2 = std::abs(max - tempEXP2);
    stats->UpgradeEvolveStatTemporary();
    if (EvolveFiller* filler = evolveFiller.Get())
        filler->ResetBar();
    evolveCurrentLevelValueMax = stats->GetNextLevelStat(Stat::Evolve);
    Fill(tempEXP + tempEXP2, evolveCurrentLevelValueMax);
    // The runway shows the model one above the stored level, and the pictures follow it.
    tempLevel = stats->GetStatLevel(Stat::Evolve) - 1;
    ChangeImagesTemporary();
}

void Evolve::OnUpgradeScaleUpDown() {
    platform::RectTransform* rect = barRectTransform.Get();
    if (rect == nullptr)
        return;
    platform::Transform* bar = rect->transform();
    platform::Tweens::Scale(bar, kPulseScale, kPulseSeconds).OnComplete([bar] {
        platform::Tweens::Scale(bar, 1.0f, kPulseSeconds);
    });
}

void Evolve::ChangeImages() {
    Stats* stats = evolveStats.Get();
    if (stats == nullptr)
        return;
    const int level = stats->GetStatLevel(Stat::Evolve);
    if (level >= FirstLevelWithoutPictures())
        return;
    ShowPicture(currentLevelImage.Get(), level - 1);
    ShowPicture(nextLevelImage.Get(), level);
    ChangeLevelTexts(level);
}

void Evolve::ChangeLevelTexts(int level) {
    const auto lastNext = static_cast<int>(imageList.size()) - 1;
    if (platform::Text* next = nextLevelText.Get())
        next->SetText(level < lastNext ? levelTextPrefix + std::to_string(level + 1)
                                       : maxLevelText);
    if (platform::Text* current = currentLevelText.Get())
        current->SetText(levelTextPrefix + std::to_string(level));
}

void Evolve::ChangeImagesTemporary() {
    if (tempLevel >= FirstLevelWithoutPictures())
        return;
    ShowPicture(currentLevelImage.Get(), tempLevel + 1);
    ShowPicture(nextLevelImage.Get(), tempLevel + 2);
}

void Evolve::Fill(float value, float max) {
    if (EvolveFiller* filler = evolveFiller.Get())
        filler->FillEvolveBar(value, max);
}

// A list shorter than the levels reached leaves the picture as it was.
void Evolve::ShowPicture(platform::Image* image, int index) const {
    if (image == nullptr || index < 0 || index >= static_cast<int>(imageList.size()))
        return;
    image->sprite = imageList[static_cast<std::size_t>(index)];
}
