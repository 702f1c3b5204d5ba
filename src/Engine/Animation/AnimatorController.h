#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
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

// The state machine of an animator. Data files (assets/animators/<name>.json):
//   {"entry": "Idle",
//    "states": [{"name": "Idle", "tag": "", "length": 1, "loop": true},
//               {"name": "Die", "tag": "Unit_Die", "length": 0.5, "next": null}],
//    "transitions": [{"from": "Any", "trigger": "Die", "to": "Die"}]}
// "tag", "loop" (false), "next" (none) and "from" ("Any") may be left out.
class AnimatorController {
public:
    std::string Name;   // for log lines
    std::string Entry;  // empty: the first state
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;  // tried in this order

    // Index of the state with this name, or -1.
    int IndexOf(std::string_view stateName) const;
    const AnimatorState* FindState(std::string_view stateName) const;

    // Logs and drops what cannot work: nameless or duplicate states, unknown state names, bad
    // lengths, a missing entry. True when nothing had to change.
    bool Validate();

    // Reads the data; wrongly typed fields keep their defaults and are logged. The result is validated.
    static AnimatorController FromJson(const nlohmann::json& data, std::string name);
    // nullopt (logged) when the file is missing or not JSON.
    static std::optional<AnimatorController> LoadFile(const std::filesystem::path& path);
    // assets/animators/<name>.json
    static std::optional<AnimatorController> Load(std::string_view name);
};

}  // namespace Engine
