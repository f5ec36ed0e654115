// The pre-stage boosters on the soldier's statistics: each kind alone, the ones that change
// nothing, and all together (each share taken from the value it finds).
#include <gtest/gtest.h>

#include <vector>

#include "soldier/BoosterRules.h"

namespace game {
namespace {

UnitStats Stats() {
    UnitStats s;
    s.damage = 200;
    s.moveSpeed = 6;  // with a light weapon: the soldier's own speed is 5
    s.criticalRate = 20;
    s.maxHp = 1000;
    return s;
}

struct Case {
    const char* name;
    std::vector<BoosterType> selected;
    float damage, moveSpeed, criticalRate;
    BoosterBuffs buffs;
};

TEST(BoosterRulesTest, EachBoosterActsOnItsOwnStatistic) {
    const Case cases[] = {
        {"none", {}, 200, 6, 20, {}},
        {"damage: a tenth of the current damage", {BoosterType::Damage}, 220, 6, 20, {.damage = true}},
        {"speed: a tenth of the soldier's own speed", {BoosterType::Speed}, 200, 6.5f, 20, {.speed = true}},
        {"critical: a tenth of the current rate", {BoosterType::Critical}, 200, 6, 22, {.critical = true}},
        {"coin magnet: a switch only", {BoosterType::CoinMagnet}, 200, 6, 20, {.coinMagnet = true}},
        {"hp and grenade change no statistic", {BoosterType::Hp, BoosterType::Grenade}, 200, 6, 20, {}},
        {"all of them",
         {BoosterType::Hp, BoosterType::Damage, BoosterType::CoinMagnet, BoosterType::Speed, BoosterType::Critical},
         220,
         6.5f,
         22,
         {.damage = true, .speed = true, .critical = true, .coinMagnet = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnitStats s = Stats();
        const BoosterBuffs buffs = BoosterRules::Apply(s, 5, c.selected);
        EXPECT_FLOAT_EQ(s.damage, c.damage);
        EXPECT_FLOAT_EQ(s.moveSpeed, c.moveSpeed);
        EXPECT_FLOAT_EQ(s.criticalRate, c.criticalRate);
        EXPECT_FLOAT_EQ(s.maxHp, 1000);
        EXPECT_EQ(buffs, c.buffs);
    }
}

}  // namespace
}  // namespace game
