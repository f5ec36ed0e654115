/*
 * Runs one support item from binding to its last use. Bind wires the icon to Consume, Init resets
 * the item for a run, and a use that goes through moves the price on or deactivates the item
 * before PostUse announces it. priceUse links the steps: CanPay checks it, Consume charges it and
 * ShowPrice displays it. Derived items add their own behaviour through Refuses and PostUse.
 */
#include "gameplay/support/BaseSupportItem.h"

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"

namespace game {

namespace {
int HeldOf(SupportResource resource) {
    const PlayerResourcesData& r = PlayerRecords::Instance().playerResources;
    return resource == SupportResource::Coin ? r.coin : r.gem;
}
}  // namespace

void BaseSupportItem::Bind(engine::ui::Widget* root) {
    if (root == nullptr) return;
    icon = root->Find<engine::ui::Button>("Icon");
    groupFree = root->Find("GroupFree");
    groupPrice = root->Find("GroupPrice");
    textPrice = root->Find<engine::ui::Text>("GroupPrice/TextPrice");
    if (icon != nullptr) icon->onClick = [this] { Consume(); };
}

void BaseSupportItem::Init(engine::Component* owner) {
    // waveToken_ is kept from run to run, so a second Init does not register the listener again.
    if (waveToken_ == 0 && owner != nullptr)
        waveToken_ = EventDispatcher::Instance().RegisterListener<EventID::CompleteWave>(owner,
                                                                                        [this] { OnCompleteWave(); });
    countUsed = 0;
    priceUse = row().firstPrice;
    // Active has to come before ShowPrice, which does nothing while the item is inactive.
    Active(true);
    ShowPrice(priceUse);
}

void BaseSupportItem::Active(bool isActive) {
    active_ = isActive;
    if (icon != nullptr) icon->interactable = isActive;
    if (!isActive) {
        if (groupFree != nullptr) groupFree->SetActive(false);
        if (groupPrice != nullptr) groupPrice->SetActive(false);
    }
}

bool BaseSupportItem::CanPay() const {
    // A free use passes with nothing held, since 0 >= 0.
    return HeldOf(row().resource) >= priceUse;
}

bool BaseSupportItem::Consume() {
    if (!active_ || Refuses() || !CanPay()) return false;
    const SupportItemRow& r = row();
    {
        // Paid and stored together: a crash keeps both or neither.
        ProfileSaveBatch batch;
        PlayerRecords& records = PlayerRecords::Instance();
        if (priceUse > 0) {
            if (r.resource == SupportResource::Coin)
                records.playerResources.ConsumeCoin(priceUse);
            else
                records.playerResources.ConsumeGem(priceUse);
        }
        if (r.grenades > 0) records.playerGrenades.Receive(StaticValue::GRENADE_ID_F1, r.grenades);
    }
    ++countUsed;
    // With a limit of 2 and a first price of 0, the first use sets countUsed to 1 and priceUse to
    // laterPrice; the second pays that price, reaches 2 and deactivates the item.
    if (countUsed >= r.limit) {
        Active(false);
    } else {
        priceUse = r.laterPrice;
        ShowPrice(priceUse);
    }
    // Posted last, after the batch has closed, so listeners find the count and price already
    // updated.
    PostUse();
    return true;
}

void BaseSupportItem::ShowPrice(int price) {
    if (!active_) return;
    if (groupFree != nullptr) groupFree->SetActive(price <= 0);
    if (groupPrice != nullptr) groupPrice->SetActive(price > 0);
    if (textPrice != nullptr) textPrice->SetText(engine::Format("{0:n0}", {price}));
    RefreshPrice();
}

void BaseSupportItem::RefreshPrice() {
    if (textPrice != nullptr) textPrice->color = CanPay() ? kColorPayable : StaticValue::colorNotEnoughMoney;
}

}  // namespace game
