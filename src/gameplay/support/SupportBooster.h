#pragma once
// The booster item of a survival run: one booster a wave, of a type drawn at random among
// Damage, Critical and Speed. A second use in the same wave is refused; each completed wave
// draws a new type while uses remain, whether this wave used one or not. The booster's picture
// (a button of its own) is a use as well.
#include <array>

#include "foundation/GameEnums.h"
#include "gameplay/support/BaseSupportItem.h"

namespace game {

class SupportBooster final : public BaseSupportItem {
public:
    // What a draw may give (never Hp, Grenade or CoinMagnet), by the drawn index 0..2.
    static constexpr std::array<BoosterType, 3> kDrawn{BoosterType::Damage, BoosterType::Critical,
                                                       BoosterType::Speed};

    engine::ui::Button* boosterImage = nullptr;
    engine::ui::Text* textType = nullptr;  // the type's name on the picture
    BoosterType type = BoosterType::Damage;
    bool isUsedCurrentWave = false;

    SupportBooster() : BaseSupportItem(SupportRow(SupportKind::Booster)) {}

    // Also "BoosterImage" and its "TextType".
    void Bind(engine::ui::Widget* root) override;
    // The free first use and the first type drawn.
    void Init(engine::Component* owner) override;
    void OnCompleteWave() override;
    void Active(bool isActive) override;
    // A new type from the run's gameplay random stream, shown on the picture.
    void DrawType();

    // The picture's colour and name for a type.
    static engine::Color TypeColor(BoosterType type);
    static const char* TypeName(BoosterType type);

protected:
    bool Refuses() const override { return isUsedCurrentWave; }
    void PostUse() override;

private:
    void ShowUsable();
};

}  // namespace game
