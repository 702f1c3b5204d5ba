#pragma once
#include "Engine/Data/EnumTable.h"

namespace Infrastructure {

// Every sound of the game, in the order of the sound container (the value is the index of the
// sound's source there). Listed once here: the enumeration, its names and its count come from it.
// clang-format off
#define TM_SOUND_IDS(X)                                                                                                                 \
    X(Empty)                                                                                                                            \
    X(Click) X(ClickLoud) X(Negate) X(ScreenOpen) X(ScreenOpenLoud) X(ScreenHide) X(UIAppear) X(NextRound) X(Countdown) X(Purchase)     \
        X(CoinsSmall) X(Bonus) X(BowAttack) X(BowHit) X(CatapultAttack) X(CatapultHit) X(Electricity) X(Fireball) X(Firebuff)           \
            X(MagicAttack) X(OrbHit) X(OrbLaunch) X(SpellAttack) X(SpellAttack2) X(SpellHit) X(SpellHit2) X(SpellImpact) X(CannonShot)  \
                X(CannonHit) X(Impulse) X(ChaoticAttack) X(Placement) X(WoodCrush) X(Bounce) X(FirestormActivation) X(FreezeActivation) \
                    X(PowerUpAppear) X(PowerUpApply) X(SmallJump) X(BigEnemyJump) X(StepSqueak)
// clang-format on

#define TM_SOUND_ID_MEMBER(name) name,
enum class SoundId { TM_SOUND_IDS(TM_SOUND_ID_MEMBER) };
#undef TM_SOUND_ID_MEMBER

// Counts the list: each member adds one, so the replacement cannot be parenthesised.
#define TM_SOUND_ID_ONE(name) +1  // NOLINT(bugprone-macro-parentheses)
inline constexpr int SoundIdCount = 0 TM_SOUND_IDS(TM_SOUND_ID_ONE);
#undef TM_SOUND_ID_ONE

const Engine::EnumTable<SoundId>& SoundIdNames();

}  // namespace Infrastructure
