/*
 * Forwards the calls of a tween handle to its shared core. An empty handle turns setters and
 * controls into no-ops, and setters return the handle so that calls can be chained. Playback
 * controls go through one common check, which keeps dead tweens and children of a sequence from
 * being driven directly.
 */
#include "Engine/Tweens/Tween.h"

#include "Engine/Core/Log.h"

#include <cmath>
#include <limits>

namespace Engine {

float Tween::Elapsed(bool includeLoops) const { return _core ? static_cast<float>(_core->Elapsed(includeLoops)) : 0.0f; }

// The total counts the delay, which is taken off again: 2 seconds played three times after a 1
// second delay gives 7 - 1 = 6. An endless tween reports infinity, and an empty handle 0.
float Tween::Duration(bool includeLoops) const {
    if (!_core) return 0.0f;
    const double loop = _core->LoopDuration();
    if (!includeLoops) return static_cast<float>(loop);
    const double all = _core->TotalDuration();
    if (std::isinf(all)) return std::numeric_limits<float>::infinity();
    return static_cast<float>(all - _core->Delay());
}

Tween& Tween::SetDelay(float seconds) {
    if (_core) _core->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->SetEase(ease);
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    if (_core) _core->SetEase(std::move(curve));
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core) _core->SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (_core) _core->SetUnscaled(unscaled);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (_core) _core->SetRelative(relative);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (_core) _core->SetTarget(target);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (_core) _core->SetId(std::move(id));
    return *this;
}

Tween& Tween::SetLink(std::shared_ptr<LifeToken> token) {
    if (_core) _core->SetLink(std::move(token));
    return *this;
}

// Callback setters turn dead tweens away here, whereas the settings above pass every call on to
// the core.
Tween& Tween::OnStart(std::function<void()> callback) {
    if (_core && !_core->Dead()) _core->SetOnStart(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_core && !_core->Dead()) _core->SetOnUpdate(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core && !_core->Dead()) _core->SetOnComplete(std::move(callback));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (_core && !_core->Dead()) _core->SetOnKill(std::move(callback));
    return *this;
}

// Dead or empty tweens are refused silently; nested ones get a warning, because moving a child on
// its own would put it out of step with its sequence's playhead.
bool Tween::Controllable(const char* operation) const {
    if (!_core || _core->Dead()) return false;
    if (_core->Nested()) {
        Log::Warning("Tween {0} ignored: a tween inside a sequence is controlled by its sequence", operation);
        return false;
    }
    return true;
}

void Tween::Pause() {
    if (Controllable("Pause")) _core->Pause();
}

void Tween::Play() {
    if (Controllable("Play")) _core->Play();
}

void Tween::Restart() {
    if (Controllable("Restart")) _core->Restart();
}

void Tween::Complete() {
    if (Controllable("Complete")) _core->Complete();
}

void Tween::Kill(bool complete) {
    if (Controllable("Kill")) _core->Kill(complete);
}

// An empty handle gives a finished task, so awaiting it does not hang.
Task<> Tween::AwaitCompletion() const {
    if (!_core) return CompletedTask();
    return _core->CompletionTask();
}

}  // namespace Engine
