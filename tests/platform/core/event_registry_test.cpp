// The event registry: a component's subscriptions to static events go when the engine destroys
// it (on its own, with its object, with its scene, with the engine), whatever its OnDestroy
// forgot; a copy of an event joins the registry; other subscribers stay.
#include "platform/core/event_registry.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

struct Other {
    virtual ~Other() = default;
    int extra = 0;
};

// Subscribes in Awake and never unsubscribes. Component is its second base, so the registry
// has to find it by its Component part.
class Forgetful : public Other, public Component {
public:
    static inline Event<int> onValue;
    static inline int calls = 0;
    void Awake() override { onValue.Add(this, &Forgetful::Heard); }
    void Heard(int) { ++calls; }
};

class EventRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { Forgetful::calls = 0; }
    void TearDown() override { Forgetful::onValue.Clear(); }

    Forgetful* Subscriber(Engine& engine, const char* name) {
        return engine.ActiveScene().CreateGameObject(name)->AddComponent<Forgetful>();
    }
};

enum class Ending { Component, Object, SceneLoad, Engine };

class EventRegistryEndingTest : public EventRegistryTest,
                                public ::testing::WithParamInterface<Ending> {};

TEST_P(EventRegistryEndingTest, ADestroyedSubscriberIsNoLongerCalled) {
    int others = 0;
    Forgetful::onValue.Add([&](int) { ++others; });
    {
        auto engine = std::make_unique<Engine>();
        engine->RegisterScene("Next", [](Scene&) {});
        Forgetful* kept = Subscriber(*engine, "kept");
        Forgetful* gone = Subscriber(*engine, "gone");
        engine->RunFrame();
        ASSERT_EQ(Forgetful::onValue.Count(), 3u);
        switch (GetParam()) {
            case Ending::Component:
                Destroy(gone);
                break;
            case Ending::Object:
                Destroy(gone->gameObject());
                break;
            case Ending::SceneLoad:
                engine->LoadSceneNow("Next");
                break;
            case Ending::Engine:
                engine.reset();
                break;
        }
        if (engine)
            engine->RunFrame();
        Forgetful::onValue.Invoke(1);
        const bool keptLives = GetParam() == Ending::Component || GetParam() == Ending::Object;
        EXPECT_EQ(Forgetful::calls, keptLives ? 1 : 0);
        EXPECT_EQ(Forgetful::onValue.Count(), keptLives ? 2u : 1u);
        (void)kept;
    }
    EXPECT_EQ(others, 1) << "a subscriber that is no component stays";
}

INSTANTIATE_TEST_SUITE_P(Endings, EventRegistryEndingTest,
                         ::testing::Values(Ending::Component, Ending::Object, Ending::SceneLoad,
                                           Ending::Engine));

TEST_F(EventRegistryTest, EveryEventIsListedWhileItLivesAndResetClearsThemAll) {
    const std::size_t before = EventRegistry::Count();
    int calls = 0;
    {
        Event<> first;
        Event<> copy(first);
        EXPECT_EQ(EventRegistry::Count(), before + 2);
        copy.Add([&] { ++calls; });
        Forgetful::onValue.Add([&](int) { ++calls; });
        EventRegistry::Reset();
        copy.Invoke();
        Forgetful::onValue.Invoke(0);
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(EventRegistry::Count(), before);
}

}  // namespace
}  // namespace platform
