#pragma once

namespace Engine {

// SIGTERM and SIGINT ask the game to quit the way closing its window does: the frame loop sees
// the request, the game shuts down, the store is flushed and the exit code is 0. SIGXFSZ is
// ignored, so a write past a file size limit fails with EFBIG and is reported like a full disk.
class QuitSignals {
public:
    // Installed before the windowing library starts, which then leaves these handlers in place.
    static void Install();
    // The signal received since Install(), or 0.
    static int Received();
};

}  // namespace Engine
