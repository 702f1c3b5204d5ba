/*
 * Expands the shared sound list into a table, so Click becomes SoundId::Click paired with the text
 * "Click".
 */
#include "Infrastructure/Sounds/SoundId.h"

namespace Infrastructure {

const Engine::EnumTable<SoundId>& SoundIdNames() {
#define TM_SOUND_ID_ENTRY(name) {SoundId::name, #name},
    static const Engine::EnumTable<SoundId> names{TM_SOUND_IDS(TM_SOUND_ID_ENTRY)};
#undef TM_SOUND_ID_ENTRY
    return names;
}

}  // namespace Infrastructure
