// The gun table: one line per gun kind. Kinds that differ only in data share DiscreteGun.
#include <functional>
#include <memory>

#include "engine/resources/ComponentRegistry.h"
#include "foundation/StaticValue.h"
#include "weapons/ContinuousGun.h"
#include "weapons/DiscreteGun.h"
#include "weapons/GunFireBall.h"
#include "weapons/GunKamePower.h"
#include "weapons/GunRocketChaser.h"
#include "weapons/GunSplit.h"
#include "weapons/GunTeslaMini.h"
#include "weapons/WeaponComponents.h"

namespace game {

namespace {

using SV = StaticValue;
// Shared jitter: a shot is shifted by up to 0.15 either way along the fire point's up axis.
constexpr float kJitter = 0.15f;

// Returns a factory, not a gun: each call of the result makes a new G, fills in its name, id and
// stats path, then applies setup. G must offer those members and convert to engine::Component.
template <class G>
std::function<std::unique_ptr<engine::Component>()> Gun(const char* name, int id, const char* path,
                                                        std::function<void(G&)> setup = {}) {
    // Captures by value because the factory outlives this call. For name and path that copies only
    // the pointers, so the text behind them must live as long as the factory.
    return [=] {
        auto g = std::make_unique<G>();
        g->SetTypeName(name);
        g->id = id;
        g->statsPathFormat = path;
        // Table lines without a setup pass an empty std::function, and calling one would throw.
        // Setup runs after the common fields, so it could override them.
        if (setup) setup(*g);
        return std::unique_ptr<engine::Component>(std::move(g));
    };
}

// The spec is copied into the closure and again into each gun, so guns do not share one. The table
// fills it by position: jitter, cross burst, fan, shake amount, shake duration. Reordering the
// struct's fields would change the table's meaning.
std::function<void(DiscreteGun&)> Spec(DiscreteGunSpec spec) {
    return [spec](DiscreteGun& g) { g.spec = spec; };
}
// The kind is set while the gun is being made, before LoadAsset needs it to choose the stats type.
std::function<void(ContinuousGun&)> Effect(ContinuousGun::Kind kind) {
    return [kind](ContinuousGun& g) { g.kind = kind; };
}

void Add(const char* name, std::function<std::unique_ptr<engine::Component>()> factory) {
    engine::ComponentRegistry::Register(name, std::move(factory));
}

}  // namespace

// Has to run before a gun is requested from the registry by name. On each line the registry key
// and the type name are the same text, and the id and stats path belong to that same gun, so
// change them together.
void RegisterGunKinds() {
    // Jitter and cross burst are given; the fan stays empty and the shake 0.
    Add("GunUzi",
        Gun<DiscreteGun>("GunUzi", SV::GUN_ID_UZI, SV::FORMAT_PATH_BASE_STATS_GUN_UZI, Spec({kJitter, true})));
    Add("GunM4", Gun<DiscreteGun>("GunM4", SV::GUN_ID_M4, SV::FORMAT_PATH_BASE_STATS_GUN_M4, Spec({kJitter, true})));
    // A jitter of 0 keeps the bullet on the fire line, as ReleaseBullet shifts it only for values
    // above 0.
    Add("GunScarH",
        Gun<DiscreteGun>("GunScarH", SV::GUN_ID_SCAR_H, SV::FORMAT_PATH_BASE_STATS_GUN_SCAR_H, Spec({0, true})));
    // The empty spec means one straight projectile with no jitter, cross burst or shake.
    Add("GunAWP", Gun<DiscreteGun>("GunAWP", SV::GUN_ID_AWP, SV::FORMAT_PATH_BASE_STATS_GUN_AWP, Spec({})));
    // The inner empty braces are an empty fan, so this gun also releases one projectile per shot.
    // The last two values are the shake amount and duration.
    Add("Shotgun", Gun<DiscreteGun>("Shotgun", SV::GUN_ID_SHOTGUN, SV::FORMAT_PATH_BASE_STATS_SHOTGUN,
                                    Spec({0, false, {}, 0.15f, 0.2f})));
    Add("GunP100",
        Gun<DiscreteGun>("GunP100", SV::GUN_ID_P100, SV::FORMAT_PATH_BASE_STATS_GUN_P100, Spec({kJitter, true})));
    Add("GunBullpup", Gun<DiscreteGun>("GunBullpup", SV::GUN_ID_BULLPUP, SV::FORMAT_PATH_BASE_STATS_GUN_BULLPUP,
                                       Spec({kJitter, true})));
    Add("GunSniperRifle", Gun<DiscreteGun>("GunSniperRifle", SV::GUN_ID_SNIPER_RIFLE,
                                           SV::FORMAT_PATH_BASE_STATS_GUN_SNIPER_RIFLE, Spec({})));
    Add("GunTeslaMini",
        Gun<GunTeslaMini>("GunTeslaMini", SV::GUN_ID_TESLA_MINI, SV::FORMAT_PATH_BASE_STATS_GUN_TESLA_MINI));
    // Five projectiles, ten degrees apart and centred on the aim, for one round.
    Add("GunSpread", Gun<DiscreteGun>("GunSpread", SV::GUN_ID_SPREAD, SV::FORMAT_PATH_BASE_STATS_GUN_SPREAD,
                                      Spec({0, false, {-20, -10, 0, 10, 20}})));
    Add("GunRocketChaser", Gun<GunRocketChaser>("GunRocketChaser", SV::GUN_ID_ROCKET_CHASER,
                                                SV::FORMAT_PATH_BASE_STATS_GUN_ROCKET_CHASER));
    Add("GunFamas",
        Gun<DiscreteGun>("GunFamas", SV::GUN_ID_FAMAS, SV::FORMAT_PATH_BASE_STATS_GUN_FAMAS, Spec({0, true})));
    Add("GunLaser", Gun<ContinuousGun>("GunLaser", SV::GUN_ID_LASER, SV::FORMAT_PATH_BASE_STATS_GUN_LASER,
                                       Effect(ContinuousGun::Kind::Laser)));
    Add("GunSplit", Gun<GunSplit>("GunSplit", SV::GUN_ID_SPLIT, SV::FORMAT_PATH_BASE_STATS_GUN_SPLIT));
    Add("GunFireBall", Gun<GunFireBall>("GunFireBall", SV::GUN_ID_FIRE_BALL, SV::FORMAT_PATH_BASE_STATS_GUN_FIRE_BALL));
    Add("GunTesla", Gun<ContinuousGun>("GunTesla", SV::GUN_ID_TESLA, SV::FORMAT_PATH_BASE_STATS_GUN_TESLA,
                                       Effect(ContinuousGun::Kind::Tesla)));
    Add("GunKamePower",
        Gun<GunKamePower>("GunKamePower", SV::GUN_ID_KAME_POWER, SV::FORMAT_PATH_BASE_STATS_GUN_KAME_POWER));
    Add("GunFlame", Gun<ContinuousGun>("GunFlame", SV::GUN_ID_FLAME, SV::FORMAT_PATH_BASE_STATS_GUN_FLAME,
                                       Effect(ContinuousGun::Kind::Flame)));
}

}  // namespace game
