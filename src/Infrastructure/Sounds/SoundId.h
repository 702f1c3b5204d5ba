#pragma once
#include "Engine/Data/EnumTable.h"

namespace Infrastructure {

// The value is the index of the sound's source in the sound container.
enum class SoundId {
    Empty = 0, Click = 1, ClickLoud = 2, Negate = 3, ScreenOpen = 4, ScreenOpenLoud = 5, ScreenHide = 6, UIAppear = 7,
    NextRound = 8, Countdown = 9, Purchase = 10, CoinsSmall = 11, Bonus = 12, BowAttack = 13, BowHit = 14,
    CatapultAttack = 15, CatapultHit = 16, Electricity = 17, Fireball = 18, Firebuff = 19, MagicAttack = 20, OrbHit = 21,
    OrbLaunch = 22, SpellAttack = 23, SpellAttack2 = 24, SpellHit = 25, SpellHit2 = 26, SpellImpact = 27, CannonShot = 28,
    CannonHit = 29, Impulse = 30, ChaoticAttack = 31, Placement = 32, WoodCrush = 33, Bounce = 34,
    FirestormActivation = 35, FreezeActivation = 36, PowerUpAppear = 37, PowerUpApply = 38, SmallJump = 39,
    BigEnemyJump = 40, StepSqueak = 41,
};
inline constexpr int SoundIdCount = 42;

const Engine::EnumTable<SoundId>& SoundIdNames();

}  // namespace Infrastructure
