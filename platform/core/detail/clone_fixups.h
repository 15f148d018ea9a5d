// Records the Ref copies made while Instantiate copies a tree, so that references pointing inside
// the original are pointed at the copy once every copied object exists. Engine-internal.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/object.h"

namespace platform::detail {

class CloneFixups {
public:
    struct Entry {
        void* refAddress;
        const Object* oldTarget;
        void (*retarget)(void*, Object*);
    };

    CloneFixups();
    ~CloneFixups();
    CloneFixups(const CloneFixups&) = delete;
    CloneFixups& operator=(const CloneFixups&) = delete;

    void Apply(const std::unordered_map<const Object*, Object*>& copies);

    std::vector<Entry> entries;

private:
    CloneFixups* previous_;
};

}  // namespace platform::detail
