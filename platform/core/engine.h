// The engine context and the frame loop. One Engine exists per game (or per test); it owns the
// scenes, the frame clock, the random source, the input state and every subsystem the frame
// phases drive. RunFrame (platform/frame/frame_loop.cpp) is the one place that fixes the order
// of a frame:
//   1. input: the back end's queued pointer events and keys; each event hit-tested by the UI
//      and its press, release and click callbacks run, in order
//   2. fixed steps of 0.02 s while time is owed: rigid bodies, then trigger contacts
//   3. pending Starts   4. Update   5. timed routines and delayed calls
//   6. both tween systems   7. LateUpdate   8. render, end-of-camera-render notifications
//   9. end of frame: destructions, then a requested scene load
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/event.h"
#include "platform/core/facades.h"
#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_loader.h"

namespace platform {

class Component;
class GameObject;
class Object;
class Scene;
class Transform;
class PhysicsWorld;
class TweenSystem;
class IdTweenSystem;
class UiEventSystem;
class Prefs;
class RenderRegistry;

struct EngineConfig {
    std::uint64_t seed = 1;
    Vec2 screenSize{540, 960};
    // Frame delta used when the caller does not pass a measured one (headless runs).
    double fixedFrameDelta = 1.0 / 60.0;
    std::string dataDir;  // empty: in-memory preferences, no files
};

// The parts of a frame a profiler can time apart: UI is input sampling with the UI hit test
// and pointer callbacks, scripts are Starts, Update and LateUpdate, routines include the
// delayed calls, render is the back end's draw (its render list), end of frame the
// destructions and a scene load.
enum class FramePhase { Ui, Physics, Scripts, Routines, Tweens, Render, EndOfFrame, Count };
inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::Count);

// Wall seconds spent in each phase, summed over the frames run while it is attached; the
// listener owns it and reads or clears it between frames.
struct FramePhaseTimes {
    double seconds[kFramePhaseCount] = {};
    std::uint64_t frames = 0;
};

class Engine {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxFrameDelta = 0.1;
    // The margin of every wait (routines, delayed calls, delayed destruction, fixed steps).
    static constexpr double kWaitEpsilon = RoutineScheduler::kWaitEpsilon;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame of the configured delta, or of a measured one (capped at kMaxFrameDelta).
    void RunFrame();
    void RunFrame(double measuredDelta);
    void RunFrames(int count);
    void RunSeconds(double seconds);

    // --- scenes
    Scene& ActiveScene();
    Scene& PersistentScene();
    Scene& TemplateScene();
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    void SetBuildList(std::vector<std::string> sceneNames);
    const std::vector<std::string>& BuildList() const;
    // Replaces the active scene at the end of the current frame.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    AsyncOperation* LoadSceneAsync(const std::string& name);
    AsyncOperation* LoadSceneAsync(int buildIndex);
    // Replaces the active scene right now (start-up and tests; never from inside a frame).
    void LoadSceneNow(const std::string& name);

    // --- lifetime
    void Destroy(Object* target, double delay = 0);
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Always a new copy, whose Awake and Start run.
    GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    // A copy from the copy pool (copy_pool.h): an idle copy of the template handed out again at
    // the pose, with the template's scale, switched on (its components hear OnEnable again,
    // never Awake or Start twice), else a new copy the pool keeps; so a one-shot effect made
    // once serves again without an allocation.
    GameObject* InstantiatePooled(const GameObject& original, const Vec3& position,
                                  const Quat& rotation);
    void DontDestroyOnLoad(GameObject* object);
    // Instead of destroying a copy made by InstantiatePooled, after `delay` seconds (at the end
    // of that frame) switches it off and gives it back to the pool. Any other object is
    // destroyed as by Destroy.
    void Park(GameObject* copy, double delay = 0);
    // Makes parked copies of a template ahead of play until it has `count` idle ones, so the
    // busiest moment of play finds them made. The copies stay switched off and asleep (their
    // Awake waits for their first use).
    void PrepareParked(const GameObject& original, int count);
    // While a builder creates objects their wake-up waits; the outermost end wakes them in
    // execution order, then creation order.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth_ > 0; }

    // --- application notifications, to every component that asks
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);
    void NotifyQuit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // --- clock
    double deltaTime() const { return deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double timeScale() const { return timeScale_; }
    void SetTimeScale(double s) { timeScale_ = s; }
    std::uint64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool paused() const { return paused_; }
    void SetPaused(bool p) { paused_ = p; }

    // --- services and subsystems
    std::mt19937_64& random() { return random_; }
    void Seed(std::uint64_t seed) { random_.seed(seed); }
    Input& input() { return input_; }
    // The input of a run without a window (tests, bots, replays), and of a window whose back
    // end hands the pointer to a bot.
    ScriptedInput& scriptedInput() { return scripted_; }
    void SetBackend(Backend* backend) { backend_ = backend; }
    Backend* backend() const { return backend_; }
    Vec2 screenSize() const;
    void SetScreenSize(Vec2 size) { config_.screenSize = size; }
    const EngineConfig& config() const { return config_; }
    PhysicsWorld& physics() { return *physics_; }
    TweenSystem& tweens() { return *tweens_; }
    IdTweenSystem& idTweens() { return *idTweens_; }
    UiEventSystem& ui() { return *ui_; }
    // Everything switched on that draws (renderers, particles, labels, cameras).
    RenderRegistry& render() { return *render_; }
    Prefs& prefs() { return *prefs_; }
    int lastDrawCalls() const { return lastDrawCalls_; }
    // Times each phase of the frames that follow into `times` (null: none, the default; a
    // frame then reads no clock).
    void SetPhaseTimes(FramePhaseTimes* times) { phaseTimes_ = times; }

    // --- hooks used by GameObject, Component and the routine code
    void OnComponentAttached(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnComponentEnabled(Component& component);
    void OnComponentDisabled(Component& component);
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopRoutines(const Component& owner);
    void AddDelayedCall(Component& owner, std::uint64_t key, std::function<void()> call,
                        double seconds);
    void CancelDelayedCalls(const Component& owner, std::uint64_t key, bool allKeys);
    bool HasDelayedCall(const Component& owner, std::uint64_t key) const;
    // Raised after the active camera has rendered the frame.
    Event<>& EndCameraRendering() { return endCameraRendering_; }

private:
    struct Impl;
    struct ImplDeleter {
        void operator()(Impl* impl) const;
    };
    // The subsystems the frame phases step, owned as one set that platform/frame builds, so
    // the core names none of their types; the accessors above read the pointers below.
    struct Systems;
    struct SystemsDeleter {
        void operator()(Systems* systems) const;
    };

    void CreateSystems();

    void SampleInput();
    void RunFixedSteps();
    void RunPendingStarts();
    void RunUpdates();
    void ResumeRoutines();
    void RunDelayedCalls();
    void AdvanceTweens();
    void RunLateUpdates();
    void Render();
    void EndOfFrame();

    void Wake(Component& component);
    void WakeAll(std::vector<Component*> components);
    void Sleep(Component& component);
    void DestroyNow(Object* target);
    void ParkNow(GameObject& copy);
    // A new copy of a template, in the pool before it wakes (a component parking its object in
    // Awake or OnEnable finds it).
    GameObject* NewPooledCopy(const GameObject& original);
    GameObject* TakeParked(const GameObject& original, const Vec3& position, const Quat& rotation);
    void DestroyObjectTree(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ApplySceneLoad();
    void RefreshRunsUpdate(Component& component);
    void RemoveDeadEntries();
    void DestroyScene(Scene& scene);
    void ReplaceActiveScene(const std::string& name, int buildIndex);
    template <class F>
    void ForEachComponent(F&& f);

    EngineConfig config_;
    std::unique_ptr<Impl, ImplDeleter> impl_;
    std::mt19937_64 random_;
    Input input_;
    ScriptedInput scripted_;
    RawInput frameInput_;  // the input phase's list, kept to reuse its storage
    Backend* backend_ = nullptr;
    std::unique_ptr<Systems, SystemsDeleter> systems_;
    PhysicsWorld* physics_ = nullptr;
    TweenSystem* tweens_ = nullptr;
    IdTweenSystem* idTweens_ = nullptr;
    UiEventSystem* ui_ = nullptr;
    RenderRegistry* render_ = nullptr;
    Prefs* prefs_ = nullptr;

    double deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, unscaledTime_ = 0;
    double timeScale_ = 1, fixedAccumulator_ = 0;
    std::uint64_t frameCount_ = 0, sequence_ = 0;
    int targetFrameRate_ = 60;
    int buildDepth_ = 0;
    int lastDrawCalls_ = 0;
    bool paused_ = false, quitRequested_ = false, inFrame_ = false;
    Event<> endCameraRendering_;
    FramePhaseTimes* phaseTimes_ = nullptr;
};

}  // namespace platform
