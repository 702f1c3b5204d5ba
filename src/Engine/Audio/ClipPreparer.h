#pragma once
#include "Engine/Audio/AudioClip.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Engine {

// Makes deferred clips ahead of their first play on a thread of its own, one after another in the
// order given: their samples and their form for the device at pitch 1, so that starting one later
// costs the frame nothing. A play that comes before its clip is ready waits for it. The thread
// starts with the first clip and is joined when the preparer goes; clips not begun by then stay
// deferred and are made on first use as before.
class ClipPreparer {
public:
    explicit ClipPreparer(const AudioDeviceFormat& device) : _device(device) {}
    ~ClipPreparer();
    ClipPreparer(const ClipPreparer&) = delete;
    ClipPreparer& operator=(const ClipPreparer&) = delete;

    void Add(const AudioClip& clip);
    // Blocks until every clip added so far was prepared (tests, tools).
    void Finish();

private:
    void Run();

    const AudioDeviceFormat _device;
    std::mutex _mutex;
    std::condition_variable _wake;  // a clip was added, or the thread must stop
    std::condition_variable _idle;  // the queue ran empty
    std::deque<AudioClip> _queue;   // guarded by _mutex, as are the two below
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;  // last: it starts after everything it uses
};

}  // namespace Engine
