// Door gates: the look set at start, aircraft consumed into the value (or into the rocks of a
// first stage), the runner's gain scaled down by its total, the taken door sinking away, its
// neighbour greying out, and the run report's hook.
#include "track/door_type1_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/object_movement_controller.h"
#include "platform/core/log.h"
#include "tests/track/door_scene.h"
#include "track/door_tuning.h"

namespace door_test {
namespace {

using Door = DoorType1Controller;

// Searches the whole active scene, so the count covers the hits on all doors together. Objects
// that are inactive are skipped, which means a count is only meaningful while the explosions of
// the hits under test are still playing.
int ExplosionCount(DoorScene& s) {
    int n = 0;
    for (const auto& o : s.engine.ActiveScene().objects()) {
        if (o->name() == "Explosion(Clone)" && o->activeSelf())  // playing, not parked
            ++n;
    }
    return n;
}

// ---------------------------------------------------------------- the look at start

struct LabelCase {
    // One authored door and the three texts it must show. multiplyText is compared only when
    // withMultiplyText is set, so the "" of the last case is a filler and makes no claim about the
    // label.
    DoorType type;
    float value;
    float multiply;
    bool withMultiplyText;
    const char* header;
    const char* valueText;
    const char* multiplyText;
};

using DoorLabelTest = DoorSceneCaseTest<LabelCase>;

// The texts are written by the door's start step, which runs in the first frame after AddDoor;
// reading them before RunFrame would see the labels as they were built.
TEST_P(DoorLabelTest, StartShowsThePropertyTheSignedWholeValueAndTheMultiplier) {
    const LabelCase& c = GetParam();
    DoorOptions o;
    o.doorType = c.type;
    o.mainValue = c.value;
    o.multiplyValue = c.multiply;
    o.withMultiplyText = c.withMultiplyText;
    DoorParts p = AddDoor(o);
    engine.RunFrame();
    EXPECT_EQ(p.header->text, c.header);
    EXPECT_EQ(p.value->text, c.valueText);
    if (c.withMultiplyText) {
        EXPECT_EQ(p.multiplier->text, c.multiplyText);
    }
}

// The number is rounded to a whole, 12.6 to "+13", but the sign comes from the unrounded value:
// 0.4 rounds to 0 and still reads "+0", while an exact 0 has no sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoorLabelTest,
    ::testing::Values(LabelCase{DoorType::FireSpeed, 10, 1, true, "Fire Rate", "+10", "1.0"},
                      LabelCase{DoorType::FireRange, 0, 1.5f, true, "Fire Range", "0", "1.5"},
                      LabelCase{DoorType::FireSpeed, -5, 2, true, "Fire Rate", "-5", "2.0"},
                      LabelCase{DoorType::FireRange, 12.6f, 1, true, "Fire Range", "+13", "1.0"},
                      LabelCase{DoorType::FireSpeed, 0.4f, 1, true, "Fire Rate", "+0", "1.0"},
                      LabelCase{DoorType::FireSpeed, 7, 1, false, "Fire Rate", "+7", ""}));

struct ColourCase {
    DoorType type;
    float value;
    bool green;
    // A pointer to member, because the cases are made before a fixture and its materials exist.
    // The test applies it to its own scene's materials.
    std::shared_ptr<platform::Material> DoorMaterials::*source;
};

using DoorColourTest = DoorSceneCaseTest<ColourCase>;

// Checks identity and content apart: the mesh must hold a different object from the source
// material, yet with the same name and colour. Sharing the source would let one door's repaint
// show on other doors.
TEST_P(DoorColourTest, StartGivesEveryMeshACopyOfTheMaterialOfItsColourAndProperty) {
    const ColourCase& c = GetParam();
    DoorOptions o;
    o.doorType = c.type;
    o.mainValue = c.value;
    DoorParts p = AddDoor(o);
    engine.RunFrame();
    const auto& source = materials.*c.source;
    for (platform::MeshRenderer* mesh : {p.frame, p.pane}) {
        SCOPED_TRACE(mesh->gameObject()->name());
        ASSERT_NE(mesh->sharedMaterial, nullptr);
        EXPECT_NE(mesh->sharedMaterial, source) << "each door shows its own copy";
        EXPECT_EQ(mesh->sharedMaterial->name, source->name);
        EXPECT_EQ(mesh->sharedMaterial->color(), source->color());
    }
    const platform::Color tint = c.green ? platform::Color::Green() : platform::Color::Red();
    EXPECT_EQ(p.hit->startColor, tint);
    EXPECT_EQ(p.sparks->startColor, tint);
}

// Zero counts as green. The -0.5 case shows that the raw value decides and not a rounded one, so
// anything below zero is red.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoorColourTest,
    ::testing::Values(ColourCase{DoorType::FireRange, 5, true, &DoorMaterials::greenRange},
                      ColourCase{DoorType::FireSpeed, 0, true, &DoorMaterials::greenRate},
                      ColourCase{DoorType::FireRange, -1, false, &DoorMaterials::redRange},
                      ColourCase{DoorType::FireSpeed, -0.5f, false, &DoorMaterials::redRate}));

class DoorTest : public DoorSceneTest {};

TEST_F(DoorTest, LabelShowsOnlyWhileNoFirstStageStandsAndTheRocksOnlyWhileOneDoes) {
    // Both doors stand in one scene, the second added while the first is still there; 40 units
    // between them keeps them from acting on each other.
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        DoorOptions o;
        o.position = {blocked ? 20.0f : -20.0f, 0, 10};
        o.firstStageIsOpen = blocked;
        o.firstStateValue = 10;
        o.rocks = 3;
        DoorParts p = AddDoor(o);
        engine.RunFrame();
        EXPECT_EQ(p.canvas->activeSelf(), !blocked);
        EXPECT_EQ(p.obstacles->gameObject()->activeSelf(), blocked);
        // Holds for both doors: the remaining rock health is filled from firstStateValue at start
        // even when no first stage stands.
        EXPECT_EQ(p.door->firstStateDamageValue, 10);
    }
}

// ---------------------------------------------------------------- aircraft

TEST_F(DoorTest, AircraftHitsAddTheirDamageAndTurnARedDoorGreen) {
    DoorOptions o;
    o.mainValue = -20;
    DoorParts p = AddDoor(o);
    engine.RunFrame();

    // Kept only to compare addresses after the colour change. A door that swapped in a new
    // material instead of refilling its own would fail that comparison.
    const platform::Material* shown = p.frame->sharedMaterial.get();
    PlaneAirCraft* first = HitWith(p, 12);
    EXPECT_FLOAT_EQ(p.door->mainValue, -8);
    EXPECT_EQ(p.value->text, "-8");
    EXPECT_EQ(p.frame->sharedMaterial->name, "redRate");
    EXPECT_TRUE(pool->IsIdle(first)) << "the aircraft is consumed";

    PlaneAirCraft* second = HitWith(p, 12);
    EXPECT_FLOAT_EQ(p.door->mainValue, 4);
    EXPECT_EQ(p.value->text, "+4");
    EXPECT_EQ(p.frame->sharedMaterial->name, "greenRate");
    EXPECT_EQ(p.frame->sharedMaterial->color(), materials.greenRate->color());
    EXPECT_EQ(p.frame->sharedMaterial.get(), shown) << "the door refills its own material";
    EXPECT_TRUE(p.frame->hasMaterialInstance());
    // The shared red source must survive the change to green. If the door wrote through to it, red
    // doors copied from it later would start with the wrong look.
    EXPECT_EQ(materials.redRate->name, "redRate") << "the red it showed is left as it was";
    EXPECT_EQ(materials.redRate->color(), platform::Color(0.9f, 0, 0.2f, 1));
    EXPECT_EQ(p.pane->sharedMaterial->name, "greenRate");
    EXPECT_EQ(p.hit->startColor, platform::Color::Green());
    EXPECT_TRUE(pool->IsIdle(second));
    EXPECT_EQ(ExplosionCount(*this), 2) << "each aircraft goes back with an explosion";
}

TEST_F(DoorTest, EachPointOfDamageAddsTheMultiplier) {
    DoorOptions o;
    o.mainValue = 1;
    o.multiplyValue = 2.5f;
    DoorParts p = AddDoor(o);
    engine.RunFrame();
    // The damage is multiplied before it is added: 1 + 4 * 2.5 = 11.
    HitWith(p, 4);
    EXPECT_FLOAT_EQ(p.door->mainValue, 11);
    EXPECT_EQ(p.value->text, "+11");
}

TEST_F(DoorTest, AHitPlaysTheBurstAndMediumHapticsOnBothServices) {
    DoorParts p = AddDoor();
    engine.RunFrame();
    EXPECT_FALSE(p.hit->isPlaying());
    HitWith(p, 3);
    EXPECT_TRUE(p.hit->isPlaying());
    EXPECT_TRUE(p.sparks->isPlaying());
    EXPECT_EQ(Played(HapticService::CrossPlatform, HapticPreset::MediumImpact), 1u);
    EXPECT_EQ(Played(HapticService::FeedbackKinds, HapticPreset::MediumImpact), 1u);
    // The total rules out further playbacks, such as a second pulse on either service, which the
    // two counts by preset would miss.
    EXPECT_EQ(haptics.Played().size(), 2u);
}

// The settings switch writes HapticAllowed; with it off, the rocks, the door and the taking of
// the door still reach both services, and none of it is felt.
TEST_F(DoorTest, WithHapticsSwitchedOffNoHitOnTheRocksOrTheDoorAndNoTakenDoorIsFelt) {
    hapticManager->HapticAllowed = false;
    engine.RunFrame();
    DoorOptions o;
    o.firstStageIsOpen = true;
    o.firstStateValue = 4;
    o.rocks = 2;
    DoorParts p = AddDoor(o);
    engine.RunFrame();
    // Drops whatever was recorded while the scene and door started, so the counts below belong to
    // the three events that follow.
    haptics.Clear();
    // 5 damage against 4 rock health clears the first stage in one hit, so the next aircraft meets
    // the open door. On the FeedbackKinds service the three events differ by preset: heavy for the
    // rocks, medium for the door, success for the taking.
    HitWith(p, 5);
    HitWith(p, 3);
    RunnerThrough(p);
    EXPECT_EQ(Played(HapticService::FeedbackKinds, HapticPreset::HeavyImpact), 1u);
    EXPECT_EQ(Played(HapticService::FeedbackKinds, HapticPreset::MediumImpact), 1u);
    EXPECT_EQ(Played(HapticService::FeedbackKinds, HapticPreset::Success), 1u);
    EXPECT_EQ(Played(HapticService::CrossPlatform, HapticPreset::HeavyImpact), 1u);
    // Without this guard an empty recording would let the loop below pass without checking a
    // single playback.
    ASSERT_FALSE(haptics.Played().empty());
    for (const Haptics::HapticPlayback& played : haptics.Played()) {
        EXPECT_FALSE(played.felt) << "service " << static_cast<int>(played.service) << ", preset "
                                  << static_cast<int>(played.preset);
    }
}

TEST_F(DoorTest, AHitPulsesTheDoorOutAndBackAndAHitDuringThePulseDoesNotGrowIt) {
    DoorParts p = AddDoor();
    engine.RunFrame();
    // Placed by hand instead of through HitWith, so that the loop can sample the scale in each
    // frame from the first contact on.
    PlaneAirCraft* plane = Aircraft(1);
    plane->transform()->SetPosition(p.root->transform()->position() + Vec3(0, 1.4f, 0));
    float largest = 0;
    bool secondSent = false;
    for (int frame = 0; frame < 30; ++frame) {
        engine.RunFrame();
        largest = std::max(largest, p.root->transform()->localScale().x);
        // The first aircraft going idle marks its hit as handled, so the pulse has begun and the
        // second hit lands inside it. The flag keeps this to one extra hit.
        if (!secondSent && pool->IsIdle(plane)) {
            HitWith(p, 1);
            secondSent = true;
        }
    }
    ASSERT_TRUE(secondSent);
    EXPECT_FLOAT_EQ(p.door->mainValue, 12);
    EXPECT_GT(largest, 1.1f);
    // A pulse that restarted from the already enlarged scale would overshoot kPulseScale. The
    // small margin only absorbs float error; the check after it makes sure the scale comes back to
    // 1.
    EXPECT_LE(largest, Door::kPulseScale + 1e-4f);
    EXPECT_NEAR(p.root->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(DoorTest, AnAircraftTouchingBothDoorsOfAPairIsConsumedOnce) {
    DoorOptions left;
    left.position = {-1.85f, 0, 10};
    left.mainValue = 5;
    DoorOptions right = left;
    right.position = {1.85f, 0, 10};
    DoorParts a = AddDoor(left);
    DoorParts b = AddDoor(right);
    engine.RunFrame();
    // At x = 0 the aircraft lies midway between the doors at -1.85 and 1.85 and touches both
    // volumes in the same physics step, so the door handled second must notice that it is already
    // used up.
    PlaneAirCraft* plane = Aircraft(3);
    plane->transform()->SetPosition({0, 1.4f, 10});
    StepPhysics();
    EXPECT_TRUE(pool->IsIdle(plane));
    // Which door gets the contact first is left open, so the sum is checked: 5 + 5 + 3 = 13.
    // Counting the aircraft twice would give 16.
    EXPECT_FLOAT_EQ(a.door->mainValue + b.door->mainValue, 13) << "one door took the 3";
    EXPECT_NE(a.hit->isPlaying(), b.hit->isPlaying()) << "only that door shows the hit";
    EXPECT_EQ(Played(HapticService::CrossPlatform, HapticPreset::MediumImpact), 1u);
    EXPECT_EQ(ExplosionCount(*this), 1);
}

// ---------------------------------------------------------------- the runner

struct GainCase {
    DoorType type;
    float value;
    float runValue;      // the runner's run value of the property
    float upgradeLevel;  // of the property's upgrade (0.1 rate or 1 range a level above 1)
    float expectedRunValue;
};

using DoorGainTest = DoorSceneCaseTest<GainCase>;

// The gain is the door's value over a divisor chosen by the runner's total, which is the run value
// plus the upgrade's share. Only the run value is changed and limited. For example, 30 at a total
// of 1.5 gives 1.5 + 30 / 30 = 2.5.
TEST_P(DoorGainTest, TheRunnerGainsTheValueOverTheDivisorOfItsTotalWithinTheRunLimits) {
    const GainCase& c = GetParam();
    const bool range = c.type == DoorType::FireRange;
    // The upgrade level is stored before the door is added and the runner passes, so the total
    // already includes it when the gain is worked out.
    engine.prefs().SetFloat(range ? "FireRangeLevel" : "FireRateLevel", c.upgradeLevel);
    (range ? player->fireRange : player->fireRate) = c.runValue;
    DoorOptions o;
    o.doorType = c.type;
    o.mainValue = c.value;
    DoorParts p = AddDoor(o);
    engine.RunFrame();
    RunnerThrough(p);
    EXPECT_NEAR(range ? player->fireRange : player->fireRate, c.expectedRunValue, 1e-5f);
    EXPECT_EQ(range ? player->fireRate : player->fireRange, 0) << "the other property stays";
}

// At the lower limit, -30 / 30 = -1 would take 0.4 to -0.6, and the result is held at 0.
INSTANTIATE_TEST_SUITE_P(Cases, DoorGainTest,
                         ::testing::Values(
                             // total rate 1.5: 30 / 30; total 2.5: 30 / 100
                             GainCase{DoorType::FireSpeed, 30, 1.5f, 1, 2.5f},
                             GainCase{DoorType::FireSpeed, 30, 2.5f, 1, 2.8f},
                             // the upgrade counts towards the total: 1.5 + 0.5 = 2, so 30 / 100
                             GainCase{DoorType::FireSpeed, 30, 1.5f, 6, 1.8f},
                             GainCase{DoorType::FireRange, 30, 10, 1, 11},
                             // total range 20 + 5 = 25: 50 / 100
                             GainCase{DoorType::FireRange, 50, 20, 6, 20.5f},
                             // the run value stops at 35 for range and 3.5 for rate
                             GainCase{DoorType::FireRange, 1000, 34, 1, 35},
                             GainCase{DoorType::FireSpeed, 300, 3.2f, 1, 3.5f},
                             // a negative door lowers the run value to 0 and no further
                             GainCase{DoorType::FireSpeed, -30, 0.4f, 1, 0},
                             GainCase{DoorType::FireRange, -60, 1, 1, 0}));

struct BandCase {
    DoorType type;
    float total;
    float divisor;
};

// Over the authored tuning the game ships (content/data/track/door_tuning.json).
class DoorBandTest : public ::testing::TestWithParam<BandCase> {
protected:
    // The order of these three members matters: content is built on the engine and tuning is
    // loaded through content. They are destroyed in reverse, so the asset reference goes first and
    // the engine last.
    platform::Engine engine;
    TrackContent content{engine};
    platform::AssetRef<DoorTuning> tuning =
        content.LoadAsset<DoorTuning>("data/track/door_tuning.json");
};

TEST_P(DoorBandTest, TheDivisorRisesWithTheRunnersTotalOfTheProperty) {
    const BandCase& c = GetParam();
    ASSERT_TRUE(tuning);
    // The gain is linear in the value, so one value is enough to tell the divisors apart: 600
    // gives 20 for 30, 6 for 100 and 1.2 for 500.
    EXPECT_FLOAT_EQ(tuning->Gain(600, c.type, c.total), 600 / c.divisor);
}

// A band includes its lower bound: a range of 19.9 still divides by 30, while 20 divides by 100.
// The last band has no upper end, as the rate of 40 shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoorBandTest,
    ::testing::Values(
        BandCase{DoorType::FireRange, 0, 30}, BandCase{DoorType::FireRange, 19.9f, 30},
        BandCase{DoorType::FireRange, 20, 100}, BandCase{DoorType::FireRange, 29.9f, 100},
        BandCase{DoorType::FireRange, 30, 500}, BandCase{DoorType::FireRange, 50, 1000},
        BandCase{DoorType::FireRange, 69.9f, 1000}, BandCase{DoorType::FireRange, 70, 5000},
        BandCase{DoorType::FireSpeed, 1.99f, 30}, BandCase{DoorType::FireSpeed, 2, 100},
        BandCase{DoorType::FireSpeed, 3, 500}, BandCase{DoorType::FireSpeed, 4.99f, 500},
        BandCase{DoorType::FireSpeed, 5, 1000}, BandCase{DoorType::FireSpeed, 7, 5000},
        BandCase{DoorType::FireSpeed, 40, 5000}));

struct NumberCase {
    DoorType type;
    float value;
    const char* text;
    bool green;
};

using DoorNumberTest = DoorSceneCaseTest<NumberCase>;

TEST_P(DoorNumberTest, TakingADoorFloatsItsChangeFiveUnitsAheadOfTheRunner) {
    const NumberCase& c = GetParam();
    DoorOptions o;
    o.doorType = c.type;
    o.mainValue = c.value;
    DoorParts p = AddDoor(o);
    engine.RunFrame();
    RunnerThrough(p, 0.5f);
    const std::vector<platform::FloatingText*> shown = Numbers();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->displayText(), c.text);
    EXPECT_EQ(shown[0]->color, c.green ? numbers->colorGreen : numbers->colorRed);
    EXPECT_EQ(shown[0]->transform()->position(), runner->transform()->position() + Vec3(0, 0, 5));
}

// The text shows the door's own value, rounded, and not the smaller gain after the divisor. A zero
// is red here although a door of value zero is itself green, so the two colour rules must not be
// merged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoorNumberTest,
    ::testing::Values(NumberCase{DoorType::FireSpeed, 30, "Fire Rate +30", true},
                      NumberCase{DoorType::FireRange, 12.4f, "Fire Range +12", true},
                      NumberCase{DoorType::FireRange, -6, "Fire Range -6", false},
                      NumberCase{DoorType::FireSpeed, 0, "Fire Rate 0", false}));

TEST_F(DoorTest, ATakenDoorPlaysHapticsRaisesTheHookOnceAndReactsToNothingMore) {
    int taken = 0;
    // The hook belongs to the class and not to one door, so this counter sees the taking of any
    // door in the scene.
    Door::onDoorTaken.Add([&taken] { ++taken; });
    DoorOptions o;
    o.mainValue = 30;
    DoorParts p = AddDoor(o);
    engine.RunFrame();
    player->fireRate = 1;
    RunnerThrough(p);
    EXPECT_FALSE(p.door->isDoorOpen);
    EXPECT_FALSE(p.box->enabled());
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(Played(HapticService::CrossPlatform, HapticPreset::HeavyImpact), 1u);
    EXPECT_EQ(Played(HapticService::FeedbackKinds, HapticPreset::Success), 1u);

    // Moving the runner away first makes the second pass a fresh contact, which tests that the
    // taken door ignores it.
    RunnerTo(kParked);
    RunnerThrough(p);
    PlaneAirCraft* plane = HitWith(p, 5);
    EXPECT_EQ(taken, 1);
    // Still the result of the first pass, 1 + 30 / 30 = 2; a second gain would have raised it
    // further.
    EXPECT_FLOAT_EQ(player->fireRate, 2);
    EXPECT_FLOAT_EQ(p.door->mainValue, 30);
    EXPECT_FALSE(pool->IsIdle(plane)) << "the aircraft flies on";
}

TEST_F(DoorTest, ATakenDoorSinksToMinusThreePointFiveAndIsDestroyedOneSecondLater) {
    DoorParts p = AddDoor();
    engine.RunFrame();
    RunnerThrough(p);
    // This reference turns false once the object is destroyed. The raw p.root would dangle then,
    // so after the last wait only the reference is tested.
    platform::Ref<GameObject> root = p.root;
    // The waits add up to 0.45, 0.9 and 1.05 s: the sinking is over by the first, the object still
    // exists at the second and is gone by the third.
    engine.RunSeconds(0.45);
    ASSERT_TRUE(root);
    EXPECT_NEAR(p.root->transform()->position().y, Door::kSinkY, 1e-4f);
    engine.RunSeconds(0.45);
    EXPECT_TRUE(root) << "still there 0.9 s after it was taken";
    engine.RunSeconds(0.15);
    EXPECT_FALSE(root);
}

TEST_F(DoorTest, TheRunnerTouchingADoorBehindItsRocksGainsNothingAndTheDoorStays) {
    int taken = 0;
    Door::onDoorTaken.Add([&taken] { ++taken; });
    DoorOptions o;
    o.mainValue = 30;
    o.firstStageIsOpen = true;
    o.firstStateValue = 100;
    o.rocks = 4;
    DoorParts p = AddDoor(o);
    engine.RunFrame();
    RunnerThrough(p);
    EXPECT_EQ(player->fireRate, 0);
    EXPECT_TRUE(p.door->isDoorOpen);
    EXPECT_TRUE(p.box->enabled());
    EXPECT_EQ(taken, 0);
    EXPECT_TRUE(Numbers().empty());
}

// ---------------------------------------------------------------- neighbours

struct NeighbourCase {
    // The reach is not measured between centres: doors 3.7 apart count as neighbours, doors 6
    // apart do not.
    float apart;  // between the two doors' centres
    bool leftControl;
    bool rightControl;
    bool takingLeftGreysRight;
};

using DoorNeighbourTest = DoorSceneCaseTest<NeighbourCase>;

// A door registers itself with the doors within 2 units when its control is on, so taking a
// door greys out the doors it was registered with by the others.
TEST_P(DoorNeighbourTest, TakingADoorGreysTheNeighbourThatRegisteredWithIt) {
    const NeighbourCase& c = GetParam();
    DoorOptions left;
    left.position = {-c.apart / 2, 0, 10};
    left.isNeighbourControlOpen = c.leftControl;
    DoorOptions right = left;
    right.position = {c.apart / 2, 0, 10};
    right.isNeighbourControlOpen = c.rightControl;
    DoorParts a = AddDoor(left);
    DoorParts b = AddDoor(right);
    engine.RunFrame();
    RunnerThrough(a);
    EXPECT_FALSE(a.door->isDoorOpen);
    EXPECT_EQ(b.door->isDoorOpen, !c.takingLeftGreysRight);
    EXPECT_EQ(b.box->enabled(), !c.takingLeftGreysRight);
}

// The two mixed cases show the direction. With only the left control on, the left door registers
// with the right one, so taking the left greys nothing. With only the right control on, the right
// door is in the left door's list and is greyed.
INSTANTIATE_TEST_SUITE_P(Cases, DoorNeighbourTest,
                         ::testing::Values(NeighbourCase{3.7f, true, true, true},
                                           NeighbourCase{6, true, true, false},
                                           NeighbourCase{3.7f, false, false, false},
                                           NeighbourCase{3.7f, true, false, false},
                                           NeighbourCase{3.7f, false, true, true}));

TEST_F(DoorTest, AGreyedNeighbourStaysInPlaceGreyAndLetsAircraftThrough) {
    int taken = 0;
    Door::onDoorTaken.Add([&taken] { ++taken; });
    DoorOptions left;
    left.position = {-1.85f, 0, 10};
    DoorOptions right = left;
    right.position = {1.85f, 0, 10};
    right.mainValue = -4;
    DoorParts a = AddDoor(left);
    DoorParts b = AddDoor(right);
    engine.RunFrame();
    // Both links are required up front; without them the right door would stay open for a reason
    // unrelated to greying.
    ASSERT_EQ(a.door->NeighbourDoor(), b.door);
    ASSERT_EQ(b.door->NeighbourDoor(), a.door);
    RunnerThrough(a, -1);
    EXPECT_FALSE(b.door->isDoorOpen);
    for (platform::MeshRenderer* mesh : {b.frame, b.pane}) {
        EXPECT_EQ(mesh->sharedMaterial->color(), platform::Color(0.5f, 0.5f, 0.5f, 1));
    }
    EXPECT_EQ(taken, 1) << "only the door the runner took counts";

    PlaneAirCraft* plane = HitWith(b, 6);
    EXPECT_FALSE(pool->IsIdle(plane));
    EXPECT_FLOAT_EQ(b.door->mainValue, -4);
    platform::Ref<GameObject> greyed = b.root;
    // Twice the time after which a taken door is destroyed, so a greyed door that wrongly sank or
    // was removed would show it here.
    engine.RunSeconds(2);
    ASSERT_TRUE(greyed);
    EXPECT_EQ(b.root->transform()->position(), Vec3(1.85f, 0, 10));
}

// ---------------------------------------------------------------- the first stage

TEST_F(DoorTest, AircraftWearDownTheRocksAndThrowTheirShareOfThePile) {
    DoorOptions o;
    o.mainValue = 7;
    o.firstStageIsOpen = true;
    o.firstStateValue = 100;
    o.rocks = 10;
    DoorParts p = AddDoor(o);
    engine.RunFrame();

    PlaneAirCraft* plane = HitWith(p, 25);
    EXPECT_TRUE(pool->IsIdle(plane));
    EXPECT_FLOAT_EQ(p.door->firstStateDamageValue, 75);
    // The share is truncated: 2.5 rocks become 2.
    EXPECT_EQ(p.obstacles->throwCount, 2) << "25 % of 10 rocks";
    EXPECT_FLOAT_EQ(p.door->mainValue, 7) << "the rocks took the damage";
    EXPECT_TRUE(p.door->firstStageIsOpen);
    EXPECT_FALSE(p.canvas->activeSelf());
    EXPECT_EQ(Played(HapticService::CrossPlatform, HapticPreset::MediumImpact), 1u);
    EXPECT_EQ(Played(HapticService::FeedbackKinds, HapticPreset::HeavyImpact), 1u);

    HitWith(p, 25);
    // The throw count follows the total damage so far and is not summed per hit. Adding a
    // truncated 2 for each hit would give 4 here, not 5.
    EXPECT_EQ(p.obstacles->throwCount, 5) << "50 % of 10 rocks";
}

TEST_F(DoorTest, TheHitThatUsesUpTheRocksThrowsThemAllAndOpensTheDoor) {
    DoorOptions o;
    o.mainValue = 30;
    o.firstStageIsOpen = true;
    o.firstStateValue = 30;
    o.rocks = 6;
    DoorParts p = AddDoor(o);
    engine.RunFrame();
    HitWith(p, 12);
    HitWith(p, 12);
    EXPECT_EQ(p.obstacles->throwCount, 4) << "24 of 30 is 80 % of 6 rocks, truncated";
    // The third hit brings the damage to 36 against 30. The surplus of 6 is dropped and does not
    // reach the door's value, which stays at 30 below.
    HitWith(p, 12);
    EXPECT_EQ(p.obstacles->throwCount, 6);
    EXPECT_TRUE(p.obstacles->doorObstacle.empty());
    EXPECT_FALSE(p.door->firstStageIsOpen);
    EXPECT_TRUE(p.canvas->activeSelf());
    EXPECT_FLOAT_EQ(p.door->mainValue, 30);

    HitWith(p, 5);
    EXPECT_FLOAT_EQ(p.door->mainValue, 35) << "the open door takes aircraft into its value";
    player->fireRate = 1;
    RunnerThrough(p);
    EXPECT_FLOAT_EQ(player->fireRate, 1 + 35.0f / 30);
}

// Takes the scene directly as a base, since the power level is a parameter and must be passed to
// Build before any door starts.
class DoorToughenTest : public ::testing::TestWithParam<float>, public DoorScene {};

TEST_P(DoorToughenTest, ThePowerUpgradeRaisesTheRocksHealthByAWholeStepPerLevelAbove1) {
    const float level = GetParam();
    Build(level);
    DoorOptions o;
    o.firstStageIsOpen = true;
    o.firstStateValue = 30;
    o.rocks = 3;
    DoorParts p = AddDoor(o);
    engine.RunFrame();
    // Level 1 has no step to measure, and dividing by level - 1 would divide by zero.
    if (level == 1) {
        EXPECT_EQ(p.door->firstStateValue, 30) << "level 1 keeps the authored health";
    } else {
        // The step per level is not one fixed number, so the test recovers it and checks its
        // range. At level 3 the health may lie between 30 + 2 * 5 = 40 and 30 + 2 * 11 = 52.
        const float step = (p.door->firstStateValue - 30) / (level - 1);
        EXPECT_GE(step, 5);
        EXPECT_LE(step, 11);
        EXPECT_EQ(step, std::floor(step)) << "a whole number per level";
    }
    // The remaining health must be filled after the raise; filled earlier, it would start at 30
    // and the upgrade would have no effect on the rocks.
    EXPECT_EQ(p.door->firstStateDamageValue, p.door->firstStateValue);
}

INSTANTIATE_TEST_SUITE_P(Levels, DoorToughenTest, ::testing::Values(1.0f, 3.0f, 8.0f));

// ---------------------------------------------------------------- a swaying door

TEST_F(DoorTest, AHitLetsASwayingDoorDriftAndTakingItStopsItsMovement) {
    DoorParts p = AddDoor();
    // Added before the first frame, so the mover is already on the door when the door's start step
    // runs.
    auto* mover = p.root->AddComponent<ObjectMovementController>();
    mover->isTriggerMovementOpen = true;
    engine.RunFrame();
    mover->MovementOpen(true);
    HitWith(p, 2);
    // A hit only switches the kind of movement and leaves the mover running; isOpen goes off when
    // the runner takes the door.
    EXPECT_FALSE(mover->isMoveOpen);
    EXPECT_TRUE(mover->isTriggerMove);
    RunnerThrough(p);
    EXPECT_FALSE(mover->isOpen);
}

}  // namespace
}  // namespace door_test
