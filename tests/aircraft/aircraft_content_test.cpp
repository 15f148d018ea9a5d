// The squad's authored content: the aircraft template (six models of rising size, each with a
// trail, two labels, collider and kinematic body), the thresholds against the power upgrade,
// the explosion that removes itself, the runway with six models (each larger, fuller and of
// another deck colour than the last) and six points, the queue with its lerping slots and the
// killer, and a pool that does not grow in a minute at the highest fire rate and the longest
// range the upgrades reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "aircraft/pist_model_changer.h"
#include "aircraft/plane_killer.h"
#include "aircraft/register_types.h"
#include "aircraft/spawn_point_lerp.h"
#include "economy/register_types.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/frame/register_types.h"
#include "platform/render/mesh.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/services/prefs.h"
#include "tests/fixtures/aircraft_fixture.h"

namespace aircraft_test {
namespace {

class AircraftContent : public AircraftLevel {
protected:
    void SetUp() override {
        platform::RegisterPlatformTypes(registry);
        RegisterEconomyTypes(registry);
        RegisterAircraftTypes(registry);
        content =
            std::make_unique<platform::ContentLibrary>(registry, WINGRUN_SOURCE_CONTENT, &engine);
    }
    platform::Prefab Load(const std::string& path) {
        platform::Prefab p = content->LoadPrefab(path);
        for (const std::string& e : content->Errors()) ADD_FAILURE() << e;
        return p;
    }
    template <class T>
    const T* LoadAsset(const std::string& path) {
        platform::AssetRef<T> a = content->LoadAsset<T>(path);
        for (const std::string& e : content->Errors()) ADD_FAILURE() << e;
        keep.push_back(std::shared_ptr<const void>(a.Get(), [a](const void*) {}));
        return a.Get();
    }
    // The largest extent of the meshes under a model, in the model's parent space.
    // The vertex colour that covers the most area: a runway's deck.
    static platform::Vec4 LargestColour(const platform::Mesh& mesh) {
        std::vector<std::pair<platform::Vec4, float>> areas;
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const auto& v = mesh.vertices;
            const auto a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
            const float area = glm::length(glm::cross(v[b] - v[a], v[c] - v[a])) / 2;
            const platform::Vec4 colour = mesh.colors[a];
            auto it = std::find_if(areas.begin(), areas.end(),
                                   [&](const auto& e) { return e.first == colour; });
            if (it == areas.end())
                areas.emplace_back(colour, area);
            else
                it->second += area;
        }
        return std::max_element(areas.begin(), areas.end(),
                                [](const auto& x, const auto& y) { return x.second < y.second; })
            ->first;
    }

    static float ModelSize(const platform::GameObject& model) {
        platform::Bounds b;
        bool first = true;
        for (auto* r : model.GetComponentsInChildren<platform::MeshRenderer>(true)) {
            const platform::Bounds rb = r->bounds();
            if (first)
                b = rb;
            else
                b.Encapsulate(rb);
            first = false;
        }
        return std::max({b.size().x, b.size().y, b.size().z});
    }

    platform::TypeRegistry registry;
    std::unique_ptr<platform::ContentLibrary> content;
    std::vector<std::shared_ptr<const void>> keep;
};

TEST_F(AircraftContent, TheAircraftTemplateHasSixModelsOfRisingSizeAndDetailEachWithATrail) {
    platform::Prefab prefab = Load("prefabs/aircraft/aircraft.json");
    ASSERT_TRUE(prefab);
    platform::GameObject* copy = platform::Instantiate(prefab);
    auto* plane = copy->GetComponent<PlaneAirCraft>();
    ASSERT_NE(plane, nullptr);
    AircraftParts p = PartsOf(plane);
    ASSERT_EQ(p.types.size(), 6u);
    ASSERT_NE(p.collider, nullptr);
    EXPECT_TRUE(p.collider->isTrigger());
    auto* body = copy->GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NE(p.horizontal, nullptr);
    EXPECT_NE(p.vertical, nullptr);
    EXPECT_NE(plane->HitEffect(), nullptr);
    float lastSize = 0;
    std::set<const platform::Mesh*> earlierMeshes;
    for (int i = 0; i < 6; ++i) {
        AirCraftType* t = p.types[static_cast<std::size_t>(i)];
        EXPECT_EQ(t->type, static_cast<AirCraftTypes>(i));
        ASSERT_NE(t->trail.Get(), nullptr) << "Type" << i + 1;
        EXPECT_FALSE(t->trail->enabled()) << "trails start off";
        // Models are switched on one after another and not hidden again. This does not disturb the
        // sizes, because each measurement covers only the subtree of its own model.
        t->gameObject()->SetActive(true);
        const float size = ModelSize(*t->gameObject());
        // The factor asks for more than five percent growth per step: after a size of 2.0 the next
        // model must exceed 2.1. With lastSize starting at 0, the first model only has to have
        // some size.
        EXPECT_GT(size, lastSize * 1.05f) << "Type" << i + 1 << " is not clearly larger";
        // Each type is an aircraft of its own: its body model is none of the earlier types'.
        const auto* model = t->transform()->Find("Model");
        ASSERT_NE(model, nullptr) << "Type" << i + 1;
        const platform::Mesh* mesh =
            model->gameObject()->GetComponent<platform::MeshFilter>()->sharedMesh.get();
        ASSERT_NE(mesh, nullptr) << "Type" << i + 1;
        // Meshes are compared by address, so this catches two types that share one mesh object,
        // even if they are scaled differently.
        EXPECT_EQ(earlierMeshes.count(mesh), 0u) << "Type" << i + 1 << " repeats a model";
        earlierMeshes.insert(mesh);
        lastSize = size;
    }
}

TEST_F(AircraftContent, ThresholdsRiseAndSpreadThePowerUpgradeOverTheModels) {
    const auto* data = LoadAsset<AirCraftsLevelData>("data/aircraft/aircrafts_level_data.json");
    const auto* power = LoadAsset<IncrementalItem>("data/upgrades/4_power.json");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(power, nullptr);
    EXPECT_LT(data->level2, data->level3);
    EXPECT_LT(data->level3, data->level4);
    EXPECT_LT(data->level4, data->level5);
    EXPECT_LT(data->level5, data->level6);
    // Buying power from level 1 to its highest level walks through Type1 to Type5; Type6 is
    // for the stronger aircraft that hangars hand over.
    std::array<bool, 6> seen{};
    for (int level = 1; level <= static_cast<int>(power->MaxLevel()); ++level) {
        // Level 1 is the bare initial value, hence level - 1 steps. With an initial value of 10
        // and a step of 5, level 3 would give 10 + 2 * 5 = 20.
        const float value =
            power->InitialValue + static_cast<float>(level - 1) * power->IncreaseValuePerLevel();
        // The last argument is the type returned when no threshold test holds. The resulting enum
        // value serves directly as the index into seen.
        seen[static_cast<std::size_t>(
            AirCraftModelChanger::TypeForDamage(value, *data, AirCraftTypes::Type1))] = true;
    }
    for (int t = 0; t < 5; ++t) EXPECT_TRUE(seen[static_cast<std::size_t>(t)]) << "Type" << t + 1;
}

TEST_F(AircraftContent, TheExplosionRemovesItself) {
    platform::Prefab prefab = Load("prefabs/aircraft/explosion.json");
    ASSERT_TRUE(prefab);
    // The checked reference turns false once the object is destroyed, which a raw pointer could
    // not show. The test needs both readings: true after 0.2 seconds and false after 2 more.
    platform::Ref<platform::GameObject> boom = platform::Instantiate(prefab);
    engine.RunSeconds(0.2);
    ASSERT_TRUE(boom);
    EXPECT_GT(boom->GetComponent<platform::ParticleSystem>()->particleCount(), 0);
    engine.RunSeconds(2);
    EXPECT_FALSE(boom);
}

TEST_F(AircraftContent, TheRunwayHasSixGrowingModelsAndSixClimbingPoints) {
    platform::Prefab prefab = Load("prefabs/aircraft/runway.json");
    ASSERT_TRUE(prefab);
    platform::GameObject* copy = platform::Instantiate(prefab);
    engine.RunFrame();
    auto* runwayCopy = copy->GetComponent<RunwayController>();
    ASSERT_NE(runwayCopy, nullptr);
    ASSERT_EQ(runwayCopy->pointTransforms.size(), 6u);
    for (std::size_t i = 1; i < 6; ++i) {
        EXPECT_GT(runwayCopy->points[i].z, runwayCopy->points[i - 1].z);
        EXPECT_GE(runwayCopy->points[i].y, runwayCopy->points[i - 1].y);
    }
    auto* pist = copy->GetComponentInChildren<PistModelChanger>();
    ASSERT_NE(pist, nullptr);
    ASSERT_EQ(pist->pistModelsList.size(), 6u);
    // An Evolve purchase must be seen at once: each level's runway is clearly larger, has more
    // to it and is decked in another colour than the one before.
    float lastSize = 0;
    int lastTriangles = 0;
    platform::Vec4 lastDeck{-1};
    for (std::size_t i = 0; i < 6; ++i) {
        PistType* m = pist->pistModelsList[i].Get();
        EXPECT_EQ(m->pistType, static_cast<PistTypes>(i));
        EXPECT_EQ(m->gameObject()->activeSelf(), i == 0) << "only the first runway shows";
        const float size = ModelSize(*m->gameObject());
        EXPECT_GT(size, lastSize * 1.1f) << "Runway" << i + 1 << " is not visibly larger";
        lastSize = size;
        const platform::Mesh& mesh =
            *m->gameObject()->GetComponentInChildren<platform::MeshFilter>(true)->sharedMesh;
        EXPECT_GT(mesh.triangleCount(), lastTriangles) << "Runway" << i + 1 << " adds nothing";
        lastTriangles = mesh.triangleCount();
        const platform::Vec4 deck = LargestColour(mesh);
        EXPECT_GT(glm::length(deck - lastDeck), 0.15f) << "Runway" << i + 1 << " keeps its colour";
        lastDeck = deck;
    }
}

TEST_F(AircraftContent, TheQueueSlotsTrailEachOtherAndTheKillerStandsAheadOfTheLongestReach) {
    platform::Prefab prefab = Load("prefabs/aircraft/aircraft_queue.json");
    ASSERT_TRUE(prefab);
    platform::GameObject* copy = platform::Instantiate(prefab);
    std::vector<SpawnPointLerp*> slotLerps = copy->GetComponentsInChildren<SpawnPointLerp>();
    ASSERT_EQ(slotLerps.size(), 4u);
    // The link has to stay empty in the prefab because its target lies in another prefab.
    // BuildLevelFromContent sets it to the runway's QueueNode after both copies exist.
    EXPECT_FALSE(slotLerps[0]->connectedNode) << "the scene ties slot 0 to the runway";
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(slotLerps[i]->connectedNode.Get(), slotLerps[i - 1]->transform());
        EXPECT_LT(slotLerps[i]->transform()->localPosition().z,
                  slotLerps[i - 1]->transform()->localPosition().z);
    }
    auto* killer = copy->GetComponentInChildren<PlaneKiller>();
    ASSERT_NE(killer, nullptr);
    const auto* range = LoadAsset<IncrementalItem>("data/upgrades/0_fire_range.json");
    // The longest reach is the runner's own maximum plus the upgrade at its top level. If that is
    // 49.25, the range the pool test expects at level 20, the killer must stand beyond 58.25.
    const float longest = PlayerController::kMaxFireRange + range->InitialValue +
                          (range->MaxLevel() - 1) * range->IncreaseValuePerLevel();
    // A dive ends 3 units past the range; the runway adds a few units before the flight.
    EXPECT_GT(killer->transform()->localPosition().z, longest + 3 + 6);
}

class ContentSquad : public AircraftContent {
protected:
    // Both arguments are upgrade levels, not rates or distances. The scene builder stores them in
    // the preferences before the first frame, while the runner's own values are set to their
    // maximum.
    void BuildFromContent(float fireRateLevel, float fireRangeLevel) {
        ASSERT_TRUE(BuildLevelFromContent(
            *content, {.fireRateLevel = fireRateLevel, .fireRangeLevel = fireRangeLevel}));
        for (const std::string& e : content->Errors()) ADD_FAILURE() << e;
    }
};

TEST_F(ContentSquad, ThePoolNeverGrowsDuringAMinuteAtTheHighestFireRateAndRange) {
    const auto* rate = LoadAsset<IncrementalItem>("data/upgrades/1_fire_rate.json");
    const auto* range = LoadAsset<IncrementalItem>("data/upgrades/0_fire_range.json");
    ASSERT_TRUE(rate && range);
    BuildFromContent(rate->MaxLevel(), range->MaxLevel());
    const float highestRate = PlayerController::kMaxFireRate + rate->InitialValue +
                              (rate->MaxLevel() - 1) * rate->IncreaseValuePerLevel();
    ASSERT_NEAR(player->FireRate(), highestRate, 1e-4f);
    ASSERT_NEAR(player->FireRange(),
                PlayerController::kMaxFireRange + range->InitialValue +
                    (range->MaxLevel() - 1) * range->IncreaseValuePerLevel(),
                1e-4f);
    const int size = pool->Size();
    ASSERT_EQ(size, pool->count);
    Touch();
    std::size_t mostInUse = 0;
    for (int f = 0; f < 3600; ++f) {
        engine.RunFrame();
        mostInUse = std::max(mostInUse, pool->objectsInUse.size());
        ASSERT_EQ(pool->Size(), size) << "grew at frame " << f;
    }
    // A wait between launches ends on the first frame at or after it: at 60 frames a second
    // each launch takes a whole number of frames.
    const int framesPerLaunch = static_cast<int>(std::ceil(60.0f / highestRate));
    EXPECT_GE(squad->LaunchCount(), 3600 / framesPerLaunch - 1);
    // Room is left for the aircraft hangars park and keep (four a hangar).
    EXPECT_LE(mostInUse + 12, static_cast<std::size_t>(size));
}

TEST_F(ContentSquad, ALaunchTakesOffAlongTheAuthoredRunwayAndClimbsOut) {
    BuildFromContent(1, 1);
    // The aircraft is fetched before the touch, while it is still at the head of the queue.
    PlaneAirCraft* a = Queue(0);
    Touch();
    float lowest = 1e9f, highestDuringTakeOff = -1e9f;
    while (a->StateController()->currentState == &a->StateController()->LaunchState) {
        engine.RunFrame();
        // Heights are taken in the runway model's space, so neither the runner's movement nor the
        // runway's placement affects them.
        const Vec3 local =
            runwayModel->transform()->InverseTransformPoint(a->transform()->position());
        lowest = std::min(lowest, local.y);
        highestDuringTakeOff = std::max(highestDuringTakeOff, local.y);
        // The time limit makes a launch that never ends fail instead of looping forever.
        ASSERT_LT(engine.time(), 3.0);
    }
    EXPECT_GE(lowest, 0.1f) << "the aircraft sinks into the deck";
    // The maximum must match the last point's height, so the path may not overshoot it. If the
    // loop never ran, the maximum would still be -1e9 and this check would fail.
    EXPECT_NEAR(highestDuringTakeOff, runway->points[5].y, 0.05f);
    EXPECT_NEAR(glm::distance(a->transform()->position(),
                              runwayModel->transform()->TransformPoint(runway->points[5])),
                0, 0.05f);
    EXPECT_TRUE(a->MyCollider()->enabled());
    EXPECT_TRUE(a->airCraftModelChanger->ActiveModel()->trail->enabled());
}

}  // namespace
}  // namespace aircraft_test
