#pragma once
#include "Engine/Scene/Object.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Screens/UIScreen.h"

#include <string_view>

namespace Infrastructure {

class UISpriteToggle;

// The music, sound and haptics switches and the version line, shared by the settings and the
// pause popups; their states wire the switches to the services.
class SettingButtonScreen : public UIScreen {
public:
    static constexpr std::string_view ApplicationVersion = "1.0.0";

    // Set by the template.
    Engine::Ref<UISpriteToggle> MusicToggle;
    Engine::Ref<UISpriteToggle> SoundToggle;
    Engine::Ref<UISpriteToggle> HapticToggle;
    Engine::Ref<Engine::Text> versionText;

protected:
    void ShowHook() override;
};

}  // namespace Infrastructure
