#pragma once
#include "Engine/App/AppOptions.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Event.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/IRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/DataFolderLock.h"
#include "Engine/Storage/PreferenceStore.h"
#include "Engine/World/WorldSprites.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

class ReplayInputSource;
class SdlInputSource;
class ScopedInput;

// The application shell: window (or headless image), renderer, input, audio, the preference store
// and the frame loop. The game registers its scenes and loads the first before Run().
class Application {
public:
    static constexpr int ReferenceWidth = 1080;
    static constexpr int ReferenceHeight = 1920;

    // appName names the data folder and the usage lines; windowTitle is what the window shows.
    Application(AppOptions options, std::string appName, std::string windowTitle);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // False (after one clear line on standard error) when the window or renderer cannot be made.
    bool Init();
    // Runs frames until the window closes, a quit is requested or the frame/second budget is spent.
    int Run();

    Runtime& GetRuntime() { return *_runtime; }
    IRenderer* Renderer() { return _renderer.get(); }
    Input& GetInput() { return _input; }
    AudioSystem& Audio() { return *_audio; }
    PreferenceStore& Store() { return *_store; }
    const AppOptions& Options() const { return _options; }

    // What the frame draws over the world (the user interface).
    std::function<void(IRenderer&)> DrawOverlay;
    // True when the overlay will hide the world entirely: the world pass is skipped then.
    std::function<bool(IRenderer&)> OverlayCoversWorld;
    // Whether this frame skipped the world pass, so that the overlay is all the frame shows.
    bool WorldSkipped() const { return _worldSkipped; }
    // Text typed while text input is on.
    EventSource<const std::string&> OnTextInput;
    Rgba ClearColour = Rgba::FromHex(0x1B2233);

private:
    void RenderFrame();
    void Shutdown();

    AppOptions _options;
    std::string _appName;
    std::string _windowTitle;
    std::unique_ptr<DataFolderLock> _folderLock;  // outlives the store, which writes under it
    // Headless, the date and time move with the played frames, not the host's clock (see Init).
    std::unique_ptr<ManualClock> _playedClock;
    DateTime _playedClockStart;
    std::unique_ptr<Runtime> _runtime;
    std::unique_ptr<PreferenceStore> _store;
    std::unique_ptr<AudioSystem> _audio;
    std::unique_ptr<IRenderer> _renderer;
    std::unique_ptr<SdlInputSource> _inputSource;
    std::unique_ptr<ReplayInputSource> _replaySource;
    std::function<glm::vec2(glm::vec2)> _screenToWindow;  // the inverse of the input's mapping
    std::unique_ptr<ScopedInput> _inputScope;
    Input _input;
    WorldRenderPass _worldPass;
    SDL_Window* _window = nullptr;
    bool _lastFrame = false;
    bool _worldSkipped = false;
    bool _screenshotTaken = false;
    bool _shutDown = false;
};

}  // namespace Engine
