// Random mutations of sound template, scene and data-asset files fed to the loader for a
// bounded number of rounds: no crash, no leak (the sanitizer build checks both), a fault list
// exactly when the load fails, one "file: place: message" line per fault, and nothing created
// by a failed load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "tests/fixtures/memory_content.h"
#include "tests/platform/content/content_test_types.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// The rounds are shared evenly among three kinds of file, 1000 each. The limits at the end of the
// test are computed from this number.
constexpr int kRounds = 3000;

// Uses many kinds of field at once, so that a random change has a good chance of hitting each
// reader. It must stay valid JSON, because the tree mutation parses it, and its references must
// resolve: "wheel/hub" is the hub inside the nested wheel.
const char* const kPrefabSeed = R"({
  "id": "root", "name": "Fuzzed", "tag": "Player", "layer": 2, "active": true,
  "position": [1, 2, 3], "rotation": [0, 45, 0], "scale": 1.5,
  "components": [
    {"type": "Fixture.AllFields", "enabled": true, "baseValue": 1, "label": "x", "flag": true,
     "count": 3, "ratio": 0.5, "precise": 2.25, "mode": "Storm", "v2": [1, 2], "v3": [1, 2, 3],
     "v4": [1, 2, 3, 4], "turn": [10, 20, 30], "tint": [1, 0, 0], "hexTint": "#00ff00",
     "curve": [[0, 0], [1, 1, 0.5, 0.5], {"time": 2, "value": 0}], "ints": [1, 2],
     "triple": [1, 2, 3], "grid": [[1, 2], []], "switches": [true], "modes": ["Calm", 4],
     "single": {"count": 1, "delay": 0.5, "target": {"ref": "child"}},
     "waves": [{"count": 2, "target": {"ref": "wheel/hub"}}],
     "other": {"ref": "child"}, "spinner": {"ref": "wheel"},
     "named": {"ref": "root", "component": "Fixture.AllFields"}, "labelled": {"ref": "root"},
     "place": {"ref": "wheel/hub", "component": "Transform"},
     "prefab": {"prefab": "prefabs/wheel.json"}, "prefabs": [null, {"prefab": "prefabs/wheel.json"}],
     "tuning": {"asset": "data/tuning.json"}}
  ],
  "children": [
    {"id": "child", "name": "Child", "components": [{"type": "Fixture.Spinner", "speed": 4,
      "hub": {"ref": "wheel/hub"}, "partner": {"ref": "root"}}]},
    {"prefab": "prefabs/wheel.json", "id": "wheel", "position": [0, 1, 0],
     "overrides": {"hub": {"name": "Axle", "active": false},
                   "wheel": {"components": {"Fixture.Spinner": {"speed": 9}}}}}
  ]
})";

// Covers what the template seed does not: several root objects, and a reference from one of them
// into a template nested in another.
const char* const kSceneSeed = R"({"objects": [
  {"id": "a", "components": [{"type": "Fixture.Spinner", "partner": {"ref": "b/hub"},
                              "hub": {"ref": "a"}}]},
  {"prefab": "prefabs/wheel.json", "id": "b", "overrides": {"wheel": {"tag": "T"}}},
  {"name": "c", "active": false, "children": [{"name": "d"}]}
]})";

const char* const kAssetSeed = R"({"type": "Fixture.Tuning", "speed": 3.5, "mode": "Calm",
  "waves": {"asset": "data/waves.json"}, "spawn": {"prefab": "prefabs/wheel.json"},
  "ramp": [[0, 1], [2, 3, 0, 1]]})";

// Pieces that carry meaning for the parser or the loader. Inserted at a random place, they reach
// unbalanced brackets, broken escapes and out-of-range numbers sooner than single characters
// would.
const char* const kTokens[] = {"{",           "}",
                               "[",           "]",
                               ",",           ":",
                               "\"",          "1e999",
                               "-1",          "null",
                               "true",        "0.5",
                               "\"ref\"",     "{\"ref\":\"x\"}",
                               "99999999999", "\\u0000",
                               "\"prefab\"",  "\"components\"",
                               "[[[[[[[[",    "\"\\\""};

// Works on two levels. Changes to the parsed tree keep the syntax valid and so get past the parser
// to the loader's own checks; changes to the raw text mostly test the parser.
class Mutator {
public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    std::string Mutate(const std::string& seed) {
        std::string text = seed;
        // Half of the calls change the tree, and the text loop below makes no change in half of
        // them. About a quarter of the results are therefore the unchanged seed, apart from any
        // effect of chance.
        if (Pick(2) == 0) {
            text = MutateTree(seed);
        }
        const int count = 1 + Pick(3);
        // The draw is part of the loop condition, so the first failed one ends the loop; three
        // text changes need a count of 3 and three successful draws.
        for (int i = 0; i < count && Pick(2) == 0; ++i) MutateText(text);
        return text;
    }

private:
    // Gives 0 to n - 1, so n must be at least 1. Callers check for empty containers first.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // An empty text gives 0, which is still a valid position for the insert and erase calls below.
    std::size_t At(const std::string& text) {
        return text.empty() ? 0 : static_cast<std::size_t>(Pick(static_cast<int>(text.size())));
    }

    void MutateText(std::string& text) {
        static const std::string kChars = "{}[],:\"\\ 0123456789.-+eE#/abcnrtuxyz";
        const std::size_t at = At(text);
        switch (Pick(5)) {
            case 0:
                if (!text.empty())
                    text[at] =
                        kChars[static_cast<std::size_t>(Pick(static_cast<int>(kChars.size())))];
                break;
            case 1:
                // Erasing stops at the end of the text, so the length needs no check.
                text.erase(at, static_cast<std::size_t>(1 + Pick(8)));
                break;
            case 2:
                text.insert(at, kTokens[Pick(static_cast<int>(std::size(kTokens)))]);
                break;
            case 3:
                // The piece is copied out before the insert, so it may overlap the place it goes
                // to.
                text.insert(at, text.substr(At(text), static_cast<std::size_t>(1 + Pick(16))));
                break;
            default:
                text.resize(at);
                break;
        }
    }

    // Sound, mistyped and extreme values in one list. 1e300 fits a double but not a float, and
    // 2147483648 is one above the largest 32-bit int.
    Json RandomValue() {
        switch (Pick(16)) {
            case 0:
                return nullptr;
            case 1:
                return true;
            case 2:
                return -1;
            case 3:
                return 1e300;
            case 4:
                return 2147483648LL;
            case 5:
                return "Storm";
            case 6:
                return Json::array();
            case 7:
                return Json::object();
            case 8:
                return Json::array({1, 2, 3});
            case 9:
                // A list of pairs that each start with a string becomes an object. Lists meant as
                // arrays call Json::array so that they cannot be read that way.
                return Json{{"ref", "child"}};
            case 10:
                return Json{{"ref", "wheel/hub"}, {"component", "Fixture.Spinner"}};
            case 11:
                return Json{{"prefab", "prefabs/wheel.json"}};
            case 12:
                // No round writes this path, as the files are named with a number after "fuzz", so
                // it stands for a missing template.
                return Json{{"prefab", "prefabs/fuzz.json"}};
            case 13:
                return Json{{"asset", "data/waves.json"}};
            case 14: {
                Json deep = 1;
                // 70 levels go past the 64 that the loader accepts.
                for (int i = 0; i < 70; ++i) deep = Json::array({deep});
                return deep;
            }
            default:
                return Json{{"type", "Fixture.Spinner"}, {"speed", 1}};
        }
    }

    std::string MutateTree(const std::string& seed) {
        Json doc = Json::parse(seed);
        std::vector<Json*> nodes;
        Collect(doc, nodes);
        // The root is among the nodes, so the whole document can be replaced. The other pointers
        // may dangle after the change, which is why only one node is changed per call.
        Json& node = *nodes[static_cast<std::size_t>(Pick(static_cast<int>(nodes.size())))];
        static const char* const kKeys[] = {"type", "prefab",    "overrides", "children",
                                            "ref",  "speed",     "mode",      "objects",
                                            "id",   "components"};
        switch (Pick(3)) {
            case 0:
                node = RandomValue();
                break;
            case 1:
                // A plain value or an empty container has nothing to remove, so the document is
                // then only written out again.
                if (node.is_object() && !node.empty()) {
                    auto it = node.begin();
                    std::advance(it, Pick(static_cast<int>(node.size())));
                    node.erase(it);
                } else if (node.is_array() && !node.empty()) {
                    node.erase(static_cast<std::size_t>(Pick(static_cast<int>(node.size()))));
                }
                break;
            default:
                if (node.is_object()) {
                    // Adds the key or overwrites its value if the object has it already.
                    node[kKeys[Pick(static_cast<int>(std::size(kKeys)))]] = RandomValue();
                } else if (node.is_array()) {
                    node.push_back(RandomValue());
                }
                break;
        }
        return doc.dump();
    }

    // The parent goes in before its children, so the list holds at least the root. The tree must
    // not change while the pointers are gathered.
    static void Collect(Json& j, std::vector<Json*>& out) {
        out.push_back(&j);
        if (j.is_structured()) {
            for (auto& child : j) Collect(child, out);
        }
    }

    std::mt19937 random_;
};

// A template or asset that the file uses may be the one at fault, so any line from those folders
// passes. A fault in a scene has to name the scene of this round.
bool IsFaultLine(const std::string& line, const std::string& file) {
    return line.find('\n') == std::string::npos &&
           (line.rfind(file + ": ", 0) == 0 || line.rfind("prefabs/", 0) == 0 ||
            line.rfind("data/", 0) == 0);
}

class ContentFuzz : public ::testing::Test, public MemoryContent {};

TEST_F(ContentFuzz, MutatedFilesNeverCrashAndFailCleanly) {
    fixture::RegisterFixtureTypes(registry);
    source.Set("prefabs/wheel.json", R"({"id": "wheel", "components": [
        {"type": "Fixture.Spinner", "speed": 2}], "children": [{"id": "hub", "name": "Hub"}]})");
    source.Set("data/waves.json", R"({"type": "Fixture.WaveSet", "title": "w"})");
    source.Set("data/tuning.json", R"({"type": "Fixture.Tuning", "speed": 1})");
    // The shared files are loaded first, so their objects are part of every round's baseline and
    // not mistaken for leftovers of a failed load.
    ASSERT_TRUE(library.LoadPrefab("prefabs/wheel.json"));
    ASSERT_TRUE(library.LoadAsset<fixture::Tuning>("data/tuning.json"));
    ASSERT_TRUE(library.LoadAsset<fixture::WaveSet>("data/waves.json"));
    Log::SetConsoleLevel(LogLevel::Error);

    // A fixed seed makes a failing round come back on the next run. One generator serves all
    // rounds, so changing a seed text or adding a draw changes every round after it.
    Mutator mutator(20240501u);
    int loaded = 0;
    for (int round = 0; round < kRounds; ++round) {
        LogCapture quiet;
        const int kind = round % 3;
        // A new name each round keeps the result of an earlier load from answering for this one.
        const std::string name = "fuzz" + std::to_string(round);
        const std::string text = mutator.Mutate(kind == 0   ? kPrefabSeed
                                                : kind == 1 ? kSceneSeed
                                                            : kAssetSeed);
        const std::size_t templates = engine.TemplateScene().objects().size();
        std::string file;
        bool ok = false;
        if (kind == 0) {
            file = "prefabs/" + name + ".json";
            source.Set(file, text);
            Prefab prefab = library.LoadPrefab(file);
            ok = static_cast<bool>(prefab);
            if (ok) {
                // A template that loaded must also be usable, so it is copied once. Then both the
                // copy and the template are destroyed.
                GameObject* copy = Instantiate(prefab);
                ASSERT_NE(copy, nullptr);
                Destroy(copy);
                Destroy(prefab.Get());
            }
        } else if (kind == 1) {
            file = "scenes/" + name + ".json";
            source.Set(file, text);
            ok = library.LoadScene(name);
            // Registered exactly when the load succeeded; the text is printed on failure so that
            // the case can be rebuilt by hand.
            ASSERT_EQ(ok, engine.HasScene(name)) << text;
            if (ok)
                engine.LoadSceneNow(name);
        } else {
            file = "data/" + name + ".json";
            source.Set(file, text);
            AssetRef<fixture::Tuning> tuning = library.LoadAsset<fixture::Tuning>(file);
            ok = static_cast<bool>(tuning);
            if (ok) {
                // In an asset that loaded, the reference is either set and resolved or left out; a
                // path without an object behind it should have failed the load.
                EXPECT_EQ(tuning->waves.Get() != nullptr, !tuning->waves.path().empty());
            }
        }
        ASSERT_EQ(ok, library.Errors().empty()) << text;
        for (const std::string& line : library.Errors()) {
            ASSERT_TRUE(IsFaultLine(line, file)) << line;
        }
        // Checked for failures only, because a successful load may add templates.
        if (!ok) {
            ASSERT_EQ(engine.TemplateScene().objects().size(), templates) << text;
        }
        loaded += ok ? 1 : 0;
        // Runs one frame so that scenes just entered and objects just destroyed are also processed
        // by the engine.
        engine.RunFrame();
    }
    Log::SetConsoleLevel(LogLevel::Message);
    // The mutations must both keep some files sound and break most of them.
    EXPECT_GT(loaded, kRounds / 20);
    // 3000 / 20 is 150, so between 151 and 2849 rounds must load. Outside that range the mutations
    // would be testing almost only failures or almost only successes.
    EXPECT_LT(loaded, kRounds - kRounds / 20);
}

}  // namespace
}  // namespace platform
