/*
 * Lets the player buy and choose boosters and refill the special gun before a stage, keeping the
 * widgets in step with the player records. The records hold the selection and the quantities; the
 * screen reads them again on each refresh and keeps only the last ammo price and capacity itself.
 * A press changes the records, with purchases inside a save batch, and then posts an event; the
 * On... handlers redraw in response. Selecting a booster does not use it up: one of each kind is
 * consumed when the stage is started.
 */
#include "gameplay/hud/HudSelectBooster.h"

#include <algorithm>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "foundation/EnumTraits.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "gameplay/hud/HudNavigation.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "profile/static/SO_GunStats.h"

namespace game {

namespace {
int SpecialGunId() {
    // A negative id means no special gun, and is also the answer while the profile is not ready;
    // callers test for gunId < 0.
    return ProfileManager::IsReady() ? static_cast<int>(ProfileManager::userProfile().gunSpecialId) : -1;
}
int SelectedGrenadeId() {
    return ProfileManager::IsReady() ? static_cast<int>(ProfileManager::userProfile().grenadeId)
                                     : StaticValue::GRENADE_ID_F1;
}
const StaticBoosterData* BoosterData(BoosterType type) {
    const auto& table = GameData::Instance().staticBoosterData;
    // Null when the table is absent, so callers check the result before reading a price or text.
    return table ? table->GetData(type) : nullptr;
}
// The current price of filling the special gun, and its capacity; 0 and 0 without one.
std::pair<int, int> FullAmmoPrice(int gunId) {
    const auto& table = GameData::Instance().staticGunData;
    if (gunId < 0 || !table) return {0, 0};
    const StaticGunData* data = table->GetData(gunId);
    auto& guns = PlayerRecords::Instance().playerGuns;
    auto stats = table->GetBaseStats(gunId, guns.GetLevel(gunId));
    if (data == nullptr || stats == nullptr) return {0, 0};
    int max = stats->Ammo();
    // Only the missing rounds are charged: with a capacity of 120, 90 left and an ammoPrice of 5,
    // the result is {150, 120}. Ammunition above the capacity counts as none missing, which keeps
    // the price from going negative.
    int missing = std::max(0, max - guns.GetGunAmmo(gunId));
    return {data->ammoPrice * missing, max};
}
}  // namespace

std::string HudSelectBooster::SlotPath(BoosterType type) const {
    // The widget names must equal the enum names, so renaming a BoosterType value also means
    // renaming its slot in the layout.
    return "Popup/Boosters/" + std::string(EnumName(type));
}

void HudSelectBooster::OnBind() {
    if (auto* b = FindButton("Popup/BtnStart")) b->onClick = [this] { ClosePowerUpAndStartGame(); };
    if (auto* b = FindButton("Popup/BtnHome")) b->onClick = [this] { Home(); };
    if (auto* b = FindButton("Popup/Ammo/BtnBuyFullAmmo")) b->onClick = [this] { BuyFullAmmo(); };
    for (BoosterType t : kKinds) {
        // The kind is captured by value because the loop variable is gone by the time the button
        // is pressed.
        if (auto* b = FindButton(SlotPath(t) + "/BtnSelect")) b->onClick = [this, t] { SelectBooster(t); };
        if (auto* b = FindButton(SlotPath(t) + "/BtnBuy")) b->onClick = [this, t] { BuyBooster(t); };
    }
    Show(false);
}

void HudSelectBooster::Open() {
    // Opening needs a tree that is already bound; unlike the popups that call Load, this does not
    // create one.
    if (root() == nullptr) return;
    Show(true);
    const bool hasSpecial = SpecialGunId() >= 0;
    if (auto* row = Find("Popup/Boosters"); row != nullptr && !hasSpecial) row->anchoredPosition.x = 0;
    RefreshResources();
    RefreshAmmo();
    for (BoosterType t : kKinds) LoadSlot(t);
    RefreshMarkers();
    // Each opening starts with the introduction; ShowBoosterText swaps it for a name and
    // description once a booster is pressed or bought.
    SetActive("Popup/TextIntroduce", true);
    SetActive("Popup/TextBoosterName", false);
    SetActive("Popup/TextBoosterDescription", false);
    const bool campaign = GameData::Instance().mode == GameMode::Campaign;
    const StageData& stage = GameData::Instance().currentStage;
    // The stage name and difficulty are written in every mode, but are visible only in a campaign.
    SetActive("Popup/TextStageNameId", campaign);
    SetActive("Popup/TextDifficulty", campaign);
    SetText("Popup/TextStageNameId", engine::Format("STAGE {0}", {stage.id}));
    if (auto* t = FindText("Popup/TextDifficulty")) {
        std::string name(EnumName(stage.difficulty));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        t->SetText(name);
        t->color = stage.difficulty == Difficulty::Hard    ? colorDifficultyHard
                   : stage.difficulty == Difficulty::Crazy ? colorDifficultyCrazy
                                                           : colorDifficultyNormal;
    }
}

void HudSelectBooster::RefreshResources() {
    auto& records = PlayerRecords::Instance();
    SetText("Popup/TextCoin", engine::Format("{0:n0}", {records.playerResources.coin}));
    SetText("Popup/TextGem", engine::Format("{0:n0}", {records.playerResources.gem}));
    int devazId = ProfileManager::IsReady() ? static_cast<int>(ProfileManager::userProfile().devazId) : 0;
    // The count test comes before the level lookup, so an id without a record shows level 0.
    int level = records.playerDevaz.count(devazId) ? records.playerDevaz.GetDevazLevel(devazId) : 0;
    SetText("Popup/TextDevazLevel", engine::Format("Lv: {0}", {level}));
    SetText("Popup/TextGrenadeQuantity",
            engine::Format("x{0:n0}", {records.playerGrenades.GetQuantityHave(SelectedGrenadeId())}));
}

void HudSelectBooster::RefreshAmmo() {
    const int gunId = SpecialGunId();
    SetActive("Popup/Ammo/LabelNoSpecialGun", gunId < 0);
    for (const char* p : {"Popup/Ammo/ImgGun", "Popup/Ammo/TextCurrentAmmo", "Popup/Ammo/TextMaxAmmo",
                          "Popup/Ammo/TextPriceAmmo", "Popup/Ammo/BtnBuyFullAmmo"})
        SetActive(p, gunId >= 0);
    // Without a gun the stored price and capacity are reset, so values from a gun equipped earlier
    // do not linger.
    if (gunId < 0) {
        costBuyFullAmmo = 0;
        maxAmmoCount = 0;
        return;
    }
    auto [price, max] = FullAmmoPrice(gunId);
    costBuyFullAmmo = price;
    maxAmmoCount = max;
    const int current = PlayerRecords::Instance().playerGuns.GetGunAmmo(gunId);
    const int coins = PlayerRecords::Instance().playerResources.coin;
    SetText("Popup/Ammo/TextMaxAmmo", engine::Format("{0:n0}", {max}));
    if (auto* t = FindText("Popup/Ammo/TextCurrentAmmo")) {
        t->SetText(engine::Format("{0:n0}", {current}));
        t->color = current < max ? NotEnoughColor() : colorFullAmmo;
    }
    if (auto* t = FindText("Popup/Ammo/TextPriceAmmo")) {
        t->SetText(engine::Format("{0:n0}", {price}));
        t->color = coins >= price ? engine::Color::White() : NotEnoughColor();
    }
    // A full gun has price 0, which a balance of 0 or more covers, so the button stays pressable
    // and BuyFullAmmo answers with its toast.
    if (auto* b = FindButton("Popup/Ammo/BtnBuyFullAmmo")) b->interactable = coins >= price;
}

void HudSelectBooster::LoadSlot(BoosterType type) {
    auto& records = PlayerRecords::Instance();
    const int have = records.playerBoosters.GetQuantityHave(type);
    const std::string slot = SlotPath(type);
    if (auto* t = FindText(slot + "/TextRemaining")) {
        // Grenades leave the booster count blank because a bought grenade goes to playerGrenades,
        // not playerBoosters. For the same reason their equip label stays hidden.
        t->SetText(type == BoosterType::Grenade ? std::string() : engine::Format("{0:n0}", {have}));
        t->color = have > 0 ? engine::Color::White() : NotEnoughColor();
    }
    SetActive(slot + "/LabelEquip", have > 0 && type != BoosterType::Grenade);
    // A kind that has run out leaves the selection before MarkSlot reads it below; in the other
    // order the slot would still be drawn as chosen.
    if (have <= 0) records.selectingBoosters.Deselect(type);
    const StaticBoosterData* data = BoosterData(type);
    // A booster without table data displays price 0, but BuyBooster refuses it, so the 0 does not
    // make it free.
    const int price = data != nullptr ? data->price : 0;
    if (auto* t = FindText(slot + "/TextPrice")) {
        t->SetText(engine::Format("{0:n0}", {price}));
        t->color = records.playerResources.coin >= price ? engine::Color::White() : NotEnoughColor();
    }
    MarkSlot(type);
}

bool HudSelectBooster::IsSelected(BoosterType type) const {
    return PlayerRecords::Instance().selectingBoosters.IsSelected(type);
}

void HudSelectBooster::RefreshMarkers() {
    for (BoosterType t : kKinds) MarkSlot(t);
}

void HudSelectBooster::MarkSlot(BoosterType type) {
    const bool selected = IsSelected(type);
    SetActive(SlotPath(type) + "/Highlight", selected);
    SetActive("Popup/SelectedBoosters/" + std::string(EnumName(type)), selected);
    if (auto* label = FindImage(SlotPath(type) + "/LabelEquip")) label->color = selected ? colorUnequip : colorEquip;
}

void HudSelectBooster::ShowBoosterText(BoosterType type) {
    const StaticBoosterData* data = BoosterData(type);
    // With no data the texts on screen are left as they were.
    if (data == nullptr) return;
    SetActive("Popup/TextIntroduce", false);
    SetActive("Popup/TextBoosterName", true);
    SetActive("Popup/TextBoosterDescription", true);
    SetText("Popup/TextBoosterName", data->boosterName);
    SetText("Popup/TextBoosterDescription", data->description);
}

void HudSelectBooster::SelectBooster(BoosterType type) {
    PlayClick();
    auto& records = PlayerRecords::Instance();
    // An unowned booster or a grenade cannot be toggled, yet the press still goes on to post the
    // event, so its description can be read before buying.
    if (type != BoosterType::Grenade && records.playerBoosters.GetQuantityHave(type) > 0)
        records.selectingBoosters.Toggle(type);
    // OnSelectBooster redraws the markers when the event reaches it. Without table data there is
    // nothing to post, so the markers are redrawn directly to show the toggle.
    if (const StaticBoosterData* data = BoosterData(type))
        EventDispatcher::Instance().PostEvent<EventID::SelectBooster>(nullptr, *data);
    else
        RefreshMarkers();
}

void HudSelectBooster::BuyBooster(BoosterType type) {
    const StaticBoosterData* data = BoosterData(type);
    auto& records = PlayerRecords::Instance();
    // A booster the table gives no price is not for sale: it is never handed out for nothing.
    if (data == nullptr || data->price <= 0 || records.playerResources.coin < data->price) {
        PlayClick();
        return;
    }
    {
        // The price is taken first and the booster given in the same flush: a crash keeps both
        // or neither.
        ProfileSaveBatch batch;
        records.playerResources.ConsumeCoin(data->price);
        if (type == BoosterType::Grenade) {
            records.playerGrenades.Receive(StaticValue::GRENADE_ID_F1, 1);
        } else {
            records.playerBoosters.Receive(type, 1);
            // A purchase also equips the booster. Select is used rather than Toggle, since buying
            // a second one of a chosen kind would otherwise take it off.
            records.selectingBoosters.Select(type);
        }
    }
    if (type == BoosterType::Grenade) EventDispatcher::Instance().PostEvent<EventID::BuyGrenade>(nullptr);
    // The slot is redrawn after the batch has closed, so its count, price colour and marks come
    // from the records as they stand after the purchase.
    LoadSlot(type);
    PlaySfx(StaticValue::SOUND_SFX_PURCHASE_SUCCESS);
    EventDispatcher::Instance().PostEvent<EventID::BuyBooster>(nullptr, type);
}

void HudSelectBooster::OnSelectBooster(const StaticBoosterData& data) {
    ShowBoosterText(data.type);
    RefreshMarkers();
}

void HudSelectBooster::OnBuyBooster(BoosterType type) {
    ShowBoosterText(type);
    RefreshMarkers();
    // The purchase adds an F1 grenade while the resource line shows the quantity of the equipped
    // kind, so that line needs a redraw only when the two are the same.
    if (type == BoosterType::Grenade && SelectedGrenadeId() == StaticValue::GRENADE_ID_F1) RefreshResources();
}

void HudSelectBooster::OnConsumeCoin(int amount) {
    // Coins can be spent while this screen is hidden, and those changes are skipped; Open reads
    // the balance afresh anyway.
    if (!IsShown()) return;
    RefreshResources();
    RefreshAmmo();
    // All slots are reloaded, not just one, because a smaller balance can make any of the prices
    // unaffordable and change its colour.
    for (BoosterType t : kKinds) LoadSlot(t);
    SetText("Popup/ChangeCoin", engine::Format("-{0:n0}", {amount}));
    SetActive("Popup/ChangeCoin", true);
}

void HudSelectBooster::BuyFullAmmo() {
    const int gunId = SpecialGunId();
    // Priced again at press time: the coins or the ammunition may have changed since it opened.
    auto [price, max] = FullAmmoPrice(gunId);
    costBuyFullAmmo = price;
    maxAmmoCount = max;
    auto& records = PlayerRecords::Instance();
    // Price 0 covers a full gun as well as missing gun data, and both end here before any coins
    // are taken.
    if (gunId < 0 || price <= 0) {
        engine::Log::Info("Gun has max ammo");
        SetText("Popup/Toast", "Gun has max ammo");
        SetActive("Popup/Toast", true);
        return;
    }
    if (records.playerResources.coin < price) {
        PlayClick();
        return;
    }
    {
        ProfileSaveBatch batch;
        records.playerResources.ConsumeCoin(price);
        // The ammunition is set to the capacity the price was worked out from, not increased by an
        // amount, so payment and refill rest on the same reading.
        records.playerGuns.SetGunAmmo(gunId, max);
    }
    PlaySfx(StaticValue::SOUND_SFX_PURCHASE_SUCCESS);
    costBuyFullAmmo = 0;
    RefreshAmmo();
    EventDispatcher::Instance().PostEvent<EventID::BuyAmmo>(nullptr);
}

void HudSelectBooster::Close() {
    Show(false);
}

void HudSelectBooster::ClosePowerUpAndStartGame() {
    // Close hides the screen straight after this test, so a second press returns here and does not
    // consume the boosters twice.
    if (!IsShown()) return;
    Close();
    auto& records = PlayerRecords::Instance();
    {
        ProfileSaveBatch batch;
        // Only boosters still owned are spent and kept selected.
        std::vector<BoosterType> kept;
        for (BoosterType t : records.selectingBoosters) {
            // With Hp and Speed chosen but no Speed left, one Hp is consumed and the selection
            // becomes Hp alone.
            if (records.playerBoosters.GetQuantityHave(t) <= 0) continue;
            records.playerBoosters.Consume(t, 1);
            kept.push_back(t);
        }
        // The selection is replaced after the loop because the loop is still iterating over it.
        records.selectingBoosters.Assign(std::move(kept));
    }
    PlaySfx(StaticValue::SOUND_SFX_START_MISSION);
    // Posted once the batch has closed, so listeners find the boosters already consumed and the
    // selection final.
    EventDispatcher::Instance().PostEvent<EventID::SelectBoosterDone>(nullptr);
}

void HudSelectBooster::Home() {
    PlayClick();
    HudNavigation::Home();
}

}  // namespace game
