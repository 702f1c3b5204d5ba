#pragma once
#include <concepts>
#include <functional>
#include <utility>

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::BuilderSyntaxExtensions::X. Fluent set-up: each call
// runs the action on self (by reference) when its condition holds and hands self back, so calls
// chain. The condition is evaluated once, before the action.
inline namespace BuilderSyntaxExtensions {

template <class T, std::invocable<T&> A>
T& With(T& self, A&& action) {
    std::invoke(action, self);
    return self;
}

template <class T, std::invocable<T&> A>
T& With(T& self, A&& action, bool when) {
    if (when) std::invoke(action, self);
    return self;
}

template <class T, std::invocable<T&> A, class C>
requires std::predicate<C&> || std::predicate<C&, const T&> T& With(T& self, A&& action, C&& when) {
    bool holds;
    if constexpr (std::predicate<C&, const T&>)
        holds = std::invoke(when, std::as_const(self));
    else
        holds = std::invoke(when);
    if (holds) std::invoke(action, self);
    return self;
}

template <class T, std::predicate<const T&> C, class A>
requires std::invocable<A&, T&> || std::invocable<A&> T& When(T& self, C&& when, A&& action) {
    if (std::invoke(when, std::as_const(self))) {
        if constexpr (std::invocable<A&, T&>)
            std::invoke(action, self);
        else
            std::invoke(action);
    }
    return self;
}

template <class T, std::invocable<T&> A>
T& When(T& self, bool when, A&& action) {
    if (when) std::invoke(action, self);
    return self;
}

}  // namespace BuilderSyntaxExtensions
}  // namespace Toolkit
