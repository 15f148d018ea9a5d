// A base for upgrade buttons of the second upgrade panel: at its start step it takes the button
// on its own scene object and makes its overridable ClickAction that button's click listener.
// The base's ClickAction does nothing. Leans on the UpgradeManager's slot and the UI button.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
}
class UpgradeManager;

class BaseIncrementalButton : public platform::Component {
public:
    // The button on this scene object, taken at start.
    platform::Ref<platform::Button> incrementalButton;

    BaseIncrementalButton();
    BaseIncrementalButton(const BaseIncrementalButton& other);
    ~BaseIncrementalButton() override;

    void Start() override;
    void OnDestroy() override;

    // Runs on each click of the button; derived buttons say what a click does.
    virtual void ClickAction() {}

protected:
    // The live second upgrade panel, or null.
    UpgradeManager* _upgradeManager() const;

private:
    void Clicked() { ClickAction(); }
};
