#pragma once
// The built-in player spending at the main menu: while SpendingPolicy names a purchase it can
// pay for, it opens that purchase's panel (the weapons panel, the soldier panel or the skill
// tree) from the main panel, picks the tab and the weapon or skill, and presses the button, all
// as clicks of a hand (ScreenClicks); after each press it checks that the records changed (a
// press that spends nothing ends the shopping, so it always ends). With nothing more to buy it
// goes back to the main panel and is done.
#include <functional>
#include <string>
#include <vector>

#include "bot/SpendingPolicy.h"
#include "engine/core/Component.h"

namespace game {

struct ShoppingResult {
    std::vector<SpendAction> bought;
    bool stuck = false;  // a press that should have spent did not, or a button was missing
    std::string why;     // what went wrong when stuck

    // [{"panel":"Weapons","button":"Upgrade","id":0,"price":840},...]
    std::string BoughtJson() const;
};

class Shopper : public engine::Component {
public:
    // Frames between two presses: the panel settles and the press lands.
    static constexpr int kLookFrames = 8;
    // Presses without a purchase after which the shopping gives up (a panel that will not open).
    static constexpr int kPressesPerPurchase = 12;

    // Called once, on the frame the shopping ends (back on the main panel).
    std::function<void(const ShoppingResult&)> onDone;

    bool done() const { return step_ == Step::Done; }
    const ShoppingResult& result() const { return result_; }

    void Update() override;
    std::string_view TypeName() const override { return "Shopper"; }

private:
    enum class Step { Decide, Panel, Tab, Item, Press, Check, Leave, Done };

    bool OpenPanel();
    bool ShowItem();
    void Fail(const std::string& why);
    void Finish();

    Step step_ = Step::Decide;
    int wait_ = kLookFrames;
    int presses_ = 0;  // presses since the last purchase
    SpendAction action_;
    SpendingState before_;
    ShoppingResult result_;
};

}  // namespace game
