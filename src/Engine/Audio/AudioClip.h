#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace Engine {

enum class SampleFormat { Float32, Int16 };

// The output format of an open device; a chunk made for one format is not reused for another.
struct AudioDeviceFormat {
    int Frequency = 0;
    std::uint16_t Format = 0;  // an SDL audio format code
    int Channels = 0;
    bool operator==(const AudioDeviceFormat&) const = default;
};

// Immutable PCM sound: interleaved mono or stereo samples, float (-1..1) or 16-bit, at a sample rate.
// Copies are cheap and share the samples, so many voices can hold the same clip.
class AudioClip {
public:
    AudioClip() = default;  // empty: no samples, plays nothing

    // Bad data (not 1 or 2 channels, a rate of 0 or less) is logged and gives an empty clip;
    // a trailing partial frame is dropped.
    static AudioClip FromFloat(std::vector<float> interleaved, int channels, int sampleRate, std::string name = {});
    static AudioClip FromInt16(std::vector<std::int16_t> interleaved, int channels, int sampleRate, std::string name = {});
    // A clip whose samples are made by make on first use (anything but Name), once for all its
    // copies, so clips nobody plays cost nothing. A ClipPreparer may make them on its thread
    // ahead of that; a use that comes first waits for it. Otherwise main thread only, like the
    // chunk cache.
    static AudioClip Deferred(std::string name, std::function<AudioClip()> make);

    // False for a deferred clip whose samples were not asked for yet.
    bool IsMade() const;

    bool IsEmpty() const { return FrameCount() == 0; }
    const std::string& Name() const;
    SampleFormat Format() const;
    int Channels() const;
    int SampleRate() const;
    std::size_t FrameCount() const;
    double Length() const;  // seconds

    // Raw samples of the clip's own format (the other span is empty).
    std::span<const float> FloatSamples() const;
    std::span<const std::int16_t> Int16Samples() const;
    // One sample as a float in -1..1, whatever the format.
    float SampleAt(std::size_t frame, int channel) const;

    // A copy played faster (pitch > 1, shorter) or slower, at the same sample rate, by linear
    // interpolation: ResampledFrameCount(pitch) frames. Pitch 1 returns this clip itself.
    AudioClip Resampled(double pitch) const;
    std::size_t ResampledFrameCount(double pitch) const;

    // Two clips are the same when they share samples (copies of one another).
    bool SharesSamplesWith(const AudioClip& other) const { return _data && _data == other._data; }

    // Pitches a voice plays are rounded to this step, so the chunk cache stays small.
    static constexpr double PitchStep = 1.0 / 200.0;
    static constexpr std::size_t MaxCachedPitches = 16;

private:
    friend class AudioSource;
    friend class ClipPreparer;
    struct Data;
    // The device-ready chunk of this clip at a pitch, made on first use and kept per pitch
    // (the oldest of more than MaxCachedPitches is let go; voices playing it keep it alive).
    std::shared_ptr<Mix_Chunk> ChunkFor(double pitch, const AudioDeviceFormat& device) const;
    // Makes the samples and their form for the device at pitch 1, kept for the first ChunkFor at
    // that pitch. Any thread; it logs nothing (a failure is met again, and logged, by ChunkFor).
    void PrepareFor(const AudioDeviceFormat& device) const;

    explicit AudioClip(std::shared_ptr<Data> data) : _data(std::move(data)) {}
    // The samples, made first when the clip is deferred; nullptr for an empty clip.
    Data* Ready() const;
    std::shared_ptr<Data> _data;
};

}  // namespace Engine
