/*
 * Turns animator data from JSON into a state machine, mends it, and on request checks that it can
 * serve what a game waits for. Read copies the fields as written, Validate then drops or repairs
 * entries in place, and Shortfalls only describes in words what is still unfit. FromJson stops
 * after the mending, while FromJsonChecked runs Shortfalls before and after it and refuses the
 * controller if either pass found something. Load puts a file read in front of that. States are
 * linked by name, so the mending and the checks both rest on the name lookups.
 */
#include "Engine/Animation/AnimatorController.h"

#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/DataFields.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <type_traits>

namespace Engine {

// The first match wins, which agrees with Validate keeping the first of several states that share
// a name.
int AnimatorController::IndexOf(std::string_view stateName) const {
    for (std::size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == stateName) return static_cast<int>(i);
    return -1;
}

// The pointer goes straight into States, so it must not be kept across a call that adds or removes
// states, Validate included.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    const int index = IndexOf(stateName);
    return index < 0 ? nullptr : &States[static_cast<std::size_t>(index)];
}

bool AnimatorController::HasTag(std::string_view tag) const {
    return std::any_of(States.begin(), States.end(), [&](const AnimatorState& state) { return state.Tag == tag; });
}

// The order of the passes matters: the list of states is settled first, because next states,
// transitions and the entry are all looked up in it. Done the other way round, a link to a state
// that is dropped later would survive.
bool AnimatorController::Validate() {
    bool clean = true;
    std::set<std::string, std::less<>> seen;
    std::vector<AnimatorState> kept;
    for (auto& state : States) {
        if (state.Name.empty()) {
            Log::Warning("Animator '{0}': a state without a name was skipped", Name);
            clean = false;
            continue;
        }
        if (!seen.insert(state.Name).second) {
            Log::Warning("Animator '{0}': duplicate state '{1}' was skipped", Name, state.Name);
            clean = false;
            continue;
        }
        // Infinity and NaN have to be caught by isfinite, since NaN compares false with everything
        // and would pass the test for negative lengths. The length is then 0, so a looping state
        // of length -2 also falls into the next branch and loses its loop.
        if (!std::isfinite(state.Length) || state.Length < 0.0f) {
            Log::Warning("Animator '{0}': state '{1}' has length {2}; it ends at once", Name, state.Name, state.Length);
            state.Length = 0.0f;
            clean = false;
        }
        // Only loops are held to the minimum: a loop of 0.004 s is stretched to 0.01 s, while a
        // single play of 0.004 s stays as it is and is left for Shortfalls to report.
        if (state.Loop && state.Length == 0.0f) {
            Log::Warning("Animator '{0}': state '{1}' loops with no length; it plays once", Name, state.Name);
            state.Loop = false;
            clean = false;
        } else if (state.Loop && state.Length < MinStateLength) {
            Log::Warning("Animator '{0}': state '{1}' loops every {2} s; it loops every {3} s instead", Name, state.Name, state.Length,
                         MinStateLength);
            state.Length = MinStateLength;
            clean = false;
        }
        kept.push_back(std::move(state));
    }
    States = std::move(kept);

    // Needs the final Loop flags from the pass above: a loop of no length has become a single play
    // by now, so its next state is kept rather than cleared.
    for (auto& state : States) {
        if (state.Next.empty()) continue;
        if (state.Loop) {
            Log::Warning("Animator '{0}': state '{1}' loops, so its next state '{2}' is never entered", Name, state.Name, state.Next);
            state.Next.clear();
            clean = false;
        } else if (IndexOf(state.Next) < 0) {
            Log::Warning("Animator '{0}': unknown state '{1}' as the next state of '{2}'", Name, state.Next, state.Name);
            state.Next.clear();
            clean = false;
        }
    }

    std::vector<AnimatorTransition> transitions;
    for (auto& t : Transitions) {
        if (t.Trigger.empty()) {
            Log::Warning("Animator '{0}': a transition to '{1}' without a trigger was skipped", Name, t.To);
            clean = false;
            continue;
        }
        if (!t.FromAnyState() && IndexOf(t.From) < 0) {
            Log::Warning("Animator '{0}': unknown state '{1}' in the transition on trigger '{2}'", Name, t.From, t.Trigger);
            clean = false;
            continue;
        }
        if (IndexOf(t.To) < 0) {
            Log::Warning("Animator '{0}': unknown state '{1}' in the transition on trigger '{2}'", Name, t.To, t.Trigger);
            clean = false;
            continue;
        }
        // The survivors keep their order, which decides which of several transitions on one
        // trigger is taken.
        transitions.push_back(std::move(t));
    }
    Transitions = std::move(transitions);

    // Without a state there is nothing to fall back on, and the calls to front() below need at
    // least one.
    if (States.empty()) {
        Log::Warning("Animator '{0}' has no states", Name);
        Entry.clear();
        return false;
    }
    // An empty entry ends up here too, as no nameless state is left for it to match.
    if (IndexOf(Entry) < 0) {
        if (Entry.empty())
            Log::Warning("Animator '{0}': no entry state, starting in '{1}'", Name, States.front().Name);
        else
            Log::Warning("Animator '{0}': unknown entry state '{1}', starting in '{2}'", Name, Entry, States.front().Name);
        Entry = States.front().Name;
        clean = false;
    }
    return clean;
}

std::vector<std::string> AnimatorController::Shortfalls(std::span<const AnimatorNeed> needs) const {
    std::vector<std::string> shortfalls;
    if (States.empty()) shortfalls.emplace_back("it has no states");
    for (const auto& state : States) {
        // Written as a negated range so that NaN counts as outside. Both ends are allowed: 0.01
        // and 60 pass, while a length of 0, which Validate accepts for a single play, is reported.
        if (!(state.Length >= MinStateLength && state.Length <= MaxStateLength)) {
            shortfalls.push_back(
                fmt::format("state '{0}' has length {1}, outside {2} to {3} s", state.Name, state.Length, MinStateLength, MaxStateLength));
        }
    }
    for (const auto& need : needs) {
        // One line is enough when the tag is absent; going on would add a complaint for every
        // state.
        if (!HasTag(need.Tag)) {
            shortfalls.push_back(fmt::format("no state is tagged '{0}'", need.Tag));
            continue;
        }
        // The animator takes the first transition on the trigger that leaves the current state.
        for (const auto& state : States) {
            // A state that already carries the tag needs no transition into it.
            if (state.Tag == need.Tag) continue;
            // Later matches don't count. If "Any" to "Hit" on trigger "Die" stands before "Idle"
            // to "Die" on the same trigger, "Idle" is reported, even though the second transition
            // would have led to the right tag.
            const auto taken = std::find_if(Transitions.begin(), Transitions.end(), [&](const AnimatorTransition& t) {
                return t.Trigger == need.Trigger && (t.FromAnyState() || t.From == state.Name);
            });
            const AnimatorState* target = taken == Transitions.end() ? nullptr : FindState(taken->To);
            if (!target || target->Tag != need.Tag) {
                shortfalls.push_back(fmt::format("trigger '{0}' does not lead from state '{1}' to a state tagged '{2}'", need.Trigger,
                                                 state.Name, need.Tag));
            }
        }
    }
    return shortfalls;
}

namespace {

// Reads an optional field; a wrong type is logged and leaves the default.
template <class T>
void ReadField(const nlohmann::json& object, const char* key, T& out, const std::string& where) {
    // A null is treated like an absent key, so "next": null means no next state and logs nothing.
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    bool typed = false;
    // The test comes before get, which throws on a mismatch such as a number read as a string.
    // Whole numbers count as numbers, so "length": 1 is read as 1.0.
    if constexpr (std::is_same_v<T, std::string>)
        typed = it->is_string();
    else if constexpr (std::is_same_v<T, bool>)
        typed = it->is_boolean();
    else
        typed = it->is_number();
    if (!typed) {
        Log::Warning("{0}: field '{1}' has the wrong type and was ignored", where, key);
        return;
    }
    out = it->get<T>();
}

// The pointer refers into root and lives no longer than it. An absent key is quiet, but a null is
// not a list and is logged.
const nlohmann::json* ArrayField(const nlohmann::json& root, const char* key, const std::string& name) {
    auto it = root.find(key);
    if (it == root.end()) return nullptr;
    if (!it->is_array()) {
        Log::Warning("Animator '{0}': '{1}' is not a list and was ignored", name, key);
        return nullptr;
    }
    return &*it;
}

// The data as written, before Validate mends it.
AnimatorController Read(const nlohmann::json& data, std::string name) {
    AnimatorController controller;
    controller.Name = std::move(name);
    // Built from controller.Name because name has just been moved from.
    const std::string where = "Animator '" + controller.Name + "'";
    if (!data.is_object()) {
        Log::Error("{0}: the data is not a JSON object", where);
        return controller;
    }
    ReadField(data, "entry", controller.Entry, where);
    // "tag", "loop", "next" and "from" may be left out by design; a clip's length may not.
    MissingFields missing(where);

    if (const auto* states = ArrayField(data, "states", controller.Name)) {
        for (const auto& item : *states) {
            if (!item.is_object()) {
                Log::Warning("{0}: a state that is not an object was skipped", where);
                continue;
            }
            AnimatorState state;
            ReadField(item, "name", state.Name, where);
            // Made after the name is read, so that warnings about the remaining fields can say
            // which state they concern.
            const std::string at = where + " state '" + state.Name + "'";
            ReadField(item, "tag", state.Tag, at);
            // A state without a length keeps the default of 1 second, which would pass the range
            // check unnoticed, so the gap is noted here.
            if (!item.contains("length")) missing.Note("length");
            ReadField(item, "length", state.Length, at);
            ReadField(item, "loop", state.Loop, at);
            ReadField(item, "next", state.Next, at);
            controller.States.push_back(std::move(state));
        }
    }
    if (const auto* transitions = ArrayField(data, "transitions", controller.Name)) {
        for (const auto& item : *transitions) {
            if (!item.is_object()) {
                Log::Warning("{0}: a transition that is not an object was skipped", where);
                continue;
            }
            AnimatorTransition transition;
            ReadField(item, "from", transition.From, where);
            ReadField(item, "trigger", transition.Trigger, where);
            ReadField(item, "to", transition.To, where);
            controller.Transitions.push_back(std::move(transition));
        }
    }
    return controller;
}

}  // namespace

// The verdict of Validate is dropped: the caller gets the mended controller whatever was wrong,
// possibly one with no states.
AnimatorController AnimatorController::FromJson(const nlohmann::json& data, std::string name) {
    AnimatorController controller = Read(data, std::move(name));
    controller.Validate();
    return controller;
}

std::optional<AnimatorController> AnimatorController::FromJsonChecked(const nlohmann::json& data, std::string name,
                                                                      std::span<const AnimatorNeed> needs) {
    AnimatorController controller = Read(data, std::move(name));
    // Lengths as written: Validate would stretch a tiny loop into one that passes.
    auto shortfalls = controller.Shortfalls({});
    // Needs are checked only after this, against the states and transitions that will really be
    // used.
    controller.Validate();
    // Both passes word an unchanged problem alike, so a state of 90 s is listed once. A length of
    // -1 gives two lines, since the second pass sees it as 0.
    for (auto& shortfall : controller.Shortfalls(needs)) {
        if (std::find(shortfalls.begin(), shortfalls.end(), shortfall) == shortfalls.end()) shortfalls.push_back(std::move(shortfall));
    }
    if (shortfalls.empty()) return controller;
    Log::Error("Animator '{0}' is refused: {1}", controller.Name, fmt::join(shortfalls, "; "));
    return std::nullopt;
}

// With the default empty needs, a file must still have states, each with a length in range.
std::optional<AnimatorController> AnimatorController::Load(std::string_view name, std::span<const AnimatorNeed> needs) {
    const auto data = Assets::LoadJson("animators/" + std::string(name) + ".json");  // logs its own failure
    if (!data) return std::nullopt;
    return FromJsonChecked(*data, std::string(name), needs);
}

}  // namespace Engine
