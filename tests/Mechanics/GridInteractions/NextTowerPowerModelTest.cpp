/*
 * Runs one model through a table of set, increase and reset steps, each starting from the value
 * the step before it left, and checks the resulting power together with the events raised on the
 * way.
 */
#include "Mechanics/GridInteractions/NextTowerPowerModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Mechanics::NextTowerPowerModel;

namespace {

TEST(NextTowerPowerModelTest, DoublesUpToTheCapAndEveryChangeIsAnnounced) {
    NextTowerPowerModel model;
    EXPECT_EQ(model.CurrentPower(), 1);
    std::vector<std::string> events;
    model.OnPowerChanged.Add([&] { events.push_back("changed"); });
    model.OnSetPower.Add([&](int p) { events.push_back("set " + std::to_string(p)); });

    struct Step {
        const char* Action;
        int Argument;
        int Expected;
    };
    // The order matters: 64 doubles to 128, the next increase stays at 128, and a set of 300 is
    // cut to 128 as well, while -3 is kept as it is.
    const Step steps[] = {{"set", 64, 64}, {"increase", 0, 128}, {"increase", 0, 128}, {"set", 300, 128},
                          {"reset", 0, 1}, {"increase", 0, 2},   {"set", 2, 2},        {"set", -3, -3}};
    for (const Step& step : steps) {
        events.clear();
        const std::string action = step.Action;
        if (action == "set") model.SetPower(step.Argument);
        if (action == "increase") model.IncreasePower();
        if (action == "reset") model.Reset();
        EXPECT_EQ(model.CurrentPower(), step.Expected) << action << " " << step.Argument;
        // Raised even when the value stays, the plain event first.
        EXPECT_EQ(events, (std::vector<std::string>{"changed", "set " + std::to_string(step.Expected)})) << action;
    }
}

}  // namespace
