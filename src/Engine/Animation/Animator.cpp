/*
 * Moves a component through its controller's states and raises events on entry and at clip ends.
 * Update scales the frame's time step and hands it to Advance, which first settles a transition or
 * a pending next state, then adds the time and raises ends. Each change of state goes through
 * Enter, which resets the clock and bumps _entries. Handlers run in the middle of this and may
 * play another state or replace the controller, so they get copies, and Advance watches _entries
 * to notice.
 */
#include "Engine/Animation/Animator.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Scene/SceneNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

void Animator::SetController(AnimatorController controller) {
    controller.Validate();
    _controller = std::move(controller);
    Restart();
}

// Bumping the count stops a loop of ends running in Advance, whose state pointer dies with the
// controller.
void Animator::ClearController() {
    _controller.reset();
    _current = -1;
    ++_entries;
    _triggers.clear();
}

void Animator::SetSpeed(float speed) {
    // A NaN or infinite speed would stay in _time through the following frames, so the old speed
    // is kept.
    if (std::isfinite(speed)) _speed = speed;
}

void Animator::SetTrigger(std::string_view trigger) {
    if (std::find(_triggers.begin(), _triggers.end(), trigger) == _triggers.end()) _triggers.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(_triggers, [&](const std::string& t) { return t == trigger; });
}

void Animator::Play(std::string_view stateName) {
    const int index = _controller ? _controller->IndexOf(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator on '{0}': no state '{1}' to play", Node().Name(), stateName);
        return;
    }
    Enter(index);
}

const AnimatorState* Animator::Current() const {
    if (!_controller || _current < 0) return nullptr;
    return &_controller->States[static_cast<std::size_t>(_current)];
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    const AnimatorState* state = Current();
    if (!state) return info;
    info.Name = state->Name;
    info.Tag = state->Tag;
    info.Length = state->Length;
    info.Loop = state->Loop;
    // Three seconds into a loop of 2 s gives 1.5; a state without length counts as finished
    // instead of dividing by zero.
    info.NormalizedTime = state->Length > 0.0f ? static_cast<float>(_time / state->Length) : 1.0f;
    return info;
}

void Animator::Restart() {
    _triggers.clear();
    _current = -1;
    if (!_controller || _controller->States.empty()) return;
    Enter(std::max(0, _controller->IndexOf(_controller->Entry)));
}

void Animator::Enter(int stateIndex) {
    _current = stateIndex;
    _time = 0.0;
    _loopsEnded = 0;
    _endRaised = false;
    _nextPending = false;
    // The bookkeeping is complete before the event, because a handler may call Play and enter
    // another state from inside it.
    ++_entries;
    // Handlers get a copy: they may replace the controller.
    if (_playing) OnStateEnter.Raise(AnimatorState(*Current()));
}

void Animator::OnEnable() {
    _playing = true;
    Restart();
}

void Animator::OnDisable() { _playing = false; }

void Animator::Update() {
    if (!Current()) return;
    const float delta = _updateMode == AnimatorUpdateMode::Normal ? Time::DeltaTime() : Time::UnscaledDeltaTime();
    Advance(delta * std::max(_speed, 0.0f));
}

bool Animator::TakeTransition() {
    const std::string& current = Current()->Name;
    for (const auto& transition : _controller->Transitions) {
        if (!transition.FromAnyState() && transition.From != current) continue;
        auto trigger = std::find(_triggers.begin(), _triggers.end(), transition.Trigger);
        if (trigger == _triggers.end()) continue;
        const int target = _controller->IndexOf(transition.To);
        if (target < 0) continue;
        // Erased before Enter, whose handlers may change the trigger list and so invalidate the
        // iterator.
        _triggers.erase(trigger);
        Enter(target);
        return true;
    }
    return false;
}

void Animator::Advance(float delta) {
    if (!TakeTransition() && _nextPending) {
        _nextPending = false;
        const int next = _controller->IndexOf(Current()->Next);
        if (next >= 0) Enter(next);
    }
    const AnimatorState* state = Current();
    if (!state) return;  // a handler cleared the controller
    const std::uint64_t entry = _entries;
    _time += delta;

    if (state->Loop) {
        // Counted in double first: a long stay in a short loop must not overflow the cast.
        const double finished = std::floor(_time / state->Length);
        const std::int64_t loops = finished < 9.0e18 ? static_cast<std::int64_t>(finished) : INT64_MAX;
        int raised = 0;
        while (_loopsEnded < loops && entry == _entries && Current()) {
            if (raised == MaxLoopEndsPerUpdate) {
                // In a 0.5 s loop a frame of 6 s finishes 12 loops: 8 are raised and the count
                // jumps to 12, so the next frame does not catch up on the other 4.
                _loopsEnded = loops;
                break;
            }
            ++_loopsEnded;
            ++raised;
            OnStateEnd.Raise(AnimatorState(*state));
        }
        return;
    }
    if (!_endRaised && _time >= state->Length) {
        _endRaised = true;
        // Set before the event: a handler that enters another state clears the flag through Enter,
        // and setting it afterwards would undo that.
        _nextPending = !state->Next.empty();
        OnStateEnd.Raise(AnimatorState(*state));
    }
}

}  // namespace Engine
