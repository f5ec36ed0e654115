#pragma once
// The names the game reads input by. Axes run -1..1 (right and up positive); buttons are
// held or not. More names can be added at run time with Input::RegisterAxis/RegisterButton.
//
//   Axes:     "Horizontal", "Vertical"
//   Buttons:  "Jump", "Fire", "Grenade", "SwitchGun", "Skill", "Pause", "AutoFire",
//             "HpBooster", "Back", "Submit"
//
// The default keyboard and gamepad bindings are listed in docs/controls.md.
#include <array>
#include <string_view>

namespace engine::InputNames {

inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kVertical = "Vertical";

inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kFire = "Fire";
inline constexpr std::string_view kGrenade = "Grenade";
inline constexpr std::string_view kSwitchGun = "SwitchGun";
inline constexpr std::string_view kSkill = "Skill";
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kAutoFire = "AutoFire";
inline constexpr std::string_view kHpBooster = "HpBooster";
inline constexpr std::string_view kBack = "Back";
inline constexpr std::string_view kSubmit = "Submit";

inline constexpr std::array<std::string_view, 2> kDefaultAxes = {kHorizontal, kVertical};
inline constexpr std::array<std::string_view, 10> kDefaultButtons = {
    kJump, kFire, kGrenade, kSwitchGun, kSkill, kPause, kAutoFire, kHpBooster, kBack, kSubmit};

}  // namespace engine::InputNames
