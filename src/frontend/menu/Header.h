#pragma once
// The menu's top bar: the player's name, rank (level text, rank name, icon, experience bar) and
// coins, gems and medals. It follows the records through the bus: experience refreshes the rank,
// every receive or consume rewrites its currency and floats a pooled change text over it.
#include <string>

#include "gameplay/hud/HudScreen.h"

namespace game {

class Header : public HudScreen {
public:
    // Seconds a change text stays up.
    static constexpr float kChangeTextSeconds = 1.2f;

    // Listens to the bus for as long as the owner lives, then fills every field.
    void Start();
    void FillData();
    void UpdatePlayerInfo();
    void UpdateCoinText();
    void UpdateGemText();
    void UpdateMedalText();
    void ChangeValueCoin(bool isReceive, int value);
    void ChangeValueGem(bool isReceive, int value);
    void ChangeValueMedal(bool isReceive, int value);

    // The experience bar's filled width.
    float BarWidth() const;

private:
    void ShowChange(const char* currency, bool isReceive, int value);
    int changeTexts_ = 0;
};

}  // namespace game
