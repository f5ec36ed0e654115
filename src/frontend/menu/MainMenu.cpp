/*
 * Builds the menu scene and runs its hub, whose panels are screens on one canvas. Awake binds the
 * screens and wires the buttons, Start starts the header and the map and then opens the panel the
 * stored navigation asks for, and the Show methods switch panels and record the current one in
 * currentScene. Back reads that value and what is open to choose one step back. The tournament
 * works through answers that arrive later: each callback first checks that the menu still lives
 * and still waits, then brings the date up to date before it opens the ranking or charges an
 * entry.
 */
#include "frontend/menu/MainMenu.h"

#include <algorithm>
#include <map>
#include <vector>

#include "frontend/settings/Setting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputNames.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "foundation/EventDispatcher.h"
#include "foundation/StaticValue.h"
#include "gameplay/hud/HudNavigation.h"
#include "weapons/preview/DevazPreview.h"
#include "weapons/preview/PreviewStage.h"
#include "level/MapUtils.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "progression/rewards/ProfileStartup.h"
#include "progression/upgrades/SkillPurchases.h"
#include "frontend/tournament/TournamentClock.h"
#include "online/MasterInfo.h"

namespace game {

MainMenu* MainMenu::Current() {
    return engine::SceneManager::ActiveScene().FindObjectOfType<MainMenu>(false);
}

void MainMenu::Awake() {
    // The time scale is global, so a pause or slow motion left by the scene before could otherwise
    // carry into the menu.
    engine::Time::SetTimeScale(1);
    canvas_ = GetComponent<engine::ui::UiCanvas>();
    // RegisterMenuScene adds the canvas ahead of this component; the fallback serves a menu object
    // made without one.
    if (canvas_ == nullptr) canvas_ = gameObject()->AddComponent<engine::ui::UiCanvas>();
    engine::ui::Widget* main = canvas_->LoadScreen(kScreenMain);
    if (main != nullptr) {
        panelMainMenu.Bind(main->Find("PanelMainMenu"), this);
        panelSelectStage.Bind(main->Find("PanelSelectStage"), this);
        // The chooser and panelSelectStage share one widget: the plain screen switches it on and
        // off, the chooser works with what is inside.
        mapChooser.Bind(main->Find("PanelSelectStage"), this);
        header.Bind(main->Find("Header"), this);
    }
    // The stage panel and the dialog are made when first shown, the dialog over the panel.
    stageInformation.BindOnFirstUse(
        [this]() -> engine::ui::Widget* {
            engine::ui::Widget* panel = canvas_->LoadScreen(kScreenStageInformation);
            // Taking the dialog's screen out and adding it again puts it after the panel just
            // loaded, and so on top. A dialog not made yet has no root and needs no move, as it
            // will be loaded later than the panel.
            if (engine::ui::Widget* top = dialog.root()) canvas_->AddScreen(canvas_->RemoveScreen(top));
            return panel;
        },
        this);
    // The upgrade panels, made when first opened under the dialog.
    for (HudScreen* panel : {static_cast<HudScreen*>(&upgradeSoldier), static_cast<HudScreen*>(&upgradeSkill)}) {
        const char* screen =
            panel == &upgradeSoldier ? UpgradeSoldierController::kScreen : UpgradeSkillController::kScreen;
        // The loader runs after this loop has ended, so it captures the screen name by value and
        // not the loop's variables by reference.
        panel->BindOnFirstUse(
            [this, screen]() -> engine::ui::Widget* {
                engine::ui::Widget* loaded = canvas_->LoadScreen(screen);
                if (engine::ui::Widget* top = dialog.root()) canvas_->AddScreen(canvas_->RemoveScreen(top));
                return loaded;
            },
            this);
    }
    upgradeSoldier.onBack = [this] { Back(); };
    upgradeSoldier.onShowSkillTree = [this] { ShowSkillTree(); };
    upgradeSkill.onBack = [this] { Back(); };
    dialog.BindOnFirstUse([this] { return canvas_->LoadScreen(kScreenDialog); }, this);
    upgradeWeapon.BindOnFirstUse(
        [this]() -> engine::ui::Widget* {
            engine::ui::Widget* panel = canvas_->LoadScreen(kScreenUpgradeWeapon);
            if (engine::ui::Widget* top = dialog.root()) canvas_->AddScreen(canvas_->RemoveScreen(top));
            return panel;
        },
        this);
    upgradeWeapon.onBack = [this] { Back(); };
    hudTournament.BindOnFirstUse(
        [this]() -> engine::ui::Widget* {
            engine::ui::Widget* panel = canvas_->LoadScreen(HudTournamentRanking::kScreen);
            if (engine::ui::Widget* top = dialog.root()) canvas_->AddScreen(canvas_->RemoveScreen(top));
            return panel;
        },
        this);
    hudTournament.onBack = [this] { Back(); };
    hudTournament.onClaimed = [this] { CheckAllNotifications(); };
    upgradeWeapon.onPreviewWeapon = [this](WeaponTab tab, int id) { PreviewWeapon(tab, id); };
    // The cast gives null for any other kind of host, which then keeps its own way of showing
    // dialogs. For the default host this menu lends its dialog here and takes it back in
    // OnDestroy.
    defaultHost_ = dynamic_cast<DefaultMenuHost*>(&MenuHost::Current());
    if (defaultHost_ != nullptr) defaultHost_->dialog = &dialog;

    if (main != nullptr) {
        // The order matters: the table sets each button, the tournament's rule then overrides its
        // own button, and only after both can CentreShownRows tell which buttons are shown.
        for (const PanelButton& b : kPanelButtons)
            if (engine::ui::Widget* w = main->Find(b.path)) w->SetActive(b.exists);
        if (engine::ui::Widget* w = main->Find("PanelMainMenu/Buttons/BtnTournament"))
            w->SetActive(IsAvailablePlayTournament());
        if (engine::ui::Widget* buttons = main->Find("PanelMainMenu/Buttons")) CentreShownRows(*buttons);
        if (auto* b = main->Find<engine::ui::Button>("PanelMainMenu/Buttons/BtnCampaign")) b->onClick = [this] {
            ShowCampaign();
        };
        if (auto* b = main->Find<engine::ui::Button>("PanelMainMenu/Buttons/BtnWeapons")) b->onClick = [this] {
            ShowWeapon();
        };
        if (auto* b = main->Find<engine::ui::Button>("PanelMainMenu/Buttons/BtnSoldier")) b->onClick = [this] {
            ShowSoldiers();
        };
        if (auto* b = main->Find<engine::ui::Button>("PanelMainMenu/Buttons/BtnSkillTree")) b->onClick = [this] {
            ShowSkillTree();
        };
        if (auto* b = main->Find<engine::ui::Button>("PanelMainMenu/Buttons/BtnSurvival")) b->onClick = [this] {
            PlaySurvival();
        };
        if (auto* b = main->Find<engine::ui::Button>("PanelMainMenu/Buttons/BtnTournament")) b->onClick = [this] {
            ShowTournament();
        };
        if (auto* b = main->Find<engine::ui::Button>("PanelMainMenu/BtnExit")) b->onClick = [] {
            MenuHost::Current().PlayClick();
            MenuHost::Current().Confirm(kExitText, kExitTitle, [] { MenuHost::Current().Quit(); }, nullptr);
        };
        if (auto* b = main->Find<engine::ui::Button>("PanelSelectStage/BtnBack")) b->onClick = [this] { Back(); };
        if (auto* b = main->Find<engine::ui::Button>("PanelMainMenu/BtnSetting")) b->onClick = [] {
            MenuHost::Current().PlayClick();
            Setting::Open();
        };
    }
    EventDispatcher::Instance().RegisterListener<EventID::ClickStartTournament>(
        this, [this](int price) { StartChallenge(price); });
    EventDispatcher::Instance().RegisterListener<EventID::ClaimTournamentRankReward>(
        this, [this](TournamentRank) { CheckAllNotifications(); });
    // Away from the main panel only the flag is kept; ShowMainMenu calls ShowPendingNotices, which
    // raises the notice then.
    EventDispatcher::Instance().RegisterListener<EventID::NewVersionAvailable>(this, [this] {
        isNewVersionAvailable = true;
        if (currentScene == SceneMenu::Main) ShowPendingNotices();
    });
}

void MainMenu::Start() {
    MenuHost& host = MenuHost::Current();
    host.StopAllSfx();
    host.PlayMusic(StaticValue::SOUND_MUSIC_MENU);
    header.Start();
    mapChooser.Start(&stageInformation);
    // With an answer of the date service in hand, the stored week and day follow it.
    if (MasterInfo::Instance().Response()) CheckTournamentDate(MasterInfo::Instance());
    // This comes last because it can open the world map at once, which needs the chooser started
    // and given its stage panel.
    ApplyNavigation();
}

// The step is measured from the loaded layout, hidden buttons included, so this belongs after
// loading and before anything else moves the buttons; a second call could measure a different
// step. Take x positions -300, -100, 100 and 300: the step is 600 / 3 = 200. With three buttons
// shown they land on -200, 0 and 200, with two on -100 and 100.
void MainMenu::CentreShownRows(engine::ui::Widget& buttons) {
    // The buttons of a row keep the row's spacing and sit centred, whatever of the row is shown.
    std::map<float, std::vector<engine::ui::Widget*>> rows;
    // The exact y value is the key, so buttons meant as one row must have equal y; even a tiny
    // difference splits them into two rows.
    for (const auto& child : buttons.children()) rows[child->anchoredPosition.y].push_back(child.get());
    for (auto& [y, row] : rows) {
        std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->anchoredPosition.x < b->anchoredPosition.x; });
        // A single button, or a row whose buttons all share one x, has no spacing to measure and
        // stays where the layout put it. For a single one the division below would also be by
        // zero.
        if (row.size() < 2 || row.back()->anchoredPosition.x == row.front()->anchoredPosition.x) continue;
        const float step = (row.back()->anchoredPosition.x - row.front()->anchoredPosition.x) / static_cast<float>(row.size() - 1);
        std::vector<engine::ui::Widget*> shown;
        for (engine::ui::Widget* w : row)
            if (w->activeSelf()) shown.push_back(w);
        // With nothing shown the body never runs, so the unsigned size minus one cannot wrap
        // around.
        for (size_t i = 0; i < shown.size(); ++i)
            shown[i]->anchoredPosition.x = (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * step;
    }
}

void MainMenu::ApplyNavigation() {
    // The request is copied and cleared before it is acted on, so a later entry to the menu starts
    // on the main panel unless something asks again.
    const MainMenuNavigation navigation = HudNavigation::mainMenu;
    HudNavigation::mainMenu = MainMenuNavigation::None;
    switch (navigation) {
        case MainMenuNavigation::OpenWorldMap:
            ShowCampaign();
            break;
        case MainMenuNavigation::ShowUpgradeWeapon:
            ShowWeapon();
            break;
        case MainMenuNavigation::ShowUpgradeSoldier:
            ShowSoldiers();
            break;
        case MainMenuNavigation::ShowUpgradeSkill:
            ShowSkillTree();
            break;
        case MainMenuNavigation::None:
            ShowMainMenu();
            break;
    }
}

void MainMenu::Update() {
    if (engine::Input::GetButtonDown(engine::InputNames::kBack)) Back();
    hudTournament.Tick();
}

void MainMenu::OnDestroy() {
    // The comparison leaves the pointer alone when another menu has lent its own dialog in the
    // meantime. Without the reset the host would keep a pointer into this destroyed component.
    if (defaultHost_ != nullptr && defaultHost_->dialog == &dialog) defaultHost_->dialog = nullptr;
}

// The common way back for Back, CloseTournament and a plain start. It closes every other panel
// without asking which was open, so a new panel has to be added to this list too.
void MainMenu::ShowMainMenu() {
    panelSelectStage.Show(false);
    stageInformation.Close();
    CloseWeaponPanel();
    upgradeSoldier.Close();
    upgradeSkill.Close();
    hudTournament.Close();
    panelMainMenu.Show(true);
    currentScene = SceneMenu::Main;
    ShowPendingNotices();
    CheckAllNotifications();
}

void MainMenu::ShowPendingNotices() {
    MenuHost& host = MenuHost::Current();
    // This check has to come before TakeNotice, which hands its text out once: taken while another
    // dialog is up, the text would be lost. A call shows one notice at most, so after a profile
    // notice the version notice waits for a later call, its flag still set.
    if (host.IsDialogShown()) return;
    // What start-up found wrong with the saved profile and did about it, shown once.
    if (std::string profile = ProfileStartup::TakeNotice(); !profile.empty()) {
        host.Notice(profile, kProfileNoticeTitle, {});
        return;
    }
    if (!isNewVersionAvailable) return;
    host.Notice(kNewVersionText, kNewVersionTitle, [this] {
        isNewVersionAvailable = false;
        MenuHost::Current().OpenStore();
    });
}

void MainMenu::ShowCampaign() {
    panelMainMenu.Show(false);
    panelSelectStage.Show(true);
    currentScene = SceneMenu::Campaign;
    MenuHost::Current().PlayClick();
    mapChooser.OnShown();
    // The main panel's buttons are hidden by now, so the focus of keyboard and gamepad has to move
    // into the map.
    if (canvas_ != nullptr) canvas_->SetNavigationFocus(mapChooser.FirstFocus());
}

void MainMenu::ShowWeapon() {
    panelMainMenu.Show(false);
    panelSelectStage.Show(false);
    upgradeSoldier.Close();
    upgradeSkill.Close();
    currentScene = SceneMenu::Weapons;
    MenuHost::Current().PlayClick();
    // Open comes before Find because the panel's screen is loaded on first use; earlier there
    // would be no tab to focus.
    upgradeWeapon.Open();
    if (canvas_ != nullptr) canvas_->SetNavigationFocus(upgradeWeapon.Find(UpgradeWeaponController::kTabPaths[0]));
}

void MainMenu::CloseWeaponPanel() {
    upgradeWeapon.Close();
    // There is no stage until a weapon has been previewed, so null is a normal case here.
    if (PreviewStage* stage = PreviewStage::Of(*gameObject()->scene())) stage->Hide();
}

void MainMenu::PreviewWeapon(WeaponTab tab, int id) {
    engine::Scene& scene = *gameObject()->scene();
    PreviewStage* stage = PreviewStage::Of(scene);
    if (stage == nullptr) {
        // The live preview is built the first time the weapons panel shows a weapon, drawn by
        // the panel's frame in its place among the widgets (dialogs and toasts stay on top).
        engine::ui::Widget* frame = upgradeWeapon.Find(UpgradeWeaponController::kPreviewPath);
        if (frame == nullptr) return;
        PreviewStage::Create(scene, frame->WorldRect());
        // The stage is looked up again because it may still be absent after Create; the weapons
        // panel then works on without a live preview.
        stage = PreviewStage::Of(scene);
        if (stage == nullptr) return;
        stage->HostIn(*frame);
    }
    stage->Show();
    DevazPreview* soldier = stage->soldier();
    // A negative id only skips the equipping: the stage is already shown, and the soldier keeps
    // what he held.
    if (soldier == nullptr || id < 0) return;
    switch (tab) {
        // Both tabs pass just the id to EquipGun, so an id must name one gun across rifles and
        // specials together.
        case WeaponTab::Rifle:
        case WeaponTab::Special:
            soldier->EquipGun(id);
            break;
        case WeaponTab::Grenade:
            soldier->EquipGrenade(id);
            break;
        case WeaponTab::MeleeWeapon:
            soldier->EquipMeleeWeapon(id);
            break;
        case WeaponTab::None:
            break;
    }
}

// Back also comes here from the skill tree, which is why that panel is closed along with the
// weapons.
void MainMenu::ShowSoldiers() {
    panelMainMenu.Show(false);
    panelSelectStage.Show(false);
    CloseWeaponPanel();
    upgradeSkill.Close();
    currentScene = SceneMenu::Soldier;
    MenuHost::Current().PlayClick();
    upgradeSoldier.Open();
}

void MainMenu::ShowSkillTree() {
    panelMainMenu.Show(false);
    CloseWeaponPanel();
    upgradeSoldier.Close();
    currentScene = SceneMenu::SkillTree;
    MenuHost::Current().PlayClick();
    // The event is posted before the panel opens, so on a first visit its widgets may not exist
    // yet when a listener runs.
    if (GameData::Instance().isShowingTutorial)
        EventDispatcher::Instance().PostEvent<EventID::SubStepEnterSkillTree>(nullptr);
    upgradeSkill.Open();
}

// Works out each badge anew from the current data, so it can be repeated after any change, as
// after a claimed reward. A badge missing from the layout is skipped. Paths start with "MainMenu/"
// because the search begins at the canvas, above the screen.
void MainMenu::CheckAllNotifications() {
    // The badges of the quests and daily-gift panels, which are not in this build, stay hidden.
    for (const char* badge : {"PanelMainMenu/Buttons/BtnQuests/Noti", "PanelMainMenu/Buttons/BtnDailyGift/Noti"})
        if (engine::ui::Widget* w = canvas_ != nullptr ? canvas_->Find(std::string("MainMenu/") + badge) : nullptr)
            w->SetActive(false);
    // The tournament: the tier rewards of this season that can be claimed.
    if (engine::ui::Widget* w =
            canvas_ != nullptr ? canvas_->Find("MainMenu/PanelMainMenu/Buttons/BtnTournament/Noti") : nullptr) {
        // A locked tournament counts as 0 without asking the ranking screen, which hides the
        // badge.
        const int claimable = IsAvailablePlayTournament() ? hudTournament.GetUnclaimRankRewards() : 0;
        w->SetActive(claimable > 0);
        if (auto* number = w->Find<engine::ui::Text>("Number")) number->SetText(std::to_string(claimable));
    }
    // Weapons: an owned gun marked new.
    if (engine::ui::Widget* w = canvas_ != nullptr ? canvas_->Find("MainMenu/PanelMainMenu/Buttons/BtnWeapons/Noti")
                                                   : nullptr)
        w->SetActive(TabHasNewWeapon(WeaponTab::Rifle) || TabHasNewWeapon(WeaponTab::Special));
    // The soldier's badge: the unspent skill points of all soldiers.
    int unused = 0;
    // The badge carries one sum: soldiers with 2 and 3 unspent points show 5.
    for (const auto& [id, soldier] : PlayerRecords::Instance().playerDevaz) unused += RemainingSkillPoints(id);
    if (engine::ui::Widget* w =
            canvas_ != nullptr ? canvas_->Find("MainMenu/PanelMainMenu/Buttons/BtnSoldier/Noti") : nullptr) {
        w->SetActive(unused > 0);
        if (auto* number = w->Find<engine::ui::Text>("Number")) number->SetText(std::to_string(unused));
    }
}

// Collects what is open into a MenuBackState, lets DecideBack choose a single action and carries
// it out, so one press undoes one step. The order of precedence lives in DecideBack, not here.
void MainMenu::Back() {
    MenuHost& host = MenuHost::Current();
    MenuBackState state;
    state.tutorialRunning = GameData::Instance().isShowingTutorial;
    state.waitingAnswer = IsWaitingTournamentAnswer();
    state.dialogShown = host.IsDialogShown();
    state.stagePanelOpen = stageInformation.IsShown();
    Setting* setting = gameObject()->scene() ? gameObject()->scene()->FindObjectOfType<Setting>() : nullptr;
    // A key the controls page waits for is the page's own (Escape cancels the wait there).
    if (setting != nullptr && setting->IsCapturing()) return;
    state.settingsOpen = setting != nullptr && setting->IsShown();
    state.current = currentScene;
    const MenuBackAction action = DecideBack(state);
    // Leaving before the click keeps a press that does nothing silent.
    if (action == MenuBackAction::Ignore) return;
    host.PlayClick();
    switch (action) {
        case MenuBackAction::Ignore:
            break;
        case MenuBackAction::HideDialog:
            host.HideDialog();
            break;
        case MenuBackAction::CloseSettings:
            // `setting` can be null, so DecideBack may return this action only when settingsOpen
            // was true.
            setting->Hide();
            break;
        case MenuBackAction::CloseStagePanel:
            stageInformation.Close();
            break;
        case MenuBackAction::CloseWorldMap:
        case MenuBackAction::CloseWeapons:
        case MenuBackAction::ClosePanel:
            ShowMainMenu();
            break;
        // The skill tree leads back to the soldiers even when it was opened straight from the main
        // panel; a second press then reaches the main panel.
        case MenuBackAction::CloseSkillTree:
            ShowSoldiers();
            break;
        case MenuBackAction::AskExit:
            host.Confirm(kExitText, kExitTitle, [] { MenuHost::Current().Quit(); }, nullptr);
            break;
    }
}

void MainMenu::PlaySurvival() {
    MenuHost& host = MenuHost::Current();
    host.PlayClick();
    GameData& data = GameData::Instance();
    data.mode = GameMode::Survival;
    // GameData outlives the scene, so the flag left by an earlier tournament run has to be cleared
    // or this run would count as one too.
    data.isTournamentRun = false;
    host.LoadSceneWithLoading(StaticValue::SCENE_GAME_PLAY);
}

bool MainMenu::IsAvailablePlayTournament() {
    // The first flag stands for Normal. An empty list, a stage with no progress, leaves the
    // tournament locked.
    const std::vector<bool> flags = PlayerRecords::Instance().playerCampaignStageProgress.GetProgress(kTournamentStage);
    return !flags.empty() && flags[0];
}

const TournamentBoard& MainMenu::Board() const {
    // A static board keeps the returned reference valid after the call; ShowTournament stores its
    // address in the ranking screen.
    static const LocalTournamentBoard local;
    return tournamentBoard != nullptr ? *tournamentBoard : local;
}

void MainMenu::ShowTournament() {
    MenuHost& host = MenuHost::Current();
    host.PlayClick();
    if (!IsAvailablePlayTournament() || IsWaitingTournamentAnswer()) return;
    // Set before the request because the callback drops its answer when the flag is false, and
    // because it makes further presses return early while the answer is due.
    fetchingTournament_ = true;
    host.ShowWait(kWaitSeconds);
    std::weak_ptr<int> alive = alive_;
    MasterInfo::Instance().StartGetData(false, [this, alive](const std::optional<MasterInfoResponse>& response) {
        // The expiry test must stand first: once the menu is gone `this` dangles, and reading
        // fetchingTournament_ would touch freed memory.
        if (alive.expired() || !fetchingTournament_) return;
        fetchingTournament_ = false;
        MenuHost& host = MenuHost::Current();
        host.HideWait();
        if (!response) {
            host.ToastLong(kFetchingFailed);
            return;
        }
        // The stored week and day are brought in line with the answer before the ranking screen
        // opens and fills itself from them.
        CheckTournamentDate(MasterInfo::Instance());
        panelMainMenu.Show(false);
        currentScene = SceneMenu::Tournament;
        // The board is set before Open, so the screen and the entries passed to it come from the
        // same source.
        hudTournament.board = &Board();
        hudTournament.Open(Board().Entries());
        if (canvas_ != nullptr) canvas_->SetNavigationFocus(hudTournament.Find(HudTournamentRanking::kChallengePath));
    });
}

void MainMenu::CloseTournament() {
    ShowMainMenu();
}

void MainMenu::StartChallenge(int priceEntrance) {
    if (IsWaitingTournamentAnswer()) return;
    const EntryQuote quote = TournamentSeason::Quote();
    // The price the player pressed must still be the current one. If the screen showed 10 and the
    // quote now says 20, the screen is refilled and nothing is asked or charged. A negative price
    // is treated as 0, the ticket entry.
    if (quote.kind == EntryQuote::Kind::Closed || quote.price != std::max(priceEntrance, 0)) {
        hudTournament.FillInformation();
        return;
    }
    // The pending entry is also the waiting mark that IsWaitingTournamentAnswer reads, so it is
    // set before the request goes out.
    pendingEntry_.emplace(quote);
    MenuHost& host = MenuHost::Current();
    host.ShowWait(kWaitSeconds);
    std::weak_ptr<int> alive = alive_;
    MasterInfo::Instance().StartGetData(true, [this, alive](const std::optional<MasterInfoResponse>& response) {
        if (alive.expired() || !pendingEntry_) return;
        // The entry is copied out and the mark cleared ahead of every branch, so each failure
        // below leaves the menu ready for a new try, and a repeated answer finds nothing to
        // charge.
        TournamentEntry entry = *pendingEntry_;
        pendingEntry_.reset();
        MenuHost& host = MenuHost::Current();
        host.HideWait();
        if (!response) {
            host.Notice(kVerificationFailed, kNoticeTitle, {});
            return;
        }
        if (response->code == MasterInfoResponse::kTournamentClosed) {
            host.Notice(kUpdateToJoin, kNewVersionTitle, [] { MenuHost::Current().OpenStore(); });
            return;
        }
        // The day or the week may have turned while the player looked: the price is the one
        // the rules give now, and a changed price is shown before anything is taken.
        CheckTournamentDate(MasterInfo::Instance());
        // The comparison stands before Charge, so a changed quote ends the test with nothing
        // taken. Charge can fail as well, and both cases refresh the screen instead of starting a
        // run.
        if (!(TournamentSeason::Quote() == entry.quote()) || !entry.Charge()) {
            hudTournament.FillInformation();
            hudTournament.CheckNotification();
            return;
        }
        GameData& data = GameData::Instance();
        // The run shares its mode and scene with PlaySurvival; isTournamentRun alone tells the two
        // apart.
        data.mode = GameMode::Survival;
        data.isTournamentRun = true;
        host.LoadSceneWithLoading(StaticValue::SCENE_GAME_PLAY);
    });
}

void RegisterMenuScene(std::function<void(engine::Scene&)> provideHost) {
    // The component type stays registered between calls, so only the first call adds it, while the
    // scene's builder is set each time.
    if (!engine::ComponentRegistry::Has("MainMenu")) engine::ComponentRegistry::Register<MainMenu>("MainMenu");
    engine::SceneManager::RegisterScene(StaticValue::SCENE_MENU, [provideHost](engine::Scene& scene) {
        if (provideHost) provideHost(scene);
        StaticValue::Init();
        const auto& table = GameData::Instance().staticCampaignStageData;
        // The ids are filled only while the list is empty, in the table's row order. Without a
        // loaded table they stay empty, and the next build of the scene tries again.
        if (table && MapUtils::StageIds().empty()) {
            std::vector<std::string> ids;
            for (const auto& row : *table) ids.push_back(row.stageNameId);
            MapUtils::SetStageIds(std::move(ids));
        }
        engine::GameObject* camera = scene.CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>()->backgroundColor = {0.05f, 0.06f, 0.09f, 1};
        engine::GameObject* menu = scene.CreateGameObject("MainMenu");
        // The canvas is added first because MainMenu looks for it in Awake and would otherwise
        // make its own.
        menu->AddComponent<engine::ui::UiCanvas>();
        menu->AddComponent<MainMenu>();
    });
}

}  // namespace game
