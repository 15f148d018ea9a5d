// The aircraft entity: a damage picks the model of its band (thresholds inclusive at the top),
// prints itself on both labels, and repeated or unusual model lists behave as designed.
#include "aircraft/plane_aircraft.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/fixtures/aircraft_fixture.h"

namespace aircraft_test {
namespace {

// Checks how a damage value reaches the visible model and the labels of one aircraft built in
// code, without authored content. SetDamage drives most tests: it chooses a type from the
// thresholds, switches the models when that type changes and writes the text. Other tests call the
// threshold function or the label component directly. No test runs a frame, so the effects have to
// be in place when the call returns. The engine is declared before the aircraft because the
// aircraft is built in its active scene.
class PlaneAirCraftTest : public ::testing::Test {
protected:
    platform::Engine engine;
    AircraftParts a = BuildAircraft(engine.ActiveScene(), StandardThresholds());
};

struct BandCase {
    float damage;
    int model;
};

TEST_F(PlaneAirCraftTest, DamageShowsTheModelOfItsBandWithTopsInclusive) {
    // The cases take both sides of a limit where it matters: 20 still shows model 1, while 20.01
    // already shows model 2. The lowest and highest bands are open, so -5 and 1e6 also find a
    // model.
    const BandCase cases[] = {{-5, 0},     {0, 0},     {10, 0},  {10.5f, 1}, {20, 1},
                              {20.01f, 2}, {30, 2},    {31, 3},  {40, 3},    {45, 4},
                              {50, 4},     {50.5f, 5}, {1e6f, 5}};
    for (const BandCase& c : cases) {
        a.plane->SetDamage(c.damage);
        // VisibleModel answers -1 when several models show, so this also proves that the previous
        // model was hidden.
        EXPECT_EQ(VisibleModel(a), c.model) << "damage " << c.damage;
        EXPECT_EQ(a.models->GetActiveModel(),
                  a.types[static_cast<std::size_t>(c.model)]->gameObject())
            << "damage " << c.damage;
        EXPECT_EQ(a.plane->Damage(), c.damage);
    }
}

TEST_F(PlaneAirCraftTest, FirstDamageAlwaysAppliesItsModel) {
    // Every model starts hidden and the type field already reads Type1: the "no type applied
    // yet" marker still makes damage 0 show the first model.
    ASSERT_EQ(a.models->airCraftTypeTemp, AirCraftTypes::Default);
    a.plane->SetDamage(0);
    EXPECT_EQ(VisibleModel(a), 0);
    EXPECT_EQ(a.models->airCraftTypeTemp, AirCraftTypes::Type1);
}

TEST_F(PlaneAirCraftTest, SameDamageTwiceSwitchesTheModelsOnce) {
    a.plane->SetDamage(25);
    // The lit trail acts as a marker. A switch turns trails off, so one that survives the second
    // call shows that the models were left alone.
    a.trails[2]->SetEnabled(true);  // as a launch leaves it
    a.plane->SetDamage(25);
    EXPECT_TRUE(a.trails[2]->enabled()) << "a second switch would have turned the trail off";
    a.plane->SetDamage(35);
    EXPECT_FALSE(a.trails[2]->enabled());
    EXPECT_EQ(VisibleModel(a), 3);
}

TEST_F(PlaneAirCraftTest, SwitchingModelsTurnsEveryTrailOff) {
    // The trail of the model about to appear is lit as well and must also go out. Code that wants
    // a trail therefore has to enable it after setting the damage.
    for (auto* t : a.trails) t->SetEnabled(true);
    a.plane->SetDamage(45);
    for (auto* t : a.trails) EXPECT_FALSE(t->enabled());
}

TEST_F(PlaneAirCraftTest, TwoModelsOfOneTypeBothShowAndTheLaterIsActive) {
    // Damage 15 falls in the Type2 band, which two entries now match. The whole list is walked, so
    // both are shown and the last match becomes the active model.
    a.types[4]->type = AirCraftTypes::Type2;
    a.plane->SetDamage(15);
    EXPECT_TRUE(a.types[1]->gameObject()->activeSelf());
    EXPECT_TRUE(a.types[4]->gameObject()->activeSelf());
    EXPECT_EQ(a.models->ActiveModel(), a.types[4]);
}

TEST_F(PlaneAirCraftTest, NoMatchingModelHidesAllAndKeepsTheActiveOne) {
    a.plane->SetDamage(5);
    // The type is changed only after the first call, so this model was not shown together with
    // types[0]. Damage 99 then asks for Type6 and finds no entry.
    a.types[5]->type = AirCraftTypes::Type1;  // no model of Type6 left
    a.plane->SetDamage(99);
    EXPECT_EQ(VisibleModel(a), -1);
    EXPECT_EQ(a.models->ActiveModel(), a.types[0]);
}

TEST_F(PlaneAirCraftTest, ThresholdsThatDoNotIncreaseLetTheLastHoldingTestWin) {
    // The values are level2 to level6 in order. A chain that stopped at the first match would give
    // Type1 for 25, so the tests must stay independent of each other.
    const AirCraftsLevelData odd{30, 20, 10, 40, 50};
    // 25 holds "<= 30" (Type1) and "10 < 25 <= 40" (Type4): the later test wins.
    EXPECT_EQ(AirCraftModelChanger::TypeForDamage(25, odd, AirCraftTypes::Type6),
              AirCraftTypes::Type4);
    // 5 holds only "<= 30".
    EXPECT_EQ(AirCraftModelChanger::TypeForDamage(5, odd, AirCraftTypes::Type6),
              AirCraftTypes::Type1);
    // NaN holds no test: the previous type stands.
    EXPECT_EQ(AirCraftModelChanger::TypeForDamage(std::nanf(""), odd, AirCraftTypes::Type3),
              AirCraftTypes::Type3);
}

struct TextCase {
    float value;
    const char* text;
};

TEST_F(PlaneAirCraftTest, LabelsPrintTheDamageInShortestInvariantForm) {
    // The float 0.1f is not exactly 0.1, yet it must print without extra digits. Whole numbers
    // carry no decimal point.
    const TextCase cases[] = {{12, "12"},    {12.5f, "12.5"}, {0, "0"},
                              {0.1f, "0.1"}, {1250, "1250"},  {-3, "-3"}};
    for (const TextCase& c : cases) {
        a.plane->SetDamage(c.value);
        EXPECT_EQ(a.horizontal->text, c.text);
        EXPECT_EQ(a.vertical->text, c.text);
    }
}

TEST(DamageTextChangerTest, WithoutVerticalLabelOnlyTheHorizontalOneChanges) {
    platform::Engine engine;
    AircraftParts a = BuildAircraft(engine.ActiveScene(), StandardThresholds(), false);
    a.label->SetDamageText(7.25f);
    EXPECT_EQ(a.horizontal->text, "7.25");
    // Asking for the vertical form still hides the horizontal label, even though there is no other
    // label to show in its place.
    a.label->ChangeText(true);
    EXPECT_FALSE(a.horizontal->gameObject()->activeSelf());
}

TEST_F(PlaneAirCraftTest, ChangeTextShowsOneFormAndHidesTheOther) {
    // The vertical label starts hidden, so the first call has to change both objects and the
    // second has to change both back.
    a.label->ChangeText(true);
    EXPECT_FALSE(a.horizontal->gameObject()->activeSelf());
    EXPECT_TRUE(a.vertical->gameObject()->activeSelf());
    a.label->ChangeText(false);
    EXPECT_TRUE(a.horizontal->gameObject()->activeSelf());
    EXPECT_FALSE(a.vertical->gameObject()->activeSelf());
}

TEST(AirCraftModelChangerTest, MissingThresholdsAreReportedOnceAndReadAsZeros) {
    platform::Engine engine;
    AircraftParts a = BuildAircraft(engine.ActiveScene(), StandardThresholds());
    a.models->airCraftsLevelData = {};
    // Capture starts after the aircraft is built, so the count covers just the two SetDamage
    // calls.
    platform::LogCapture log;
    a.plane->SetDamage(0);
    // With all thresholds at zero, damage 0 still passes the inclusive first test, the middle
    // bands are empty, and 1 lies above the last limit. That gives Type6, index 5.
    a.plane->SetDamage(1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("airCraftsLevelData"));
    EXPECT_EQ(VisibleModel(a), 5);
}

}  // namespace
}  // namespace aircraft_test
