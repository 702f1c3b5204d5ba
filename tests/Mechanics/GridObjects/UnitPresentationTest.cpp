/*
 * Checks what the player sees of a unit on a running board: its power digits, the flash of a hit,
 * a helicopter's rotor and the burst a destroyed tower leaves. The tests put a unit on the
 * BoardWorld, trigger the effect through the unit or a component on its node, step fixed frames
 * and compare with the expected or resting state. Digits come from a pool and effects run over
 * several frames, so a good part of the checks is about nothing lingering once a number or a hit
 * is over.
 */
#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/World/WorldSprites.h"
#include "Mechanics/BoardTestWorld.h"
#include "Mechanics/GridObjects/BoneRotationOverride.h"
#include "Mechanics/GridObjects/DigitGlyphs.h"
#include "Mechanics/GridObjects/DigitSpriteRenderer.h"
#include "Mechanics/GridObjects/FlashHitEffect.h"
#include "Mechanics/GridObjects/PowerDisplay.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

using namespace Mechanics;
using BoardTests::BoardWorld;

namespace {

class UnitPresentationTest : public ::testing::Test {
protected:
    PowerDisplay& DisplayOf(GridObjectBase& unit) { return *unit.Node().GetComponent<PowerDisplay>(); }
    static DigitSpriteRenderer& RendererOf(const Engine::Ref<Engine::SceneNode>& digit) {
        return *digit->GetComponent<DigitSpriteRenderer>();
    }
    // The digits shown, "?" for a glyph that is none of 0-9, "_" for a blank.
    static std::string Shown(const PowerDisplay& display) {
        std::string text;
        // The text reads left to right, because the digits' x grows with their index; a null
        // Sprite is a blank that still takes up a place.
        for (const auto& digit : display.ActiveDigits()) {
            const DigitGlyph* sprite = RendererOf(digit).Sprite;
            text += sprite ? static_cast<char>('0' + sprite->Digit) : '_';
        }
        return text;
    }
    void Step(int frames) { World.Runtime.StepFrames(frames, BoardWorld::Dt); }

    BoardWorld World;
};

struct DigitCase {
    const char* Name;
    int Power;
    bool Animate;
    std::string Text;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class PowerDigitsTest : public UnitPresentationTest, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(PowerDigitsTest, DigitsAreCentredOnTheirParentAndEndOnTheNumber) {
    const DigitCase& c = GetParam();
    Enemy& enemy = World.PutEnemy(5, 1, 3);
    PowerDisplay& display = DisplayOf(enemy);
    display.UpdatePowerDisplay(c.Power, c.Animate);
    Step(30);
    EXPECT_EQ(Shown(display), c.Text);
    const int n = static_cast<int>(c.Text.size());
    ASSERT_EQ(static_cast<int>(display.ActiveDigits().size()), n);
    for (int i = 0; i < n; ++i) {
        const Engine::SceneNode& digit = *display.ActiveDigits()[static_cast<std::size_t>(i)];
        // The middle of the row sits at x = 0: three digits stand at -1, 0 and 1 spacings, two at
        // -0.5 and 0.5, so the 5 of -5 is off centre beside its blank.
        EXPECT_NEAR(digit.LocalPosition().x, display.digitSpacing * (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f), 1e-5f);
        EXPECT_EQ(digit.LocalPosition().y, 0.0f);
        EXPECT_EQ(digit.LocalScale(), glm::vec3(1.0f));
        EXPECT_EQ(digit.Parent(), display.shieldDisplayParent.Get());
    }
}

INSTANTIATE_TEST_SUITE_P(Powers, PowerDigitsTest,
                         ::testing::Values(DigitCase{"SevenStill", 7, false, "7"}, DigitCase{"ThreeDigitsCounted", 128, true, "128"},
                                           DigitCase{"ADyingUnitShowsZero", 0, true, "0"},
                                           DigitCase{"MinusSignStaysBlank", -5, true, "_5"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UnitPresentationTest, ANewNumberCountsDigitByDigitInAboutTheScrambleTime) {
    Enemy& enemy = World.PutEnemy(5, 1, 9);
    PowerDisplay& display = DisplayOf(enemy);
    // Sets a known start without animation; from 9 to 2 the count then goes down by way of 8.
    display.UpdatePowerDisplay(9, false);
    display.UpdatePowerDisplay(2, true);
    EXPECT_EQ(Shown(display), "8") << "the first step shows at once";
    Step(9);  // 0.15 s: about half way
    const int midway = RendererOf(display.ActiveDigits()[0]).Sprite->Digit;
    EXPECT_GT(midway, 2);
    EXPECT_LT(midway, 8);
    Step(12);
    EXPECT_EQ(Shown(display), "2");
    EXPECT_EQ(display.ActiveDigits()[0]->LocalScale(), glm::vec3(1.0f)) << "the pop is over";
    EXPECT_EQ(display.ActiveDigits()[0]->LocalPosition(), glm::vec3(0.0f)) << "the shake is over";
}

TEST_F(UnitPresentationTest, DigitsReturnedToThePoolCarryNoTweenOfTheirLastNumber) {
    Enemy& enemy = World.PutEnemy(5, 1, 88);
    PowerDisplay& display = DisplayOf(enemy);
    display.UpdatePowerDisplay(88, true);
    Step(3);  // popping and shaking
    // A copy, because the next update changes the active list and these nodes must still be
    // watched afterwards.
    const std::vector<Engine::Ref<Engine::SceneNode>> old = display.ActiveDigits();
    display.UpdatePowerDisplay(5, false);
    std::vector<glm::vec3> returnedAt;
    // Read after the update, so a digit the new number may have taken over is held to its new
    // place and not its old one.
    for (const auto& digit : old) returnedAt.push_back(digit->LocalPosition());
    Step(20);
    for (std::size_t i = 0; i < old.size(); ++i) {
        ASSERT_TRUE(old[i]);
        EXPECT_EQ(old[i]->LocalScale(), glm::vec3(1.0f));
        EXPECT_EQ(old[i]->LocalPosition(), returnedAt[i]) << "no shake moves an idle digit";
    }
    EXPECT_EQ(Shown(display), "5");
}

TEST_F(UnitPresentationTest, ADigitTemplateWithoutASpriteRendererIsLoggedAndLeftBlank) {
    const Engine::Prefab bare = World.Runtime.Prefabs().Register("Test/BareDigit", [](Engine::SceneNode&) {});
    Enemy& enemy = World.PutEnemy(5, 1, 3);
    PowerDisplay& display = DisplayOf(enemy);
    display.digitPrefab = bare;
    Engine::LogCapture log;
    display.UpdatePowerDisplay(42, true);
    Step(30);
    // One error for each digit of 42, not repeated while the count runs. Shown can't be used here:
    // it would reach through the renderer these digits don't have.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Digit prefab must have SpriteRenderer component."));
    EXPECT_EQ(display.ActiveDigits().size(), 2u);
}

TEST_F(UnitPresentationTest, OverlappingHitsEndOnTheUnitsOwnLookPlaceAndTurn) {
    Enemy& enemy = World.PutEnemy(5, 1, 30);
    auto& flash = *enemy.Node().GetComponent<FlashHitEffect>();
    ASSERT_FALSE(flash.renderersToFlash.empty());
    std::vector<float> baseFlash;
    std::vector<Engine::Rgba> baseColour;
    for (const auto& shape : flash.renderersToFlash) {
        baseFlash.push_back(shape->Flash);
        baseColour.push_back(shape->FlashColour);
    }
    const glm::vec3 place = enemy.Node().LocalPosition();

    std::vector<Engine::Task<int>> hits;
    // 30 less three hits of 2 leaves 24, so the unit survives and its look can be compared
    // afterwards.
    for (int i = 0; i < 3; ++i) {
        hits.push_back(enemy.TakeDamage(2));
        Step(4);  // each hit lands mid-flash of the one before
        EXPECT_GT(flash.renderersToFlash[0]->Flash, 0.2f);
    }
    ASSERT_TRUE(World.Runtime.StepUntil([&] { return hits.back().IsCompleted(); }, 60, BoardWorld::Dt));
    Step(2);
    for (std::size_t i = 0; i < flash.renderersToFlash.size(); ++i) {
        EXPECT_EQ(flash.renderersToFlash[i]->Flash, baseFlash[i]) << "back to its own colour, not a half-flashed one";
        EXPECT_EQ(flash.renderersToFlash[i]->FlashColour, baseColour[i]);
    }
    EXPECT_EQ(enemy.Node().LocalPosition(), place);
    // The identity turn; glm's constructor takes w first.
    EXPECT_EQ(enemy.Node().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(enemy.Power(), 24);
}

TEST_F(UnitPresentationTest, TheRotorSpinsAboutItsAxisAndKeepsTheOtherTurns) {
    Enemy& helicopter = World.PutEnemy(5, 1, 3, EnemyType::Helicopter);
    auto& spin = *helicopter.Node().GetComponent<BoneRotationOverride>();
    Engine::SceneNode& rotor = *spin.targetBone;
    const glm::quat tilt = glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
    spin.rotationSpeed = 90.0f;
    rotor.SetLocalRotation(tilt);
    Step(60);  // one second
    // At 90 degrees a second a frame is 1.5 degrees, so the tolerance of 2 lets the count be one
    // frame out.
    EXPECT_NEAR(spin.Angle(), 90.0f, 2.0f);
    // Built from the angle the component reports, so a frame more or less doesn't matter here. The
    // spin is multiplied on the right, which turns about the rotor's own tilted y axis.
    const glm::quat expected = tilt * glm::angleAxis(glm::radians(spin.Angle()), glm::vec3(0, 1, 0));
    // What is left after undoing the expected turn; its angle is zero when the two agree.
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(expected) * rotor.LocalRotation())), 0.0f, 0.1f);
}

TEST_F(UnitPresentationTest, ADestroyedTowerLeavesABurstThatClearsItselfAway) {
    Tower& tower = World.PutTower(0, 0, 4);
    const Engine::Ref<Tower> alive(tower);
    // Finds the burst by name and by having no parent, so one still attached to the tower doesn't
    // count.
    auto destroyBurst = [&]() -> Engine::ParticleBurst* {
        for (auto* burst : World.Runtime.ActiveScene().FindComponents<Engine::ParticleBurst>(true))
            if (burst->Node().Name() == "DestroyVFX" && !burst->Node().Parent()) return burst;
        return nullptr;
    };
    Engine::Task<int> hit = tower.TakeDamage(10);
    // While it is dying the tower is still there to ask; from here on the test consults the Ref
    // instead, as the object itself goes away.
    ASSERT_TRUE(World.Runtime.StepUntil([&] { return tower.IsDying(); }, 60, BoardWorld::Dt));
    Engine::ParticleBurst* burst = destroyBurst();
    ASSERT_NE(burst, nullptr) << "the burst leaves the tower, which goes before it has played";
    EXPECT_TRUE(burst->IsPlaying());
    ASSERT_TRUE(World.Runtime.StepUntil([&] { return !alive; }, 120, BoardWorld::Dt));
    Step(40);
    EXPECT_EQ(destroyBurst(), nullptr);
}

}  // namespace
