/*
 * Holds PCM samples in data shared between copies of a clip and turns them into SDL_mixer chunks
 * for a device format and pitch. The sample accessors go through Ready, which runs a deferred
 * clip's recipe under MakeLock and publishes the result through Made. ChunkFor tries the clip's
 * cache first, then samples PrepareFor converted ahead, and otherwise resamples and converts on
 * the spot. MakeLock covers the making and the prepared samples, while the chunk cache has no lock
 * and relies on staying on one thread.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

namespace Engine {

namespace {

// Samples in a device's format, in a buffer from SDL_malloc: SDL_mixer frees an "allocated"
// chunk's buffer with SDL_free.
struct DeviceSamples {
    AudioDeviceFormat Device;
    // Nothing here frees the buffer: it is passed on by copying the struct, and the last holder
    // gives it to a chunk or frees it.
    Uint8* Buffer = nullptr;
    // In bytes, after conversion.
    Uint32 Length = 0;
};

}  // namespace

// The state that copies of a clip share. It cannot be copied itself, because two copies would free
// the same prepared buffer.
struct AudioClip::Data {
    Data() = default;
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data() {
        // Samples that were prepared but never taken by ChunkFor still belong to this object.
        if (Prepared) SDL_free(Prepared->Buffer);
    }

    std::string Name;
    SampleFormat Format = SampleFormat::Float32;
    int Channels = 1;
    int SampleRate = 44100;
    std::vector<float> Floats;
    std::vector<std::int16_t> Ints;
    std::function<AudioClip()> Make;  // set until a deferred clip is made

    // A deferred clip may be made on a preparer's thread. Made says the samples above are in
    // place (read without the lock); MakeLock is held while they are made, and guards Make and
    // what follows it. Recursive, so that a recipe that reads its own clip sees it empty instead
    // of waiting on itself.
    std::atomic<bool> Made{true};
    std::recursive_mutex MakeLock;
    // The samples for a device at pitch 1, made ahead by PrepareFor for the first ChunkFor.
    std::optional<DeviceSamples> Prepared;
    bool PitchOneChunkMade = false;  // ChunkFor made it itself: nothing is left to prepare

    struct CachedChunk {
        // The pitch counted in PitchStep units, so pitch 1.5 is 300. Whole numbers compare exactly
        // where doubles might not.
        long long PitchKey;
        AudioDeviceFormat Device;
        std::shared_ptr<Mix_Chunk> Chunk;
    };
    // Filled lazily from const clips; main thread only.
    mutable std::vector<CachedChunk> Chunks;

    // Reads the samples as they stand, without making them, so callers go through Ready first. Six
    // stereo samples are 3 frames.
    std::size_t Frames() const {
        const std::size_t samples = Format == SampleFormat::Float32 ? Floats.size() : Ints.size();
        return samples / static_cast<std::size_t>(Channels);
    }
};

namespace {

// Later code divides by the channel count and the sample rate, so a zero in either must be turned
// away before Data is filled.
bool CheckShape(int channels, int sampleRate, const std::string& name) {
    if (channels != 1 && channels != 2) {
        Log::Error("[Audio] Clip '{0}' has {1} channels; only mono and stereo are played", name, channels);
        return false;
    }
    if (sampleRate <= 0) {
        Log::Error("[Audio] Clip '{0}' has a sample rate of {1}", name, sampleRate);
        return false;
    }
    return true;
}

template <class T>
void DropPartialFrame(std::vector<T>& samples, int channels, const std::string& name) {
    // Seven stereo samples leave 1 over and are cut to 6, so the frame count times the channels
    // matches the vector's size.
    const std::size_t extra = samples.size() % static_cast<std::size_t>(channels);
    if (extra == 0) return;
    Log::Warning("[Audio] Clip '{0}' ends in a partial frame; {1} sample(s) dropped", name, extra);
    samples.resize(samples.size() - extra);
}

double CheckedPitch(double pitch) {
    // Not-a-number and infinity fail the first test, and zero the second; the result is used as a
    // divisor.
    if (std::isfinite(pitch) && pitch > 0) return pitch;
    Log::Warning("[Audio] Pitch {0} is not a positive number; 1 is used", pitch);
    return 1.0;
}

// The source's samples converted for the device. Logs nothing (it may run off the main thread);
// a failure is described in error.
bool ConvertForDevice(const AudioClip& source, const AudioDeviceFormat& device, DeviceSamples& out, std::string& error) {
    const bool isFloat = source.Format() == SampleFormat::Float32;
    const std::size_t bytes = isFloat ? source.FloatSamples().size_bytes() : source.Int16Samples().size_bytes();
    const void* samples =
        isFloat ? static_cast<const void*>(source.FloatSamples().data()) : static_cast<const void*>(source.Int16Samples().data());

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, isFloat ? AUDIO_F32SYS : AUDIO_S16SYS, static_cast<Uint8>(source.Channels()), source.SampleRate(),
                          device.Format, static_cast<Uint8>(device.Channels), device.Frequency) < 0) {
        error = fmt::format("Clip '{0}' cannot be converted for the device: {1}", source.Name(), SDL_GetError());
        return false;
    }
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place and the data may grow on the way (mono to stereo alone doubles it), so
    // the buffer gets len_mult times the source size.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult))));
    if (!buffer) {
        error = fmt::format("Out of memory converting clip '{0}'", source.Name());
        return false;
    }
    std::memcpy(buffer, samples, bytes);
    cvt.buf = buffer;
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = fmt::format("Clip '{0}' cannot be converted for the device: {1}", source.Name(), SDL_GetError());
        SDL_free(buffer);
        return false;
    }
    // len_cvt is filled in by SDL_ConvertAudio, so the source length stands when no conversion was
    // needed.
    out = {device, buffer, static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len)};
    return true;
}

constexpr long long PitchOneKey = 200;  // 1 / PitchStep

}  // namespace

AudioClip AudioClip::FromFloat(std::vector<float> interleaved, int channels, int sampleRate, std::string name) {
    if (!CheckShape(channels, sampleRate, name)) return {};
    DropPartialFrame(interleaved, channels, name);
    auto data = std::make_shared<Data>();
    data->Name = std::move(name);
    data->Format = SampleFormat::Float32;
    data->Channels = channels;
    data->SampleRate = sampleRate;
    data->Floats = std::move(interleaved);
    return AudioClip(std::move(data));
}

AudioClip AudioClip::FromInt16(std::vector<std::int16_t> interleaved, int channels, int sampleRate, std::string name) {
    if (!CheckShape(channels, sampleRate, name)) return {};
    DropPartialFrame(interleaved, channels, name);
    auto data = std::make_shared<Data>();
    data->Name = std::move(name);
    data->Format = SampleFormat::Int16;
    data->Channels = channels;
    data->SampleRate = sampleRate;
    data->Ints = std::move(interleaved);
    return AudioClip(std::move(data));
}

AudioClip AudioClip::Deferred(std::string name, std::function<AudioClip()> make) {
    auto data = std::make_shared<Data>();
    data->Name = std::move(name);
    data->Make = std::move(make);
    // A null recipe leaves nothing to make: the clip counts as made from the start and is empty.
    data->Made = !data->Make;
    return AudioClip(std::move(data));
}

bool AudioClip::IsMade() const { return !_data || _data->Made.load(std::memory_order_acquire); }

AudioClip::Data* AudioClip::Ready() const {
    if (!_data) return nullptr;
    if (_data->Made.load(std::memory_order_acquire)) return _data.get();
    // Being made elsewhere: wait for it. Our own recipe reading its clip finds Make cleared.
    std::lock_guard lock(_data->MakeLock);
    // Tested under the lock, because another thread may have made the clip while this one waited;
    // Make is then null and the finished data is returned.
    if (_data->Make) {
        // Cleared first, so a recipe that reads its own clip sees it empty instead of recursing.
        const auto make = std::move(_data->Make);
        _data->Make = nullptr;
        AudioClip made = make();
        // A recipe that returns a default clip leaves the initial format and no samples. The clip
        // still counts as made, so the recipe is not run again.
        if (Data* source = made.Ready()) {
            _data->Format = source->Format;
            _data->Channels = source->Channels;
            _data->SampleRate = source->SampleRate;
            // With one owner the samples would die with made, so they are moved. If the recipe
            // returned a clip that is also held elsewhere, moving would empty that one, so they
            // are copied.
            if (made._data.use_count() == 1) {
                _data->Floats = std::move(source->Floats);
                _data->Ints = std::move(source->Ints);
            } else {
                _data->Floats = source->Floats;
                _data->Ints = source->Ints;
            }
        }
        // Stored last: the release pairs with the acquire loads, so a thread that reads true also
        // sees the samples and format written before it.
        _data->Made.store(true, std::memory_order_release);
    }
    return _data.get();
}

// Does not call Ready, so asking for the name never makes a deferred clip. The static string gives
// an empty clip something to return a reference to.
const std::string& AudioClip::Name() const {
    static const std::string none;
    return _data ? _data->Name : none;
}

SampleFormat AudioClip::Format() const { return Ready() ? _data->Format : SampleFormat::Float32; }
int AudioClip::Channels() const { return Ready() ? _data->Channels : 1; }
int AudioClip::SampleRate() const { return Ready() ? _data->SampleRate : 44100; }
std::size_t AudioClip::FrameCount() const { return Ready() ? _data->Frames() : 0; }

double AudioClip::Length() const { return Ready() ? static_cast<double>(_data->Frames()) / _data->SampleRate : 0.0; }

std::span<const float> AudioClip::FloatSamples() const {
    return Ready() ? std::span<const float>(_data->Floats) : std::span<const float>();
}

std::span<const std::int16_t> AudioClip::Int16Samples() const {
    return Ready() ? std::span<const std::int16_t>(_data->Ints) : std::span<const std::int16_t>();
}

float AudioClip::SampleAt(std::size_t frame, int channel) const {
    if (!Ready() || frame >= _data->Frames() || channel < 0 || channel >= _data->Channels) return 0.0f;
    const std::size_t i = frame * static_cast<std::size_t>(_data->Channels) + static_cast<std::size_t>(channel);
    // 16-bit samples are divided by 32768, so -32768 gives exactly -1 and 32767 just under 1.
    return _data->Format == SampleFormat::Float32 ? _data->Floats[i] : _data->Ints[i] / 32768.0f;
}

std::size_t AudioClip::ResampledFrameCount(double pitch) const {
    const std::size_t frames = FrameCount();
    if (frames == 0) return 0;
    pitch = CheckedPitch(pitch);
    const double count = std::llround(static_cast<double>(frames) / pitch);
    // 100 frames at pitch 1.5 give 67. One frame at pitch 3 would round to 0, so the floor of 1
    // keeps a clip with samples from becoming empty.
    return static_cast<std::size_t>(std::max(1.0, count));
}

AudioClip AudioClip::Resampled(double pitch) const {
    pitch = CheckedPitch(pitch);
    // IsEmpty has also made a deferred clip by this point, which is why _data can be read directly
    // below.
    if (IsEmpty() || pitch == 1.0) return *this;
    const std::size_t frames = FrameCount();
    const std::size_t outFrames = ResampledFrameCount(pitch);
    const int channels = _data->Channels;
    const std::size_t stride = static_cast<std::size_t>(channels);

    // Linear interpolation between neighbouring frames; the last frame holds past the end.
    auto interpolate = [&](auto&& sampleOf, std::size_t outFrame, int channel) {
        // Output frame 3 at pitch 1.5 reads position 4.5, halfway between source frames 4 and 5.
        // At pitch 0.5, the last of 200 frames made from 100 reads 99.5; both neighbours are then
        // frame 99, whose value is held.
        const double position = static_cast<double>(outFrame) * pitch;
        const std::size_t a = std::min(static_cast<std::size_t>(position), frames - 1);
        const std::size_t b = std::min(a + 1, frames - 1);
        const double t = std::clamp(position - static_cast<double>(a), 0.0, 1.0);
        const double sa = sampleOf(a * stride + static_cast<std::size_t>(channel));
        const double sb = sampleOf(b * stride + static_cast<std::size_t>(channel));
        return sa + (sb - sa) * t;
    };

    auto data = std::make_shared<Data>();
    data->Name = _data->Name;
    data->Format = _data->Format;
    data->Channels = channels;
    data->SampleRate = _data->SampleRate;
    if (_data->Format == SampleFormat::Float32) {
        const auto& in = _data->Floats;
        data->Floats.resize(outFrames * stride);
        for (std::size_t f = 0; f < outFrames; ++f)
            for (int c = 0; c < channels; ++c)
                data->Floats[f * stride + static_cast<std::size_t>(c)] =
                    static_cast<float>(interpolate([&](std::size_t i) { return double(in[i]); }, f, c));
    } else {
        const auto& in = _data->Ints;
        data->Ints.resize(outFrames * stride);
        for (std::size_t f = 0; f < outFrames; ++f)
            for (int c = 0; c < channels; ++c) {
                const double v = interpolate([&](std::size_t i) { return double(in[i]); }, f, c);
                data->Ints[f * stride + static_cast<std::size_t>(c)] =
                    static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
            }
    }
    return AudioClip(std::move(data));
}

std::shared_ptr<Mix_Chunk> AudioClip::ChunkFor(double pitch, const AudioDeviceFormat& device) const {
    if (IsEmpty()) return nullptr;
    // Pitches that round to the same step share a chunk: 1.5 and 1.501 both give 300.
    const long long key = std::llround(CheckedPitch(pitch) / PitchStep);
    auto& cache = _data->Chunks;
    for (const auto& entry : cache)
        if (entry.PitchKey == key && entry.Device == device) return entry.Chunk;

    DeviceSamples samples;
    bool prepared = false;
    if (key == PitchOneKey) {
        // Waits for a preparer still converting it, rather than converting it twice.
        std::lock_guard lock(_data->MakeLock);
        if (_data->Prepared && _data->Prepared->Device == device) {
            samples = *_data->Prepared;
            // The buffer now belongs to samples. Resetting Prepared frees nothing, but keeps the
            // destructor from freeing a buffer that a chunk will own.
            _data->Prepared.reset();
            prepared = true;
        }
        // Set under the lock, so a PrepareFor that arrives later sees it and does not convert
        // samples no one would collect.
        _data->PitchOneChunkMade = true;
    }
    if (!prepared) {
        std::string error;
        // Resamples at the rounded pitch, not the one asked for, so the chunk is right for each
        // pitch that shares its key.
        if (!ConvertForDevice(Resampled(static_cast<double>(key) * PitchStep), device, samples, error)) {
            Log::Error("[Audio] {0}", error);
            return nullptr;
        }
    }
    Mix_Chunk* raw = Mix_QuickLoad_RAW(samples.Buffer, samples.Length);
    if (!raw) {
        Log::Error("[Audio] Clip '{0}' cannot be loaded: {1}", Name(), Mix_GetError());
        SDL_free(samples.Buffer);
        return nullptr;
    }
    // Mix_QuickLoad_RAW wraps the buffer without taking it over; with this set, Mix_FreeChunk
    // frees the buffer too.
    raw->allocated = 1;
    std::shared_ptr<Mix_Chunk> chunk(raw, [](Mix_Chunk* c) { Mix_FreeChunk(c); });

    // The front entry is the one made first, not the one used least recently, since a cache hit
    // does not move its entry.
    if (cache.size() >= MaxCachedPitches) cache.erase(cache.begin());
    cache.push_back({key, device, chunk});
    return chunk;
}

void AudioClip::PrepareFor(const AudioDeviceFormat& device) const {
    if (!_data) return;
    // Held through the whole conversion, so a ChunkFor at pitch 1 waits for the result. IsEmpty
    // may take the same lock again through Ready, which the recursive mutex allows.
    std::lock_guard lock(_data->MakeLock);
    if (IsEmpty() || _data->Prepared || _data->PitchOneChunkMade) return;
    DeviceSamples samples;
    std::string error;
    if (ConvertForDevice(*this, device, samples, error)) _data->Prepared = samples;
}

}  // namespace Engine
