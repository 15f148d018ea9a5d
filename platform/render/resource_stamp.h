// ResourceStamp<Kind>: what the back end knows a cached resource by (a mesh, a material): an id
// unique among the resources of its kind for the life of the process, and a version that every
// change raises. A copy of the owner is a new resource (a new id, version 1) and assigning over
// the owner is a change of it (its own id, the next version), so owners keep the default copy
// and assignment. Ids are drawn atomically; the rest is the owner's thread's.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

template <class Kind>
class ResourceStamp {
public:
    ResourceStamp() : id_(NextId()) {}
    ResourceStamp(const ResourceStamp&) : id_(NextId()) {}
    ResourceStamp& operator=(const ResourceStamp&) {
        Touch();
        return *this;
    }

    std::uint32_t id() const { return id_; }
    std::uint32_t version() const { return version_; }
    void Touch() { ++version_; }

private:
    static std::uint32_t NextId() {
        static std::atomic<std::uint32_t> last{0};
        return ++last;
    }

    std::uint32_t id_;
    std::uint32_t version_ = 1;
};

}  // namespace platform
