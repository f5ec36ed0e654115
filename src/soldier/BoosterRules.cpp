/*
 * Walks the chosen boosters once, changing the statistics in place and returning flags that tell
 * the caller which effects are on.
 */
#include "soldier/BoosterRules.h"

namespace game {

BoosterBuffs BoosterRules::Apply(UnitStats& stats, float baseMoveSpeed, const std::vector<BoosterType>& selected) {
    BoosterBuffs buffs;
    for (BoosterType type : selected) {
        switch (type) {
            case BoosterType::Damage:
                buffs.damage = true;
                // A repeated entry compounds: 100 damage becomes 110, then 121, whereas Speed adds
                // the same base share each time.
                stats.damage += kStatShare * stats.damage;
                break;
            case BoosterType::CoinMagnet:
                buffs.coinMagnet = true;
                break;
            case BoosterType::Speed:
                buffs.speed = true;
                stats.moveSpeed += kStatShare * baseMoveSpeed;
                break;
            case BoosterType::Critical:
                buffs.critical = true;
                stats.criticalRate += kStatShare * stats.criticalRate;
                break;
            default:
                break;
        }
    }
    return buffs;
}

}  // namespace game
