/*
 * Runs two analytics back ends over local kits that write to files in a temporary folder, and
 * checks the lines that arrive there. Make builds the kits, the two services on top of them and
 * the global service that passes calls on to both, then initialises it and polls the kits. Lines
 * reads a file back as JSON so that whole lines can be compared. The table sends one call per case
 * through the global service and checks what each file gained.
 */
#include "Engine/Core/Clock.h"
#include "Infrastructure/Analytics/GlobalAnalyticsService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace AnalyticsTests {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace Infrastructure;

// Both back ends over the local kits of a temporary data folder.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The random suffix keeps test processes that run at the same time out of each other's
        // files.
        folder = fs::temp_directory_path() / ("analytics-service-test-" + std::to_string(rd()));
        // Removes leftovers of an earlier run and creates nothing: the folder's absence is what
        // the test without a data folder checks at its end.
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The order matters: the services take the kits by reference and the global service takes both
    // services. Poll comes after Initialize, so start_game goes out while the logger's answer is
    // still outstanding.
    void Make(Engine::DependencyStatus answer = Engine::DependencyStatus::Available) {
        kits.emplace(folder, answer);
        design.emplace(*kits);
        eventLog.emplace(*kits);
        global.emplace(*design, *eventLog);
        global->Initialize();
        kits->Poll();
    }

    // The lines without their time stamps.
    std::vector<json> Lines(std::string_view file) const {
        std::vector<json> lines;
        // A file that was never written gives a failed stream, so the loop does not run and the
        // result is empty rather than an error.
        std::ifstream in(folder / file);
        for (std::string line; std::getline(in, line);) {
            json value = json::parse(line);
            value.erase("time");
            lines.push_back(std::move(value));
        }
        return lines;
    }
    std::vector<json> DesignLines() const { return Lines(Engine::LocalDesignEventKit::FileName); }
    std::vector<json> EventLines() const { return Lines(Engine::LocalEventLoggerKit::FileName); }

    fs::path folder;
    Engine::ManualClock clock;
    // Refers to the clock above, so it has to be declared after it; it is then destroyed first.
    Engine::ScopedClockOverride clockOverride{clock};
    // Optional because a test builds these in Make, with the answer it needs, or not at all. They
    // are declared in order of dependency, so destruction takes the global service first and the
    // kits last.
    std::optional<AnalyticsKits> kits;
    std::optional<DesignEventAnalyticsService> design;
    std::optional<EventLogAnalyticsService> eventLog;
    std::optional<GlobalAnalyticsService> global;
};

// start_game is sent right after Init, before the event logger has answered: it reaches the
// design events only; the logger's own login follows its answer.
TEST_F(AnalyticsServiceTest, StartGameReachesTheDesignEventsAndTheLoggerLogsItsLogin) {
    Make();
    EXPECT_EQ(DesignLines(), (std::vector<json>{{{"name", "start_game"}}}));
    EXPECT_EQ(EventLines(), (std::vector<json>{{{"name", "login"}, {"parameters", json::object()}}}));
}

struct CallCase {
    std::string Name;
    std::function<void(IAnalyticsService&)> Call;
    std::optional<json> Design;  // the design line, none when nothing is sent
    std::optional<json> Event;   // the event-log line

    friend void PrintTo(const CallCase& c, std::ostream* os) { *os << c.Name; }
};

// The fixture already is a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AnalyticsCallTest : public AnalyticsServiceTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(AnalyticsCallTest, EachCallWritesItsTwoLines) {
    const CallCase& c = GetParam();
    Make();
    // Counted after Make, because start_game and login are already in the files by then.
    const std::size_t designBefore = DesignLines().size();
    const std::size_t eventsBefore = EventLines().size();
    c.Call(*global);
    const auto designs = DesignLines();
    const auto events = EventLines();
    // Proves that back() below is the new line, and for a case without a line that nothing was
    // written.
    ASSERT_EQ(designs.size(), designBefore + (c.Design ? 1 : 0));
    ASSERT_EQ(events.size(), eventsBefore + (c.Event ? 1 : 0));
    if (c.Design) {
        EXPECT_EQ(designs.back(), *c.Design);
    }
    if (c.Event) {
        EXPECT_EQ(events.back(), *c.Event);
    }
}

// The design event joins its detail to the name with a colon, while the event log mostly keeps it
// as a parameter: "Freeze" becomes click_on_booster:freeze in one and booster = freeze in the
// other. Rounds differ again: 30 gives rounds_up:30 and rounds_up_30, and 31 is past the cap and
// writes to neither.
INSTANTIATE_TEST_SUITE_P(
    Calls, AnalyticsCallTest,
    ::testing::Values(
        CallCase{"NewEvent", [](IAnalyticsService& a) { a.NewEvent(EventId::open_pause); }, json{{"name", "open_pause"}},
                 json{{"name", "open_pause"}, {"parameters", json::object()}}},
        CallCase{"LevelStatusOnlyLogged", [](IAnalyticsService& a) { a.LevelStatus(EventId::open_pause, 4); }, std::nullopt,
                 json{{"name", "open_pause"}, {"parameters", {{"level", 4}}}}},
        CallCase{"BoosterClickLowerCased", [](IAnalyticsService& a) { a.BoosterClick("Freeze", 0.0f, EventId::click_on_booster); },
                 json{{"name", "click_on_booster:freeze"}, {"value", 0.0}},
                 json{{"name", "click_on_booster"}, {"parameters", {{"booster", "freeze"}, {"round", 0.0}}}}},
        CallCase{"BoosterByCoin", [](IAnalyticsService& a) { a.AddBoosterByCoin("DoubleAttack", EventId::purchase_booster_by_coin); },
                 json{{"name", "purchase_booster_by_coin:doubleattack"}},
                 json{{"name", "purchase_booster_by_coin"}, {"parameters", {{"booster", "doubleattack"}}}}},
        CallCase{"BoosterByAds", [](IAnalyticsService& a) { a.AddBoosterByAds("PowerUp", EventId::purchase_booster_by_ads); },
                 json{{"name", "purchase_booster_by_ads:powerup"}},
                 json{{"name", "purchase_booster_by_ads"}, {"parameters", {{"booster", "powerup"}}}}},
        CallCase{"RoundsUpAtTheCap", [](IAnalyticsService& a) { a.RoundsUp(30, EventId::rounds_up); }, json{{"name", "rounds_up:30"}},
                 json{{"name", "rounds_up_30"}, {"parameters", json::object()}}},
        CallCase{"RoundsUpPastTheCap", [](IAnalyticsService& a) { a.RoundsUp(31, EventId::rounds_up); }, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return info.param.Name; });

TEST_F(AnalyticsServiceTest, ALoggerThatNeverGetsReadyDropsItsEventsAndTheDesignEventsGoOn) {
    Make(Engine::DependencyStatus::Unavailable);
    global->NewEvent(EventId::setting_music);
    global->RoundsUp(3, EventId::rounds_up);
    EXPECT_FALSE(eventLog->IsInit());
    // Empty means that the login is missing too, not just the two events sent above.
    EXPECT_TRUE(EventLines().empty());
    EXPECT_EQ(DesignLines(), (std::vector<json>{{{"name", "start_game"}}, {{"name", "setting_music"}}, {{"name", "rounds_up:3"}}}));
}

// Without a data folder (a store without a file) nothing is written anywhere.
TEST_F(AnalyticsServiceTest, WithoutADataFolderNothingIsSent) {
    // Make is not called here; this test has its own kits with an empty path, so the fixture's
    // folder must still be absent at the end.
    AnalyticsKits none{fs::path()};
    DesignEventAnalyticsService designOnly(none);
    EventLogAnalyticsService eventsOnly(none);
    GlobalAnalyticsService service(designOnly, eventsOnly);
    service.Initialize();
    service.NewEvent(EventId::open_pause);
    // The design kit is null without a data folder, so the Initialize and NewEvent above also show
    // that the services cope with that.
    EXPECT_EQ(none.Design(), nullptr);
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace AnalyticsTests
