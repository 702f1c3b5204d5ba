#pragma once
#include "Engine/Input/Input.h"

#include <SDL_keycode.h>

namespace Engine {

// The platform's back key: Escape on a desktop, the phone's back button (AC Back) on a phone.
inline bool IsBackKey(KeyCode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

// Whether the back key went down this frame.
inline bool GetBackKeyDown(const Input& input) { return input.GetKeyDown(SDLK_ESCAPE) || input.GetKeyDown(SDLK_AC_BACK); }

}  // namespace Engine
