// IncrementalButton: the click hand-over to the manager, and the two visual operations of
// IncrementalItem, which dress the item's button template through the button's label objects.
#include "economy/incremental_button.h"

#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"

// Passes a click on the button to the manager and dresses an item's button template. While the
// component is enabled, the click listener forwards the stored index to the manager, which decides
// whether anything is bought. The item's visual operations work the other way round: they start at
// the item's template, find the button component on it, and write sprites and texts into the
// objects that component refers to. Each link in these chains is tested for null.
IncrementalButton::IncrementalButton(const IncrementalButton& other) = default;
IncrementalButton::~IncrementalButton() = default;

void IncrementalButton::OnEnable() {
    if (platform::Button* b = button())
        b->onClick.Add(this, &IncrementalButton::OnClick);
}

// Mirrors the Add in OnEnable, with the same object and method, so turning the button off and on
// again does not pile up click listeners.
void IncrementalButton::OnDisable() {
    if (platform::Button* b = button())
        b->onClick.Remove(this, &IncrementalButton::OnClick);
}

void IncrementalButton::OnClick() {
    // Does nothing until SetIncrementalManager has run, or once the manager is gone.
    if (IncrementalManager* manager = _incrementalManager.Get())
        manager->ButtonFunction(index);
}

void IncrementalButton::SetIncrementalManager(IncrementalManager* manager) {
    _incrementalManager = manager;
}

platform::Button* IncrementalButton::button() const {
    return GetComponent<platform::Button>();
}

platform::Text* IncrementalButton::Label(const platform::Ref<platform::GameObject>& labelObject) {
    platform::GameObject* object = labelObject.Get();
    return object != nullptr ? object->GetComponent<platform::Text>() : nullptr;
}

namespace {

// The IncrementalButton on an item's template, or null when the template has none.
IncrementalButton* TemplateButton(const IncrementalItem& item) {
    platform::GameObject* root = item.ButtonUI.Get();
    return root != nullptr ? root->GetComponent<IncrementalButton>() : nullptr;
}

}  // namespace

void IncrementalItem::ChangeButtonUIImage() const {
    platform::GameObject* root = ButtonUI.Get();
    // A missing template also ends the icon step, since the icon is reached through the same root.
    if (root == nullptr)
        return;
    if (auto* background = root->GetComponent<platform::Image>())
        background->sprite = BackGroundImage;
    IncrementalButton* button = TemplateButton(*this);
    // The icon sits on a separate object named by the button component, so a template can get its
    // background and still have no icon.
    platform::GameObject* icon = button != nullptr ? button->FrontImageObj.Get() : nullptr;
    if (auto* front = icon != nullptr ? icon->GetComponent<platform::Image>() : nullptr)
        front->sprite = FrontImage;
}

void IncrementalItem::ChangeButtonText(std::string_view levelPrefix) const {
    IncrementalButton* button = TemplateButton(*this);
    if (button == nullptr)
        return;
    if (platform::Text* title = IncrementalButton::Label(button->TitleText))
        title->SetText(_name);
    // Prints the item's own Level field: with the prefix "Level " and Level 3 the label reads
    // "Level 3". On buttons in the manager's row, UpdateButton later writes the stored level over
    // it.
    if (platform::Text* level = IncrementalButton::Label(button->LevelText))
        level->SetText(std::string(levelPrefix) + std::to_string(Level));
}

void IncrementalItem::ChangeButton(std::string_view levelPrefix) const {
    ChangeButtonUIImage();
    ChangeButtonText(levelPrefix);
}
