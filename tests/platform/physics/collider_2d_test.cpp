// Screen-space triggers: boxes placed from transform positions, enter/exit as an arrow sweeps
// over zones, the pair rule with Rigidbody2D, exit on disable, delivery to a parent body.
#include "platform/physics/collider_2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "tests/platform/ui/ui_test_scene.h"

namespace platform {
namespace {

std::vector<std::string>* g_journal = nullptr;

class Journal2D : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override { Note("Enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("Exit", other); }

private:
    void Note(const char* what, Collider2D& other) {
        if (g_journal != nullptr) {
            g_journal->push_back(gameObject()->name() + "." + what + "(" +
                                 other.gameObject()->name() + ")");
        }
    }
};

using Lines = std::vector<std::string>;

class Collider2DTest : public ::testing::Test {
protected:
    void SetUp() override { g_journal = &journal; }
    void TearDown() override { g_journal = nullptr; }

    // A zone 100 x 40 pixels wide centred at (x, 500), a trigger.
    GameObject* Zone(const std::string& name, float x) {
        GameObject* go = engine.ActiveScene().CreateGameObject(name);
        go->transform()->SetPosition({x, 500, 0});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize({100, 40});
        box->SetIsTrigger(true);
        go->AddComponent<Journal2D>();
        return go;
    }
    // The arrow's tip: a 30 x 10 box with a kinematic body.
    GameObject* Arrow(float x) {
        GameObject* go = engine.ActiveScene().CreateGameObject("arrow");
        go->transform()->SetPosition({x, 500, 0});
        go->AddComponent<BoxCollider2D>()->SetSize({30, 10});
        go->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
        go->AddComponent<Journal2D>();
        return go;
    }
    void Step() { engine.physics().FixedStep(Engine::kFixedStep); }
    Lines Take() {
        Lines out;
        out.swap(journal);
        return out;
    }

    std::vector<std::string> journal;
    Engine engine;
};

TEST_F(Collider2DTest, ArrowSweepingOverZonesEntersAndExitsEachInTurn) {
    Zone("x2", 100);  // covers x 50..150
    Zone("x5", 200);  // covers x 150..250
    GameObject* arrow = Arrow(0);
    Lines seen;
    for (float x = 0; x <= 300; x += 20) {
        arrow->transform()->SetPosition({x, 500, 0});
        Step();
        for (const std::string& line : Take()) seen.push_back(std::to_string(int(x)) + " " + line);
    }
    // The tip spans x - 15..x + 15; at x = 140 and 160 it touches both zones.
    EXPECT_EQ(seen, (Lines{"40 x2.Enter(arrow)", "40 arrow.Enter(x2)", "140 x5.Enter(arrow)",
                           "140 arrow.Enter(x5)", "180 x2.Exit(arrow)", "180 arrow.Exit(x2)",
                           "280 x5.Exit(arrow)", "280 arrow.Exit(x5)"}));
}

TEST_F(Collider2DTest, NoBodyOrNoTriggerMeansNoContact) {
    Zone("zone", 100);
    GameObject* tip = engine.ActiveScene().CreateGameObject("tip");
    tip->transform()->SetPosition({100, 500, 0});
    tip->AddComponent<BoxCollider2D>();
    tip->AddComponent<Journal2D>();
    Step();
    EXPECT_TRUE(Take().empty());
    GameObject* solid = Arrow(100);
    solid->GetComponent<Rigidbody2D>()->SetEnabled(false);
    Step();
    EXPECT_TRUE(Take().empty());
    solid->GetComponent<Rigidbody2D>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"zone.Enter(arrow)", "arrow.Enter(zone)"}));
}

TEST_F(Collider2DTest, BoxIsPlacedByPositionOffsetAndScale) {
    GameObject* go = engine.ActiveScene().CreateGameObject("panel");
    go->transform()->SetPosition({300, 400, 7});
    go->transform()->SetLocalScale({2, 0.5f, 1});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({50, 80});
    box->SetOffset({10, -20});
    const Aabb b = box->screenBox();
    EXPECT_EQ(b.min, Vec3(270, 370, 0));
    EXPECT_EQ(b.max, Vec3(370, 410, 0));
}

// A zone authored on the 1080 x 1920 reference canvas is drawn at half size on a 540 x 960
// screen, and its box must shrink with it, or an arrow enters it half a zone early.
TEST(Collider2DOnCanvas, BoxOfAnInterfaceElementTakesTheCanvasScale) {
    testing::UiScene ui({540, 960});
    RectTransform* zone = ui.AddRect("zone", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}});
    zone->transform()->SetLocalScale({2, 1, 1});
    auto* box = zone->gameObject()->AddComponent<BoxCollider2D>();
    box->SetSize({190, 130});
    box->SetOffset({10, 0});
    ui.Layout();
    const Aabb b = box->screenBox();
    // Centre: screen centre + 100 reference units at half scale + the offset at the element's
    // scale (2 x 0.5); half size 190 x 130 at (1, 0.5).
    EXPECT_EQ(b.min, Vec3(270 + 50 + 10 - 95, 480 - 32.5f, 0));
    EXPECT_EQ(b.max, Vec3(270 + 50 + 10 + 95, 480 + 32.5f, 0));
}

TEST_F(Collider2DTest, DisablingAZoneUnderTheArrowExitsAtOnce) {
    GameObject* zone = Zone("zone", 100);
    Arrow(100);
    Step();
    Take();
    zone->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"zone.Exit(arrow)", "arrow.Exit(zone)"}));
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(engine.physics().world2D().colliderCount(), 1);
}

TEST_F(Collider2DTest, ContactsReachTheObjectOfAParentBody) {
    Zone("zone", 100);
    GameObject* panel = engine.ActiveScene().CreateGameObject("panel");
    panel->AddComponent<Rigidbody2D>();
    panel->AddComponent<Journal2D>();
    GameObject* tip = engine.ActiveScene().CreateGameObject("tip", panel->transform());
    tip->transform()->SetPosition({100, 500, 0});
    tip->AddComponent<BoxCollider2D>();
    tip->AddComponent<Journal2D>();
    engine.RunFrames(2);  // frame time reaches one fixed step
    EXPECT_EQ(Take(), (Lines{"zone.Enter(tip)", "tip.Enter(zone)", "panel.Enter(zone)"}));
}

}  // namespace
}  // namespace platform
