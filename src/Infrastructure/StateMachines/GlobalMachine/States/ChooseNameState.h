#pragma once
#include "Infrastructure/Screens/BaseScreenState.h"
#include "Infrastructure/UI/Screens/ChooseNameScreen.h"

#include <string>

namespace Infrastructure {

// The name screen: confirm stores the typed name and returns to where the player came from. A
// name needs at least MinLength characters (code points, not bytes).
class ChooseNameState final : public BaseScreenState<ChooseNameScreen> {
public:
    static constexpr std::string_view Name = "ChooseNameState";
    static constexpr std::size_t MinLength = 2;

    static bool IsValidName(const std::string& name);

protected:
    void EnterHook() override;
    void ExitHook() override;

private:
    void HandleConfirmButtonActivity(const std::string& nameString);
    void Confirm();

    Engine::Ref<Engine::InputField> _listenedField;
};

}  // namespace Infrastructure
