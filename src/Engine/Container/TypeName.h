#pragma once
#include <string>
#include <typeindex>

namespace Engine {

// Readable class name, e.g. "Game::MainState" (demangled).
std::string TypeName(std::type_index type);

template <class T>
std::string TypeName() {
    return TypeName(std::type_index(typeid(T)));
}

// The class name without its namespaces or enclosing classes, e.g. "MainState".
// Template arguments are kept whole: "Game::Pool<Game::Coin>" gives "Pool<Game::Coin>".
std::string SimpleTypeName(std::type_index type);

}  // namespace Engine
