/*
 * Replaces Engine::Random's draws with a script and checks which element RandomItem picks and how
 * Shuffle reorders a list. A test queues integers or unit values, calls the helper, then compares
 * the result and often ScriptedLeft, which shows how many draws were not used. The script belongs
 * to Random itself, not to a test, so the fixture empties it on both sides. The last test runs on
 * a seed instead and checks that elements survive.
 */
#include "Toolkit/Extensions/Collections/RandomCollectionsExtensions.h"

#include "Engine/Core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Toolkit;
using Engine::Random;

namespace {

enum class Sound { Click = 0, Bounce = 1, Coin = 2 };

// Every test starts and ends with an empty script, so stray draws show up as leftovers.
class RandomCollectionsTest : public ::testing::Test {
protected:
    void SetUp() override { Random::ClearScript(); }
    void TearDown() override { Random::ClearScript(); }
};

TEST_F(RandomCollectionsTest, RandomItemReturnsTheDrawnIndexAfterOneDraw) {
    const std::vector<std::string> names{"Ann", "Bo", "Cy"};
    // The first pick uses up the 2 and leaves the 0 for the second pick, so the count between them
    // must be 1.
    Random::ScriptInts({2, 0});
    EXPECT_EQ(RandomItem(names), "Cy");
    EXPECT_EQ(Random::ScriptedLeft(), 1u);
    EXPECT_EQ(RandomItem(names), "Ann");
}

TEST_F(RandomCollectionsTest, RandomItemDrawsBelowTheCount) {
    // A unit draw of 1 is the top of the range: an exclusive end keeps it on the last element.
    const std::array<Sound, 3> sounds{Sound::Click, Sound::Bounce, Sound::Coin};
    Random::ScriptUnits({1.0});
    EXPECT_EQ(RandomItem(sounds), Sound::Coin);

    const int single[] = {7};
    // With one element the index can only be 0, yet a draw is still spent: nothing is left
    // afterwards.
    Random::ScriptUnits({1.0});
    EXPECT_EQ(RandomItem(single), 7);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

TEST_F(RandomCollectionsTest, RandomItemOverASequenceCopiesItFirst) {
    const std::list<int> values{10, 20, 30};
    Random::ScriptInts({1});
    EXPECT_EQ(RandomItem(values), 20);
}

TEST_F(RandomCollectionsTest, RandomItemOverAMatrixCountsCellsRowByRow) {
    const int matrix[2][3] = {{0, 1, 2}, {10, 11, 12}};
    // Flat index 4 in rows of 3 is row 4 / 3 = 1, column 4 % 3 = 1, which holds 11.
    Random::ScriptInts({4});
    EXPECT_EQ(RandomItem(matrix), 11);
    Random::ScriptUnits({1.0});
    EXPECT_EQ(RandomItem(matrix), 12);
}

TEST_F(RandomCollectionsTest, RandomItemOfAnEmptyListThrowsWithoutDrawing) {
    const std::vector<int> emptyVector;
    const std::array<int, 0> emptyArray{};
    const std::list<int> emptySequence;
    // This entry must survive all three picks; a draw made before the empty check would use it up.
    Random::ScriptInts({0});
    // std::function gives the three lambdas one common type, which the braced list needs.
    for (const auto& pick :
         {std::function<void()>([&] { RandomItem(emptyVector); }), std::function<void()>([&] { RandomItem(emptyArray); }),
          std::function<void()>([&] { RandomItem(emptySequence); })}) {
        try {
            pick();
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Cannot select a random item from an empty list");
        }
    }
    EXPECT_EQ(Random::ScriptedLeft(), 1u);
}

TEST_F(RandomCollectionsTest, RandomItemOfAnAbsentListGivesTheDefault) {
    const std::vector<Sound>* noSounds = nullptr;
    const std::vector<std::string>* noNames = nullptr;
    const std::vector<std::shared_ptr<int>>* noObjects = nullptr;
    EXPECT_EQ(RandomItem(noSounds), Sound::Click);
    EXPECT_EQ(RandomItem(noNames), "");
    EXPECT_EQ(RandomItem(noObjects), nullptr);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);

    // A null sequence throws, unlike the null vectors above, which give a default element.
    const std::list<int>* noSequence = nullptr;
    EXPECT_THROW(RandomItem(noSequence), std::invalid_argument);
}

TEST_F(RandomCollectionsTest, ShuffleWalksForwardWithOneDrawPerElement) {
    // Step i draws over [i, count): swap 0<->2, 1<->3, then two draws that must stay in place.
    std::vector<char> letters{'a', 'b', 'c', 'd'};
    // abcd becomes cbad, then cdab; the last two draws swap an element with itself.
    Random::ScriptInts({2, 3, 2, 3});
    std::vector<char>& result = Shuffle(letters);
    EXPECT_EQ(&result, &letters);
    EXPECT_EQ(letters, (std::vector<char>{'c', 'd', 'a', 'b'}));
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

TEST_F(RandomCollectionsTest, ShuffleDrawRangesStartAtTheStep) {
    // The second draw of a pair is over [1, 2): a scripted 0 is held at 1, so no swap back.
    std::vector<int> pair{1, 2};
    Random::ScriptInts({1, 0});
    Shuffle(pair);
    EXPECT_EQ(pair, (std::vector<int>{2, 1}));

    std::vector<int> single{5};
    Random::ScriptInts({0, 9});
    Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{5});
    EXPECT_EQ(Random::ScriptedLeft(), 1u);  // one element, one draw
}

TEST_F(RandomCollectionsTest, ShuffleOfVectorBoolMovesValuesNotProxies) {
    std::vector<bool> flags{true, false};
    // Indexing a vector<bool> gives a proxy to a bit, so a swap that saved the proxy would lose
    // the first value and leave both flags equal.
    Random::ScriptInts({1, 1});
    Shuffle(flags);
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
}

TEST_F(RandomCollectionsTest, ShuffleOfASequenceReturnsANewListAndKeepsTheSource) {
    const std::vector<int> source{1, 2, 3};
    // The first draw swaps 1 and 3, the other two leave their elements in place. The const source
    // selects the copying form.
    Random::ScriptInts({2, 1, 2});
    const std::vector<int> shuffled = Shuffle(source);
    EXPECT_EQ(shuffled, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3}));

    const std::list<int> linked{1, 2, 3};
    Random::ScriptInts({1, 1, 2});
    EXPECT_EQ(Shuffle(linked), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(linked, (std::list<int>{1, 2, 3}));
}

TEST_F(RandomCollectionsTest, ShuffleOfAnAbsentListThrows) {
    std::vector<int>* none = nullptr;
    EXPECT_THROW(Shuffle(none), std::invalid_argument);
}

TEST_F(RandomCollectionsTest, SeededShufflesKeepEveryElement) {
    // SetUp emptied the script, so these draws come from the seeded generator.
    Random::Seed(1234);
    for (int round = 0; round < 50; ++round) {
        std::vector<int> rows{0, 1, 2, 3, 4};
        Shuffle(rows);
        // Sorting a copy exposes a lost or doubled value whatever the order was.
        std::vector<int> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    }
}

}  // namespace
