// Engine::Impl: the engine's own lists (scenes, wake-up and update lists, destruction queue, the
// routine scheduler, the copy pool), shared by the engine's sources (engine.cpp: lifecycle and
// destruction; engine_copies.cpp; engine_scenes.cpp; engine_routines.cpp). Included by those
// sources only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/copy_pool.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"

namespace platform {

namespace detail {
// A started component with an Update or a LateUpdate, and whether it runs now (enabled, on an
// active object, alive). The flag sits beside the pointer, so the frame's loop reads no more of
// a component than what its call needs.
struct Updater {
    Component* component;
    bool runs;
};
}  // namespace detail

struct Engine::Impl {
    // Room for a busy level's started components, so components first started in play (a
    // pooled aircraft's model switched on by damage) do not grow the update lists.
    static constexpr std::size_t kUpdatingComponents = 4096;

    Impl() {
        updateList.reserve(kUpdatingComponents);
        lateUpdateList.reserve(kUpdatingComponents);
    }

    struct PendingDestroy {
        Object* target;
        std::shared_ptr<detail::LiveSlot> slot;
        double remaining;
        std::uint64_t frame;
        bool park;  // switch a reused copy off and keep it, instead of destroying it
    };

    std::unique_ptr<Scene> active, persistent, templates;
    SceneLoader scenes;
    // Started components with an Update / a LateUpdate, by (execution order, creation).
    std::vector<detail::Updater> updateList;
    std::vector<detail::Updater> lateUpdateList;
    std::vector<Component*> pendingStart;
    // Kept between frames so components waiting for their first active frame (pooled objects)
    // cost no allocation per frame: a pass copies the pending list into startBatch and collects
    // the still inactive ones in startWaiting, both keeping their capacity.
    std::vector<Component*> startBatch;
    std::vector<Component*> startWaiting;
    std::vector<Component*> buildWake;
    std::unique_ptr<RoutineScheduler> routines = std::make_unique<RoutineScheduler>();
    std::vector<PendingDestroy> destroyQueue;
    // Scratch of the end-of-frame pass and of a tree's destruction, kept between frames so
    // destructions in play allocate nothing.
    std::vector<PendingDestroy> destroyDue;
    std::vector<GameObject*> destroyTree;
    CopyPool pool;
    std::vector<GameObject*> ownersOfDeadComponents;
    bool listsHaveDead = false;
    bool startsMayBeReady = false;  // a pending component woke since the last start pass
};

}  // namespace platform
