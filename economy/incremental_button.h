// One upgrade button of the row shown before the run: the upgrade's icon, title, level, next
// price with the money icon, and the max label. Its click (input phase, through the Button on
// the same object, listened to while enabled) asks the incremental manager to buy upgrade
// `index`; the manager writes the labels and the button's state (economy/incremental_manager).
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

class IncrementalManager;
namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

class IncrementalButton : public platform::Component {
public:
    // The manager that handles the click; set by code (SetIncrementalManager).
    platform::Ref<IncrementalManager> _incrementalManager;
    // Not read by any operation.
    std::function<void()> buttonFunction;
    // --- authored
    // The icon image.
    platform::Ref<platform::GameObject> FrontImageObj;
    // Objects with a text label: the upgrade's name, "Level " and the level, the next price.
    platform::Ref<platform::GameObject> TitleText;
    platform::Ref<platform::GameObject> LevelText;
    platform::Ref<platform::GameObject> PriceText;
    // The money icon beside the price.
    platform::Ref<platform::GameObject> MoneyImage;
    // The max label; inactive until the upgrade is maxed.
    platform::Ref<platform::GameObject> MaxText;
    // Hidden from authoring: the upgrade's index in the manager's item list, given by the
    // manager (the button's position in its list, or the item it was built from).
    int index = 0;

    IncrementalButton() = default;
    // Out of line: the referenced types are only forward-declared here.
    IncrementalButton(const IncrementalButton& other);
    ~IncrementalButton() override;

    // Bound to the button's click: ButtonFunction(index) on the manager.
    void OnClick();
    void SetIncrementalManager(IncrementalManager* manager);

    // The Button on this object, whose interactable flag the manager sets; null when none.
    platform::Button* button() const;
    // The text label on one of the label objects; null when the object or its label is gone.
    static platform::Text* Label(const platform::Ref<platform::GameObject>& labelObject);

    void OnEnable() override;
    void OnDisable() override;
};
