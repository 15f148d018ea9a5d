// CopyPool: the copies of templates made to be used again (one-shot effects, floating texts).
// InstantiatePooled hands out an idle copy of the template if there is one, else makes a new
// copy that the pool knows; Park switches such a copy off and marks it idle (end of frame,
// phase 9); a copy not made by the pool is destroyed instead. Plain Instantiate never reuses.
// A reused copy keeps its components: they hear OnEnable again, never Awake or Start twice.
#pragma once

#include <memory>
#include <vector>

namespace platform {

class GameObject;
class Scene;
namespace detail {
struct LiveSlot;
}

class CopyPool {
public:
    // Registers a copy the pool made of `original`, in use.
    void Add(GameObject& copy, const GameObject& original);
    // An idle copy of `original` that is a root of `scene`, now marked in use; null when none.
    // A copy moved elsewhere since it was parked stays where it is.
    GameObject* TakeIdle(const GameObject& original, const Scene& scene);
    // Whether `copy` is a live copy the pool made.
    bool Holds(const GameObject& copy) const;
    // Marks a copy the pool holds idle; false when it is not one or already idle.
    bool MarkIdle(const GameObject& copy);
    int IdleCount(const GameObject& original) const;
    // Forgets copies, or copies of templates, that were destroyed.
    void DropDead();

private:
    // By liveness slot, so a freed template's address taken by a new object never matches.
    struct Entry {
        GameObject* copy;
        std::shared_ptr<detail::LiveSlot> copySlot;
        const GameObject* original;
        std::shared_ptr<detail::LiveSlot> originalSlot;
        bool idle;
    };
    std::vector<Entry> entries_;
};

}  // namespace platform
