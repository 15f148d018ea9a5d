// Reading the level maps. Each template is built by the content loader with the game's full
// type list, so nested templates and their overrides read as they play; the pieces are found by
// their components. Coins are the rows their creators lay out at the level's start: a row of
// spawnCount coins spawnIntervalZ apart (several series stack upwards, one above another).
#include "app/level_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/balance_number.h"
#include "app/register_types.h"
#include "core/door_type.h"
#include "endgame/end_game_creator.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "track/booster_controller.h"
#include "track/collectable_creator.h"
#include "track/door_type1_controller.h"
#include "track/hangar.h"
#include "track/obstacle_controller.h"
#include "track/roll_flag.h"
#include "track/roll_flag_air_craft.h"
#include "track/runway_air_craft.h"
#include "track/wall_obstacle.h"

namespace wingrun {
namespace {
namespace fs = std::filesystem;

// Turns the level templates into flat lists of labelled pieces with x and z. ReadLevelMaps loads
// the files in name order, and AddPieces walks each object tree, filling the LevelMap that is
// passed down by reference. The ground colour comes from the built objects, but its material name
// is read from the raw JSON. This path is relative to the content folder: it is joined to that
// folder to list files and handed as it is to the content library.
constexpr const char* kTemplates = "prefabs/levels";

// The plus is added for values above 0; zero gets no sign here.
std::string Signed(float v) {
    return (v > 0 ? "+" : "") + BalanceNumber(v);
}

// Any type other than FireRange reads as "rate". The multiplier is left out when it is exactly 1,
// since it changes nothing.
std::string DoorLabel(const DoorType1Controller& door) {
    std::string label = door.doorType == DoorType::FireRange ? "range " : "rate ";
    label += Signed(door.mainValue);
    if (door.multiplyValue != 1)
        label += " x" + BalanceNumber(door.multiplyValue);
    return label;
}

void AddCoins(const CollectableCreator& creator, float x, float z, LevelMap& map) {
    // A fractional count rounds up: spawnCount 4.2 gives 5 coins. With spawnIntervalZ 2 and a row
    // starting at z 10, they stand at 10, 12, 14, 16 and 18. Stacked series add no pieces, just a
    // label such as "x3".
    const int count = static_cast<int>(std::ceil(creator.spawnCount));
    for (int i = 0; i < count; ++i)
        map.pieces.push_back(
            {PieceKind::Coin, x, z + creator.spawnIntervalZ * static_cast<float>(i),
             creator.seriesCount > 1 ? "x" + std::to_string(creator.seriesCount) : std::string(),
             true});
}

// Accepts null and returns null when there is no child, so calls can be nested without a check at
// each level.
const platform::GameObject* FirstChild(const platform::GameObject* object) {
    const platform::Transform* t = object != nullptr ? object->transform() : nullptr;
    return t != nullptr && t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

// Length along z; a null object or one without a mesh counts as 0.
float MeshLength(const platform::GameObject* object) {
    const auto* mesh = object != nullptr ? object->GetComponent<platform::MeshRenderer>() : nullptr;
    return mesh != nullptr ? mesh->bounds().size().z : 0.0f;
}

// Measured as the road's builder measures it: its start piece is its first child, a segment's
// length that of its template's first grandchild.
void AddEndRoad(const EndGameCreator& road, float z, LevelMap& map) {
    map.endRoadZ = z;
    map.endRoadSegments = road.spawnCount;
    // A start piece 10 long and 20 segments of 5 give 10 + 20 * 5 = 110.
    map.endRoadLength = MeshLength(FirstChild(road.gameObject())) +
                        static_cast<float>(road.spawnCount) *
                            MeshLength(FirstChild(FirstChild(road.endGameRoad.Get())));
}

// The pieces `object` carries, at its place.
void AddPieces(const platform::GameObject& object, LevelMap& map) {
    const platform::Vec3 at = object.transform()->position();
    // `good` marks a piece that helps the player; walls and barriers pass false.
    auto add = [&](PieceKind kind, std::string label, bool good = true) {
        map.pieces.push_back({kind, at.x, at.z, std::move(label), good});
    };
    // The tests from here on are independent, so an object with several of these components adds a
    // piece for each. A door must pass on both values to be good: +5 with a multiplier of 0.5 is
    // marked bad.
    if (const auto* door = object.GetComponent<DoorType1Controller>())
        add(PieceKind::Door, DoorLabel(*door), door->mainValue >= 0 && door->multiplyValue >= 1);
    if (const auto* aircraft = object.GetComponent<RunwayAirCraft>())
        add(PieceKind::RunwayAircraft, "power " + BalanceNumber(aircraft->health),
            aircraft->health > 0);
    if (object.GetComponent<Hangar>() != nullptr)
        add(PieceKind::Hangar, "hangar");
    if (const auto* flag = object.GetComponent<RollFlagAirCraft>())
        add(PieceKind::Flag, "flag " + BalanceNumber(flag->maxHealth));
    if (const auto* flag = object.GetComponent<RollFlag>())
        add(PieceKind::Flag, "flag " + BalanceNumber(flag->maxHealth));
    if (const auto* wall = object.GetComponent<WallObstacle>())
        add(PieceKind::Wall, "wall " + std::to_string(wall->health), false);
    if (const auto* barrier = object.GetComponent<ObstacleController>())
        add(PieceKind::Barrier, "barrier " + std::to_string(barrier->maxTouch), false);
    if (const auto* booster = object.GetComponent<BoosterController>())
        add(PieceKind::Booster, booster->isPositive ? "faster" : "slower", booster->isPositive);
    // Creators of things other than money add nothing to the map.
    if (const auto* creator = object.GetComponent<CollectableCreator>();
        creator && creator->isMoney)
        AddCoins(*creator, at.x, at.z, map);
    if (const auto* road = object.GetComponent<EndGameCreator>())
        AddEndRoad(*road, at.z, map);
    // The finish is known by its object name, not by a component. If the name occurs twice, the
    // one met later in the walk sets finishZ.
    if (object.name() == "FinishLine")
        map.finishZ = at.z;
    // Parents come before their children, so the pieces end up in tree order, not sorted by z.
    for (const platform::Transform* child : object.transform()->children())
        AddPieces(*child->gameObject(), map);
}

std::string Hex(const platform::Color& c) {
    // Clamping first keeps a channel within 0 to 255, hence two hex digits; 0.5 becomes 127.5,
    // rounds to 128 and prints as 80.
    auto channel = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    // Room for the hash, six digits and the closing null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

// The colour of the ground left of the track, which the level's place decides; grey without.
std::string GroundColour(const platform::GameObject& level) {
    const platform::Transform* ground = level.transform()->Find("Scenery/GroundLeft");
    const auto* renderer =
        ground != nullptr ? ground->gameObject()->GetComponent<platform::MeshRenderer>() : nullptr;
    // The same grey serves for a missing ground object, renderer or material.
    if (renderer == nullptr || !renderer->sharedMaterial)
        return "#9aa0a8";
    return Hex(renderer->sharedMaterial->color());
}

// The file name of the ground's material as the template file writes it; the built material
// keeps no name. Empty when the file does not say.
std::string GroundName(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened or parsed gives a discarded value, which is no object, so the
    // search below ends with an empty name.
    const nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json::json_pointer groundPath("/sharedMaterial/asset");
    const nlohmann::json* node = &level;
    // Goes down one level per name, looking at the children written in this file. When siblings
    // share the name, the last one is taken.
    for (const char* name : {"Scenery", "GroundLeft"}) {
        const nlohmann::json* next = nullptr;
        if (node->is_object() && node->contains("children") && (*node)["children"].is_array())
            for (const nlohmann::json& child : (*node)["children"])
                if (child.is_object() && child.value("name", std::string()) == name)
                    next = &child;
        if (next == nullptr)
            return "";
        node = next;
    }
    if (!node->contains("components") || !(*node)["components"].is_array())
        return "";
    // The first component with a material path decides; "materials/grass.json" would give "grass".
    for (const nlohmann::json& component : (*node)["components"])
        if (component.is_object() && component.contains(groundPath) &&
            component[groundPath].is_string())
            return fs::path(component[groundPath].get<std::string>()).stem().string();
    return "";
}

}  // namespace

bool ReadLevelMaps(const std::string& contentDir, std::vector<LevelMap>& out, std::string& error) {
    std::error_code ec;
    std::vector<std::string> files;
    // With the error code, a missing folder yields an empty range instead of an exception and ends
    // in the "no level templates" error below.
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(contentDir) / kTemplates, ec))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting makes the output repeatable. The order is by
    // text: level10 comes before level2.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        error = contentDir + "/" + kTemplates + ": no level templates";
        return false;
    }
    platform::TypeRegistry registry;
    // The types must be registered before the first LoadPrefab, which needs them to build the
    // components.
    RegisterAllTypes(registry);
    platform::Engine engine;
    platform::ContentLibrary content(registry, contentDir, &engine);
    // Cleared after the folder check, so `out` keeps its old content when no templates are found.
    // If a later template fails to load, it holds the maps read up to then.
    out.clear();
    for (const std::string& file : files) {
        const std::string path = std::string(kTemplates) + "/" + file;
        const platform::Prefab level = content.LoadPrefab(path);
        if (!level) {
            const auto& errors = content.Errors();
            error = errors.empty() ? path + ": cannot be loaded" : errors.front();
            return false;
        }
        LevelMap& map = out.emplace_back();
        map.name = level.Get()->name();
        // Walks the loaded template itself; no copy is instantiated and no scene is entered.
        AddPieces(*level.Get(), map);
        map.groundColour = GroundColour(*level.Get());
        map.ground = GroundName(fs::path(contentDir) / path);
    }
    return true;
}

}  // namespace wingrun
