// Field rules as the loader applies them to a record's JSON: each rule's edges (a range's ends
// are inside, Positive leaves out zero, a list's size, a file's form and presence), every
// number of a vector or list checked, the memory cost of a value against the file's budget,
// and a value that keeps its rules also loads.
#include "platform/content/field_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/content/registry.h"

namespace platform {
namespace {

// Checks field rules by registering this record with a rule on each field, then validating small
// JSON files against it. Faults wraps a fragment of fields into data/t.json, stores it in the
// memory source and returns what ContentLibrary::Validate reports. The tests compare that whole
// list, so an extra fault fails them as surely as a missing one. Fields left out of the JSON are
// not checked: counts starts empty, below its minimum of two entries, yet cases without it expect
// no fault for that.
struct Tuning {
    float share = 0;
    float speed = 1;
    std::vector<int> counts;
    Vec3 offset{0, 0, 0};
    std::string picture;
    std::string face;
    int spawns = 0;
};

class FieldRuleTest : public ::testing::Test {
protected:
    FieldRuleTest() {
        // Rules on one field add up: counts limits both the list's size and each number in it. The
        // cost of spawns is 1 << 20 bytes, or 1 MiB, per unit of its value, so a number well
        // inside its range can still break the file's memory budget.
        registry.Asset<Tuning>("Tuning")
            .Field("share", &Tuning::share, field::Range(0, 1))
            .Field("speed", &Tuning::speed, field::Positive(10))
            .Field("counts", &Tuning::counts, field::Entries(2, 3), field::Range(0, 5))
            .Field("offset", &Tuning::offset, field::Range(-1, 1))
            .Field("picture", &Tuning::picture, field::File({".png"}))
            .Field("face", &Tuning::face, field::FileName({".ttf"}))
            .Field("spawns", &Tuning::spawns, field::Range(0, 1000).Costs(1 << 20));
        source.Set("build.json", R"({"scenes": []})");
        // File needs the picture to exist in the source, so one is stored here; its bytes need not
        // be a real image. FileName checks the form alone, which is why Bold.ttf passes below
        // without being stored.
        source.Set("textures/a.png", "png");
    }

    // The faults of data/t.json holding `fields`.
    std::vector<std::string> Faults(const std::string& fields) {
        source.Set("data/t.json",
                   R"({"type": "Tuning")" + (fields.empty() ? "" : ", " + fields) + "}");
        // A new library for each call, so nothing kept from an earlier case can affect this one.
        ContentLibrary library(registry, source);
        return library.Validate();
    }

    TypeRegistry registry;
    MemoryContentSource source;
};

TEST_F(FieldRuleTest, ValuesThatKeepTheirRulesPass) {
    // Values sit on the edges: speed 10 is its allowed maximum, counts has the minimum of two
    // entries, and 60 spawns cost 60 MiB of the 64 MiB budget.
    EXPECT_EQ(Faults(R"("share": 0, "speed": 10, "counts": [0, 5], "offset": [-1, 0, 1],
                        "picture": "textures/a.png", "face": "Bold.ttf", "spawns": 60)"),
              std::vector<std::string>{});
    EXPECT_EQ(Faults(R"("share": 1, "picture": "", "counts": [1, 2, 3])"),
              std::vector<std::string>{});
}

TEST_F(FieldRuleTest, EachBrokenRuleIsOneLineWithTheFieldAndItsRange) {
    struct Case {
        const char* fields;
        const char* fault;
    };
    // Each case breaks one rule only. For example, [1] holds a number in range but is too short,
    // while [1, 9] has a valid size and fails at index 1. 65 spawns are within 0 to 1000 but cost
    // 65 MiB, over the budget of 64.
    const Case cases[] = {
        {R"("share": 1.5)", "data/t.json: /share: expected share from 0 to 1, got 1.5"},
        {R"("share": -0.1)", "data/t.json: /share: expected share from 0 to 1, got -0.1"},
        {R"("speed": 0)", "data/t.json: /speed: expected speed above 0, at most 10, got 0"},
        {R"("counts": [1])", "data/t.json: /counts: expected counts to have 2 to 3 entries, got 1"},
        {R"("counts": [1, 9])", "data/t.json: /counts/1: expected counts from 0 to 5, got 9"},
        {R"("offset": [0, 2, 0])", "data/t.json: /offset/1: expected offset from -1 to 1, got 2"},
        {R"("picture": "../a.png")",
         "data/t.json: /picture: \"../a.png\" is not a content path (relative to the content "
         "folder, ending in .png)"},
        {R"("picture": "textures/b.png")",
         "data/t.json: /picture: file \"textures/b.png\" not found"},
        {R"("face": "/usr/share/fonts/x.ttf")",
         "data/t.json: /face: \"/usr/share/fonts/x.ttf\" is not a content path (relative to the "
         "content folder, ending in .ttf)"},
        {R"("spawns": 65)",
         "data/t.json: /spawns: this value takes the file past its memory budget of 64 MiB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Faults(c.fields), std::vector<std::string>{c.fault}) << c.fields;
    }
}

}  // namespace
}  // namespace platform
