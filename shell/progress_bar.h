// The level progress bar: a slider that fills towards a target as level items are counted, with
// the next-level marker coloured when the level is won. Set up at start, advanced every frame
// (Update); leans on the interface slider and image and on the flow hub's completion event.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "shell/level_type.h"

namespace platform {
class Image;
class Slider;
}  // namespace platform

class ProgressBar : public platform::Component {
public:
    ProgressBar();
    ProgressBar(const ProgressBar& other);
    ~ProgressBar() override;

    // Items that fill the bar; set while the level is built, at least 1.
    int goalCount = 1;
    // Bar units per second at which the shown value follows the target.
    float fillSpeed = 0.625f;
    // --- authored visual parts, carried for the scene
    bool displayCurrentLevel = false;
    bool displayNextLevel = false;
    std::string currentLevelSprite;
    std::string middleBarSprite;
    std::string nextLevelSprite;
    platform::Color barBackgroundColor;
    // The colour the next-level marker takes when the level is won.
    platform::Color barForegroundColor;
    std::vector<platform::Ref<platform::Image>> backgroundImages;
    std::vector<platform::Ref<platform::Image>> foregroundImages;
    platform::Ref<platform::Image> currentLevelBgImage;
    platform::Ref<platform::Image> middleBarImage;
    platform::Ref<platform::Image> nextLevelBgImage;
    // The slider whose value (0 to 1) shows the progress; the scene provides it.
    platform::Ref<platform::Slider> slider;
    // 1 / goalCount, fixed at start.
    float percentIncreasePerItem = 0;
    float targetProgress = 0;
    bool particleAssigned = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetProgress(float newProgress) { targetProgress = newProgress; }
    void IncrementProgress(int incrementAmount);
    void FillNextLevelBar(Reusable::Managers::LevelType levelType);
    void FillNextLevelBar();
};
