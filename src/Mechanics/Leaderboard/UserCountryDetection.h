#pragma once
#include "Engine/Core/SystemLanguage.h"

#include <string_view>

namespace Mechanics {

// A language-region code for a system language ("de-DE" for German); "zz-US" for a language the
// table does not list (Russian among them) and for an unidentified one. Bound by nothing.
class UserCountryDetection {
public:
    static constexpr std::string_view UnknownCode = "zz-US";
    static std::string_view ToCountryCode(Engine::SystemLanguage language);
};

}  // namespace Mechanics
