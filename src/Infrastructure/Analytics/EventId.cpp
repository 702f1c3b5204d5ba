/*
 * Maps each analytics event to the text it is sent under. Both analytics back ends read this one
 * table, so they name an event alike.
 */
#include "Infrastructure/Analytics/EventId.h"

namespace Infrastructure {

const Engine::EnumTable<EventId>& EventIdNames() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // A new EventId member needs a row here too.
    static const Engine::EnumTable<EventId> names{
        {EventId::start_game, "start_game"},
        {EventId::exit_with_game_to_menu, "exit_with_game_to_menu"},
        {EventId::open_pause, "open_pause"},
        {EventId::open_daily_reward, "open_daily_reward"},
        {EventId::rounds_up, "rounds_up"},
        {EventId::revive_via_ad, "revive_via_ad"},
        {EventId::bought_heart_via_ad, "bought_heart_via_ad"},
        {EventId::setting_music, "setting_music"},
        {EventId::setting_sound, "setting_sound"},
        {EventId::setting_haptic, "setting_haptic"},
        {EventId::click_on_booster, "click_on_booster"},
        {EventId::purchase_booster_by_coin, "purchase_booster_by_coin"},
        {EventId::purchase_booster_by_ads, "purchase_booster_by_ads"},
    };
    return names;
}

}  // namespace Infrastructure
