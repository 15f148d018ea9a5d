// The hit flash: the body's renderers draw whiter and brighter for the flash time and go back to
// exactly what they drew with (a shared material comes back shared, so the body batches with
// its kind again); a colour another piece writes during the flash stands; a hit during a flash
// starts it again; switching the body off ends it; each hit throws the burst.
#include "track/hit_flash.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"

namespace {

using platform::Color;
using platform::GameObject;

// Builds a target with two renderers that start from one material: the crate goes on drawing with
// it, while the pane gets a copy of its own, so a test can watch both ways a flash has to be
// undone. Whitening is off and brightness is 2, so a flash colour is the plain colour doubled
// unless a test sets whiten itself.
class HitFlashTest : public ::testing::Test {
protected:
    HitFlashTest() {
        shared->SetColor({0.4f, 0.2f, 0.1f, 1});
        GameObject* root = engine.ActiveScene().CreateGameObject("Target");
        flash = root->AddComponent<HitFlash>();
        flash->whiten = 0;
        flash->brightness = 2;
        flash->flashSeconds = 0.1f;
        GameObject* crate = engine.ActiveScene().CreateGameObject("Crate", root->transform());
        crate->AddComponent<platform::MeshFilter>();
        onShared = crate->AddComponent<platform::MeshRenderer>();
        onShared->SetSharedMaterial(shared);
        GameObject* pane = engine.ActiveScene().CreateGameObject("Pane", root->transform());
        pane->AddComponent<platform::MeshFilter>();
        ownPane = pane->AddComponent<platform::MeshRenderer>();
        ownPane->SetSharedMaterial(shared);
        // material() gives the pane its own copy before the colour is written. Writing through the
        // shared material would turn the crate green too and break the checks on {0.4, 0.2, 0.1}.
        ownPane->material()->SetColor({0, 0.4f, 0, 1});
        GameObject* sparks = engine.ActiveScene().CreateGameObject("Sparks", root->transform());
        burst = sparks->AddComponent<platform::ParticleSystem>();
        burst->playOnAwake = false;
        burst->startLifetime = 0.3f;
        // With no steady rate the particle count is just what the hits throw, and 0.3 s of life
        // lets a test outwait them.
        burst->rateOverTime = 0;
        flash->burst = burst;
        flash->burstCount = 12;
        engine.RunFrame();
    }

    platform::Engine engine;
    std::shared_ptr<platform::Material> shared = std::make_shared<platform::Material>();
    HitFlash* flash = nullptr;
    platform::MeshRenderer* onShared = nullptr;
    platform::MeshRenderer* ownPane = nullptr;
    platform::ParticleSystem* burst = nullptr;
};

TEST_F(HitFlashTest, TheBodyDrawsBrighterForTheFlashTimeThenAsBefore) {
    flash->Flash();
    EXPECT_TRUE(flash->IsFlashing());
    EXPECT_NE(onShared->sharedMaterial, shared) << "the shared material itself is never touched";
    // The three channels are doubled; alpha stays 1, so the flash does not scale it.
    EXPECT_EQ(onShared->sharedMaterial->color(), Color(0.8f, 0.4f, 0.2f, 1));
    EXPECT_EQ(shared->color(), Color(0.4f, 0.2f, 0.1f, 1));
    EXPECT_EQ(ownPane->material()->color(), Color(0, 0.8f, 0, 1));
    engine.RunSeconds(0.06);
    EXPECT_TRUE(flash->IsFlashing());
    engine.RunSeconds(0.06);
    EXPECT_FALSE(flash->IsFlashing());
    EXPECT_EQ(onShared->sharedMaterial, shared) << "back on the shared material, batching again";
    EXPECT_FALSE(onShared->hasMaterialInstance());
    EXPECT_EQ(ownPane->material()->color(), Color(0, 0.4f, 0, 1));
}

// A saturated colour cannot go white by multiplying alone: it is moved towards white first.
TEST_F(HitFlashTest, TheFlashMovesTheColourTowardsWhiteBeforeBrighteningIt) {
    flash->whiten = 0.5f;
    flash->Flash();
    const Color pane = ownPane->material()->color();
    // Red goes half way from 0 to 1, then doubles: 0.5, then 1. Green goes from 0.4 to 0.7, then
    // 1.4; brightening first would leave it at 0.9.
    EXPECT_NEAR(pane.r, 1.0f, 1e-5f);
    EXPECT_NEAR(pane.g, 1.4f, 1e-5f);
    EXPECT_NEAR(pane.b, 1.0f, 1e-5f);
    EXPECT_EQ(pane.a, 1);
}

TEST_F(HitFlashTest, AColourWrittenDuringTheFlashStandsAndTheNextHitBrightensIt) {
    flash->Flash();
    // The door turns red under fire while it flashes.
    ownPane->material()->SetColor({0.5f, 0, 0, 1});
    engine.RunSeconds(0.15);
    EXPECT_EQ(ownPane->material()->color(), Color(0.5f, 0, 0, 1));
    flash->Flash();
    // Written over the running flash, so the next hit has to take this green both as the colour to
    // brighten (0.3 to 0.6) and as the one to go back to.
    ownPane->material()->SetColor({0, 0.3f, 0, 1});
    flash->Flash();
    EXPECT_EQ(ownPane->material()->color(), Color(0, 0.6f, 0, 1)) << "the new colour flashes";
    engine.RunSeconds(0.15);
    EXPECT_EQ(ownPane->material()->color(), Color(0, 0.3f, 0, 1));
}

TEST_F(HitFlashTest, AHitDuringTheFlashStartsItAgainWithoutStackingBrightness) {
    flash->Flash();
    engine.RunSeconds(0.07);
    flash->Flash();
    // Still twice the resting colour; taking the flashing 0.8 as the base would give 1.6.
    EXPECT_EQ(onShared->sharedMaterial->color(), Color(0.8f, 0.4f, 0.2f, 1));
    // Now 0.14 s after the first hit but 0.07 s after the second; the next step reaches 0.12 s
    // after the second.
    engine.RunSeconds(0.07);
    EXPECT_TRUE(flash->IsFlashing()) << "the second hit's tenth of a second still runs";
    engine.RunSeconds(0.05);
    EXPECT_EQ(onShared->sharedMaterial, shared);
    EXPECT_EQ(ownPane->material()->color(), Color(0, 0.4f, 0, 1));
}

TEST_F(HitFlashTest, SwitchingTheBodyOffEndsTheFlash) {
    flash->Flash();
    // No frame runs between this call and the checks, so the flash has to be undone within the
    // call itself.
    flash->gameObject()->SetActive(false);
    EXPECT_FALSE(flash->IsFlashing());
    EXPECT_EQ(onShared->sharedMaterial, shared);
    EXPECT_EQ(ownPane->material()->color(), Color(0, 0.4f, 0, 1));
}

TEST_F(HitFlashTest, EachHitThrowsTheBurstWhoseSparksDieOut) {
    flash->Flash();
    EXPECT_EQ(burst->particleCount(), 12);
    // No frame has passed, so the first 12 sparks are still alive and the second burst has to add
    // to them.
    flash->Flash();
    EXPECT_EQ(burst->particleCount(), 24);
    engine.RunSeconds(0.4);
    EXPECT_EQ(burst->particleCount(), 0);
}

}  // namespace
