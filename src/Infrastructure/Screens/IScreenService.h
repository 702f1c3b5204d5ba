#pragma once
#include <string_view>
#include <typeindex>

namespace Infrastructure {

class UIScreen;

// The registry of screens by class; a missing screen is made from "ScreenPrefabs/<ClassName>".
class IScreenService {
public:
    virtual ~IScreenService() = default;

    virtual void RegisterScreen(UIScreen& screen) = 0;
    // The screen registered under type, created when missing; deactivated first when asked.
    virtual UIScreen* GetScreen(std::type_index type, std::string_view className, bool isGetDeactivate) = 0;
    virtual void UnregisterScreen(UIScreen& screen) = 0;
    virtual void DeactivateAll() = 0;

    template <class TScreen>
    TScreen* GetScreen(bool isGetDeactivate = false);
};

}  // namespace Infrastructure
