// NotCopied<T>: a member that copies of its owner start without. A copy of the owner starts the
// member default-constructed (or at `start`: NotCopied<int, -1>) and assigning over the owner
// leaves it as it was, so a component whose run-time state must not follow a copy (a tween
// handle, a listener, a list others joined, a slot in a world) keeps the default copy
// constructor instead of one that lists every other member by hand and misses the next one.
#pragma once

#include <type_traits>
#include <utility>

namespace platform {

template <class T, auto... start>
class NotCopied {
public:
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
    NotCopied& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    explicit operator bool() const requires std::is_constructible_v<bool, const T&> {
        return static_cast<bool>(value_);
    }
    // The value's own members; for a pointer-like value, what it points at.
    auto operator->() {
        if constexpr (requires { value_.operator->(); })
            return value_.operator->();
        else
            return &value_;
    }
    auto operator->() const {
        if constexpr (requires { value_.operator->(); })
            return value_.operator->();
        else
            return &value_;
    }
    T& get() { return value_; }
    const T& get() const { return value_; }

private:
    T value_{start...};
};

}  // namespace platform
