#!/usr/bin/env python3
"""Writes the weapon preview templates from the real weapons' templates: the same look (bodies,
grips, muzzle and fire points, projectile shapes, grenade bodies, blades and trails) with the
preview components in place of the fighting ones. Run from the repository root after a real
weapon template changes:  python3 tools/content/generate_previews.py"""
import copy
import json
import os

ASSETS = "assets"

# The real projectile template of each preview projectile kind: (file, preview kind).
BULLETS = {
    "uzi": ("bullet_uzi", "BulletPreviewUzi"),
    "m4": ("bullet_m4", "BulletPreviewM4"),
    "scarH": ("bullet_scar_h", "BulletPreviewScarH"),
    "awp": ("bullet_awp", "BulletPreviewAWP"),
    "shotgun": ("bullet_shotgun", "BulletPreviewShotgun"),
    "p100": ("bullet_p100", "BulletPreviewP100"),
    "bullpup": ("bullet_bullpup", "BulletPreviewBullpup"),
    "sniperRifle": ("bullet_sniper_rifle", "BulletPreviewSniperRifle"),
    "teslaMini": ("bullet_tesla_mini", "BulletPreviewTeslaMini"),
    "spread": ("bullet_spread", "BulletPreviewSpread"),
    "famas": ("bullet_famas", "BulletPreviewFamas"),
    "rocketChaser": ("bullet_rocket_chaser", "BulletPreviewRocketChaser"),
    "split": ("bullet_split", "BulletPreviewSplit"),
    "fireball": ("fire_ball", "BulletPreviewFireBall"),
    "kamePower": ("bullet_kame_power", "BulletPreviewKamePower"),
}

# Gun id: (preview gun kind, projectile pool or None, continuous effect kind or None).
GUNS = {
    0: ("GunPreviewUzi", "uzi", None),
    1: ("GunPreviewM4", "m4", None),
    2: ("GunPreviewScarH", "scarH", None),
    3: ("GunPreviewAWP", "awp", None),
    4: ("GunPreviewShotgun", "shotgun", None),
    5: ("GunPreviewP100", "p100", None),
    6: ("GunPreviewBullpup", "bullpup", None),
    7: ("GunPreviewSniperRifle", "sniperRifle", None),
    8: ("GunPreviewTeslaMini", "teslaMini", None),
    100: ("GunPreviewSpread", "spread", None),
    101: ("GunPreviewRocketChaser", "rocketChaser", None),
    102: ("GunPreviewFamas", "famas", None),
    103: ("GunPreviewLaser", None, "BulletPreviewLaser"),
    104: ("GunPreviewSplit", "split", None),
    105: ("GunPreviewFireBall", "fireball", None),
    106: ("GunPreviewTesla", None, "BulletPreviewTesla"),
    107: ("GunPreviewKamePower", "kamePower", None),
    108: ("GunPreviewFlame", None, "BulletPreviewFlame"),
}

EFFECT_TYPES = {"LaserByGun", "Tesla", "Flame"}
EFFECT_RANGE = {"BulletPreviewLaser": 10, "BulletPreviewTesla": 10, "BulletPreviewFlame": 2.4}


def load(path):
    with open(os.path.join(ASSETS, path + ".json")) as f:
        return json.load(f)


def write(path, obj):
    full = os.path.join(ASSETS, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def bullet(pool, file, kind):
    t = copy.deepcopy(load("Bullet/" + file))
    t["name"] = kind
    comps = []
    for c in t["components"]:
        if "moveSpeed" in c:  # the projectile component
            p = {"type": kind, "moveSpeed": c["moveSpeed"], "pool": pool}
            if "distance" in c:
                p["distance"] = c["distance"]
            comps.append(p)
        else:
            comps.append(c)
    t["components"] = comps
    write("Bullet Preview/bullet_preview_" + pool, t)


def strip_effects(node, effect_kind):
    comps = []
    for c in node.get("components", []):
        if c["type"] in EFFECT_TYPES:
            comps.append({"type": effect_kind, "range": EFFECT_RANGE[effect_kind]})
        elif c["type"] in ("Rigidbody2D", "BoxCollider2D") and any(
                x["type"] in EFFECT_TYPES for x in node.get("components", [])):
            continue  # the flame's own trigger: a preview beam finds the dummy by a line test
        else:
            comps.append(c)
    if "components" in node:
        node["components"] = comps
    for child in node.get("children", []):
        strip_effects(child, effect_kind)


def gun(gid, kind, pool, effect):
    t = copy.deepcopy(load("Gun/gun_%d" % gid))
    real = t["components"][0]
    p = {"type": kind, "id": gid, "gunType": real.get("gunType", "Rifle")}
    if "muzzlePrefab" in real:
        p["muzzlePrefab"] = real["muzzlePrefab"]
    if pool:
        p["bulletPrefab"] = "Bullet Preview/bullet_preview_" + pool
    t["components"] = [p] + t["components"][1:]
    if effect:
        strip_effects(t, effect)
    write("Gun Preview/gun_preview_%d" % gid, t)


def grenade(gid, kind):
    t = copy.deepcopy(load("Grenade/grenade_%d" % gid))
    t["tag"] = "Untagged"
    comps = []
    for c in t["components"]:
        if c["type"] == "BaseGrenade":
            comps.append({"type": kind, "id": gid, "layerVictim": ["Body Enemy"]})
        else:
            comps.append(c)
    t["components"] = comps
    write("Grenade Preview/grenade_preview_%d" % gid, t)


def melee(mid, mtype):
    t = copy.deepcopy(load("Melee Weapon/melee_weapon_%d" % mid))
    comps = []
    for c in t["components"]:
        if c["type"] in ("Knife", "Pan", "Guitar"):
            comps.append({"type": "MeleeWeaponPreview", "id": mid, "meleeType": mtype, "windEffect": "WindEffect"})
        else:
            comps.append(c)
    t["components"] = comps
    write("Melee Weapon Preview/melee_weapon_preview_%d" % mid, t)


def main():
    for pool, (file, kind) in BULLETS.items():
        bullet(pool, file, kind)
    for gid, (kind, pool, effect) in GUNS.items():
        gun(gid, kind, pool, effect)
    grenade(500, "GrenadePreview")
    grenade(501, "GrenadePreviewTet")
    melee(600, "Knife")
    melee(601, "Pan")
    melee(602, "Guitar")


if __name__ == "__main__":
    main()
