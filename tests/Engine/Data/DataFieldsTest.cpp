/*
 * Feeds small JSON objects to ReadField and ReadEnumField and checks both the value that comes
 * back and the log lines the read leaves behind. Plain fields run through one table-driven helper,
 * enum fields through a table of their own that also fixes the log level. MissingFields is passed
 * along with a run of reads and collects the names of absent fields, which it logs in one line
 * when it is destroyed. The enum tests share one constant name table, whose exact spelling and
 * order are checked at the end.
 */
#include "Engine/Data/DataFields.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using nlohmann::json;

namespace {

enum class Color { Red, Green, Blue };

// Blue comes last on purpose for the order check in EnumTableTest: sorting these entries by name
// would make that test fail.
const EnumTable<Color> ColorNames{{Color::Red, "Red"}, {Color::Green, "Green"}, {Color::Blue, "Blue"}};

// One row: an object, what the field should read as, and whether a warning was due.
template <class T>
struct FieldCase {
    // Handed whole to ReadField; the key looked up is fixed as "value", so an object with another
    // key stands for a missing field.
    json Object;
    T Default;
    // Equals Default in each row that warns, since a rejected value is dropped rather than
    // converted.
    T Expected;
    bool Warns;
};

template <class T>
void CheckCases(const std::vector<FieldCase<T>>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        // Made anew for each row, so the counts below start at zero and one row's warning cannot
        // hide another's silence.
        LogCapture log;
        EXPECT_EQ(ReadField<T>(c.Object, "value", c.Default, "Levels/Level1.json"), c.Expected) << "case " << i << ": " << c.Object.dump();
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "case " << i;
        // An exact count, so a read that warned twice for one bad field would fail as well.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.Warns ? 1 : 0) << "case " << i << ": " << c.Object.dump();
        if (c.Warns) {
            EXPECT_TRUE(log.Contains("Levels/Level1.json")) << "case " << i;
            EXPECT_TRUE(log.Contains("\"value\"")) << "case " << i;
        }
    }
}

TEST(ReadFieldTest, Integers) {
    // No near miss is converted: 7.5 does not become 7, true does not become 1 and "7" is not
    // parsed. 3000000000 is a valid JSON integer but lies above 2147483647, the largest 32-bit
    // int, so it gives the default instead of a wrapped number.
    CheckCases<int>({
        {json{{"value", 7}}, 1, 7, false},
        {json{{"value", -7}}, 1, -7, false},
        {json::object(), 1, 1, false},  // missing: quietly the default
        {json{{"other", 7}}, 1, 1, false},
        {json{{"value", "7"}}, 1, 1, true},
        {json{{"value", 7.5}}, 1, 1, true},
        {json{{"value", true}}, 1, 1, true},
        {json{{"value", nullptr}}, 1, 1, true},
        {json{{"value", 3000000000LL}}, 1, 1, true},  // beyond 32 bits
        {json{{"value", -3000000000LL}}, 1, 1, true},
        {json::array({1, 2}), 1, 1, true},  // not an object at all
    });
    // A plain cast would turn -1 into 4294967295; the row asks for the default 1 and a warning.
    CheckCases<unsigned>({
        {json{{"value", 7}}, 1u, 7u, false},
        {json{{"value", -1}}, 1u, 1u, true},
    });
}

TEST(ReadFieldTest, FloatsBooleansStrings) {
    // 0.25 and 3 have exact float forms, so comparing with EXPECT_EQ is sound. The largest float
    // is about 3.4e38, which puts both 1e300 and -1e39 out of range although a double holds them.
    CheckCases<float>({
        {json{{"value", 0.25}}, 1.f, 0.25f, false},
        {json{{"value", 3}}, 1.f, 3.f, false},  // an integer is a number too
        {json{{"value", "0.25"}}, 1.f, 1.f, true},
        {json{{"value", 1e300}}, 1.f, 1.f, true},  // past the float range: not narrowed to infinity
        {json{{"value", -1e39}}, 1.f, 1.f, true},
    });
    // The default is false in the second row, so a 1 taken as true would show up in the value too.
    CheckCases<bool>({
        {json{{"value", true}}, false, true, false},
        {json{{"value", 1}}, false, false, true},
        {json::object(), true, true, false},
    });
    // An empty string counts as a value that is present, so it is returned and does not fall back
    // to "none".
    CheckCases<std::string>({
        {json{{"value", "Meadow"}}, "none", "Meadow", false},
        {json{{"value", ""}}, "none", "", false},
        {json{{"value", 5}}, "none", "none", true},
    });
    // One bad element rejects the whole list: [1, "x"] gives the default {9}, not the readable
    // part {1}.
    CheckCases<std::vector<int>>({
        {json{{"value", {1, 2, 3}}}, {}, {1, 2, 3}, false},
        {json{{"value", {1, "x"}}}, {9}, {9}, true},
        {json{{"value", 4}}, {9}, {9}, true},
    });
}

TEST(ReadFieldTest, LiteralDefaultReadsAString) {
    // No type is spelled out here, so the call has to settle on reading a string from the literal
    // default alone.
    std::string name = ReadField(json{{"name", "Meadow"}}, "name", "none", "Level");
    EXPECT_EQ(name, "Meadow");
    EXPECT_EQ(ReadField(json::object(), "name", "none", "Level"), "none");
}

TEST(ReadFieldTest, LongValuesAreShortenedInTheWarning) {
    LogCapture log;
    // Dumped in full this array takes about 6000 characters: 1000 numbers of five digits, plus
    // commas and brackets. The warning has to stay under 200.
    json big{{"value", std::vector<int>(1000, 12345)}};
    EXPECT_EQ(ReadField<int>(big, "value", 0, "Context"), 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_LT(log.Entries()[0].Text.size(), 200u);
}

TEST(ReadEnumFieldTest, ReadsMemberNames) {
    struct Case {
        json Object;
        Color Expected;
        LogLevel Level;
        // Total number of log entries expected. Where it is 0, Level only says which count must be
        // zero too.
        int Lines;
    };
    const std::vector<Case> cases{
        {json{{"color", "Blue"}}, Color::Blue, LogLevel::Error, 0},
        {json::object(), Color::Green, LogLevel::Error, 0},             // missing: default, quietly
        {json{{"color", "Purple"}}, Color::Green, LogLevel::Error, 1},  // unknown name
        {json{{"color", "blue"}}, Color::Green, LogLevel::Error, 1},    // names are exact
        {json{{"color", 2}}, Color::Green, LogLevel::Warning, 1},       // not a name at all
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        LogCapture log;
        EXPECT_EQ(ReadEnumField(cases[i].Object, "color", ColorNames, Color::Green, "Boosters/Bomb.json"), cases[i].Expected)
            << "case " << i;
        // Read together with the next check: the total and the count at the expected level must
        // both equal Lines, so a line at another level fails the row.
        EXPECT_EQ(static_cast<int>(log.Entries().size()), cases[i].Lines) << "case " << i;
        EXPECT_EQ(log.Count(cases[i].Level), cases[i].Lines) << "case " << i;
        if (cases[i].Lines) {
            EXPECT_TRUE(log.Contains("Boosters/Bomb.json") && log.Contains("\"color\"")) << "case " << i;
        }
    }
}

TEST(MissingFieldsTest, AFileIsLoggedOnceWithEachFieldItLeavesOut) {
    LogCapture log;
    {
        // Lives in its own block because its destructor writes the log line; the checks inside the
        // block run before that, the ones after it see the result.
        MissingFields missing("Levels/Level1.json");
        // The first rule lacks speed and color, the second lacks all three and adds only power,
        // the third adds nothing new. That gives the order speed, color, power, with each name
        // once.
        const json rules = json::array({json{{"power", 2}}, json::object(), json{{"speed", 1}}});
        for (const auto& rule : rules) {
            ReadField<int>(rule, "power", 1, "Levels/Level1.json rule", &missing);
            ReadField<int>(rule, "speed", 1, "Levels/Level1.json rule", &missing);
            ReadEnumField(rule, "color", ColorNames, Color::Red, "Levels/Level1.json rule", &missing);
        }
        EXPECT_EQ(missing.Fields(), (std::vector<std::string>{"speed", "color", "power"}));
        EXPECT_TRUE(log.Entries().empty());  // logged when the file is done
    }
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Levels/Level1.json: left out, so at their defaults: speed, color, power"));

    log.Clear();
    { MissingFields complete("Levels/Level2.json"); }
    EXPECT_TRUE(log.Entries().empty());
}

TEST(EnumTableTest, NamesAndParsesBothWays) {
    // Round trip over the whole table: value to name and back again must land on the same value.
    for (const auto& entry : ColorNames.Entries()) {
        EXPECT_EQ(ColorNames.Parse(ColorNames.Name(entry.Value)), entry.Value) << entry.Name;
    }
    EXPECT_EQ(ColorNames.Name(Color::Green), "Green");
    EXPECT_EQ(ColorNames.Parse("Red"), Color::Red);
    // Parsing is exact. Nothing is trimmed or case-folded, and a text that matches no entry gives
    // an empty optional instead of some default member.
    EXPECT_FALSE(ColorNames.Parse("").has_value());
    EXPECT_FALSE(ColorNames.Parse("red").has_value());
    EXPECT_FALSE(ColorNames.Parse("Red ").has_value());
    EXPECT_EQ(ColorNames.Name(static_cast<Color>(42)), "");  // a value the table does not list

    // Entries keep the order written, the order callers walk the members in.
    std::vector<std::string> order;
    for (const auto& entry : ColorNames.Entries()) order.push_back(entry.Name);
    EXPECT_EQ(order, (std::vector<std::string>{"Red", "Green", "Blue"}));
}

}  // namespace
