#pragma once
#include "Engine/UI/Image.h"
#include "Infrastructure/Boosters/BoosterType.h"
#include "Infrastructure/UI/FlyEffects/FlyEffectType.h"
#include "Infrastructure/UI/UIStyle.h"

#include <string_view>

namespace Infrastructure::RewardIcons {

// Code-drawn pictures of what a reward grants.
// The game's one heart (counters, buttons, pips, the flying heart); `colour` tints it.
Engine::Sprite Heart(const Engine::Rgba& colour = UIStyle::Danger);
Engine::Sprite Star();
Engine::Sprite Gift();
Engine::Sprite Check();
Engine::Sprite Booster(BoosterType type);
// A booster config's icon name ("Freeze"); an unknown name draws the gift.
Engine::Sprite BoosterByName(std::string_view iconName);
Engine::Sprite ForFlyEffect(FlyEffectType type);

}  // namespace Infrastructure::RewardIcons
