#include "Infrastructure/Sounds/SoundId.h"

namespace Infrastructure {

const Engine::EnumTable<SoundId>& SoundIdNames() {
    static const Engine::EnumTable<SoundId> names{
        {SoundId::Empty, "Empty"}, {SoundId::Click, "Click"}, {SoundId::ClickLoud, "ClickLoud"}, {SoundId::Negate, "Negate"},
        {SoundId::ScreenOpen, "ScreenOpen"}, {SoundId::ScreenOpenLoud, "ScreenOpenLoud"}, {SoundId::ScreenHide, "ScreenHide"},
        {SoundId::UIAppear, "UIAppear"}, {SoundId::NextRound, "NextRound"}, {SoundId::Countdown, "Countdown"},
        {SoundId::Purchase, "Purchase"}, {SoundId::CoinsSmall, "CoinsSmall"}, {SoundId::Bonus, "Bonus"},
        {SoundId::BowAttack, "BowAttack"}, {SoundId::BowHit, "BowHit"}, {SoundId::CatapultAttack, "CatapultAttack"},
        {SoundId::CatapultHit, "CatapultHit"}, {SoundId::Electricity, "Electricity"}, {SoundId::Fireball, "Fireball"},
        {SoundId::Firebuff, "Firebuff"}, {SoundId::MagicAttack, "MagicAttack"}, {SoundId::OrbHit, "OrbHit"},
        {SoundId::OrbLaunch, "OrbLaunch"}, {SoundId::SpellAttack, "SpellAttack"}, {SoundId::SpellAttack2, "SpellAttack2"},
        {SoundId::SpellHit, "SpellHit"}, {SoundId::SpellHit2, "SpellHit2"}, {SoundId::SpellImpact, "SpellImpact"},
        {SoundId::CannonShot, "CannonShot"}, {SoundId::CannonHit, "CannonHit"}, {SoundId::Impulse, "Impulse"},
        {SoundId::ChaoticAttack, "ChaoticAttack"}, {SoundId::Placement, "Placement"}, {SoundId::WoodCrush, "WoodCrush"},
        {SoundId::Bounce, "Bounce"}, {SoundId::FirestormActivation, "FirestormActivation"},
        {SoundId::FreezeActivation, "FreezeActivation"}, {SoundId::PowerUpAppear, "PowerUpAppear"},
        {SoundId::PowerUpApply, "PowerUpApply"}, {SoundId::SmallJump, "SmallJump"}, {SoundId::BigEnemyJump, "BigEnemyJump"},
        {SoundId::StepSqueak, "StepSqueak"},
    };
    return names;
}

}  // namespace Infrastructure
