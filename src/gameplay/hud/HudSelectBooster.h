#pragma once
// The booster choice before a campaign stage: the player's coins, gems, level and grenades, the
// special gun's ammunition with its full-ammo purchase, and one booster slot per kind that
// selects an owned booster or buys one. Start spends the chosen boosters and begins the stage.
#include <vector>

#include "foundation/GameEnums.h"
#include "gameplay/hud/HudScreen.h"

namespace game {

struct StaticBoosterData;

class HudSelectBooster : public HudScreen {
public:
    static constexpr BoosterType kKinds[] = {BoosterType::Hp,         BoosterType::Grenade, BoosterType::Damage,
                                             BoosterType::CoinMagnet, BoosterType::Speed,   BoosterType::Critical};

    engine::Color colorFullAmmo{0.45f, 0.9f, 0.4f, 1};
    engine::Color colorDifficultyNormal{0.45f, 0.9f, 0.4f, 1};
    engine::Color colorDifficultyHard{1.0f, 0.65f, 0.15f, 1};
    engine::Color colorDifficultyCrazy{0.95f, 0.2f, 0.25f, 1};
    // The equip label of an owned booster: to be chosen, or chosen (a press takes it off).
    engine::Color colorEquip{0.26f, 0.63f, 0.28f, 1};
    engine::Color colorUnequip{0.96f, 0.49f, 0.0f, 1};
    int costBuyFullAmmo = 0;
    int maxAmmoCount = 0;

    void Open();
    void Close();
    void ClosePowerUpAndStartGame();
    void Home();
    void BuyFullAmmo();
    // A booster slot's two buttons.
    void SelectBooster(BoosterType type);
    void BuyBooster(BoosterType type);

    // Bus reactions.
    void OnSelectBooster(const StaticBoosterData& data);
    void OnBuyBooster(BoosterType type);
    void OnConsumeCoin(int amount);

    bool IsSelected(BoosterType type) const;
    std::string SlotPath(BoosterType type) const;

protected:
    void OnBind() override;

private:
    void RefreshResources();
    void RefreshAmmo();
    void LoadSlot(BoosterType type);
    void RefreshMarkers();
    // The slot's highlight, its mark among the chosen ones and its equip label's look.
    void MarkSlot(BoosterType type);
    void ShowBoosterText(BoosterType type);
};

}  // namespace game
