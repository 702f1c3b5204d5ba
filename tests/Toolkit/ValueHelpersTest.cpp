/*
 * Checks number, text, colour, enum and fluent helpers by turning their results into text and
 * comparing it with an expected string. Most checks are rows of one table whose closures run
 * inside a parameterised test; the Show overloads format colours and lists, and Throws turns an
 * exception into text, so failures fit the same table. Rows with random parts go through
 * Additions, which scripts the draws shared in Engine::Random and clears them again. The colour
 * cache and the deep copy have tests of their own because they take several dependent steps, and
 * compile-time assertions at the end limit what may be a regex pattern.
 */
#include "Toolkit/Extensions/Syntaxs/BuilderSyntaxExtensions.h"
#include "Toolkit/Extensions/Values/ColorExtensions.h"
#include "Toolkit/Extensions/Values/ColorParserCash.h"
#include "Toolkit/Extensions/Values/DeepCopyExtension.h"
#include "Toolkit/Extensions/Values/EnumExtensions.h"
#include "Toolkit/Extensions/Values/FloatExtensions.h"
#include "Toolkit/Extensions/Values/IntExtensions.h"
#include "Toolkit/Extensions/Values/StringExtensions.h"
#include "Toolkit/Extensions/Values/ValueExtensions.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"

#include <gtest/gtest.h>

#include "Toolkit/ToolkitCase.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Toolkit;
using Engine::Random;
using Engine::Rgba;

namespace {

// Three decimals hide float noise while neighbouring byte values stay apart: 128 / 255 prints as
// 0.502 and 127 / 255 as 0.498.
std::string Show(const Rgba& c) { return fmt::format("{:.3f} {:.3f} {:.3f} {:.3f}", c.R, c.G, c.B, c.A); }

// Joins the values with commas, so an empty list becomes an empty string. The element type must be
// one that fmt can print.
template <class T>
std::string Show(const std::vector<T>& values) {
    return fmt::format("{}", fmt::join(values, ","));
}

// Scripted draws for the random parts; a leftover draw shows as a trailing "+N".
std::string Additions(int value, int count, std::initializer_list<int> draws) {
    // Clearing first keeps draws left by an earlier test from being used ahead of this row's own.
    Random::ClearScript();
    Random::ScriptInts(draws);
    std::string parts = Show(GetArrayRandomAdditions(value, count));
    // Unused draws become part of the compared text: if two were scripted and one was taken, " +1"
    // is appended and the row fails, even when the parts themselves are right.
    if (Random::ScriptedLeft() > 0) parts += fmt::format(" +{}", Random::ScriptedLeft());
    // Random's script outlives this call, so leftovers would otherwise feed whichever test draws
    // next.
    Random::ClearScript();
    return parts;
}

// AB is the union of A and B (1 | 2 = 3), which lets the rows tell a combined value from single
// flags.
enum class Flags : unsigned { None = 0, A = 1, B = 2, AB = 3, C = 4 };
// The entries are not in numeric order, so the row that expects 0,1,2,3,4 passes only if GetValues
// sorts them. Splitting AB gives None, A and B, without AB itself or C, while splitting None gives
// nothing.
const Engine::EnumTable<Flags> FlagNames{{Flags::C, "C"}, {Flags::AB, "AB"}, {Flags::None, "None"}, {Flags::B, "B"}, {Flags::A, "A"}};

// A scoped enum does not convert to a number by itself, so the flags are cast and handed to the
// general overload. For a vector of Flags this non-template version wins over the template.
std::string Show(const std::vector<Flags>& flags) {
    std::vector<unsigned> values;
    for (Flags f : flags) values.push_back(static_cast<unsigned>(f));
    return Show(values);
}

// Every character is a valid hex digit, so the refusal in its row depends on length alone. IsHex
// throws for it instead of answering false.
const std::string Hex33(33, 'a');

class ValueHelpers : public ::testing::TestWithParam<ToolkitCase> {};

// The comparison is on exact text, so a trailing zero, a sign or a space counts as a difference.
TEST_P(ValueHelpers, GiveTheExpectedResult) { EXPECT_EQ(GetParam().Actual(), GetParam().Expected); }

// The integer KiloFormat rows show how decimals depend on size: one below 10,000 (1250 gives 1.3K,
// as halves round away from zero), two from there (12345 gives 12.35K), one from 100,000 (123456
// gives 123.5K), and two again at 1,234,567. The suffix is chosen before rounding, so 999999 reads
// 1000K and not 1M. Trailing zeros are dropped for integers but kept for floats, where 1500 gives
// 1.50K. Negative values are not shortened.
const ToolkitCase ValueCases[] = {
    // KiloFormat (int)
    {"Kilo_999", [] { return KiloFormat(999); }, "999"},
    {"Kilo_Negative", [] { return KiloFormat(-5000); }, "-5000"},
    {"Kilo_1000", [] { return KiloFormat(1000); }, "1K"},
    {"Kilo_1500", [] { return KiloFormat(1500); }, "1.5K"},
    {"Kilo_1250_HalfAwayFromZero", [] { return KiloFormat(1250); }, "1.3K"},
    {"Kilo_9999", [] { return KiloFormat(9999); }, "10K"},
    {"Kilo_10000", [] { return KiloFormat(10000); }, "10K"},
    {"Kilo_12340", [] { return KiloFormat(12340); }, "12.34K"},
    {"Kilo_12345", [] { return KiloFormat(12345); }, "12.35K"},
    {"Kilo_123456", [] { return KiloFormat(123456); }, "123.5K"},
    {"Kilo_999949", [] { return KiloFormat(999949); }, "999.9K"},
    {"Kilo_999999_StaysInThousands", [] { return KiloFormat(999999); }, "1000K"},
    {"Kilo_1234567", [] { return KiloFormat(1234567); }, "1.23M"},
    {"Kilo_100000000", [] { return KiloFormat(100000000); }, "100M"},
    {"Kilo_150000000", [] { return KiloFormat(150000000); }, "150M"},
    {"Kilo_IntMax", [] { return KiloFormat(INT_MAX); }, "2147.5M"},
    // KiloFormat (float)
    {"KiloF_2500000", [] { return KiloFormat(2500000.0f); }, "2.50M"},
    {"KiloF_1500", [] { return KiloFormat(1500.0f); }, "1.50K"},
    {"KiloF_12_5", [] { return KiloFormat(12.5f); }, "12.50"},
    {"KiloF_Negative", [] { return KiloFormat(-5000.0f); }, "-5000.00"},
    // Durations
    {"MinSec_75", [] { return ToMinutesSecondsString(75); }, "01:15"},
    {"MinSec_Zero", [] { return ToMinutesSecondsString(0); }, "00:00"},
    {"MinSec_OneHour", [] { return ToMinutesSecondsString(3600); }, "01:00:00"},
    {"MinSec_OneDay_KeepsItsHours", [] { return ToMinutesSecondsString(86400); }, "24:00:00"},
    {"MinSec_90000_KeepsItsHours", [] { return ToMinutesSecondsString(90000); }, "25:00:00"},
    {"MinSec_Negative_ReadsZero", [] { return ToMinutesSecondsString(-5); }, "00:00"},
    {"Time_125", [] { return ToTimeFormat(125); }, "2:05"},
    {"Time_59", [] { return ToTimeFormat(59); }, "0:59"},
    {"Time_Negative_OneSign", [] { return ToTimeFormat(-125); }, "-2:05"},
    {"Time_IntMin", [] { return ToTimeFormat(INT_MIN); }, "-35791394:08"},
    // Rounding and steps
    {"Round_2_2", [] { return std::to_string(CustomRound(2.2f)); }, "3"},
    {"Round_2_19", [] { return std::to_string(CustomRound(2.19f)); }, "2"},
    {"Round_2_0", [] { return std::to_string(CustomRound(2.0f)); }, "2"},
    {"Round_Minus1_5", [] { return std::to_string(CustomRound(-1.5f)); }, "-1"},
    {"Round_0_2_Threshold", [] { return std::to_string(CustomRound(0.2f)); }, "1"},
    {"Round_0_1999", [] { return std::to_string(CustomRound(0.1999f)); }, "0"},
    {"Closest_7_5", [] { return std::to_string(GetClosestNumber(7, 5)); }, "10"},
    {"Closest_10_5", [] { return std::to_string(GetClosestNumber(10, 5)); }, "10"},
    {"Closest_Minus7_5", [] { return std::to_string(GetClosestNumber(-7, 5)); }, "-7"},
    {"Closest_StepZero_Unchanged", [] { return std::to_string(GetClosestNumber(7, 0)); }, "7"},
    {"Closest_IntMinStepMinusOne", [] { return std::to_string(GetClosestNumber(INT_MIN, -1)); }, std::to_string(INT_MIN)},
    {"Closest_Saturates", [] { return std::to_string(GetClosestNumber(INT_MAX, 10)); }, std::to_string(INT_MAX)},
    // Random parts (scripted draws)
    {"Additions_10_1", [] { return Additions(10, 1, {}); }, "10"},
    {"Additions_1_1", [] { return Additions(1, 1, {}); }, "1"},
    {"Additions_10_3",
     [] {
         // The draws 3 and 4 give the first two parts, and the last part is the rest, 10 - 3 - 4 =
         // 3, without a draw. Parts do not go below 1: splitting 1 into four spends one draw and
         // fills up with ones, so the parts then add up to more than the value.
         return Additions(10, 3, {3, 4});
     },
     "3,4,3"},
    {"Additions_CountZero_NoParts", [] { return Additions(5, 0, {}); }, ""},
    {"Additions_CountNegative_NoParts", [] { return Additions(5, -2, {}); }, ""},
    {"Additions_SumReached_OnesWithoutDraws", [] { return Additions(1, 4, {1}); }, "1,1,1,1"},
    {"Additions_ZeroValue", [] { return Additions(0, 3, {}); }, "1,1,1"},
    // Indices
    {"Next_4_5", [] { return std::to_string(NextIndex(4, 5)); }, "0"},
    {"Next_0_5", [] { return std::to_string(NextIndex(0, 5)); }, "1"},
    {"Next_IntMax", [] { return std::to_string(NextIndex(INT_MAX, 5)); }, "3"},
    {"Next_EmptyCount", [] { return std::to_string(NextIndex(3, 0)); }, "0"},
    {"Previous_0_5", [] { return std::to_string(PreviousIndex(0, 5)); }, "4"},
    {"Previous_Minus3_5", [] { return std::to_string(PreviousIndex(-3, 5)); }, "1"},
    {"Previous_EmptyCount", [] { return std::to_string(PreviousIndex(0, 0)); }, "0"},
    {"Previous_NegativeCount", [] { return std::to_string(PreviousIndex(2, -1)); }, "0"},
    // Comparisons
    {"InRange_Inclusive", [] { return Bool(InRange(5, 1, 5, true)); }, "true"},
    {"InRange_Exclusive", [] { return Bool(InRange(5, 1, 5, false)); }, "false"},
    {"InRangeF_Exclusive", [] { return Bool(InRange(1.5f, 1.0f, 2.0f, false)); }, "true"},
    {"Less_Include", [] { return Bool(Less(3, 3, true)) + Bool(Less(3, 3, false)); }, "truefalse"},
    {"More_Include", [] { return Bool(More(2.0f, 2.0f, true)) + Bool(More(2.0f, 2.0f, false)); }, "truefalse"},
    {"ZeroTests", [] { return Bool(IsZero(0)) + Bool(IsNotZero(0.0f)) + Bool(IsMoreZero(-1)) + Bool(IsMoreOrEqualsZero(0.0f)); },
     "truefalsefalsetrue"},
    {"FloatKinds",
     [] { return Bool(IsNaN(std::nanf(""))) + Bool(IsInfinity(-std::numeric_limits<float>::infinity())) + fmt::format("{}", Abs(-2.5f)); },
     "truetrue2.5"},
    // Strings
    {"Blank_Whitespace", [] { return Bool(IsNullOrWhitespace(" \t\n")) + Bool(IsNullOrWhitespace(" a")); }, "truefalse"},
    {"Empty", [] { return Bool(IsNullOrEmpty("")) + Bool(IsNullOrEmpty(" ")) + Bool(IsNullOrEmpty(std::string("x"))); }, "truefalsefalse"},
    {"Absent_CString",
     [] {
         // A null pointer cannot be turned into a std::string or string_view, as finding its
         // length would read through it, so the helpers must test for null first.
         const char* none = nullptr;
         return Bool(IsNullOrEmpty(none)) + Bool(IsNullOrWhitespace(none));
     },
     "truetrue"},
    {"Camel_Words", [] { return ToCamelCase("Hello big World"); }, "helloBigWorld"},
    {"Camel_Acronym", [] { return ToCamelCase("XML file"); }, "xMLFile"},
    {"Camel_Blank", [] { return ToCamelCase("   "); }, "   "},
    {"Pascal_Words", [] { return ToPascalCase("hello  WORLD"); }, "HelloWorld"},
    {"Title_Snake", [] { return ToTitleCase("snake_case_name"); }, "snakeCaseName"},
    {"Title_TrailingUnderscore", [] { return ToTitleCase("a_"); }, "a_"},
    {"Split_Pascal", [] { return SplitPascalCase("helloWorldABC"); }, "Hello World ABC"},
    {"Capitalize_One", [] { return ToCapitalize("a"); }, "A"},
    {"Capitalize_Word", [] { return ToCapitalize("hELLO"); }, "HELLO"},
    {"Contains_Ordinal", [] { return Bool(Contains("Hello", "hell", StringComparison::Ordinal)); }, "false"},
    {"Contains_IgnoreCase", [] { return Bool(Contains("Hello", "hELL", StringComparison::OrdinalIgnoreCase)); }, "true"},
    {"AsFormat", [] { return AsFormat("{1}-{0}", 7, std::string("x")); }, "x-7"},
    {"Upper_Char", [] { return Bool(IsUpper('A')) + Bool(IsLower('A')); }, "truefalse"},
    {"Upper_Empty", [] { return Bool(IsUpper(std::string_view())); }, "false"},
    {"Upper_TwoCharacters", [] { return Throws([] { IsUpper(std::string_view("AB")); }); },
     "throws The string holds more than one element"},
    {"Regex_Replace", [] { return ReplaceByRegex("a1b22", "[0-9]+", "#"); }, "a#b#"},
    {"Regex_FirstMatch", [] { return Regex("abc123def45", "[0-9]+"); }, "123"},
    {"Regex_NoMatch", [] { return Regex("abc", "[0-9]+"); }, ""},
    {"Concat_NullCountsEmpty",
     [] {
         // The null element adds nothing and does not end the joining: "b" after it still appears.
         return Concat(std::vector<const char*>{"a", nullptr, "b"});
     },
     "ab"},
    // Colours
    {"Hex_Green", [] { return Show(HexToColor("00FF00")); }, "0.000 1.000 0.000 1.000"},
    {"Hex_WithAlpha", [] { return Show(HexToColor("#FF000080")); }, fmt::format("1.000 0.000 0.000 {:.3f}", 128 / 255.0f)},
    // Any length but six is one 32-bit number read from its highest byte (red, green, blue, alpha).
    {"Hex_ThreeDigits", [] { return Show(HexToColor("#FFF")); }, fmt::format("0.000 0.000 {:.3f} 1.000", 15 / 255.0f)},
    {"Hex_FourDigits", [] { return Show(HexToColor("#F008")); }, fmt::format("0.000 0.000 {:.3f} {:.3f}", 0xF0 / 255.0f, 8 / 255.0f)},
    {"Hex_FiveDigits", [] { return Show(HexToColor("FFFFF")); }, fmt::format("0.000 {:.3f} 1.000 1.000", 15 / 255.0f)},
    {"Hex_SevenDigits", [] { return Show(HexToColor("FFFFFFF")); }, fmt::format("{:.3f} 1.000 1.000 1.000", 15 / 255.0f)},
    {"Hex_TwoDigits", [] { return Show(HexToColor("FF")); }, "0.000 0.000 0.000 1.000"},
    {"Hex_Empty_Refused", [] { return Throws([] { HexToColor("#"); }); }, "throws Not a hex colour: \"\""},
    {"Hex_NotHex", [] { return Throws([] { HexToColor("GG0000"); }); }, "throws Not a hex colour: \"GG0000\""},
    {"Hex_Overflow", [] { return Throws([] { HexToColor("123456789"); }); }, "throws Too many digits for a hex colour: \"123456789\""},
    {"IsHex_Empty", [] { return Bool(IsHex("")); }, "false"},
    {"IsHex_abc", [] { return Bool(IsHex("abc")); }, "true"},
    {"IsHex_xyz", [] { return Bool(IsHex("xyz")); }, "false"},
    {"IsHex_TooLong", [] { return Throws([] { IsHex(Hex33); }); }, "throws Use some other way to check the hex string!"},
    {"SetChannels", [] { return Show(SetAlpha(SetB(SetG(SetR(Rgba::Black, 0.1f), 0.2f), 0.3f), 0.4f)); }, "0.100 0.200 0.300 0.400"},
    {"HsvValue_Red",
     [] {
         // Lowering V from 1 to 0.5 halves the red channel and leaves hue and saturation alone.
         // The alpha of 0.5 is not carried over: the result is opaque.
         return Show(SetV_InHSV({1, 0, 0, 0.5f}, 0.5f));
     },
     "0.500 0.000 0.000 1.000"},
    {"HsvValue_Teal",
     [] {
         // V is the largest channel, here 0.5, so raising it to 1 doubles all three: 0, 1 and 0.5.
         return Show(SetV_InHSV({0.0f, 0.5f, 0.25f, 1}, 1.0f));
     },
     "0.000 1.000 0.500 1.000"},
    {"Mix_BlackWhite",
     [] {
         // Channels are averaged one by one, alpha included: opaque black and transparent white
         // meet at 0.5 everywhere.
         return Show(MixColors(std::vector<Rgba>{Rgba::Black, {1, 1, 1, 0}}));
     },
     "0.500 0.500 0.500 0.500"},
    {"Mix_None", [] { return Throws([] { MixColors({}); }); }, "throws MixColors needs at least one colour"},
    // Enumerations
    {"Enum_Values_Ascending", [] { return Show(GetValues(FlagNames)); }, "0,1,2,3,4"},
    {"Enum_Combined_3", [] { return Show(GetEnumValuesFromCombined(FlagNames, Flags::AB)); }, "0,1,2"},
    {"Enum_Combined_Zero", [] { return Show(GetEnumValuesFromCombined(FlagNames, Flags::None)); }, ""},
    {"Bools_To_Ints",
     [] {
         // The rows differ and the shape is not square, so a result with swapped rows and columns
         // would show at once.
         const Matrix<int> m = ConvertBoolToIntArray(Matrix<bool>{{true, false, true}, {false, false, true}});
         return fmt::format("{}x{} {}{}{}{}{}{}", m.Rows(), m.Columns(), m(0, 0), m(0, 1), m(0, 2), m(1, 0), m(1, 1), m(1, 2));
     },
     "2x3 101001"},
    // Fluent syntax
    {"With_False_SkipsAction",
     [] {
         int v = 1;
         // The false flag skips the action, yet With still hands back the value, so a chain of
         // calls can go on.
         return std::to_string(With(
             v, [](int& x) { x = 9; }, false));
     },
     "1"},
    {"With_Always",
     [] {
         int v = 1;
         // With no condition given, the action runs unconditionally and its change shows in the
         // returned value.
         return std::to_string(With(v, [](int& x) { x += 1; }));
     },
     "2"},
    {"With_PredicateOnSelf",
     [] {
         int v = 4;
         // The predicate is given the value before the action changes it: 4 > 3 holds, so 4 is
         // doubled to 8.
         return std::to_string(With(
             v, [](int& x) { x *= 2; }, [](const int& x) { return x > 3; }));
     },
     "8"},
    {"With_Predicate",
     [] {
         int v = 4;
         // This predicate takes no argument, so With must accept both kinds of callable; here it
         // answers false and 4 stays.
         return std::to_string(With(
             v, [](int& x) { x *= 2; }, [] { return false; }));
     },
     "4"},
    {"When_PlainAction",
     [] {
         int v = 4, calls = 0;
         // The condition looks at the value, but the action takes no argument. The counter,
         // captured by reference, proves that it ran exactly once.
         When(
             v, [](const int& x) { return x == 4; }, [&] { ++calls; });
         return std::to_string(calls);
     },
     "1"},
    {"When_Bool",
     [] {
         std::string s = "a";
         // The lambda's deduced return type is a plain std::string, so the result is a copy and
         // does not refer to the local s after it is gone.
         return When(s, true, [](std::string& x) { x += "b"; });
     },
     "ab"},
};

INSTANTIATE_TEST_SUITE_P(Table, ValueHelpers, ::testing::ValuesIn(ValueCases), CaseName);

// The cache is reached through static functions and may already hold entries, so the test compares
// sizes before and after and never expects a fixed count.
TEST(ColorParserCashTest, CachesEachExactTextAndLogsBlankOnes) {
    Engine::LogCapture log;
    // Blank text falls back to white and is logged, but it is not stored, so the cache holds no
    // entry for it.
    EXPECT_EQ(ColorParserCash::ParseHexInColor("  "), Rgba::White);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Hex is IsNullOrWhitespace"));
    EXPECT_FALSE(ColorParserCash::Cache().contains("  "));
    // The cast gives the null a character-pointer type; it is treated like blank text.
    EXPECT_EQ(ColorParserCash::ParseHexInColor(static_cast<const char*>(nullptr)), Rgba::White);

    // The last two of the eight digits are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    const Rgba first = ColorParserCash::ParseHexInColor("#11223380");
    EXPECT_FLOAT_EQ(first.A, 128 / 255.0f);
    ASSERT_TRUE(ColorParserCash::Cache().contains("#11223380"));
    EXPECT_FALSE(ColorParserCash::Cache().contains("11223380"));  // another text, another entry
    // Taken after the first parse, so a second parse of the same text must be answered without
    // adding an entry.
    const std::size_t size = ColorParserCash::Cache().size();
    EXPECT_EQ(ColorParserCash::ParseHexInColor("#11223380"), first);
    EXPECT_EQ(ColorParserCash::Cache().size(), size);

    EXPECT_THROW(ColorParserCash::ParseHexInColor("#12G4"), std::invalid_argument);
    // The bad digit throws before anything is stored, so a failed parse leaves no half-made entry
    // for a later call to find.
    EXPECT_FALSE(ColorParserCash::Cache().contains("#12G4"));
}

// The macro generates the JSON conversions for the fields it lists. A field added to the struct
// must be added there as well, or it stays out of the JSON form.
struct Loadout {
    std::string Name;
    std::vector<int> Slots;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Loadout, Name, Slots)
};

TEST(DeepCopyTest, CopyIsIndependentOfTheOriginal) {
    Loadout original{"tower", {1, 2}};
    Loadout copy = DeepCopy(original);
    // Growing the copy's vector shows that the two share no storage: the original stays at two
    // slots while the copy has three.
    copy.Slots.push_back(3);
    EXPECT_EQ(original.Slots, (std::vector<int>{1, 2}));
    EXPECT_EQ(copy.Name, "tower");
    EXPECT_EQ(copy.Slots.size(), 3u);
}

// Only literals make patterns: text from outside cannot be handed over as one.
template <class T>
concept PatternFrom = requires(T text) {
    // The call is tested for validity and never run: the concept is false when Regex cannot be
    // called with a T as its pattern.
    Regex("x", text);
};
// If Regex starts to accept run-time strings, the build stops here instead of a test failing
// later.
static_assert(!PatternFrom<std::string>);
// A literal can decay to this type, yet a plain pointer variable must still be refused, because
// its content is not known at compile time.
static_assert(!PatternFrom<const char*>);

}  // namespace
