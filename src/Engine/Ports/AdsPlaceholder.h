#pragma once
#include "Engine/Scene/Object.h"

#include <string>
#include <string_view>

namespace Engine {

class Button;
class Scene;
class SceneNode;
class Text;

// The full-screen stand-in for an ad, built in a scene's user interface over every other canvas:
// a dim backdrop that takes every pointer, a panel "Advertisement" naming the network and the kind
// of ad, a "Close in {n}" countdown and a close button that works once the countdown has ended.
// Its owner advances the countdown and polls for presses; dropping the placeholder destroys it.
class AdPlaceholder {
public:
    static constexpr int CanvasSortOrder = 32000;

    AdPlaceholder(Scene& scene, std::string_view networkName, std::string_view kind, float countdownSeconds);
    ~AdPlaceholder();
    AdPlaceholder(const AdPlaceholder&) = delete;
    AdPlaceholder& operator=(const AdPlaceholder&) = delete;

    // Counts down by seconds of unscaled time.
    void Advance(float seconds);
    bool CountdownDone() const;
    float Remaining() const { return static_cast<float>(_remaining); }

    // False once its nodes are gone (its scene was unloaded).
    bool Alive() const;
    // The close button was pressed (it takes presses only after the countdown).
    bool CloseRequested() const { return _closeRequested; }
    // Presses on the ad itself since the last call.
    int TakeAdClicks();

    SceneNode* Root() const { return _root.Get(); }
    Button* CloseButton() const { return _closeButton.Get(); }
    Text* Title() const { return _title.Get(); }
    Text* Detail() const { return _detail.Get(); }
    Text* Countdown() const { return _countdown.Get(); }

private:
    void Refresh();

    Ref<SceneNode> _root;
    Ref<Button> _closeButton;
    Ref<Button> _adButton;
    Ref<Text> _title;
    Ref<Text> _detail;
    Ref<Text> _countdown;
    double _remaining = 0;
    bool _closeRequested = false;
    int _adClicks = 0;
};

}  // namespace Engine
