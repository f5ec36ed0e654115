// The menu header: rank texts, the experience bar's width from the bottom to the top rank, and
// currencies that follow the records with a change text.
#include "MenuWorld.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/static/GameData.h"

namespace game::test {
namespace {

class HeaderTest : public MenuWorld {
protected:
    std::string TextAt(const std::string& path) const {
        auto* t = menu->canvas()->Find<engine::ui::Text>("MainMenu/Header/" + path);
        return t != nullptr ? t->text() : "<missing>";
    }
};

TEST_F(HeaderTest, ExperienceBarWidthFromTheFirstToTheTopRank) {
    OpenMenu();
    const int topLevel = GameData::Instance().staticRankData->back().level;
    // Level 2 needs 150 in all, level 3 needs 350.
    struct Case {
        int level, exp;
        float width;
    };
    const Case cases[] = {
        {1, 0, 15.0f},           // no experience: the least the bar shows
        {1, 10, 15.0f},          // 9.8 would be a sliver
        {1, 75, 73.5f},          // half way
        {2, 175, 73.5f},         // half of the 350 level 3 needs
        {2, 349, 146.58f},       // just below
        {topLevel, 0, 147.0f},   // the top rank is full
    };
    for (const Case& c : cases) {
        records().playerProfile.level = c.level;
        records().playerProfile.exp = c.exp;
        menu->header.UpdatePlayerInfo();
        EXPECT_NEAR(menu->header.BarWidth(), c.width, 0.01f) << "level " << c.level << " exp " << c.exp;
        EXPECT_NEAR(menu->canvas()->Find<engine::ui::Image>("MainMenu/Header/Rank/Bar/Fill")->WorldRect().w, c.width,
                    0.01f);
    }
}

TEST_F(HeaderTest, RankTextsFollowReceivedExperience) {
    OpenMenu();
    EXPECT_EQ(TextAt("Rank/Level"), "RANK LEVEL: 1");
    // A player of rank 3 gains a little: the event refreshes the rank.
    records().playerProfile.level = 3;
    records().playerProfile.exp = 400;
    records().playerProfile.ReceiveExp(10);
    EXPECT_EQ(TextAt("Rank/Level"), "RANK LEVEL: 3");
    EXPECT_EQ(TextAt("Rank/Icon/Number"), "3");
    const std::string name = TextAt("Rank/Name");
    EXPECT_FALSE(name.empty());
    for (char c : name) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << name;
}

TEST_F(HeaderTest, CurrenciesInThousandsWithAChangeText) {
    OpenMenu();
    auto& r = records().playerResources;
    r.ReceiveCoin(1234567 - r.coin);
    EXPECT_EQ(TextAt("Coin/Value"), "1,234,567");
    auto* coin = W("MainMenu/Header/Coin");
    ASSERT_NE(coin, nullptr);
    std::vector<std::string> changes;
    for (const auto& child : coin->children())
        if (child->Kind() == "ResourcesChangeText" && child->activeSelf())
            changes.push_back(static_cast<engine::ui::Text*>(child.get())->text());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].front(), '+');

    r.ReceiveGem(2500);
    const int gems = r.gem;
    r.ConsumeGem(500);
    EXPECT_EQ(TextAt("Gem/Value"), engine::TextN0(gems - 500));
    r.ReceiveMedal(1000);
    EXPECT_EQ(TextAt("Medal/Value"), engine::TextN0(r.medal));

    // The change texts go back to the pool once their time is up.
    Frames(static_cast<int>(Header::kChangeTextSeconds * 60) + 10);
    int left = 0;
    for (const char* box : {"Coin", "Gem", "Medal"})
        for (const auto& child : W(std::string("MainMenu/Header/") + box)->children())
            if (child->Kind() == "ResourcesChangeText") ++left;
    EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace game::test
