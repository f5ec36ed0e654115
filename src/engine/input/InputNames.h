#pragma once
// The names the game reads input by. Axes run -1..1 (right and up positive); buttons are
// held or not. More names can be added at run time with Input::RegisterAxis/RegisterButton.
//
//   Axes:     "Horizontal", "Vertical"
//   Buttons:  "Jump", "Fire", "Grenade", "SwitchGun", "Skill", "Pause", "AutoFire",
//             "HpBooster", "Back", "Submit"
//   Screens:  "UiUp", "UiDown", "UiLeft", "UiRight" (move the focus), "UiNext", "UiPrevious"
//             (reading order), "UiSubmit" (press; ends typing), "UiPress" (press; typed as a
//             space while typing), "UiBack"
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

inline constexpr std::string_view kUiUp = "UiUp";
inline constexpr std::string_view kUiDown = "UiDown";
inline constexpr std::string_view kUiLeft = "UiLeft";
inline constexpr std::string_view kUiRight = "UiRight";
inline constexpr std::string_view kUiNext = "UiNext";
inline constexpr std::string_view kUiPrevious = "UiPrevious";
inline constexpr std::string_view kUiSubmit = "UiSubmit";
inline constexpr std::string_view kUiPress = "UiPress";
inline constexpr std::string_view kUiBack = "UiBack";

inline constexpr std::array<std::string_view, 2> kDefaultAxes = {kHorizontal, kVertical};
inline constexpr std::array<std::string_view, 19> kDefaultButtons = {
    kJump, kFire,   kGrenade, kSwitchGun, kSkill,  kPause,      kAutoFire, kHpBooster, kBack,  kSubmit,
    kUiUp, kUiDown, kUiLeft,  kUiRight,   kUiNext, kUiPrevious, kUiSubmit, kUiPress,   kUiBack};

}  // namespace engine::InputNames
