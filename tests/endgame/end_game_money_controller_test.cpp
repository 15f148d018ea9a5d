// A money stack: Damage bobs the money up to local y 0.25 and back once (a repeat while it
// bobs is ignored); Explosion detaches the stack at once, keeping its place, and after the
// delay lets the money fall with its collider on and its attached effect hidden.
#include "endgame/end_game_money_controller.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/endgame/end_game_scene.h"

namespace endgame_test {
namespace {

// PlaceStack builds a money box and a glow under a stack root, which itself hangs from a displaced
// holder, and wires them to the controller before the first frame runs. The tests then call Damage
// or Explosion directly, with no collision involved. Each advances the engine in steps that land
// on either side of a moment of change and reads the transform, collider, body and glow in
// between.
struct Stack {
    GameObject* holder = nullptr;
    EndGameMoneyController* controller = nullptr;
    GameObject* money = nullptr;
    platform::BoxCollider* box = nullptr;
    platform::Rigidbody* body = nullptr;
    GameObject* effect = nullptr;
};

class EndGameMoneyTest : public EndGameSceneTest {
protected:
    Stack PlaceStack() {
        platform::Scene& scene = engine.ActiveScene();
        engine.BeginBuild();
        Stack s;
        s.holder = scene.CreateGameObject("Holder");
        // The holder is away from the origin, so the stack's local (0, 0, 1) is (2, 3, 31) in the
        // world. Detaching without converting to world space would make it jump to (0, 0, 1).
        s.holder->transform()->SetPosition({2, 3, 30});
        GameObject* root = scene.CreateGameObject("Stack", s.holder->transform());
        root->transform()->SetLocalPosition({0, 0, 1});
        s.controller = root->AddComponent<EndGameMoneyController>();
        s.money = AddBox(scene, root->transform(), "Money", {1, 0.3f, 0.6f})->gameObject();
        s.box = s.money->AddComponent<platform::BoxCollider>();
        // The box starts disabled and the body kinematic, so the money stays put until the
        // explosion changes both.
        s.box->SetEnabled(false);
        s.body = s.money->AddComponent<platform::Rigidbody>();
        s.body->SetIsKinematic(true);
        s.effect = scene.CreateGameObject("Glow", root->transform());
        s.controller->money = s.money;
        s.controller->partical = s.effect;
        s.controller->force = 5;
        s.controller->time = 0.2f;
        engine.EndBuild();
        engine.RunFrame();
        return s;
    }
};

TEST_F(EndGameMoneyTest, DamageBobsTheMoneyUpAndBackOnce) {
    Stack s = PlaceStack();
    s.controller->Damage();
    engine.RunSeconds(0.1);
    // This call falls halfway through the 0.2 second rise. Restarting the bob here would leave the
    // money short of 0.25 when the height is read 0.1 seconds later.
    s.controller->Damage();
    engine.RunSeconds(0.1);
    EXPECT_NEAR(s.money->transform()->localPosition().y, 0.25f, 1e-3f);
    // The total is now 0.45 seconds, enough for a 0.2 second rise and an equal return with a small
    // margin.
    engine.RunSeconds(0.25);
    EXPECT_NEAR(s.money->transform()->localPosition().y, 0, 1e-3f);
}

TEST_F(EndGameMoneyTest, ExplosionDetachesAtOnceAndDropsTheMoneyAfterTheDelay) {
    Stack s = PlaceStack();
    const platform::Transform* root = s.controller->transform();
    const Vec3 where = root->position();
    // Nothing advances the engine before the next two checks, so the detachment has to happen
    // inside the call and not in a later frame.
    s.controller->Explosion(0.5f);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(root->position(), where);
    // At 0.4 seconds the 0.5 second delay is still running, so body, collider and glow must be
    // unchanged. The later step reaches 0.55 and must find all three switched.
    engine.RunSeconds(0.4);
    EXPECT_TRUE(s.body->isKinematic());
    EXPECT_FALSE(s.box->enabled());
    EXPECT_TRUE(s.effect->activeSelf());
    engine.RunSeconds(0.15);
    EXPECT_FALSE(s.body->isKinematic());
    EXPECT_TRUE(s.box->enabled());
    EXPECT_FALSE(s.effect->activeSelf());
    EXPECT_LT(s.body->velocity().y, 0) << "pushed down";
}

}  // namespace
}  // namespace endgame_test
