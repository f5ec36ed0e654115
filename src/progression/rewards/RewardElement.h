#pragma once
// One cell of the reward popup: the reward's icon, its amount and a bonus mark.
#include "engine/ui/Widget.h"
#include "profile/static/RewardData.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class RewardElement : public engine::ui::Widget {
public:
    RewardElement();
    std::string_view Kind() const override { return "RewardElement"; }

    // Icon of the type (none for a type without one), the amount in "n0" for counted rewards
    // (weapons are granted once and show none), and the bonus mark when `isBonus`.
    void SetInformation(const RewardData& data, bool isBonus);

    engine::ui::Image* icon() const { return icon_; }
    engine::ui::Text* amount() const { return amount_; }
    engine::ui::Widget* bonusMark() const { return bonus_; }

private:
    engine::ui::Image* icon_;
    engine::ui::Text* amount_;
    engine::ui::Widget* bonus_;
};

}  // namespace game
