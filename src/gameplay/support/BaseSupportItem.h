#pragma once
// One support item of a survival run: an icon that is pressed to use it, a "free" group shown
// while the next use costs nothing and a price group with its price otherwise. A use is checked
// when pressed: a player holding less than the price of the currency (gems, or coins for the
// grenades) gets nothing and pays nothing; otherwise the price and what the item stores in the
// profile are one profile transaction, then the item's event is posted. At its limit of uses the
// item is deactivated for the rest of the run.
#include "engine/core/Math.h"
#include "foundation/EventDispatcher.h"
#include "gameplay/support/SupportItemTable.h"

namespace engine {
class Component;
namespace ui {
class Widget;
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BaseSupportItem {
public:
    // The price's colour while the player can pay it.
    static constexpr engine::Color kColorPayable{1, 0.92f, 0.016f, 1};

    explicit BaseSupportItem(const SupportItemRow& row) : row_(&row) {}
    virtual ~BaseSupportItem() = default;
    BaseSupportItem(const BaseSupportItem&) = delete;
    BaseSupportItem& operator=(const BaseSupportItem&) = delete;

    const SupportItemRow& row() const { return *row_; }

    engine::ui::Button* icon = nullptr;
    engine::ui::Widget* groupFree = nullptr;
    engine::ui::Widget* groupPrice = nullptr;
    engine::ui::Text* textPrice = nullptr;
    int countUsed = 0;  // uses in this survival run
    int priceUse = 0;   // what the next use costs

    // Finds its widgets under `root` ("Icon", "GroupFree", "GroupPrice/TextPrice"); a missing
    // one is left out. A click on the icon is a use.
    virtual void Bind(engine::ui::Widget* root);
    // A new survival run: unused, the first price shown, active. The item hears
    // CompleteWave for as long as `owner` lives (once, however often a run starts).
    virtual void Init(engine::Component* owner);
    virtual void OnCompleteWave() {}
    // A press of the icon; true when the use went through.
    bool Consume();
    virtual void Active(bool isActive);
    bool IsActive() const { return active_; }
    // The player holds at least the next use's price.
    bool CanPay() const;
    // The price's colour for what the player holds now.
    void RefreshPrice();

protected:
    // A use the item refuses whatever the player holds (the booster's second in a wave).
    virtual bool Refuses() const { return false; }
    // Posts the item's event once a use is paid.
    virtual void PostUse() = 0;
    void ShowPrice(int price);

private:
    const SupportItemRow* row_;
    ListenerToken waveToken_ = 0;
    bool active_ = false;
};

// The kinds whose event carries nothing but the use (the bomb, the heal) or the grenades given.
template <SupportKind K>
class SupportItem final : public BaseSupportItem {
public:
    static constexpr const SupportItemRow& kRow = SupportRow(K);
    static_assert(K != SupportKind::Booster, "the booster item posts its type: SupportBooster");

    SupportItem() : BaseSupportItem(kRow) {}

protected:
    void PostUse() override {
        if constexpr (kEventHasParam<kRow.event>)
            EventDispatcher::Instance().PostEvent<kRow.event>(nullptr, kRow.grenades);
        else
            EventDispatcher::Instance().PostEvent<kRow.event>(nullptr);
    }
};

using SupportBomb = SupportItem<SupportKind::Bomb>;
using SupportRestoreHp = SupportItem<SupportKind::RestoreHp>;
using SupportGrenades = SupportItem<SupportKind::Grenades>;

}  // namespace game
