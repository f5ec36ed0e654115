/*
 * Fills one reward cell from a reward entry; the child widgets are made once in the constructor,
 * and each SetInformation call overwrites what the previous one left.
 */
#include "progression/rewards/RewardElement.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/static/GameResourcesUtils.h"
#include "progression/rewards/RewardUtils.h"

namespace game {

namespace {
// GunIdOf answers -1 for a type that is no gun, so the two melee weapons have to be named here.
bool IsGrantedOnce(RewardType type) {
    return RewardUtils::GunIdOf(type) >= 0 || type == RewardType::MeleeWeaponPan ||
           type == RewardType::MeleeWeaponGuitar;
}
}  // namespace

RewardElement::RewardElement() : engine::ui::Widget("RewardElement") {
    icon_ = Add<engine::ui::Image>("Icon");
    amount_ = Add<engine::ui::Text>("Amount");
    bonus_ = Add<engine::ui::Widget>("Bonus");
    bonus_->SetActive(false);
}

void RewardElement::SetInformation(const RewardData& data, bool isBonus) {
    SpritePtr sprite = GameResourcesUtils::GetRewardImage(data.type);
    icon_->SetSprite(sprite ? sprite->resourcePath : std::string());
    icon_->SetActive(sprite != nullptr);
    const bool counted = !IsGrantedOnce(data.type);
    // A weapon's value is not shown, so the text is emptied as well as hidden.
    amount_->SetText(counted ? engine::TextN0(data.value) : std::string());
    amount_->SetActive(counted);
    bonus_->SetActive(isBonus);
}

}  // namespace game
