#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

struct AnimatorState {
    AnimatorState() = default;
    AnimatorState(std::string name, std::string tag, float length, bool loop = false, std::string next = {})
        : Name(std::move(name)), Tag(std::move(tag)), Length(length), Loop(loop), Next(std::move(next)) {}

    std::string Name;
    std::string Tag;
    float Length = 1.0f;  // seconds; 0 ends at once
    bool Loop = false;
    std::string Next;  // entered after the end of a non-looping state; empty: hold at the end
};

struct AnimatorTransition {
    static constexpr std::string_view AnyState = "Any";

    std::string From{AnyState};  // a state's name, or "Any"
    std::string Trigger;
    std::string To;

    bool FromAnyState() const { return From.empty() || From == AnyState; }
};

// Something a game waits for: the trigger leads from every state into a state with the tag,
// whose clip then reaches its end.
struct AnimatorNeed {
    std::string Trigger;
    std::string Tag;
};

// The state machine of an animator. Data files (assets/animators/<name>.json):
//   {"entry": "Idle",
//    "states": [{"name": "Idle", "tag": "", "length": 1, "loop": true},
//               {"name": "Die", "tag": "Unit_Die", "length": 0.5, "next": null}],
//    "transitions": [{"from": "Any", "trigger": "Die", "to": "Die"}]}
// "tag", "loop" (false), "next" (none) and "from" ("Any") may be left out.
class AnimatorController {
public:
    // Lengths a data file may give a state. Shorter loops would end thousands of times a frame;
    // longer clips would stall whoever waits for them.
    static constexpr float MinStateLength = 0.01f;
    static constexpr float MaxStateLength = 60.0f;

    std::string Name;   // for log lines
    std::string Entry;  // empty: the first state
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;  // tried in this order

    // Index of the state with this name, or -1.
    int IndexOf(std::string_view stateName) const;
    const AnimatorState* FindState(std::string_view stateName) const;
    bool HasTag(std::string_view tag) const;

    // Logs and drops what cannot work: nameless or duplicate states, unknown state names, bad
    // lengths, loops shorter than MinStateLength, a missing entry. True when nothing had to change.
    bool Validate();

    // Why this controller cannot serve the needs, or be trusted as data: no states, a length
    // outside MinStateLength..MaxStateLength, a need some state cannot reach. Empty when sound.
    std::vector<std::string> Shortfalls(std::span<const AnimatorNeed> needs) const;

    // Reads the data; wrongly typed fields keep their defaults and are logged. The result is validated.
    static AnimatorController FromJson(const nlohmann::json& data, std::string name);
    // FromJson, then refused (nullopt, one error line naming the shortfalls) unless Shortfalls is empty.
    static std::optional<AnimatorController> FromJsonChecked(const nlohmann::json& data, std::string name,
                                                             std::span<const AnimatorNeed> needs);
    // animators/<name>.json under the asset root, checked as FromJsonChecked does; nullopt (logged)
    // when the file is missing, malformed or refused.
    static std::optional<AnimatorController> Load(std::string_view name, std::span<const AnimatorNeed> needs = {});
};

}  // namespace Engine
