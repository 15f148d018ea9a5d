// The money carpet: each aircraft hit unrolls it by the share of its health (past 1 on the last
// hit), moves its two colliders and its label, plays the aircraft's hit effect and takes the
// aircraft back with an explosion; the hit that uses the health up plays the carpet's effect,
// and later aircraft fly through.
#include "track/roll_money.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas.h"
#include "tests/track/flag_scene.h"

namespace flag_test {
namespace {

// A carpet built part by part: the renderer, the hit box on the carpet's own object, the
// target's box on a child, the burst effect and the label on a world-space canvas.
struct CarpetParts {
    GameObject* root = nullptr;
    RollMoney* money = nullptr;
    platform::MeshRenderer* carpet = nullptr;
    platform::BoxCollider* hitBox = nullptr;
    platform::BoxCollider* targetBox = nullptr;
    platform::ParticleSystem* burst = nullptr;
    platform::RectTransform* hud = nullptr;

    float Roll() const {
        return carpet->sharedMaterial->GetFloat(platform::shader_ids::RollValue());
    }
};

class RollMoneyTest : public FlagTest {
protected:
    CarpetParts Carpet(float health) {
        BuildFlagLevel();
        platform::Scene& scene = engine.ActiveScene();
        engine.BeginBuild();  // everything wakes once it is wired, as a loaded template does
        CarpetParts p;
        p.root = scene.CreateGameObject("MoneyCarpet");
        p.root->transform()->SetPosition({0, 0, 15});
        p.hitBox = p.root->AddComponent<platform::BoxCollider>();
        p.hitBox->SetIsTrigger(true);
        p.hitBox->SetSize({3, 3, 1});
        p.money = p.root->AddComponent<RollMoney>();
        GameObject* carpet = scene.CreateGameObject("Carpet", p.root->transform());
        carpet->AddComponent<platform::MeshFilter>()->sharedMesh =
            platform::Mesh::Primitive(platform::PrimitiveType::Plane);
        p.carpet = carpet->AddComponent<platform::MeshRenderer>();
        p.carpet->sharedMaterial = std::make_shared<platform::Material>("Carpet");
        GameObject* target = scene.CreateGameObject("TargetBox", p.root->transform());
        p.targetBox = target->AddComponent<platform::BoxCollider>();
        p.targetBox->SetIsTrigger(true);
        GameObject* burst = scene.CreateGameObject("Burst", p.root->transform());
        p.burst = burst->AddComponent<platform::ParticleSystem>();
        p.burst->playOnAwake = false;
        auto* effect = burst->AddComponent<Effect>();
        effect->particle = p.burst;
        GameObject* hud = scene.CreateGameObject("Hud", p.root->transform());
        hud->transform()->SetLocalPosition({0, 2, 0});
        p.hud = hud->AddComponent<platform::RectTransform>();
        hud->AddComponent<platform::Canvas>()->renderMode = platform::RenderMode::WorldSpace;
        RollMoney& m = *p.money;
        m.myRenderer = p.carpet;
        m.myCollider = p.hitBox;
        m.myColliderForEndGame = p.targetBox;
        m.effect = effect;
        m.hud = p.hud;
        m.health = 99;  // authored; Init overwrites it
        m.Init(health);
        engine.EndBuild();
        engine.RunFrame();
        return p;
    }
    PlaneAirCraft* Hit(const CarpetParts& p, float damage) {
        return HitAt(p.hitBox->bounds().center, damage);
    }
    int Explosions() {
        int n = 0;
        for (GameObject* go : engine.ActiveScene().RootObjects())
            n += go->name() == "Explosion(Clone)" && go->activeSelf() ? 1 : 0;  // not parked
        return n;
    }
};

// Untouched carpets draw rolled up with the shared material, so the end road's many targets
// share one batch; the first hit moves the carpet onto its own material, which alone unrolls.
TEST_F(RollMoneyTest, AnUntouchedCarpetKeepsTheSharedMaterialAndTheFirstHitGivesItItsOwn) {
    CarpetParts p = Carpet(30);
    const std::shared_ptr<platform::Material> shared = p.carpet->sharedMaterial;
    EXPECT_FLOAT_EQ(p.Roll(), 0) << "rolled up";
    EXPECT_FLOAT_EQ(p.money->health, 30);
    EXPECT_FLOAT_EQ(p.money->maxHealth, 30);
    Hit(p, 10);
    ASSERT_NE(p.carpet->sharedMaterial, shared);
    EXPECT_EQ(p.carpet->sharedMaterial->shader, shared->shader);
    engine.RunSeconds(0.25);
    EXPECT_NEAR(p.Roll(), 1.0f / 3, 1e-4f);
    EXPECT_FLOAT_EQ(shared->GetFloat(platform::shader_ids::RollValue()), 0)
        << "the shared material stays rolled up for the other carpets";
    const std::shared_ptr<platform::Material> own = p.carpet->sharedMaterial;
    Hit(p, 10);
    EXPECT_EQ(p.carpet->sharedMaterial, own) << "later hits keep the same own material";
}

TEST_F(RollMoneyTest, HitsOf10And10And15UnrollByThirdsAndPastTheEndThenLetAircraftThrough) {
    CarpetParts p = Carpet(30);
    const float expected[] = {1.0f / 3, 2.0f / 3, 35.0f / 30};
    const float damages[] = {10, 10, 15};
    for (int i = 0; i < 3; ++i) {
        Hit(p, damages[i]);
        EXPECT_EQ(p.money->isDead, i == 2) << "hit " << i;
        EXPECT_EQ(p.burst->isPlaying(), i == 2) << "hit " << i;
        engine.RunSeconds(0.25);
        EXPECT_NEAR(p.Roll(), expected[i], 1e-4f) << "hit " << i;
    }
    const Vec3 hitCentre = p.hitBox->center();
    PlaneAirCraft* fourth = Hit(p, 10);
    EXPECT_TRUE(fourth->gameObject()->activeSelf()) << "flies through a used-up carpet";
    EXPECT_FALSE(pool->IsIdle(fourth));
    EXPECT_FLOAT_EQ(p.money->totalDamage, 35);
    EXPECT_TRUE(Near(p.hitBox->center(), hitCentre));
}

TEST_F(RollMoneyTest, EachHitMovesTheCollidersAndTheLabelAndConsumesTheAircraftWithABlast) {
    CarpetParts p = Carpet(30);
    const Vec3 hud = p.hud->transform()->position();
    const int blasts = Explosions();
    PlaneAirCraft* a = Hit(p, 5);
    PlaneAirCraft* b = Hit(p, 5);
    EXPECT_TRUE(Near(p.hitBox->center(), {1, 0, 0}));
    EXPECT_TRUE(Near(p.targetBox->center(), {0, 0, 0.4f}));
    engine.RunFrame();  // the label's move survives the layout pass
    EXPECT_TRUE(Near(p.hud->transform()->position(), hud + Vec3(0, 0, 0.2f)));
    for (PlaneAirCraft* plane : {a, b}) {
        EXPECT_TRUE(pool->IsIdle(plane));
    }
    EXPECT_EQ(Explosions(), blasts + 2);
    EXPECT_FLOAT_EQ(p.money->health, 20);
}

TEST_F(RollMoneyTest, TheHitAircraftPlaysItsHitEffect) {
    CarpetParts p = Carpet(30);
    PlaneAirCraft* plane = pool->GetFromPool();
    GameObject* spark = engine.ActiveScene().CreateGameObject("Spark", plane->transform());
    auto* hit = spark->AddComponent<platform::ParticleSystem>();
    hit->Stop(true, true);
    plane->hitEffect = hit;
    plane->SetDamage(5);
    plane->SetColliderEnabled(true);
    plane->transform()->SetPosition(p.hitBox->bounds().center);
    EXPECT_FALSE(hit->isPlaying());
    engine.RunFrames(2);
    EXPECT_TRUE(hit->isPlaying());
}

TEST_F(RollMoneyTest, TheShippedCarpetUnrollsTowardsTheRunnerAndItsHitBoxFollows) {
    BuildFlagLevel();
    platform::Prefab prefab = shipped.Load(engine, "prefabs/track/money_carpet.json");
    ASSERT_TRUE(prefab);
    GameObject* copy = platform::Instantiate(prefab);
    copy->transform()->SetPosition({0, 0, 15});
    auto* money = copy->GetComponent<RollMoney>();
    ASSERT_NE(money, nullptr);
    money->Init(30);
    engine.RunFrame();
    ASSERT_NE(money->myRenderer.Get(), nullptr);
    EXPECT_EQ(money->myRenderer->sharedMaterial->shader, "Carpet");
    ASSERT_NE(money->hud.Get(), nullptr);
    ASSERT_NE(money->effect.Get(), nullptr);
    ASSERT_NE(money->myColliderForEndGame.Get(), nullptr);
    // The carpet shows from its rolled end (mesh -z) to its unrolled end (mesh +z).
    const platform::Transform* carpet = money->myRenderer->transform();
    const Vec3 rolledEnd = carpet->TransformPoint({0, 0, -5});
    const Vec3 unrolledEnd = carpet->TransformPoint({0, 0, 5});
    EXPECT_NEAR(rolledEnd.z, 15, 0.05f) << "rolled up at the carpet's own position";
    EXPECT_LT(unrolledEnd.z, rolledEnd.z - 2) << "unrolls towards the runner";
    const float before = money->myCollider->bounds().center.z;
    HitAt(money->myCollider->bounds().center, 10);
    EXPECT_NEAR(money->myCollider->bounds().center.z, before - 0.5f, 1e-4f);
    engine.RunSeconds(0.25);
    EXPECT_NEAR(money->myRenderer->sharedMaterial->GetFloat(platform::shader_ids::RollValue()),
                1.0f / 3, 1e-4f);
}

}  // namespace
}  // namespace flag_test
