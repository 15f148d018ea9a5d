// A level seen from above: the pieces of one track template (doors with their values, runway
// aircraft with their powers, hangars, flags, walls, barriers, boosters, coins) at their places
// along the track, for the balance page's level maps. Read once by `wingrun balance` from the
// templates the content loader builds, so a map shows the level as the game would create it.
#pragma once

#include <string>
#include <vector>

namespace wingrun {

enum class PieceKind { Door, RunwayAircraft, Hangar, Flag, Wall, Barrier, Booster, Coin };

struct MapPiece {
    PieceKind kind = PieceKind::Coin;
    float x = 0;        // across the track, from its middle
    float z = 0;        // along the track, from the start
    std::string label;  // what the piece does: "rate +8", "power 14"; empty for a coin
    bool good = true;   // whether it helps the squad (a door's or booster's sign)
};

struct LevelMap {
    std::string name;          // the template's name, as level entries of a report give it
    std::string groundColour;  // "#rrggbb" of the ground beside the track: the level's place
    std::string ground;        // that ground's material, by its file name ("sand"); may be empty
    float finishZ = 0;         // the finish line
    float endRoadZ = 0;        // where the end road begins
    float endRoadLength = 0;   // its start piece and all its segments
    int endRoadSegments = 0;   // how many segments it lays out
    std::vector<MapPiece> pieces;
};

// The maps of every template under prefabs/levels/ of `contentDir`, in file order. False with
// a one-line `error` when the folder has no such templates or one of them cannot be loaded.
bool ReadLevelMaps(const std::string& contentDir, std::vector<LevelMap>& out, std::string& error);

}  // namespace wingrun
