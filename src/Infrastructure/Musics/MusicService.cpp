/*
 * Keeps the music switch in step with the save data and the audio source. Initialize restores the
 * switch, and the other methods consult or change it.
 */
#include "Infrastructure/Musics/MusicService.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/Saving/SaveService.h"

namespace Infrastructure {

namespace {
const char* Word(bool value) { return value ? "True" : "False"; }
}  // namespace

void MusicService::Initialize() {
    // Must come before Play, which starts the source only if the loaded switch is on.
    LoadState();
    Play();
}

void MusicService::LoadState() {
    if (SaveService::HasKey(KEY)) {
        // Only a stored 1 means on; any other number means off.
        _isPlay = SaveService::LoadInt(KEY, 0) == 1;
        Engine::Log::Info("[Music] Load state IsPlay: {0}", Word(_isPlay));
    } else {
        Engine::Log::Info("[Music] Load state play disabled");
        SaveService::SaveBool(KEY, DEFAULT_STATE);
        _isPlay = DEFAULT_STATE;
    }
}

void MusicService::Play() {
    Engine::Log::Info("[Music] Play: {0}", Word(_isPlay));
    if (_isPlay && _backgroundMusic) _backgroundMusic->Source().Play();
}

// Leaves the switch as it is, so a later Play starts the music again.
void MusicService::Stop() {
    if (_isPlay && _backgroundMusic) _backgroundMusic->Source().Stop();
}

void MusicService::SetState(bool isPlay) {
    _isPlay = isPlay;
    if (_backgroundMusic) {
        if (isPlay) {
            _backgroundMusic->Source().Play();
        } else {
            _backgroundMusic->Source().Stop();
        }
    }
    // The choice is saved even when there is no source to act on.
    SaveService::SaveBool(KEY, isPlay);
}

}  // namespace Infrastructure
