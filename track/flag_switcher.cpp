// FlagSwitcher: both variants are hidden first, so exactly one shows whatever was authored.
#include "track/flag_switcher.h"

#include "platform/core/transform.h"

void FlagSwitcher::Start() {
    if (platform::GameObject* right = flagRight.Get())
        right->SetActive(false);
    if (platform::GameObject* left = flagLeft.Get())
        left->SetActive(false);
    platform::GameObject* shown = transform()->position().x <= 0 ? flagRight.Get() : flagLeft.Get();
    if (shown != nullptr)
        shown->SetActive(true);
}
