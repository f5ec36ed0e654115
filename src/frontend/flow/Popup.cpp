/*
 * Puts a scene's dialogs on one canvas and routes their buttons. Awake creates only the canvas and
 * the two helper components; the methods that show something call Build first, which on its first
 * run loads the screen, looks up the widgets and wires the clicks. The notice and reward dialogs
 * are one widget with its parts switched on and off, so they share the buttons and the pair of
 * stored callbacks, and opening one replaces the other. Looked-up widgets are checked for null
 * before use, since a lookup may find nothing.
 */
#include "frontend/flow/Popup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/Widget.h"
#include "foundation/Singleton.h"
#include "frontend/flow/InstantLoading.h"
#include "frontend/flow/Loading.h"
#include "frontend/flow/Utility.h"
#include "gameplay/sound/SoundManager.h"
#include "profile/prefs/ProfileManager.h"
#include "progression/rewards/RewardElement.h"

namespace game {

Popup* Popup::Instance() {
    return Singleton<Popup>::Instance();
}

void Popup::Awake() {
    Singleton<Popup>::Claim(this);
    canvas_ = gameObject()->AddComponent<engine::ui::UiCanvas>();
    canvas_->sortingOrder = kSortingOrder;
    loading_ = gameObject()->AddComponent<Loading>();
    instantLoading_ = gameObject()->AddComponent<InstantLoading>();
}

void Popup::Build() {
    if (built_) return;
    // Set before the load, so a screen that fails to load is not tried again; the widget pointers
    // then stay null and the show methods skip them.
    built_ = true;
    engine::ui::Widget* root = canvas_->LoadScreen(kScreen);
    if (root == nullptr) return;
    noticePopup_ = root->Find("Notice");
    rewardPopup_ = root->Find("Notice/Box/Reward");
    rate_ = root->Find("Rate");
    toast_ = root->Find("Toast");
    btnYes_ = root->Find<engine::ui::Button>("Notice/Box/BtnYes");
    btnNo_ = root->Find<engine::ui::Button>("Notice/Box/BtnNo");
    btnOk_ = root->Find<engine::ui::Button>("Notice/Box/BtnOk");
    textContent_ = root->Find<engine::ui::Text>("Notice/Box/Content");
    textRewardContent_ = root->Find<engine::ui::Text>("Notice/Box/Reward/Text");
    textToastContent_ = root->Find<engine::ui::Text>("Toast/Text");
    if (btnYes_ != nullptr) btnYes_->onClick = [this] { Yes(); };
    if (btnNo_ != nullptr) btnNo_->onClick = [this] { No(); };
    // Ok takes the yes path, so a dialog with only this button acts through yesCallback, and a
    // noCallback passed with it has no visible button to run it.
    if (btnOk_ != nullptr) btnOk_->onClick = [this] { Yes(); };
    if (auto* b = root->Find<engine::ui::Button>("Rate/Box/BtnRate")) b->onClick = [this] { GoToRate(); };
    if (auto* b = root->Find<engine::ui::Button>("Rate/Box/BtnLater")) b->onClick = [this] { HideRate(); };
    if (engine::ui::Widget* cells = root->Find("Notice/Box/Reward/Cells")) {
        for (int i = 0; i < kRewardCells; ++i) {
            auto* cell = cells->Add<RewardElement>();
            cell->SetName("Cell" + std::to_string(i));
            rewardCells_.push_back(cell);
        }
    }
    // IsShowing, IsToastShown and IsRateShown read the widgets' own active flags, so these must
    // start switched off.
    for (engine::ui::Widget* w : {noticePopup_, rate_, toast_})
        if (w != nullptr) w->SetActive(false);
    loading_->Bind(root->Find("Loading"));
    instantLoading_->Bind(root->Find("InstantLoading"));
}

Loading* Popup::loading() {
    Build();
    return loading_;
}

InstantLoading* Popup::instantLoading() {
    Build();
    return instantLoading_;
}

engine::ui::UiCanvas* Popup::canvas() {
    Build();
    return canvas_;
}

void Popup::OpenNotice() {
    if (noticePopup_ != nullptr) noticePopup_->SetActive(true);
}

void Popup::Show(std::string_view content, std::string_view title, PopupType type, std::function<void()> yesCallback,
                 std::function<void()> noCallback) {
    (void)title;  // the dialog shows no title
    Build();
    if (textContent_ != nullptr) {
        // ShowReward switches this text off, so it has to come back on here, just as the reward
        // box is switched off below.
        textContent_->SetActive(true);
        textContent_->SetText(Utility::ToUpper(content));
    }
    yesCallback_ = std::move(yesCallback);
    noCallback_ = std::move(noCallback);
    bool yesNo = type == PopupType::YesNo;
    if (btnYes_ != nullptr) btnYes_->SetActive(yesNo);
    if (btnNo_ != nullptr) btnNo_->SetActive(yesNo);
    if (btnOk_ != nullptr) btnOk_->SetActive(!yesNo);
    if (rewardPopup_ != nullptr) rewardPopup_->SetActive(false);
    OpenNotice();
    SoundManager::PlaySfx("sfx_show_dialog", kNoticeGainDb);
}

void Popup::Yes() {
    // The callback is moved out before Hide, which clears both, and runs after it. A callback that
    // opens another notice therefore finds the old one closed, and the new dialog and its
    // callbacks are kept. No follows the same order.
    std::function<void()> callback = std::move(yesCallback_);
    Hide();
    if (callback) callback();
}

void Popup::No() {
    std::function<void()> callback = std::move(noCallback_);
    Hide();
    if (callback) callback();
}

void Popup::Hide() {
    yesCallback_ = nullptr;
    noCallback_ = nullptr;
    if (noticePopup_ != nullptr) noticePopup_->SetActive(false);
}

bool Popup::IsShowing() const {
    return noticePopup_ != nullptr && noticePopup_->activeSelf();
}

void Popup::ShowReward(const RewardList& rewards, std::optional<std::string> content,
                       std::function<void()> yesCallback) {
    Build();
    if (textContent_ != nullptr) textContent_->SetActive(false);
    if (textRewardContent_ != nullptr) textRewardContent_->SetText(content ? *content : kDefaultRewardText);
    if (btnYes_ != nullptr) btnYes_->SetActive(false);
    if (btnNo_ != nullptr) btnNo_->SetActive(false);
    if (btnOk_ != nullptr) btnOk_->SetActive(true);
    yesCallback_ = std::move(yesCallback);
    noCallback_ = nullptr;
    // Cells beyond the list are hidden: with 2 rewards, cells 0 and 1 are filled and cells 2 to 4
    // switched off. Rewards past the fifth have no cell and are not shown.
    for (size_t i = 0; i < rewardCells_.size(); ++i) {
        bool used = i < rewards.size();
        rewardCells_[i]->SetActive(used);
        if (used) rewardCells_[i]->SetInformation(rewards[i], false);
    }
    if (rewardPopup_ != nullptr) rewardPopup_->SetActive(true);
    OpenNotice();
    SoundManager::PlaySfx("sfx_get_reward", 0.0f);
}

void Popup::ShowToastMessage(std::string_view content, ToastLength length) {
    Build();
    if (textToastContent_ != nullptr) textToastContent_->SetText(Utility::ToUpper(content));
    if (toast_ == nullptr) return;
    toast_->SetActive(true);
    // Cancels the hide left over from an earlier toast; otherwise a message shown 1.5 seconds into
    // a 2 second toast would vanish after half a second.
    CancelInvoke("HideToast");
    Invoke("HideToast", length == ToastLength::Long ? kToastLongSeconds : kToastSeconds,
           [this] { toast_->SetActive(false); });
}

bool Popup::IsToastShown() const {
    return toast_ != nullptr && toast_->activeSelf();
}

void Popup::ShowRateUs() {
    Build();
    if (rate_ != nullptr) rate_->SetActive(true);
}

void Popup::GoToRate() {
    SoundManager::PlaySfxClick();
    // The choice is stored only when the profile is ready, but the store opens either way.
    if (ProfileManager::IsReady()) {
        ProfileManager::userProfile().isNoLongerRate.Set(true);
        ProfileManager::SaveAll();
    }
    if (rate_ != nullptr) rate_->SetActive(false);
    Utility::OpenStore();
}

void Popup::HideRate() {
    SoundManager::PlaySfxClick();
    if (rate_ != nullptr) rate_->SetActive(false);
}

bool Popup::IsRateShown() const {
    return rate_ != nullptr && rate_->activeSelf();
}

void Popup::ShowInstantLoading(int timeout) {
    Build();
    instantLoading_->Show(timeout);
}

void Popup::HideInstantLoading() {
    // No Build is needed here: the helper exists since Awake and accepts a null root, so hiding
    // the overlay, or asking whether it is up, does not load the screen.
    instantLoading_->Hide();
}

bool Popup::IsInstantLoading() const {
    return instantLoading_->IsShown();
}

void Popup::ShowLoading() {
    Build();
    loading_->Show();
}

}  // namespace game
