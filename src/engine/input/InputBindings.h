#pragma once
// What the keyboard and the pads have bound to a named button, for the screens that tell the
// player which key does what. SdlInput keeps the bindings; every change of one (a rebinding in
// the settings, the defaults put back) moves Version(), so a screen redraws its key names when
// the number it saw differs.
//
//   engine::InputBindings::Keys("Skill");        // {"E"}
//   engine::InputBindings::PadButtons("Skill");  // {"LB"}
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::InputBindings {

// SDL's names of the keys that hold `button` ("E", "Left Ctrl"), in binding order, each once;
// a key that asks for Shift reads "Shift+Tab".
std::vector<std::string> Keys(std::string_view button);
// The gamepad buttons that hold it, by their short names ("A", "LB", "RT", "LS", "Start"), in
// binding order, each once.
std::vector<std::string> PadButtons(std::string_view button);
// Moves with every change of a key or pad binding.
uint64_t Version();

}  // namespace engine::InputBindings
