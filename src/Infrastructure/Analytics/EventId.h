#pragma once
#include "Engine/Data/EnumTable.h"

#include <cstdint>

namespace Infrastructure {

// Every analytics event is sent under its member's name, so the names are part of the data:
// never rename a member.
enum class EventId : std::int32_t {
    start_game = 0,
    exit_with_game_to_menu = 1,
    open_pause = 2,
    open_daily_reward = 3,
    rounds_up = 4,
    revive_via_ad = 5,
    bought_heart_via_ad = 6,
    setting_music = 7,
    setting_sound = 8,
    setting_haptic = 9,
    click_on_booster = 10,
    purchase_booster_by_coin = 11,
    purchase_booster_by_ads = 12,
};

const Engine::EnumTable<EventId>& EventIdNames();

}  // namespace Infrastructure
