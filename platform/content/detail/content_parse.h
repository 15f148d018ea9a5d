// The state one content file is parsed under: its name, the JSON path being read, the faults
// found, the ids of its objects and the references waiting for them, and the resolver that
// hands out templates and data assets of other files. Load time only; never per frame.
// Leans on the registry (field parsers) and nlohmann::json.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/fault_line.h"
#include "platform/content/registry.h"

namespace platform {
class Scene;
}

namespace platform::detail {

struct StagedNode;

// What the values of one content file (with the templates it nests) may take in memory once
// loaded: sound samples, spawned objects, the costs field rules declare.
inline constexpr double kContentMemoryBudget = 64.0 * 1024 * 1024;

// What a {"ref": ...} resolved to: an object of the file, or one of its components.
struct RefTarget {
    static constexpr int kObject = -1;
    static constexpr int kTransform = -2;
    const StagedNode* node = nullptr;
    int component = kObject;  // index into the object's component list, or one of the above
};

// The objects created for the staged ones while a file's tree is being built.
class Binder {
public:
    void Bind(const StagedNode* node, GameObject* object) { objects_[node] = object; }
    GameObject* Find(const StagedNode* node) const;

private:
    std::unordered_map<const StagedNode*, GameObject*> objects_;
};

// Hands out other files' templates and data assets to the fields that name them. A file that
// is not yet loaded is queued; whether it loads cleanly is settled before anything is created.
class ContentResolver {
public:
    virtual ~ContentResolver() = default;
    virtual std::shared_ptr<const TemplateSlot> PrefabSlot(const std::string& path,
                                                           ParseContext& ctx) = 0;
    virtual std::shared_ptr<const AssetSlot> AssetSlotFor(const std::string& path,
                                                          std::type_index type,
                                                          ParseContext& ctx) = 0;
    // The document of a template nested as an object of another file, once that template is
    // known to load cleanly; null after reporting why not (missing, faulty, a cycle).
    virtual const Json* NestedPrefab(const std::string& path, ParseContext& ctx) = 0;
    // The content folder, for value types that read a file of their own (meshes).
    virtual const ContentSource& source() const = 0;
};

class ParseContext {
public:
    ParseContext(const TypeRegistry& registry, ContentResolver* resolver, std::string file,
                 std::vector<std::string>& errors);

    const TypeRegistry& registry() const { return *registry_; }
    ContentResolver* resolver() const { return resolver_; }
    const std::string& file() const { return file_; }

    // The JSON path as a pointer ("/components/2/mainValue"); "/" for the document itself.
    std::string Path() const;
    void Push(std::string_view key);
    void Push(std::size_t index);
    void Pop() { path_.pop_back(); }
    // Records "file: /path: message" and returns false, so parsers can `return ctx.Fail(..)`.
    bool Fail(std::string_view message);
    bool FailAt(const std::string& path, std::string_view message);
    int errorCount() const { return static_cast<int>(errors_->size()) - firstError_; }
    std::vector<std::string>& errors() { return *errors_; }
    // "file: /path: message" as a warning: reported, but the file still loads.
    void Warn(std::string_view message);
    std::vector<std::string>& warnings() { return *warnings_; }
    void SetWarnings(std::vector<std::string>& warnings) { warnings_ = &warnings; }

    // Memory the values of this file (and its nested templates) parsed so far will take once
    // loaded (field rules' costs); false after reporting a value that takes it past the budget.
    bool Spend(double bytes);

    // Object ids of this file. Data-asset files have no objects to reference.
    void SetAllowsObjects(bool value) { allowsObjects_ = value; }
    bool allowsObjects() const { return allowsObjects_; }
    bool DeclareId(const std::string& id, StagedNode* node);
    StagedNode* FindId(const std::string& id) const;
    // Ids of a nested template's objects become "<instance id>/<inner id>" in this file.
    void ExportIds(const std::string& prefix, const ParseContext& inner);

    // A reference of a field, checked once the whole file is staged (ids may come later).
    std::shared_ptr<RefTarget> RequestRef(std::string id, std::string component,
                                          const RefRequest& request);
    // Resolves every requested reference; reports each dangling or mistyped one.
    bool ResolveRefs();

    // Objects staged so far in this file and its nested templates (bounded, see the loader).
    int& objectCount() { return *objectCount_; }
    // A context for a template nested in this file: same fault list and object count, one
    // nesting level deeper, its own ids.
    void InheritFrom(const ParseContext& outer);
    int nestingDepth() const { return nestingDepth_; }

    struct PendingRef {
        std::string id, component, path;
        RefRequest request;
        std::shared_ptr<RefTarget> target;
    };

private:
    const TypeRegistry* registry_;
    ContentResolver* resolver_;
    std::string file_;
    std::vector<std::string>* errors_;
    int firstError_;
    std::vector<std::string> path_;
    bool allowsObjects_ = true;
    std::unordered_map<std::string, StagedNode*> ids_;
    std::vector<PendingRef> pending_;
    std::shared_ptr<int> objectCount_ = std::make_shared<int>(0);
    std::shared_ptr<double> spent_ = std::make_shared<double>(0);
    std::vector<std::string> ownWarnings_;
    std::vector<std::string>* warnings_ = &ownWarnings_;
    int nestingDepth_ = 0;
};

// Keeps the context's path one segment deeper for its lifetime.
class PathSegment {
public:
    PathSegment(ParseContext& ctx, std::string_view key) : ctx_(ctx) { ctx.Push(key); }
    PathSegment(ParseContext& ctx, std::size_t index) : ctx_(ctx) { ctx.Push(index); }
    ~PathSegment() { ctx_.Pop(); }
    PathSegment(const PathSegment&) = delete;
    PathSegment& operator=(const PathSegment&) = delete;

private:
    ParseContext& ctx_;
};

// A path one file uses for another: relative to the content folder, '/'-separated, no "." or
// ".." segments, ending in ".json". Reports the fault and returns false otherwise.
bool CheckContentPath(const std::string& path, ParseContext& ctx);
// "a number", "\"ten\"", "an object": how a fault names the JSON it found.
std::string Describe(const Json& j);
// A readable C++ type name for messages ("game::Door").
std::string TypeName(std::type_index type);
// Applies every field of a JSON object (other than the `reserved` keys) to `type`'s parsers,
// reporting unknown fields with the known ones; true when every field parsed.
bool ParseFields(const Json& j, ParseContext& ctx, const RecordType& type,
                 const std::vector<std::string_view>& reserved, std::vector<RecordApplier>& out);

}  // namespace platform::detail
