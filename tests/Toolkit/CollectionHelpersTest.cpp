/*
 * Checks the collection, dictionary and matrix helpers mostly through a table whose rows turn a
 * result into text and compare it with the expected text. Show, Swapped and Shuffled do that
 * conversion, so sequences, matrices and errors fit one kind of case. Shuffles draw from a
 * scripted Random, which is shared state and is cleared again after use. Lazy evaluation and a
 * compile-time restriction do not fit the table and are checked separately at the end.
 */
#include "Toolkit/Extensions/Collections/CollectionsExtensions.h"
#include "Toolkit/Extensions/Collections/DictionaryExtensions.h"
#include "Toolkit/Extensions/Collections/MatrixExtensions.h"
#include "Toolkit/Extensions/Values/EqualExtenstion.h"

#include "Engine/Core/Random.h"

#include <gtest/gtest.h>

#include "Toolkit/ToolkitCase.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <list>
#include <map>
#include <ranges>
#include <sstream>
#include <string>
#include <vector>

using namespace Toolkit;
using Engine::Random;

namespace {

// Enumerates the whole range, which is what makes a lazy sequence do its work; an empty one gives
// an empty text.
template <class R>
std::string Show(const R& values) {
    std::vector<std::ranges::range_value_t<R>> copy;
    for (const auto& v : values) copy.push_back(v);
    return fmt::format("{}", fmt::join(copy, ","));
}

// Rows separated by "|".
template <class T>
std::string Show(const Matrix<T>& m) {
    // Cells are joined without a separator, so the text is unambiguous only for one-character
    // cells. A matrix of 2 rows and no columns reads "2x0 |", one without rows just "0x0".
    std::string text = fmt::format("{}x{}", m.Rows(), m.Columns());
    for (std::size_t r = 0; r < m.Rows(); ++r) {
        text += r == 0 ? " " : "|";
        for (std::size_t c = 0; c < m.Columns(); ++c) text += fmt::format("{}", m(r, c));
    }
    return text;
}

std::string Swapped(int a, int b) {
    std::vector<int> list{1, 2, 3};
    // The list is shown after the attempt, so a case with a bad index also proves that nothing was
    // moved before the throw.
    const std::string outcome = Throws([&] { Swap(list, a, b); });
    return outcome + " " + Show(list);
}

// Shuffles the matrix ab|cd with the given draws. Draws left over are appended as a count, so a
// case notices a shuffle that takes fewer than were scripted.
std::string Shuffled(std::initializer_list<double> units) {
    Random::ClearScript();
    Random::ScriptUnits(units);
    Matrix<char> m{{'a', 'b'}, {'c', 'd'}};
    Shuffle(m);
    std::string text = Show(m);
    if (Random::ScriptedLeft() > 0) text += fmt::format(" +{}", Random::ScriptedLeft());
    // Leftover draws would otherwise be handed to whatever uses Random next.
    Random::ClearScript();
    return text;
}

// The tag tells apart items whose keys are equal.
struct Keyed {
    int Key;
    char Tag;
};

class CollectionHelpers : public ::testing::TestWithParam<ToolkitCase> {};

TEST_P(CollectionHelpers, GiveTheExpectedResult) { EXPECT_EQ(GetParam().Actual(), GetParam().Expected); }

const std::vector<int> Empty;
// Holds 4 three times, 1 twice and 2 once, so a repeated value must be reported a single time and
// the first of two equal values can be told from the second.
const std::vector<int> Some{4, 1, 4, 2, 1, 4};

// The lambdas run inside the test, not while the table is built. Where a row joins two Bool
// results, the expected text is both words run together, as in "truefalse".
const ToolkitCase CollectionCases[] = {
    {"NullOrEmpty_Absent", [] { return Bool(IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr))); }, "true"},
    {"NullOrEmpty_Empty", [] { return Bool(IsNullOrEmpty(&Empty)) + Bool(IsNotNullOrEmpty(&Empty)); }, "truefalse"},
    {"NullOrEmpty_Some", [] { return Bool(IsNullOrEmpty(&Some)) + Bool(IsNotNullOrEmpty(&Some)); }, "falsetrue"},
    {"IsEmpty_Sequence", [] { return Bool(IsEmpty(std::list<int>{})) + Bool(IsNotEmpty(Some | std::views::take(1))); }, "truetrue"},
    {"Exist", [] { return Bool(Exist(Some, [](int v) { return v == 2; })) + Bool(Exist(Some, [](int v) { return v > 9; })); }, "truefalse"},
    {"ContainsItem_AbsentValues",
     [] {
         return Bool(ContainsItem(std::vector<const char*>{"a", nullptr}, nullptr));
     },
     "true"},
    {"IndexOf_First", [] { return std::to_string(IndexOf(Some, 1)); }, "1"},
    {"IndexOf_Missing",
     [] {
         return std::to_string(IndexOf(std::list<int>{1, 2}, 7));
     },
     "-1"},
    {"IndexOf_Array",
     [] {
         const int a[] = {5, 6, 7};
         return std::to_string(IndexOf(a, 7));
     },
     "2"},
    {"Swap_Exchanges", [] { return Swapped(0, 2); }, "no throw 3,2,1"},
    {"Swap_SameIndex", [] { return Swapped(2, 2); }, "no throw 1,2,3"},
    {"Swap_IndexBOutside", [] { return Swapped(0, 3); }, "throws indexB 1,2,3"},
    {"Swap_IndexAOutside", [] { return Swapped(-1, 0); }, "throws indexA 1,2,3"},
    {"Swap_AbsentList", [] { return Throws([] { Swap(static_cast<std::vector<int>*>(nullptr), 0, 0); }); }, "throws list"},
    {"Duplicates", [] { return Show(GetDuplicates(Some)); }, "4,1"},
    {"Duplicates_None",
     [] {
         return Show(GetDuplicates(std::vector<int>{1, 2}));
     },
     ""},
    {"Except_Distinct",
     [] {
         // Both the excluded 3 and the repeats go: 1, 2, 2, 3, 1 leaves 1 and 2 in order of first
         // appearance.
         return Show(Except(std::vector<int>{1, 2, 2, 3, 1}, 3));
     },
     "1,2"},
    {"Yield_Once", [] { return Show(Yield(std::string("one"))); }, "one"},
    {"MinBy_EarliestOfEqualKeys",
     [] {
         // The lowest key 1 belongs to both b and d; b stands earlier and wins.
         const std::vector<Keyed> items{{3, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
         return std::string(1, MinBy(items, [](const Keyed& k) { return k.Key; }).Tag);
     },
     "b"},
    {"MinBy_Empty", [] { return Throws([] { MinBy(Empty, [](int v) { return v; }); }); }, "throws Sequence contains no elements"},
    {"Merge_Disjoint",
     [] {
         const auto merged = MergeDictionaries(std::map<int, char>{{1, 'a'}, {3, 'c'}}, std::map<int, char>{{2, 'b'}});
         std::string text;
         for (const auto& [key, value] : merged) text += fmt::format("{}{}", key, value);
         return text;
     },
     "1a2b3c"},
    {"Merge_DuplicateKey", [] { return Throws([] {
                                    // The values differ under the shared key 1, and the merge
                                    // refuses instead of choosing one.
                                    MergeDictionaries(std::map<int, int>{{1, 1}}, std::map<int, int>{{1, 2}});
                                }); },
     "throws An item with the same key has already been added"},
    {"Reverse_2x3",
     [] {
         // Each row is mirrored on its own while the rows keep their places.
         Matrix<int> m{{1, 2, 3}, {4, 5, 6}};
         return Show(Reverse(m));
     },
     "2x3 321|654"},
    {"Reverse_EvenWidth",
     [] {
         // With an even width there is no middle column: 1 trades with 4 and 2 with 3.
         Matrix<int> m{{1, 2, 3, 4}};
         return Show(Reverse(m));
     },
     "1x4 4321"},
    {"Reverse_NoColumns_DoesNothing",
     [] {
         Matrix<int> m(2, 0);
         return Show(Reverse(m));
     },
     "2x0 |"},
    {"Reverse_Empty",
     [] {
         Matrix<int> m;
         return Show(Reverse(m));
     },
     "0x0"},
    {"Transpose_2x3",
     [] {
         // Columns become rows, so the first column, 1 and 4, is read as the first row.
         return Show(Transpose(Matrix<int>{{1, 2, 3}, {4, 5, 6}}));
     },
     "3x2 14|25|36"},
    {"Transpose_1x1", [] { return Show(Transpose(Matrix<int>{{7}})); }, "1x1 7"},
    {"Shuffle_2x2_LowDraws",
     [] {
         // Counting cells row by row from 0, cells 3, 2 and 1 trade with cell 0 in turn: abcd
         // becomes dbca, then cbda, then bcda.
         return Shuffled({0.0, 0.0, 0.0});
     },
     "2x2 bc|da"},
    // The top of each draw is n itself: every cell trades with itself.
    {"Shuffle_2x2_TopDraws",
     [] {
         return Shuffled({1.0, 1.0, 1.0});
     },
     "2x2 ab|cd"},
    {"Shuffle_2x2_MakesThreeDraws",
     [] {
         // Four draws are scripted and one remains, so four cells take exactly three.
         return Shuffled({1.0, 1.0, 1.0, 1.0});
     },
     "2x2 ab|cd +1"},
    {"Shuffle_OneCell_NoDraw",
     [] {
         Random::ScriptUnits({0.5});
         Matrix<int> m{{9}};
         Shuffle(m);
         // The count has to be read before the script is cleared.
         const std::string text = Show(m) + fmt::format(" +{}", Random::ScriptedLeft());
         Random::ClearScript();
         return text;
     },
     "1x1 9 +1"},
};

// CaseName supplies the test names, and googletest needs them to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Table, CollectionHelpers, ::testing::ValuesIn(CollectionCases), CaseName);

TEST(LazySequenceTest, WorkIsDoneWhenEnumeratedAndSeesTheInputThen) {
    std::vector<int> values{1, 1};
    const auto duplicates = GetDuplicates(values);
    const auto others = Except(values, 1);
    // Both sequences were made while the vector held 1, 1. Work done at the call would have given
    // "1" and nothing; reading the new contents gives "3" and "2,3". The sequences refer to the
    // vector, so it must outlive them.
    values = {2, 3, 3};
    EXPECT_EQ(Show(duplicates), "3");
    EXPECT_EQ(Show(others), "2,3");
    // A sequence enumerated twice yields twice.
    const auto once = Yield(5);
    EXPECT_EQ(Show(once) + Show(once), "55");
    // Enumerations of one sequence do not disturb each other.
    int pairs = 0;
    // The inner loop runs through the same sequence while the outer one is halfway. With a shared
    // position the four pairs 22, 23, 32 and 33 would not all come up.
    for (int a : others)
        for (int b : others) pairs += a * 10 + b;
    EXPECT_EQ(pairs, 22 + 23 + 32 + 33);
}

// MinBy reads its source more than once, so a one-shot stream is refused at compile time.
template <class R>
concept MinByAccepts = requires(const R& r) {
    // Asks only whether the call is well-formed, so the refusal must come from MinBy's declaration
    // and not from an error inside its body.
    MinBy(r, [](int v) { return v; });
};
static_assert(MinByAccepts<std::vector<int>>);
// A list passes because repeated forward passes are enough; random access is not required.
static_assert(MinByAccepts<std::list<int>>);
static_assert(!MinByAccepts<std::ranges::istream_view<int>>);

}  // namespace
