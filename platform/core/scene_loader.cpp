// SceneLoader: the catalog, the build list and the frame's load requests.
#include "platform/core/scene_loader.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

// Maps scene names to builders and queues load requests until TakeDue hands one over. Requests by
// index are first resolved to a name through the build list; requests by name need no place in it
// and then carry index -1. Neither form checks the catalog, so the caller uses Has or Builder for
// that. Registering a name again replaces its builder.
void SceneLoader::Register(const std::string& name, SceneBuilder builder) {
    catalog_[name] = std::move(builder);
}

bool SceneLoader::Has(const std::string& name) const {
    return catalog_.count(name) > 0;
}

const SceneBuilder* SceneLoader::Builder(const std::string& name) const {
    auto it = catalog_.find(name);
    return it != catalog_.end() ? &it->second : nullptr;
}

int SceneLoader::BuildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

const std::string* SceneLoader::NameAt(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(buildList_.size()))
        return &buildList_[static_cast<std::size_t>(buildIndex)];
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded: the build list has " + std::to_string(buildList_.size()) +
               " scenes");
    return nullptr;
}

void SceneLoader::Request(const std::string& name) {
    pending_.push_back({name, BuildIndexOf(name), nullptr, 0});
}

bool SceneLoader::Request(int buildIndex) {
    const std::string* name = NameAt(buildIndex);
    if (name != nullptr)
        Request(*name);
    return name != nullptr;
}

AsyncOperation* SceneLoader::RequestAsync(const std::string& name) {
    // Allocated on its own so the returned pointer survives growth of the vector. The count of 1
    // makes the first TakeDue report 0.9 and the second deliver the load.
    asyncOps_.push_back(std::make_unique<AsyncOperation>());
    AsyncOperation* op = asyncOps_.back().get();
    pending_.push_back({name, BuildIndexOf(name), op, 1});
    return op;
}

AsyncOperation* SceneLoader::RequestAsync(int buildIndex) {
    const std::string* name = NameAt(buildIndex);
    return name != nullptr ? RequestAsync(*name) : nullptr;
}

std::optional<SceneLoader::Load> SceneLoader::TakeDue() {
    if (pending_.empty())
        return std::nullopt;
    // Only the newest request decides whether anything is due. With asynchronous A followed by
    // synchronous B, B is returned at once and A's operation is marked done although A is never
    // loaded.
    Pending& last = pending_.back();
    if (last.async != nullptr && last.framesLeft > 0) {
        last.framesLeft--;
        last.async->progress = 0.9f;
        return std::nullopt;
    }
    Load load{last.name, last.buildIndex};
    for (Pending& p : pending_) {
        if (p.async != nullptr) {
            p.async->progress = 1.0f;
            p.async->isDone = true;
        }
    }
    pending_.clear();
    return load;
}

}  // namespace platform
