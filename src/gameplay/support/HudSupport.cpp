/*
 * Carries the support table's rows to the items that play them: OnBind and Init walk the table,
 * and Item maps a row's kind to its member. The screen stays hidden from binding until Init starts
 * a run.
 */
#include "gameplay/support/HudSupport.h"

#include <string>

#include "engine/core/Component.h"

namespace game {

BaseSupportItem& HudSupport::Item(SupportKind kind) {
    switch (kind) {
        case SupportKind::Bomb:
            return bomb;
        case SupportKind::RestoreHp:
            return restoreHp;
        case SupportKind::Grenades:
            return grenades;
        case SupportKind::Booster:
            // Booster leaves the switch for the return below, which also gives a value outside the
            // enum a result.
            break;
    }
    return booster;
}

void HudSupport::OnBind() {
    for (const SupportItemRow& r : kSupportItemTable)
        Item(r.kind).Bind(Find(std::string(kItemsPath) + "/" + r.widget));
    Show(false);
}

void HudSupport::Init() {
    // Registered once for all runs; without listening_ each Init would add four more listeners.
    if (!listening_ && owner() != nullptr) {
        listening_ = true;
        auto& bus = EventDispatcher::Instance();
        auto refresh = [this](int) { RefreshPrices(); };
        bus.RegisterListener<EventID::ReceiveCoin>(owner(), refresh);
        bus.RegisterListener<EventID::ConsumeCoin>(owner(), refresh);
        bus.RegisterListener<EventID::ReceiveGem>(owner(), refresh);
        bus.RegisterListener<EventID::ConsumeGem>(owner(), refresh);
    }
    for (const SupportItemRow& r : kSupportItemTable) Item(r.kind).Init(owner());
    Show(true);
}

void HudSupport::RefreshPrices() {
    for (const SupportItemRow& r : kSupportItemTable) Item(r.kind).RefreshPrice();
}

}  // namespace game
