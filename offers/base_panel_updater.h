// The base of the offer pop-up's content panels: authored images and texts, and setters that
// act only when the panel's image or stat type matches. When the panel is enabled (OnEnable,
// as the pop-up shows it) it fills itself through SetUI, the hook a content panel overrides.
// Leans on the interface images and texts and the content manager singleton.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace General::Managers::RewardedScripts {

class RewardUIManager;

enum class PanelImageType : std::int32_t { OneImage = 0, TwoImage = 1 };
enum class PanelStatType : std::int32_t { NoStat = 0, OneLine = 1, TwoLine = 2, ThreeLine = 3 };

class BasePanelUpdater : public platform::Component {
public:
    // --- authored
    PanelImageType panelImageType = PanelImageType::OneImage;
    PanelStatType panelStatType = PanelStatType::NoStat;
    platform::Ref<platform::Image> mainImage;
    platform::Ref<platform::Image> firstImage;
    platform::Ref<platform::Image> lastImage;
    platform::Ref<platform::Text> infoText;
    platform::Ref<platform::Text> prevLevelText;
    platform::Ref<platform::Text> nextLevelText;
    platform::Ref<platform::Text> infoTextTwoLine;
    std::array<platform::Ref<platform::Text>, 2> prevLevelTwoLineTextArr;
    std::array<platform::Ref<platform::Text>, 2> nextLevelTwoLineTextArr;
    platform::Ref<platform::Text> infoTextThreeLine;
    std::array<platform::Ref<platform::Text>, 3> prevLevelTextThreeLineArray;
    std::array<platform::Ref<platform::Text>, 3> nextLevelTextThreeLineArray;

    ~BasePanelUpdater() override;

    void OnEnable() override { SetUI(); }

    // The content manager singleton; null when the scene has none.
    static RewardUIManager* rewardUiManager();

    void SetMainImage(const std::string& sprite);
    void SetImages(const std::string& prevSprite, const std::string& nextSprite);
    void SetOneLineTexts(const std::string& prevInfo, const std::string& nextInfo);
    void SetTwoLineTexts(const std::string& prev1, const std::string& prev2,
                         const std::string& next1, const std::string& next2);
    void SetThreeLineTexts(const std::string& prev1, const std::string& prev2,
                           const std::string& prev3, const std::string& next1,
                           const std::string& next2, const std::string& next3);

protected:
    BasePanelUpdater();
    BasePanelUpdater(const BasePanelUpdater& other);

    // The content hook; the base shows nothing of its own.
    virtual void SetUI() {}
};

// A content panel that adds nothing to the base.
class ThreeStatScriptExample final : public BasePanelUpdater {};

}  // namespace General::Managers::RewardedScripts
