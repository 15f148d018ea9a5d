// The frame loop's contract: lifecycle order, Start before the first Update, destruction at the
// end of the frame, scene loads, and application notifications.
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// Drives an Engine frame by frame and checks the order in which it calls components. Recorder
// writes each callback, prefixed with its tag, through Note into the journal that g_journal points
// to; EngineTest sets that pointer before a test and clears it afterwards. A test builds objects
// in the active scene or registers scene builders, runs frames, then compares the journal or reads
// references, scene names and captured logs. Many tests clear the journal after the setup, so that
// only the later calls are compared.
std::vector<std::string>* g_journal = nullptr;
// Does nothing without a journal. TearDown clears the pointer before the fixture's members are
// destroyed, so callbacks made while the engine shuts down are dropped.
void Note(const std::string& s) {
    if (g_journal != nullptr)
        g_journal->push_back(s);
}

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void Awake() override { Note(tag_ + ".Awake"); }
    void OnEnable() override { Note(tag_ + ".OnEnable"); }
    void Start() override { Note(tag_ + ".Start"); }
    void Update() override { Note(tag_ + ".Update"); }
    void LateUpdate() override { Note(tag_ + ".LateUpdate"); }
    void OnDisable() override { Note(tag_ + ".OnDisable"); }
    void OnDestroy() override { Note(tag_ + ".OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(tag_ + (f ? ".Focus" : ".FocusLost")); }
    void OnApplicationQuit() override { Note(tag_ + ".Quit"); }

private:
    std::string tag_;
};

// Declares an execution order below that of a plain Recorder, which sets none, so its callbacks
// come first whatever the creation order. SceneLoadWakesInExecutionOrderThenFileOrder relies on
// this.
class Early : public Recorder {
public:
    static constexpr int kExecutionOrder = -50;
    Early() : Recorder("early") {}
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { g_journal = &journal; }
    void TearDown() override { g_journal = nullptr; }
    std::vector<std::string> journal;
    // Declared after journal, so it is destroyed first.
    Engine engine;
};

TEST_F(EngineTest, AddingToActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject* go = engine.ActiveScene().CreateGameObject("a");
    go->AddComponent<Recorder>();
    // Awake and OnEnable have run inside AddComponent, before any frame. Start waits for the first
    // frame and is not repeated in the second.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(EngineTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* go = engine.ActiveScene().CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    engine.RunFrame();
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate"}));
}

TEST_F(EngineTest, DisabledComponentIsAwokenButNeitherEnabledNorStarted) {
    GameObject* go = engine.ActiveScene().CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    // Drops the Awake and OnEnable entries that AddComponent has already caused. Disabling before
    // the first frame holds Start back, and it runs only once the component is enabled again.
    journal.clear();
    r->SetEnabled(false);
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable"}));
    r->SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate"}));
}

TEST_F(EngineTest, ParentDeactivationDisablesChildrenAndStopsTheirUpdates) {
    GameObject* parent = engine.ActiveScene().CreateGameObject("p");
    GameObject* child = engine.ActiveScene().CreateGameObject("c", parent->transform());
    child->AddComponent<Recorder>("c");
    engine.RunFrame();
    journal.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Deactivating the parent leaves the child's own flag alone; only the combined state changes,
    // and that is what stops its updates.
    EXPECT_TRUE(child->activeSelf());
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrameAndRefReadsNull) {
    GameObject* go = engine.ActiveScene().CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> objRef(go);
    engine.RunFrame();
    journal.clear();

    class Killer : public Component {
    public:
        GameObject* target = nullptr;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (target == nullptr)
                return;
            Destroy(target);
            // Reading the target straight after Destroy is valid because the object lives until
            // the end of the frame. The pointer is then cleared, since later updates would
            // otherwise touch an ended object.
            sawAliveAfterDestroy = target->IsAlive();
            target = nullptr;
        }
    };
    auto* killer = engine.ActiveScene().CreateGameObject("k")->AddComponent<Killer>();
    killer->target = go;
    engine.RunFrame();  // killer starts this frame and destroys in its Update
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    // The destroyed object still gets its LateUpdate in that frame; OnDisable and OnDestroy follow
    // it.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(engine.ActiveScene().Find("a"), nullptr);
}

// The tween steps trust their cached pointers while no object has ended since their last check.
TEST_F(EngineTest, EveryEndedObjectMovesTheEndedCountAndNothingElseDoes) {
    GameObject* go = engine.ActiveScene().CreateGameObject("a");
    go->AddComponent<Recorder>();
    engine.RunFrame();
    // Only the difference from this value is checked, so the test does not depend on what the
    // count was before.
    const std::uint64_t before = detail::EndedObjectCount();
    engine.RunFrames(3);
    EXPECT_EQ(detail::EndedObjectCount(), before);
    Destroy(go);
    engine.RunFrame();
    EXPECT_EQ(detail::EndedObjectCount(), before + 3) << "the object, its transform, its component";
}

TEST_F(EngineTest, DestroyWithDelayWaitsThatLong) {
    GameObject* go = engine.ActiveScene().CreateGameObject("a");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5);
    // A frame lasts 1/60 s by default, so 29 frames are about 0.483 s, short of the delay, and 31
    // are about 0.517 s, past it. The test steps over frame 30, where rounding could decide the
    // result.
    engine.RunFrames(29);
    EXPECT_TRUE(ref);
    engine.RunFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = engine.ActiveScene().CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    Destroy(r);
    engine.RunFrame();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(go->IsAlive());
}

TEST_F(EngineTest, SceneLoadWakesInExecutionOrderThenFileOrder) {
    // Inside a scene builder AddComponent does not wake the component at once. Waking waits until
    // the scene is built, which is what lets early go before x although it was created second; x
    // and y keep their creation order.
    engine.RegisterScene("level", [](Scene& s) {
        s.CreateGameObject("x")->AddComponent<Recorder>("x");
        s.CreateGameObject("e")->AddComponent<Early>();
        s.CreateGameObject("y")->AddComponent<Recorder>("y");
    });
    engine.LoadSceneNow("level");
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Awake", "early.OnEnable", "x.Awake",
                                                 "x.OnEnable", "y.Awake", "y.OnEnable"}));
    journal.clear();
    engine.RunFrame();
    // Entries 1 and 2 are the Starts of x and y, so index 3 shows that all three components start
    // before the first Update.
    EXPECT_EQ(journal[0], "early.Start");
    EXPECT_EQ(journal[3], "early.Update");
}

TEST_F(EngineTest, SceneLoadReplacesSceneAtEndOfFrameAndKeepsSurvivors) {
    engine.SetBuildList({"one", "two"});
    engine.RegisterScene("one", [](Scene& s) { s.CreateGameObject("inOne"); });
    engine.RegisterScene("two", [](Scene& s) { s.CreateGameObject("inTwo"); });
    engine.LoadSceneNow("one");
    GameObject* keeper = engine.ActiveScene().CreateGameObject("keeper");
    // Exempts keeper from the scene change, whereas inOne ends with its scene and its reference
    // reads null.
    DontDestroyOnLoad(keeper);
    Ref<GameObject> inOne(engine.ActiveScene().Find("inOne"));

    // The number is a zero-based index into the build list, so 1 means "two".
    SceneManager::LoadScene(1);
    EXPECT_EQ(engine.ActiveScene().name(), "one");  // not before the end of the frame
    engine.RunFrame();
    EXPECT_EQ(engine.ActiveScene().name(), "two");
    EXPECT_EQ(engine.ActiveScene().buildIndex(), 1);
    EXPECT_FALSE(inOne);
    EXPECT_NE(FindGameObject("keeper"), nullptr);
    EXPECT_NE(FindGameObject("inTwo"), nullptr);
}

TEST_F(EngineTest, AsyncLoadCompletesOnALaterFrame) {
    engine.RegisterScene("two", [](Scene& s) { s.CreateGameObject("inTwo"); });
    AsyncOperation* op = SceneManager::LoadSceneAsync("two");
    engine.RunFrame();
    // Unlike LoadScene, which has switched by the end of one frame, the async load needs a second
    // frame. The operation is read again after it is done, so it must stay valid past the switch.
    EXPECT_FALSE(op->isDone);
    engine.RunFrame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.ActiveScene().name(), "two");
}

TEST_F(EngineTest, UnknownSceneIsReportedAndTheCurrentSceneStays) {
    LogCapture log;
    engine.ActiveScene().CreateGameObject("still");
    SceneManager::LoadScene("nowhere");
    engine.RunFrame();
    EXPECT_TRUE(log.Contains("nowhere"));
    EXPECT_NE(FindGameObject("still"), nullptr);
    // No frame runs between this call and the count, so an unknown index is reported during the
    // call itself. The other error counted is the one for "nowhere".
    SceneManager::LoadScene(7);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// A scene of the build list that did not load (its file had faults) is not said to be missing
// from the build list.
TEST_F(EngineTest, AListedSceneThatFailedToLoadIsSaidToHaveFaults) {
    // Both names are listed but no builder is registered for them, which is how a scene whose file
    // failed to load appears to the engine.
    engine.SetBuildList({"Boot", "Game"});
    LogCapture log;
    SceneManager::LoadScene("Game");
    engine.RunFrame();
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Scene 'Game' couldn't be loaded because its content has faults"));
    EXPECT_FALSE(log.Contains("build settings"));
}

TEST_F(EngineTest, FocusAndQuitReachEnabledComponentsOfActiveObjects) {
    engine.ActiveScene().CreateGameObject("a")->AddComponent<Recorder>("a");
    GameObject* off = engine.ActiveScene().CreateGameObject("b");
    off->AddComponent<Recorder>("b");
    off->SetActive(false);
    // Removes the wake-up entries and b's OnDisable, leaving just the notifications to compare.
    journal.clear();
    engine.NotifyFocus(false);
    engine.NotifyQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FocusLost", "a.Quit"}));
}

TEST_F(EngineTest, ComponentsCreatedDuringUpdateStartOnTheNextFrame) {
    class Spawner : public Component {
    public:
        // The flag limits this to one new component; without it each frame would add another. The
        // component wakes during this Update, but its Start and first Update wait for the next
        // frame.
        void Update() override {
            if (!spawned)
                gameObject()->AddComponent<Recorder>("new");
            spawned = true;
        }
        bool spawned = false;
    };
    engine.ActiveScene().CreateGameObject("s")->AddComponent<Spawner>();
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"new.Awake", "new.OnEnable"}));
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"new.Awake", "new.OnEnable", "new.Start",
                                                 "new.Update", "new.LateUpdate"}));
}

TEST_F(EngineTest, TimeIsSecondsNotFrames) {
    engine.RunFrames(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    engine.RunFrame(0.5);  // capped at the maximum frame delta
    EXPECT_NEAR(engine.deltaTime(), Engine::kMaxFrameDelta, 1e-9);
    // Scaling applies to deltaTime alone: a 1/60 s frame at scale 0.5 gives 1/120 s, while
    // unscaledDeltaTime stays at 1/60 s.
    engine.SetTimeScale(0.5);
    engine.RunFrame();
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 120.0, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60.0, 1e-6);
}

}  // namespace
}  // namespace platform
