// Money pick-ups: the runner touching one earns 10 times the income upgrade, leaves a free
// blast and a green "10$" behind, hides the glitter, removes the pick-up and tells the run
// report; aircraft and other colliders collect nothing.
#include "track/single_money_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "persistence/save_data.h"
#include "tests/track/door_scene.h"

namespace door_test {
namespace {

using Reusable::Save::SaveData;

// The runner is sent to this exact point. The sphere set up in SetUp is centred 0.8 above it with
// radius 0.6, so it spans heights 0.2 to 1.4.
constexpr Vec3 kMoneyAt{1, 0, 12};

class MoneyTest : public DoorSceneTest {
protected:
    void SetUp() override {
        DoorSceneTest::SetUp();
        // Lives in the template scene, so the search in Blasts(), which walks the active scene,
        // can meet only copies of it.
        blastTemplate = engine.TemplateScene().CreateGameObject("Blast");
        SingleMoneyController::onMoneyPicked.Add([this] { ++picked; });
        pickUp = engine.ActiveScene().CreateGameObject("Money");
        pickUp->transform()->SetPosition(kMoneyAt);
        auto* volume = pickUp->AddComponent<platform::SphereCollider>();
        volume->SetIsTrigger(true);
        volume->SetCenter({0, 0.8f, 0});
        volume->SetRadius(0.6f);
        money = pickUp->AddComponent<SingleMoneyController>();
        money->moneyBlast = MakePrefab(blastTemplate, "prefabs/track/money_blast.json");
        // Outside the pick-up's tree, so it outlives the pick-up and shows what was done to it.
        sparkle = engine.ActiveScene()
                      .CreateGameObject("Sparkle")
                      ->AddComponent<platform::ParticleSystem>();
        money->sparkle = sparkle;
        engine.RunFrame();
        // Read after the first frame, so whatever the start steps do to the balance is already in
        // the baseline.
        balanceBefore = SaveData::MoneyValue();
    }

    // Finds blasts by the name a copy of the "Blast" template gets. Destroyed objects still listed
    // are skipped, but inactive ones count, so a blast that has switched itself off would still be
    // found.
    std::vector<GameObject*> Blasts() {
        std::vector<GameObject*> out;
        for (const auto& o : engine.ActiveScene().objects()) {
            if (o->name() == "Blast(Clone)" && o->IsAlive())
                out.push_back(o.get());
        }
        return out;
    }

    GameObject* blastTemplate = nullptr;
    GameObject* pickUp = nullptr;
    SingleMoneyController* money = nullptr;
    platform::ParticleSystem* sparkle = nullptr;
    float balanceBefore = 0;
    int picked = 0;
};

TEST_F(MoneyTest, TheRunnerEarnsTenAndThePickUpGoesAndTheReportHearsOfItOnce) {
    // A Ref turns false once its object is destroyed; the raw pickUp pointer must not be followed
    // after that.
    platform::Ref<GameObject> alive = pickUp;
    RunnerTo(kMoneyAt);
    EXPECT_FLOAT_EQ(SaveData::MoneyValue(), balanceBefore + 10);
    EXPECT_FLOAT_EQ(MoneyManager::Instance()->inGameMoney, 10);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(sparkle->gameObject()->activeSelf()) << "the glitter is hidden";
    EXPECT_EQ(picked, 1);
    // Still inside the 0.6 radius the volume had, so a pick-up left behind would be able to pay a
    // second time.
    RunnerTo(kMoneyAt + Vec3(0, 0, 0.3f));
    EXPECT_EQ(picked, 1);
    EXPECT_FLOAT_EQ(SaveData::MoneyValue(), balanceBefore + 10);
}

TEST_F(MoneyTest, ABlastStandsFreeWhereThePickUpWas) {
    RunnerTo(kMoneyAt);
    const std::vector<GameObject*> blasts = Blasts();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->transform()->parent(), nullptr);
    EXPECT_EQ(blasts[0]->transform()->position(), kMoneyAt);
    EXPECT_EQ(blasts[0]->transform()->rotation(), platform::Quat(1, 0, 0, 0));
}

TEST_F(MoneyTest, TheNumberShowsTenDollarsWhateverTheIncomeUpgradeAddsToTheBalance) {
    // Set after the pick-up's first frame, so the income has to be read when the money is earned.
    // Level 6 gives 1.5, and 10 * 1.5 = 15 reaches the balance while the label stays at 10.
    engine.prefs().SetFloat("IncomeLevel", 6);  // income 1 + 5 * 0.1
    RunnerTo(kMoneyAt);
    EXPECT_FLOAT_EQ(SaveData::MoneyValue(), balanceBefore + 15);
    const std::vector<platform::FloatingText*> shown = Numbers();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->displayText(), "10$");
    EXPECT_EQ(shown[0]->color, numbers->colorGreen);
    EXPECT_EQ(shown[0]->transform()->position(), kMoneyAt + Vec3(0, -1, 5));
}

TEST_F(MoneyTest, AircraftAndUntaggedBodiesCollectNothing) {
    PlaneAirCraft* plane = Aircraft(5);
    // The centre of the trigger sphere; the crate below sits 0.3 under it. Both overlap the
    // volume, so an unchanged balance means they were turned away, not that they missed.
    plane->transform()->SetPosition(kMoneyAt + Vec3(0, 0.8f, 0));
    GameObject* crate = engine.ActiveScene().CreateGameObject("Crate");
    crate->AddComponent<platform::BoxCollider>();
    crate->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    crate->transform()->SetPosition(kMoneyAt + Vec3(0, 0.5f, 0));
    platform::Ref<GameObject> alive = pickUp;
    StepPhysics();
    engine.RunSeconds(0.5);
    EXPECT_TRUE(alive);
    EXPECT_FLOAT_EQ(SaveData::MoneyValue(), balanceBefore);
    EXPECT_TRUE(Blasts().empty());
    EXPECT_TRUE(Numbers().empty());
    EXPECT_TRUE(sparkle->gameObject()->activeSelf());
    EXPECT_EQ(picked, 0);
}

// Runs the authored prefab instead of the hand-built pick-up, so its wiring is checked along with
// its behaviour.
class MoneyContent : public DoorSceneTest {
protected:
    // The engine comes from the base class, which is constructed before this member.
    TrackContent content{engine};
};

TEST_F(MoneyContent, TheAuthoredPickUpPaysAndLeavesABlastThatClearsItselfAway) {
    GameObject* copy = content.Place("prefabs/track/money.json", kMoneyAt);
    ASSERT_NE(copy, nullptr);
    auto* pickUp = copy->GetComponent<SingleMoneyController>();
    ASSERT_NE(pickUp, nullptr);
    ASSERT_TRUE(pickUp->sparkle);
    EXPECT_TRUE(pickUp->sparkle->transform()->IsChildOf(copy->transform()));
    auto* volume = copy->GetComponent<platform::Collider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
    engine.RunFrame();
    const float before = SaveData::MoneyValue();
    RunnerTo(kMoneyAt);
    EXPECT_FLOAT_EQ(SaveData::MoneyValue(), before + 10);
    // The authored glitter is a child of the pick-up and goes with it, which leaves the blast as
    // the particle system to find.
    auto* blast = engine.ActiveScene().FindObjectOfType<platform::ParticleSystem>();
    ASSERT_NE(blast, nullptr);
    EXPECT_TRUE(blast->isPlaying());
    // Held as a Ref so that the check after the wait can tell a parked blast, alive but inactive,
    // from a destroyed one.
    platform::Ref<GameObject> left = blast->gameObject();
    engine.RunSeconds(1.5);
    ASSERT_TRUE(left);
    EXPECT_FALSE(left->activeSelf()) << "the blast switches itself off, parked for the next one";
}

}  // namespace
}  // namespace door_test
