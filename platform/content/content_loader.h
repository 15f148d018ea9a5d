// ContentLibrary: loads the game's authored content (scenes, templates, data assets, the
// build list) through the TypeRegistry, registers the scenes with the engine and keeps the
// loaded templates and records. Runs at start-up, at a hot reload (before a scene restart)
// and from `wingrun validate`; never per frame. Leans on content_stage (parse, check, create).
//
// File formats (every path is relative to the content folder, '/'-separated, ends in .json):
//
//   build.json      {"scenes": ["Boot", "Game"]}  scene names in build-index order; a name N
//                   is the file scenes/N.json (sub-folders allowed: "levels/One").
//   scenes/*.json   {"objects": [object, ...]}  the root objects of a scene.
//   prefabs/*.json  one object (a template); ui/*.json are templates too.
//   data/*.json     {"type": "AssetTypeName", field: value, ...}  one record of a registered
//                   asset type; levels/*.json, materials/*.json
//                   and sounds/*.json are data assets too.
//
//   object   {"id": "door",            file-local name other fields reference (no '/')
//             "name": "Door",          default "GameObject"; a template root: its file name
//             "tag": "Untagged", "layer": 0, "active": true,
//             "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z]
//                                      or one number; all local to the parent
//             "components": [{"type": "Name.Space.Type", "enabled": true, field: value, ...}],
//             "children": [object, ...]}
//   nested   {"prefab": "prefabs/wheel.json", ...object keys...,
//             "overrides": {"<id inside wheel.json>": {"name"/"tag"/"layer"/"active"/pose...,
//                           "components": {"TypeName": {field: value, "enabled": false}}}}}
//            A fresh copy of the template's tree. The object keys given change its root,
//            "components"/"children" add to it, and "overrides" change objects inside it
//            (the first component of the named type; struct fields merge, lists replace).
//            The template's ids are visible to the rest of the file as "<entry id>/<id>".
//
//   values   bool true/false · int and float numbers (range-checked) · string
//            enum "MemberName" (or the member's integer) · Vec2/3/4 [x, y(, z(, w))]
//            Quat Euler degrees [x, y, z] · Color [r, g, b(, a)] or "#rrggbb(aa)"
//            list [v, ...] · fixed array [v, ...] with exactly N elements · struct {field: v}
//            AnimationCurve [[time, value], [time, value, inTangent, outTangent],
//                            {"time", "value", "inTangent", "outTangent"}, ...]
//            Ref<GameObject>/Ref<T> {"ref": "object-id"} or {"ref": "id", "component": "Type"},
//            inside the same file (without "component": the object's first component that is
//            a T, else its Transform) · Prefab {"prefab": "prefabs/x.json"} · AssetRef<T> and
//            std::shared_ptr<T> {"asset": "data/x.json"} · a registered value type as one
//            string (a mesh: "Cube" or "meshes/rock.obj") · null for an empty reference.
//   calls    an ActionEvent (a Button's "onClick") is a list of calls, run in this order
//            before the listeners code adds when the event is raised:
//            [{"ref": "object-id", "component": "TypeName", "method": "OperationName"}, ...]
//            "ref" resolves like a Ref<T> field (same file, "<entry id>/<id>" into a nested
//            template; an override's list replaces the template's); "component" names the
//            object's first component of that type, "method" an operation the type registers
//            with Method (no arguments, no result). A call whose target is destroyed is
//            skipped; a copy made by Instantiate calls the copy's own objects.
//
//   engine types are named plainly ("BoxCollider", "MeshRenderer", "Material"); their fields
//   are listed in each engine folder's register_types.cpp (Image's type is authored as
//   "imageType").
//
// Meaning: a type registers rules with its fields (field_rule.h: ranges of numbers, list sizes,
// files named, memory costs), checked wherever a file sets the field; colours are 0 to 1 per
// channel; the costs of one file and the templates it nests stay within 64 MiB.
//
// Loading is all or nothing per file: every fault is one line "file: /json/path: message"
// (syntax faults: "file: line L, column C: not valid JSON: ..."), and a file with a fault, or
// one that uses a faulty file, creates nothing; control characters in a fault are written as
// \n, \t, \r or \xNN, and faults saying only that a used file "has faults" come last.
// Limits: 64 levels of JSON nesting, templates nested 16 deep, 20000 objects per file, 16 MiB
// per file; a template may not nest itself.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/field_types.h"

namespace platform {

class ContentSource;
class Engine;
class TypeRegistry;
namespace detail {
struct ContentState;
}

class ContentLibrary {
public:
    // Content from `source` (which must outlive the library); without an engine the library
    // can only check files (Validate), not create anything.
    ContentLibrary(const TypeRegistry& registry, const ContentSource& source,
                   Engine* engine = nullptr);
    // Content from the folder `contentDir`.
    ContentLibrary(const TypeRegistry& registry, const std::string& contentDir,
                   Engine* engine = nullptr);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Reads build.json and every scene under scenes/ with all they use, registers each sound
    // scene with the engine under its name and sets the build list. False when any fault was
    // found (each logged and in Errors()); the sound files are loaded all the same.
    bool LoadGame();
    // One scene file, scenes/<name>.json, registered under `name`.
    bool LoadScene(const std::string& name);
    // A template (loaded now if it is not yet); an empty handle after logged faults.
    Prefab LoadPrefab(const std::string& path);
    template <class T>
    AssetRef<T> LoadAsset(const std::string& path) {
        return AssetRef<T>(LoadAssetSlot(path, typeid(T)));
    }

    // Checks build.json and every scene, template and data asset under the folder without
    // creating anything; returns every fault, one line each, sorted by file.
    std::vector<std::string> Validate();

    // Hot reload: re-reads every loaded file whose stamp changed and everything that uses one,
    // then swaps them in: templates are rebuilt (handles follow), records replaced, scenes
    // rebuilt at their next load. All or nothing: on any fault nothing changes, the faults are
    // logged and it returns false. True when there was nothing to do.
    bool Reload();

    // The faults of the last call, one line each, root causes first.
    const std::vector<std::string>& Errors() const;
    // What the last call found doubtful but loaded all the same (an override that leaves out
    // the field its template is made to vary), one line each.
    const std::vector<std::string>& Warnings() const;
    // The files the last Reload swapped in (0 when nothing changed or it failed).
    std::size_t ReloadedFiles() const;

private:
    std::shared_ptr<const detail::AssetSlot> LoadAssetSlot(const std::string& path,
                                                           std::type_index type);
    std::shared_ptr<detail::ContentState> state_;
};

}  // namespace platform
