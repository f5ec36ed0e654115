#pragma once
// The survival mode's support items, one row each: what the first use and every later use cost,
// in which currency, how many uses a run allows and the event a use posts.
#include <array>

#include "foundation/EventID.h"
#include "foundation/StaticValue.h"

namespace game {

enum class SupportKind { Bomb, RestoreHp, Grenades, Booster };

// What a support item is paid with.
enum class SupportResource { Gem, Coin };

struct SupportItemRow {
    SupportKind kind;
    const char* widget;  // the item's widget under "Support/Items" in the screen
    int firstPrice;      // 0: the first use is free
    int laterPrice;
    SupportResource resource;
    int limit;  // uses in one survival run; the item is deactivated at the last
    EventID event;
    int grenades;  // grenades of id GRENADE_ID_F1 a use gives (stored and in hand)
};

inline constexpr std::array<SupportItemRow, 4> kSupportItemTable{{
    {SupportKind::Bomb, "Bomb", 0, StaticValue::COST_SUPPORT_ITEM_BOMB, SupportResource::Gem, 2,
     EventID::UseSupportItemBomb, 0},
    {SupportKind::RestoreHp, "RestoreHp", 0, StaticValue::COST_SUPPORT_ITEM_HP, SupportResource::Gem, 2,
     EventID::UseSupportItemHP, 0},
    {SupportKind::Grenades, "Grenades", StaticValue::COST_SUPPORT_ITEM_GRENADE, StaticValue::COST_SUPPORT_ITEM_GRENADE,
     SupportResource::Coin, 2, EventID::UseSupportItemGrenade, StaticValue::SUPPORT_ITEM_GRENADE_INCREASE},
    {SupportKind::Booster, "Booster", 0, StaticValue::COST_SUPPORT_ITEM_BOOSTER, SupportResource::Gem, 5,
     EventID::UseSupportItemBooster, 0},
}};

constexpr const SupportItemRow& SupportRow(SupportKind kind) {
    return kSupportItemTable[static_cast<size_t>(kind)];
}

// The table is in SupportKind order, so SupportRow finds each kind's own row.
static_assert(SupportRow(SupportKind::Bomb).kind == SupportKind::Bomb);
static_assert(SupportRow(SupportKind::RestoreHp).kind == SupportKind::RestoreHp);
static_assert(SupportRow(SupportKind::Grenades).kind == SupportKind::Grenades);
static_assert(SupportRow(SupportKind::Booster).kind == SupportKind::Booster);

}  // namespace game
