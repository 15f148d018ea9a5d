// Staging: a content file parsed into a checked description of what it will create (objects,
// components with their field writers, or one data record), and the step that creates it.
// Staging reports every fault and creates nothing; creating from a staged file cannot fail,
// which is what makes loading all or nothing. Load time only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/detail/content_parse.h"

namespace platform {
class Scene;
}

namespace platform::detail {

// Bounds that keep a hostile or broken file from exhausting the stack or memory.
inline constexpr int kMaxJsonDepth = 64;
inline constexpr int kMaxNestingDepth = 16;
inline constexpr int kMaxObjectsPerFile = 20000;

struct StagedComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<RecordApplier> appliers;
};

struct StagedNode {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::vector<StagedComponent> components;
    std::vector<std::unique_ptr<StagedNode>> children;
};

struct StagedAsset {
    const AssetType* type = nullptr;
    std::vector<RecordApplier> appliers;
};

// The first value nested deeper than kMaxJsonDepth, reported with its path; true when none.
bool CheckDepth(const Json& doc, ParseContext& ctx);

// A template file: one object tree. Null, or a tree with faults reported, on failure: the
// caller trusts the result only when the context gained no errors.
std::unique_ptr<StagedNode> StagePrefab(const Json& doc, ParseContext& ctx);
// A scene file: {"objects": [object trees]}.
void StageScene(const Json& doc, ParseContext& ctx, std::vector<std::unique_ptr<StagedNode>>& out);
// A data-asset file: {"type": "Name", fields...}.
void StageAsset(const Json& doc, ParseContext& ctx, StagedAsset& out);

// Creates the staged trees in `scene` (roots under `parent` when given) and fills every field
// once all of their objects exist. Returns the created roots in order.
std::vector<GameObject*> Materialize(const std::vector<const StagedNode*>& roots, Scene& scene,
                                     Transform* parent = nullptr);
// Fills the fields of a fresh record of the staged asset's type.
void FillAsset(const StagedAsset& asset, void* record);

}  // namespace platform::detail
