// The squad: four aircraft fill the slots at start, the front one launches at the fire rate
// from the first touch, the queue moves up and refills from the damage table in rotation, a
// hangar hand-over swaps aircraft into the back slots, and a power purchase sets every damage
// and pulses the queue.
#include "aircraft/player_aircraft_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/fixtures/aircraft_fixture.h"

namespace aircraft_test {
namespace {

class SquadTest : public AircraftLevel {
protected:
    // Frames (counted from the call) in which the squad launched, over `seconds`.
    std::vector<int> LaunchFrames(double seconds) {
        std::vector<int> frames;
        const int total = static_cast<int>(seconds * 60 + 0.5);
        int seen = squad->LaunchCount();
        for (int f = 0; f < total; ++f) {
            engine.RunFrame();
            if (squad->LaunchCount() != seen) {
                EXPECT_EQ(squad->LaunchCount(), seen + 1) << "two launches in one frame";
                seen = squad->LaunchCount();
                frames.push_back(f + 1);
            }
        }
        return frames;
    }

    // A hangar's parked aircraft of this damage, taken from the pool as the hangar does.
    std::vector<platform::Ref<PlaneAirCraft>> Hangar(int count, float damage) {
        std::vector<platform::Ref<PlaneAirCraft>> parked;
        for (int i = 0; i < count; ++i) {
            PlaneAirCraft* a = pool->GetFromPool();
            a->transform()->SetPosition({3, 0, 5.0f + static_cast<float>(i)});
            a->SetDamage(damage);
            a->damageTextChanger->ChangeText(true);
            parked.push_back(a);
        }
        return parked;
    }

    std::array<float, 4> QueueDamages() const {
        std::array<float, 4> d{};
        for (int i = 0; i < 4; ++i) d[static_cast<std::size_t>(i)] = Queue(i)->Damage();
        return d;
    }
};

TEST_F(SquadTest, StartFillsFourSlotsWithThePowerValue) {
    BuildLevel();
    ASSERT_EQ(squad->airCraftList.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        PlaneAirCraft* a = Queue(i);
        EXPECT_EQ(a->transform()->parent(), slots[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(glm::distance(a->transform()->position(), slots[i]->position()), 0, 1e-5f);
        EXPECT_FLOAT_EQ(a->Damage(), 10);
        EXPECT_EQ(a->StateController()->currentState, &a->StateController()->SpawnState);
        EXPECT_FLOAT_EQ(squad->airCraftPowers[static_cast<std::size_t>(i)], 10);
    }
    EXPECT_EQ(squad->powerIndex, 0);
    EXPECT_FALSE(squad->isShootStart);
    EXPECT_EQ(squad->LaunchCount(), 0);
}

TEST_F(SquadTest, WithFireRateTwoTheSquadLaunchesEveryHalfSecondFromTheFirstTouch) {
    BuildLevel({.fireRate = 2});
    engine.RunSeconds(1);
    EXPECT_EQ(squad->LaunchCount(), 0) << "nothing launches before the touch";
    Touch();
    EXPECT_EQ(squad->LaunchCount(), 1) << "the first aircraft goes in the touch itself";
    const std::vector<int> frames = LaunchFrames(3.05);
    ASSERT_EQ(frames.size(), 6u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i], 30 * static_cast<int>(i + 1)) << "launch " << i + 1;
    }
}

TEST_F(SquadTest, TheRateIsReadAgainBeforeEveryLaunch) {
    BuildLevel({.fireRate = 2});
    Touch();
    engine.RunFrames(10);
    player->fireRate = 3;  // a gate passed during the wait: this wait stays 0.5 s
    const std::vector<int> frames = LaunchFrames(1.2);
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], 20);
    EXPECT_EQ(frames[1] - frames[0], 20);
    EXPECT_EQ(frames[2] - frames[1], 20);
}

TEST_F(SquadTest, ClosingTheAttackStopsLaunching) {
    BuildLevel({.fireRate = 2});
    Touch();
    engine.RunSeconds(0.2);
    GameManager::OnAttack.Invoke(false);
    EXPECT_FALSE(squad->isShootStart);
    EXPECT_TRUE(LaunchFrames(2).empty());
    EXPECT_EQ(squad->LaunchCount(), 1);
}

TEST_F(SquadTest, ReopeningTheAttackDoesNotDoubleTheRate) {
    BuildLevel({.fireRate = 2});
    Touch();
    engine.RunSeconds(0.2);
    GameManager::OnAttack.Invoke(true);  // launches at once, and replaces the running loop
    EXPECT_EQ(squad->LaunchCount(), 2);
    const std::vector<int> frames = LaunchFrames(1.05);
    EXPECT_EQ(frames, (std::vector<int>{30, 60}));
}

TEST_F(SquadTest, AZeroFireRateLaunchesNothingUntilItRises) {
    BuildLevel({.fireRate = 0});
    Touch();
    engine.RunSeconds(1);
    EXPECT_EQ(squad->LaunchCount(), 0);
    player->fireRate = 2;
    engine.RunFrame();
    EXPECT_EQ(squad->LaunchCount(), 1);
}

TEST_F(SquadTest, ALaunchMovesTheQueueUpAndRefillsTheBackSlot) {
    BuildLevel();
    PlaneAirCraft* front = Queue(0);
    PlaneAirCraft* second = Queue(1);
    Touch();
    EXPECT_EQ(front->transform()->parent(), runwayModel->transform());
    EXPECT_EQ(front->StateController()->currentState, &front->StateController()->LaunchState);
    EXPECT_EQ(front->RunwayController(), runway);
    EXPECT_EQ(Queue(0), second);
    EXPECT_EQ(second->transform()->parent(), slots[0]);
    PlaneAirCraft* back = Queue(3);
    EXPECT_EQ(back->transform()->parent(), slots[3]);
    EXPECT_EQ(back->StateController()->currentState, &back->StateController()->SpawnState);
    EXPECT_EQ(squad->powerIndex, 1);
    engine.RunSeconds(0.2);
    EXPECT_NEAR(glm::length(second->transform()->localPosition()), 0, 1e-5f);
}

TEST_F(SquadTest, ALaunchedAircraftTakesOffFliesTheRangeDivesAndReturnsReset) {
    BuildLevel({.fireRate = 0.25f, .fireRange = 5, .runwayDuration = 0.5f});
    PlaneAirCraft* a = Queue(0);
    platform::Transform* t = a->transform();
    Touch();
    // Take-off: the local path along the runway points ends at the last one, then it flies.
    const Vec3 runwayEnd = runwayModel->transform()->TransformPoint(runway->points[5]);
    while (a->StateController()->currentState == &a->StateController()->LaunchState) {
        engine.RunFrame();
        ASSERT_LT(engine.time(), 2.0) << "the take-off never ended";
    }
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_NEAR(glm::distance(t->position(), runwayEnd), 0, 0.2f);
    const Vec3 flyStart = a->StateController()->FlyState.startPos;
    // Straight flight at 10 units per second (after the 0.2 s level-off it faces +z).
    engine.RunSeconds(0.25);
    const float z0 = t->position().z;
    engine.RunSeconds(0.1);
    EXPECT_NEAR(t->position().z - z0, 1.0f, 1e-3f);
    // The dive begins past the range and ends 3 units on at height 0.8; then the pool.
    float diveZ = 0;
    while (!a->StateController()->FlyState.hasDead) {
        diveZ = t->position().z + 10.0f * kFrame;
        engine.RunFrame();
    }
    EXPECT_GT(diveZ, flyStart.z + 5);
    EXPECT_LE(diveZ, flyStart.z + 5 + 10.0f * kFrame + 1e-4f);
    while (a->gameObject()->activeSelf()) engine.RunFrame();
    EXPECT_NEAR(t->position().y, 0.8f, 1e-3f);
    EXPECT_NEAR(t->position().z, diveZ + 3, 1e-3f);
    EXPECT_TRUE(pool->IsIdle(a));
    EXPECT_FLOAT_EQ(a->Damage(), 0);
    EXPECT_FALSE(a->MyCollider()->enabled());
    EXPECT_EQ(t->parent(), pool->transform());
}

TEST_F(SquadTest, WithPowerTenEveryLaunchedAircraftHasDamageTen) {
    BuildLevel({.fireRate = 3, .power = 10});
    std::vector<float> launched;
    Touch();
    for (int i = 0; i < 300; ++i) {
        for (const auto& ref : pool->objectsInUse) {
            PlaneAirCraft* a = ref.Get();
            if (a->StateController()->currentState == &a->StateController()->LaunchState) {
                EXPECT_FLOAT_EQ(a->Damage(), 10);
            }
        }
        engine.RunFrame();
    }
    EXPECT_GE(squad->LaunchCount(), 14);
}

TEST_F(SquadTest, AHangarOfTwoRotatesIntoTheDamageTable) {
    BuildLevel({.fireRate = 2, .power = 10, .swapAirCraftSpeed = 0.5f});
    Touch();
    engine.RunSeconds(0.25);
    // Launch 1 took entry 0; bring the index back to 0 as in the hangar example.
    squad->powerIndex = 0;
    ASSERT_EQ(squad->airCraftPowers, (std::array<float, 4>{10, 10, 10, 10}));
    auto hangar = Hangar(2, 30);
    PlaneAirCraft* replaced3 = Queue(3);
    PlaneAirCraft* replaced2 = Queue(2);
    PlaneAirCraft* kept1 = Queue(1);
    squad->AddNewAirCraftsToQueue(hangar, 2);
    EXPECT_FALSE(squad->isShootStart);
    EXPECT_TRUE(hangar[0]->damageTextChanger->dmgText->gameObject()->activeSelf());
    EXPECT_EQ(hangar[0]->transform()->parent(), slots[3]);
    EXPECT_EQ(hangar[1]->transform()->parent(), slots[2]);
    EXPECT_EQ(replaced3->transform()->parent(), squad->transform());
    const int before = squad->LaunchCount();
    engine.RunSeconds(0.55);
    // The swap is complete: slots 3 and 2 hold the hangar aircraft, the table has their damage.
    EXPECT_EQ(Queue(3), hangar[0].Get());
    EXPECT_EQ(Queue(2), hangar[1].Get());
    EXPECT_EQ(Queue(1), kept1);
    EXPECT_EQ(squad->airCraftPowers, (std::array<float, 4>{10, 10, 30, 30}));
    EXPECT_EQ(squad->powerIndex, 2);
    EXPECT_NEAR(glm::length(hangar[0]->transform()->localPosition()), 0, 1e-3f);
    EXPECT_NEAR(replaced3->transform()->localScale().x, 0, 1e-5f);
    EXPECT_NEAR(replaced2->transform()->localScale().x, 0, 1e-5f);
    EXPECT_FALSE(pool->IsIdle(replaced3)) << "replaced aircraft stay with the squad, shrunk";
    EXPECT_EQ(squad->LaunchCount(), before) << "no launch during the pause";
    // Launching resumes 0.6 s after the swap; the next four back-slot aircraft get 30, 30,
    // 10, 10.
    std::vector<float> entering;
    int seen = squad->LaunchCount();
    while (entering.size() < 4) {
        engine.RunFrame();
        if (squad->LaunchCount() != seen) {
            seen = squad->LaunchCount();
            entering.push_back(Queue(3)->Damage());
        }
        ASSERT_LT(engine.time(), 10.0);
    }
    EXPECT_EQ(entering, (std::vector<float>{30, 30, 10, 10}));
}

TEST_F(SquadTest, LaunchingResumesSwapPlusPointSixAfterTheHandOverEvenWhenClosed) {
    BuildLevel({.fireRate = 2, .swapAirCraftSpeed = 0.4f});
    squad->AddNewAirCraftsToQueue({}, 0);  // a hangar with nothing parked still pauses
    GameManager::OnAttack.Invoke(false);
    const std::vector<int> frames = LaunchFrames(1.1);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0], 60);
    EXPECT_TRUE(squad->isShootStart);
}

// The squad, the doors and the flag rolls all read the power upgrade by its role, so a call name
// renamed in content is reported but cannot give the squad a damage the doors do not expect.
TEST_F(SquadTest, SquadDamageFollowsThePowerRoleWhenItsCallNameIsRenamed) {
    platform::LogCapture log;
    BuildLevel({.power = 10, .powerCallName = "strength"});
    EXPECT_TRUE(log.Contains("must carry the call name \"power\"")) << "the rename is reported";
    EXPECT_EQ(squad->airCraftPowers, (std::array<float, 4>{10, 10, 10, 10}));
    engine.RunSeconds(0.5);
    upgrades->IncreaseLevel(IncrementalIndex::Power);
    InNextFrame([this] { game->TriggerPowerButton(); });
    EXPECT_EQ(squad->airCraftPowers, (std::array<float, 4>{15, 15, 15, 15}));
    EXPECT_EQ(UpgradeValues::Level(IncrementalIndex::Power), 2.0f) << "what the doors read";
}

TEST_F(SquadTest, TwoHangarsInARowResumeOnceAtTheSingleRate) {
    BuildLevel({.fireRate = 2, .swapAirCraftSpeed = 0.4f});
    Touch();
    squad->AddNewAirCraftsToQueue({}, 0);
    engine.RunSeconds(0.5);
    squad->AddNewAirCraftsToQueue({}, 0);
    const std::vector<int> frames = LaunchFrames(2.05);
    // The second pause decides: 1.0 s after it, then every 0.5 s; never two loops at once.
    EXPECT_EQ(frames, (std::vector<int>{60, 90, 120}));
}

TEST_F(SquadTest, MoreThanFourHangarAircraftAreCappedWithAWarning) {
    BuildLevel();
    platform::LogCapture log;
    squad->AddNewAirCraftsToQueue(Hangar(5, 30), 5);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    engine.RunSeconds(0.6);
    EXPECT_EQ(squad->airCraftPowers, (std::array<float, 4>{30, 30, 30, 30}));
    EXPECT_EQ(squad->airCraftList.size(), 4u);
}

TEST_F(SquadTest, APowerPurchaseSetsEveryDamageAndPulsesTheQueueFrontToBack) {
    BuildLevel({.power = 10});
    engine.RunSeconds(0.5);  // the start pulse is over
    upgrades->IncreaseLevel(IncrementalIndex::Power);
    InNextFrame([this] { game->TriggerPowerButton(); });  // the purchase, inside a frame
    EXPECT_EQ(squad->airCraftPowers, (std::array<float, 4>{15, 15, 15, 15}));
    EXPECT_EQ(QueueDamages(), (std::array<float, 4>{15, 15, 15, 15}));
    std::array<float, 4> peak{};
    std::array<int, 4> peakFrame{};
    for (int f = 1; f <= 40; ++f) {
        if (f > 1)
            engine.RunFrame();
        for (int i = 0; i < 4; ++i) {
            const float s = Queue(i)->transform()->localScale().x;
            if (s > peak[static_cast<std::size_t>(i)]) {
                peak[static_cast<std::size_t>(i)] = s;
                peakFrame[static_cast<std::size_t>(i)] = f;
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(peak[static_cast<std::size_t>(i)], 1.5f, 1e-3f) << "aircraft " << i;
        EXPECT_NEAR(Queue(i)->transform()->localScale().x, 1.0f, 1e-4f) << "aircraft " << i;
        if (i > 0) {
            EXPECT_EQ(peakFrame[i] - peakFrame[i - 1], 6) << "0.1 s apart";
        }
    }
}

TEST_F(SquadTest, ALaunchStopsAPulseWhereItIs) {
    BuildLevel({.fireRate = 2});
    engine.RunSeconds(0.5);
    game->TriggerPowerButton();
    engine.RunSeconds(0.12);
    Touch();  // the queue changes under the pulse
    PlaneAirCraft* last = Queue(3);
    float peak = 0;
    for (int f = 0; f < 29; ++f) {
        engine.RunFrame();
        peak = std::max(peak, last->transform()->localScale().x);
    }
    // The new back aircraft only plays its own spawn pop; the stopped wave never reaches it.
    EXPECT_NEAR(peak, 1.5f, 1e-3f);
    EXPECT_EQ(squad->LaunchCount(), 1);
}

}  // namespace
}  // namespace aircraft_test
