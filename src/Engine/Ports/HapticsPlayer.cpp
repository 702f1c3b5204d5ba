/*
 * Writes the requested pattern name to the log instead of vibrating.
 */
#include "Engine/Ports/HapticsPlayer.h"

#include "Engine/Core/Log.h"

namespace Engine {

void LoggingHapticsPlayer::Play(std::string_view patternName) { Log::Info("[Haptics] {0}", patternName); }

}  // namespace Engine
