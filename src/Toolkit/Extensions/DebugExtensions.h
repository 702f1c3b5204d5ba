#pragma once
#include "Engine/Core/Log.h"

namespace Toolkit {

// Reachable as Toolkit::X and as Toolkit::DebugExtensions::X. One info line each; obj is written
// by its fmt text form.
inline namespace DebugExtensions {

template <class T, class K>
void DebugThisValue(const T& obj, const K& key) {
    Engine::Log::Info("Key: {0}, Value: {1}", key, obj);
}

template <class T>
void DebugThisValue(const T& obj) {
    Engine::Log::Info("{0}", obj);
}

template <class T>
void DebugTelvir(const T& obj) {
    Engine::Log::Info("TELVIR: {0}", obj);
}

template <class T>
void DebugTelvir(const T& obj, int key) {
    Engine::Log::Info("TELVIR: Key: {0}, Value: {1}", key, obj);
}

}  // namespace DebugExtensions
}  // namespace Toolkit
