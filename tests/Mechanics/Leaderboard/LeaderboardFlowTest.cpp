// The leaderboard in the game as it ships, headless: opened from the main screen, scrolled, the
// name edited from the player's row and closed back to the menu. Screenshots at phone size are
// kept in TM_SCREENSHOT_DIR when it is set.
#include "Infrastructure/StateMachines/GlobalMachine/GameWorld.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Random.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Collectors/TotalScore.h"
#include "Infrastructure/Saving/SaveService.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/ChooseNameState.h"
#include "Infrastructure/StateMachines/GlobalMachine/States/MainState.h"
#include "Infrastructure/StateMachines/StateButtons/UIButtonStateMachine.h"
#include "Infrastructure/UI/Screens/MainScreen.h"
#include "Infrastructure/UI/UIButton.h"
#include "Mechanics/Leaderboard/LeaderboardState.h"
#include "Support/Screenshot.h"

#include <gtest/gtest.h>

namespace {

using namespace Infrastructure;
using namespace Mechanics;
using FlowTests::GameWorld;

// Starts a whole game for each test and drives it by pressing buttons and stepping frames. The
// accessors fetch screens from their states on each call and dereference them unchecked, so they
// are for use after SetUp has reached the main screen.
class LeaderboardFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before the game starts, so the rivals and the places checked below repeat from
        // run to run.
        Engine::Random::Seed(19);
        ASSERT_TRUE(World.StartToMain());
        // Has to come before the first opening, because the rivals are made around the score found
        // then and are kept afterwards.
        World.Get<TotalScore>().Set(640);
    }

    LeaderboardScreen& Screen() { return *World.Global().GetState<LeaderboardState>()->Screen(); }
    LeaderboardUserScroll& List() { return *Screen().leaderboardUserScroll; }
    MainScreen& Main() { return *World.Global().GetState<MainState>()->Screen(); }

    // Needs the main screen to be showing. A failed ASSERT returns from this helper only, and can
    // only be used because the helper returns void.
    void OpenFromMain() {
        World.Press(Main().LeaderboardButton.Get());
        ASSERT_EQ(World.Current(), "LeaderboardState");
        World.Step(80);  // shown, filled and scrolled (1 s)
    }
    // Scans the items itself, which gives the tests an answer to hold against the list's own
    // GetPlayerIndexInData. It is -1 when no row is the player's.
    int PlayerIndex() {
        const auto& items = List().Items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].isPlayer) return static_cast<int>(i);
        return -1;
    }
    // Null while no holder shows the player's item, for instance when it is scrolled out of view.
    // Holders are reused for other items, so tests ask again after scrolling instead of keeping
    // the pointer.
    UserView* PlayerRow() {
        auto* holder = static_cast<LeaderboardUserViewsHolder*>(List().HolderOf(PlayerIndex()));
        return holder ? holder->View.Get() : nullptr;
    }

    // The clock is fixed at noon on one day, so no daily rise can slip in between two openings. It
    // and its override are declared before World, so they are in place while the game is built and
    // until it is gone.
    Engine::ManualClock Clock{Engine::DateTime::FromCivil(2026, 3, 10, 12)};
    Engine::ScopedClockOverride ClockOverride{Clock};
    GameWorld World;
};

TEST_F(LeaderboardFlowTest, OpensScrollsEditsTheNameAndClosesBackToTheMenu) {
    OpenFromMain();  // the rivals are made around 640
    World.Press(Screen().CloseButton.Get());
    World.Step(3);
    World.Get<TotalScore>().Set(592);  // about a third of the rivals made around 640 stand higher
    OpenFromMain();
    EXPECT_TRUE(Screen().Node().ActiveInHierarchy());
    ASSERT_EQ(List().ItemCount(), 125) << "125 rivals, the last one giving its place to the player";
    const int player = PlayerIndex();
    ASSERT_GT(player, 8) << "below the first screenful";
    EXPECT_EQ(List().GetPlayerIndexInData(), player);
    EXPECT_EQ(List().Items()[static_cast<std::size_t>(player)].level, 592);
    EXPECT_EQ(List().Items()[static_cast<std::size_t>(player)].userName, "You");
    ASSERT_NE(PlayerRow(), nullptr) << "the list scrolled to the player's row";
    EXPECT_TRUE(PlayerRow()->editNameButton->Node().ActiveSelf());
    TestSupport::TakeScreenshot(World.Runtime.ActiveScene(), "LeaderboardAtPlayer");

    // Scrolled away and back several times: the rows are reused and the edit button keeps one binding.
    const std::size_t holders = List().HolderCount();
    for (int i = 0; i < 4; ++i) {
        List().SetScrollOffset(0.0f);
        World.Step(2);
        List().SetScrollOffset(List().MaxScrollOffset());
        World.Step(2);
    }
    EXPECT_LE(List().HolderCount(), holders + 2) << "rows are recycled, not made per item";
    EXPECT_LT(List().HolderCount(), 20u);
    List().SetScrollOffset(0.0f);
    World.Step(5);
    // Index 0 is first place and wears the medal. Index 3 is fourth place and must not, even if
    // its holder showed another item before.
    EXPECT_EQ(List().HolderOf(0)->Root->Node().Find("Place/Medal1")->ActiveSelf(), true);
    EXPECT_EQ(List().HolderOf(3)->Root->Node().Find("Place/Medal1")->ActiveSelf(), false);
    TestSupport::TakeScreenshot(World.Runtime.ActiveScene(), "LeaderboardTop");
    // The player's row was left behind at the top of the list, and PlayerRow returns null until it
    // is brought back.
    ASSERT_TRUE(List().ScrollTo(player, 0.5f, 0.0f));
    World.Step(2);
    ASSERT_NE(PlayerRow(), nullptr);

    // Counts entries rather than only checking the final state: if each reuse of the row had bound
    // the button again, one click would enter the name screen several times and still end there.
    int nameScreenEntries = 0;
    auto counted = World.Global().OnChange.Subscribe([&](IExitableState* state) {
        if (state == World.Global().GetState<ChooseNameState>()) ++nameScreenEntries;
    });
    PlayerRow()->editNameButton->OnClick.Raise();
    World.Step(3);
    ASSERT_EQ(World.Current(), "ChooseNameState");
    EXPECT_EQ(nameScreenEntries, 1);

    ChooseNameScreen& name = *World.Global().GetState<ChooseNameState>()->Screen();
    // The last letter takes two bytes in UTF-8, so the name also shows that such text survives the
    // input field, the save and the row.
    name.NameInputField->SetText("Captain Zoë");
    World.Press(name.ConfirmButton.Get());
    // As long as the wait in OpenFromMain, since the list is filled and scrolled to the player
    // again.
    World.Step(80);
    ASSERT_EQ(World.Current(), "LeaderboardState") << "confirming goes back to the leaderboard";
    EXPECT_EQ(List().Items()[static_cast<std::size_t>(PlayerIndex())].userName, "Captain Zoë");
    ASSERT_NE(PlayerRow(), nullptr);
    EXPECT_EQ(PlayerRow()->nameText->GetText(), "Captain Zoë");

    World.Press(Screen().CloseButton.Get());
    World.Step(3);
    EXPECT_EQ(World.Current(), "MainState");
    // Closing only deactivates the screen, so it can still be asked for here.
    EXPECT_FALSE(Screen().Node().ActiveInHierarchy());
    // The detour to the name screen must leave no step behind that a later return could follow.
    EXPECT_TRUE(World.Global().ReturnPath().empty());
}

TEST_F(LeaderboardFlowTest, ASecondOpeningShowsTheCurrentScoreAndKeepsTheRivals) {
    OpenFromMain();
    // Holds 124 names, since the player takes one rival's place.
    std::vector<std::string> rivals;
    for (const UserData& row : List().Items())
        if (!row.isPlayer) rivals.push_back(row.userName);
    World.Press(Screen().CloseButton.Get());
    World.Step(3);

    World.Get<TotalScore>().Set(100000);
    OpenFromMain();
    ASSERT_EQ(List().ItemCount(), 125);
    EXPECT_TRUE(List().Items().front().isPlayer) << "far ahead of rivals made around 640";
    EXPECT_EQ(List().Items().front().level, 100000);
    std::vector<std::string> again;
    for (const UserData& row : List().Items())
        if (!row.isPlayer) again.push_back(row.userName);
    // Sorted by name because the question is whether the same rivals are there, not how they are
    // ranked.
    std::sort(rivals.begin(), rivals.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, rivals);
}

}  // namespace

namespace {

// True when the rectangles share no area. Touching edges count as apart, so spans of 0 to 10 and
// 10 to 20 pass. Top is the smaller y.
bool Apart(const Engine::RectF& a, const Engine::RectF& b) {
    return a.Right() <= b.Left() || b.Right() <= a.Left() || a.Bottom() <= b.Top() || b.Bottom() <= a.Top();
}

}  // namespace

// The player's row stays readable with a score up to the counter's top and a long name: the name,
// the pencil, the score and the star each keep their own place; the name is cut, not run over.
TEST_F(LeaderboardFlowTest, AHugeScoreAndALongNameKeepTheRowReadable) {
    for (const int score : {123456789, 2147483647}) {
        SCOPED_TRACE(score);
        // Name and score are set before opening, because the row is filled from them at that
        // moment.
        SaveService::SaveString(SaveKey::PlayerName, "Bartholomew Quincey!");  // 20 characters
        World.Get<TotalScore>().Set(score);
        OpenFromMain();
        UserView* row = PlayerRow();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->currentLevelText->GetText(), std::to_string(score));
        auto rect = [](Engine::Component& c) { return c.Node().GetComponent<Engine::RectTransform>()->ScreenRect(); };
        const Engine::RectF name = rect(*row->nameText), pencil = rect(*row->editNameButton), value = rect(*row->currentLevelText);
        EXPECT_TRUE(Apart(name, pencil));
        EXPECT_TRUE(Apart(pencil, value));
        EXPECT_TRUE(Apart(name, value));
        EXPECT_TRUE(row->nameText->Ellipsis) << "a name too long for its place ends in an ellipsis";
        // Ten digits still fit their place at a readable size.
        auto renderer = TestSupport::TakeScreenshot(World.Runtime.ActiveScene(),
                                                    score == 123456789 ? "LeaderboardHugeScoreLongName" : "LeaderboardTopScore");
        // The renderer that drew the picture also measures the text below, so the widths belong to
        // the same fonts.
        ASSERT_NE(renderer, nullptr);
        // The size after the text has been fitted to its place, which may be smaller than the size
        // asked for. At least 24 must remain, even for ten digits.
        const float size = row->currentLevelText->ResolvedFontSize(*renderer, 1.0f);
        EXPECT_GE(size, 24.0f);
        // Half a unit is allowed for rounding in the measured width.
        EXPECT_LE(renderer->MeasureText(row->currentLevelText->GetText(), size, true).x, value.W + 0.5f);
        // Back to the main screen, from which the next score's turn opens the leaderboard again.
        World.Press(Screen().CloseButton.Get());
        World.Step(30);
    }
}
