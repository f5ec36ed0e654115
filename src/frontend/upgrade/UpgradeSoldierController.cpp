/*
 * Fills a panel with one soldier's name, level, hit points, speed and upgrade price, and turns a
 * press on the upgrade button into a purchase. Open takes the soldier's id from the profile, and
 * UpdateDevazInfomation refills the panel from a fresh SoldierOfferOf for that id. UpgradeDevaz
 * leaves the decision to UpgradeSoldier and refills the panel whether or not the purchase went
 * through. The Back and skill-tree presses leave through callbacks, which do nothing until they
 * are set.
 */
#include "frontend/upgrade/UpgradeSoldierController.h"

#include <cctype>

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "frontend/menu/MenuHost.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "progression/upgrades/SkillPurchases.h"
#include "progression/upgrades/SoldierPurchases.h"

namespace game {

void UpgradeSoldierController::OnBind() {
    if (auto* b = FindButton(kBackPath))
        b->onClick = [this] {
            if (onBack) onBack();
        };
    if (auto* b = FindButton(kUpgradePath)) b->onClick = [this] { UpgradeDevaz(); };
    if (auto* b = FindButton(kSkillTreePath))
        b->onClick = [this] {
            if (onShowSkillTree) onShowSkillTree();
        };
    Show(false);
}

void UpgradeSoldierController::Open() {
    if (!Load()) return;
    // Falls back to id 0 while the profile is not ready, so an id from an earlier opening is not
    // kept.
    SelectingDevazId = ProfileManager::IsReady() ? static_cast<int>(ProfileManager::userProfile().devazId) : 0;
    Show(true);
    UpdateDevazInfomation();
}

void UpgradeSoldierController::Close() {
    Show(false);
}

void UpgradeSoldierController::UpdateDevazInfomation() {
    const SoldierOffer offer = SoldierOfferOf(SelectingDevazId);
    std::string name = offer.name;
    // toupper is undefined for negative values other than EOF, hence the unsigned char step.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SetText("Portrait/Name", name);
    SetText("Portrait/Level", engine::Format("Level {0}", {offer.level}));
    const engine::Color current = offer.atTop() ? colorMax : colorNormal;
    struct Row {
        const char* path;
        int value, top;
    };
    for (const Row& row : {Row{"Stats/Hp", offer.hp, offer.maxHp}, Row{"Stats/Speed", offer.speed, offer.maxSpeed}}) {
        const std::string path = row.path;
        SetText(path + "/Current", engine::Format("{0:n0}", {row.value}));
        SetText(path + "/Max", engine::Format("{0:n0}", {row.top}));
        if (auto* t = FindText(path + "/Current")) t->color = current;
    }
    // Without a price the cost becomes 0, the button is hidden and its price text is left as it
    // was.
    requireCoinUpgrade = offer.upgradePrice.value_or(0);
    SetActive(kUpgradePath, offer.upgradePrice.has_value());
    SetActive("Stats/MaxLevel", offer.atTop());
    if (offer.upgradePrice) {
        SetText(std::string(kUpgradePath) + "/Price/Value", engine::Format("{0:n0}", {requireCoinUpgrade}));
        // Holding exactly the price is enough: at a price of 500, 500 coins give the normal colour
        // and 499 the other.
        if (auto* t = FindText(std::string(kUpgradePath) + "/Price/Value"))
            t->color =
                PlayerRecords::Instance().playerResources.coin < requireCoinUpgrade ? NotEnoughColor() : colorNormal;
    }
    const int points = RemainingSkillPoints(SelectingDevazId);
    SetActive(std::string(kSkillTreePath) + "/Noti", points > 0);
    SetText(std::string(kSkillTreePath) + "/Noti/Number", std::to_string(points));
}

void UpgradeSoldierController::UpgradeDevaz() {
    MenuHost& host = MenuHost::Current();
    const UpgradeResult result = UpgradeSoldier(SelectingDevazId);
    if (result != UpgradeResult::Done) {
        if (result == UpgradeResult::NotEnoughCoins) host.Toast(kNotEnoughCoins);
        host.PlayClick();
        UpdateDevazInfomation();
        return;
    }
    UpdateDevazInfomation();
    host.PlaySfx(StaticValue::SOUND_SFX_UPGRADE_SUCCESS, 0.0f);
    // The level is read again after the purchase, so this goes out for the upgrade that lands on
    // level 2.
    if (GameData::Instance().isShowingTutorial && SoldierOfferOf(SelectingDevazId).level == 2)
        EventDispatcher::Instance().PostEvent<EventID::SubStepUpgradeDevazToLevel2>(nullptr);
}

}  // namespace game
