#pragma once

namespace Engine {

// Starts the SDL parts the renderer needs, each once per process; safe to call again and again
// (tests do). Nothing here shuts them down: the platform layer calls SDL_Quit at exit.
class SdlLibraries {
public:
    // The video subsystem, for windows. Headless rendering does not need it.
    static bool EnsureVideo();
    // The font library.
    static bool EnsureTtf();
    // PNG support of the image library.
    static bool EnsureImage();
};

}  // namespace Engine
