#include "Engine/Audio/ClipPreparer.h"

#include <SDL.h>

namespace Engine {

ClipPreparer::~ClipPreparer() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
}

void ClipPreparer::Add(const AudioClip& clip) {
    if (clip.IsMade() && clip.IsEmpty()) return;
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _queue.push_back(clip);
        if (!_thread.joinable()) {
            // SDL picks its sample converters on the first conversion; doing that here keeps the
            // thread from racing the main thread over it.
            SDL_AudioCVT cvt;
            SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, 22050, _device.Format, static_cast<Uint8>(_device.Channels), _device.Frequency);
            _thread = std::thread([this] { Run(); });
        }
    }
    _wake.notify_one();
}

void ClipPreparer::Finish() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [&] { return (_queue.empty() && !_busy) || _stopping; });
}

void ClipPreparer::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return !_queue.empty() || _stopping; });
        if (_stopping) break;
        const AudioClip clip = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        lock.unlock();
        try {
            clip.PrepareFor(_device);
        } catch (...) {
            // Out of memory, most likely: the first play meets it again, on the main thread.
        }
        lock.lock();
        _busy = false;
        if (_queue.empty()) _idle.notify_all();
    }
    _idle.notify_all();
}

}  // namespace Engine
