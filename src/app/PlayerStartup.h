#pragma once
// What every run of the program loads of its player, once: the profile (static tables and
// records), the keyboard layout and the window's display kept beside it, and the date service,
// whose latest date is kept in the profile so that a clock set back changes nothing.
#include <filesystem>
#include <string>

namespace app {

// False when the profile could not be fully loaded (logged); the rest is loaded all the same.
bool LoadPlayer(const std::string& profileDirOrEmpty);

}  // namespace app
