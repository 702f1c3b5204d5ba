/*
 * Checks the text that counts down to local midnight, first as a pure calculation and then as a
 * live component. The table feeds fixed local times through GetTimeUntilMidnight and Format. The
 * component test drives two separate times: the manual clock decides what the text says, and the
 * runtime's frames decide when it is refreshed.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Mechanics/Misc/CountdownToNextDay.h"

#include <gtest/gtest.h>

using namespace Engine;
using Mechanics::CountdownToNextDay;

namespace {

struct CountdownCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    int Hour, Minute, Second;
    const char* Expected;
};

class CountdownTable : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTable, TheTextAtALocalTime) {
    const CountdownCase& c = GetParam();
    // Two hours east of universal time, so the local day is what counts.
    const DateTime now = DateTime::FromCivil(2026, 12, 27, c.Hour, c.Minute, c.Second, 7200);
    // 22:59:30 local is 20:59:30 universal: the local day leaves 01:00:30, while counting in
    // universal time would give 03:00:30.
    EXPECT_EQ(CountdownToNextDay::Format(CountdownToNextDay::GetTimeUntilMidnight(now)), c.Expected);
}

// Midnight itself belongs to the day that begins, so it gives a full 24:00:00 and not zero.
INSTANTIATE_TEST_SUITE_P(Table, CountdownTable,
                         ::testing::Values(CountdownCase{"LateEvening", 22, 59, 30, "01:00:30"},
                                           CountdownCase{"MidnightExactly", 0, 0, 0, "24:00:00"},
                                           CountdownCase{"OneSecondBefore", 23, 59, 59, "00:00:01"},
                                           CountdownCase{"Noon", 12, 0, 0, "12:00:00"}),
                         [](const ::testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.Name); });

TEST(CountdownToNextDayTest, RefreshesOnceASecondWhileEnabled) {
    ManualClock clock(DateTime::FromCivil(2026, 12, 27, 22, 59, 30));
    ScopedClockOverride over(clock);
    Runtime runtime;
    SceneNode& node = runtime.ActiveScene().CreateNode("Countdown");
    auto& text = CreateUINode(node, "Text").Node().AddComponent<Text>();
    // Kept inactive while the component is added, so that it is first enabled with its text
    // already assigned.
    node.SetActive(false);
    auto& countdown = node.AddComponent<CountdownToNextDay>();
    countdown.countdownText = text;
    node.SetActive(true);
    EXPECT_EQ(text.GetText(), "01:00:30");  // at once
    // The clock now reads 22:59:35, but the text waits for the next refresh: 0.5 s of frames is
    // too short, and 0.6 s more makes 1.1 s, past the one second mark.
    clock.Advance(5);
    runtime.StepSeconds(0.5, 0.1);
    EXPECT_EQ(text.GetText(), "01:00:30");
    runtime.StepSeconds(0.6, 0.1);
    EXPECT_EQ(text.GetText(), "01:00:25");
    node.SetActive(false);
    clock.Advance(5);
    // Long enough for two refreshes, which would have shown 01:00:20.
    runtime.StepSeconds(2.0, 0.1);
    EXPECT_EQ(text.GetText(), "01:00:25");  // stopped while disabled
}

}  // namespace
