/*
 * Checks two kits that write events as one JSON object per line into a file under a given folder.
 * The event logger drops events until a dependency check has been answered as available, while the
 * design event kit queues them until Initialize. Answers to dependency checks and tracking
 * requests arrive from Poll, so the tests ask, see that nothing came yet, poll, and then look.
 * Time comes from a hand-moved clock installed for each test, which makes the written timestamps
 * exact.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Ports/AnalyticsDesignEvents.h"
#include "Engine/Ports/AnalyticsEventLogger.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AnalyticsKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Only the name is chosen here; the folder is not created, so the kits have to make it
        // themselves.
        _folder = fs::temp_directory_path() / ("analytics-test-" + std::to_string(rd()));
        fs::remove_all(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    // Every line must parse; a torn or malformed line fails the test.
    static std::vector<json> ReadLines(const fs::path& path) {
        // A missing file gives an empty list, which is why callers assert the number of lines
        // before indexing.
        std::vector<json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            EXPECT_TRUE(json::accept(line)) << line;
            // The expectation above does not stop the function, and parse throws on bad text, so a
            // bad line is skipped after being reported.
            if (json::accept(line)) lines.push_back(json::parse(line));
        }
        return lines;
    }

    fs::path _folder;
    // Declared before the override that is built from it: members are destroyed in reverse, so the
    // override ends while the clock still exists.
    ManualClock _clock{DateTime::FromCivil(2026, 3, 14, 9, 30)};
    ScopedClockOverride _clockOverride{_clock};
};

TEST_F(AnalyticsKitTest, EventLoggerAnswersLaterAndWritesEventsOnceReady) {
    LocalEventLoggerKit kit(_folder);
    std::vector<DependencyStatus> answers;
    kit.CheckDependencies([&](DependencyStatus s) {
        // This event must reach the file as its first line, so the kit has to count as ready
        // before it calls back, not after.
        answers.push_back(s);
        // The kit is usable inside its own answer: the login event goes out there.
        kit.LogEvent(IEventLoggerKit::LoginEvent);
    });
    EXPECT_TRUE(answers.empty());  // never inside the call
    EXPECT_FALSE(kit.IsReady());

    kit.Poll();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], DependencyStatus::Available);
    EXPECT_TRUE(kit.IsReady());
    kit.Poll();
    EXPECT_EQ(answers.size(), 1u);  // answered once

    _clock.Advance(2.5);
    // One value of each kind: text, floating point and integer. The file must keep 0.0 a float and
    // 7 an integer.
    const std::vector<EventParameter> parameters = {{"booster", "freeze"}, {"round", 0.0}, {"level", std::int64_t{7}}};
    kit.LogEvent("click_on_booster", parameters);
    kit.LogEvent("rounds_up_7");

    // The kit is still alive here, so events have to be on disk by the time LogEvent returns, not
    // when the kit closes.
    const auto lines = ReadLines(_folder / LocalEventLoggerKit::FileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "login");
    EXPECT_EQ(lines[0]["time"], "2026-03-14T09:30:00.000Z");
    EXPECT_EQ(lines[1]["name"], "click_on_booster");
    EXPECT_EQ(lines[1]["time"], "2026-03-14T09:30:02.500Z");
    EXPECT_EQ(lines[1]["parameters"]["booster"], "freeze");
    // The type is checked apart from the value, because the JSON library compares 0 and 0.0 as
    // equal.
    EXPECT_TRUE(lines[1]["parameters"]["round"].is_number_float());
    EXPECT_EQ(lines[1]["parameters"]["round"], 0.0);
    EXPECT_TRUE(lines[1]["parameters"]["level"].is_number_integer());
    EXPECT_EQ(lines[1]["parameters"]["level"], 7);
    EXPECT_EQ(lines[2]["name"], "rounds_up_7");
    // An event without parameters still carries the field, as an empty object.
    EXPECT_TRUE(lines[2]["parameters"].is_object());
    EXPECT_TRUE(lines[2]["parameters"].empty());
}

TEST_F(AnalyticsKitTest, EventLoggerDropsEventsWhileNotReady) {
    LocalEventLoggerKit kit(_folder, DependencyStatus::Unavailable);
    LogCapture log;
    kit.LogEvent("start_game");  // before any check
    std::vector<DependencyStatus> answers;
    kit.CheckDependencies([&](DependencyStatus s) { answers.push_back(s); });
    kit.Poll();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], DependencyStatus::Unavailable);
    EXPECT_FALSE(kit.IsReady());
    kit.LogEvent("open_pause");
    // Dropped events must not even create the file; the warnings checked below name each one.
    EXPECT_FALSE(fs::exists(kit.FilePath()));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "start_game"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "open_pause"));
}

TEST_F(AnalyticsKitTest, EventLoggerCheckAskedDuringAnAnswerWaitsForTheNextPoll) {
    LocalEventLoggerKit kit(_folder);
    int answered = 0;
    // A std::function and not a plain lambda, since the callback has to pass itself on. It asks
    // again only the first time. If Poll also served requests added while it runs, the count would
    // already be 2 after the first poll.
    std::function<void(DependencyStatus)> again = [&](DependencyStatus) {
        if (++answered == 1) kit.CheckDependencies(again);
    };
    kit.CheckDependencies(again);
    kit.Poll();
    EXPECT_EQ(answered, 1);
    kit.Poll();
    EXPECT_EQ(answered, 2);
}

// Keeps a list and not just the last status, so that a repeated answer would be noticed.
struct RecordingListener final : ITrackingAuthorizationListener {
    std::vector<TrackingAuthorization> Answers;
    void OnTrackingAuthorization(TrackingAuthorization status) override { Answers.push_back(status); }
};

TEST_F(AnalyticsKitTest, DesignEventsQueueUntilInitialisedWithTheirSendingTime) {
    LocalDesignEventKit kit(_folder);
    kit.DesignEvent("start_game");
    _clock.Advance(1);
    kit.DesignEvent("click_on_booster:freeze", 0.0);
    EXPECT_EQ(kit.QueuedCount(), 2u);
    EXPECT_FALSE(fs::exists(kit.FilePath()));

    // The queue is written out at 09:30:06, yet the two waiting events must carry 09:30:00 and
    // 09:30:01, the times they were sent.
    _clock.Advance(5);
    kit.Initialize();
    EXPECT_TRUE(kit.IsInitialized());
    EXPECT_EQ(kit.QueuedCount(), 0u);
    kit.DesignEvent("rounds_up:7");
    kit.Initialize();  // a second call writes nothing twice

    const auto lines = ReadLines(_folder / LocalDesignEventKit::FileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "start_game");
    EXPECT_EQ(lines[0]["time"], "2026-03-14T09:30:00.000Z");
    // An event sent without a value has no such field, while an explicit 0.0 is written, so zero
    // cannot stand for "none".
    EXPECT_FALSE(lines[0].contains("value"));
    EXPECT_EQ(lines[1]["name"], "click_on_booster:freeze");
    EXPECT_EQ(lines[1]["time"], "2026-03-14T09:30:01.000Z");
    EXPECT_EQ(lines[1]["value"], 0.0);
    EXPECT_EQ(lines[2]["name"], "rounds_up:7");
    EXPECT_EQ(lines[2]["time"], "2026-03-14T09:30:06.000Z");
}

TEST_F(AnalyticsKitTest, TrackingAuthorisationIsAnsweredOnTheNextPoll) {
    for (auto answer : {TrackingAuthorization::NotDetermined, TrackingAuthorization::Restricted, TrackingAuthorization::Denied,
                        TrackingAuthorization::Authorized}) {
        // A new kit and listener for each status, so no answer carries over into the next round.
        LocalDesignEventKit kit(_folder, answer);
        RecordingListener listener;
        kit.RequestTrackingAuthorization(listener);
        EXPECT_TRUE(listener.Answers.empty());
        kit.Poll();
        ASSERT_EQ(listener.Answers.size(), 1u);
        EXPECT_EQ(listener.Answers[0], answer);
        kit.Poll();
        EXPECT_EQ(listener.Answers.size(), 1u);
        EXPECT_FALSE(kit.IsInitialized());  // initialising is the caller's step
    }
}

TEST_F(AnalyticsKitTest, UnwritableFolderLogsOneErrorAndDropsEvents) {
    // A plain file where the data folder should be: nothing can be created under it.
    fs::create_directories(_folder);
    const fs::path blocked = _folder / "not-a-folder";
    // The temporary stream closes at the end of this statement, so the file exists before a kit
    // tries the path.
    std::ofstream(blocked) << "x";

    LogCapture log;
    LocalEventLoggerKit events(blocked);
    // An empty callback is allowed. The poll is still needed: a kit that is not ready would drop
    // the events before trying the file.
    events.CheckDependencies({});
    events.Poll();
    events.LogEvent("start_game");
    events.LogEvent("open_pause", std::vector<EventParameter>{{"level", std::int64_t{3}}});
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    LocalDesignEventKit design(blocked);
    design.DesignEvent("start_game");
    design.Initialize();
    design.DesignEvent("open_pause");
    // The same capture runs through the whole test, so the count adds up: 1 from the logger and 1
    // from the design kit, however many events each one lost.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);  // one for each kit's file
    EXPECT_TRUE(fs::is_regular_file(blocked));
}

TEST_F(AnalyticsKitTest, BadTextDoesNotThrow) {
    LocalDesignEventKit kit(_folder);
    kit.Initialize();
    // The last two bytes are not valid UTF-8, which the JSON library by default refuses with an
    // exception when writing text out. The explicit length takes in all five bytes.
    EXPECT_NO_THROW(kit.DesignEvent(std::string("bad\xff\xfe", 5)));
    const auto lines = ReadLines(kit.FilePath());
    ASSERT_EQ(lines.size(), 1u);
    // Only the valid start is compared; what takes the place of the bad bytes is left open.
    EXPECT_EQ(lines[0]["name"].get<std::string>().substr(0, 3), "bad");
}

}  // namespace
}  // namespace Engine
