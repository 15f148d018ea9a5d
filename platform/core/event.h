// Multicast event: handlers run in subscription order on a snapshot taken when the event is
// raised, so a handler added or removed during a raise takes effect from the next raise.
// Raising with no handler does nothing; raising never allocates (copy-on-write handler list).
// Every event is listed in the EventRegistry (event_registry.h), through which the engine drops
// a destroyed component's (object, member) subscriptions from all events, static ones included.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/event_registry.h"

namespace platform {

class Component;

using ListenerId = std::uint64_t;

template <class... Args>
class Event final : public EventBase {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Copies of a component start with no listeners: subscriptions belong to live instances.
    Event(const Event&) : EventBase() {}
    Event& operator=(const Event&) { return *this; }

    ListenerId Add(Handler handler) {
        return Push(Entry{std::move(handler), nullptr, nullptr, {}, 0});
    }

    template <class T>
    ListenerId Add(T* object, void (T::*member)(Args...)) {
        return Push(Entry{[object, member](Args... a) { (object->*member)(a...); }, object,
                          OwnerOf(object), KeyOf(member), 0});
    }

    // Removes the last subscription of this (object, member) pair, if any.
    template <class T>
    void Remove(T* object, void (T::*member)(Args...)) {
        const auto key = KeyOf(member);
        RemoveLastWhere([&](const Entry& e) { return e.object == object && e.member == key; });
    }
    void Remove(ListenerId id) {
        RemoveLastWhere([&](const Entry& e) { return e.id == id; });
    }
    // Removes every subscription made by `object`; allocates only when there is one.
    void RemoveAll(const void* object) override {
        if (!handlers_)
            return;
        bool found = false;
        for (const auto& e : *handlers_) found = found || e.MadeBy(object);
        if (!found)
            return;
        auto next = std::make_shared<List>();
        for (const auto& e : *handlers_) {
            if (!e.MadeBy(object))
                next->push_back(e);
        }
        handlers_ = std::move(next);
    }
    void Clear() override { handlers_.reset(); }
    std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }

    void Invoke(Args... args) const {
        if (!handlers_)
            return;
        const std::shared_ptr<const List> snapshot = handlers_;
        for (const auto& e : *snapshot) e.fn(args...);
    }

private:
    using MemberKey = std::array<unsigned char, 16>;
    struct Entry {
        Handler fn;
        const void* object;
        // The subscriber as the engine knows it: its Component part when it is a component.
        const void* owner;
        MemberKey member;
        ListenerId id;

        bool MadeBy(const void* subscriber) const {
            return subscriber != nullptr && (object == subscriber || owner == subscriber);
        }
    };
    using List = std::vector<Entry>;

    template <class T>
    static const void* OwnerOf(T* object) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<const Component*>(object);
        else
            return object;
    }

    template <class M>
    static MemberKey KeyOf(M member) {
        static_assert(sizeof(M) <= sizeof(MemberKey), "member pointer too large for key");
        MemberKey key{};
        std::memcpy(key.data(), &member, sizeof(M));
        return key;
    }

    ListenerId Push(Entry entry) {
        entry.id = ++lastId_;
        auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        next->push_back(std::move(entry));
        handlers_ = std::move(next);
        return lastId_;
    }

    template <class Pred>
    void RemoveLastWhere(Pred pred) {
        if (!handlers_)
            return;
        for (std::size_t i = handlers_->size(); i-- > 0;) {
            if (pred((*handlers_)[i])) {
                auto next = std::make_shared<List>(*handlers_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                handlers_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> handlers_;
    ListenerId lastId_ = 0;
};

}  // namespace platform
