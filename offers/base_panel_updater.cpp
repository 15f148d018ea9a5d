// BasePanelUpdater: the type-checked setters.
#include "offers/base_panel_updater.h"

#include "offers/reward_ui_manager.h"
#include "platform/ui/ui_graphic.h"

namespace General::Managers::RewardedScripts {
namespace {

// Writes sprites and texts into an offer panel, but only into the slots of the layout the panel
// was authored with. Each setter first compares panelImageType or panelStatType and returns
// without changes on a mismatch, so calling the setter of another layout does no harm. Matching
// values go through the two Show overloads, picked by the type of the reference, which skip an
// empty one. Image and stat layouts are independent: a panel can pair two images with one line of
// text.
void Show(const platform::Ref<platform::Image>& image, const std::string& sprite) {
    if (platform::Image* target = image.Get())
        target->sprite = sprite;
}

void Show(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (platform::Text* target = text.Get())
        target->SetText(value);
}

}  // namespace

BasePanelUpdater::BasePanelUpdater() = default;
BasePanelUpdater::BasePanelUpdater(const BasePanelUpdater& other) = default;
BasePanelUpdater::~BasePanelUpdater() = default;

// Looked up afresh on each call and null when the scene has no manager, so callers check the
// result before using it.
RewardUIManager* BasePanelUpdater::rewardUiManager() {
    return RewardUIManager::Instance();
}

void BasePanelUpdater::SetMainImage(const std::string& sprite) {
    if (panelImageType == PanelImageType::OneImage)
        Show(mainImage, sprite);
}

void BasePanelUpdater::SetImages(const std::string& prevSprite, const std::string& nextSprite) {
    if (panelImageType != PanelImageType::TwoImage)
        return;
    Show(firstImage, prevSprite);
    Show(lastImage, nextSprite);
}

void BasePanelUpdater::SetOneLineTexts(const std::string& prevInfo, const std::string& nextInfo) {
    // NoStat matches none of the three text setters, so such a panel keeps its authored texts. The
    // info texts are written by none of them in any layout.
    if (panelStatType != PanelStatType::OneLine)
        return;
    Show(prevLevelText, prevInfo);
    Show(nextLevelText, nextInfo);
}

// Both previous lines come first, then both next lines: "1", "2", "3", "4" puts 1 and 2 in the
// previous array and 3 and 4 in the next one. All four are strings, so the compiler won't catch a
// swapped pair.
void BasePanelUpdater::SetTwoLineTexts(const std::string& prev1, const std::string& prev2,
                                       const std::string& next1, const std::string& next2) {
    if (panelStatType != PanelStatType::TwoLine)
        return;
    Show(prevLevelTwoLineTextArr[0], prev1);
    Show(prevLevelTwoLineTextArr[1], prev2);
    Show(nextLevelTwoLineTextArr[0], next1);
    Show(nextLevelTwoLineTextArr[1], next2);
}

void BasePanelUpdater::SetThreeLineTexts(const std::string& prev1, const std::string& prev2,
                                         const std::string& prev3, const std::string& next1,
                                         const std::string& next2, const std::string& next3) {
    if (panelStatType != PanelStatType::ThreeLine)
        return;
    // The same grouping with three lines; indices 0 to 2 fill each array completely, so a change
    // of line count has to change the array sizes too.
    Show(prevLevelTextThreeLineArray[0], prev1);
    Show(prevLevelTextThreeLineArray[1], prev2);
    Show(prevLevelTextThreeLineArray[2], prev3);
    Show(nextLevelTextThreeLineArray[0], next1);
    Show(nextLevelTextThreeLineArray[1], next2);
    Show(nextLevelTextThreeLineArray[2], next3);
}

}  // namespace General::Managers::RewardedScripts
