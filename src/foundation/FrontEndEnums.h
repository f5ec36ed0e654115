#pragma once
// Enumerations of the front end: tutorials, popups, menu navigation, version state, adverts.
#include "foundation/EnumTraits.h"

namespace game {

// clang-format off
#define TUTORIAL_TYPE_MEMBERS(X) \
    X(WorldMap, 0) \
    X(Booster, 1) \
    X(ActionInGame, 2) \
    X(Weapon, 3) \
    X(Character, 4) \
    X(MenuFeatures, 5) \
    X(RecommendUpgradeCharacter, 6) \
    X(RecommendUpgradeWeapon, 7) \
    X(FreeGift, 8) \
    X(Mission, 9)
// clang-format on
GAME_DEFINE_ENUM(TutorialType, TUTORIAL_TYPE_MEMBERS)

#define POPUP_TYPE_MEMBERS(X) X(YesNo, 0) X(Ok, 1)
GAME_DEFINE_ENUM(PopupType, POPUP_TYPE_MEMBERS)

#define TOAST_LENGTH_MEMBERS(X) X(Normal, 0) X(Long, 1)
GAME_DEFINE_ENUM(ToastLength, TOAST_LENGTH_MEMBERS)

// clang-format off
#define MAIN_MENU_NAVIGATION_MEMBERS(X) \
    X(None, 0) \
    X(OpenWorldMap, 1) \
    X(ShowUpgradeWeapon, 2) \
    X(ShowUpgradeSoldier, 3) \
    X(ShowUpgradeSkill, 4)
// clang-format on
GAME_DEFINE_ENUM(MainMenuNavigation, MAIN_MENU_NAVIGATION_MEMBERS)

#define WORLD_MAP_NAVIGATION_MEMBERS(X) X(None, 0) X(NextStageFromGame, 1)
GAME_DEFINE_ENUM(WorldMapNavigation, WORLD_MAP_NAVIGATION_MEMBERS)

#define APP_STATUS_MEMBERS(X) X(Normal, 0) X(ShouldUpdate, 1) X(ForceUpdate, 2)
GAME_DEFINE_ENUM(AppStatus, APP_STATUS_MEMBERS)

#define SHOW_RESULT_MEMBERS(X) X(Failed, 0) X(Skipped, 1) X(Finished, 2)
GAME_DEFINE_ENUM(ShowResult, SHOW_RESULT_MEMBERS)

}  // namespace game
