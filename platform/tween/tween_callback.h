// A callback held by a tween (its setter, its updates, its completion): like std::function, but
// a callable of up to kInlineBytes (a lambda holding a few pointers, a shared pointer or a
// reference and a value) lives inside it, so starting a tween in play allocates nothing; a
// larger one goes on the heap. Made wherever game code starts a tween; called by the tween
// systems in the tween phase.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

template <class Signature>
class TweenCallback;

template <class R, class... Args>
class TweenCallback<R(Args...)> {
public:
    static constexpr std::size_t kInlineBytes = 48;

    TweenCallback() = default;
    TweenCallback(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TweenCallback> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) TweenCallback(F&& f) {
        using Stored = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Stored> || IsStdFunction<Stored>::value) {
            if (!f)
                return;  // an empty one stays empty, as it would in std::function
        }
        if constexpr (FitsInline<Stored>()) {
            ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
            ops_ = &kInlineOps<Stored>;
        } else {
            *reinterpret_cast<Stored**>(storage_) = new Stored(std::forward<F>(f));
            ops_ = &kHeapOps<Stored>;
        }
    }

    TweenCallback(const TweenCallback& other) : ops_(other.ops_) {
        if (ops_ != nullptr)
            ops_->copy(storage_, other.storage_);
    }
    TweenCallback(TweenCallback&& other) noexcept : ops_(other.ops_) {
        if (ops_ != nullptr) {
            ops_->move(storage_, other.storage_);
            other.ops_ = nullptr;
        }
    }
    TweenCallback& operator=(const TweenCallback& other) {
        if (this != &other) {
            TweenCallback copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    TweenCallback& operator=(TweenCallback&& other) noexcept {
        if (this != &other) {
            Reset();
            ops_ = other.ops_;
            if (ops_ != nullptr) {
                ops_->move(storage_, other.storage_);
                other.ops_ = nullptr;
            }
        }
        return *this;
    }
    TweenCallback& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~TweenCallback() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(Args... args) const {
        return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

private:
    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    // The operations on what is stored, one table per stored type and placement. A moved-from
    // storage is left destroyed.
    struct Ops {
        R (*call)(void* storage, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from);
        void (*destroy)(void* storage);
    };

    template <class F>
    static constexpr bool FitsInline() {
        // Moves need not be declared noexcept: a weak reference's copy (all it has) throws
        // nothing in play, and tween records are moved only between frames' steps.
        return sizeof(F) <= kInlineBytes && alignof(F) <= alignof(std::max_align_t);
    }

    template <class F>
    static constexpr Ops kInlineOps = {
        [](void* s, Args&&... args) -> R {
            return std::invoke(*static_cast<F*>(s), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) { ::new (to) F(*static_cast<const F*>(from)); },
        [](void* to, void* from) {
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* s) { static_cast<F*>(s)->~F(); },
    };

    template <class F>
    static constexpr Ops kHeapOps = {
        [](void* s, Args&&... args) -> R {
            return std::invoke(**static_cast<F**>(s), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) {
            *static_cast<F**>(to) = new F(**static_cast<F* const*>(from));
        },
        [](void* to, void* from) { *static_cast<F**>(to) = *static_cast<F**>(from); },
        [](void* s) { delete *static_cast<F**>(s); },
    };

    void Reset() {
        if (ops_ != nullptr) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
    const Ops* ops_ = nullptr;
};

}  // namespace platform
