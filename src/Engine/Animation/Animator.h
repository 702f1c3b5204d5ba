#pragma once
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// The current state of an animator, as a copy.
struct AnimatorStateInfo {
    std::string Name;
    std::string Tag;
    float Length = 0.0f;
    bool Loop = false;
    // Time in the state over its length: the integer part counts finished loops, and a state that
    // holds at its end keeps growing past 1.
    float NormalizedTime = 0.0f;

    bool IsName(std::string_view name) const { return Name == name; }
    bool IsTag(std::string_view tag) const { return Tag == tag; }
};

// Plays an animator controller: timing and state bookkeeping; what a state looks like is up to
// whoever listens to OnStateEnter or reads the state.
//
// Each Update, in order: the first transition (in the controller's order) from the current state
// or from any state whose trigger is set consumes that trigger and enters its state; otherwise a
// state that ended in an earlier frame moves on to its next state; then time advances. A state
// that reaches its end keeps it for that frame, so "tag X and normalized time >= 1" can be seen
// before the next state follows. A trigger that no transition takes stays set until it is taken
// or reset. Enabling the animator starts it over in the entry state with no triggers set.
class Animator : public Component {
public:
    // A frame far longer than a looping state raises at most this many of its ends; the rest are
    // counted but not raised, so no frame can drown in events.
    static constexpr int MaxLoopEndsPerUpdate = 8;

    Animator() = default;
    explicit Animator(AnimatorController controller) { SetController(std::move(controller)); }

    // Validates the controller (logging what is wrong) and starts in its entry state.
    void SetController(AnimatorController controller);
    void ClearController();
    bool HasController() const { return _controller.has_value(); }
    // Whether some state of the controller carries the tag: a wait for one that does not never ends.
    bool HasStateTagged(std::string_view tag) const { return _controller && _controller->HasTag(tag); }

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // Enters the state at once, from its start (a state that is playing starts over).
    void Play(std::string_view stateName);

    AnimatorStateInfo GetCurrentStateInfo() const;

    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
    // Multiplies the time step; below 0 counts as 0.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

    // A state was entered; a state's clip reached its end (every loop, for a looping state).
    EventSource<const AnimatorState&> OnStateEnter;
    EventSource<const AnimatorState&> OnStateEnd;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Advance(float delta);
    bool TakeTransition();
    void Enter(int stateIndex);
    void Restart();
    const AnimatorState* Current() const;

    std::optional<AnimatorController> _controller;
    int _current = -1;
    double _time = 0.0;
    std::int64_t _loopsEnded = 0;
    bool _endRaised = false;
    bool _nextPending = false;
    std::uint64_t _entries = 0;  // counts entries, so a handler that switches states is noticed
    bool _playing = false;       // between OnEnable and OnDisable
    std::vector<std::string> _triggers;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    float _speed = 1.0f;
};

}  // namespace Engine
