#include "Engine/Data/BoundedJson.h"

#include <gtest/gtest.h>

#include <string>

using Engine::BoundedJson;

namespace {

std::string Nested(int depth, char open = '[', char close = ']') { return std::string(depth, open) + std::string(depth, close); }

}  // namespace

TEST(BoundedJsonTest, DepthCountsBracketsOutsideStringsOnly) {
    EXPECT_EQ(BoundedJson::Depth("1"), 0);
    EXPECT_EQ(BoundedJson::Depth(R"({"a": [1, {"b": []}], "c": {}})"), 4);
    EXPECT_EQ(BoundedJson::Depth(R"(["[[[[", "\"[[[", "\\", [2]])"), 2);
    EXPECT_EQ(BoundedJson::Depth("]]]][[]"), 2);  // not JSON; never below zero
    // The scan stops once past the limit, so a huge text costs no more than the limit.
    EXPECT_EQ(BoundedJson::Depth(Nested(100000), 10), 11);
}

TEST(BoundedJsonTest, ParseRefusesTextNestedPastTheLimitAndTakesItUpToTheLimit) {
    std::string reason;
    EXPECT_TRUE(BoundedJson::Parse(Nested(BoundedJson::MaxDepth), reason));
    for (const std::string& deep :
         {Nested(BoundedJson::MaxDepth + 1), Nested(100000), Nested(100000, '{', '}'), R"({"levelId": )" + Nested(100000) + "}"}) {
        reason.clear();
        EXPECT_FALSE(BoundedJson::Parse(deep, reason));
        EXPECT_EQ(reason, "nests deeper than 64 levels");
    }
    // A deep text that never closes is refused the same way, before the parser sees it.
    EXPECT_FALSE(BoundedJson::Parse(std::string(200000, '['), reason));
    EXPECT_EQ(reason, "nests deeper than 64 levels");

    EXPECT_FALSE(BoundedJson::Parse("{\"a\": ", reason));
    EXPECT_EQ(reason.rfind("is not valid JSON: ", 0), 0u) << reason;
    EXPECT_EQ(BoundedJson::Parse(R"({"a": "[[[["})", reason).value(), nlohmann::json({{"a", "[[[["}}));
}

TEST(BoundedJsonTest, ExcerptIsShortWhateverTheValue) {
    nlohmann::json big = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) big.push_back(i);
    // Built by code, past any parse limit: the excerpt looks only at what it prints.
    nlohmann::json deep = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) {
        nlohmann::json outer = nlohmann::json::array();
        outer.push_back(std::move(deep));
        deep = std::move(outer);
    }
    const nlohmann::json longText = std::string(100000, 'x');

    for (const nlohmann::json* value : std::initializer_list<const nlohmann::json*>{&big, &longText}) {
        const std::string shown = BoundedJson::Excerpt(*value);
        EXPECT_LE(shown.size(), BoundedJson::ExcerptLength) << shown;
        EXPECT_EQ(shown.substr(shown.size() - 3), "...") << shown;
    }
    EXPECT_EQ(BoundedJson::Excerpt(deep), "[[[[...]]]]");
    EXPECT_EQ(BoundedJson::Excerpt(nlohmann::json({{"a", 1}, {"b", "two"}})), R"({"a": 1, "b": "two"})");
    EXPECT_EQ(BoundedJson::TextExcerpt(std::string_view("[[[\n[[[")), "[[[ [[[");
    EXPECT_EQ(BoundedJson::TextExcerpt(std::string_view(Nested(100000))).size(), BoundedJson::ExcerptLength);
}
