// CopyPool: which copies exist for reuse, and which of them are idle.
#include "platform/core/copy_pool.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace platform {

// Expects a copy to be added once: there is no duplicate check, and MarkIdle flags just the first
// entry that matches.
void CopyPool::Add(GameObject& copy, const GameObject& original) {
    entries_.push_back({&copy, copy.Slot(), &original, original.Slot(), false});
}

GameObject* CopyPool::TakeIdle(const GameObject& original, const Scene& scene) {
    auto idle = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        // The copy's slot must be tested before e.copy is followed, since a destroyed copy leaves
        // that pointer dangling.
        return e.idle && e.copySlot->alive && e.original == &original && e.originalSlot->alive &&
               e.copy->scene() == &scene && e.copy->transform()->parent() == nullptr;
    });
    if (idle == entries_.end())
        return nullptr;
    idle->idle = false;
    return idle->copy;
}

bool CopyPool::Holds(const GameObject& copy) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.copy == &copy && e.copySlot->alive; });
}

bool CopyPool::MarkIdle(const GameObject& copy) {
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& e) { return e.copy == &copy && e.copySlot->alive; });
    if (entry == entries_.end() || entry->idle)
        return false;
    entry->idle = true;
    return true;
}

// Ignores scene and parent, so it can exceed what TakeIdle will hand out: with three idle copies,
// one of them reparented, this gives 3 but only two can be taken.
int CopyPool::IdleCount(const GameObject& original) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.idle && e.copySlot->alive && e.original == &original;
    }));
}

void CopyPool::DropDead() {
    // A dead template also drops its living copies, in use or idle; Holds and MarkIdle then return
    // false for them.
    std::erase_if(entries_,
                  [](const Entry& e) { return !e.copySlot->alive || !e.originalSlot->alive; });
}

}  // namespace platform
