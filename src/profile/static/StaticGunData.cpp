/*
 * Reads the gun table, puts it into display order, and derives fire rate and battle power from the
 * statistics asset of a gun's level. The gun id steers the whole path: it selects the statistics
 * class to load and then the formula to apply. Id and asset must therefore belong together,
 * because a formula that needs an extra member gets 0 when the object is of another class. The Get
 * functions load the asset themselves, while the static ones work on statistics already at hand.
 */
#include "profile/static/StaticGunData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/StaticValue.h"
#include "profile/static/StaticJson.h"
#include "profile/static/StatsAssets.h"
#include "profile/static/WeaponStatsGrades.h"

namespace game {

template <class Io>
void Fields(Io& io, StaticGunData& d) {
    io.Required("id", d.id);
    io("index", d.index);
    io("isSpecialGun", d.isSpecialGun);
    io("gunName", d.gunName);
    io.Required("statsPath", d.statsPath);
    io("coinUnlock", d.coinUnlock);
    io("gemUnlock", d.gemUnlock);
    io("medalUnlock", d.medalUnlock);
    io("ammoPrice", d.ammoPrice);
    io.Required("upgradeInfo", d.upgradeInfo);
    io("otherWayObtain", d.otherWayObtain);
}
GAME_JSON_RECORD(StaticGunData)

bool StaticGunTable::ReadFrom(const engine::Json& doc, const std::string& file, StaticGunTable& out,
                              engine::JsonError* error) {
    if (!engine::ReadJsonInto(doc, file, out, error)) return false;
    // Sorting is part of reading, so a table filled through this function is in display order
    // before anyone sees it. A failed read returns earlier and leaves `out` unsorted and possibly
    // incomplete.
    out.SortForDisplay();
    return true;
}
std::string StaticGunTable::ToJsonText() const {
    return engine::ToJson(*this).dump();
}

void StaticGunTable::SortForDisplay() {
    // Ordinary guns come before special ones, and the index orders each group: a special gun with
    // index 1 still follows an ordinary gun with index 9. The sort is stable, so guns with equal
    // indexes keep their file order.
    std::stable_sort(begin(), end(), [](const auto& a, const auto& b) {
        if (a.second.isSpecialGun != b.second.isSpecialGun) return !a.second.isSpecialGun;
        return a.second.index < b.second.index;
    });
}

const StaticGunData* StaticGunTable::GetData(int id) const {
    for (const auto& [key, data] : *this)
        if (key == id) return &data;
    engine::Log::Error("[GetStaticGunData] NULL: " + std::to_string(id));
    return nullptr;
}

std::shared_ptr<const SO_GunStats> StaticGunTable::LoadGunStats(int id, const std::string& path,
                                                                engine::JsonError* error) {
    // The class loaded here must match the one that TimeApplyDamage and BattlePower look for. A
    // gun that gains extra members needs a case here, or it is loaded as the plain class and those
    // members are not there to use.
    switch (id) {
        case StaticValue::GUN_ID_SPLIT:
            return StatsAssets::Load<SO_GunSplitStats>(path, error);
        case StaticValue::GUN_ID_ROCKET_CHASER:
            return StatsAssets::Load<SO_GunRocketChaserStats>(path, error);
        case StaticValue::GUN_ID_FIRE_BALL:
            return StatsAssets::Load<SO_GunFireBallStats>(path, error);
        case StaticValue::GUN_ID_FLAME:
            return StatsAssets::Load<SO_GunFlameStats>(path, error);
        case StaticValue::GUN_ID_LASER:
            return StatsAssets::Load<SO_GunLaserStats>(path, error);
        case StaticValue::GUN_ID_TESLA:
            return StatsAssets::Load<SO_GunTeslaStats>(path, error);
        case StaticValue::GUN_ID_TESLA_MINI:
            return StatsAssets::Load<SO_GunTeslaMiniStats>(path, error);
        case StaticValue::GUN_ID_KAME_POWER:
            return StatsAssets::Load<SO_GunKamePowerStats>(path, error);
        default:
            return StatsAssets::Load<SO_GunStats>(path, error);
    }
}

std::shared_ptr<const SO_GunStats> StaticGunTable::GetBaseStats(int id, int level) const {
    const StaticGunData* data = GetData(id);
    if (data == nullptr) return nullptr;
    // The id is passed along with the path because the path alone does not tell which class to
    // read.
    return LoadGunStats(id, StaticValue::FormatPath(data->statsPath, level));
}

namespace {

// The damage interval of the continuous guns; 0 when the asset is of another class.
float TimeApplyDamage(const SO_GunStats& s) {
    // The four classes each declare this member on their own and the base has none, so every class
    // has to be tried in turn.
    if (auto* laser = dynamic_cast<const SO_GunLaserStats*>(&s)) return laser->_timeApplyDamage;
    if (auto* flame = dynamic_cast<const SO_GunFlameStats*>(&s)) return flame->_timeApplyDamage;
    if (auto* tesla = dynamic_cast<const SO_GunTeslaStats*>(&s)) return tesla->_timeApplyDamage;
    if (auto* ball = dynamic_cast<const SO_GunFireBallStats*>(&s)) return ball->_timeApplyDamage;
    return 0.0f;
}

}  // namespace

float StaticGunTable::FireRate(int id, const SO_GunStats& stats) {
    // These guns are rated by how often their damage is applied: an interval of 0.2 gives a rate
    // of 5. The fire ball has an interval too but is left out, so it shows its attack rate.
    if (id == StaticValue::GUN_ID_LASER || id == StaticValue::GUN_ID_TESLA || id == StaticValue::GUN_ID_FLAME) {
        float interval = TimeApplyDamage(stats);
        return interval > 0.0f ? 1.0f / interval : 0.0f;
    }
    return stats._attackTimePerSecond;
}

float StaticGunTable::BattlePower(int id, const SO_GunStats& s) {
    // Critical hits are already averaged into this value, so the formulas below must not count
    // them again.
    float e = WeaponStatsGrades::ExpectedHitDamage(s._damage, s._criticalRate, s._criticalDamageBonus);
    float interval = TimeApplyDamage(s);
    // A zero divisor is a fault of the asset; show no power rather than infinity.
    auto per = [](float value, float divisor) { return divisor > 0.0f ? value / divisor : 0.0f; };
    // Each case scales expected damage by how the gun deals it. For a gun that hits at an interval
    // the power is damage divided by that interval; for the others it is damage times attack rate,
    // with a factor for some guns.
    switch (id) {
        case StaticValue::GUN_ID_SPREAD:
            return 3.0f * e * s._attackTimePerSecond;
        case StaticValue::GUN_ID_ROCKET_CHASER:
            return 1.2f * e * s._attackTimePerSecond;
        case StaticValue::GUN_ID_LASER:
        case StaticValue::GUN_ID_FLAME:
            return per(e, interval);
        case StaticValue::GUN_ID_FIRE_BALL:
            // With 100 expected damage, bullet speed 10, interval 0.5 and attack rate 1.5: 2 / 10
            // is 0.2, which makes 20, divided by 0.5 is 40, times 1.5 is 60. A slower ball scores
            // higher, and a speed or interval of 0 gives 0.
            return per(e * per(2.0f, s._bulletSpeed), interval) * s._attackTimePerSecond;
        case StaticValue::GUN_ID_TESLA:
            return per(1.3f * e, interval);
        case StaticValue::GUN_ID_KAME_POWER: {
            auto* kame = dynamic_cast<const SO_GunKamePowerStats*>(&s);
            // Charge time lowers the power: 200 expected damage at rate 2 gives 300 after the
            // factor, and a charge time of 1.5 brings it to 200. Statistics of another class count
            // as a charge time of 0 and so give no power.
            return per(0.75f * e * s._attackTimePerSecond, kame != nullptr ? kame->_chargeTime : 0.0f);
        }
        default:
            return e * s._attackTimePerSecond;
    }
}

float StaticGunTable::GetFireRate(int id, int level) const {
    auto stats = GetBaseStats(id, level);
    return stats ? FireRate(id, *stats) : 0.0f;
}

float StaticGunTable::GetBattlePower(int id, int level) const {
    // Goes through the asset loader on each call; a caller that already holds the statistics can
    // use BattlePower instead. An unknown id or an asset that yields null gives 0.
    auto stats = GetBaseStats(id, level);
    return stats ? BattlePower(id, *stats) : 0.0f;
}

WeaponStatsGrade StaticGunTable::GetGradeDamage(float v) {
    return WeaponStatsGrades::GunDamage(v);
}
WeaponStatsGrade StaticGunTable::GetGradeFireRate(float v) {
    return WeaponStatsGrades::GunFireRate(v);
}
WeaponStatsGrade StaticGunTable::GetGradeCritRate(float v) {
    return WeaponStatsGrades::GunCritRate(v);
}
WeaponStatsGrade StaticGunTable::GetGradeCritDamage(float v) {
    return WeaponStatsGrades::GunCritDamage(v);
}

}  // namespace game
