// Tests for the level maps: the shipped templates read in file order with their pieces where the
// game builds them and the values their overrides give (a door pair's two doors, a runway
// aircraft's power, coins laid out along their row), the ground of their place and the end road;
// a folder without templates and a template that does not load are one line naming them.
#include "app/level_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/fixtures/temp_data_dir.h"

namespace wingrun {
namespace {

const LevelMap& Named(const std::vector<LevelMap>& maps, const std::string& name) {
    const auto it =
        std::find_if(maps.begin(), maps.end(), [&](const LevelMap& m) { return m.name == name; });
    EXPECT_NE(it, maps.end()) << name;
    return *it;
}

const MapPiece* At(const LevelMap& map, PieceKind kind, float x, float z) {
    for (const MapPiece& p : map.pieces)
        if (p.kind == kind && std::abs(p.x - x) < 0.01f && std::abs(p.z - z) < 0.01f)
            return &p;
    return nullptr;
}

TEST(LevelMapTest, ReadsTheShippedTemplatesWithTheirPieces) {
    std::vector<LevelMap> maps;
    std::string error;
    ASSERT_TRUE(ReadLevelMaps(WINGRUN_SOURCE_CONTENT, maps, error)) << error;
    ASSERT_GE(maps.size(), 3u);
    EXPECT_EQ(maps[0].name, "Track_01");
    EXPECT_EQ(maps[1].name, "Track_02");

    // Track_03 as content/prefabs/levels/track_03.json places it (doors 1.85 m either side of
    // their pair, which stands at 32 m; the pair's overrides give the values).
    const LevelMap& third = Named(maps, "Track_03");
    EXPECT_EQ(third.ground, "sand");
    EXPECT_EQ(third.groundColour.size(), 7u);
    EXPECT_FLOAT_EQ(third.finishZ, 260);
    EXPECT_FLOAT_EQ(third.endRoadZ, 263);
    EXPECT_EQ(third.endRoadSegments, 15);
    EXPECT_GT(third.endRoadLength, 100);
    struct Expected {
        PieceKind kind;
        float x, z;
        const char* label;
        bool good;
    };
    const Expected pieces[] = {
        {PieceKind::Door, -1.85f, 32, "rate +8", true},
        {PieceKind::Door, 1.85f, 32, "range +5", true},
        {PieceKind::Door, -1.85f, 112, "rate -6 x2", false},
        {PieceKind::RunwayAircraft, -1.5f, 62, "power 14", true},
        {PieceKind::RunwayAircraft, 0, 172, "power 22", true},
        {PieceKind::Hangar, -3.2f, 96, "hangar", true},
    };
    for (const Expected& e : pieces) {
        SCOPED_TRACE(e.label);
        const MapPiece* piece = At(third, e.kind, e.x, e.z);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->label, e.label);
        EXPECT_EQ(piece->good, e.good);
    }
    // The first coin curve at 12 m: its first coin at -1.8 m across, none behind the start.
    EXPECT_NE(At(third, PieceKind::Coin, -1.8f, 12), nullptr);
    const auto coins = std::count_if(third.pieces.begin(), third.pieces.end(),
                                     [](const MapPiece& p) { return p.kind == PieceKind::Coin; });
    EXPECT_GT(coins, 30);
    for (const MapPiece& p : third.pieces) EXPECT_GE(p.z, 0) << p.label;

    // Every kind the templates use appears somewhere.
    for (PieceKind kind :
         {PieceKind::Flag, PieceKind::Wall, PieceKind::Barrier, PieceKind::Booster}) {
        const bool found = std::any_of(maps.begin(), maps.end(), [&](const LevelMap& m) {
            return std::any_of(m.pieces.begin(), m.pieces.end(),
                               [&](const MapPiece& p) { return p.kind == kind; });
        });
        EXPECT_TRUE(found) << static_cast<int>(kind);
    }
}

TEST(LevelMapTest, AFolderWithoutTemplatesOrABadTemplateIsOneLine) {
    TempDataDir folder{"wingrun-level-map"};
    std::vector<LevelMap> maps;
    std::string error;
    EXPECT_FALSE(ReadLevelMaps(folder.path(), maps, error));
    EXPECT_EQ(error, folder.path() + "/prefabs/levels: no level templates");

    folder.Put("prefabs/levels/track_01.json", R"({"name": "Track_01", "children": [)");
    error.clear();
    EXPECT_FALSE(ReadLevelMaps(folder.path(), maps, error));
    EXPECT_NE(error.find("prefabs/levels/track_01.json"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

}  // namespace
}  // namespace wingrun
