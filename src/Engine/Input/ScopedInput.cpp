/*
 * Each scope saves the current-input pointer it finds and puts it back on destruction, so nested
 * scopes must end in the reverse order of their creation.
 */
#include "Engine/Input/ScopedInput.h"

#include "Engine/Runtime/Runtime.h"

namespace Engine {

ScopedInput::ScopedInput(Input& input) : _previous(Input::CurrentSlot()) { Input::CurrentSlot() = &input; }

ScopedInput::ScopedInput(Input& input, Runtime& runtime) : ScopedInput(input) {
    _runtime = &runtime;
    // The callback keeps a reference to input, so input must outlive this scope.
    _callbackId = runtime.AddStageCallback(FrameStage::Input, [&input] { input.BeginFrame(); });
}

ScopedInput::~ScopedInput() {
    if (_runtime) _runtime->RemoveStageCallback(_callbackId);
    Input::CurrentSlot() = _previous;
}

}  // namespace Engine
