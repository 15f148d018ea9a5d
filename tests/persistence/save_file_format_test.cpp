// Tests for the save file bytes: the round trip of the map, and a table of damaged files that
// must each be refused with a reason (never a crash, never a partial map).
#include "persistence/save_file_format.h"

#include <gtest/gtest.h>

#include <functional>

namespace Dev::Scripts::Saving {
namespace {

nlohmann::json SampleState() {
    return {{"runner-stats", {{"Dev.Scripts.StatSystem.Stats", {{"0", 4}}}}},
            {"other", nlohmann::json::object()},
            {"lastSceneBuildIndex", 2}};
}

// Rewrites the header's checksum so that a changed body still passes the checksum test.
std::string WithBody(const std::string& body) {
    std::string bytes = SaveFileFormat::Encode(nlohmann::json::object());
    bytes.resize(SaveFileFormat::kHeaderSize);
    const std::uint32_t size = static_cast<std::uint32_t>(body.size());
    const std::uint32_t crc = SaveFileFormat::Crc32(body);
    for (int i = 0; i < 4; ++i) {
        bytes[8 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
        bytes[12 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
    }
    return bytes + body;
}

TEST(SaveFileFormatTest, EncodeThenDecodeGivesTheSameMap) {
    const nlohmann::json state = SampleState();
    std::string fault;
    std::optional<nlohmann::json> decoded =
        SaveFileFormat::Decode(SaveFileFormat::Encode(state), fault);
    ASSERT_TRUE(decoded.has_value()) << fault;
    EXPECT_EQ(*decoded, state);
    EXPECT_TRUE((*decoded)["lastSceneBuildIndex"].is_number_integer());
}

TEST(SaveFileFormatTest, HeaderStartsWithTheMagicAndVersion) {
    const std::string bytes = SaveFileFormat::Encode(SampleState());
    EXPECT_EQ(bytes.substr(0, 4), "WGSV");
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), SaveFileFormat::kVersion);
}

TEST(SaveFileFormatTest, Crc32MatchesTheStandardCheckValue) {
    EXPECT_EQ(SaveFileFormat::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(SaveFileFormat::Crc32(""), 0u);
}

struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply;
    const char* faultFragment;
};

TEST(SaveFileFormatTest, DamagedFilesAreRefusedWithAReason) {
    const Damage damages[] = {
        {"empty", [](std::string) { return std::string(); }, "empty"},
        {"zero-filled", [](std::string b) { return std::string(b.size(), '\0'); }, "zero-filled"},
        {"cut inside the header", [](std::string b) { return b.substr(0, 9); }, "truncated"},
        {"cut inside the body", [](std::string b) { return b.substr(0, b.size() - 5); },
         "truncated"},
        {"extra bytes", [](std::string b) { return b + "}}"; }, "too long"},
        {"flipped body byte",
         [](std::string b) {
             b[b.size() / 2] ^= 0x20;
             return b;
         },
         "checksum"},
        {"wrong magic",
         [](std::string b) {
             b[0] = 'X';
             return b;
         },
         "magic"},
        {"newer version",
         [](std::string b) {
             b[4] = 9;
             return b;
         },
         "version 9"},
        {"garbage",
         [](std::string) { return std::string("garbage \x01\x02 not a save file at all"); },
         "magic"},
        {"body not json", [](std::string) { return WithBody("{\"a\": "); }, "not valid JSON"},
        {"body not a map", [](std::string) { return WithBody("[1,2,3]"); }, "not a map"},
        {"entity entry not a map", [](std::string) { return WithBody("{\"id\": 3}"); },
         "wrong type"},
        {"scene index not an integer",
         [](std::string) { return WithBody("{\"lastSceneBuildIndex\": \"one\"}"); }, "wrong type"},
    };
    const std::string good = SaveFileFormat::Encode(SampleState());
    for (const Damage& d : damages) {
        std::string fault;
        EXPECT_FALSE(SaveFileFormat::Decode(d.apply(good), fault).has_value()) << d.name;
        EXPECT_NE(fault.find(d.faultFragment), std::string::npos)
            << d.name << ": fault was \"" << fault << "\"";
    }
}

}  // namespace
}  // namespace Dev::Scripts::Saving
