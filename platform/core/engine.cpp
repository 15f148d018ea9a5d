// The engine context's lifecycle and destruction: construction, wake-up order, Starts, Updates
// and LateUpdates, application notifications, the end-of-frame destructions. The frame order
// itself and the subsystems the phases step live in platform/frame/frame_loop.cpp; copies,
// scenes and routines in engine_copies.cpp, engine_scenes.cpp and engine_routines.cpp.
// Everything created or destroyed while a phase iterates is queued so that no list is changed
// under the loop walking it.
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/detail/engine_impl.h"
#include "platform/core/event_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {
namespace {
// The engine that Current() returns. The constructor sets it before it makes the scenes and
// systems, and the destructor clears it after they are gone, so hooks that run during teardown can
// still reach the engine.
Engine* g_current = nullptr;
// Bounds the chain of Starts that wake further components within one frame. Whatever is still
// pending after the last pass stays in the list for the next call, which does not return early
// because Wake has set startsMayBeReady again.
constexpr int kMaxStartPasses = 8;
constexpr int kMaxDestroyPasses = 16;

// A total order (instance ids are unique), so std::sort, which needs no buffer, gives what a
// stable sort would.
bool RunsBefore(const Component* a, const Component* b) {
    // Order decides first and creation breaks ties: a component with order -10 and id 9 runs
    // before one with order 0 and id 7, which runs before one with order 0 and id 8.
    if (a->ExecutionOrder() != b->ExecutionOrder())
        return a->ExecutionOrder() < b->ExecutionOrder();
    return a->InstanceId() < b->InstanceId();
}

using detail::Updater;

bool UpdatesBefore(const Updater& a, const Component* b) {
    return RunsBefore(a.component, b);
}

void InsertOrdered(std::vector<Updater>& list, Component* c) {
    auto at = std::upper_bound(
        list.begin(), list.end(), c,
        [](const Component* x, const Updater& e) { return RunsBefore(x, e.component); });
    list.insert(at, Updater{c, false});
}

// The list's entry of `c` (found by its place in the order) runs or not from now on.
void SetRuns(std::vector<Updater>& list, const Component& c, bool runs) {
    auto it = std::lower_bound(list.begin(), list.end(), &c, UpdatesBefore);
    if (it != list.end() && it->component == &c)
        it->runs = runs;
}
}  // namespace

// ---------------------------------------------------------------- construction

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), impl_(new Impl), random_(config_.seed) {
    assert(g_current == nullptr && "only one Engine may exist at a time");
    g_current = this;
    impl_->active = std::make_unique<Scene>("Untitled", -1, SceneRole::Level);
    impl_->persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, SceneRole::Persistent);
    impl_->templates = std::make_unique<Scene>("Templates", -1, SceneRole::Templates);
    CreateSystems();
}

Engine::~Engine() {
    DestroyScene(*impl_->active);
    DestroyScene(*impl_->persistent);
    RemoveDeadEntries();
    impl_->routines.reset();
    impl_->active.reset();
    impl_->persistent.reset();
    impl_->templates.reset();
    systems_.reset();
    g_current = nullptr;
}

void Engine::ImplDeleter::operator()(Impl* impl) const {
    delete impl;
}

Engine& Engine::Current() {
    assert(g_current != nullptr && "no Engine exists");
    return *g_current;
}
bool Engine::HasCurrent() {
    return g_current != nullptr;
}

Vec2 Engine::screenSize() const {
    return backend_ ? backend_->ScreenSize() : config_.screenSize;
}

// ---------------------------------------------------------------- the frame

void Engine::RunPendingStarts() {
    // A waiting component becomes ready only by waking (its object switched on, or itself
    // enabled); until something wakes, the list holds no one to start.
    if (!impl_->startsMayBeReady)
        return;
    // Cleared before the passes rather than after, because a Start below may wake a component and
    // set it again. Clearing it at the end would lose that wake-up and leave the component
    // waiting.
    impl_->startsMayBeReady = false;
    auto& pending = impl_->pendingStart;
    for (int pass = 0; pass < kMaxStartPasses && !pending.empty(); ++pass) {
        std::vector<Component*>& batch = impl_->startBatch;
        std::vector<Component*>& waiting = impl_->startWaiting;
        // Copied rather than swapped, so each list's capacity only grows: a pass that runs
        // after frames without one finds room in all three.
        batch.assign(pending.begin(), pending.end());
        pending.clear();
        waiting.clear();
        // The waiting ones (parked effects, idle pooled aircraft) come back in order; newcomers
        // are sorted in without a buffer, as components join in play.
        if (!std::is_sorted(batch.begin(), batch.end(), RunsBefore))
            std::sort(batch.begin(), batch.end(), RunsBefore);
        for (Component* c : batch) {
            if (!c->IsAlive() || !c->pendingStart_)
                continue;
            // pendingStart_ stays true for a waiting component, so a later Wake does not add it to
            // the list a second time but only sets startsMayBeReady.
            if (!c->isActiveAndEnabled()) {
                waiting.push_back(c);
                continue;
            }
            // The flags and the lists are settled before Start runs. If Start disables its own
            // component, Sleep then clears runsUpdate_ and the component gets no Update, although
            // it stays in the list.
            c->pendingStart_ = false;
            c->started_ = true;
            if (c->hooks() & kHookUpdate)
                InsertOrdered(impl_->updateList, c);
            if (c->hooks() & kHookLateUpdate)
                InsertOrdered(impl_->lateUpdateList, c);
            RefreshRunsUpdate(*c);
            c->Start();
        }
        // pending was emptied above, so anything in it now was woken during this pass. If A's
        // Start creates B, B is started in the next pass of the same call. The waiting ones are
        // added back only after this test; otherwise one idle pooled object would force all eight
        // passes.
        const bool startedMore = !pending.empty();
        pending.insert(pending.end(), waiting.begin(), waiting.end());
        if (!startedMore)
            break;
    }
}

void Engine::RunUpdates() {
    const auto& list = impl_->updateList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].runs)
            list[i].component->Update();
    }
}

void Engine::ResumeRoutines() {
    impl_->routines->Resume(deltaTime_, frameCount_);
}

void Engine::RunDelayedCalls() {
    impl_->routines->RunDelayedCalls(deltaTime_, frameCount_);
}

void Engine::RunLateUpdates() {
    const auto& list = impl_->lateUpdateList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].runs)
            list[i].component->LateUpdate();
    }
}

// endCameraRendering_ is raised even without a back end, so its listeners run in such a setup too;
// the draw call count is then 0.
void Engine::Render() {
    lastDrawCalls_ = backend_ ? backend_->Render(*this) : 0;
    endCameraRendering_.Invoke();
}

void Engine::EndOfFrame() {
    auto& queue = impl_->destroyQueue;
    // A delay does not run down in the frame that queued it. Destroy with 0.5 s in frame 10, at
    // 0.25 s a frame, comes due at the end of frame 12, while a delay of 0 is due at the end of
    // frame 10 itself.
    for (auto& d : queue) {
        if (d.remaining > 0 && d.frame != frameCount_)
            d.remaining -= deltaTime_;
    }
    std::vector<Impl::PendingDestroy>& due = impl_->destroyDue;
    // An OnDestroy or OnDisable may call Destroy again, and such undelayed requests are taken by
    // the next pass of the same frame end. The bound stops callbacks that keep queueing; what is
    // left stays in the queue for the next frame.
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        due.clear();
        for (auto& d : queue) {
            if (d.remaining <= kWaitEpsilon)
                due.push_back(d);
        }
        if (due.empty())
            break;
        // Due entries are copied out and erased from the queue before any callback runs, because
        // callbacks append to that queue.
        std::erase_if(queue,
                      [](const Impl::PendingDestroy& d) { return d.remaining <= kWaitEpsilon; });
        for (auto& d : due) {
            // A target queued twice, or one that went with its parent's tree earlier in this pass,
            // is already dead here, and its second entry is skipped.
            if (!d.slot->alive)
                continue;
            if (d.park)
                ParkNow(*static_cast<GameObject*>(d.target));
            else
                DestroyNow(d.target);
        }
    }
    due.clear();  // drops the liveness slots it shared
    // Dead objects are freed only now, after all passes, so pointers held by the callbacks above
    // stay readable until then. The scene change comes last since it tears down the active scene
    // as a whole.
    RemoveDeadEntries();
    ApplySceneLoad();
}

// ---------------------------------------------------------------- lifecycle

void Engine::RefreshRunsUpdate(Component& c) {
    const bool runs = c.started_ && c.IsAlive() && c.isActiveAndEnabled();
    if (c.hooks() & kHookUpdate)
        SetRuns(impl_->updateList, c, runs);
    if (c.hooks() & kHookLateUpdate)
        SetRuns(impl_->lateUpdateList, c, runs);
}

void Engine::Wake(Component& c) {
    if (!c.IsAlive() || c.gameObject_ == nullptr || !c.gameObject_->activeInHierarchy())
        return;
    // Each flag is set before its hook runs, so a hook that leads back into Wake does not run
    // twice. Awake runs once in a component's life, OnEnable once for each Sleep that undid it,
    // and the component joins pendingStart once.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!c.gameObject_->activeInHierarchy())
            return;  // Awake deactivated its object
    }
    // enabled_ is read after Awake, so a component that disables itself there gets neither
    // OnEnable nor a place among the pending starts.
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
    if (c.enabled_ && !c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        impl_->pendingStart.push_back(&c);
    }
    // Covers components that were pending before this call too: one that went inactive before its
    // Start and is now switched on again must cause a new start pass.
    if (c.pendingStart_)
        impl_->startsMayBeReady = true;
    RefreshRunsUpdate(c);
}

// Awake and OnEnable run together for each component: A's Awake, A's OnEnable, then B's Awake. An
// Awake can therefore not count on the Awake of a component that sorts later.
void Engine::WakeAll(std::vector<Component*> components) {
    std::sort(components.begin(), components.end(), RunsBefore);
    for (Component* c : components) Wake(*c);
}

// OnDisable runs only when an OnEnable came before it, so a component that was never woken sleeps
// silently. The flag is cleared first so that a nested Sleep does not repeat the hook.
void Engine::Sleep(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    RefreshRunsUpdate(c);
}

void Engine::OnComponentAttached(Component& c) {
    if (buildDepth_ > 0) {
        impl_->buildWake.push_back(&c);
        return;
    }
    Wake(c);
}

void Engine::OnActivated(GameObject& object) {
    for (const auto& c : object.components_) {
        if (buildDepth_ > 0) {
            impl_->buildWake.push_back(c.get());
        } else {
            Wake(*c);
        }
    }
}

void Engine::OnDeactivated(GameObject& object) {
    // By index over the count at entry: an OnDisable may add components to this object.
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *object.components_[i];
        StopRoutines(c);
        Sleep(c);
    }
}

void Engine::OnComponentEnabled(Component& c) {
    if (buildDepth_ > 0) {
        impl_->buildWake.push_back(&c);
        return;
    }
    Wake(c);
}

// Disabling a component leaves its routines running, whereas OnDeactivated stops them. Delayed
// calls go on in both cases, until they are cancelled or the component is destroyed.
void Engine::OnComponentDisabled(Component& c) {
    Sleep(c);
}

// Holds back all wake-ups until the matching EndBuild, so hooks see a finished tree. Builds nest,
// and only the outermost EndBuild wakes anything. Each call needs its EndBuild, or nothing wakes
// from then on.
void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0)
        return;
    std::vector<Component*> wake;
    // The list is taken out before waking because an Awake may open a build of its own, which
    // fills and empties buildWake while this one is still being walked.
    wake.swap(impl_->buildWake);
    WakeAll(std::move(wake));
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(Object* target, double delay) {
    if (target == nullptr || !target->IsAlive())
        return;
    // The object stays alive until the end of the frame, but this flag lets walks such as
    // ForEachComponent pass over it at once. With a delay it is left unset, and the object takes
    // part as usual until its time comes.
    if (auto* object = dynamic_cast<GameObject*>(target); object != nullptr && delay <= 0) {
        object->destroyQueued_ = true;
    }
    impl_->destroyQueue.push_back({target, target->Slot(), delay, frameCount_, false});
}

void Engine::DestroyNow(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        DestroyObjectTree(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        // The transform is part of the object itself, not one of its own components, and goes only
        // when the whole object does.
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Warning("Can't destroy Transform component of '" +
                         component->gameObject()->name() + "'");
            return;
        }
        DestroyComponentNow(*component);
    }
}

namespace {
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    // Lists a parent before its children, depth first: root, first child, that child's children,
    // second child. The teardown walks follow this order.
    out.push_back(&root);
    for (Transform* c : root.transform()->children()) CollectTree(*c->gameObject(), out);
}
}  // namespace

void Engine::DestroyObjectTree(GameObject& root) {
    // The kept scratch, taken for this call: a tree destroyed from inside the callbacks below
    // finds it empty and uses storage of its own.
    std::vector<GameObject*> tree;
    tree.swap(impl_->destroyTree);
    tree.clear();
    CollectTree(root, tree);
    const bool live = root.scene() != nullptr && !root.scene()->IsInert();
    // Callbacks below may add components to objects of the tree, so every walk is by index
    // over the count at its start; such late additions are destroyed with the rest.
    for (GameObject* o : tree) {
        o->destroyQueued_ = true;
        const std::size_t count = o->components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& c = *o->components_[i];
            StopRoutines(c);
            if (live)
                Sleep(c);
        }
    }
    for (GameObject* o : tree) {
        const std::size_t count = o->components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& c = *o->components_[i];
            if (live && c.awoken_)
                c.OnDestroy();
        }
    }
    for (GameObject* o : tree) {
        for (const auto& c : o->components_) {
            CancelDelayedCalls(*c, 0, true);
            // What OnDestroy left subscribed goes now, so no event calls into the next scene.
            EventRegistry::Unsubscribe(c.get());
            c->MarkDestroyed();
        }
        o->transform_.MarkDestroyed();
        o->MarkDestroyed();
        if (o->scene_ != nullptr)
            o->scene_->holdsDestroyed_ = true;
    }
    root.transform()->DetachFromParentForDestroy();
    impl_->listsHaveDead = true;
    tree.clear();
    if (tree.capacity() > impl_->destroyTree.capacity())
        tree.swap(impl_->destroyTree);
}

void Engine::DestroyComponentNow(Component& c) {
    StopRoutines(c);
    Sleep(c);
    if (c.awoken_)
        c.OnDestroy();
    CancelDelayedCalls(c, 0, true);
    EventRegistry::Unsubscribe(&c);
    c.MarkDestroyed();
    impl_->ownersOfDeadComponents.push_back(c.gameObject());
    impl_->listsHaveDead = true;
}

void Engine::RemoveDeadEntries() {
    if (!impl_->listsHaveDead)
        return;
    impl_->listsHaveDead = false;
    auto dead = [](const Component* c) { return !c->IsAlive(); };
    auto deadUpdater = [](const Updater& u) { return !u.component->IsAlive(); };
    std::erase_if(impl_->updateList, deadUpdater);
    std::erase_if(impl_->lateUpdateList, deadUpdater);
    std::erase_if(impl_->pendingStart, dead);
    std::erase_if(impl_->buildWake, dead);
    impl_->routines->DropDeadOwners();
    impl_->pool.DropDead();
    // Components destroyed on their own leave their object; whole destroyed trees go with
    // their objects below.
    for (GameObject* o : impl_->ownersOfDeadComponents) {
        if (o->IsAlive())
            std::erase_if(o->components_, [](const auto& c) { return !c->IsAlive(); });
    }
    impl_->ownersOfDeadComponents.clear();
    for (Scene* s : {impl_->active.get(), impl_->persistent.get(), impl_->templates.get()}) {
        s->RemoveDestroyed();
    }
}

void Engine::DestroyScene(Scene& scene) {
    // This marks the objects dead but leaves their entries in the engine's lists. Callers follow
    // up with RemoveDeadEntries before the scene itself is released.
    for (GameObject* root : scene.RootObjects()) DestroyObjectTree(*root);
    for (const auto& o : scene.objects_) {
        if (o->IsAlive())
            DestroyObjectTree(*o);  // roots already queued count too
    }
}

// ---------------------------------------------------------------- notifications

template <class F>
void Engine::ForEachComponent(F&& f) {
    // Components are collected first and called afterwards, as a callback may create objects and
    // change the lists walked here. Liveness is tested again before each call. Templates are not
    // visited.
    std::vector<Component*> all;
    for (Scene* s : {impl_->active.get(), impl_->persistent.get()}) {
        for (const auto& o : s->objects_) {
            if (!o->activeInHierarchy() || o->destroyQueued_)
                continue;
            for (const auto& c : o->components_) {
                if (c->enabled() && c->IsAlive())
                    all.push_back(c.get());
            }
        }
    }
    for (Component* c : all) {
        if (c->IsAlive())
            f(*c);
    }
}

void Engine::NotifyFocus(bool hasFocus) {
    ForEachComponent([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}
void Engine::NotifyPause(bool paused) {
    ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}
void Engine::NotifyQuit() {
    ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace platform
