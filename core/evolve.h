// The evolve bar: permanent points from evolve purchases (stored under "IncrementValue", a full
// bar raises the evolve level for good) and temporary points from torn-off flags (a full bar
// shows the next runway model for the rest of the run). Start step, purchase and flag calls;
// leans on the stat component, the upgrade model, the fill image and the sequence tweens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class RectTransform;
class Text;
}  // namespace platform
namespace Dev::Scripts::StatSystem {
class Stats;
}
class EvolveFiller;
class GameManager;

class Evolve : public platform::Component {
public:
    // The preference key of the permanent points.
    static constexpr std::string_view kIncrementValueKey = "IncrementValue";
    static constexpr float kFillSeconds = 0.25f;
    static constexpr float kPulseScale = 1.25f;
    static constexpr float kPulseSeconds = 0.25f;

    // Copied out of line: the referenced types are only declared here.
    Evolve();
    Evolve(const Evolve& other);
    ~Evolve() override;

    platform::Ref<EvolveFiller> evolveFiller;
    platform::Ref<platform::RectTransform> barRectTransform;
    platform::Ref<platform::Image> currentLevelImage;
    platform::Ref<platform::Image> nextLevelImage;
    platform::Ref<platform::Text> nextLevelText;
    platform::Ref<platform::Text> currentLevelText;
    // Sprite paths by level: element i pictures level i + 1; a seventh is the next picture at
    // level 6.
    std::vector<std::string> imageList;
    // Authored texts of the level labels: "Lv. " before a level number, and the next label
    // once no level follows.
    std::string levelTextPrefix = "Lv. ";
    std::string maxLevelText = "Max";
    // Levels from this one on have no pictures to move to: the level past the last picture
    // (7 with the seven authored ones), so the list alone decides it.
    int FirstLevelWithoutPictures() const { return static_cast<int>(imageList.size()); }
    // The run manager's stat component, taken at start.
    platform::Ref<Dev::Scripts::StatSystem::Stats> evolveStats;
    // Points that fill the bar at the current level.
    float evolveCurrentLevelValueMax = 0;
    // Permanent points towards the next level, mirrored in the preference store (despite the
    // name, not the temporary ones: those are tempEXP2).
    float tempEXP = 0;
    // Points one evolve purchase adds: the value step of the evolve upgrade.
    float incrementValue = 0;
    // Temporary points of this run.
    float tempEXP2 = 0;
    // Index of the level below the one the temporary pictures show.
    std::int32_t tempLevel = 0;

    void Start() override;
    // After the start step, a bar shown again listens to purchases again.
    void OnEnable() override;
    // A hidden bar stops taking purchases; it still follows permanent evolves.
    void OnDisable() override;
    void OnDestroy() override;

    // One evolve purchase: adds its points and raises the evolve level when the bar is full.
    void AddEvolveValue();
    // The evolve level rose: `value` (points of the new level) becomes the bar's maximum and
    // the permanent points restart from 0, dropping what lay above the old maximum.
    void OnUpgradeEvolve(float value);
    // Points of a torn-off flag; a full bar evolves for this run only.
    void UpgradeTemporary(float value);
    // The bar's pulse: up to 1.25 and back to 1.
    void OnUpgradeScaleUpDown();
    void ChangeImages();
    void ChangeLevelTexts(int level);
    void ChangeImagesTemporary();

private:
    void SubscribeToPurchases();
    void UnsubscribeFromPurchases();
    float EvolveStep() const;
    void Fill(float value, float max);
    void ShowPicture(platform::Image* image, int index) const;

    // The run manager whose purchase event this bar is subscribed to.
    platform::Ref<GameManager> purchases_;
    bool hasStarted_ = false;
};
