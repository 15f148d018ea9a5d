// Animators: clip choice by triggers (consumed once used) and bools, exit-time transitions,
// "Any" transitions, looping and once clips, tracks on children, colour and active tracks,
// freezing while disabled, and a clear report of a faulty state table.
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_graphic.h"

namespace platform {
namespace {

// Drives Animator components through whole engine frames and reads the result back from the
// transforms, images and active flags they move. Controllers are built in code, as tables of
// parameters, states, clips and transitions that refer to each other by name, with this helper
// making one keyed track. Tests assign the controller before the first frame; parameter changes
// then choose a new state when the next frame runs. An empty track path drives the animator's own
// object, any other path a child below it.
AnimationTrack Track(AnimatedProperty p, std::vector<ClipKey> keys, std::string path = "") {
    AnimationTrack t;
    t.path = std::move(path);
    t.property = p;
    t.keys = std::move(keys);
    return t;
}

// A wall: "Idle" bobs (loop), "Fall" drops it once when the trigger "Fall" fires; a bool
// "Open" swings it from Idle to "Swing" and back.
std::shared_ptr<AnimatorController> WallController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "wall";
    c->parameters = {{"Fall", AnimatorParameterType::Trigger, 0},
                     {"Open", AnimatorParameterType::Bool, 0}};
    // The first entry is the state an animator starts in. "Down" names no clip, which is valid: it
    // writes no pose, so whatever the previous clip left stays in place.
    c->states = {{"Idle", "bob", 1}, {"Fall", "fall", 1}, {"Swing", "swing", 1}, {"Down", "", 1}};
    // Rises to y 1 at 0.5 s and returns to its first value at 1 s, so the loop wraps without a
    // jump.
    AnimationClip bob{"bob",
                      1.0f,
                      true,
                      {Track(AnimatedProperty::LocalPosition,
                             {{0, {0, 0, 0, 0}}, {0.5f, {0, 1, 0, 0}}, {1, {0, 0, 0, 0}}})}};
    // Turns 90 degrees in 0.5 s, so halfway, at 0.25 s, x is 45.
    AnimationClip fall{
        "fall",
        0.5f,
        false,
        {Track(AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0, 0}}, {0.5f, {90, 0, 0, 0}}})}};
    AnimationClip swing{
        "swing",
        1.0f,
        false,
        {Track(AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0, 0}}, {1, {0, 90, 0, 0}}})}};
    c->clips = {bob, fall, swing};
    // Tests below edit these rows by index, so their order must hold. "Fall" to "Down" has no
    // condition and relies on its exit-time flag alone, which lets it fire once the clip has
    // played out.
    c->transitions = {
        {"Any", "Fall", {{"Fall", ConditionMode::If, 0}}, false, 1},
        {"Idle", "Swing", {{"Open", ConditionMode::If, 0}}, false, 1},
        {"Swing", "Idle", {{"Open", ConditionMode::IfNot, 0}}, false, 1},
        {"Fall", "Down", {}, true, 1},
    };
    return c;
}

// Gives each test its own engine with one animated wall. The pointers come from the engine's
// active scene and are not deleted here.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        wall = engine.ActiveScene().CreateGameObject("wall");
        animator = wall->AddComponent<Animator>();
        animator->controller = WallController();
    }
    Engine engine;
    GameObject* wall;
    Animator* animator;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndLoops) {
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // The bob moves 2 units a second near its peak, so the 0.05 tolerance allows about 0.025 s of
    // drift from the frame already run.
    engine.RunSeconds(0.5);
    EXPECT_NEAR(wall->transform()->localPosition().y, 1.0f, 0.05f);
    engine.RunSeconds(1.0);  // a full loop later: the same pose
    EXPECT_NEAR(wall->transform()->localPosition().y, 1.0f, 0.05f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerChoosesItsClipOnceAndIsConsumed) {
    engine.RunFrames(3);
    animator->SetTrigger("Fall");
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Fall");
    // At 180 degrees a second, the 3 degree tolerance covers about 0.017 s of frame rounding.
    engine.RunSeconds(0.25);
    EXPECT_NEAR(wall->transform()->localEulerAngles().x, 45.0f, 3.0f);
    engine.RunSeconds(0.5);  // the once clip ended: exit time takes it on
    EXPECT_EQ(animator->currentStateName(), "Down");
    EXPECT_NEAR(wall->transform()->localEulerAngles().x, 90.0f, 0.5f);  // last pose held
    // The trigger was used up: "Any" does not fire again from Down.
    engine.RunFrames(5);
    EXPECT_EQ(animator->currentStateName(), "Down");
}

TEST_F(AnimatorTest, HashedAndNamedParametersAreTheSame) {
    // The hash must be stable between calls, since callers may keep it in a static. Setting the
    // trigger by hash has to reach the parameter that the table declares by name.
    static const int kFall = Animator::StringToHash("Fall");
    EXPECT_EQ(kFall, Animator::StringToHash("Fall"));
    EXPECT_NE(kFall, Animator::StringToHash("Open"));
    engine.RunFrame();
    animator->SetTrigger(kFall);
    engine.RunFrame();
    EXPECT_TRUE(animator->IsInState("Fall"));
}

TEST_F(AnimatorTest, BoolsSwitchBackAndForth) {
    engine.RunFrame();
    animator->SetBool("Open", true);
    // The value reads back at once, but the state changes only when a frame evaluates the
    // transitions.
    EXPECT_TRUE(animator->GetBool("Open"));
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Swing");
    engine.RunFrames(5);
    EXPECT_EQ(animator->currentStateName(), "Swing");  // a bool stays set, unlike a trigger
    animator->SetBool("Open", false);
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnUnknownParameterIsIgnored) {
    engine.RunFrame();
    // Names absent from the table neither create a parameter nor disturb the current state;
    // reading such a bool gives false.
    animator->SetTrigger("Jump");
    animator->SetBool("Nope", true);
    engine.RunFrame();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Nope"));
    EXPECT_FALSE(animator->HasParameter(Animator::StringToHash("Jump")));
}

TEST_F(AnimatorTest, DisablingFreezesThePoseAndEnablingResumes) {
    // Stops the bob halfway up, near y 0.5, where a clip that kept running would visibly move.
    engine.RunSeconds(0.25);
    animator->SetEnabled(false);
    const Vec3 held = wall->transform()->localPosition();
    const float time = animator->stateTime();
    // Half a second on, a running bob would be near y 0.5 again on its way down, so the state time
    // is what clearly tells a frozen clip from a moving one.
    engine.RunSeconds(0.5);
    EXPECT_EQ(wall->transform()->localPosition(), held);
    EXPECT_EQ(animator->stateTime(), time);
    animator->SetEnabled(true);
    engine.RunFrame();
    // A restart from zero would give about one frame's time, well below the held 0.25 s, so this
    // also proves that the clip resumes where it stopped.
    EXPECT_GT(animator->stateTime(), time);
}

TEST(AnimatorTracks, DriveChildrenColourAlphaAndActive) {
    Engine engine;
    GameObject* root = engine.ActiveScene().CreateGameObject("hand");
    GameObject* icon = engine.ActiveScene().CreateGameObject("icon", root->transform());
    GameObject* hint = engine.ActiveScene().CreateGameObject("hint", root->transform());
    auto* image = icon->AddComponent<Image>();
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"TapToSpeed", AnimatorParameterType::Bool, 0}};
    // "Hold" has no clip, so nothing is animated until the bool moves the animator to "Tap".
    c->states = {{"Hold", "", 1}, {"Tap", "tap", 1}};
    // Alpha and Active tracks use only the first component of a key, Color all four. The last
    // track points at a child that does not exist, and the other tracks must still apply.
    c->clips = {
        {"tap",
         1.0f,
         false,
         {Track(AnimatedProperty::Alpha, {{0, {1, 0, 0, 0}}, {1, {0, 0, 0, 0}}}, "icon"),
          Track(AnimatedProperty::Color, {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}}, "icon"),
          Track(AnimatedProperty::Active, {{0, {1, 0, 0, 0}}, {0.5f, {0, 0, 0, 0}}}, "hint"),
          Track(AnimatedProperty::LocalScale, {{0, {1, 1, 1, 0}}}, "missing/child")}}};
    c->transitions = {{"Hold", "Tap", {{"TapToSpeed", ConditionMode::If, 0}}, false, 1}};
    auto* animator = root->AddComponent<Animator>();
    animator->controller = c;
    engine.RunFrame();
    animator->SetBool("TapToSpeed", true);
    engine.RunFrame();
    // A quarter of the way from red to blue gives r 0.75 and b 0.25. The hint's off key at 0.5 s
    // is still ahead; the next 0.5 s run passes it.
    engine.RunSeconds(0.25);
    EXPECT_TRUE(hint->activeSelf());
    // Tracks apply in list order: the colour track wins over the alpha track for alpha.
    EXPECT_NEAR(image->color.r, 0.75f, 0.03f);
    EXPECT_NEAR(image->color.b, 0.25f, 0.03f);
    engine.RunSeconds(0.5);
    EXPECT_FALSE(hint->activeSelf());
}

TEST(AnimatorTracks, LocalPositionOnAnInterfaceObjectMovesItsAnchoredPosition) {
    Engine engine;
    GameObject* arrow = engine.ActiveScene().CreateGameObject("arrow");
    auto* rt = arrow->AddComponent<RectTransform>();
    auto c = std::make_shared<AnimatorController>();
    // With no parameters or transitions, the single state plays from the start.
    c->states = {{"Sweep", "sweep", 1}};
    c->clips = {{"sweep",
                 2.0f,
                 true,
                 {Track(AnimatedProperty::LocalPosition,
                        {{0, {-300, 0, 0, 0}}, {1, {300, 0, 0, 0}}, {2, {-300, 0, 0, 0}}})}}};
    arrow->AddComponent<Animator>()->controller = c;
    engine.RunSeconds(0.5);
    // The sweep covers 600 units a second and crosses 0 at 0.5 s, so 12 units allow 0.02 s of
    // timing error.
    EXPECT_NEAR(rt->anchoredPosition.x, 0, 12);
}

TEST(AnimatorController, ValidateNamesTheFault) {
    // Each edit breaks a sound table in one place. The lambdas capture nothing, so they convert to
    // plain function pointers.
    struct Case {
        void (*edit)(AnimatorController&);
        const char* fault;
    };
    const Case cases[] = {
        {[](AnimatorController& c) { c.transitions[1].to = "Swim"; },
         "transition 1 names unknown state \"Swim\""},
        {[](AnimatorController& c) { c.transitions[0].conditions[0].parameter = "Fal"; },
         "transition 0 names unknown parameter \"Fal\""},
        {[](AnimatorController& c) { c.states[2].clip = "dance"; },
         "state \"Swing\" names unknown clip \"dance\""},
        {[](AnimatorController& c) { c.transitions[3].hasExitTime = false; },
         "transition 3 needs a condition or an exit time"},
        {[](AnimatorController& c) {
             c.transitions[1].conditions[0].mode = ConditionMode::Greater;
         },
         "transition 1 tests \"Open\" in a way its type does not allow"},
        {[](AnimatorController& c) { c.states[1].name = "Idle"; },
         "state name \"Idle\" is used twice"},
    };
    // The unedited table must pass, otherwise a case could report a fault it did not introduce.
    EXPECT_EQ(WallController()->Validate(), "");
    for (const auto& k : cases) {
        // A fresh table for each case keeps one edit from leaking into the next.
        auto c = WallController();
        k.edit(*c);
        // The whole text is compared, so just one fault may be reported. Renaming "Fall" to "Idle"
        // also leaves transitions 0 and 3 naming a missing state, yet the duplicate name is what
        // must be returned.
        EXPECT_EQ(c->Validate(), k.fault);
    }
}

TEST(AnimatorController, AFaultyTableIsLoggedAndItsBadTransitionSkipped) {
    Engine engine;
    // Capturing starts before the animator gets its controller, so the report is caught whenever
    // the table is checked.
    LogCapture capture;
    auto c = WallController();
    c->transitions[1].to = "Swim";
    GameObject* go = engine.ActiveScene().CreateGameObject("wall");
    auto* animator = go->AddComponent<Animator>();
    animator->controller = c;
    // Makes the condition of the broken transition true, so staying in "Idle" shows that the
    // transition was skipped and not merely unmet.
    animator->SetBool("Open", true);
    engine.RunFrames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(capture.Contains("controller \"wall\": transition 1 names unknown state \"Swim\""));
}

}  // namespace
}  // namespace platform
