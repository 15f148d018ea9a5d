// SceneLoader: the scene catalog (a builder per scene name), the build list that numbers the
// scenes, and the load requests of a frame. The engine asks it at the end of each frame (phase 9)
// for the load that is due and replaces the active scene with what the builder makes; a
// synchronous load is due in its own frame, an asynchronous one a frame later.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Scene;

// Progress of an asynchronous scene load; the loader owns it for the engine's lifetime.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneLoader {
public:
    struct Load {
        std::string name;
        int buildIndex;
    };

    void Register(const std::string& name, SceneBuilder builder);
    bool Has(const std::string& name) const;
    // The builder of a registered scene; null for an unknown name.
    const SceneBuilder* Builder(const std::string& name) const;

    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    // Position in the build list; -1 for a scene not in it.
    int BuildIndexOf(const std::string& name) const;

    void Request(const std::string& name);
    // False, with an error, for an index outside the build list.
    bool Request(int buildIndex);
    AsyncOperation* RequestAsync(const std::string& name);
    // Null, with an error, for an index outside the build list.
    AsyncOperation* RequestAsync(int buildIndex);

    // The load to perform now, if any: the frame's last request wins, and an asynchronous one
    // first waits out its frame (progress 0.9). Every request taken with it is done.
    std::optional<Load> TakeDue();

private:
    struct Pending {
        std::string name;
        int buildIndex;
        AsyncOperation* async;
        int framesLeft;
    };
    const std::string* NameAt(int buildIndex) const;

    std::map<std::string, SceneBuilder> catalog_;
    std::vector<std::string> buildList_;
    std::vector<Pending> pending_;
    std::vector<std::unique_ptr<AsyncOperation>> asyncOps_;
};

}  // namespace platform
