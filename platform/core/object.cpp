// Object identity and liveness, and the bookkeeping that points Ref copies made during an
// Instantiate at the copied objects.
#include "platform/core/object.h"

#include <algorithm>
#include <vector>

#include "platform/core/detail/clone_fixups.h"

namespace platform {
namespace {
std::uint64_t g_nextId = 1;
detail::CloneFixups* g_fixups = nullptr;
}  // namespace

Object::Object() : slot_(std::make_shared<detail::LiveSlot>()), id_(g_nextId++) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
    detail::EndLife(*slot_);
}

namespace detail {

std::uint64_t endedObjects = 0;

CloneFixups* ActiveCloneFixups() {
    return g_fixups;
}

void RecordCloneFixup(void* refAddress, const Object* oldTarget, void (*retarget)(void*, Object*)) {
    g_fixups->entries.push_back({refAddress, oldTarget, retarget});
}

void ForgetCloneFixup(void* refAddress) {
    auto& e = g_fixups->entries;
    e.erase(std::remove_if(
                e.begin(), e.end(),
                [refAddress](const CloneFixups::Entry& x) { return x.refAddress == refAddress; }),
            e.end());
}

CloneFixups::CloneFixups() : previous_(g_fixups) {
    g_fixups = this;
}
CloneFixups::~CloneFixups() {
    g_fixups = previous_;
}

void CloneFixups::Apply(const std::unordered_map<const Object*, Object*>& copies) {
    // Stop recording first: retargeting assigns Refs, which must not record again.
    g_fixups = previous_;
    for (const auto& e : entries) {
        auto it = copies.find(e.oldTarget);
        if (it != copies.end())
            e.retarget(e.refAddress, it->second);
    }
    entries.clear();
    g_fixups = this;
}

}  // namespace detail
}  // namespace platform
