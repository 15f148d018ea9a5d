// One permanent upgrade (fire range, fire rate, income, evolve or power): start value, value
// step, start price, price step and highest level. Data asset, authored and only read; the
// incremental manager turns its stored level into a value and a price, and its two visual
// operations dress the upgrade's button template (defined in economy/incremental_button.cpp).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/field_types.h"

class IncrementalItem {
public:
    // Display name, and the stem of the level's preference key (name + "Level").
    std::string _name;
    // Lookup name for callers that ask by name ("income", "power").
    std::string _callName;
    float InitialValue = 0;
    // Printed on the button template; not the stored level.
    int Level = 0;
    float _increaseValuePerLevel = 0;
    float _maxLevel = 0;
    float _initialPrice = 0;
    float _increasePricePerLevel = 0;
    // The upgrade's button template.
    platform::Prefab ButtonUI;
    // Content paths of the button's background and icon pictures.
    std::string BackGroundImage;
    std::string FrontImage;

    const std::string& Name() const { return _name; }
    const std::string& CallName() const { return _callName; }
    float IncreaseValuePerLevel() const { return _increaseValuePerLevel; }
    float MaxLevel() const { return _maxLevel; }
    float InitialPrice() const { return _initialPrice; }
    float IncreasePricePerLevel() const { return _increasePricePerLevel; }

    // The visual operations change the template object ButtonUI, never the record, so they
    // are const like every other reader of the shared asset. A template without an image or
    // an IncrementalButton is left as it is for the part it lacks.
    // BackGroundImage on ButtonUI's own image, FrontImage on its button's FrontImageObj.
    void ChangeButtonUIImage() const;
    // The button's TitleText shows _name, its LevelText `levelPrefix` (the manager's authored
    // "Level ") and the Level field.
    void ChangeButtonText(std::string_view levelPrefix) const;
    // ChangeButtonUIImage, then ChangeButtonText.
    void ChangeButton(std::string_view levelPrefix) const;
};
