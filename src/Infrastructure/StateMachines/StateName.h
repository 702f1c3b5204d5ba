#pragma once
#include <concepts>
#include <string_view>

namespace Infrastructure {

// Every state declares the name the flow knows it by, in its class:
//   static constexpr std::string_view Name = "MainState";
// Routing by name (state buttons, the level launcher, the end of a level) uses this constant, never
// the C++ class name, so renaming a class or moving it to another namespace cannot change the flow.
template <class TState>
concept NamedState = requires {
    { TState::Name } -> std::convertible_to<std::string_view>;
};

template <NamedState TState>
constexpr std::string_view StateName() {
    return TState::Name;
}

}  // namespace Infrastructure
