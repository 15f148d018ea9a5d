// The bot's purchases. A click takes two frames, down over the button and up over it; the
// level of the upgrade after the release tells whether the click bought it, so a press that
// buys nothing (a button covered by something, a row going away) ends the shopping instead of
// pressing for ever.
#include "app/upgrade_shopper.h"

#include <algorithm>
#include <cmath>

#include "app/upgrade_choice.h"
#include "economy/incremental_button.h"
#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_selectable.h"

namespace wingrun {
namespace {
constexpr float kSettledScale = 0.01f;  // a row still popping in is further from scale 1

// The usable button of upgrade `index` under `row`, or null.
IncrementalButton* ButtonOf(const IncrementalManager& model, int index,
                            const platform::GameObject& row) {
    for (const platform::Ref<IncrementalButton>& ref : model.incrementalButtons) {
        IncrementalButton* button = ref.Get();
        if (button == nullptr || button->index != index)
            continue;
        const platform::GameObject* object = button->gameObject();
        const platform::Button* clickable = button->button();
        if (object->activeInHierarchy() && object->transform()->IsChildOf(row.transform()) &&
            clickable != nullptr && clickable->interactable) {
            return button;
        }
    }
    return nullptr;
}

// The row around the button has its full size: the parents between the button and `row`,
// `row` included, are no longer scaled by their popping in.
bool Settled(const IncrementalButton& button, const platform::GameObject& row) {
    for (const platform::Transform* t = button.transform()->parent(); t != nullptr;
         t = t->parent()) {
        if (std::abs(t->localScale().x - 1.0f) > kSettledScale)
            return false;
        if (t == row.transform())
            break;
    }
    return true;
}

std::vector<int> IndicesOf(const IncrementalManager& model, const std::vector<std::string>& names) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < model.incrementalList.size(); ++i) {
        const IncrementalItem* item = model.incrementalList[i].Get();
        if (item != nullptr &&
            std::find(names.begin(), names.end(), item->CallName()) != names.end())
            indices.push_back(static_cast<int>(i));
    }
    return indices;
}
}  // namespace

void UpgradeShopper::Begin() {
    done_ = false;
    pressedIndex_ = -1;
    bought_ = 0;
}

int UpgradeShopper::Choose(const IncrementalManager& model) const {
    if (bought_ >= style_.mostPerScreen)
        return -1;
    const std::vector<UpgradeOffer> offers = OffersOf(model);
    return style_.likeAPlayer ? ChooseLikeAPlayer(offers, IndicesOf(model, style_.preferred))
                              : ChooseUpgrade(offers);
}

bool UpgradeShopper::Stop(platform::ScriptedPointer& pointer) {
    done_ = true;
    pressedIndex_ = -1;
    pointer.Release();
    return false;
}

bool UpgradeShopper::BeforeFrame(platform::ScriptedPointer& pointer,
                                 const platform::GameObject& row) {
    if (done_)
        return false;
    const IncrementalManager* model = IncrementalManager::instance();
    if (model == nullptr)
        return Stop(pointer);
    if (pointer.down()) {
        // Down over the button last frame: up over it now, which clicks it.
        pointer.Release();
        return true;
    }
    if (pressedIndex_ >= 0) {
        const bool bought = model->GetLevel(pressedIndex_) > levelBefore_;
        pressedIndex_ = -1;
        if (!bought)
            return Stop(pointer);
        ++bought_;
    }
    const int choice = Choose(*model);
    IncrementalButton* button = choice >= 0 ? ButtonOf(*model, choice, row) : nullptr;
    if (button == nullptr)
        return Stop(pointer);
    if (!Settled(*button, row))
        return true;
    const auto* rect = button->gameObject()->GetComponent<platform::RectTransform>();
    if (rect == nullptr)
        return Stop(pointer);
    pointer.Press(rect->screenCenter());
    pressedIndex_ = choice;
    levelBefore_ = model->GetLevel(choice);
    return true;
}

}  // namespace wingrun
