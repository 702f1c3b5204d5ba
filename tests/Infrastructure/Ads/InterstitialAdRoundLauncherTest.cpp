/*
 * Plays rounds on a real TurnsAccountant and records at which of them the launcher asks an ad
 * provider for an interstitial. World wires the accountant, a counting provider, the config and
 * the end conditions to the launcher. PlayTo then advances turns and turns a rise of the
 * provider's counter into a list of round numbers. The table compares that list with the rounds
 * expected for an interval and a winning round, and a last test plays on after Dispose.
 */
#include "Engine/Container/Container.h"
#include "Infrastructure/Ads/AdsConfig.h"
#include "Infrastructure/Ads/DisabledAdsProvider.h"
#include "Infrastructure/Ads/InterstitialAdRoundLauncher.h"
#include "Infrastructure/GameEndConditions/GameEndConditionsHandler.h"
#include "Infrastructure/GameplayValues/TurnsAccountant.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <vector>

using namespace Infrastructure;

namespace {

class CountingAds final : public DisabledAdsProvider {
public:
    using DisabledAdsProvider::RunInterstitial;
    int Interstitials = 0;
    bool IsInterstitialReady() const override { return true; }
    // The completion is dropped uncalled, so the launcher has to ask again at later rounds without
    // having heard how the earlier ad ended.
    void RunInterstitial(AdCompletion) override { ++Interstitials; }
};

// Won once the round reaches WinRound.
class RoundReached final : public IGameEndCondition {
public:
    RoundReached(const TurnsAccountant& turns, int winRound) : _turns(turns), _winRound(winRound) {}
    void Init(Engine::Container&) override {}
    // Stays true for the rounds after the winning one: with 10 as the winning round, rounds 10 and
    // 15 both count as won, so an interval of 5 leaves just round 5.
    bool IsPassed() const override { return _turns.CurrentRound() >= _winRound; }

private:
    const TurnsAccountant& _turns;
    int _winRound;
};

struct World {
    explicit World(int roundsPerInterstitial, int winRound = INT_MAX) : Conditions(Container) {
        Config.RoundsPerInterstitial = roundsPerInterstitial;
        Conditions.SetConditions(GameEndConditionSet({std::make_shared<RoundReached>(Turns, winRound)}, {}));
        Launcher.Initialize();
        Turns.AddRound(1);  // a level's first turn: round 1, no round change
    }
    // Plays on to the start of this round; the rounds at which an interstitial was asked for.
    std::vector<int> PlayTo(int round) {
        std::vector<int> asked;
        while (Turns.CurrentRound() < round) {
            const int before = Ads.Interstitials;
            Turns.AddTurn(1);
            // The round is read after the turn, so the entry is the round just entered; two
            // requests within one turn would still give one entry.
            if (Ads.Interstitials != before) asked.push_back(Turns.CurrentRound());
        }
        return asked;
    }

    Engine::Container Container;
    TurnsAccountant Turns;
    CountingAds Ads;
    AdsConfig Config;
    GameEndConditionsHandler Conditions;
    // Declared last because it is built from the members above it, and so it is also destroyed
    // before them.
    InterstitialAdRoundLauncher Launcher{Turns, Ads, Config, Conditions};
};

struct RoundCase {
    const char* Name;
    int Interval;
    int WinRound;
    std::vector<int> Asked;  // up to round 16
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages.
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.Name; }

class InterstitialRounds : public ::testing::TestWithParam<RoundCase> {};

TEST_P(InterstitialRounds, AskAtTheMultiplesOfTheInterval) {
    const RoundCase& c = GetParam();
    World world(c.Interval, c.WinRound);
    EXPECT_EQ(world.PlayTo(16), c.Asked);
}

// World starts in round 1, so an interval of 1 gives 2 as its first entry. -4 asks where 4 would.
// INT_MIN has no positive counterpart in an int, so a plain negation would overflow.
INSTANTIATE_TEST_SUITE_P(Table, InterstitialRounds,
                         ::testing::Values(RoundCase{"EveryFifthRound", 5, INT_MAX, {5, 10, 15}},
                                           RoundCase{
                                               "EveryRoundFromTheSecond", 1, INT_MAX, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
                                           RoundCase{"ZeroNeverAsks", 0, INT_MAX, {}},
                                           RoundCase{"ANegativeIntervalCountsAsItsSize", -4, INT_MAX, {4, 8, 12, 16}},
                                           RoundCase{"TheLowestIntervalNeitherOverflowsNorAsks", INT_MIN, INT_MAX, {}},
                                           RoundCase{"NotAtTheMomentOfVictory", 5, 10, {5}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(InterstitialRoundsTest, DisposedItAsksNoMore) {
    // With an interval of 1 a launcher still at work would ask at rounds 2, 3 and 4, so an empty
    // list can only come from Dispose.
    World world(1);
    world.Launcher.Dispose();
    EXPECT_TRUE(world.PlayTo(4).empty());
}

}  // namespace
