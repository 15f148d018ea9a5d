// The engine context: scenes, object lifetime, wake-up order, Starts, Updates, routines and
// delayed calls, destruction and scene loads. The frame order itself and the subsystems the
// phases step live in platform/frame/frame_loop.cpp. Everything created or destroyed while a
// phase iterates is queued so that no list is changed under the loop walking it.
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <unordered_map>

#include "platform/core/detail/clone_fixups.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {
namespace {
Engine* g_current = nullptr;
constexpr int kMaxStartPasses = 8;
constexpr int kMaxDestroyPasses = 16;

// A total order (instance ids are unique), so std::sort, which needs no buffer, gives what a
// stable sort would.
bool RunsBefore(const Component* a, const Component* b) {
    if (a->ExecutionOrder() != b->ExecutionOrder())
        return a->ExecutionOrder() < b->ExecutionOrder();
    return a->InstanceId() < b->InstanceId();
}

void InsertOrdered(std::vector<Component*>& list, Component* c) {
    list.insert(std::upper_bound(list.begin(), list.end(), c, RunsBefore), c);
}
}  // namespace

struct Engine::Impl {
    // Room for a busy level's started components, so components first started in play (a
    // pooled aircraft's model switched on by damage) do not grow the update lists.
    static constexpr std::size_t kUpdatingComponents = 4096;

    Impl() {
        updateList.reserve(kUpdatingComponents);
        lateUpdateList.reserve(kUpdatingComponents);
    }

    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
        RoutineId id;
    };
    struct DelayedCall {
        Component* owner;
        std::uint64_t key;
        double remaining;
        std::uint64_t frame;
        std::function<void()> call;
    };
    struct PendingDestroy {
        Object* target;
        std::shared_ptr<detail::LiveSlot> slot;
        double remaining;
        std::uint64_t frame;
        bool park;  // switch a reused copy off and keep it, instead of destroying it
    };
    // A copy made by Instantiate at a pose without a parent: the template it copies (by liveness
    // slot, so a freed template's address taken by a new object never matches) and whether it is
    // parked.
    struct ReusedCopy {
        GameObject* copy;
        std::shared_ptr<detail::LiveSlot> copySlot;
        const GameObject* original;
        std::shared_ptr<detail::LiveSlot> originalSlot;
        bool idle;
    };
    struct PendingLoad {
        std::string name;
        int buildIndex;
        AsyncOperation* async;
        int framesLeft;
    };

    std::unique_ptr<Scene> active, persistent, templates;
    std::map<std::string, SceneBuilder> catalog;
    // Started components with an Update / a LateUpdate, by (execution order, creation).
    std::vector<Component*> updateList;
    std::vector<Component*> lateUpdateList;
    std::vector<Component*> pendingStart;
    // Kept between frames so components waiting for their first active frame (pooled objects)
    // cost no allocation per frame: a pass copies the pending list into startBatch and collects
    // the still inactive ones in startWaiting, both keeping their capacity.
    std::vector<Component*> startBatch;
    std::vector<Component*> startWaiting;
    std::vector<Component*> buildWake;
    std::vector<RoutineEntry> routines;
    std::vector<DelayedCall> delayed;
    std::vector<PendingDestroy> destroyQueue;
    // Scratch of the end-of-frame pass and of a tree's destruction, kept between frames so
    // destructions in play allocate nothing.
    std::vector<PendingDestroy> destroyDue;
    std::vector<GameObject*> destroyTree;
    std::vector<ReusedCopy> reused;
    std::vector<std::unique_ptr<AsyncOperation>> asyncOps;
    std::vector<PendingLoad> pendingLoads;
    RoutineId nextRoutineId = 0;
    RoutineId runningRoutine = 0;
    bool runningRoutineStopped = false;
    std::vector<GameObject*> ownersOfDeadComponents;
    bool listsHaveDead = false;
    bool startsMayBeReady = false;  // a pending component woke since the last start pass
};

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
    for (auto& r : impl_->routines) {
        if (r.handle)
            r.handle.destroy();
    }
    impl_->routines.clear();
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
            if (!c->isActiveAndEnabled()) {
                waiting.push_back(c);
                continue;
            }
            c->pendingStart_ = false;
            c->started_ = true;
            if (c->hooks() & kHookUpdate)
                InsertOrdered(impl_->updateList, c);
            if (c->hooks() & kHookLateUpdate)
                InsertOrdered(impl_->lateUpdateList, c);
            RefreshRunsUpdate(*c);
            c->Start();
        }
        const bool startedMore = !pending.empty();
        pending.insert(pending.end(), waiting.begin(), waiting.end());
        if (!startedMore)
            break;
    }
}

void Engine::RunUpdates() {
    const auto& list = impl_->updateList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->runsUpdate_)
            c->Update();
    }
}

void Engine::ResumeRoutines() {
    auto& routines = impl_->routines;
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine::Handle h = routines[i].handle;
        if (!h)
            continue;
        WaitState& w = h.promise().wait;
        if (w.frame == frameCount_)
            continue;  // began waiting this frame
        bool resume = false;
        switch (w.kind) {
            case WaitKind::Seconds:
                w.elapsed += deltaTime_;
                resume = w.elapsed + kWaitEpsilon >= w.seconds;
                break;
            case WaitKind::NextFrame:
                resume = true;
                break;
            case WaitKind::Until:
                resume = !w.until || w.until();
                break;
            case WaitKind::None:
                resume = true;
                break;
        }
        if (!resume || !routines[i].handle)
            continue;
        impl_->runningRoutine = routines[i].id;
        impl_->runningRoutineStopped = false;
        h.resume();
        impl_->runningRoutine = 0;
        if (h.done() || impl_->runningRoutineStopped) {
            h.destroy();
            routines[i].handle = nullptr;
        }
    }
    std::erase_if(routines, [](const Impl::RoutineEntry& r) { return !r.handle; });
}

void Engine::RunDelayedCalls() {
    auto& calls = impl_->delayed;
    const std::size_t count = calls.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!calls[i].call || calls[i].frame == frameCount_)
            continue;
        calls[i].remaining -= deltaTime_;
        if (calls[i].remaining > kWaitEpsilon)
            continue;
        std::function<void()> call = std::move(calls[i].call);
        calls[i].call = nullptr;
        call();
    }
    std::erase_if(calls, [](const Impl::DelayedCall& d) { return !d.call; });
}

void Engine::RunLateUpdates() {
    const auto& list = impl_->lateUpdateList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->runsUpdate_)
            c->LateUpdate();
    }
}

void Engine::Render() {
    lastDrawCalls_ = backend_ ? backend_->Render(*this) : 0;
    endCameraRendering_.Invoke();
}

void Engine::EndOfFrame() {
    auto& queue = impl_->destroyQueue;
    for (auto& d : queue) {
        if (d.remaining > 0 && d.frame != frameCount_)
            d.remaining -= deltaTime_;
    }
    std::vector<Impl::PendingDestroy>& due = impl_->destroyDue;
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        due.clear();
        for (auto& d : queue) {
            if (d.remaining <= kWaitEpsilon)
                due.push_back(d);
        }
        if (due.empty())
            break;
        std::erase_if(queue,
                      [](const Impl::PendingDestroy& d) { return d.remaining <= kWaitEpsilon; });
        for (auto& d : due) {
            if (!d.slot->alive)
                continue;
            if (d.park)
                ParkNow(*static_cast<GameObject*>(d.target));
            else
                DestroyNow(d.target);
        }
    }
    due.clear();  // drops the liveness slots it shared
    RemoveDeadEntries();
    ApplySceneLoad();
}

// ---------------------------------------------------------------- lifecycle

void Engine::RefreshRunsUpdate(Component& c) {
    c.runsUpdate_ = c.started_ && c.IsAlive() && c.isActiveAndEnabled();
}

void Engine::Wake(Component& c) {
    if (!c.IsAlive() || c.gameObject_ == nullptr || !c.gameObject_->activeInHierarchy())
        return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!c.gameObject_->activeInHierarchy())
            return;  // Awake deactivated its object
    }
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
    }
    if (c.enabled_ && !c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        impl_->pendingStart.push_back(&c);
    }
    if (c.pendingStart_)
        impl_->startsMayBeReady = true;
    RefreshRunsUpdate(c);
}

void Engine::WakeAll(std::vector<Component*> components) {
    std::sort(components.begin(), components.end(), RunsBefore);
    for (Component* c : components) Wake(*c);
}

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

void Engine::OnComponentDisabled(Component& c) {
    Sleep(c);
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0)
        return;
    std::vector<Component*> wake;
    wake.swap(impl_->buildWake);
    WakeAll(std::move(wake));
}

// ---------------------------------------------------------------- routines and delayed calls

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h)
        return 0;
    if (!owner.IsAlive() || owner.gameObject_ == nullptr ||
        !owner.gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the the game object '" +
                     (owner.gameObject_ ? owner.gameObject_->name() : std::string("?")) +
                     "' is inactive!");
        h.destroy();
        return 0;
    }
    const RoutineId id = ++impl_->nextRoutineId;
    impl_->routines.push_back({h, &owner, id});
    const RoutineId outer = impl_->runningRoutine;
    const bool outerStopped = impl_->runningRoutineStopped;
    impl_->runningRoutine = id;
    impl_->runningRoutineStopped = false;
    h.resume();  // the body runs at once, up to its first wait
    const bool stopped = impl_->runningRoutineStopped;
    impl_->runningRoutine = outer;
    impl_->runningRoutineStopped = outerStopped;
    if (h.done() || stopped) {
        for (auto& r : impl_->routines) {
            if (r.id == id)
                r.handle = nullptr;
        }
        h.destroy();
        return 0;
    }
    return id;
}

void Engine::StopRoutine(Component& owner, RoutineId id) {
    for (auto& r : impl_->routines) {
        if (r.id != id || r.owner != &owner || !r.handle)
            continue;
        if (id == impl_->runningRoutine) {
            impl_->runningRoutineStopped = true;  // destroyed once it suspends
        } else {
            r.handle.destroy();
            r.handle = nullptr;
        }
    }
}

void Engine::StopRoutines(const Component& owner) {
    for (auto& r : impl_->routines) {
        if (r.owner != &owner || !r.handle)
            continue;
        if (r.id == impl_->runningRoutine) {
            impl_->runningRoutineStopped = true;
        } else {
            r.handle.destroy();
            r.handle = nullptr;
        }
    }
}

void Engine::AddDelayedCall(Component& owner, std::uint64_t key, std::function<void()> call,
                            double seconds) {
    impl_->delayed.push_back({&owner, key, seconds, frameCount_, std::move(call)});
}

void Engine::CancelDelayedCalls(const Component& owner, std::uint64_t key, bool allKeys) {
    for (auto& d : impl_->delayed) {
        if (d.owner == &owner && (allKeys || d.key == key))
            d.call = nullptr;
    }
}

bool Engine::HasDelayedCall(const Component& owner, std::uint64_t key) const {
    for (const auto& d : impl_->delayed) {
        if (d.owner == &owner && d.key == key && d.call)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(Object* target, double delay) {
    if (target == nullptr || !target->IsAlive())
        return;
    if (auto* object = dynamic_cast<GameObject*>(target); object != nullptr && delay <= 0) {
        object->destroyQueued_ = true;
    }
    impl_->destroyQueue.push_back({target, target->Slot(), delay, frameCount_, false});
}

namespace {
template <class Entries>
auto FindReused(Entries& reused, const GameObject* copy) {
    return std::find_if(reused.begin(), reused.end(),
                        [copy](const auto& r) { return r.copy == copy && r.copySlot->alive; });
}
}  // namespace

void Engine::Park(GameObject* copy, double delay) {
    if (copy == nullptr || !copy->IsAlive())
        return;
    if (FindReused(impl_->reused, copy) == impl_->reused.end()) {
        Destroy(copy, delay);
        return;
    }
    impl_->destroyQueue.push_back({copy, copy->Slot(), delay, frameCount_, true});
}

void Engine::ParkNow(GameObject& copy) {
    auto entry = FindReused(impl_->reused, &copy);
    if (entry == impl_->reused.end() || entry->idle)
        return;
    entry->idle = true;
    copy.SetActive(false);
}

void Engine::DestroyNow(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        DestroyObjectTree(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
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
    c.MarkDestroyed();
    impl_->ownersOfDeadComponents.push_back(c.gameObject());
    impl_->listsHaveDead = true;
}

void Engine::RemoveDeadEntries() {
    if (!impl_->listsHaveDead)
        return;
    impl_->listsHaveDead = false;
    auto dead = [](const Component* c) { return !c->IsAlive(); };
    std::erase_if(impl_->updateList, dead);
    std::erase_if(impl_->lateUpdateList, dead);
    std::erase_if(impl_->pendingStart, dead);
    std::erase_if(impl_->buildWake, dead);
    for (auto& r : impl_->routines) {
        if (r.handle && !r.owner->IsAlive()) {
            r.handle.destroy();
            r.handle = nullptr;
        }
    }
    std::erase_if(impl_->routines, [](const Impl::RoutineEntry& r) { return !r.handle; });
    std::erase_if(impl_->delayed, [](const Impl::DelayedCall& d) { return !d.owner->IsAlive(); });
    std::erase_if(impl_->reused, [](const Impl::ReusedCopy& r) {
        return !r.copySlot->alive || !r.originalSlot->alive;
    });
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
    for (GameObject* root : scene.RootObjects()) DestroyObjectTree(*root);
    for (const auto& o : scene.objects_) {
        if (o->IsAlive())
            DestroyObjectTree(*o);  // roots already queued count too
    }
}

// ---------------------------------------------------------------- instantiation

namespace {
GameObject* CopyTree(const GameObject& original, Scene& scene,
                     std::unordered_map<const Object*, Object*>& copies) {
    GameObject* copy = scene.CreateGameObject(original.name());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    Transform* t = copy->transform();
    const Transform* src = original.transform();
    t->SetLocalPosition(src->localPosition());
    t->SetLocalRotation(src->localRotation());
    t->SetLocalScale(src->localScale());
    copies[&original] = copy;
    copies[src] = t;
    for (const auto& c : original.components()) {
        assert(c->cloneFunction() != nullptr && "component type cannot be copied");
        std::unique_ptr<Component> cc = c->cloneFunction()(*c);
        copies[c.get()] = cc.get();
        copy->AddComponent(std::move(cc), c->ExecutionOrder(), c->cloneFunction(), c->hooks());
    }
    for (const Transform* child : src->children()) {
        GameObject* childCopy = CopyTree(*child->gameObject(), scene, copies);
        childCopy->transform()->SetParent(t, false);
        childCopy->SetActive(child->gameObject()->activeSelf());
    }
    return copy;
}
}  // namespace

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    Scene& scene = parent != nullptr ? *parent->gameObject()->scene() : *impl_->active;
    BeginBuild();
    std::unordered_map<const Object*, Object*> copies;
    GameObject* copy;
    {
        detail::CloneFixups fixups;
        copy = CopyTree(original, scene, copies);
        fixups.Apply(copies);
    }
    copy->SetName(original.name() + "(Clone)");
    if (parent != nullptr)
        copy->transform()->SetParent(parent, false);
    copy->SetActive(original.activeSelf());
    EndBuild();
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, const Vec3& position,
                                const Quat& rotation, Transform* parent) {
    if (parent == nullptr) {
        if (GameObject* parked = TakeParked(original, position, rotation))
            return parked;
    }
    BeginBuild();
    GameObject* copy =
        parent == nullptr ? NewReusableCopy(original) : Instantiate(original, parent);
    copy->transform()->SetPositionAndRotation(position, rotation);
    EndBuild();
    return copy;
}

GameObject* Engine::NewReusableCopy(const GameObject& original) {
    BeginBuild();
    GameObject* copy = Instantiate(original, nullptr);
    impl_->reused.push_back({copy, copy->Slot(), &original, original.Slot(), false});
    EndBuild();
    return copy;
}

void Engine::PrepareParked(const GameObject& original, int count) {
    auto& reused = impl_->reused;
    int idle = static_cast<int>(std::count_if(reused.begin(), reused.end(), [&original](auto& r) {
        return r.idle && r.copySlot->alive && r.original == &original;
    }));
    // Each copy wakes as a fresh one would (Awake, OnEnable: a particle system takes its
    // buffers) and is parked at once, before anything of it is simulated or drawn.
    for (; idle < count; ++idle) {
        ParkNow(*NewReusableCopy(original));
    }
}

GameObject* Engine::TakeParked(const GameObject& original, const Vec3& position,
                               const Quat& rotation) {
    auto& reused = impl_->reused;
    // Only a root of the active scene passes for a fresh copy (one moved elsewhere stays there).
    const Scene* active = impl_->active.get();
    auto idle = std::find_if(reused.begin(), reused.end(), [&original, active](const auto& r) {
        return r.idle && r.copySlot->alive && r.original == &original && r.originalSlot->alive &&
               r.copy->scene() == active && r.copy->transform()->parent() == nullptr;
    });
    if (idle == reused.end())
        return nullptr;
    idle->idle = false;
    GameObject* copy = idle->copy;
    // A park still pending from the copy's last use would end this one early.
    std::erase_if(impl_->destroyQueue,
                  [copy](const Impl::PendingDestroy& d) { return d.park && d.target == copy; });
    Transform* t = copy->transform();
    t->SetPositionAndRotation(position, rotation);
    t->SetLocalScale(original.transform()->localScale());
    copy->SetActive(true);
    return copy;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr)
        return;
    GameObject* root = object->transform()->root()->gameObject();
    root->MoveToScene(impl_->persistent.get());
}

// ---------------------------------------------------------------- scenes

Scene& Engine::ActiveScene() {
    return *impl_->active;
}
Scene& Engine::PersistentScene() {
    return *impl_->persistent;
}
Scene& Engine::TemplateScene() {
    return *impl_->templates;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    impl_->catalog[name] = std::move(builder);
}
bool Engine::HasScene(const std::string& name) const {
    return impl_->catalog.count(name) > 0;
}
void Engine::SetBuildList(std::vector<std::string> names) {
    buildList_ = std::move(names);
}

int Engine::BuildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void Engine::LoadScene(const std::string& name) {
    impl_->pendingLoads.push_back({name, BuildIndexOf(name), nullptr, 0});
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: the build list has " + std::to_string(buildList_.size()) +
                   " scenes");
        return;
    }
    LoadScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

AsyncOperation* Engine::LoadSceneAsync(const std::string& name) {
    impl_->asyncOps.push_back(std::make_unique<AsyncOperation>());
    AsyncOperation* op = impl_->asyncOps.back().get();
    impl_->pendingLoads.push_back({name, BuildIndexOf(name), op, 1});
    return op;
}

AsyncOperation* Engine::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: the build list has " + std::to_string(buildList_.size()) +
                   " scenes");
        return nullptr;
    }
    return LoadSceneAsync(buildList_[static_cast<std::size_t>(buildIndex)]);
}

void Engine::LoadSceneNow(const std::string& name) {
    assert(!inFrame_ && "LoadSceneNow is for start-up and tests; use LoadScene inside a frame");
    ReplaceActiveScene(name, BuildIndexOf(name));
}

void Engine::ApplySceneLoad() {
    auto& loads = impl_->pendingLoads;
    if (loads.empty())
        return;
    // The last request of the frame wins; an asynchronous one waits out its frames first.
    Impl::PendingLoad load = loads.back();
    if (load.async != nullptr && load.framesLeft > 0) {
        loads.back().framesLeft--;
        load.async->progress = 0.9f;
        return;
    }
    for (auto& l : loads) {
        if (l.async != nullptr) {
            l.async->progress = 1.0f;
            l.async->isDone = true;
        }
    }
    loads.clear();
    ReplaceActiveScene(load.name, load.buildIndex);
}

void Engine::ReplaceActiveScene(const std::string& name, int buildIndex) {
    auto it = impl_->catalog.find(name);
    if (it == impl_->catalog.end()) {
        // A scene of the build list that is not in the catalog failed to load at start.
        const bool listed =
            std::find(buildList_.begin(), buildList_.end(), name) != buildList_.end();
        Log::Error(listed ? "Scene '" + name +
                                "' couldn't be loaded because its content has faults (reported "
                                "when the content was loaded)"
                          : "Scene '" + name +
                                "' couldn't be loaded because it has not been added to the " +
                                "build settings");
        return;
    }
    DestroyScene(*impl_->active);
    RemoveDeadEntries();
    impl_->active = std::make_unique<Scene>(name, buildIndex, SceneRole::Level);
    const SceneBuilder builder = it->second;
    BeginBuild();
    builder(*impl_->active);
    EndBuild();
}

// ---------------------------------------------------------------- notifications

template <class F>
void Engine::ForEachComponent(F&& f) {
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

// ---------------------------------------------------------------- static facades

float Time::deltaTime() {
    return static_cast<float>(Engine::Current().deltaTime());
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(Engine::Current().unscaledDeltaTime());
}
float Time::time() {
    return static_cast<float>(Engine::Current().time());
}
float Time::timeScale() {
    return static_cast<float>(Engine::Current().timeScale());
}
void Time::SetTimeScale(float s) {
    Engine::Current().SetTimeScale(s);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(Engine::kFixedStep);
}
std::uint64_t Time::frameCount() {
    return Engine::Current().frameCount();
}

int Application::targetFrameRate() {
    return Engine::Current().targetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
    Engine::Current().SetTargetFrameRate(fps);
}
void Application::Quit() {
    Engine::Current().RequestQuit();
}

void SceneManager::LoadScene(const std::string& name) {
    Engine::Current().LoadScene(name);
}
void SceneManager::LoadScene(int buildIndex) {
    Engine::Current().LoadScene(buildIndex);
}
AsyncOperation* SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current().LoadSceneAsync(name);
}
AsyncOperation* SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Current().LoadSceneAsync(buildIndex);
}
Scene& SceneManager::GetActiveScene() {
    return Engine::Current().ActiveScene();
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Current().BuildList().size());
}

void Destroy(Object* target, double delay) {
    Engine::Current().Destroy(target, delay);
}
GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return Engine::Current().Instantiate(original, parent);
}
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    return Engine::Current().Instantiate(original, position, rotation, parent);
}
void DontDestroyOnLoad(GameObject* object) {
    Engine::Current().DontDestroyOnLoad(object);
}
GameObject* CreateGameObject(std::string name, Transform* parent) {
    Scene& scene =
        parent != nullptr ? *parent->gameObject()->scene() : Engine::Current().ActiveScene();
    return scene.CreateGameObject(std::move(name), parent);
}

GameObject* FindGameObject(std::string_view nameOrPath) {
    Engine& e = Engine::Current();
    if (GameObject* o = e.ActiveScene().Find(nameOrPath))
        return o;
    return e.PersistentScene().Find(nameOrPath);
}
GameObject* FindWithTag(std::string_view tag) {
    Engine& e = Engine::Current();
    if (GameObject* o = e.ActiveScene().FindWithTag(tag))
        return o;
    return e.PersistentScene().FindWithTag(tag);
}
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    Engine& e = Engine::Current();
    auto out = e.ActiveScene().FindGameObjectsWithTag(tag);
    auto more = e.PersistentScene().FindGameObjectsWithTag(tag);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

}  // namespace platform
