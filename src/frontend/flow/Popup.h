#pragma once
// The dialogs of a scene, on one canvas: the notice dialog (yes/no or ok), the reward dialog,
// the toast, the rate dialog, the wait overlay (InstantLoading) and the loading screen
// (Loading). One per scene, reached with Popup::Instance() (made on first use); it goes with its
// scene. The screen is built when something is first shown (or its loading screen, wait overlay
// or canvas asked for): a scene that only asks whether a dialog is up never reads it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "profile/static/RewardData.h"

namespace engine::ui {
class Button;
class Text;
class UiCanvas;
class Widget;
}  // namespace engine::ui

namespace game {

class InstantLoading;
class Loading;
class RewardElement;

class Popup : public engine::Component {
public:
    enum class PopupType { YesNo = 0, Ok = 1 };
    enum class ToastLength { Normal = 0, Long = 1 };

    static constexpr const char* kScreen = "UI/Flow/Popup";
    static constexpr int kSortingOrder = 500;
    static constexpr float kNoticeGainDb = -20.0f;
    static constexpr float kToastSeconds = 2.0f;
    static constexpr float kToastLongSeconds = 3.5f;
    static constexpr int kRewardCells = 5;
    static constexpr const char* kDefaultRewardText = "YOU'VE GOT REWARDS!";

    // The active scene's dialogs (made on first use).
    static Popup* Instance();

    void Awake() override;
    std::string_view TypeName() const override { return "Popup"; }

    // Notice dialog: `content` upper-cased (the title is not shown); YesNo shows yes and no, Ok
    // only ok; each button calls its callback (if any) and closes.
    void Show(std::string_view content, std::string_view title = {}, PopupType type = PopupType::Ok,
              std::function<void()> yesCallback = {}, std::function<void()> noCallback = {});
    void Yes();
    void No();
    // Forgets both callbacks and closes the notice dialog.
    void Hide();
    bool IsShowing() const;

    // The reward dialog: one cell per reward, `content` or "YOU'VE GOT REWARDS!", ok only.
    void ShowReward(const RewardList& rewards, std::optional<std::string> content = std::nullopt,
                    std::function<void()> yesCallback = {});

    void ShowToastMessage(std::string_view content, ToastLength length = ToastLength::Normal);
    bool IsToastShown() const;

    // The rate dialog: "rate" stores that the player rated, closes and opens the store page;
    // "later" only closes.
    void ShowRateUs();
    void GoToRate();
    void HideRate();
    bool IsRateShown() const;

    void ShowInstantLoading(int timeout);
    void HideInstantLoading();
    bool IsInstantLoading() const;

    // Shows the loading screen for Loading::nextScene.
    void ShowLoading();

    // The loading screen, the wait overlay and the canvas (the screen is built first if need be).
    Loading* loading();
    InstantLoading* instantLoading();
    engine::ui::UiCanvas* canvas();

private:
    // Reads the screen and binds its widgets, once.
    void Build();
    void OpenNotice();

    engine::ui::UiCanvas* canvas_ = nullptr;
    engine::ui::Widget* noticePopup_ = nullptr;
    engine::ui::Widget* rewardPopup_ = nullptr;
    engine::ui::Widget* rate_ = nullptr;
    engine::ui::Widget* toast_ = nullptr;
    engine::ui::Button* btnYes_ = nullptr;
    engine::ui::Button* btnNo_ = nullptr;
    engine::ui::Button* btnOk_ = nullptr;
    engine::ui::Text* textContent_ = nullptr;
    engine::ui::Text* textRewardContent_ = nullptr;
    engine::ui::Text* textToastContent_ = nullptr;
    std::vector<RewardElement*> rewardCells_;
    Loading* loading_ = nullptr;
    InstantLoading* instantLoading_ = nullptr;
    std::function<void()> yesCallback_;
    std::function<void()> noCallback_;
    bool built_ = false;
};

}  // namespace game
