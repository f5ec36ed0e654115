#pragma once
// The support items of a survival run on their own small screen (UI/Hud/Support): the bomb
// strike, the full heal, the grenades and the wave's booster, one button each with its free or
// price line. The survival HUD binds it and starts it with each run; the prices' colours follow
// the player's coins and gems.
#include "gameplay/hud/HudScreen.h"
#include "gameplay/support/BaseSupportItem.h"
#include "gameplay/support/SupportBooster.h"

namespace game {

class HudSupport : public HudScreen {
public:
    static constexpr const char* kItemsPath = "Items";

    SupportBomb bomb;
    SupportRestoreHp restoreHp;
    SupportGrenades grenades;
    SupportBooster booster;

    BaseSupportItem& Item(SupportKind kind);
    // A new survival run: every item at its first use and price, the screen shown.
    void Init();
    void RefreshPrices();

protected:
    void OnBind() override;

private:
    bool listening_ = false;
};

}  // namespace game
