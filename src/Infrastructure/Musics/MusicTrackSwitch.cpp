/*
 * Polls the gameplay screen each tick, looking it up until found, and relies on SwitchTo ignoring
 * a track that is already current.
 */
#include "Infrastructure/Musics/MusicTrackSwitch.h"

#include "Infrastructure/Screens/UIScreen.h"
#include "Infrastructure/UI/Screens/GameplayScreen.h"

namespace Infrastructure {

void MusicTrackSwitch::Tick() {
    if (!_gameplay) _gameplay = _screens.GetScreen<GameplayScreen>();
    const GameplayScreen* screen = _gameplay.Get();
    _music.SwitchTo(screen && screen->Node().ActiveInHierarchy() ? MusicTrack::Level : MusicTrack::Menu);
}

}  // namespace Infrastructure
