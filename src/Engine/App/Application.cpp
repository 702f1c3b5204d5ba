/*
 * Brings up the runtime, storage, input, renderer and audio for one game, drives its frames and
 * takes everything down in order. Init ties the parts together with stage callbacks, so a single
 * Step of the runtime moves the headless clock, advances the audio, draws and gives the store its
 * turn to save. Run needs an Init that returned true, since it uses the runtime and the store
 * unchecked. Shutdown does its work once, whether Run or the destructor reaches it first.
 */
#include "Engine/App/Application.h"

#include "Engine/App/LetterboxRenderer.h"
#include "Engine/App/QuitSignals.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Input/ReplayInputSource.h"
#include "Engine/Input/ScopedInput.h"
#include "Engine/Input/SdlInputSource.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/SdlLibraries.h"
#include "Engine/World/WorldSprites.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Engine {

Application::Application(AppOptions options, std::string appName, std::string windowTitle)
    : _options(std::move(options)), _appName(std::move(appName)), _windowTitle(std::move(windowTitle)) {
    if (_options.DataDir.empty()) _options.DataDir = DefaultDataDir(_appName);
}

// The order follows who uses whom: users go before what they point at. It also has to work after
// an Init that stopped halfway, when some of the parts were never made.
Application::~Application() {
    Shutdown();
    // Taken off while _playedClock still exists, so that nobody is left reading a destroyed clock.
    if (_playedClock) Clocks::Override(nullptr);
    if (_runtime) _runtime->Scenes().UnloadAll();
    _inputScope.reset();
    _input.SetSource(nullptr);
    // The replay holds a pointer to the live source, so it goes first.
    _replaySource.reset();
    _inputSource.reset();
    _runtime.reset();  // frees what scenes and tasks still hold before audio and the renderer go
    _renderer.reset();
    _audio.reset();
    // Prefs was handed a bare pointer to the store, which must be withdrawn before the store is
    // freed.
    Prefs::Use(nullptr);
    _store.reset();
    if (_window) SDL_DestroyWindow(_window);
    Log::SetFile({});
}

// On false the parts built so far stay where they are, and the destructor clears them away.
bool Application::Init() {
    QuitSignals::Install();
    std::error_code ec;
    std::filesystem::create_directories(_options.DataDir, ec);
    if (ec) Log::Warning("Data folder {0} could not be made: {1}", _options.DataDir.string(), ec.message());
    // One copy of the game per data folder: a second one would overwrite the first one's progress.
    _folderLock = std::make_unique<DataFolderLock>(_options.DataDir);
    Log::SetFile((_options.DataDir / "game.log").string());
    // Two failures are told apart: a folder held by another copy ends the start, while a lock that
    // can't be taken for some other reason only costs a warning.
    if (_folderLock->HeldByAnother()) {
        Log::Error("The data folder {0} is in use by another copy of the game; this one quits", _options.DataDir.string());
        return false;
    }
    if (!_folderLock->Held())
        Log::Warning("The data folder {0} could not be locked ({1}); carrying on unlocked", _options.DataDir.string(),
                     _folderLock->Path().string());

    if (_options.Headless) {
        // SDL reads these when it starts video and audio, so they must be set before either. The 1
        // replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Done before the runtime and the rest are built, so that numbers drawn from here on follow
    // the seed.
    if (_options.Seed) {
        Random::Seed(*_options.Seed);
        Log::Info("[App] Random seed {0}", *_options.Seed);
    }

    _runtime = std::make_unique<Runtime>();
    if (_options.Headless) {
        // A headless run plays at its fixed frame delta however fast the host is, so the clock the game
        // reads (advertising cooldowns, hearts, daily rules) moves with the frames too: from the moment
        // the run started, by the time played. A slow host (an emulator, a sanitizer build) then plays
        // the same run as a fast one.
        const DateTime now = SystemClock().Now();
        // The start is kept in UTC with offset 0, and the local offset is given to the clock
        // separately. Once 2.5 s have been played, the clock reads the start plus 2.5 s, however
        // long the host took.
        _playedClockStart = DateTime(now.Utc(), 0);
        _playedClock = std::make_unique<ManualClock>(_playedClockStart, now.UtcOffsetSeconds());
        Clocks::Override(_playedClock.get());
        // Registered first, so that everything in the frame reads the frame's own time.
        _runtime->AddStageCallback(FrameStage::Input,
                                   [this] { _playedClock->Set(_playedClockStart.AddSeconds(_runtime->GetTime().UnscaledTime())); });
    }
    _store = std::make_unique<PreferenceStore>(_options.DataDir / "prefs.json");
    Prefs::Use(_store.get());
    _runtime->OnQuit.Add([this] { _store->Flush(); });

    if (_options.Headless) {
        _renderer = MakeHeadlessRenderer(ReferenceWidth, ReferenceHeight);
        if (!_renderer) {
            std::fprintf(stderr, "The headless renderer could not be made: %s\n", SDL_GetError());
            return false;
        }
    } else {
        // With neither variable set there is no display to open, so SDL video isn't even tried.
        const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
        if (noDisplay || !SdlLibraries::EnsureVideo()) {
            std::fprintf(stderr, "No display found: run with --headless (for example: %s --headless --seconds 3 --screenshot shot.png)\n",
                         _appName.c_str());
            return false;
        }
        _window = SDL_CreateWindow(_windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            std::fprintf(stderr, "No window could be opened (%s): run with --headless\n", SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(_window, 270, 480);
        auto renderer = MakeLetterboxRenderer(_window, {ReferenceWidth, ReferenceHeight});
        if (!renderer) {
            std::fprintf(stderr, "No renderer could be made for the window: run with --headless\n");
            return false;
        }
        // Moving the unique_ptr into _renderer below leaves the object where it is, so the
        // callbacks can hold this bare pointer until the destructor frees the renderer, after the
        // input sources.
        auto* letterbox = renderer.get();
        // Takes off the border, then the scale: with scale 0.5 and offset (0, 60), window point
        // (270, 540) becomes screen point (540, 960). A scale of 0 would divide by zero, so the
        // point then passes through unchanged.
        _input.SetScreenMapping([letterbox](glm::vec2 window) {
            const glm::vec2 s = letterbox->Scale();
            return s.x > 0 ? (window - letterbox->Offset()) / s : window;
        });
        // The inverse of the mapping above, for the replay, whose points are written in screen
        // pixels. It stays unset in a headless run.
        _screenToWindow = [letterbox](glm::vec2 screen) {
            const glm::vec2 s = letterbox->Scale();
            return s.x > 0 ? screen * s + letterbox->Offset() : screen;
        };
        _renderer = std::move(renderer);
        _inputSource = std::make_unique<SdlInputSource>(_window);
        // This only asks; Run sees the request before its next frame.
        _inputSource->SetQuitCallback([this] { _runtime->RequestQuit(); });
        _inputSource->SetTextInputCallback([this](const std::string& text) { OnTextInput.Raise(text); });
        _inputSource->SetOtherEventCallback([this, letterbox](const SDL_Event& e) {
            // Going to the background: keep progress safe.
            if (e.type == SDL_APP_WILLENTERBACKGROUND || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
                _store->Flush();
            // Pictures kept in render targets are drawn again.
            if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) letterbox->MarkTargetsLost();
        });
        _input.SetSource(_inputSource.get());
    }
    if (!_options.Replay.empty()) {
        std::string error;
        auto touches = ReplayInputSource::Load(_options.Replay, error);
        if (!touches) {
            std::fprintf(stderr, "The replay cannot be played: %s\n", error.c_str());
            return false;
        }
        Log::Info("[Replay] {0} touches from {1}", touches->size(), _options.Replay.string());
        // Touches are timed by played, unscaled time, so pausing or slowing the game doesn't shift
        // them. The live source is passed along, and is null in a headless run.
        _replaySource = std::make_unique<ReplayInputSource>(
            std::move(*touches), [this] { return _runtime->GetTime().UnscaledTime(); }, _inputSource.get(), _screenToWindow);
        // Typed lines arrive as the window's text input does.
        _replaySource->SetTextInputCallback([this](const std::string& text) { OnTextInput.Raise(text); });
        // Replaces the window's source as the one that input is read from.
        _input.SetSource(_replaySource.get());
    }
    _inputScope = std::make_unique<ScopedInput>(_input, *_runtime);

    AudioSettings audio;
    audio.Silent = _options.Headless;
    _audio = std::make_unique<AudioSystem>(audio);
    // The unscaled delta keeps sound at its normal speed when game time is slowed.
    _runtime->AddStageCallback(FrameStage::Update, [this] { _audio->Advance(_runtime->GetTime().UnscaledDeltaTime()); });
    _runtime->AddStageCallback(FrameStage::Render, [this] { RenderFrame(); });
    // Last in the frame, so that a save holds everything the frame changed.
    _runtime->AddStageCallback(FrameStage::Render, [this] { _store->Update(); });
    return true;
}

void Application::RenderFrame() {
    if (!_renderer) return;
    _renderer->Begin(ClearColour);
    // An overlay that hides the whole world saves drawing it. The callback is optional, and
    // without it the world is drawn.
    _worldSkipped = OverlayCoversWorld && OverlayCoversWorld(*_renderer);
    if (!_worldSkipped) _worldPass.Render(*_renderer);
    if (DrawOverlay) DrawOverlay(*_renderer);
    // Taken after the overlay and before End, so the picture holds the complete frame. The flag is
    // set before saving, so a failed save is logged and not tried again.
    if (_lastFrame && !_options.Screenshot.empty() && !_screenshotTaken) {
        _screenshotTaken = true;
        if (!_renderer->SaveScreenshot(_options.Screenshot)) Log::Error("Screenshot {0} could not be saved", _options.Screenshot.string());
    }
    _renderer->End();
}

int Application::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const double fixedDelta = 1.0 / 60.0;
    long long frames = 0;
    for (const auto& [key, value] : _options.SetPrefs) {
        // A developer aid: a whole number is stored as an integer, anything else as a string.
        int number = 0;
        // The whole text must be a number that fits an int: "12" and "-5" become integers, while
        // "12a", "+5" and "3000000000" stay strings.
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (ec == std::errc() && end == value.data() + value.size() && !value.empty())
            _store->SetInt(key, number);
        else
            _store->SetString(key, value);
        Log::Info("Developer option: preference {0} set to {1}", key, value);
    }
    while (!_runtime->QuitRequested()) {
        // Looked at between frames, so a signal never cuts a frame short, and leaving the loop
        // leads to the usual Shutdown.
        if (const int signal = QuitSignals::Received()) {
            Log::Info("[App] Signal {0} received; saving and quitting", signal);
            break;
        }
        double delta = fixedDelta;
        if (!_options.Headless) {
            const auto now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        // Works out where game time will stand after the coming step, because RenderFrame has to
        // know during that step whether to take the screenshot. The 1e-9 absorbs rounding: 180
        // steps of 1/60 s may add up to a hair under 3, and must still end a run of 3 seconds.
        const double played = _runtime->GetTime().UnscaledTime() + std::min(delta, double(FrameTime::MaxDeltaTime));
        _lastFrame =
            (_options.Frames >= 0 && frames + 1 >= _options.Frames) || (_options.Seconds >= 0 && played + 1e-9 >= _options.Seconds);
        // Zero frames needs its own exit, as the last-frame test alone would still play one. Zero
        // seconds does play one frame.
        if (_options.Frames == 0) break;
        _runtime->Step(delta);
        ++frames;
        if (_lastFrame) break;
        if (!_options.Headless) {
            const int fps = _runtime->GetTime().TargetFrameRate();
            // At 60 frames a second the budget is about 16.7 ms, so a frame that took 5 ms sleeps
            // for about 11.7 ms. A rate of 0 or less is treated as 60, which also avoids a
            // division by zero.
            const double budget = 1.0 / (fps > 0 ? fps : 60);
            const double spent = std::chrono::duration<double>(Clock::now() - last).count();
            if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
        }
    }
    Shutdown();
    return 0;
}

void Application::Shutdown() {
    // Without a runtime, as after an Init that stopped early, there is nothing to announce or
    // unload.
    if (_shutDown || !_runtime) return;
    _shutDown = true;
    _runtime->OnQuit.Raise();
    // Scenes go now, while the services they use (owned by the caller's project context) still live.
    _runtime->Scenes().UnloadAll();
    // The quit handlers have already flushed once; this second flush catches what the scenes
    // stored while unloading.
    if (_store) _store->Flush();
}

}  // namespace Engine
