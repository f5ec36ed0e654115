#pragma once
// The tournament screen: the season's dates and countdown, the player's tier, score and progress
// to the next tier, the entry's price (free tickets or gems), the ranked list from a
// TournamentBoard (rank tab) and one CellViewRankReward per tier (reward tab). Challenge posts
// ClickStartTournament with the price; the main menu checks the date and version and starts the
// run. A claim posts ClaimTournamentRankReward with the tier.
#include <functional>
#include <string>
#include <vector>

#include "foundation/ProgressionEnums.h"
#include "gameplay/hud/HudScreen.h"
#include "profile/static/RewardData.h"
#include "progression/tournament/TournamentBoard.h"
#include "progression/tournament/TournamentRules.h"

namespace game {

struct StaticTournamentRankData;

// One tier's reward row: icon, upper-cased name, "Score: {0}" with the tier's lowest score, its
// rewards, and the claim button, the achieved label or the not-reached label.
class CellViewRankReward {
public:
    TournamentRank rankType = TournamentRank::Bronze;
    RewardList rewards;

    // `path` is the row under `screen`'s root.
    void Bind(HudScreen* screen, std::string path, TournamentRank rank, std::function<void()> onClaim);
    void Load(const StaticTournamentRankData& data, int score);
    bool IsAvailableClaim(int score) const;
    const std::string& path() const { return path_; }

private:
    HudScreen* screen_ = nullptr;
    std::string path_;
};

class HudTournamentRanking : public HudScreen {
public:
    static constexpr const char* kScreen = "UI/Menu/Tournament";
    static constexpr const char* kRoot = "Tournament";
    static constexpr const char* kBackPath = "BtnBack";
    static constexpr const char* kChallengePath = "Player/BtnChallenge";
    static constexpr const char* kTabRankPath = "Tabs/BtnTabRank";
    static constexpr const char* kTabRewardPath = "Tabs/BtnTabReward";
    static constexpr const char* kRowsPath = "GroupRank/Rows";
    static constexpr const char* kExceededText = "you have exceeded the number of times you can play tournament today.";
    static constexpr const char* kNoticeTitle = "NOTICE";
    static constexpr const char* kNotEnoughGems = "not enough gems";
    static constexpr const char* kPlayerUnknown = "Player Unknown";
    static constexpr const char* kLocalNote = "YOUR OWN SEASONS ON THIS DEVICE";
    static constexpr const char* kTopPlaceNames[3] = {"GRAND MASTER", "MASTER", "CHALLENGER"};

    // One row of the ranked list.
    struct RankRow {
        int indexRank = 0;  // place, from 1
        TournamentRank tier = TournamentRank::Ducky;
        std::string rankName;  // the tier's name, or the top place's name
        std::string playerName;
        std::string gun;
        int score = 0;
        RewardList rewards;  // the top place's rewards
    };

    // The list's source; the menu sets it (the local board when none).
    const TournamentBoard* board = nullptr;
    int priceChallenge = 0;
    EntryQuote quote;
    std::vector<RankRow> rankData;
    std::vector<CellViewRankReward> cellViewRewards;

    // Shows the screen with `list` ranked: the rank tab, the season's time, the player's
    // information and the reward badge.
    void Open(const std::vector<TournamentData>& list);
    void Close();
    void SwitchTabRank();
    void SwitchTabReward();
    bool IsRewardTabShown() const;
    // The Challenge button: the day's limit, the gems, then ClickStartTournament.
    void Challenge();
    // The start and end dates of the season and the countdown.
    void CheckTimeRemaining();
    // Once a frame while shown: the countdown.
    void Tick();
    void FillInformation();
    // The reward rows and the badge of the reward tab.
    void CheckNotification();
    int GetUnclaimRankRewards() const;
    void CreateRankData(const std::vector<TournamentData>& list);
    // The claim button of a tier.
    void Claim(TournamentRank tier);

    // The season shown and its score (the date service's week).
    std::string SeasonId() const;
    int PlayerScore() const;

    std::function<void()> onBack;
    // After a claim (the menu refreshes its badge).
    std::function<void()> onClaimed;

protected:
    void OnBind() override;

private:
    const TournamentBoard& Board() const;
    void BindRow(engine::ui::Widget& cell, int index);
    long long shownSecondsLeft_ = -1;
};

// The tier's colour and letter on an icon panel.
void PaintTierIcon(engine::ui::Widget* icon, TournamentRank tier);

}  // namespace game
