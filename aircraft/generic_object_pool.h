// A pool of copies of one template, reused first in, first out: copies are made in the start
// step, handed out active and taken back inactive. Grows by one copy when asked while empty and
// never shrinks. Called by game code at any time; leans on Instantiate of a loaded Prefab.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

template <class T>
class GenericObjectPool : public platform::Component {
public:
    int count = 0;
    platform::Prefab objectToPool;
    // Idle copies, inactive, oldest first. A vector, not a deque: a deque used first in, first
    // out frees and takes a block every few dozen returns, and the pool turns over all through
    // play; the vector keeps its storage (the pool is small, so taking the front is cheap).
    std::vector<platform::Ref<T>> pooledObjects;
    // Copies handed out and not yet returned.
    std::vector<platform::Ref<T>> objectsInUse;

    void Start() override { InitializePool(count); }

    virtual void InitializePool(int copies) {
        // Room for every copy on either side, so handing out and taking back never grows a list.
        pooledObjects.reserve(pooledObjects.size() + static_cast<std::size_t>(std::max(copies, 0)));
        objectsInUse.reserve(pooledObjects.capacity());
        for (int i = 0; i < copies; ++i) {
            T* item = Copy();
            if (item == nullptr)
                return;
            item->gameObject()->SetActive(false);
            pooledObjects.push_back(item);
        }
    }

    // An idle copy, activated; a new copy (in the template's own active state) when none is.
    virtual T* GetFromPool() {
        while (!pooledObjects.empty()) {
            T* item = pooledObjects.front().Get();
            pooledObjects.erase(pooledObjects.begin());
            if (item == nullptr)
                continue;  // destroyed while idle: not ours to hand out
            objectsInUse.push_back(item);
            item->gameObject()->SetActive(true);
            return item;
        }
        return CreateNewPooledItem();
    }

    virtual T* CreateNewPooledItem() {
        T* item = Copy();
        if (item != nullptr)
            objectsInUse.push_back(item);
        return item;
    }

    // Makes the copy idle. An item that is already idle is left alone: queued twice, it would
    // later be handed to two users at once.
    virtual void ReturnToPool(T* item, bool /*isExplode*/) {
        if (item == nullptr || IsIdle(item))
            return;
        item->gameObject()->SetActive(false);
        pooledObjects.push_back(item);
        std::erase_if(objectsInUse, [item](const platform::Ref<T>& r) { return r == item; });
    }

    virtual void ReturnAllItemsToPool() {
        for (const auto& ref : objectsInUse) {
            if (T* item = ref.Get()) {
                item->gameObject()->SetActive(false);
                pooledObjects.push_back(item);
            }
        }
        objectsInUse.clear();
    }

    bool IsIdle(const T* item) const {
        return std::any_of(pooledObjects.begin(), pooledObjects.end(),
                           [item](const platform::Ref<T>& r) { return r == item; });
    }
    // Every copy this pool has made (or adopted), idle or not.
    int Size() const { return static_cast<int>(pooledObjects.size() + objectsInUse.size()); }

private:
    // A copy of the template under the pool's scene object, or null (reported) without one.
    T* Copy() {
        platform::GameObject* copy = platform::Instantiate(objectToPool, transform());
        if (copy == nullptr)
            return nullptr;
        T* item = copy->GetComponent<T>();
        if (item == nullptr) {
            platform::Log::Error(gameObject()->name() + ": pool template " + objectToPool.path() +
                                 " has no component of the pooled type");
        }
        return item;
    }
};
