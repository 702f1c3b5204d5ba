/*
 * Drives the speed switch through a fake view and checks the text, the buttons and the global time
 * scale together. Clicks raised on the view reach the presenter, which changes the model's choice
 * and shows it. The applier's effect on time depends on SetCanApply, which stands for the enemy
 * phase. Choice and effect are thus separate: the choice can change at any time and outlasts the
 * phase.
 */
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/Time.h"
#include "Mechanics/SpeedUp/GameSpeedApplier.h"
#include "Mechanics/SpeedUp/GameSpeedModel.h"
#include "Mechanics/SpeedUp/GameSpeedPresenter.h"
#include "Mechanics/SpeedUp/IGameSpeedView.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace Mechanics;

namespace {

// Keeps the last values it was given and lets a test raise the clicks itself.
class FakeSpeedView final : public IGameSpeedView {
public:
    std::string Text;
    bool Plus = false, Minus = false;
    Engine::EventSource<> PlusClicked, MinusClicked;

    void SetSpeedText(const std::string& text) override { Text = text; }
    void SetButtonsInteractable(bool canIncrease, bool canDecrease) override {
        Plus = canIncrease;
        Minus = canDecrease;
    }
    // The presenter sees only the Event side for subscribing, while the test keeps the source and
    // can raise it.
    Engine::Event<>& OnPlusClicked() override { return PlusClicked; }
    Engine::Event<>& OnMinusClicked() override { return MinusClicked; }
};

struct SpeedCase {
    const char* Name;
    const char* Presses;  // '+' and '-' in order
    bool EnemyPhase;      // the enemy phase allows the speed while they are pressed
    const char* Text;
    bool Plus, Minus;
    float TimeScale;
};
// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.Name; }

// Owns what the presenter refers to. Presenters are created inside the test bodies, so they are
// gone before these members are destroyed.
class GameSpeedTable : public ::testing::TestWithParam<SpeedCase> {
protected:
    Engine::Runtime Runtime;
    FakeSpeedView View;
    GameSpeedModel Model;
    GameSpeedApplier Applier;
};

TEST_P(GameSpeedTable, PressesGiveTheTextTheButtonsAndTheTimeScale) {
    const SpeedCase& c = GetParam();
    // Creating the presenter already fills the view: the AtStart case expects "x1" and an active
    // plus without any press.
    GameSpeedPresenter presenter(View, Model, Applier);
    // Set before the presses, so in these cases each press acts on time straight away.
    if (c.EnemyPhase) presenter.SetCanApply(true);
    for (const char* p = c.Presses; *p; ++p) (*p == '+' ? View.PlusClicked : View.MinusClicked).Raise();
    EXPECT_EQ(View.Text, c.Text);
    EXPECT_EQ(View.Plus, c.Plus);
    EXPECT_EQ(View.Minus, c.Minus);
    EXPECT_EQ(Engine::Time::TimeScale(), c.TimeScale);
}

// The choice stays between 1 and 3, and a press beyond either end is dropped, not remembered.
// "+++-" goes 1, 2, 3, 3, 2 and ends at x2; had the third plus counted, it would end at x3. The
// last case leaves out the enemy phase: the text reads x3 while time stays at 1.
INSTANTIATE_TEST_SUITE_P(Table, GameSpeedTable,
                         ::testing::Values(SpeedCase{"AtStart", "", false, "x1", true, false, 1.0f},
                                           SpeedCase{"MinusAtTheBottomChangesNothing", "-", true, "x1", true, false, 1.0f},
                                           SpeedCase{"OnePlusInTheEnemyPhase", "+", true, "x2", true, true, 2.0f},
                                           SpeedCase{"TwoPlusesReachTheTop", "++", true, "x3", false, true, 3.0f},
                                           SpeedCase{"AThirdPlusChangesNothing", "+++", true, "x3", false, true, 3.0f},
                                           SpeedCase{"PlusesThenMinus", "+++-", true, "x2", true, true, 2.0f},
                                           SpeedCase{"BackToTheBottom", "++--", true, "x1", true, false, 1.0f},
                                           SpeedCase{"ThePlayerPhaseKeepsNormalTime", "++", false, "x3", false, true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Uses the table's fixture without a parameter, so GetParam must not be called here.
TEST_F(GameSpeedTable, TheChoiceAppliesFromTheNextEnemyPhaseAndEndsWithIt) {
    GameSpeedPresenter presenter(View, Model, Applier);
    View.PlusClicked.Raise();  // during the player phase
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    presenter.SetCanApply(true);
    EXPECT_EQ(Engine::Time::TimeScale(), 2.0f);
    View.PlusClicked.Raise();
    EXPECT_EQ(Engine::Time::TimeScale(), 3.0f) << "a change during the phase applies at once";
    // Ending the phase resets time but not the model, which is why the text below still reads x3.
    presenter.SetCanApply(false);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(View.Text, "x3") << "the choice stays for the next phase";
}

}  // namespace
