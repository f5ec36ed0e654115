/*
 * Keeps the preview's gun and projectile kinds as two fixed tables of rows, plus the names of the
 * projectile pools. Lookups by kind name walk the tables and hand out pointers into them, and
 * registration makes one component factory per row, so that all guns share one class and all
 * projectiles another, told apart by the row each is built with. Factories and callers keep
 * addresses of rows, so the tables must stay constant and in place until the process ends.
 */
#include "weapons/preview/PreviewTables.h"

#include <array>
#include <memory>
#include <string>

#include "engine/resources/ComponentRegistry.h"
#include "foundation/StaticValue.h"
#include "weapons/preview/BaseBulletPreview.h"
#include "weapons/preview/BaseGrenadePreview.h"
#include "weapons/preview/BaseGunPreview.h"
#include "weapons/preview/BaseMeleeWeaponPreview.h"
#include "weapons/preview/DevazPreview.h"
#include "weapons/preview/DummyPreview.h"

namespace game {

namespace {

using SV = StaticValue;
using E = EffectObjectName;
using S = PreviewShot;
using F = PreviewFlight;
// The real guns' jitter along the fire point's up axis.
constexpr float kJitter = 0.15f;

// Built on the first call, so the table is ready whenever another static initializer asks for it.
// The size must match the rows: a row removed without lowering 18 leaves a last one with a null
// `kind`, which the lookup would then read as text. The angles count for a Fan only: Spread's
// five, from -20 to 20, send five projectiles 10 degrees apart.
const std::array<GunPreviewRow, 18>& Guns() {
    static const std::array<GunPreviewRow, 18> rows{{
        {"GunPreviewUzi", SV::GUN_ID_UZI, S::Straight, kJitter, {}},
        {"GunPreviewM4", SV::GUN_ID_M4, S::Straight, kJitter, {}},
        {"GunPreviewScarH", SV::GUN_ID_SCAR_H, S::Straight, 0, {}},
        {"GunPreviewAWP", SV::GUN_ID_AWP, S::Straight, 0, {}},
        {"GunPreviewShotgun", SV::GUN_ID_SHOTGUN, S::Straight, 0, {}},
        {"GunPreviewP100", SV::GUN_ID_P100, S::Straight, kJitter, {}},
        {"GunPreviewBullpup", SV::GUN_ID_BULLPUP, S::Straight, kJitter, {}},
        {"GunPreviewSniperRifle", SV::GUN_ID_SNIPER_RIFLE, S::Straight, 0, {}},
        {"GunPreviewTeslaMini", SV::GUN_ID_TESLA_MINI, S::Straight, 0, {}},
        {"GunPreviewSpread", SV::GUN_ID_SPREAD, S::Fan, 0, {-20, -10, 0, 10, 20}},
        {"GunPreviewRocketChaser", SV::GUN_ID_ROCKET_CHASER, S::Homing, 0, {}},
        {"GunPreviewFamas", SV::GUN_ID_FAMAS, S::Straight, 0, {}},
        {"GunPreviewLaser", SV::GUN_ID_LASER, S::Continuous, 0, {}},
        {"GunPreviewSplit", SV::GUN_ID_SPLIT, S::Straight, 0, {}},
        {"GunPreviewFireBall", SV::GUN_ID_FIRE_BALL, S::Straight, 0, {}},
        {"GunPreviewTesla", SV::GUN_ID_TESLA, S::Continuous, 0, {}},
        {"GunPreviewKamePower", SV::GUN_ID_KAME_POWER, S::Straight, 0, {}},
        {"GunPreviewFlame", SV::GUN_ID_FLAME, S::Continuous, 0, {}},
    }};
    return rows;
}

// The three Beam rows belong to the guns marked Continuous in the gun table, so a change of one
// side needs the other. The last number is the spin: P100's 1000 degrees per second is a full turn
// every 0.36 s.
const std::array<BulletPreviewRow, 18>& Bullets() {
    static const std::array<BulletPreviewRow, 18> rows{{
        {"BulletPreviewUzi", F::Straight, E::BulletImpactNormal, 0},
        {"BulletPreviewM4", F::Straight, E::BulletImpactNormal, 0},
        {"BulletPreviewScarH", F::Straight, E::BulletImpactExplodeSmall, 0},
        {"BulletPreviewAWP", F::Piercing, E::BulletImpactExplodeSmall, 0},
        {"BulletPreviewShotgun", F::Blast, E::None, 0},
        {"BulletPreviewP100", F::Straight, E::BulletImpactNormal, 1000},
        {"BulletPreviewBullpup", F::Straight, E::BulletImpactNormal, 0},
        {"BulletPreviewSniperRifle", F::Piercing, E::BulletImpactExplodeSmall, 0},
        {"BulletPreviewTeslaMini", F::Straight, E::BulletImpactTeslaMini, 0},
        {"BulletPreviewSpread", F::Straight, E::BulletImpactNormal, 0},
        {"BulletPreviewFamas", F::Straight, E::BulletImpactNormal, 0},
        {"BulletPreviewRocketChaser", F::Homing, E::BulletImpactExplodeMedium, 0},
        {"BulletPreviewSplit", F::Splitting, E::BulletImpactSplitGun, 0},
        {"BulletPreviewFireBall", F::Burning, E::None, 0},
        // A charged blast of the preview is always a full one.
        {"BulletPreviewKamePower", F::Straight, E::BulletImpactExplodeLarge, 0},
        {"BulletPreviewLaser", F::Beam, E::BulletImpactNormal, 0},
        {"BulletPreviewTesla", F::Beam, E::BulletImpactTeslaMini, 0},
        {"BulletPreviewFlame", F::Beam, E::None, 0},
    }};
    return rows;
}

// One name for each of the 18 projectile kinds except the three beams, which are not fired and
// need no pool. The names can't be derived from the kinds: "fireball" is all lower case where its
// kind has "FireBall".
constexpr std::array<const char*, 15> kBulletPools{"uzi",   "m4",      "scarH",     "awp",          "shotgun",
                                                   "p100",  "bullpup", "sniperRifle", "teslaMini", "spread",
                                                   "famas", "rocketChaser", "split", "fireball",   "kamePower"};

}  // namespace

std::span<const GunPreviewRow> GunPreviewTable() {
    return Guns();
}

std::span<const BulletPreviewRow> BulletPreviewTable() {
    return Bullets();
}

std::span<const char* const> PreviewBulletPools() {
    return kBulletPools;
}

// Matches the whole name, case included: "GunPreviewUzi" finds the first row, while "Uzi" or an
// empty name gives null. The pointer found stays good for the life of the process.
const GunPreviewRow* FindGunPreviewRow(std::string_view kind) {
    for (const GunPreviewRow& r : Guns())
        if (kind == r.kind) return &r;
    return nullptr;
}

const BulletPreviewRow* FindBulletPreviewRow(std::string_view kind) {
    for (const BulletPreviewRow& r : Bullets())
        if (kind == r.kind) return &r;
    return nullptr;
}

// Effects without a case, BulletImpactNormal and None among them, get the struct's defaults:
// radius 0.15 and a pale yellow.
PreviewImpactLook ImpactLook(EffectObjectName effect) {
    switch (effect) {
        case E::BulletImpactExplodeSmall:
            return {0.25f, {1, 0.7f, 0.25f, 0.9f}};
        case E::BulletImpactExplodeMedium:
            return {0.45f, {1, 0.55f, 0.15f, 0.9f}};
        case E::BulletImpactExplodeLarge:
            return {0.8f, {1, 0.45f, 0.1f, 0.9f}};
        case E::BulletImpactTeslaMini:
            return {0.25f, {0.55f, 0.85f, 1, 0.9f}};
        case E::BulletImpactSplitGun:
            return {0.3f, {0.45f, 1, 0.7f, 0.9f}};
        default:
            return {};
    }
}

// The flag is a plain bool with no lock, so two threads must not make the first call together.
void RegisterPreviewComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (const GunPreviewRow& r : Guns()) {
        // The factory outlives this loop, so it carries a copy of the row's address; each
        // component is then built from the table's own row.
        const GunPreviewRow* row = &r;
        engine::ComponentRegistry::Register(
            r.kind, [row] { return std::unique_ptr<engine::Component>(std::make_unique<BaseGunPreview>(*row)); });
    }
    for (const BulletPreviewRow& r : Bullets()) {
        const BulletPreviewRow* row = &r;
        engine::ComponentRegistry::Register(
            r.kind, [row] { return std::unique_ptr<engine::Component>(std::make_unique<BaseBulletPreview>(*row)); });
    }
    // These kinds have no row: each name stands for a class of its own, made without arguments.
    engine::ComponentRegistry::Register<BaseGrenadePreview>("GrenadePreview");
    engine::ComponentRegistry::Register<GrenadePreviewTet>("GrenadePreviewTet");
    engine::ComponentRegistry::Register<BaseMeleeWeaponPreview>("MeleeWeaponPreview");
    engine::ComponentRegistry::Register<DevazPreview>("DevazPreview");
    engine::ComponentRegistry::Register<DummyPreview>("DummyPreview");
}

}  // namespace game
