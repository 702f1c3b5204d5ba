/*
 * Runs the saved counters through their CollectorCurrency base and checks three results of an
 * operation: the count in memory, the events in order, and the value in the preference store.
 * Counters are not handed a store; they use the one that ScopedPrefs puts in place, so it has to
 * exist before a counter loads or writes. A typical test seeds a key, calls Construct() to load
 * it, attaches the recorder and then operates. The last test works over a real file to show when a
 * change reaches the disk.
 */
#include "Engine/Container/Container.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Infrastructure/Collectors/CollectorInstaller.h"
#include "Infrastructure/Collectors/HeartsCollector.h"
#include "Infrastructure/Collectors/ReviveCollector.h"
#include "Infrastructure/Collectors/TotalScore.h"
#include "Infrastructure/Collectors/Wallet.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>

using namespace Engine;
using namespace Infrastructure;
namespace fs = std::filesystem;

namespace {

class CollectorCurrencyTest : public ::testing::Test {
protected:
    // Records every event in the order raised: "AddCount(1) Update(5) Add".
    void Record(CollectorCurrency& counter) {
        counter.OnAddCount.Add([this](int n) { Append("AddCount(" + std::to_string(n) + ")"); });
        counter.OnUpdateCount.Add([this](int n) { Append("Update(" + std::to_string(n) + ")"); });
        counter.OnAdd.Add([this] { Append("Add"); });
        counter.OnSpend.Add([this] { Append("Spend"); });
    }
    void Append(const std::string& event) { Events += Events.empty() ? event : " " + event; }

    // Prefs is built from Store, so Store must stay declared above it: it is then created first
    // and destroyed last.
    PreferenceStore Store;
    ScopedPrefs Prefs{Store};
    std::string Events;
};

enum class Op { Add, Spend, Set };
enum class Kind { Coins, Hearts };

struct Case {
    const char* Name;
    Kind Counter;
    int Start;
    Op Operation;
    int Amount;
    int Value;
    const char* Events;
    std::optional<int> Stored;  // nullopt: nothing written
};

// AddCount gives what really changed, not what was asked: 4 hearts plus 3 meets the limit of 5 and
// reports 1. Coins stop at INT_MAX, so INT_MAX - 2 plus 10 reports 2. Add and Spend ignore zero
// and negative amounts. An Add without room is silent too, while a Spend from an empty stock still
// raises its events and writes 0.
const Case Cases[] = {
    {"add to coins", Kind::Coins, 0, Op::Add, 5, 5, "AddCount(5) Update(5) Add", 5},
    {"add zero", Kind::Coins, 3, Op::Add, 0, 3, "", std::nullopt},
    {"add a negative", Kind::Coins, 3, Op::Add, -2, 3, "", std::nullopt},
    {"add below the heart limit", Kind::Hearts, 2, Op::Add, 2, 4, "AddCount(2) Update(4) Add", 4},
    {"add up to the heart limit", Kind::Hearts, 4, Op::Add, 1, 5, "AddCount(1) Update(5) Add", 5},
    {"add past the heart limit adds what fits", Kind::Hearts, 4, Op::Add, 3, 5, "AddCount(1) Update(5) Add", 5},
    {"add to full hearts", Kind::Hearts, 5, Op::Add, 1, 5, "", std::nullopt},
    {"add the largest amount to hearts", Kind::Hearts, 4, Op::Add, INT_MAX, 5, "AddCount(1) Update(5) Add", 5},
    {"add near the top saturates", Kind::Coins, INT_MAX - 2, Op::Add, 10, INT_MAX, "AddCount(2) Update(2147483647) Add", INT_MAX},
    {"add the largest amount twice over", Kind::Coins, INT_MAX - 1, Op::Add, INT_MAX, INT_MAX, "AddCount(1) Update(2147483647) Add",
     INT_MAX},
    {"add at the top changes nothing", Kind::Coins, INT_MAX, Op::Add, 1, INT_MAX, "", std::nullopt},
    {"spend part", Kind::Coins, 10, Op::Spend, 4, 6, "Spend Update(6)", 6},
    {"spend more than the stock empties it", Kind::Coins, 3, Op::Spend, 5, 0, "Spend Update(0)", 0},
    {"spend from an empty stock still announces", Kind::Coins, 0, Op::Spend, 1, 0, "Spend Update(0)", 0},
    {"spend the largest amount", Kind::Hearts, 5, Op::Spend, INT_MAX, 0, "Spend Update(0)", 0},
    {"spend zero", Kind::Coins, 3, Op::Spend, 0, 3, "", std::nullopt},
    {"spend a negative", Kind::Coins, 3, Op::Spend, -4, 3, "", std::nullopt},
    {"set coins", Kind::Coins, 3, Op::Set, 1000000, 1000000, "Update(1000000)", 1000000},
    {"set the same value is still written", Kind::Coins, 7, Op::Set, 7, 7, "Update(7)", 7},
    {"set a negative clamps to zero", Kind::Coins, 7, Op::Set, -1, 0, "Update(0)", 0},
    {"set hearts above the limit", Kind::Hearts, 1, Op::Set, 9, 5, "Update(5)", 5},
    {"set hearts below the limit", Kind::Hearts, 1, Op::Set, 3, 3, "Update(3)", 3},
};

TEST_F(CollectorCurrencyTest, OperationsClampAnnounceAndWriteThrough) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.Name);
        // New counters for each row, so no recorder from an earlier row is still attached.
        Wallet coins;
        HeartsCollector hearts;
        // The cast gives both branches one type; the two counters share nothing but the base here.
        CollectorCurrency& counter = c.Counter == Kind::Coins ? static_cast<CollectorCurrency&>(coins) : hearts;
        const char* key = c.Counter == Kind::Coins ? "CountCoin" : "CountHearts";
        Store.SetInt(key, c.Start);
        counter.Construct();
        ASSERT_EQ(counter.CurrentCount(), c.Start);
        Store.DeleteKey(key);  // so a write shows even when the value did not change
        Events.clear();
        Record(counter);

        switch (c.Operation) {
            case Op::Add: counter.Add(c.Amount); break;
            case Op::Spend: counter.Spend(c.Amount); break;
            case Op::Set: counter.Set(c.Amount); break;
        }

        EXPECT_EQ(counter.CurrentCount(), c.Value);
        EXPECT_EQ(Events, c.Events);
        if (c.Stored) {
            // The fallback -1 tells a missing key from a stored 0, which several rows expect.
            EXPECT_EQ(Store.GetInt(key, -1), *c.Stored);
        } else {
            EXPECT_FALSE(Store.HasKey(key));
        }
    }
}

TEST_F(CollectorCurrencyTest, AFirstRunReadsZeroForAllFourAndEachWritesUnderItsKey) {
    Container services;
    CollectorInstaller().InstallBindings(services);
    struct Expected {
        CollectorCurrency* Counter;
        const char* Key;
    };
    const Expected counters[] = {
        {&services.Resolve<Wallet>(), "CountCoin"},
        {&services.Resolve<ReviveCollector>(), "CountRevive"},
        {&services.Resolve<HeartsCollector>(), "CountHearts"},
        {&services.Resolve<TotalScore>(), "TotalScore"},
    };
    // 3 fits under the heart limit of 5, so the same amount works for all four counters.
    for (const auto& expected : counters) {
        SCOPED_TRACE(expected.Key);
        EXPECT_EQ(expected.Counter->CurrentCount(), 0);
        expected.Counter->Add(3);
        EXPECT_EQ(Store.GetInt(expected.Key, -1), 3);
    }
    EXPECT_TRUE(services.Resolve<HeartsCollector>().IsLimited());
    EXPECT_EQ(services.Resolve<HeartsCollector>().Limit(), 5);
    EXPECT_FALSE(services.Resolve<Wallet>().IsLimited());
    EXPECT_EQ(&services.Resolve<Wallet>(), counters[0].Counter);  // one instance
}

TEST_F(CollectorCurrencyTest, TheStoredValueIsReadOnceAtInjection) {
    Store.SetInt("CountCoin", 120);
    Wallet coins;
    EXPECT_EQ(coins.CurrentCount(), 0);
    coins.Construct();
    EXPECT_EQ(coins.CurrentCount(), 120);
    Store.SetInt("CountCoin", 1);  // written behind its back: the in-memory value stays authoritative
    // 120 + 1 is written over the 1 in the store. Had Add read the store again, the result would
    // be 2.
    coins.Add(1);
    EXPECT_EQ(coins.CurrentCount(), 121);
    EXPECT_EQ(Store.GetInt("CountCoin"), 121);
}

TEST_F(CollectorCurrencyTest, HasCanSpendComparesWithoutOverflow) {
    Wallet coins;
    coins.Set(3);
    EXPECT_FALSE(coins.HasCanSpend(5));
    EXPECT_TRUE(coins.HasCanSpend(3));
    EXPECT_TRUE(coins.HasCanSpend(0));
    // Subtracting INT_MIN from 3 would overflow an int, so the check has to compare the two
    // numbers directly.
    EXPECT_TRUE(coins.HasCanSpend(INT_MIN));
    coins.Set(0);
    EXPECT_FALSE(coins.HasCanSpend(INT_MAX));
}

TEST_F(CollectorCurrencyTest, StartCountRemembersAnEarlierValue) {
    TotalScore score;
    score.Set(40);
    // Attached after Set(40), so the single Update(40) checked below comes from SetStartCount
    // itself, which announces the unchanged count.
    Record(score);
    score.SetStartCount();
    EXPECT_EQ(Events, "Update(40)");
    score.Add(25);
    EXPECT_EQ(score.StartCount(), 40);
    // The gain since the start mark: 65 - 40.
    EXPECT_EQ(score.CollectByLevelCount(), 25);
}

// The base's switches, through a counter that overrides them.
class ScratchCounter final : public CollectorCurrency {
public:
    bool Saving = true;
    bool Adding = true;
    // An add counts 1 and a spend 10, so one of each gives 11.
    int Hooks = 0;
    // The return type is qualified because the method's own name hides the type inside the class.
    Infrastructure::SaveKey SaveKey() const override { return Infrastructure::SaveKey::CountRevive; }
    bool IsSave() const override { return Saving; }
    bool CanAdd() const override { return Adding; }

protected:
    void AddHook() override { Hooks += 1; }
    void SpendHook() override { Hooks += 10; }
};

TEST_F(CollectorCurrencyTest, TheBaseHonoursItsSwitchesAndDefault) {
    ScratchCounter counter;
    // Must come before Construct(), which falls back to this value when the key is missing.
    counter.SetDefaultCount(7);
    counter.Construct();
    EXPECT_EQ(counter.CurrentCount(), 7);  // nothing stored

    counter.Saving = false;
    counter.Add(1);
    counter.Spend(2);
    // 7 + 1 - 2. With saving off the count and the hooks still work, but the key is not created.
    EXPECT_EQ(counter.CurrentCount(), 6);
    EXPECT_EQ(counter.Hooks, 11);
    EXPECT_FALSE(Store.HasKey("CountRevive"));

    counter.Adding = false;
    counter.Add(5);
    EXPECT_EQ(counter.CurrentCount(), 6);
    EXPECT_EQ(counter.Hooks, 11);
}

TEST(CollectorCurrencyFileTest, ChangesAreWrittenWithoutAFlush) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("tm-collectors-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.json";
    {
        PreferenceStore store(file);
        ScopedPrefs prefs(store);
        Wallet coins;
        coins.Construct();
        coins.Add(50);
        EXPECT_EQ(store.GetInt("CountCoin"), 50);
        // A second store over the same file sees what is on disk, while the first one already
        // holds 50 in memory.
        EXPECT_FALSE(PreferenceStore(file).HasKey("CountCoin"));  // reaches the file with the next flush
        ASSERT_TRUE(store.Flush());
    }
    // Read after the first store is gone, so the 50 has to come from the file.
    EXPECT_EQ(PreferenceStore(file).GetInt("CountCoin"), 50);
    fs::remove_all(folder);
}

}  // namespace
