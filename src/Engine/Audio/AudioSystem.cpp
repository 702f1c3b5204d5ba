/*
 * Opens the mixer device once, at construction, and hands out voices as tickets that pair a
 * channel with a play number. Each early return in the constructor leaves the system silent, and
 * Prepare and the voice methods test that flag before they do anything with the device. The play
 * number kept per channel tells a current ticket from one whose channel has since been reused.
 */
#include "Engine/Audio/AudioSystem.h"

#include "Engine/Audio/ClipPreparer.h"
#include "Engine/Core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Engine {

AudioSystem::AudioSystem(const AudioSettings& settings) {
    _voiceCount = std::max(1, settings.Voices);
    if (settings.Silent) {
        Log::Info("[Audio] Running silent (asked for)");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("[Audio] No audio ({0}); running silent", SDL_GetError());
        return;
    }
    // Set before the driver and device checks, so the destructor quits the subsystem even when one
    // of them returns early.
    _subsystemStarted = true;
    // The dummy and disk drivers accept a device but nobody hears it; treat them as none.
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string_view driverName = driver ? driver : "";
    if (driverName.empty() || driverName == "dummy" || driverName == "disk") {
        Log::Info("[Audio] No audio device (driver '{0}'); running silent", driverName);
        return;
    }
    if (Mix_OpenAudio(settings.Frequency, AUDIO_S16SYS, settings.OutputChannels, settings.BufferFrames) != 0) {
        Log::Warning("[Audio] The audio device could not be opened ({0}); running silent", Mix_GetError());
        return;
    }
    // The device may open with other values than those asked for, and clips are prepared for the
    // real ones.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    _device = {frequency, format, channels};
    _voiceCount = Mix_AllocateChannels(_voiceCount);
    // Play numbers start at 1, so 0 marks a channel that has not played yet.
    _channelPlays.assign(static_cast<std::size_t>(_voiceCount), 0);
    _silent = false;
    Log::Info("[Audio] Device open: {0} Hz, {1} channel(s), {2} voices", frequency, channels, _voiceCount);
}

AudioSystem::~AudioSystem() {
    _preparer.reset();
    if (!_silent) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::Prepare(const AudioClip& clip) {
    if (_silent) return;
    if (!_preparer) _preparer = std::make_unique<ClipPreparer>(_device);
    _preparer->Add(clip);
}

void AudioSystem::Advance(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) _silentTime += seconds;
}

AudioSystem::VoiceTicket AudioSystem::StartVoice(Mix_Chunk* chunk, bool loop, float volume) {
    if (_silent || !chunk) return {};
    // Pick the channel ourselves so its volume is set before the first sample is mixed.
    int channel = -1;
    for (int c = 0; c < static_cast<int>(_channelPlays.size()); ++c)
        if (Mix_Playing(c) == 0) {
            channel = c;
            break;
        }
    if (channel < 0) {
        Log::Warning("[Audio] No free voice ({0} in use); a sound was skipped", _voiceCount);
        return {};
    }
    // The mixer takes whole steps up to 128: a volume of 0.5 becomes 64, and 1.7 is clamped to
    // 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("[Audio] A sound could not be played: {0}", Mix_GetError());
        return {};
    }
    const std::uint64_t id = _nextPlayId++;
    _channelPlays[static_cast<std::size_t>(channel)] = id;
    return {channel, id};
}

bool AudioSystem::Owns(const VoiceTicket& ticket) const {
    if (_silent || ticket.Channel < 0 || ticket.Channel >= static_cast<int>(_channelPlays.size())) return false;
    // Both tests are needed. A finished sound leaves its number behind, which only Mix_Playing
    // reveals; a reused channel is playing, but under another number: ticket {3, 7} is no longer
    // owned once channel 3 holds play 9.
    return _channelPlays[static_cast<std::size_t>(ticket.Channel)] == ticket.PlayId && Mix_Playing(ticket.Channel) != 0;
}

}  // namespace Engine
