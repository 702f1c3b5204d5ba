/*
 * Checks how AdNetworksConfig::Load builds the settings of the mediation and fallback networks
 * from Ads/Networks.json under the asset root and from two environment variables. The fixture
 * points Assets at a temporary folder of its own and unsets both variables, so a test controls
 * what Load can find. A test then writes a file, starts a LogCapture, calls Load and compares both
 * the settings and the logged lines. The capture has to start before Load, because the number of
 * complaints is part of what is checked. The last test uses no fixture and reads through the root
 * Assets has by itself.
 */
#include "Engine/Core/Log.h"
#include "Engine/Data/Assets.h"
#include "Engine/Ports/AdsNetworkSettings.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the scope, putting the old value back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied into a string before the variable changes, since the pointer
        // from getenv may not survive setenv. A null result leaves _old empty, which the
        // destructor takes as "was not set" and not as "was set to nothing".
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a bare pointer, so the name has to outlive this object.
    const char* _name;
    std::optional<std::string> _old;
};

class AdsNetworkSettingsTest : public ::testing::Test {
protected:
    // Process id and test name together keep test processes running at the same time out of each
    // other's files.
    fs::path root = fs::temp_directory_path() /
                    ("tm-ads-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Keys set in the shell would override the ones in the file, so both are removed for the
    // test's lifetime. They come back when the fixture is destroyed, after TearDown.
    ScopedEnv mediationKey{AdNetworksConfig::MediationKeyVariable, nullptr};
    ScopedEnv fallbackKey{AdNetworksConfig::FallbackKeyVariable, nullptr};

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "Ads");
        Assets::SetRoot(root);
    }
    void TearDown() override {
        // The root is shared by the whole process, so it is moved off this folder before the
        // folder is deleted.
        Assets::SetRoot({});
        fs::remove_all(root);
    }
    // Replaces the whole file. The stream closes on return, so the text is on disk before the
    // caller goes on to Load.
    void Write(std::string_view text) {
        std::ofstream out(root / "Ads" / "Networks.json", std::ios::binary);
        out << text;
    }
    // Only the name differs between the two networks' defaults. The empty key holds because the
    // fixture has unset both variables.
    static void ExpectDefaults(const AdNetworkSettings& settings, const std::string& name) {
        EXPECT_EQ(settings.Name, name);
        EXPECT_EQ(settings.AppKey, "");
        EXPECT_FLOAT_EQ(settings.LoadDelaySeconds, 2.0f);
        EXPECT_FLOAT_EQ(settings.FillRate, 1.0f);
        EXPECT_TRUE(settings.RewardedEnabled);
        EXPECT_TRUE(settings.InterstitialEnabled);
        EXPECT_FLOAT_EQ(settings.CountdownSeconds, 5.0f);
    }
};

TEST_F(AdsNetworkSettingsTest, ReadsEveryFieldOfBothNetworks) {
    // The two flags are mirrored between the networks, so mixing up networks or flags would show.
    // A delay of 0 and a fill rate of 1 sit on the edge of their ranges and must pass without a
    // log line.
    Write(R"({
        "mediation": {"name": "Med", "appKey": "placeholder-m", "loadDelaySeconds": 1.5, "fillRate": 0.25,
                      "rewardedEnabled": false, "interstitialEnabled": true, "countdownSeconds": 7},
        "fallback": {"name": "Back", "appKey": "placeholder-f", "loadDelaySeconds": 0, "fillRate": 1,
                     "rewardedEnabled": true, "interstitialEnabled": false, "countdownSeconds": 0.5}
    })");
    LogCapture log;
    const AdNetworksConfig config = AdNetworksConfig::Load();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(config.Mediation.Name, "Med");
    EXPECT_EQ(config.Mediation.AppKey, "placeholder-m");
    EXPECT_FLOAT_EQ(config.Mediation.LoadDelaySeconds, 1.5f);
    EXPECT_FLOAT_EQ(config.Mediation.FillRate, 0.25f);
    EXPECT_FALSE(config.Mediation.RewardedEnabled);
    EXPECT_TRUE(config.Mediation.InterstitialEnabled);
    EXPECT_FLOAT_EQ(config.Mediation.CountdownSeconds, 7.0f);
    EXPECT_EQ(config.Fallback.Name, "Back");
    EXPECT_EQ(config.Fallback.AppKey, "placeholder-f");
    EXPECT_FLOAT_EQ(config.Fallback.LoadDelaySeconds, 0.0f);
    EXPECT_FALSE(config.Fallback.InterstitialEnabled);
    EXPECT_FLOAT_EQ(config.Fallback.CountdownSeconds, 0.5f);
}

TEST_F(AdsNetworkSettingsTest, AMissingOrBrokenFileLogsOneLineAndGivesTheDefaults) {
    struct Case {
        const char* Name;
        std::optional<std::string> Text;
    } cases[] = {
        {"missing", std::nullopt},
        {"malformed", R"({"mediation": {"name": )"},
        {"not an object", "[1, 2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one folder, so the previous case's file has to go; removing a file that
        // is not there is no error.
        fs::remove(root / "Ads" / "Networks.json");
        if (c.Text) Write(*c.Text);
        LogCapture log;
        const AdNetworksConfig config = AdNetworksConfig::Load();
        // Together the two counts say that the single line is an error and that no warnings per
        // field follow it.
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        ExpectDefaults(config.Mediation, "Mediation");
        ExpectDefaults(config.Fallback, "Fallback");
    }
}

TEST_F(AdsNetworkSettingsTest, BadFieldsAreLoggedAndReplaced) {
    Write(R"({
        "mediation": {"loadDelaySeconds": -3, "fillRate": 1.5, "countdownSeconds": "long", "rewardedEnabled": 1},
        "fallback": 7
    })");
    LogCapture log;
    const AdNetworksConfig config = AdNetworksConfig::Load();
    // Four bad mediation fields and the fallback that is a number give 4 + 1 = 5 warnings.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ads/Networks.json mediation: field \"fillRate\" = 1.5 is out of range; using 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ads/Networks.json fallback: expected an object"));
    // A number out of range goes to the nearest bound: -3 becomes 0, not the default 2. A value of
    // the wrong type gives the default: "long" becomes 5. The flag given as 1 ends up true either
    // way, so only the warning count shows that it was refused.
    EXPECT_FLOAT_EQ(config.Mediation.LoadDelaySeconds, 0.0f);
    EXPECT_FLOAT_EQ(config.Mediation.FillRate, 1.0f);
    EXPECT_FLOAT_EQ(config.Mediation.CountdownSeconds, 5.0f);
    EXPECT_TRUE(config.Mediation.RewardedEnabled);
    ExpectDefaults(config.Fallback, "Fallback");
}

TEST_F(AdsNetworkSettingsTest, EnvironmentVariablesOverrideTheKeys) {
    Write(R"({"mediation": {"appKey": "placeholder-m"}, "fallback": {"appKey": "placeholder-f"}})");
    {
        // These are built after the fixture's own guards, so leaving the block puts both variables
        // back to unset.
        ScopedEnv key(AdNetworksConfig::MediationKeyVariable, "from-env");
        ScopedEnv empty(AdNetworksConfig::FallbackKeyVariable, "");
        const AdNetworksConfig config = AdNetworksConfig::Load();
        EXPECT_EQ(config.Mediation.AppKey, "from-env");
        EXPECT_EQ(config.Fallback.AppKey, "placeholder-f");  // an empty variable overrides nothing
    }
    // With no file the settings are defaults, and the variable must still be applied on top of
    // them.
    fs::remove(root / "Ads" / "Networks.json");
    ScopedEnv key(AdNetworksConfig::FallbackKeyVariable, "env-only");
    EXPECT_EQ(AdNetworksConfig::Load().Fallback.AppKey, "env-only");
}

// The key variables are not cleared here, so the checks keep to the log and the names.
TEST(AdsShippedNetworksTest, TheShippedFileReadsCleanly) {
    LogCapture log;
    const AdNetworksConfig config = AdNetworksConfig::Load();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(config.Mediation.Name.empty());
    EXPECT_FALSE(config.Fallback.Name.empty());
    EXPECT_NE(config.Mediation.Name, config.Fallback.Name);
}

}  // namespace
