// Rows of pick-ups laid out at start: spawnCount items (rounded up, float rounding included)
// along +z at the creator's height plus the curve, each a child copy with no rotation, further
// rows seriesInterval higher; a row that could never end and a missing template are reported.
#include "track/collectable_creator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "tests/fixtures/test_assets.h"
#include "tests/track/door_scene.h"
#include "track/single_money_controller.h"

namespace {

using platform::Vec3;

// Runs the row-laying component inside a real engine frame and checks where the copies end up. A
// test builds a creator with AddCreator, may overwrite some of its fields, and then runs one
// frame, in which the creator lays its items as its own children. Placed reads those children back
// as world positions. Fields must therefore be set before RunFrame, and a log capture must exist
// before it too.
class CollectableCreatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The coin sits in the template scene, and its 45 degree turn makes the later no-rotation
        // check meaningful: a copy that kept the template's rotation would fail it.
        coin = engine.TemplateScene().CreateGameObject("Coin");
        coin->transform()->SetEulerAngles({0, 45, 0});
    }

    CollectableCreator* AddCreator(float count, float stepY, float stepZ, int rows = 1) {
        platform::GameObject* go = engine.ActiveScene().CreateGameObject("Row");
        go->transform()->SetPosition(kOrigin);
        // The component is added before its fields are filled in. That works because its start
        // step waits for the next frame.
        auto* creator = go->AddComponent<CollectableCreator>();
        creator->collectableTemplate = MakePrefab(coin, "prefabs/track/money.json");
        // A curve that is 0 from time 0 to 1, so items stay at the creator's height unless a test
        // swaps the curve.
        creator->spawnCurve = platform::AnimationCurve::Constant(0, 1, 0);
        creator->spawnCount = count;
        creator->spawnIntervalY = stepY;
        creator->spawnIntervalZ = stepZ;
        creator->seriesCount = rows;
        return creator;
    }

    std::vector<Vec3> Placed(const CollectableCreator& creator) const {
        std::vector<Vec3> out;
        // Positions come out in child order, and the tests index them by that order, so it has to
        // match the order of laying.
        for (const platform::Transform* child : creator.transform()->children()) {
            out.push_back(child->position());
        }
        return out;
    }

    // No coordinate is zero, so an item placed around the world origin instead of the creator
    // shows up on all three axes.
    static constexpr Vec3 kOrigin{1, 0.5f, 20};
    platform::Engine engine;
    platform::GameObject* coin = nullptr;
};

TEST_F(CollectableCreatorTest, FiveItemsOnAFlatCurveLieOnePointFiveApartAtTheCreatorsHeight) {
    CollectableCreator* creator = AddCreator(5, 0.2f, 1.5f);
    engine.RunFrame();
    const std::vector<Vec3> placed = Placed(*creator);
    ASSERT_EQ(placed.size(), 5u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Exact comparison is possible because 20 and multiples of 1.5 have exact float values;
        // the last item, i = 4, lies at z = 20 + 6 = 26.
        EXPECT_EQ(placed[i], kOrigin + Vec3(0, 0, 1.5f * static_cast<float>(i))) << i;
    }
    for (const platform::Transform* child : creator->transform()->children()) {
        EXPECT_EQ(child->gameObject()->name(), "Coin(Clone)");
        EXPECT_EQ(child->rotation(), platform::Quat(1, 0, 0, 0)) << "placed with no rotation";
    }
}

TEST_F(CollectableCreatorTest, EachFurtherRowLiesSeriesIntervalHigherAndStartsOver) {
    CollectableCreator* creator = AddCreator(5, 0.2f, 1.5f, 2);
    engine.RunFrame();
    const std::vector<Vec3> placed = Placed(*creator);
    ASSERT_EQ(placed.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i) {
        // Items 0 to 4 are the first row and 5 to 9 the second, so z starts over and only y
        // differs. AddCreator leaves seriesInterval alone, so the 2 is the component's default.
        EXPECT_EQ(placed[i + 5], placed[i] + Vec3(0, 2, 0)) << i;
    }
}

// count goes to spawnCount and step to spawnIntervalY, the distance between items in curve time;
// items is the number of children expected.
struct CountCase {
    float count;
    float step;
    std::size_t items;
};

class CollectableCountTest : public CollectableCreatorTest,
                             public ::testing::WithParamInterface<CountCase> {};

// The row's length and the running sum are 32-bit floats: 6 steps of 0.3 stay just short of
// 6 * 0.3, so a seventh item goes in.
TEST_P(CollectableCountTest, ARowHoldsTheCountRoundedUpAsTheFloatSumFallsShortOfTheLength) {
    const CountCase& c = GetParam();
    CollectableCreator* creator = AddCreator(c.count, c.step, 1);
    engine.RunFrame();
    EXPECT_EQ(Placed(*creator).size(), c.items);
    EXPECT_FLOAT_EQ(creator->curveLenght, c.count * c.step);
}

// With count 2.5 and step 1 the length is 2.5 and the sums 0, 1 and 2 lie below it, giving three
// items. A count or step of 0 gives length 0, which the starting sum does not lie below, so
// nothing is laid. Count 3 with step -0.5 gives -1.5, already passed at the start.
INSTANTIATE_TEST_SUITE_P(Cases, CollectableCountTest,
                         ::testing::Values(CountCase{5, 0.2f, 5}, CountCase{6, 0.2f, 6},
                                           CountCase{6, 0.3f, 7}, CountCase{2.5f, 1, 3},
                                           CountCase{0.1f, 1, 1}, CountCase{0, 0.2f, 0},
                                           CountCase{4, 0, 0}, CountCase{3, -0.5f, 0}));

TEST_F(CollectableCreatorTest, TheCurveLiftsEachItemByItsValueAtTheItemsCurveTime) {
    CollectableCreator* creator = AddCreator(4, 0.25f, 2);
    creator->spawnCurve = platform::AnimationCurve::Linear(0, 0, 1, 2);
    engine.RunFrame();
    const std::vector<Vec3> placed = Placed(*creator);
    ASSERT_EQ(placed.size(), 4u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // spawnIntervalY moves the item along the curve, not upwards: item 3 has t = 0.75, is
        // lifted by 1.5 and ends at y = 2.
        const float t = 0.25f * static_cast<float>(i);
        EXPECT_NEAR(placed[i].y, kOrigin.y + creator->spawnCurve.Evaluate(t), 1e-5f) << i;
        // Repeats the check with the line's height worked out by hand, so that a wrong Evaluate
        // cannot hide behind itself.
        EXPECT_NEAR(placed[i].y, kOrigin.y + 2 * t, 1e-5f) << i;
    }
}

TEST_F(CollectableCreatorTest, ARowThatCouldNeverReachItsLengthIsReportedAndLaysNothing) {
    // Two negatives give a positive length, -4 * -0.5 = 2, while the running sum would go 0, -0.5,
    // -1 and move away from it.
    CollectableCreator* creator = AddCreator(-4, -0.5f, 1);
    platform::LogCapture log;
    engine.RunFrame();
    EXPECT_TRUE(Placed(*creator).empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Row: CollectableCreator spawnIntervalY -0.5 must be above 0"));
}

TEST_F(CollectableCreatorTest, AMissingTemplateIsReportedAndLaysNothing) {
    CollectableCreator* creator = AddCreator(3, 1, 1);
    // Count 3 and step 1 would otherwise lay three items, so the empty row can be put down to the
    // missing template.
    creator->collectableTemplate = platform::Prefab();
    platform::LogCapture log;
    engine.RunFrame();
    EXPECT_TRUE(Placed(*creator).empty());
    EXPECT_TRUE(log.Contains("Row: CollectableCreator has no collectableTemplate"));
}

TEST_F(CollectableCreatorTest, TheAuthoredMoneyRowLaysPickUpsForwardInAGentleHump) {
    door_test::TrackContent content{engine};
    platform::GameObject* row = content.Place("prefabs/track/money_row.json", kOrigin);
    ASSERT_NE(row, nullptr);
    engine.RunFrame();
    auto* creator = row->GetComponent<CollectableCreator>();
    ASSERT_NE(creator, nullptr);
    EXPECT_TRUE(creator->isMoney);
    const std::vector<Vec3> placed = Placed(*creator);
    ASSERT_GE(placed.size(), 4u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_FLOAT_EQ(placed[i].x, kOrigin.x);
        // The spacing is read from the creator, so the authored value can change freely. A second
        // row would start z over and fail here.
        EXPECT_NEAR(placed[i].z, kOrigin.z + creator->spawnIntervalZ * static_cast<float>(i),
                    1e-4f);
        EXPECT_GE(placed[i].y, kOrigin.y) << "never below the row";
        EXPECT_LE(placed[i].y, kOrigin.y + 1) << "within the runner's reach";
    }
    for (const platform::Transform* child : creator->transform()->children()) {
        EXPECT_NE(child->gameObject()->GetComponent<SingleMoneyController>(), nullptr);
    }
}

}  // namespace
