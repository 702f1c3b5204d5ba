#pragma once
#include "Engine/Input/Input.h"

#include <cstdint>

namespace Engine {

class Runtime;

// Makes an input the current one (Input::Current()) while it lives; the previous one comes back
// afterwards. Given a runtime, it also runs the input's BeginFrame in each frame's input stage,
// so make it before other input-stage callbacks. It must not outlive that runtime.
class ScopedInput {
public:
    explicit ScopedInput(Input& input);
    ScopedInput(Input& input, Runtime& runtime);
    ~ScopedInput();
    ScopedInput(const ScopedInput&) = delete;
    ScopedInput& operator=(const ScopedInput&) = delete;

private:
    Input* _previous;
    Runtime* _runtime = nullptr;
    std::uint64_t _callbackId = 0;
};

}  // namespace Engine
