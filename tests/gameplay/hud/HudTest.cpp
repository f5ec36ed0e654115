// The HUD of a campaign run: the save-me popup and its revive, the booster choice with its
// purchases, the HP booster, readouts and button states, pause, the combo display and the
// on-screen controls.
#include "gameplay/campaign/CampaignWorld.h"

#include "engine/ui/Navigation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/Preferences.h"
#include "gameplay/hud/Joystick.h"
#include "gameplay/hud/TouchControls.h"
#include "profile/prefs/ProfileManager.h"
#include "soldier/DevazRun.h"
#include "profile/static/SO_GunStats.h"

namespace game::test {
namespace {

// Works the HUD of a running stage through widget paths, pointer events, scripted input and direct
// calls, then compares the widgets with the player's records, the posted events and the state of
// the run. A test first sets its gems or coins to a known amount and brings the run to the state
// it needs. Event counters and the list of run ends have to be asked for before the action,
// because they collect from that moment on. The touch state belongs to the process and is cleared
// after each test.
class HudTest : public CampaignWorld {
protected:
    // Goes through the resource's own consume and receive calls until the amount is exact: from 45
    // to 29 it consumes 16. After the first line has run the second finds nothing to do, and an
    // equal amount changes nothing.
    void SetGems(int gems) {
        auto& r = records().playerResources;
        if (r.gem > gems) r.ConsumeGem(r.gem - gems);
        if (r.gem < gems) r.ReceiveGem(gems - r.gem);
    }
    void SetCoins(int coins) {
        auto& r = records().playerResources;
        if (r.coin > coins) r.ConsumeCoin(r.coin - coins);
        if (r.coin < coins) r.ReceiveCoin(coins - r.coin);
    }
    // The run must be playing before it can go down. A failed ASSERT leaves this helper only; the
    // calling test goes on.
    void Down() {
        ToPlaying();
        ASSERT_TRUE(gc()->RequestState(RunState::Down));
    }
    // The return type is spelled out in full because this method hides the type's short name
    // inside the class. Callers use the result unchecked, so the path must exist.
    engine::ui::Text* Text(HudScreen& s, const char* path) { return s.FindText(path); }
    void TearDown() override {
        // A touch seen in one test would otherwise show the on-screen controls at the start of the
        // next, and the test that expects them hidden would fail.
        TouchControls::ForgetTouch();
        CampaignWorld::TearDown();
    }
    // A finger lands on an empty spot of the screen and lifts: the device has a touch screen.
    static void Touch(engine::Vector2 at = {960, 400}) {
        // Pointer 7 counts as a finger, unlike engine::Pointer::kMouseId. Press and release get a
        // frame each so that both are noticed, and the place must stay clear of the widgets.
        engine::Input::PointerEvents().Press(7, at);
        Frames(1);
        engine::Input::PointerEvents().Release(7, at);
        Frames(1);
    }
};

// A revive costs 30 gems, so 29 is the largest amount that must be refused.
TEST_F(HudTest, TwentyNineGemsDisableTheRevive) {
    SetGems(29);
    Down();
    int* revives = Count<EventID::ReviveByGem>();
    ui->hudSaveMe.Open(0.25f);
    EXPECT_TRUE(ui->hudSaveMe.IsShown());
    EXPECT_EQ(Text(ui->hudSaveMe, "Popup/BtnReviveByGem/TextPrice")->text(), "30");
    EXPECT_EQ(Text(ui->hudSaveMe, "Popup/BtnReviveByGem/TextPrice")->color, HudScreen::NotEnoughColor());
    EXPECT_FALSE(ui->hudSaveMe.FindButton("Popup/BtnReviveByGem")->IsInteractable());
    // The argument of Open is the progress of the run. A quarter fills a quarter of the bar and
    // moves the head to 125, a quarter of 500.
    EXPECT_FLOAT_EQ(ui->hudSaveMe.FindImage("Popup/Progress")->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(ui->hudSaveMe.Find("Popup/Progress/Head")->anchoredPosition.x, 125.0f);
    // Even when pressed past the disabled look, nothing is paid or revived.
    ui->hudSaveMe.ReviveByGem();
    EXPECT_EQ(*revives, 0);
    EXPECT_EQ(records().playerResources.gem, 29);
    // The countdown runs out: the run ends lost.
    Seconds(10.5f);
    EXPECT_FALSE(ui->hudSaveMe.IsShown());
    ASSERT_EQ(Ends().size(), 0u);  // watched from here on; check the mode instead
    EXPECT_TRUE(mode->outcome().ended);
    EXPECT_FALSE(mode->outcome().isWin);
}

TEST_F(HudTest, PaidReviveKeepsTheRunGoingPastTheCountdown) {
    SetGems(45);
    Down();
    std::vector<bool>& ends = Ends();
    int* revives = Count<EventID::ReviveByGem>();
    ui->hudSaveMe.Open(0.5f);
    Seconds(3);
    // Three of the ten seconds are gone.
    EXPECT_EQ(ui->hudSaveMe.SecondsShown(), 7);
    // The count belongs to the process and not to this test, so only its difference means
    // something.
    const int64_t paid = ProfileManager::PaidWrites();
    EXPECT_TRUE(ui->canvas()->Click("SaveMe/Popup/BtnReviveByGem"));
    EXPECT_EQ(*revives, 1);
    EXPECT_EQ(records().playerResources.gem, 15);
    // Paid for: on disk when the click returns.
    EXPECT_EQ(ProfileManager::PaidWrites(), paid + 1);
    // Two checks, since a save can be still waiting or already handed to the writer but
    // unfinished; a paid revive may be in neither state.
    EXPECT_EQ(prefs.PendingCount(), 0u);
    EXPECT_FALSE(prefs.WritesInFlight());
    EXPECT_FALSE(ui->hudSaveMe.IsShown());
    EXPECT_FALSE(ui->hudSaveMe.IsCountingDown());
    // Longer than the 7 seconds that were left, so a countdown still running behind the closed
    // popup would have ended the run by now.
    Seconds(12);
    EXPECT_TRUE(ends.empty());
    EXPECT_FALSE(mode->outcome().ended);
    EXPECT_EQ(gc()->state(), RunState::Playing);
}

TEST_F(HudTest, DecliningTheReviveEndsTheRun) {
    SetGems(100);
    Down();
    std::vector<bool>& ends = Ends();
    ui->hudSaveMe.Open(0.5f);
    EXPECT_TRUE(ui->canvas()->Click("SaveMe/Popup/BtnClose"));
    // One end, and a lost one: closing the popup ends the run at once without waiting for the
    // countdown, although 100 gems would have paid for a revive.
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_TRUE(ui->hudLose.IsShown());
    EXPECT_EQ(records().playerResources.gem, 100);
}

TEST_F(HudTest, BoosterSlotsBuyWithCoinsAndSelectWhatIsOwned) {
    const StaticBoosterData* dmg = GameData::Instance().staticBoosterData->GetData(BoosterType::Damage);
    ASSERT_NE(dmg, nullptr);
    ASSERT_GT(dmg->price, 0);
    // Enough for one purchase with 3 left over. The refusal of the second one below rests on the
    // price being more than 3.
    SetCoins(dmg->price + 3);
    // The profile may already hold some, so the later checks count from here.
    const int owned = records().playerBoosters.GetQuantityHave(BoosterType::Damage);
    auto& sb = ui->hudSelectBooster;
    sb.BuyBooster(BoosterType::Damage);
    EXPECT_EQ(records().playerResources.coin, 3);
    EXPECT_EQ(records().playerBoosters.GetQuantityHave(BoosterType::Damage), owned + 1);
    // Buying also selects the booster, which is why the first SelectBooster call below takes the
    // choice away and the second brings it back. It has to end up selected for Start to have
    // something to spend.
    EXPECT_TRUE(sb.IsSelected(BoosterType::Damage));
    EXPECT_EQ(Text(sb, "Popup/TextBoosterName")->text(), dmg->boosterName);
    EXPECT_TRUE(sb.Find(sb.SlotPath(BoosterType::Damage) + "/Highlight")->activeSelf());
    // Short of coins: nothing changes.
    sb.BuyBooster(BoosterType::Damage);
    EXPECT_EQ(records().playerResources.coin, 3);
    EXPECT_EQ(records().playerBoosters.GetQuantityHave(BoosterType::Damage), owned + 1);
    // Selecting toggles an owned booster.
    sb.SelectBooster(BoosterType::Damage);
    EXPECT_FALSE(sb.IsSelected(BoosterType::Damage));
    sb.SelectBooster(BoosterType::Damage);
    EXPECT_TRUE(sb.IsSelected(BoosterType::Damage));

    // Start spends one of each chosen booster and brings the run on, with the use events.
    int* done = Count<EventID::SelectBoosterDone>();
    int* used = Count<EventID::UseBooster>();
    int* usedDamage = Count<EventID::UseBoosterDamage>();
    EXPECT_TRUE(ui->canvas()->Click("SelectBooster/Popup/BtnStart"));
    EXPECT_EQ(*done, 1);
    EXPECT_EQ(*used, 1);
    EXPECT_EQ(*usedDamage, 1);
    // One bought and one spent: back at the starting quantity.
    EXPECT_EQ(records().playerBoosters.GetQuantityHave(BoosterType::Damage), owned);
    EXPECT_FALSE(sb.IsShown());
    EXPECT_TRUE(ui->ingame.Find("Top/ActiveBoosters/Damage")->activeSelf());
}


TEST_F(HudTest, ABoosterOwnedNoneIsNeverChosenAndNoneIsSoldForNothing) {
    auto& sb = ui->hudSelectBooster;
    SetCoins(0);
    ASSERT_EQ(records().playerBoosters.GetQuantityHave(BoosterType::Speed), 0);
    sb.SelectBooster(BoosterType::Speed);
    EXPECT_FALSE(sb.IsSelected(BoosterType::Speed));
    EXPECT_FALSE(sb.Find(sb.SlotPath(BoosterType::Speed) + "/Highlight")->activeSelf());

    // A booster the table gives no price is not handed out by its buy button.
    StaticBoosterData* critical = nullptr;
    // Takes the table's own entry by reference, so the price written below is the one BuyBooster
    // reads.
    for (auto& [type, data] : *GameData::Instance().staticBoosterData)
        if (type == BoosterType::Critical) critical = &data;
    ASSERT_NE(critical, nullptr);
    const int price = critical->price;
    // With 0 coins and a price of 0 a plain comparison of the two would let the purchase through,
    // so the missing price must be refused for itself. The table is shared by the process; the
    // price is put back right after the call so that nothing later sees 0.
    critical->price = 0;
    sb.BuyBooster(BoosterType::Critical);
    critical->price = price;
    EXPECT_EQ(records().playerBoosters.GetQuantityHave(BoosterType::Critical), 0);
    EXPECT_FALSE(sb.IsSelected(BoosterType::Critical));

    // An owned one is chosen and let go again; its equip label shows which.
    ASSERT_GT(records().playerBoosters.GetQuantityHave(BoosterType::Damage), 0);
    const std::string label = sb.SlotPath(BoosterType::Damage) + "/LabelEquip";
    // The colour stands for what a press would do: colorEquip while the booster is not chosen,
    // colorUnequip while it is.
    EXPECT_EQ(sb.FindImage(label)->color, sb.colorEquip);
    sb.SelectBooster(BoosterType::Damage);
    EXPECT_TRUE(sb.IsSelected(BoosterType::Damage));
    EXPECT_EQ(sb.FindImage(label)->color, sb.colorUnequip);
    sb.SelectBooster(BoosterType::Damage);
    EXPECT_FALSE(sb.IsSelected(BoosterType::Damage));
    EXPECT_EQ(sb.FindImage(label)->color, sb.colorEquip);
}
TEST_F(HudTest, FullAmmoCostsTheMissingShotsAndIsPricedAtPress) {
    int gunId = -1;
    // Any special gun that sells ammunition will do; the first one found is taken, and the amounts
    // below are worked out from its own table entries.
    for (const auto& [id, g] : *GameData::Instance().staticGunData)
        if (g.isSpecialGun && g.ammoPrice > 0) {
            gunId = id;
            break;
        }
    ASSERT_GE(gunId, 0);
    records().playerGuns.ReceiveNewGun(gunId);
    profile().gunSpecialId.Set(gunId);
    const int level = records().playerGuns.GetLevel(gunId);
    const int max = GameData::Instance().staticGunData->GetBaseStats(gunId, level)->Ammo();
    const int price = GameData::Instance().staticGunData->GetData(gunId)->ammoPrice;
    // Keeps max - 18 above zero, so that the gun starts partly loaded.
    ASSERT_GT(max, 18);
    records().playerGuns.SetGunAmmo(gunId, max - 18);
    SetCoins(price * 18 + 10);
    auto& sb = ui->hudSelectBooster;
    sb.Open();
    // Open works out the cost of the 18 missing shots for display. The figure stays as it is when
    // the ammunition changes behind the screen's back.
    EXPECT_EQ(sb.costBuyFullAmmo, price * 18);
    EXPECT_EQ(sb.maxAmmoCount, max);
    EXPECT_EQ(Text(sb, "Popup/Ammo/TextCurrentAmmo")->color, HudScreen::NotEnoughColor());
    // Ammunition used up elsewhere after the screen opened: the press pays the price of now.
    records().playerGuns.SetGunAmmo(gunId, max - 2);
    int* bought = Count<EventID::BuyAmmo>();
    sb.BuyFullAmmo();
    EXPECT_EQ(*bought, 1);
    // Just 2 shots are missing at the press, so the price of 16 shots and the spare 10 coins
    // remain. Paying the displayed cost would have left 10.
    EXPECT_EQ(records().playerResources.coin, price * 18 + 10 - price * 2);
    EXPECT_EQ(records().playerGuns.GetGunAmmo(gunId), max);
    EXPECT_EQ(sb.costBuyFullAmmo, 0);
    EXPECT_EQ(Text(sb, "Popup/Ammo/TextCurrentAmmo")->color, sb.colorFullAmmo);
    // Full: nothing is taken and the toast says so.
    sb.BuyFullAmmo();
    EXPECT_EQ(*bought, 1);
    EXPECT_EQ(Text(sb, "Popup/Toast")->text(), "Gun has max ammo");
}

TEST_F(HudTest, HpBoosterIsOneGuardedActionForButtonAndKey) {
    int* heals = Count<EventID::UseBoosterHP>();
    records().playerBoosters.Receive(BoosterType::Hp, 1);
    records().selectingBoosters.Select(BoosterType::Hp);
    // Takes over the chosen boosters for the run; the HP booster must be owned and selected before
    // this call for the button to be enabled.
    ui->ActiveBoosters();
    EXPECT_FALSE(ui->buttonUseBoosterHP.isDisabled());
    EXPECT_EQ(ui->totalBoosterHP, 1);
    ToPlaying();
    ui->ActiveIngameUI(true);
    // The on-screen controls refuse a press until a finger has been seen.
    Touch();
    EXPECT_TRUE(ui->canvas()->Press("Ingame/Controls/BtnBoosterHP"));
    // The press is acted on during this frame: the booster is spent and the button disabled, so
    // the Release below finds nothing held and returns false.
    Frames(1);
    // Spent: the button is disabled under the finger and lets go by itself.
    EXPECT_FALSE(ui->canvas()->Release("Ingame/Controls/BtnBoosterHP"));
    Frames(2);
    EXPECT_FALSE(engine::Input::GetButton(engine::InputNames::kHpBooster));
    // The key asks for the same action with none left. One heal in total shows that the button and
    // the key share one guard.
    engine::Input::Scripted().Press(engine::InputNames::kHpBooster);
    Frames(2);
    EXPECT_EQ(*heals, 1);
    EXPECT_EQ(ui->totalBoosterHP, 0);
    EXPECT_TRUE(ui->buttonUseBoosterHP.isDisabled());
    EXPECT_EQ(Text(ui->ingame, "Controls/BtnBoosterHP/TextRemaining")->text(), "");
    EXPECT_FLOAT_EQ(ui->buttonUseBoosterHP.button()->alpha, 0.4f);
    EXPECT_FALSE(ui->UseBoosterHP());
}

TEST_F(HudTest, ReadoutsAndButtonStates) {
    ui->UpdateGameTime(1, 5);
    EXPECT_EQ(Text(ui->ingame, "Top/Campaign/TextGameTime")->text(), "01:05");
    // A time below zero is shown as zero, without a minus sign.
    ui->UpdateGameTime(0, -3);
    EXPECT_EQ(Text(ui->ingame, "Top/Campaign/TextGameTime")->text(), "00:00");
    ui->UpdateCoinCollectedText(1234567);
    EXPECT_EQ(Text(ui->ingame, "Top/Campaign/TextCoinCollected")->text(), "1,234,567");
    ui->UpdateGrenadeText(3);
    EXPECT_EQ(Text(ui->ingame, "Controls/BtnGrenade/TextNumberOfGrenade")->text(), "x3");
    // The flag tells whether the gun has endless ammunition. When it is true the infinity sign
    // appears, and when false the count is shown with a separator at the thousands.
    ui->UpdateGunTypeText(false, 1200);
    EXPECT_EQ(Text(ui->ingame, "Controls/BtnSwitchGun/TextSpecialGunAmmo")->text(), "x1,200");
    EXPECT_FALSE(ui->ingame.Find("Controls/BtnSwitchGun/InfinityAmmo")->activeSelf());
    ui->UpdateGunTypeText(true, 0);
    EXPECT_TRUE(ui->ingame.Find("Controls/BtnSwitchGun/InfinityAmmo")->activeSelf());
    ui->UpdatePlayerHpBar(0.3f);
    EXPECT_FLOAT_EQ(ui->ingame.FindImage("Top/HpPlayer/Fill")->fillAmount(), 0.3f);

    // The argument means ready, not cooling down: false disables the button and shows the cooldown
    // image, true undoes both.
    ui->SetCooldownButtonGrenade(false);
    EXPECT_TRUE(ui->buttonThrowGrenade.isDisabled());
    EXPECT_TRUE(ui->ingame.Find("Controls/BtnGrenade/ImageCooldown")->activeSelf());
    ui->SetCooldownButtonGrenade(true);
    EXPECT_FALSE(ui->buttonThrowGrenade.isDisabled());
    EXPECT_FALSE(ui->ingame.Find("Controls/BtnGrenade/ImageCooldown")->activeSelf());
    // Feedback of a game button: pressed big and opaque, at rest small and translucent.
    ui->buttonThrowGrenade.Press();
    EXPECT_FLOAT_EQ(ui->buttonThrowGrenade.button()->alpha, 1);
    EXPECT_FLOAT_EQ(ui->buttonThrowGrenade.button()->sizeDelta.x, ui->buttonThrowGrenade.sizePress);
    ui->buttonThrowGrenade.Normal();
    EXPECT_FLOAT_EQ(ui->buttonThrowGrenade.button()->alpha, 0.6f);

    // The event carries no state and each post flips the setting, so the second one brings the
    // fire button back.
    EventDispatcher::Instance().PostEvent<EventID::ToggleAutoFire>(nullptr);
    EXPECT_FALSE(ui->ingame.Find("Controls/BtnFire")->activeSelf());
    EventDispatcher::Instance().PostEvent<EventID::ToggleAutoFire>(nullptr);
    EXPECT_TRUE(ui->ingame.Find("Controls/BtnFire")->activeSelf());

    ui->ShowArrowGo(true);
    EXPECT_TRUE(ui->ingame.Find("ArrowGoRight")->activeSelf());
    EXPECT_FALSE(ui->ingame.Find("ArrowGoLeft")->activeSelf());
    // The arrow goes away by itself, with no call to hide it.
    Seconds(3.1f);
    EXPECT_FALSE(ui->ingame.Find("ArrowGoRight")->activeSelf());
}

TEST_F(HudTest, PauseStopsGameTimeAndResumeRestoresIt) {
    ToPlaying();
    ui->hudPause.Open();
    EXPECT_TRUE(ui->hudPause.IsShown());
    // Pausing works by stopping the time scale, so a wait in game time would not move on until
    // Resume has set it back to 1.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(Text(ui->hudPause, "Popup/Title")->text(), "STAGE 1.1 - NORMAL");
    EXPECT_FALSE(ui->ingame.Find("Controls")->activeSelf());
    EXPECT_TRUE(ui->canvas()->Click("Pause/Popup/BtnResume"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(ui->hudPause.IsShown());
    EXPECT_TRUE(ui->ingame.Find("Controls")->activeSelf());
}

// The pause, revive and end panels are made when first opened, each in its place in the stack of
// screens whatever the order they open in: the end panels over the pause popup, the notice line
// over every panel.
TEST_F(HudTest, PanelsMadeWhenFirstOpenedTakeTheirPlaceInTheStack) {
    ToPlaying();
    // Lists the screens in child order, from the bottom of the stack to the top. The order matters
    // for input too, as the covered button at the end shows.
    auto stack = [&] {
        std::vector<std::string> names;
        for (const auto& screen : ui->canvas()->root().children()) names.push_back(screen->name());
        return names;
    };
    for (const char* panel : {"Pause", "SaveMe", "Win", "Lose"}) EXPECT_EQ(ui->canvas()->Find(panel), nullptr) << panel;
    // Opened against their stack order on purpose: placing new panels simply on top would put
    // Pause over Lose. SaveMe and Win are not opened and so are missing from the list below.
    ui->hudLose.Open();
    ui->hudPause.Open();
    EXPECT_TRUE(ui->hudPause.IsShown());
    EXPECT_EQ(Text(ui->hudPause, "Popup/Title")->text(), "STAGE 1.1 - NORMAL");
    ui->ShowNotice("hello");
    EXPECT_EQ(stack(), (std::vector<std::string>{"Ingame", "ComboKill", "Quest", "Boss", "Pause", "SelectBooster",
                                                 "Lose", "Notice"}));
    EXPECT_FALSE(ui->canvas()->Click("Pause/Popup/BtnResume")) << "the lose panel covers the pause popup";
}

// The profile's saves wait while the run is played and leave the moment play stops: a pause
// waits until they are on disk, going down hands them to the store's writer. A grenade thrown in
// play is kept in memory until then.
TEST_F(HudTest, SavesWaitDuringPlayAndAreCommittedWhenPlayStops) {
    ASSERT_FALSE(gc()->HoldsPlaySaves()) << "the booster screen's purchases commit at once";
    ToPlaying();
    // Gives the game a frame to notice that play has begun before the hold on saves is checked.
    Frames(1);
    EXPECT_TRUE(gc()->HoldsPlaySaves());
    // Taken before the grenade is thrown, so that both the absence of a write during play and the
    // single write at the pause are measured from here.
    const int64_t writes = ProfileManager::DiskWrites();
    DevazRun::Current().ConsumeGrenade(StaticValue::GRENADE_ID_F1);
    EXPECT_EQ(ProfileManager::DiskWrites(), writes) << "no disk wait during play";
    EXPECT_GT(ProfileManager::preferences().PendingCount(), 0u);

    ui->hudPause.Open();
    Frames(1);
    EXPECT_FALSE(gc()->HoldsPlaySaves());
    EXPECT_EQ(ProfileManager::DiskWrites(), writes + 1) << "a pause commits what play used";
    EXPECT_EQ(ProfileManager::preferences().PendingCount(), 0u);
    ASSERT_TRUE(ui->canvas()->Click("Pause/Popup/BtnResume"));
    Frames(1);
    EXPECT_TRUE(gc()->HoldsPlaySaves());

    // Going down hands what play used to the store's writer, without waiting for it.
    DevazRun::Current().ConsumeGrenade(StaticValue::GRENADE_ID_F1);
    const int64_t handedOver = prefs.BackgroundSaves();
    // DiskWrites moves when the game waits for the disk and BackgroundSaves when the writer saves
    // by itself, so going down must leave the first alone and raise the second by one.
    const int64_t waits = ProfileManager::DiskWrites();
    ASSERT_TRUE(gc()->RequestState(RunState::Down));
    // Checked without a frame in between: the hold ends within the state change itself, so that a
    // revive bought right away is not held back.
    EXPECT_FALSE(gc()->HoldsPlaySaves()) << "a revive is paid outside play";
    EXPECT_EQ(ProfileManager::DiskWrites(), waits) << "no wait on the disk when the soldier goes down";
    EXPECT_EQ(prefs.PendingCount(), 0u);
    // The writer works on its own time; its count is settled once it has finished.
    ASSERT_TRUE(prefs.WaitForWrites());
    EXPECT_EQ(prefs.BackgroundSaves(), handedOver + 1);
}

TEST_F(HudTest, ComboDisplayTimesOutAfterTwoSecondsWithoutAKill) {
    int* timeouts = Count<EventID::TimeOutComboKill>();
    auto& bus = EventDispatcher::Instance();
    bus.PostEvent<EventID::GetComboKill>(nullptr, 1);
    // Just inside the two seconds. The second kill starts them again: without that the display
    // would time out 0.1 seconds later and the opacity below would be gone.
    Seconds(1.9f);
    bus.PostEvent<EventID::GetComboKill>(nullptr, 2);
    EXPECT_EQ(*timeouts, 0);
    EXPECT_FLOAT_EQ(ui->hudComboKill.Opacity(), 1);
    // Of the two seconds since the last kill 0.5 remain, and the fade takes the last one, hence an
    // opacity of about 0.5. The next 0.6 seconds go past the end.
    Seconds(1.5f);
    EXPECT_NEAR(ui->hudComboKill.Opacity(), 0.5f, 0.05f);  // fading through the last second
    Seconds(0.6f);
    EXPECT_EQ(*timeouts, 1);
    EXPECT_FALSE(ui->hudComboKill.IsShown());
    auto& combo = ui->hudComboKill;
    // A combo of n plays the clip at index n - 1, and odd ones are made quieter by kOddQuieterDb:
    // 3 takes index 2 with the change, 4 takes index 3 without. A combo of 9 gets the clip for the
    // maximum.
    EXPECT_EQ(combo.ClipFor(3), std::make_pair(combo.sfxComboKills[2], HudComboKill::kOddQuieterDb));
    EXPECT_EQ(combo.ClipFor(4), std::make_pair(combo.sfxComboKills[3], 0.0f));
    EXPECT_EQ(combo.ClipFor(9).first, combo.comboKillMax);
}

TEST_F(HudTest, OnScreenControlsDriveTheSameNamedInput) {
    ToPlaying();
    ui->ActiveIngameUI(true);
    Touch();
    EXPECT_TRUE(ui->canvas()->Press("Ingame/Controls/BtnFire"));
    Frames(1);
    EXPECT_TRUE(engine::Input::GetButton(engine::InputNames::kFire));
    EXPECT_TRUE(ui->canvas()->Release("Ingame/Controls/BtnFire"));
    Frames(1);
    EXPECT_FALSE(engine::Input::GetButton(engine::InputNames::kFire));

    auto* stick = ui->ingame.root()->Find<Joystick>("Controls/Joystick");
    ASSERT_NE(stick, nullptr);
    engine::Rect r = stick->WorldRect();
    engine::Vector2 c{r.x + r.w / 2, r.y + r.h / 2};
    ui->canvas()->PointerDown(c, 3);
    // From the centre to the right edge, half the stick's width, which is enough to bring the axis
    // close to its full 1. The pointer number must be the same for down, move and up.
    ui->canvas()->PointerMove({c.x + r.w / 2, c.y}, 3);
    Frames(1);
    EXPECT_GT(engine::Input::GetAxis(engine::InputNames::kHorizontal), 0.9f);
    ui->canvas()->PointerUp({c.x + r.w / 2, c.y}, 3);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis(engine::InputNames::kHorizontal), 0);
    // Hiding the controls lets go of whatever was held.
    ui->canvas()->Press("Ingame/Controls/BtnJump");
    Frames(1);
    EXPECT_TRUE(engine::Input::GetButton(engine::InputNames::kJump));
    ui->ActiveIngameUI(false);
    Frames(2);  // a press is seen for at least one frame
    EXPECT_FALSE(engine::Input::GetButton(engine::InputNames::kJump));
}

// Needs no run, because both functions work from their arguments alone.
TEST(TouchControlsRule, TheSettingForcesThemOrLeavesItToTheFirstTouch) {
    using S = TouchControlsSetting;
    struct Case {
        S setting;
        bool touchSeen, shown;
    } cases[] = {{S::Auto, false, false}, {S::Auto, true, true}, {S::On, false, true},
                 {S::On, true, true},     {S::Off, false, false}, {S::Off, true, false}};
    for (const Case& c : cases) EXPECT_EQ(TouchControls::Shown(c.setting, c.touchSeen), c.shown);
    // The second argument is what Parse returns for a text it does not know. In these three calls
    // it differs from the expected result, so the answer must come from the text; "On" below is
    // not recognised and falls back to Auto.
    EXPECT_EQ(TouchControls::Parse("on", S::Auto), S::On);
    EXPECT_EQ(TouchControls::Parse("off", S::On), S::Off);
    EXPECT_EQ(TouchControls::Parse("auto", S::Off), S::Auto);
    EXPECT_EQ(TouchControls::Parse("", S::Off), S::Off);
    EXPECT_EQ(TouchControls::Parse("On", S::Auto), S::Auto) << "the values are lower case";
}

TEST_F(HudTest, OnScreenControlsStayHiddenForKeysMouseAndPadUntilAFingerTouches) {
    ToPlaying();
    ui->ActiveIngameUI(true);
    engine::ui::Widget* controls = ui->ingame.Find("Controls");
    ASSERT_NE(controls, nullptr);
    EXPECT_FALSE(ui->TouchControlsShown());
    // Hidden by its alpha while the widget stays active, so readouts go on being written to it and
    // are right when a touch brings it up.
    EXPECT_EQ(controls->alpha, 0.0f) << "not drawn";
    EXPECT_FALSE(ui->canvas()->Press("Ingame/Controls/BtnFire")) << "not under the mouse";
    // The run keeps their states: the in-game flag and the readouts on them.
    EXPECT_TRUE(controls->activeSelf());
    ui->UpdateGrenadeText(3);
    EXPECT_EQ(Text(ui->ingame, "Controls/BtnGrenade/TextNumberOfGrenade")->text(), "x3");

    // The mouse pauses with the small corner button; the mouse itself shows nothing.
    engine::Input::PointerEvents().Press(engine::Pointer::kMouseId, {960, 400});
    Frames(1);
    engine::Input::PointerEvents().Release(engine::Pointer::kMouseId, {960, 400});
    Frames(1);
    EXPECT_FALSE(ui->TouchControlsShown());
    EXPECT_TRUE(ui->canvas()->Click("Ingame/Top/BtnPause"));
    Frames(1);
    EXPECT_TRUE(ui->hudPause.IsShown());
    ASSERT_TRUE(ui->canvas()->Click("Pause/Popup/BtnResume"));

    Touch();
    EXPECT_TRUE(ui->TouchControlsShown());
    EXPECT_EQ(controls->alpha, 1.0f);
    EXPECT_TRUE(ui->canvas()->Press("Ingame/Controls/BtnFire"));
    EXPECT_TRUE(ui->canvas()->Release("Ingame/Controls/BtnFire"));
}

TEST_F(HudTest, TheSettingShowsThemFromTheStartOrNeverEvenOnTouch) {
    engine::Preferences& prefs = ProfileManager::preferences();
    // Set before StartRun, since the test expects the setting to hold from the beginning of a run;
    // each change is therefore followed by a new one.
    prefs.Set(TouchControls::kKey, "on");
    StartRun("1.1", Difficulty::Normal);
    EXPECT_TRUE(ui->TouchControlsShown());
    prefs.Set(TouchControls::kKey, "off");
    StartRun("1.1", Difficulty::Normal);
    ToPlaying();
    Touch();
    EXPECT_FALSE(ui->TouchControlsShown());
    // Removes the key so that the forced setting does not stay behind in the preferences.
    prefs.Delete(TouchControls::kKey);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Adds nothing to HudTest; it gives the keyboard and pad tests a group name of their own.
class HudFocusTest : public HudTest {};

TEST_F(HudFocusTest, OnTheBoosterScreenShiftTabFromTheFirstBoosterWrapsToStart) {
    ASSERT_TRUE(ui->hudSelectBooster.IsShown());
    using engine::ui::NavigationCommand;
    using engine::ui::UiCanvas;
    // The first step puts the focus on the first booster, so that the step back after it has to
    // wrap round.
    UiCanvas::RouteNavigation(NavigationCommand::Next);
    UiCanvas* top = UiCanvas::FocusCanvas();
    ASSERT_NE(top, nullptr);
    Frames(1);
    UiCanvas::RouteNavigation(NavigationCommand::Previous);
    engine::ui::Widget* after = UiCanvas::FocusCanvas()->navigationFocus();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->name(), "BtnStart") << "the last button in reading order";
}

// Escape (or the pad's B) on the booster screen is its HOME button: the run leaves for the menu.
TEST_F(HudFocusTest, BackOnTheBoosterScreenGoesHome) {
    ASSERT_TRUE(ui->hudSelectBooster.IsShown());
    // Going home loads the menu scene, so an empty one is registered under its name. The
    // registration is not tied to this test's world and is taken back at the end.
    engine::SceneManager::RegisterScene(StaticValue::SCENE_MENU, [](engine::Scene&) {});
    engine::Input::Scripted().Press(engine::InputNames::kBack);
    Frames(1);
    EXPECT_EQ(gc()->state(), RunState::Leaving);
    engine::SceneManager::UnregisterScene(StaticValue::SCENE_MENU);
}

}  // namespace
}  // namespace game::test
