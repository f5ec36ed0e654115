/*
 * Runs the revive offer as a popup with three ways out: pay gems, close it, or let the countdown
 * reach its end. Open prepares the widgets and starts a named coroutine on the owner; the
 * coroutine finishes in Close, the same path as the close button, which posts GameEnd. ReviveByGem
 * stops the coroutine instead, restores time and units, takes the gems and posts its own event.
 */
#include "gameplay/hud/HudSaveMe.h"

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/EventDispatcher.h"
#include "gameplay/GameController.h"
#include "gameplay/campaign/CampaignRules.h"
#include "level/SlowMotion.h"
#include "profile/prefs/ProfileManager.h"
#include "profile/records/PlayerRecords.h"

namespace game {

namespace {
constexpr const char* kCountDown = "SaveMeCountDown";
}

void HudSaveMe::OnBind() {
    if (auto* b = FindButton("Popup/BtnReviveByGem")) b->onClick = [this] { ReviveByGem(); };
    if (auto* b = FindButton("Popup/BtnWatchAds")) b->onClick = [this] { WatchAds(); };
    if (auto* b = FindButton("Popup/BtnClose")) b->onClick = [this] { Close(); };
    Show(false);
}

void HudSaveMe::Open(float progress) {
    // A popup without a tree returns here, before the in-game controls are hidden, so they stay
    // usable.
    if (!Load()) return;
    progress = engine::mathf::Clamp01(progress);
    if (activeIngameUI) activeIngameUI(false);
    const int price = CampaignRules::kRevivePrice;
    const bool enough = PlayerRecords::Instance().playerResources.gem >= price;
    if (auto* t = FindText("Popup/BtnReviveByGem/TextPrice")) {
        t->SetText(engine::Format("{0:n0}", {price}));
        t->color = enough ? colorEnoughCoin : NotEnoughColor();
    }
    if (auto* b = FindButton("Popup/BtnReviveByGem")) b->interactable = enough;
    if (auto* b = FindButton("Popup/BtnWatchAds")) b->interactable = true;
    if (auto* bar = FindImage("Popup/Progress")) bar->SetFillAmount(progress);
    // The head moves with the fill: progress 0.4 puts it at 0.4 * 500 = 200 px.
    if (auto* head = Find("Popup/Progress/Head")) head->anchoredPosition.x = progress * kHeadTravel;
    Show(true);
    // A countdown left from an earlier Open is stopped first, so the two do not run side by side.
    StopCountDown();
    counting_ = true;
    if (owner() != nullptr) owner()->StartCoroutine(CountDown(), kCountDown);
}

engine::Coroutine HudSaveMe::CountDown() {
    // With timeOut at 10 the numbers 10 down to 1 each get one wait, and Close follows the last; a
    // timeOut of 0 closes at once.
    for (int s = timeOut; s >= 1; --s) {
        shown_ = s;
        if (auto* t = FindText("Popup/TextCountDown")) {
            t->SetText(std::to_string(s));
            // Shown again so its appear animation plays once per second.
            t->SetActive(false);
            t->SetActive(true);
        }
        co_await engine::Wait(1.0);
    }
    counting_ = false;
    Close();
}

void HudSaveMe::StopCountDown() {
    if (owner() != nullptr) owner()->StopCoroutine(kCountDown);
    counting_ = false;
}

void HudSaveMe::Close() {
    // Once the popup is hidden a further call stops here, so one opening does not post GameEnd
    // twice.
    if (!IsShown()) return;
    if (activeIngameUI) activeIngameUI(true);
    PlayClick();
    StopCountDown();
    Show(false);
    EventDispatcher::Instance().PostEvent<EventID::GameEnd>(nullptr, false);
}

void HudSaveMe::ReviveByGem() {
    if (!IsShown()) return;
    auto& resources = PlayerRecords::Instance().playerResources;
    // Checked at press time: the gems may have changed since the popup opened.
    if (resources.gem < CampaignRules::kRevivePrice) return;
    PlayClick();
    // A paid revive must not be ended by the countdown it interrupted.
    StopCountDown();
    // Hiding comes before the payment: a repeated press then fails the IsShown test and cannot
    // charge again.
    Show(false);
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(SlowMotion::kPhysicsStep);
    if (GameController* gc = GameController::Current()) gc->SetActiveAllUnits(true);
    {
        // Paid for: on disk before the soldier stands up again.
        ProfileSaveBatch paid;
        resources.ConsumeGem(CampaignRules::kRevivePrice);
    }
    if (activeIngameUI) activeIngameUI(true);
    EventDispatcher::Instance().PostEvent<EventID::ReviveByGem>(nullptr);
}

void HudSaveMe::WatchAds() {
    PlayClick();
    // No advert is shown from a run; the button only spends itself and the countdown goes on.
    if (auto* b = FindButton("Popup/BtnWatchAds")) b->interactable = false;
}

}  // namespace game
