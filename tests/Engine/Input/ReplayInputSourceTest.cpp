/*
 * Parses short scripts of timed input and plays them back through Poll. Parse turns text into a
 * list of steps, or returns nothing and fills in an error naming the line. A source built from
 * those steps counts its polls as frames and asks a clock for the time; each Poll hands out the
 * steps that have come due, in file order. Touches and keys come out as raw events, typed text
 * goes to a callback.
 */
#include "Engine/Input/ReplayInputSource.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(ReplayInputSourceTest, TouchesPlayInFileOrderOnceTheirFrameOrTimeHasCome) {
    std::string error;
    // A line is a moment, given as a frame number or in seconds, then an action with its
    // arguments; touches take an optional finger last. Blank lines and # comments yield no step,
    // so these six lines give four.
    const auto touches = ReplayInputSource::Parse(
        "# Press Play.\n"
        "frame 2 down 540 1560\n"
        "\n"
        "time 0.05 move 545 1550   # held a moment\n"
        "frame 1 up 545 1550 3\n"  // earlier than the line above, so it waits for it
        "frame 4 cancel 2\n",
        error);
    ASSERT_TRUE(touches.has_value()) << error;
    ASSERT_EQ(touches->size(), 4u);
    double now = 0;
    // The clock reads now by reference, so the test moves time by changing that variable. The last
    // argument maps each point: 540 and 1560 halved are 270 and 780.
    ReplayInputSource source(
        *touches, [&] { return now; }, nullptr, [](glm::vec2 p) { return p * 0.5f; });
    std::vector<RawInputEvent> events;
    // Stands for one frame. Time moves on after the poll, so poll n, counted from 0, sees n/60
    // seconds; 0.05 s is reached at poll 3, as 3/60 = 0.05.
    auto poll = [&] {
        events.clear();
        source.Poll(events);
        now += 1.0 / 60.0;
        return events.size();
    };
    EXPECT_EQ(poll(), 0u);  // frame 0
    EXPECT_EQ(poll(), 0u);  // frame 1
    ASSERT_EQ(poll(), 1u);  // frame 2: the down; the move waits for 0.05 s
    EXPECT_EQ(events[0].Kind, RawInputKind::TouchDown);
    EXPECT_EQ(events[0].Position, glm::vec2(270.0f, 780.0f));  // screen to window pixels
    ASSERT_EQ(poll(), 2u);                                     // 0.05 s: the move, and the up behind it
    EXPECT_EQ(events[0].Kind, RawInputKind::TouchMove);
    EXPECT_EQ(events[1].Kind, RawInputKind::TouchUp);
    EXPECT_EQ(events[1].FingerId, 3);
    ASSERT_EQ(poll(), 1u);  // frame 4: finger 2 is called off
    EXPECT_EQ(events[0].Kind, RawInputKind::TouchCancel);
    // A cancel line takes no point, so its single number is the finger.
    EXPECT_EQ(events[0].FingerId, 2);
    EXPECT_TRUE(source.Finished());
}

TEST(ReplayInputSourceTest, ATextLineTypesTheRestOfItsLineInItsTurn) {
    std::string error;
    // The text runs to the comment. Blanks around it are trimmed, the tab before # included, while
    // the double space between the words stays.
    const auto steps = ReplayInputSource::Parse(
        "time 0 down 100 200\n"
        "frame 1 text  Ann  Lee \t# spaces inside are kept\n"
        "frame 1 up 100 200\n",
        error);
    ASSERT_TRUE(steps.has_value()) << error;
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_TRUE((*steps)[1].IsText());
    EXPECT_EQ((*steps)[1].Text, "Ann  Lee");
    EXPECT_FALSE((*steps)[2].IsText());

    // The clock stands still at zero, so after the first step only the count of polls brings steps
    // due.
    ReplayInputSource source(*steps, [] { return 0.0; });
    std::vector<std::string> typed;
    source.SetTextInputCallback([&](const std::string& text) { typed.push_back(text); });
    std::vector<RawInputEvent> events;
    source.Poll(events);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(typed.empty());
    events.clear();
    // Second poll, so frame 1: the text and the release are both due. The text goes to the
    // callback and only the release lands in events.
    source.Poll(events);
    EXPECT_EQ(typed, std::vector<std::string>{"Ann  Lee"});
    ASSERT_EQ(events.size(), 1u) << "the typed text is no touch";
    EXPECT_EQ(events[0].Kind, RawInputKind::TouchUp);
    EXPECT_TRUE(source.Finished());
}

TEST(ReplayInputSourceTest, AKeyLinePressesTheKeyAndLetsGoTheNextFrame) {
    std::string error;
    // A key line has no matching release line; the source adds the KeyUp itself one frame later.
    const auto steps = ReplayInputSource::Parse("frame 1 key back\nframe 1 key escape\nframe 2 down 5 6\n", error);
    ASSERT_TRUE(steps.has_value()) << error;
    ReplayInputSource source(*steps, [] { return 0.0; });
    // One list per frame, for frames 0 to 3. The last must be empty, which shows that the releases
    // are sent once.
    std::vector<std::vector<RawInputEvent>> frames(4);
    for (auto& events : frames) source.Poll(events);
    EXPECT_TRUE(frames[0].empty());
    ASSERT_EQ(frames[1].size(), 2u);
    EXPECT_EQ(frames[1][0].Kind, RawInputKind::KeyDown);
    EXPECT_EQ(frames[1][0].Key, SDLK_AC_BACK);
    EXPECT_EQ(frames[1][1].Key, SDLK_ESCAPE);
    // Releases left from the frame before come ahead of this frame's own steps, and in the order
    // the keys were pressed.
    ASSERT_EQ(frames[2].size(), 3u);  // both keys up, then the touch
    EXPECT_EQ(frames[2][0].Kind, RawInputKind::KeyUp);
    EXPECT_EQ(frames[2][0].Key, SDLK_AC_BACK);
    EXPECT_EQ(frames[2][1].Kind, RawInputKind::KeyUp);
    EXPECT_EQ(frames[2][2].Kind, RawInputKind::TouchDown);
    EXPECT_TRUE(frames[3].empty());
}

struct BadLine {
    const char* Name;
    const char* Text;
    // A piece of the expected message, not the whole of it; the test searches for it.
    const char* Error;
};

class ReplayBadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(ReplayBadLines, AreRefusedWithTheirLineNumber) {
    std::string error;
    // Parsing is all or nothing: in the UnknownKind row the first line is good, yet no steps come
    // back.
    EXPECT_FALSE(ReplayInputSource::Parse(GetParam().Text, error).has_value());
    EXPECT_NE(error.find(GetParam().Error), std::string::npos) << error;
}

// Line numbers count from 1, and the UnknownKind row puts its fault on the second line to prove
// that they are counted. Rows without a number check only the wording.
INSTANTIATE_TEST_SUITE_P(Table, ReplayBadLines,
                         ::testing::Values(BadLine{"UnknownMoment", "at 3 down 1 2\n", "line 1: 'at'"},
                                           BadLine{"UnknownKind", "frame 1 down 1 2\nframe 2 tap 1 2\n", "line 2: 'tap'"},
                                           BadLine{"FractionOfAFrame", "frame 1.5 down 1 2\n", "not a whole number"},
                                           BadLine{"MissingY", "time 1 up 5\n", "line 1: expected"},
                                           BadLine{"CancelAtAPoint", "time 1 cancel 5 6\n", "line 1: 'cancel' is not down"},
                                           BadLine{"CancelOfNoFinger", "time 1 cancel first\n", "finger 'first'"},
                                           BadLine{"NotANumber", "time soon up 5 6\n", "'soon' is not a moment"},
                                           BadLine{"NegativeTime", "time -1 up 5 6\n", "is not a moment"},
                                           BadLine{"TextWithoutText", "time 1 text   # nothing\n", "line 1: a text line needs"},
                                           BadLine{"TextAtNoMoment", "time later text Ann\n", "'later' is not a moment"},
                                           BadLine{"TextAsAPoint", "time 1 down text 5\n", "the point needs two numbers"},
                                           BadLine{"UnknownKey", "time 1 key enter\n", "line 1: 'enter' is not a key"},
                                           BadLine{"KeyWithoutAKey", "time 1 key\n", "line 1: expected"}),
                         [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.Name); });

}  // namespace
