/*
 * Checks how seed and replay arguments are read and which ones are refused. Each test passes its
 * arguments through a helper that builds a full argument list.
 */
#include "Engine/App/AppOptions.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

std::optional<AppOptions> Parse(std::vector<const char*> args, std::string& error) {
    // The parser expects the program name first, as in main.
    args.insert(args.begin(), "towermerge");
    return ParseAppOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(AppOptionsTest, SeedAndReplay) {
    std::string error;
    const auto options = Parse({"--headless", "--seed", "42", "--replay", "tests/e2e/play.replay"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->Seed, 42u);
    EXPECT_EQ(options->Replay, "tests/e2e/play.replay");
    EXPECT_FALSE(Parse({}, error)->Seed.has_value());
}

TEST(AppOptionsTest, ABadSeedIsRefused) {
    // A negative number, a non-number, 2^32, which is one too many for 32 unsigned bits, and an
    // empty value.
    for (const char* bad : {"-1", "x", "4294967296", ""}) {
        std::string error;
        EXPECT_FALSE(Parse({"--seed", bad}, error).has_value()) << bad;
        EXPECT_NE(error.find("--seed"), std::string::npos);
    }
    std::string error;
    EXPECT_FALSE(Parse({"--replay"}, error).has_value());
}

}  // namespace
