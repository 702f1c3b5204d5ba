#pragma once
#include "Infrastructure/Musics/MusicTrack.h"

namespace Infrastructure {

// The background music with its persisted on/off switch.
class IMusicService {
public:
    virtual ~IMusicService() = default;
    virtual bool IsPlay() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // Switches the music on or off and remembers the choice.
    virtual void SetState(bool isPlay) = 0;
    virtual void Play(bool when) = 0;
    // Fades from the track playing to this one (at once while the music is off).
    virtual void SwitchTo(MusicTrack track) = 0;
    virtual MusicTrack CurrentTrack() const = 0;
};

}  // namespace Infrastructure
