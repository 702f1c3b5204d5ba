/*
 * Checks how booster counts live in the preference store, how a label follows them, how guide
 * flags are kept and how booster configs are parsed. One fixture puts a fresh store behind scoped
 * preferences and builds the stock on a parsed config, so a test acts through the stock and then
 * reads the stored integer directly. Corrupt stored values run through the same fixture as
 * parameters. The config tests parse faulty JSON instead, and judge the result by both the config
 * list and the captured log.
 */
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/Boosters/BoosterConfig.h"
#include "Infrastructure/Boosters/BoosterTutorialStorage.h"
#include "Infrastructure/Boosters/PresenterCountBooster.h"
#include "Infrastructure/Boosters/StorageBooster.h"
#include "Infrastructure/Saving/SaveKey.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace Infrastructure;

namespace {

// Each entry names only its type, so every other field, including the count of 9 the tests expect,
// comes from the defaults in code.
RootBoosterConfig CodeDefaults() {
    return RootBoosterConfig::FromJson(nlohmann::json::parse(R"({"configs": [
        {"type": "Firestorm"}, {"type": "Freeze"}, {"type": "PowerUp"}, {"type": "DoubleAttack"}]})"),
                                       "test");
}

// Members are built in declaration order: the store before the scope that refers to it, and the
// config before the stock that takes it. Stock is handed no store, yet its writes show up in
// Store, so it reaches the store through Prefs.
class BoosterStockTest : public ::testing::Test {
protected:
    Engine::PreferenceStore Store;
    Engine::ScopedPrefs Prefs{Store};
    RootBoosterConfig Config = CodeDefaults();
    StorageBooster Stock{Config};
    Engine::LogCapture Log;
};

TEST_F(BoosterStockTest, AFreshPlayerHasTheDefaultAndTheFirstSpendStoresUnderTheMemberName) {
    for (BoosterType type : {BoosterType::Firestorm, BoosterType::Freeze, BoosterType::PowerUp, BoosterType::DoubleAttack})
        EXPECT_EQ(Stock.Get(type), 9) << BoosterTypeNames.Name(type);
    EXPECT_FALSE(Store.HasKey("Freeze")) << "reading writes nothing";

    // The first change starts from the default although no key exists yet: 9 - 1 = 8 is what gets
    // stored.
    Stock.Spend(BoosterType::Freeze, 1);
    // The fallback of -1 can't be mistaken for a count, so a missing key fails here too.
    EXPECT_EQ(Store.GetInt("Freeze", -1), 8);
    EXPECT_TRUE(Stock.CheckFirstKey(BoosterType::Freeze));
    // Firestorm has been read but not changed, and a read must not count as its first use.
    EXPECT_FALSE(Stock.CheckFirstKey(BoosterType::Firestorm));

    Stock.Add(BoosterType::Firestorm, 1);
    EXPECT_EQ(Store.GetInt("Firestorm", -1), 10);
}

TEST_F(BoosterStockTest, AddRaisesUpdateThenAddThenAddKeyAndSpendOnlyUpdate) {
    std::vector<std::string> heard;
    Stock.OnUpdateKey.Add([&](BoosterType t) { heard.push_back("update " + std::string(BoosterTypeNames.Name(t))); });
    Stock.OnAdd.Add([&] { heard.push_back("add"); });
    Stock.OnAddKey.Add([&](BoosterType t) { heard.push_back("addkey " + std::string(BoosterTypeNames.Name(t))); });
    // The two calls take the count from 9 to 11 and then to 10, which the last check reads back.
    Stock.Add(BoosterType::PowerUp, 2);
    Stock.Spend(BoosterType::PowerUp, 1);
    // The final "update PowerUp" belongs to the spend; a listener on OnAdd or OnAddKey hears
    // nothing of it.
    EXPECT_EQ(heard, (std::vector<std::string>{"update PowerUp", "add", "addkey PowerUp", "update PowerUp"}));
    EXPECT_EQ(Stock.Get(BoosterType::PowerUp), 10);
}

TEST_F(BoosterStockTest, APresenterShowsItsKindAndIgnoresOthersAndAnUnsetKindQuietly) {
    Engine::Runtime runtime;
    Engine::SceneNode& node = runtime.ActiveScene().CreateNode("Presenter");
    auto& text = Engine::CreateUINode(node, "Count").Node().AddComponent<Engine::Text>();
    text.SetText("-");
    // The node is switched off before the component is added, so the presenter gets its stock and
    // text before it is first enabled.
    node.SetActive(false);
    auto& presenter = node.AddComponent<PresenterCountBooster>();
    presenter.Construct(Stock);
    presenter.text = text;
    node.SetActive(true);  // enabled before the popup sets its kind: nothing to show, nothing to report
    runtime.StepFrames(1, 0.016);
    EXPECT_EQ(text.GetText(), "-");
    EXPECT_EQ(Log.Count(Engine::LogLevel::Error), 0);

    // Setting the kind refreshes the text at once; no frame is stepped between this call and the
    // check.
    presenter.SetKeyBooster(BoosterType::Freeze);
    EXPECT_EQ(text.GetText(), "9");
    // Firestorm goes to 12 here, and the label must keep showing the 9 of Freeze.
    Stock.Add(BoosterType::Firestorm, 3);
    EXPECT_EQ(text.GetText(), "9");
    Stock.Add(BoosterType::Freeze, 1);
    EXPECT_EQ(text.GetText(), "10");
}

TEST_F(BoosterStockTest, CanSpendAtOneNotAtZeroAndAnOverspendStopsAtZero) {
    Stock.Save(1, BoosterType::Freeze);
    EXPECT_TRUE(Stock.HasCanSpend(BoosterType::Freeze, 1));
    Stock.Spend(BoosterType::Freeze, 1);
    EXPECT_FALSE(Stock.HasCanSpend(BoosterType::Freeze, 1));
    // The stock is already 0, so spending 3 would give -3 without the clamp.
    Stock.Spend(BoosterType::Freeze, 3);
    EXPECT_EQ(Stock.Get(BoosterType::Freeze), 0);
    EXPECT_EQ(Store.GetInt("Freeze", -1), 0) << "no negative stock is written";
}

// One bad value for the Freeze key: Write plants it in the store, and Expected is the count the
// stock should report for it.
struct CorruptStock {
    const char* Name;
    std::function<void(Engine::PreferenceStore&)> Write;
    int Expected;
};

// The shared fixture is a plain test fixture, so the parameter comes in through
// WithParamInterface.
class CorruptStockTest : public BoosterStockTest, public ::testing::WithParamInterface<CorruptStock> {};

TEST_P(CorruptStockTest, ReadsAsAUsableStockWithAWarning) {
    // The value is planted after Stock was built, so the stock has to judge it when it is read,
    // not at construction.
    GetParam().Write(Store);
    EXPECT_EQ(Stock.Get(BoosterType::Freeze), GetParam().Expected);
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Warning, "[StorageBooster] The stock of Freeze"));
    // The add builds on the corrected count, not the stored one: Negative goes from 0 to 1 rather
    // than from -4 to -3, and Text goes from 9 to 10.
    Stock.Add(BoosterType::Freeze, 1);
    EXPECT_EQ(Store.GetInt("Freeze", -1), GetParam().Expected + 1);
}

// A value of the wrong type falls back to the default, so 2.5 gives 9 and is not cut to 2. A
// negative integer has the right type and is raised to 0 instead.
INSTANTIATE_TEST_SUITE_P(Stock, CorruptStockTest,
                         ::testing::Values(CorruptStock{"Text", [](auto& s) { s.SetString("Freeze", "lots"); }, 9},
                                           CorruptStock{"Float", [](auto& s) { s.SetFloat("Freeze", 2.5f); }, 9},
                                           CorruptStock{"Negative", [](auto& s) { s.SetInt("Freeze", -4); }, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BoosterStockTest, TheGuideFlagOfOneKindLeavesTheOthersToBeShown) {
    BoosterTutorialStorage guides(Config);
    EXPECT_EQ(SaveKeys::BoosterTutorial(BoosterType::DoubleAttack), "Tutorial_DoubleAttack");
    // True means the guide still has to be shown; a completed guide is stored as 1 under its own
    // key and turns the answer to false.
    EXPECT_TRUE(guides.CheckBySave(BoosterType::Firestorm));
    guides.CompleteTutorial(BoosterType::Firestorm);
    EXPECT_FALSE(guides.CheckBySave(BoosterType::Firestorm));
    EXPECT_EQ(Store.GetInt("Tutorial_Firestorm", 0), 1);
    EXPECT_TRUE(guides.CheckBySave(BoosterType::Freeze));
}

// A config text with one or more faults. Logged is a fragment that must occur in an error message,
// not the whole message.
struct BadFile {
    const char* Name;
    const char* Json;
    const char* Logged;
    int FreezeDefault;  // the Freeze config that serves
};

class BoosterFileTest : public ::testing::TestWithParam<BadFile> {
protected:
    Engine::LogCapture Log;
};

// Whatever is wrong with the file, the parsed config must cover the four kinds once each: absent
// ones are filled in and repeated ones dropped. None has no config, so asking for it throws.
TEST_P(BoosterFileTest, EveryKindEndsWithOneConfigAndTheFaultIsLogged) {
    const RootBoosterConfig root = RootBoosterConfig::FromJson(nlohmann::json::parse(GetParam().Json), "Boosters.json");
    for (BoosterType type : {BoosterType::Firestorm, BoosterType::Freeze, BoosterType::PowerUp, BoosterType::DoubleAttack}) {
        int found = 0;
        // The comparison adds 1 for a match and 0 otherwise, so both a missing and a doubled kind
        // fail the check below.
        for (const BoosterConfig& c : root.Configs()) found += c.type == type;
        EXPECT_EQ(found, 1) << BoosterTypeNames.Name(type);
    }
    EXPECT_EQ(root.GetByType(BoosterType::Freeze).defaultCount, GetParam().FreezeDefault);
    EXPECT_THROW(root.GetByType(BoosterType::None), BoosterConfigMissingError);
    EXPECT_TRUE(Log.Contains(Engine::LogLevel::Error, GetParam().Logged)) << GetParam().Logged;
}

// With a duplicate the first entry wins, giving 3 and not 7. An entry without a type is dropped,
// so its 5 reaches no kind. Without a list, Freeze gets the code default of 9.
INSTANTIATE_TEST_SUITE_P(
    Data, BoosterFileTest,
    ::testing::Values(
        BadFile{"AKindMissing", R"({"configs": [{"type": "Freeze", "defaultCount": 3}, {"type": "PowerUp"}, {"type": "DoubleAttack"}]})",
                "no config for Firestorm", 3},
        BadFile{"ATypeMissing", R"({"configs": [{"defaultCount": 5}, {"type": "Firestorm"}, {"type": "Freeze", "defaultCount": 3}]})",
                "configs[0]: no booster type", 3},
        BadFile{"AnUnknownType", R"({"configs": [{"type": "Lightning"}, {"type": "Freeze", "defaultCount": 3}]})", "Lightning", 3},
        BadFile{"ADuplicateType", R"({"configs": [{"type": "Freeze", "defaultCount": 3}, {"type": "Freeze", "defaultCount": 7}]})",
                "a second config for Freeze", 3},
        BadFile{"NoList", R"({"boosters": []})", "\"configs\" should be a list", 9}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BoosterFileTest, TheShippedFileHasTheFourBoostersWithPricesAndNoFault) {
    // The capture starts before the load, so messages logged while the file is read are counted at
    // the end.
    Engine::LogCapture log;
    const std::optional<RootBoosterConfig> root = RootBoosterConfig::Load();
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->Configs().size(), 4u);
    for (const BoosterConfig& c : root->Configs()) {
        EXPECT_GT(c.price, 0) << c.name;
        EXPECT_FALSE(c.name.empty());
        EXPECT_FALSE(c.description.empty());
        // The firestorm strikes every enemy on the board, and its guide says so.
        if (c.type == BoosterType::Firestorm) {
            EXPECT_NE(c.description.find("every enemy"), std::string::npos) << c.description;
        }
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

}  // namespace
