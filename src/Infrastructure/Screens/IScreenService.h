#pragma once
#include <concepts>
#include <string_view>
#include <typeindex>

namespace Infrastructure {

class UIScreen;

// Every screen declares the template it is made from, in its class:
//   static constexpr std::string_view PrefabPath = "ScreenPrefabs/MainScreen";
// Screens are found and made by that constant, never by the C++ class name, so renaming a class or
// moving it to another namespace does not lose its screen.
template <class TScreen>
concept NamedScreen = requires {
    { TScreen::PrefabPath } -> std::convertible_to<std::string_view>;
};

// The registry of screens by class; a missing screen is made from its declared template.
class IScreenService {
public:
    virtual ~IScreenService() = default;

    virtual void RegisterScreen(UIScreen& screen) = 0;
    // The screen registered under type, made from the template at prefabPath when missing (a made
    // copy is active). Getting a screen never shows or hides it.
    virtual UIScreen* GetScreen(std::type_index type, std::string_view prefabPath) = 0;
    virtual void UnregisterScreen(UIScreen& screen) = 0;
    virtual void DeactivateAll() = 0;

    template <NamedScreen TScreen>
    TScreen* GetScreen();
};

}  // namespace Infrastructure
