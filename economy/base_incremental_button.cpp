// BaseIncrementalButton: the click goes through a member of the base, so a derived button's
// ClickAction is the one that runs.
#include "economy/base_incremental_button.h"

#include "economy/upgrade_manager.h"
#include "platform/ui/ui_selectable.h"

BaseIncrementalButton::BaseIncrementalButton() = default;
BaseIncrementalButton::BaseIncrementalButton(const BaseIncrementalButton& other) = default;
BaseIncrementalButton::~BaseIncrementalButton() = default;

void BaseIncrementalButton::Start() {
    incrementalButton = GetComponent<platform::Button>();
    if (platform::Button* button = incrementalButton.Get())
        button->onClick.Add(this, &BaseIncrementalButton::Clicked);
}

void BaseIncrementalButton::OnDestroy() {
    if (platform::Button* button = incrementalButton.Get())
        button->onClick.Remove(this, &BaseIncrementalButton::Clicked);
}

UpgradeManager* BaseIncrementalButton::_upgradeManager() const {
    return UpgradeManager::instance();
}
