#pragma once
#include <string_view>

namespace Engine {

// Plays a named one-shot vibration pattern on the device's haptics facility.
class IHapticsPlayer {
public:
    virtual ~IHapticsPlayer() = default;
    virtual void Play(std::string_view patternName) = 0;
    virtual bool HasDevice() const = 0;
};

// For machines without a vibration device: each pattern becomes the log line "[Haptics] {name}".
class LoggingHapticsPlayer final : public IHapticsPlayer {
public:
    void Play(std::string_view patternName) override;
    bool HasDevice() const override { return false; }
};

}  // namespace Engine
