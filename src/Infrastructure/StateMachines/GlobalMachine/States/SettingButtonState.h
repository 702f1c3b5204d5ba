#pragma once
#include "Engine/Container/Container.h"
#include "Infrastructure/Analytics/EventId.h"
#include "Infrastructure/Analytics/IAnalyticsService.h"
#include "Infrastructure/Haptics/IHapticService.h"
#include "Infrastructure/Musics/IMusicService.h"
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/Sounds/ISoundService.h"
#include "Infrastructure/UI/Screens/SettingButtonScreen.h"
#include "Infrastructure/UI/UISpriteToggle.h"

#include <type_traits>

namespace Infrastructure {

// A screen state with the music, sound and haptics switches (the settings popup, the pause popup).
// Entering shows the stored settings on the switches quietly, before their handlers are attached,
// so opening the screen changes nothing, sends nothing and makes no click; each switch then
// changes its service (which persists it) and sends its event.
template <class TScreen>
class SettingButtonState : public BaseScreenState<TScreen> {
    // The hooks below use the three toggles of the screen type, so a wrong type stops here with a
    // readable message.
    static_assert(std::is_base_of_v<SettingButtonScreen, TScreen>, "the screen must have the settings switches");

public:
    using Inject = Engine::Deps<IAnalyticsService, IMusicService, ISoundService, IHapticService>;
    SettingButtonState(IAnalyticsService& analyticsService, IMusicService& musicService, ISoundService& soundService,
                       IHapticService& hapticService)
        : _analyticsService(analyticsService), _musicService(musicService), _soundService(soundService), _hapticService(hapticService) {}

protected:
    // Shown within the entry, after the switches are set and before their handlers are attached.
    bool ShowsScreenAtOnce() const override { return true; }

    void EnterHook() override {
        InitSettingScreen();
        EnterHook2();
        this->ShowScreen();
        TScreen* screen = this->Screen();
        if (!screen) return;
        if (UISpriteToggle* toggle = screen->MusicToggle.Get()) toggle->OnSetState.Add(this, &SettingButtonState::SetStateMusic);
        if (UISpriteToggle* toggle = screen->SoundToggle.Get()) toggle->OnSetState.Add(this, &SettingButtonState::SetStateSound);
        if (UISpriteToggle* toggle = screen->HapticToggle.Get()) toggle->OnSetState.Add(this, &SettingButtonState::SetStateHaptic);
    }

    // Each Remove matches an Add in EnterHook; a handler left behind would be added a second time
    // on the next entry, and one press would then send two events. ExitHook2 runs while the
    // handlers are still attached.
    void ExitHook() override {
        ExitHook2();
        TScreen* screen = this->Screen();
        if (!screen) return;
        if (UISpriteToggle* toggle = screen->MusicToggle.Get()) toggle->OnSetState.Remove(this, &SettingButtonState::SetStateMusic);
        if (UISpriteToggle* toggle = screen->SoundToggle.Get()) toggle->OnSetState.Remove(this, &SettingButtonState::SetStateSound);
        if (UISpriteToggle* toggle = screen->HapticToggle.Get()) toggle->OnSetState.Remove(this, &SettingButtonState::SetStateHaptic);
    }

    // Empty by default, so a state with nothing to add, such as SettingState, need not override
    // them.
    virtual void EnterHook2() {}
    virtual void ExitHook2() {}

    // Reads the services on every entry, so a value changed elsewhere while the screen was closed
    // shows correctly.
    void InitSettingScreen() {
        TScreen* screen = this->Screen();
        if (!screen) return;
        if (UISpriteToggle* toggle = screen->MusicToggle.Get()) toggle->SetToggleWithoutNotify(_musicService.IsPlay());
        if (UISpriteToggle* toggle = screen->SoundToggle.Get()) toggle->SetToggleWithoutNotify(_soundService.IsPlay());
        if (UISpriteToggle* toggle = screen->HapticToggle.Get()) toggle->SetToggleWithoutNotify(_hapticService.IsPlay());
    }

    // The three handlers share one shape: the service takes the new value first, then the event
    // goes out. The event is the same for on and off and does not carry the value.
    void SetStateMusic(bool isPlay) {
        _musicService.SetState(isPlay);
        _analyticsService.NewEvent(EventId::setting_music);
    }
    void SetStateSound(bool isPlay) {
        _soundService.SetState(isPlay);
        _analyticsService.NewEvent(EventId::setting_sound);
    }
    void SetStateHaptic(bool isPlay) {
        _hapticService.SetState(isPlay);
        _analyticsService.NewEvent(EventId::setting_haptic);
    }

    IAnalyticsService& _analyticsService;
    IMusicService& _musicService;
    ISoundService& _soundService;
    IHapticService& _hapticService;
};

}  // namespace Infrastructure
