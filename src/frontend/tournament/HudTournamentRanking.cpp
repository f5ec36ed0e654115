/*
 * Shows the tournament season: the ranking list, the player's tier and entry price, the tier
 * rewards and the countdown. Open turns the given entries into display rows, which the scroll list
 * asks for by index through BindRow. FillInformation refreshes the score and the entry quote, and
 * Challenge calls it again before acting on that quote. CheckNotification repaints the reward
 * cells and the badge, so it runs after anything that may change what can be claimed. Scores and
 * claims come from TournamentSeason, while Tick keeps the countdown current.
 */
#include "frontend/tournament/HudTournamentRanking.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/EnumTraits.h"
#include "foundation/EventDispatcher.h"
#include "frontend/flow/Utility.h"
#include "frontend/menu/MenuHost.h"
#include "online/MasterInfo.h"
#include "profile/records/PlayerRecords.h"
#include "profile/static/GameData.h"
#include "progression/tournament/TournamentSeason.h"

namespace game {

namespace {

// Falls back to the enum's name when the table is not loaded or has no row for the tier, so a
// label is not left blank.
std::string TournamentTierName(TournamentRank tier) {
    const auto& table = GameData::Instance().staticTournamentRankData;
    const StaticTournamentRankData* row = table ? table->GetData(static_cast<int>(tier)) : nullptr;
    return Utility::ToUpper(row != nullptr ? row->rankName : std::string(EnumName(tier)));
}

// Puts one reward on each line with its amount grouped by thousands, as in "1,500 " followed by
// the reward's name. No rewards give an empty text.
std::string TournamentRewardsText(const RewardList& rewards) {
    std::string text;
    for (const RewardData& r : rewards) {
        if (!text.empty()) text += "\n";
        text += engine::Format("{0:n0} ", {r.value}) + Utility::ToUpper(std::string(EnumName(r.type)));
    }
    return text;
}

std::string TournamentGunName(int id) {
    const auto& guns = GameData::Instance().staticGunData;
    const StaticGunData* gun = guns ? guns->GetData(id) : nullptr;
    return gun != nullptr ? gun->gunName : std::string();
}

// The board is created on first use and lives until the program ends, so Board can hand out a
// reference to it.
const LocalTournamentBoard& LocalTournamentBoardOfDevice() {
    static const LocalTournamentBoard board;
    return board;
}

}  // namespace

void PaintTierIcon(engine::ui::Widget* icon, TournamentRank tier) {
    if (icon == nullptr) return;
    static constexpr engine::Color kColors[] = {
        {0.55f, 0.43f, 0.39f, 1}, {0.80f, 0.50f, 0.20f, 1}, {0.74f, 0.76f, 0.80f, 1}, {0.98f, 0.78f, 0.18f, 1},
        {0.35f, 0.80f, 0.80f, 1}, {0.45f, 0.70f, 1.00f, 1}, {0.85f, 0.30f, 0.95f, 1},
    };
    const int i = static_cast<int>(tier);
    // A tier outside the seven colours takes the first one instead of reading past the table.
    icon->color = kColors[i >= 0 && i < 7 ? i : 0];
    // The icon's letter is the first of the tier's enum name, or "?" when the value has no name.
    if (auto* letter = icon->Find<engine::ui::Text>("Letter"))
        letter->SetText(std::string(1, EnumName(tier).empty() ? '?' : EnumName(tier)[0]));
}

// Has to run before Load, which uses the screen and path kept here. The cell remembers a path and
// not a widget, so each update looks its widgets up again.
void CellViewRankReward::Bind(HudScreen* screen, std::string path, TournamentRank rank, std::function<void()> onClaim) {
    screen_ = screen;
    path_ = std::move(path);
    rankType = rank;
    if (auto* b = screen_->FindButton(path_ + "/BtnClaim")) b->onClick = std::move(onClaim);
}

void CellViewRankReward::Load(const StaticTournamentRankData& data, int score) {
    rewards = data.rewards;
    PaintTierIcon(screen_->Find(path_ + "/RankIcon"), rankType);
    screen_->SetText(path_ + "/RankName", Utility::ToUpper(data.rankName));
    screen_->SetText(path_ + "/RankPoint", engine::Format("Score: {0}", {data.score}));
    screen_->SetText(path_ + "/Rewards", TournamentRewardsText(rewards));
    const bool claimed = TournamentSeason::IsClaimed(rankType);
    const bool available = IsAvailableClaim(score);
    screen_->SetActive(path_ + "/BtnClaim", available);
    screen_->SetActive(path_ + "/LabelAchieved", claimed);
    // Locked is what remains when the reward can be neither claimed now nor has been claimed
    // already, so a tier out of reach shows this label alone.
    screen_->SetActive(path_ + "/LabelLocked", !available && !claimed);
}

bool CellViewRankReward::IsAvailableClaim(int score) const {
    return TournamentSeason::IsClaimable(rankType, score);
}

// Attaches the handlers and creates the reward cells; the contents are filled in by Open.
void HudTournamentRanking::OnBind() {
    if (auto* b = FindButton(kBackPath))
        b->onClick = [this] {
            if (onBack) onBack();
        };
    if (auto* b = FindButton(kChallengePath)) b->onClick = [this] { Challenge(); };
    if (auto* b = FindButton(kTabRankPath)) b->onClick = [this] {
        PlayClick();
        SwitchTabRank();
    };
    if (auto* b = FindButton(kTabRewardPath)) b->onClick = [this] {
        PlayClick();
        SwitchTabReward();
    };
    // Cleared first so that binding again does not add a second set of cells.
    cellViewRewards.clear();
    for (int tier = 1; tier <= 6; ++tier) {
        const auto rank = static_cast<TournamentRank>(tier);
        cellViewRewards.emplace_back();
        // The callback captures the screen and the tier, not the cell, because the vector may move
        // its cells as it grows.
        cellViewRewards.back().Bind(this, "GroupRewards/Reward" + std::to_string(tier), rank,
                                    [this, rank] { Claim(rank); });
    }
    // The list calls back for a row by its index, so rankData has to hold the rows whenever the
    // list asks.
    if (auto* rows = Find(kRowsPath) ? dynamic_cast<engine::ui::ScrollList*>(Find(kRowsPath)) : nullptr)
        rows->SetBinder([this](engine::ui::Widget& cell, int index) { BindRow(cell, index); });
    Show(false);
}

// Uses the board that was supplied, or else the device's own, so callers need no null check.
const TournamentBoard& HudTournamentRanking::Board() const {
    return board != nullptr ? *board : LocalTournamentBoardOfDevice();
}

std::string HudTournamentRanking::SeasonId() const {
    return MasterInfo::Instance().GetCurrentWeekRangeString();
}

int HudTournamentRanking::PlayerScore() const {
    return TournamentSeason::Score(SeasonId());
}

// The widgets must be loaded before anything is written to them, so a failed load ends the call.
// Show comes before CheckTimeRemaining because Tick does nothing on a hidden screen.
void HudTournamentRanking::Open(const std::vector<TournamentData>& list) {
    if (!Load()) return;
    Show(true);
    SetText("Player/PlayerName", "YOU");
    SetText("GroupRank/Note", Board().IsLocal() ? kLocalNote : "");
    CreateRankData(list);
    SwitchTabRank();
    CheckTimeRemaining();
    FillInformation();
    CheckNotification();
}

void HudTournamentRanking::Close() {
    Show(false);
}

// The two tab methods mirror each other: one group is visible and its button has the brighter
// blue, while the other button is grey.
void HudTournamentRanking::SwitchTabRank() {
    SetActive("GroupRank", true);
    SetActive("GroupRewards", false);
    if (auto* b = FindButton(kTabRankPath)) b->color = FromColor32(57, 73, 171);
    if (auto* b = FindButton(kTabRewardPath)) b->color = FromColor32(69, 80, 102);
}

void HudTournamentRanking::SwitchTabReward() {
    SetActive("GroupRank", false);
    SetActive("GroupRewards", true);
    if (auto* b = FindButton(kTabRankPath)) b->color = FromColor32(69, 80, 102);
    if (auto* b = FindButton(kTabRewardPath)) b->color = FromColor32(57, 73, 171);
    // Repaints the cells as the tab opens, so the claim buttons match the present score.
    CheckNotification();
}

bool HudTournamentRanking::IsRewardTabShown() const {
    engine::ui::Widget* w = Find("GroupRewards");
    return w != nullptr && w->activeSelf();
}

void HudTournamentRanking::Challenge() {
    MenuHost& host = MenuHost::Current();
    host.PlayClick();
    // Takes a new quote before deciding, since runs, tickets or gems may have changed since the
    // price was last painted.
    FillInformation();
    if (quote.kind == EntryQuote::Kind::Closed) {
        host.Notice(kExceededText, kNoticeTitle, {});
        return;
    }
    if (PlayerRecords::Instance().playerResources.gem < priceChallenge) {
        host.Toast(kNotEnoughGems);
        return;
    }
    // The price travels with the event, and this method takes nothing from the player itself.
    EventDispatcher::Instance().PostEvent<EventID::ClickStartTournament>(nullptr, priceChallenge);
}

void HudTournamentRanking::CheckTimeRemaining() {
    const std::string season = SeasonId();
    SetText("Season/TextStartDate", "START: " + SeasonDayMonth(season, true));
    SetText("Season/TextEndDate", "END: " + SeasonDayMonth(season, false));
    // No time has been shown yet, and -1 makes Tick write the text at once instead of taking it as
    // current.
    shownSecondsLeft_ = -1;
    Tick();
}

void HudTournamentRanking::Tick() {
    if (!IsShown()) return;
    const TimeSpan left = MasterInfo::Instance().GetTournamentTimeleft();
    // The text is rebuilt only when the remaining time has changed, so calling this every frame
    // costs little.
    if (left.count() == shownSecondsLeft_) return;
    shownSecondsLeft_ = left.count();
    const CountDownDays d = MasterInfo::CountDownTimer(left);
    SetText("Season/TextRemainingTime",
            engine::Format("{0}D {1}H {2}M {3}S", {static_cast<int>(d.days), static_cast<int>(d.hours),
                                                   static_cast<int>(d.minutes), static_cast<int>(d.seconds)}));
}

void HudTournamentRanking::FillInformation() {
    const int score = PlayerScore();
    SetText("Player/PlayerScore", engine::Format("{0:n0}", {score}));
    const auto& table = GameData::Instance().staticTournamentRankData;
    // Without the tier table the tier widgets keep what they had, but the score, price and run
    // count below are still refreshed.
    if (table) {
        const TierProgress progress = ProgressToNextTier(*table, score);
        PaintTierIcon(Find("Player/RankIcon"), progress.tier);
        SetText("Player/RankName", TournamentTierName(progress.tier));
        if (auto* fill = FindImage("Player/ProgressBack/Fill")) fill->SetFillAmount(progress.fraction);
        SetText("Player/ProgressBack/ProgressText", progress.text);
    }
    // The quote and its price are stored together because Challenge reads both. The kind decides
    // which of the three entry groups is visible.
    quote = TournamentSeason::Quote();
    priceChallenge = quote.price;
    SetActive("Player/GroupTicket", quote.kind == EntryQuote::Kind::Ticket);
    SetActive("Player/GroupGem", quote.kind == EntryQuote::Kind::Gems);
    SetActive("Player/Closed", quote.kind == EntryQuote::Kind::Closed);
    SetText("Player/GroupTicket/TextFreeEntrance",
            std::to_string(PlayerRecords::Instance().playerResources.tournamentTicket));
    SetText("Player/GroupGem/TextGemChallenge", engine::Format("{0:n0} GEMS", {priceChallenge}));
    // The price turns to the warning colour by the same comparison that makes Challenge refuse, so
    // the two agree.
    if (auto* t = FindText("Player/GroupGem/TextGemChallenge"))
        t->color = PlayerRecords::Instance().playerResources.gem < priceChallenge ? NotEnoughColor()
                                                                                 : FromColor32(206, 147, 216);
    // The count is capped for display: with a limit of 5, a count of 7 would read 5/5.
    SetText("Player/RunsToday", engine::Format("RUNS TODAY {0}/{1}", {std::min(TournamentSeason::RunsToday(),
                                                                               TournamentRules::kRunsPerDay),
                                                                      TournamentRules::kRunsPerDay}));
}

int HudTournamentRanking::GetUnclaimRankRewards() const {
    return TournamentSeason::ClaimableTierCount(PlayerScore());
}

// A cell whose tier has no row in the table is hidden, because Load needs that row. The badge
// shows the number of claimable tiers and disappears at zero.
void HudTournamentRanking::CheckNotification() {
    const int score = PlayerScore();
    const auto& table = GameData::Instance().staticTournamentRankData;
    for (CellViewRankReward& cell : cellViewRewards) {
        const StaticTournamentRankData* row = table ? table->GetData(static_cast<int>(cell.rankType)) : nullptr;
        SetActive(cell.path(), row != nullptr);
        if (row != nullptr) cell.Load(*row, score);
    }
    const int unclaimed = GetUnclaimRankRewards();
    const std::string badge = std::string(kTabRewardPath) + "/Noti";
    SetActive(badge, unclaimed > 0);
    SetText(badge + "/Number", std::to_string(unclaimed));
}

// The order of the list is taken as the ranking and nothing is sorted here: the entry at index 0
// becomes place 1.
void HudTournamentRanking::CreateRankData(const std::vector<TournamentData>& list) {
    rankData.clear();
    const auto& table = GameData::Instance().staticTournamentRankData;
    const auto& top = GameData::Instance().tournamentTopRankRewards;
    const bool local = Board().IsLocal();
    for (size_t i = 0; i < list.size(); ++i) {
        RankRow row;
        row.indexRank = static_cast<int>(i) + 1;
        row.score = list[i].score;
        row.tier = table ? TierOfScore(*table, row.score) : TournamentRank::Ducky;
        row.rankName = TournamentTierName(row.tier);
        // On a board that is not local, the first three places show a place name instead of the
        // tier name, plus rewards looked up by place, so index 2 reads key 3. The tier itself
        // stays and still decides the icon.
        if (!local && i < 3) {
            row.rankName = kTopPlaceNames[i];
            if (top) {
                auto it = top->find(row.indexRank);
                if (it != top->end()) row.rewards = it->second;
            }
        }
        row.playerName = Board().RowName(list[i]);
        if (row.playerName.empty()) row.playerName = kPlayerUnknown;
        row.gun = TournamentGunName(list[i].primaryGunId);
        rankData.push_back(std::move(row));
    }
    SetActive("GroupRank/Empty", rankData.empty());
    if (auto* rows = dynamic_cast<engine::ui::ScrollList*>(Find(kRowsPath))) {
        // The rows are complete before the list learns their number, because BindRow reads them by
        // index. The view goes back to the top, so a new ranking opens at first place.
        rows->SetDataCount(static_cast<int>(rankData.size()));
        rows->ScrollToIndex(0);
        rows->Reload();
    }
}

void HudTournamentRanking::BindRow(engine::ui::Widget& cell, int index) {
    // An index outside the rows leaves the cell untouched instead of reading past the vector.
    if (index < 0 || index >= static_cast<int>(rankData.size())) return;
    const RankRow& row = rankData[static_cast<size_t>(index)];
    auto set = [&cell](const char* path, const std::string& text) {
        if (auto* t = cell.Find<engine::ui::Text>(path)) t->SetText(text);
    };
    set("Place", std::to_string(row.indexRank));
    set("RankName", row.rankName);
    set("Name", row.playerName);
    set("Gun", Utility::ToUpper(row.gun));
    set("Score", engine::Format("{0:n0}", {row.score}));
    PaintTierIcon(cell.Find("RankIcon"), row.tier);
    // A row takes the focus, so arrows step through the list and scroll it.
    if (auto* b = dynamic_cast<engine::ui::Button*>(&cell); b != nullptr && !b->onClick) b->onClick = [] {};
}

// ClaimTier decides with the current score whether the reward is given. If not, the method stops
// after the click, with no reward window, event or callback.
void HudTournamentRanking::Claim(TournamentRank tier) {
    MenuHost& host = MenuHost::Current();
    host.PlayClick();
    const std::optional<RewardList> given = TournamentSeason::ClaimTier(tier, PlayerScore());
    if (!given) return;
    host.ShowRewards(*given);
    EventDispatcher::Instance().PostEvent<EventID::ClaimTournamentRankReward>(nullptr, tier);
    // Runs after the claim is recorded, so the cell changes from its button to the achieved label
    // and the badge counts one less before onClaimed tells the owner.
    CheckNotification();
    if (onClaimed) onClaimed();
}

}  // namespace game
