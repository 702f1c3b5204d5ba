#pragma once

namespace Infrastructure {

// The two background tracks: one for the menus, one while a level is played.
enum class MusicTrack { Menu = 0, Level = 1 };

}  // namespace Infrastructure
