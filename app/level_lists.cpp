// The level-list checks: the Game scene's three lists against the level records and templates
// they name. Validate and game start only.
#include "app/level_lists.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/content/content_source.h"
#include "platform/content/fault_line.h"

namespace wingrun {
namespace {

using Json = nlohmann::json;

// Reads the scene file as plain JSON, without building objects, and gathers its template and level
// lists as entries that remember where they stand. CheckLevelLists first walks the level entries,
// noting the record paths and template indices in use. It then compares those notes with the files
// in the source and with the template list, so the level walk has to come first. What cannot be
// read or has another shape is mostly passed over.
const std::string kScene = "scenes/Game.json";
const std::string kRecordFolder = "levels/";

// Parsing runs with exceptions off, so malformed text comes back as a discarded value. Callers see
// the same nullopt for that as for a file that could not be read.
std::optional<Json> ReadJson(const platform::ContentSource& source, const std::string& path) {
    std::optional<std::string> text = source.Read(path);
    if (!text)
        return std::nullopt;
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded())
        return std::nullopt;
    return doc;
}

// A list of {"<key>": path} entries at `pointer` of the scene: (JSON path, file path) each.
struct Entry {
    // `at` is the place inside the scene, such as /objects/3/components/1/allLevels/0; `path` is
    // the file named there.
    std::string at, path;
};
struct Lists {
    std::vector<Entry> templates, once, repeat;
    std::string owner;  // where the LevelManager's lists are, for a fault about a missing entry
};

// A missing field or one that is not an array gives an empty list.
std::vector<Entry> ReadList(const Json& component, const std::string& at, const char* field,
                            const char* key) {
    std::vector<Entry> out;
    auto it = component.find(field);
    if (it == component.end() || !it->is_array())
        return out;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        // Entries of another shape are skipped, but `i` still counts them, so the reported JSON
        // path matches the position in the file.
        if (e.is_object() && e.contains(key) && e[key].is_string())
            out.push_back({at + "/" + field + "/" + std::to_string(i), e[key].get<std::string>()});
    }
    return out;
}

// Expects a JSON object, because value() throws on other kinds; CheckLevelLists tests that first.
// If several components match a type, the last one wins.
Lists FindLists(const Json& scene) {
    Lists lists;
    // value() returns a copy, which the const reference keeps alive until the function ends.
    const Json& objects = scene.value("objects", Json::array());
    for (std::size_t o = 0; objects.is_array() && o < objects.size(); ++o) {
        const Json& components = objects[o].value("components", Json::array());
        for (std::size_t c = 0; components.is_array() && c < components.size(); ++c) {
            const Json& component = components[c];
            if (!component.is_object())
                continue;
            const std::string at =
                "/objects/" + std::to_string(o) + "/components/" + std::to_string(c);
            const std::string type = component.value("type", "");
            if (type == "GameManager") {
                lists.templates = ReadList(component, at, "levels", "prefab");
            } else if (type == "Reusable.Managers.LevelManager") {
                lists.once = ReadList(component, at, "allLevels", "asset");
                lists.repeat = ReadList(component, at, "repeatLevels", "asset");
                // Set even when both lists turn out empty, so an empty owner means that the scene
                // has no LevelManager.
                lists.owner = at;
            }
        }
    }
    return lists;
}

// Pieces of a level template (its top objects: doors, money, walls, ...) before z 0.
void CheckPieces(const platform::ContentSource& source, const std::string& path,
                 std::vector<std::string>& faults) {
    const std::optional<Json> doc = ReadJson(source, path);
    if (!doc || !doc->contains("children") || !(*doc)["children"].is_array())
        return;
    const Json& children = (*doc)["children"];
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Json& child = children[i];
        if (!child.is_object())
            continue;
        // A missing position becomes an empty array, which fails the size test below, so such a
        // child raises no fault.
        const Json position = child.value("position", Json::array());
        // Index 2 is z. A piece at exactly 0 passes, while one at -2.5 is reported.
        if (position.is_array() && position.size() == 3 && position[2].is_number() &&
            position[2].get<double>() < 0) {
            faults.push_back(path + ": /children/" + std::to_string(i) + "/position/2: " +
                             child.value("name", "a piece") + " at z " + position[2].dump() +
                             " stands behind the start (track pieces stand from z 0 on)");
        }
    }
}

}  // namespace

std::vector<std::string> CheckLevelLists(const platform::ContentSource& source) {
    std::vector<std::string> faults;
    const std::optional<Json> scene = ReadJson(source, kScene);
    if (!scene || !scene->is_object())
        return faults;
    const Lists lists = FindLists(*scene);
    // Without a LevelManager there is nothing to compare against; going on would report every file
    // under levels/ as unlisted.
    if (lists.owner.empty())
        return faults;
    std::map<std::string, std::string> listedAt;  // record path -> where it is listed first
    std::set<long long> usedIndices;
    bool indexMissing =
        false;  // then an unreached template is that level's, not a fault of its own
    // allLevels goes first, so a record named in both lists is reported at its repeatLevels entry,
    // with the allLevels entry given as the first.
    for (const std::vector<Entry>* list : {&lists.once, &lists.repeat}) {
        for (const Entry& e : *list) {
            // emplace leaves an existing key alone, so on a repeat `first` still points at the
            // earlier place.
            auto [first, fresh] = listedAt.emplace(e.path, e.at);
            if (!fresh) {
                faults.push_back(kScene + ": " + e.at + ": " + e.path +
                                 " is listed twice (first at " + first->second + ")");
                // Going on would read the same levelIndex again and add a second fault, that the
                // template is already taken.
                continue;
            }
            // The path is in listedAt by now, so a record that cannot be read still counts as
            // listed in the folder check below.
            const std::optional<Json> record = ReadJson(source, e.path);
            if (!record || !record->is_object() || !(*record)["levelIndex"].is_number_integer())
                continue;
            const long long index = (*record)["levelIndex"].get<long long>();
            // With 12 templates the valid indices are 0 to 11; a levelIndex of 12 or -1 is a
            // fault.
            if (index < 0 || index >= static_cast<long long>(lists.templates.size())) {
                indexMissing = true;
                faults.push_back(e.path + ": /levelIndex: " + std::to_string(index) +
                                 " has no template (GameManager levels in " + kScene + " has " +
                                 std::to_string(lists.templates.size()) + ")");
            } else if (!usedIndices.insert(index).second) {
                faults.push_back(e.path + ": /levelIndex: " + std::to_string(index) +
                                 " is the template of an earlier listed level too");
            }
        }
    }
    for (const std::string& path : source.List()) {
        // rfind with start 0 can match only at the beginning, which makes this a prefix test.
        // Paths are compared as text, so a list entry has to spell the path just as List() gives
        // it.
        if (path.rfind(kRecordFolder, 0) == 0 && listedAt.count(path) == 0) {
            faults.push_back(path + ": /: not listed in allLevels or repeatLevels of " + kScene +
                             " (" + lists.owner + "), so no player reaches it");
        }
    }
    std::set<std::string> seenTemplates;
    for (std::size_t i = 0; i < lists.templates.size(); ++i) {
        const Entry& e = lists.templates[i];
        // A repeated template gets this fault alone; the else keeps it from being called unreached
        // as well.
        if (!seenTemplates.insert(e.path).second) {
            faults.push_back(kScene + ": " + e.at + ": " + e.path + " is listed twice");
        } else if (!indexMissing && usedIndices.count(static_cast<long long>(i)) == 0) {
            faults.push_back(kScene + ": " + e.at + ": " + e.path +
                             " is no listed level's template, so no player reaches it");
        }
        // Runs whatever the two checks above found, so a template that no level uses has its
        // pieces checked too.
        CheckPieces(source, e.path, faults);
    }
    // Done last so that the lines CheckPieces added, which quote names out of the files, go
    // through it as well.
    for (std::string& line : faults) line = platform::OneLine(line);
    return faults;
}

}  // namespace wingrun
