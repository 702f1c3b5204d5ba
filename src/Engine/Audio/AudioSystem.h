#pragma once
#include "Engine/Audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ClipPreparer;

struct AudioSettings {
    int Frequency = 44100;
    int OutputChannels = 2;
    int BufferFrames = 1024;
    int Voices = 32;      // mixer channels: sounds that can sound at once
    bool Silent = false;  // never open a device (tools, tests)
};

// The audio device, opened through SDL_mixer. Without a device (headless, a dummy driver, an open
// that fails, or Silent asked) it logs one line and runs silent: every voice call still works,
// nothing is heard, and voices keep time on a clock the runtime moves with Advance.
// One per process; it must outlive every AudioSource made on it.
class AudioSystem {
public:
    explicit AudioSystem(const AudioSettings& settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool IsSilent() const { return _silent; }
    int VoiceCount() const { return _voiceCount; }
    const AudioDeviceFormat& DeviceFormat() const { return _device; }

    // Makes a clip (its samples and its form for this device) on a worker thread, so that its
    // first play costs the frame nothing; a play that comes first waits for it. Clips are made in
    // the order asked. A silent system plays nothing, so it makes nothing ahead.
    void Prepare(const AudioClip& clip);

    // Moves the silent-mode clock on; the runtime calls it each frame with the unscaled delta.
    // Ignored for negative or non-finite values.
    void Advance(double seconds);
    double SilentTime() const { return _silentTime; }

private:
    friend class AudioSource;

    struct VoiceTicket {
        int Channel = -1;
        std::uint64_t PlayId = 0;
    };
    // Starts a chunk on a free mixer channel; a ticket with Channel -1 when none is free.
    VoiceTicket StartVoice(Mix_Chunk* chunk, bool loop, float volume);
    // Whether the ticket's channel still holds that play (not stopped, finished or reused).
    bool Owns(const VoiceTicket& ticket) const;

    bool _silent = true;
    bool _subsystemStarted = false;
    int _voiceCount = 0;
    AudioDeviceFormat _device;
    double _silentTime = 0;
    std::vector<std::uint64_t> _channelPlays;
    std::uint64_t _nextPlayId = 1;
    std::unique_ptr<ClipPreparer> _preparer;  // made on the first Prepare, joined before the device closes
};

}  // namespace Engine
