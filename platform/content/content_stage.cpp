// Staging of object trees (templates and scenes, nested templates with overrides) and data
// records, and the creation of what was staged. Load time only; leans on content_parse for
// the value kinds and on Scene/GameObject to create objects.
#include "platform/content/detail/content_stage.h"

#include <array>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform::detail {
namespace {

// Turns parsed JSON into trees of staged nodes, then builds game objects from those trees.
// StageObject does the main work: it recurses through children, and for a nested template it
// stages the other file in a context of its own and patches the resulting tree with the overrides.
// Faults collect in the ParseContext while staging carries on where it can, so one run reports
// many of them. Materialize is meant for trees whose context gained no errors. It creates the
// objects first and runs the field writers second, with a Binder mapping staged nodes to the
// objects made from them.
constexpr std::array<std::string_view, 7> kPoseKeys = {"name",     "tag",      "layer", "active",
                                                       "position", "rotation", "scale"};
// Shown in the unknown-key fault only. StageObject decides what is accepted, so a key added there
// has to be added here by hand.
constexpr const char* kObjectKeys =
    "id, name, tag, layer, active, position, rotation, scale, components, children, prefab, "
    "overrides";

// "prefabs/door.json" gives "door": the slash is at 7, which leaves "door.json", and 9 - 5 = 4
// characters are kept. The suffix is cut by length and not checked.
std::string Stem(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return name.substr(0, name.size() - 5);  // content paths end in ".json"
}

// Callers test a key with this before ApplyPoseKey, which has no branch for an unknown key.
bool IsPoseKey(std::string_view key) {
    for (std::string_view k : kPoseKeys) {
        if (k == key)
            return true;
    }
    return false;
}

// A single number scales all three axes, so 2 becomes (2, 2, 2). Any other JSON goes to the Vec3
// parser, which also reports a wrong kind of value.
bool ParseScale(const Json& j, ParseContext& ctx, Vec3& out) {
    if (!j.is_number())
        return ParseLeaf(j, ctx, out);
    float s = 1;
    if (!ParseLeaf(j, ctx, s))
        return false;
    out = Vec3(s, s, s);
    return true;
}

// One of the object's own keys (name, tag, layer, active, pose) onto the staged node.
bool ApplyPoseKey(const std::string& key, const Json& value, ParseContext& ctx, StagedNode& node) {
    PathSegment segment(ctx, key);
    if (key == "name")
        return ParseLeaf(value, ctx, node.name);
    if (key == "tag")
        return ParseLeaf(value, ctx, node.tag);
    if (key == "layer")
        return ParseLeaf(value, ctx, node.layer);
    if (key == "active")
        return ParseLeaf(value, ctx, node.active);
    if (key == "position")
        return ParseLeaf(value, ctx, node.position);
    if (key == "rotation")
        return ParseLeaf(value, ctx, node.rotation);
    // Whatever reaches this line is taken as the scale, so a new pose key needs its own branch
    // above as well as an entry in kPoseKeys.
    return ParseScale(value, ctx, node.scale);
}

// A missing key leaves the flag as it was: true for a fresh component, the template's value when
// an override is being applied.
bool ParseEnabled(const Json& j, ParseContext& ctx, StagedComponent& component) {
    auto it = j.find("enabled");
    if (it == j.end())
        return true;
    PathSegment segment(ctx, "enabled");
    return ParseLeaf(*it, ctx, component.enabled);
}

bool StageComponent(const Json& j, ParseContext& ctx, StagedComponent& out) {
    if (!j.is_object())
        return ctx.Fail("expected a component object, got " + Describe(j));
    auto typeIt = j.find("type");
    if (typeIt == j.end())
        return ctx.Fail("a component needs a \"type\"");
    {
        // The block ends this path segment before the fields are parsed. Otherwise their faults
        // would be reported under "/type".
        PathSegment segment(ctx, "type");
        std::string name;
        if (!ParseLeaf(*typeIt, ctx, name))
            return false;
        out.type = ctx.registry().FindComponent(name);
        if (out.type == nullptr)
            return ctx.Fail("unknown component type \"" + name + "\"");
    }
    // Kept in a variable so that a bad "enabled" does not stop ParseFields from running and
    // reporting its own faults.
    const bool enabledOk = ParseEnabled(j, ctx, out);
    return ParseFields(j, ctx, *out.type, {"type", "enabled"}, out.appliers) && enabledOk;
}

// Declared ahead because StageChildren and StageObject call each other, one level of the tree at a
// time.
std::unique_ptr<StagedNode> StageObject(const Json& j, ParseContext& ctx);

void StageComponents(const Json& j, ParseContext& ctx, StagedNode& node) {
    PathSegment segment(ctx, "components");
    ParseElements(j, ctx, -1, [&](const Json& e, ParseContext& c) {
        StagedComponent component;
        if (!StageComponent(e, c, component))
            return false;
        // List order matters: CreateTree adds components in this order and FillFields finds them
        // again by index.
        node.components.push_back(std::move(component));
        return true;
    });
}

void StageChildren(const Json& j, ParseContext& ctx, StagedNode& node) {
    PathSegment segment(ctx, "children");
    ParseElements(j, ctx, -1, [&](const Json& e, ParseContext& c) {
        auto child = StageObject(e, c);
        if (!child)
            return false;
        node.children.push_back(std::move(child));
        return true;
    });
}

// The root object of a template document, its references resolved against its own ids. A
// root without a name is named after its file.
std::unique_ptr<StagedNode> StageTemplateRoot(const Json& doc, ParseContext& ctx) {
    auto node = StageObject(doc, ctx);
    // A root that is itself a nested template keeps the name it got from that template, so only a
    // plain root falls back to the file name.
    if (node && doc.is_object() && !doc.contains("name") && !doc.contains("prefab")) {
        node->name = Stem(ctx.file());
    }
    // Runs even when the root could not be staged, so references requested up to then are still
    // checked.
    ctx.ResolveRefs();
    return node;
}

// A template nested as an object: a fresh staging of its file, so every instance has its own
// objects. `inner` keeps the template's ids for overrides and for export under the entry's id.
std::unique_ptr<StagedNode> StageNested(const Json& value, ParseContext& ctx,
                                        std::unique_ptr<ParseContext>& inner) {
    PathSegment segment(ctx, "prefab");
    std::string path;
    if (!ParseLeaf(value, ctx, path) || !CheckContentPath(path, ctx))
        return nullptr;
    // The depth is compared before the other file is staged, which bounds the recursion. With a
    // limit of 16, a context at depth 15 may still nest a template and one at depth 16 may not.
    if (ctx.nestingDepth() >= kMaxNestingDepth) {
        ctx.Fail("prefabs nested deeper than " + std::to_string(kMaxNestingDepth) + " levels");
        return nullptr;
    }
    if (ctx.resolver() == nullptr) {
        ctx.Fail("templates cannot be nested here");
        return nullptr;
    }
    const Json* doc = ctx.resolver()->NestedPrefab(path, ctx);
    if (doc == nullptr)
        return nullptr;
    // The inner context has its own file name and ids but writes to the same fault list, so a
    // fault inside the template names the template's file.
    inner = std::make_unique<ParseContext>(ctx.registry(), ctx.resolver(), path, ctx.errors());
    inner->InheritFrom(ctx);
    auto node = StageTemplateRoot(*doc, *inner);
    // A tree can come back even though parts of it were faulty. It is dropped here, so overrides
    // are not applied to a half-staged template.
    if (inner->errorCount() > 0)
        return nullptr;
    return node;
}

// An override of a component that leaves out a field the template is made to vary (a door's
// value) keeps the template's value: likely a slip, so it is warned about.
void WarnOfKeptValues(const Json& fields, ParseContext& ctx, const RecordType& type) {
    for (const FieldInfo& field : type.fields) {
        if (field.Varied() && !fields.contains(field.name)) {
            ctx.Warn("the override of " + type.name + " leaves out " + field.name +
                     ", so the template's value stays");
        }
    }
}

// Changes components the nested template already has and cannot add one. The first component of
// the named type is the one patched if the object has several.
bool PatchComponents(const Json& j, ParseContext& ctx, StagedNode& node) {
    PathSegment segment(ctx, "components");
    if (!j.is_object())
        return ctx.Fail("expected {\"Type\": {fields}}, got " + Describe(j));
    bool ok = true;
    for (const auto& [typeName, fields] : j.items()) {
        PathSegment typeSegment(ctx, typeName);
        StagedComponent* target = nullptr;
        for (StagedComponent& c : node.components) {
            if (c.type->name == typeName) {
                target = &c;
                break;
            }
        }
        if (target == nullptr) {
            // Fail stands on the left of && so that it is called even when ok is already false.
            // Swapped, faults after the first would go unreported.
            ok = ctx.Fail("the object has no " + typeName + " component to override") && ok;
            continue;
        }
        if (!fields.is_object()) {
            ok = ctx.Fail("expected an object of fields, got " + Describe(fields)) && ok;
            continue;
        }
        ok = ParseEnabled(fields, ctx, *target) && ok;
        // The target's existing writer list is passed in, so the override's writers go behind the
        // template's. If the template sets a value to 5 and the override to 9, FillFields writes
        // 5, then 9, and 9 stays.
        ok = ParseFields(fields, ctx, *target->type, {"enabled"}, target->appliers) && ok;
        WarnOfKeptValues(fields, ctx, *target->type);
    }
    return ok;
}

// "overrides": {"<id in the nested template>": {name, tag, ..., "components": {...}}}.
void ApplyOverrides(const Json& j, ParseContext& ctx, const ParseContext& inner) {
    PathSegment segment(ctx, "overrides");
    if (!j.is_object()) {
        ctx.Fail("expected {\"object-id\": {changes}}, got " + Describe(j));
        return;
    }
    for (const auto& [id, patch] : j.items()) {
        PathSegment idSegment(ctx, id);
        // The lookup uses the template's own ids, without the prefix of the entry being staged. An
        // object "pin" that the template itself nests under "hinge" is found as "hinge/pin".
        StagedNode* node = inner.FindId(id);
        if (node == nullptr) {
            ctx.Fail("no object with id \"" + id + "\" in " + inner.file());
            continue;
        }
        if (!patch.is_object()) {
            ctx.Fail("expected an object of changes, got " + Describe(patch));
            continue;
        }
        for (const auto& [key, value] : patch.items()) {
            if (key == "components") {
                // The result can be ignored, as any fault is already recorded in the context. The
                // loop goes on to the remaining keys.
                PatchComponents(value, ctx, *node);
            } else if (IsPoseKey(key)) {
                ApplyPoseKey(key, value, ctx, *node);
            } else {
                PathSegment keySegment(ctx, key);
                ctx.Fail("unknown override key \"" + key +
                         "\" (name, tag, layer, active, position, rotation, scale, components)");
            }
        }
    }
}

// An object without an id is valid: the string stays empty and the result is true.
bool ParseId(const Json& j, ParseContext& ctx, std::string& id) {
    auto it = j.find("id");
    if (it == j.end())
        return true;
    PathSegment segment(ctx, "id");
    if (!ParseLeaf(*it, ctx, id))
        return false;
    // The slash is reserved because ExportIds joins an instance id and an inner id with it.
    if (id.empty() || id.find('/') != std::string::npos) {
        return ctx.Fail("an id is a non-empty name without '/'");
    }
    return true;
}

// Returns null when there is no usable node: not an object, past the object limit, or a nested
// template that failed. Faults in single keys still return the node, so callers must look at the
// context's errors too.
std::unique_ptr<StagedNode> StageObject(const Json& j, ParseContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an object, got " + Describe(j));
        return nullptr;
    }
    // The count is shared with nested templates, and an entry with "prefab" counts as well as the
    // template's root. Nesting a template of 3 objects therefore adds 4.
    if (++ctx.objectCount() > kMaxObjectsPerFile) {
        // Only the first object over the limit, number 20001, reports the fault. Later ones are
        // refused silently, which avoids thousands of equal lines.
        if (ctx.objectCount() == kMaxObjectsPerFile + 1) {
            ctx.Fail("more than " + std::to_string(kMaxObjectsPerFile) + " objects");
        }
        return nullptr;
    }
    std::string id;
    const bool idOk = ParseId(j, ctx, id);
    std::unique_ptr<ParseContext> inner;
    std::unique_ptr<StagedNode> node;
    auto prefabIt = j.find("prefab");
    if (prefabIt != j.end()) {
        // The template's root becomes this object's node. Components and children listed beside
        // "prefab" are therefore added to those of the template.
        node = StageNested(*prefabIt, ctx, inner);
        if (!node)
            return nullptr;
    } else {
        node = std::make_unique<StagedNode>();
    }
    // Declared before the children, so of two objects sharing an id the later one is faulty.
    if (idOk && !id.empty()) {
        PathSegment segment(ctx, "id");
        // The context keeps a plain pointer. It stays valid when the unique_ptr is moved into a
        // parent's list, because the node itself does not move.
        ctx.DeclareId(id, node.get());
        if (inner)
            ctx.ExportIds(id, *inner);
    }
    // The id and the template were dealt with above, since the remaining keys change the node they
    // produced, wherever they stand in the file.
    for (const auto& [key, value] : j.items()) {
        if (key == "id" || key == "prefab")
            continue;
        if (key == "components") {
            StageComponents(value, ctx, *node);
        } else if (key == "children") {
            StageChildren(value, ctx, *node);
        } else if (key == "overrides") {
            if (inner) {
                ApplyOverrides(value, ctx, *inner);
            } else {
                PathSegment segment(ctx, key);
                ctx.Fail("overrides belong to a nested prefab (an object with \"prefab\")");
            }
        } else if (IsPoseKey(key)) {
            ApplyPoseKey(key, value, ctx, *node);
        } else {
            PathSegment segment(ctx, key);
            ctx.Fail("unknown object key \"" + key + "\" (" + kObjectKeys + ")");
        }
    }
    return node;
}

// Stops at the first value that is too deep. Only arrays and objects count as levels: in {"a":
// [1]} the object is level 1, the array level 2, and the number is skipped.
bool CheckDepthFrom(const Json& j, ParseContext& ctx, int depth) {
    if (!j.is_structured())
        return true;
    // Tested before going further down, so this function's own recursion is bounded too. Level 64
    // passes and level 65 fails.
    if (depth > kMaxJsonDepth) {
        return ctx.Fail("nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            PathSegment segment(ctx, i);
            if (!CheckDepthFrom(j[i], ctx, depth + 1))
                return false;
        }
        return true;
    }
    for (const auto& [key, value] : j.items()) {
        PathSegment segment(ctx, key);
        if (!CheckDepthFrom(value, ctx, depth + 1))
            return false;
    }
    return true;
}

// Pass 1 of creation: objects, their pose and their components, in file order.
GameObject* CreateTree(const StagedNode& node, Scene& scene, Transform* parent, Binder& binder) {
    GameObject* object = scene.CreateGameObject(node.name, parent);
    object->SetTag(node.tag);
    object->SetLayer(node.layer);
    Transform* t = object->transform();
    t->SetLocalPosition(node.position);
    t->SetLocalRotation(node.rotation);
    t->SetLocalScale(node.scale);
    if (!node.active)
        object->SetActive(false);
    for (const StagedComponent& c : node.components) {
        std::unique_ptr<Component> component = c.type->create();
        component->SetEnabled(c.enabled);
        object->AddComponent(std::move(component), c.type->executionOrder, c.type->clone,
                             c.type->hooks);
    }
    // Keyed by the staged node's address, so the staged trees must stay in place until FillFields
    // is done.
    binder.Bind(&node, object);
    for (const auto& child : node.children) CreateTree(*child, scene, t, binder);
    return object;
}

// Pass 2: fields, once every object a reference may name exists.
void FillFields(const StagedNode& node, const Binder& binder) {
    GameObject* object = binder.Find(&node);
    for (std::size_t i = 0; i < node.components.size(); ++i) {
        const StagedComponent& c = node.components[i];
        // Relies on the object's component i being the one made from staged component i. A
        // component inserted ahead of these during creation would send writers to the wrong
        // record.
        void* record = c.type->record(object->components()[i].get());
        for (const RecordApplier& apply : c.appliers) apply(record, binder);
    }
    for (const auto& child : node.children) FillFields(*child, binder);
}

}  // namespace

// The document itself is level 1.
bool CheckDepth(const Json& doc, ParseContext& ctx) {
    return CheckDepthFrom(doc, ctx, 1);
}

std::unique_ptr<StagedNode> StagePrefab(const Json& doc, ParseContext& ctx) {
    return StageTemplateRoot(doc, ctx);
}

void StageScene(const Json& doc, ParseContext& ctx, std::vector<std::unique_ptr<StagedNode>>& out) {
    if (!doc.is_object()) {
        ctx.Fail("expected a scene {\"objects\": [...]}, got " + Describe(doc));
        return;
    }
    // Does not return, so a misspelt key gives two faults: "objects" is missing, and the key found
    // is unknown.
    if (!doc.contains("objects"))
        ctx.Fail("a scene needs \"objects\"");
    for (const auto& [key, value] : doc.items()) {
        PathSegment segment(ctx, key);
        if (key != "objects") {
            ctx.Fail("unknown scene key \"" + key + "\" (objects)");
            continue;
        }
        ParseElements(value, ctx, -1, [&](const Json& e, ParseContext& c) {
            auto node = StageObject(e, c);
            if (!node)
                return false;
            // Faulty objects are left out while the rest are still staged, so `out` may hold only
            // part of the scene when the context has errors.
            out.push_back(std::move(node));
            return true;
        });
    }
    // Done once after all the roots, so an object can refer to one under a different root.
    ctx.ResolveRefs();
}

void StageAsset(const Json& doc, ParseContext& ctx, StagedAsset& out) {
    // Set before any field is parsed, because a data asset has no objects that a reference could
    // name.
    ctx.SetAllowsObjects(false);
    if (!doc.is_object()) {
        ctx.Fail("expected a data asset {\"type\": \"Name\", fields...}, got " + Describe(doc));
        return;
    }
    auto it = doc.find("type");
    if (it == doc.end()) {
        ctx.Fail("a data asset needs a \"type\"");
        return;
    }
    {
        PathSegment segment(ctx, "type");
        std::string name;
        if (!ParseLeaf(*it, ctx, name))
            return;
        out.type = ctx.registry().FindAsset(name);
        if (out.type == nullptr) {
            ctx.Fail("unknown data asset type \"" + name + "\"");
            return;
        }
    }
    ParseFields(doc, ctx, *out.type, {"type"}, out.appliers);
}

// Expects staged trees free of faults, as there is no error path here. It works without a current
// engine too, then without the build bracket.
std::vector<GameObject*> Materialize(const std::vector<const StagedNode*>& roots, Scene& scene,
                                     Transform* parent) {
    // Inside a build bracket nothing wakes before every field is filled.
    const bool bracket = Engine::HasCurrent();
    if (bracket)
        Engine::Current().BeginBuild();
    // One binder serves all the roots, which lets a field in one tree refer to an object in
    // another.
    Binder binder;
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const StagedNode* root : roots) out.push_back(CreateTree(*root, scene, parent, binder));
    // A separate loop on purpose: filling each root right after creating it would miss references
    // to roots that come later.
    for (const StagedNode* root : roots) FillFields(*root, binder);
    if (bracket)
        Engine::Current().EndBuild();
    return out;
}

// The record must be of the type the asset was staged for, since the writers receive it as an
// untyped pointer. The binder is empty because asset fields cannot refer to objects.
void FillAsset(const StagedAsset& asset, void* record) {
    const Binder none;
    for (const RecordApplier& apply : asset.appliers) apply(record, none);
}

}  // namespace platform::detail
