/*
 * Runs short navigation scripts against a GlobalStateMachine and checks which state it ends in and
 * which states remain to go back through. The test body registers the fixture states, enters
 * Loading and then Main, and hands the machine to the script of the case. Afterwards the current
 * state and the return path are both compared by declared name.
 */
#include "Engine/Container/TypeName.h"
#include "Engine/Core/Log.h"
#include "Infrastructure/StateMachines/GlobalStateMachine.h"
#include "Infrastructure/StateMachines/IPayloadState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Infrastructure;

namespace {

struct Plain : IState {
    void Enter() override {}
    void Exit() override {}
};
struct Main final : Plain {
    static constexpr std::string_view Name = "Main";
};
struct Board final : Plain {  // a popup that opens another (the leaderboard)
    static constexpr std::string_view Name = "Board";
};
struct NameEntry final : Plain {
    static constexpr std::string_view Name = "NameEntry";
};
struct Hearts final : Plain {
    static constexpr std::string_view Name = "Hearts";
};
struct Loading final : Plain {
    static constexpr std::string_view Name = "Loading";
};
// Has no Enter without a payload, so going back could not enter it again; the payload case below
// expects it to be missing from the path.
struct Prepare final : IPayloadState<int> {
    static constexpr std::string_view Name = "Prepare";
    void Enter(PayloadParam<int>) override {}
    void Exit() override {}
};

struct PathCase {
    const char* Name;
    std::function<void(GlobalStateMachine&)> Steps;
    std::string Current;
    // Excludes the current state: with Board open over Main, Current is "Board" and Path is
    // {"Main"}.
    std::vector<std::string> Path;
};

const PathCase kPathCases[] = {
    {"ConfirmThenCloseReachesTheMenu",
     [](GlobalStateMachine& m) {
         // The path grows to Main, then Main and Board; the first step back lands on Board with
         // Main left, the second on Main with nothing left.
         m.Enter("Board");
         m.Enter("NameEntry");
         m.EnterPrevious();
         m.EnterPrevious();
     },
     "Main",
     {}},
    {"BackTwiceDoesNotSwing",
     [](GlobalStateMachine& m) {
         m.Enter("Board");
         m.Enter("Hearts");
         // Going back does not put Hearts on the path, so Main is still the next place to return
         // to.
         m.EnterPrevious();
     },
     "Board",
     {"Main"}},
    {"BackFromTheMenuGoesNowhere", [](GlobalStateMachine& m) { m.EnterPrevious(); }, "Main", {}},
    {"EnteringAStateOnThePathCutsItBack",
     [](GlobalStateMachine& m) {
         m.Enter("Board");
         m.Enter("NameEntry");
         m.Enter("Hearts");
         m.Enter("Board");
     },
     "Board",
     {"Main"}},
    {"EnteringTheMenuEmptiesThePath",
     [](GlobalStateMachine& m) {
         m.Enter("Board");
         m.Enter("NameEntry");
         m.Enter("Main");
         m.EnterPrevious();
     },
     "Main",
     {}},
    {"APayloadOnlyStateIsLeftOff",
     [](GlobalStateMachine& m) {
         m.Enter("Prepare", 3);
         m.Enter("Hearts");
         m.EnterPrevious();
     },
     "Main",
     {}},
};

class ReturnPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ReturnPathTest, CurrentAndPath) {
    Engine::LogCapture quiet;
    GlobalStateMachine machine;
    BaseStateMachine::StateTable table;
    table.push_back(StateEntry::Of<Loading>(std::make_unique<Loading>()));
    table.push_back(StateEntry::Of<Main>(std::make_unique<Main>()));
    table.push_back(StateEntry::Of<Board>(std::make_unique<Board>()));
    table.push_back(StateEntry::Of<NameEntry>(std::make_unique<NameEntry>()));
    table.push_back(StateEntry::Of<Hearts>(std::make_unique<Hearts>()));
    table.push_back(StateEntry::Of<Prepare>(std::make_unique<Prepare>()));
    machine.SetStates(std::move(table));
    // Entering a root empties the path, which is why Loading, entered just before Main, cannot be
    // reached by going back.
    machine.SetReturnRoots({typeid(Main)});
    machine.Enter("Loading");
    machine.Enter("Main");  // the start is not a place to return to

    GetParam().Steps(machine);

    EXPECT_EQ(machine.NameOf(machine.CurrentState()), GetParam().Current);
    std::vector<std::string> path;
    for (const auto& type : machine.ReturnPath()) path.emplace_back(machine.NameOf(type));
    EXPECT_EQ(path, GetParam().Path);
}

INSTANTIATE_TEST_SUITE_P(Table, ReturnPathTest, ::testing::ValuesIn(kPathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.Name); });

}  // namespace
