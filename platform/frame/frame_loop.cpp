// The frame order and the subsystems its phases step. RunFrame is the one place that fixes the
// order of a frame; the engine context (platform/core/engine.h) declares it, and this file,
// which sees every subsystem, defines it so that nothing in the core includes a subsystem.
#include <algorithm>
#include <cassert>
#include <chrono>
#include <memory>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render_registry.h"
#include "platform/services/prefs.h"
#include "platform/tween/id_tween.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_event_system.h"

namespace platform {
namespace {
constexpr int kMaxFixedStepsPerFrame = 8;

// Adds the wall time since the last mark to a phase of the attached times; without times
// attached it reads no clock, so a frame nobody times pays one branch per phase.
class PhaseClock {
public:
    explicit PhaseClock(FramePhaseTimes* times) : times_(times) {
        if (times_ != nullptr)
            last_ = std::chrono::steady_clock::now();
    }
    void Mark(FramePhase phase) {
        if (times_ == nullptr)
            return;
        const auto now = std::chrono::steady_clock::now();
        times_->seconds[static_cast<int>(phase)] +=
            std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }
    ~PhaseClock() {
        if (times_ != nullptr)
            ++times_->frames;
    }

private:
    FramePhaseTimes* times_;
    std::chrono::steady_clock::time_point last_;
};
}  // namespace

// Declared first, so the preference store outlives every other subsystem; the rest go in the
// reverse of the order they were made in.
struct Engine::Systems {
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<TweenSystem> tweens;
    std::unique_ptr<IdTweenSystem> idTweens;
    std::unique_ptr<UiEventSystem> ui;
    std::unique_ptr<RenderRegistry> render;
};

void Engine::SystemsDeleter::operator()(Systems* systems) const {
    delete systems;
}

void Engine::CreateSystems() {
    auto systems = std::unique_ptr<Systems, SystemsDeleter>(new Systems);
    systems->physics = std::make_unique<PhysicsWorld>();
    systems->tweens = std::make_unique<TweenSystem>();
    systems->idTweens = std::make_unique<IdTweenSystem>();
    systems->ui = std::make_unique<UiEventSystem>();
    systems->render = std::make_unique<RenderRegistry>();
    systems->prefs = config_.dataDir.empty()
                         ? std::make_unique<Prefs>()
                         : std::make_unique<Prefs>(config_.dataDir + "/prefs.db");
    physics_ = systems->physics.get();
    tweens_ = systems->tweens.get();
    idTweens_ = systems->idTweens.get();
    ui_ = systems->ui.get();
    render_ = systems->render.get();
    prefs_ = systems->prefs.get();
    systems_ = std::move(systems);
}

void Engine::RunFrame() {
    RunFrame(config_.fixedFrameDelta);
}

void Engine::RunFrame(double measuredDelta) {
    assert(!inFrame_ && "RunFrame is not re-entrant");
    inFrame_ = true;
    ++frameCount_;
    unscaledDeltaTime_ = paused_ ? 0.0 : std::clamp(measuredDelta, 0.0, kMaxFrameDelta);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;

    PhaseClock clock(phaseTimes_);
    SampleInput();  // 1. the queued pointer events in order, each to the UI first
    clock.Mark(FramePhase::Ui);
    RunFixedSteps();  // 2. physics before behaviour, so Update sees this frame's contacts
    clock.Mark(FramePhase::Physics);
    RunPendingStarts();  // 3. Start runs once, before a component's first Update
    RunUpdates();        // 4. game logic, execution order then creation order
    clock.Mark(FramePhase::Scripts);
    ResumeRoutines();  // 5. waits count this frame's time; delayed calls share the clock
    RunDelayedCalls();
    clock.Mark(FramePhase::Routines);
    AdvanceTweens();  // 6. tweens move what Update decided, before the camera follows
    clock.Mark(FramePhase::Tweens);
    RunLateUpdates();  // 7. camera follow sees every object's final pose of the frame
    clock.Mark(FramePhase::Scripts);
    Render();  // 8. draw, then end-of-camera-render listeners
    clock.Mark(FramePhase::Render);
    EndOfFrame();  // 9. destructions, then a requested scene load
    clock.Mark(FramePhase::EndOfFrame);
    inFrame_ = false;
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void Engine::RunSeconds(double seconds) {
    const int frames = static_cast<int>(seconds / config_.fixedFrameDelta + 0.5);
    RunFrames(frames);
}

void Engine::SampleInput() {
    frameInput_.pointerEvents.clear();
    frameInput_.pointersDown = 0;
    frameInput_.keys = {};
    if (backend_ != nullptr) {
        backend_->PollInput(frameInput_);
    } else {
        scripted_.Poll(frameInput_);
    }
    input_.BeginFrame(frameInput_);
    // Each event is applied before it is routed: a handler reads the pointer where it pressed
    // or let go, and a press and release in one frame make a click.
    ui_->BeginRouting();
    for (const PointerEvent& event : frameInput_.pointerEvents) {
        input_.Apply(event);
        ui_->Route(event);
    }
    ui_->EndRouting(input_.pointerPosition());
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    while (fixedAccumulator_ + kWaitEpsilon >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
        physics_->FixedStep(kFixedStep);
        fixedAccumulator_ -= kFixedStep;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame)
        fixedAccumulator_ = 0;  // drop debt after a stall
}

void Engine::AdvanceTweens() {
    tweens_->Advance(deltaTime_);
    idTweens_->Advance(deltaTime_);
}

}  // namespace platform
