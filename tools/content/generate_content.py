#!/usr/bin/env python3
"""Writes the game's static tables, first-run data and per-level statistics under assets/.

The numbers come from a few curves below; retune them here and run again:
    python3 tools/content/generate_content.py [ASSETS_DIR]
The model behind them is described in docs/content.md.
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

def write(path, obj):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")

def r2(x):
    return round(x, 2)

def curve(base, growth, level):
    return base * growth ** (level - 1)

# Reward types (numbers as stored).
COIN, GEM, EXP, STAMINA, MEDAL, TICKET = 0, 1, 2, 3, 4, 5
B_HP, B_DMG, B_MAGNET, B_SPEED, B_CRIT = 50, 51, 52, 53, 54
R_M4, R_SPREAD, R_SCAR, R_BULLPUP, R_KAME, R_SNIPER, R_TESLA_MINI, R_LASER, R_FLAME = range(100, 109)
R_F1, R_TET, R_PAN, R_GUITAR = 200, 201, 250, 251
WAY_COIN, WAY_GEM, WAY_MEDAL, WAY_DAILY = 0, 1, 2, 4

def rw(t, v):
    return {"type": t, "value": v}

# ---------------------------------------------------------------- enemies
MAX_ENEMY_LEVEL = 20
ENEMY_HP_GROWTH = 1.16      # +16 % health per level: level 20 is 17x level 1
ENEMY_DMG_GROWTH = 1.12     # +12 % damage per level: level 20 is 8.6x level 1

def unit(damage, bullet, hp, speed, rate, crit=0, bonus=50):
    return {"_damage": r2(damage), "_bulletSpeed": r2(bullet), "_hp": r2(hp), "_moveSpeed": r2(speed),
            "_attackTimePerSecond": r2(rate), "_criticalRate": crit, "_criticalDamageBonus": bonus}

# kind: (folder, file, hp at 1, damage at 1, bullet speed, move speed, attacks per second, extra(level))
ENEMIES = {
    "rifle": ("Enemy Rifle", "enemy_rifle", 30, 40, 9, 1.4, 0.8, None),
    "general": ("Enemy General", "enemy_general", 60, 45, 9, 1.3, 0.9,
                lambda l, d: {"_projectileDamage": r2(d * 2.5), "_projectileDamageRadius": 1.5}),
    "grenade": ("Enemy Grenade", "enemy_grenade", 40, 35, 8, 1.3, 0.7,
                lambda l, d: {"_projectileDamage": r2(d * 2.2), "_projectileDamageRadius": 1.4}),
    "knife": ("Enemy Knife", "enemy_knife", 45, 60, 0, 2.4, 1.0, None),
    "sniper": ("Enemy Sniper", "enemy_sniper", 35, 90, 20, 1.0, 0.35,
               lambda l, d: {"_knifeDamage": r2(d * 0.6), "_knifeAttackTimePerSecond": 1.0}),
    "fire": ("Enemy Fire", "enemy_fire", 70, 15, 0, 1.1, 1.0,
             lambda l, d: {"_timeApplyDamage": 0.25, "_slowPercent": min(20 + l, 40)}),
    "marine": ("Enemy Marine", "enemy_marine", 40, 55, 0, 2.6, 1.0, None),
    "parachutist": ("Enemy Parachutist", "enemy_parachutist", 30, 40, 9, 1.4, 0.8, None),
    "monkey": ("Enemy Monkey", "enemy_monkey", 80, 70, 0, 2.2, 0.8, None),
    "spider": ("Enemy Spider", "enemy_spider", 50, 45, 7, 1.8, 0.7, None),
    "bazooka": ("Enemy Bazooka", "enemy_bazooka", 55, 110, 7, 1.0, 0.3, None),
    "helicopter": ("Enemy Helicopter", "enemy_helicopter", 400, 50, 10, 3.0, 0.5,
                   lambda l, d: {"_projectileDamage": r2(d * 2), "_projectileDamageRadius": 1.5,
                                 "_projectileSpeed": 8, "_numberOfProjectilePerShot": 2 + (l >= 10) + (l >= 18)}),
    "bomber": ("Enemy Bomber", "enemy_bomber", 150, 0, 0, 4.0, 0.5,
               lambda l, d: {"_projectileDamage": r2(curve(90, ENEMY_DMG_GROWTH, l)), "_projectileDamageRadius": 1.8}),
    # A tank is a set piece, not a wall: about nine seconds of the starting gun on Normal.
    "tank": ("Enemy Tank", "enemy_tank", 300, 70, 8, 0.8, 0.35, None),
    "tank_cannon": ("Enemy Tank Cannon", "enemy_tank_cannon", 200, 80, 9, 0, 0.4, None),
}

def gen_enemies():
    for kind, (folder, name, hp, dmg, bullet, speed, rate, extra) in ENEMIES.items():
        for l in range(1, MAX_ENEMY_LEVEL + 1):
            d = curve(dmg, ENEMY_DMG_GROWTH, l)
            asset = unit(d, bullet, curve(hp, ENEMY_HP_GROWTH, l), speed, rate, crit=0, bonus=50)
            if extra:
                asset.update(extra(l, d))
            write(f"Scriptable Object/Enemy/{folder}/{name}_lv{l}", asset)

# Bosses: health grows like the enemies', tuned for 30-60 s of fire from a gun of the map's tier.
def gen_bosses():
    for l in range(1, MAX_ENEMY_LEVEL + 1):
        hp = lambda base: r2(curve(base, ENEMY_HP_GROWTH, l))
        dm = lambda base: r2(curve(base, ENEMY_DMG_GROWTH, l))
        b = unit(dm(60), 8, hp(1500), 1.5, 0.6)
        b.update({"_smashDamage": dm(150), "_jumpDamage": dm(200)})
        write(f"Scriptable Object/Boss/Boss Megatron/boss_megatron_lv{l}", b)
        # The first boss of the game: a steady gun the soldier can stand up to, the ram and the
        # rockets being what must be dodged.
        b = unit(dm(35), 9, hp(1800), 1.2, 1.0)
        b.update({"_plasmaDuration": 3, "_rocketDamage": dm(100), "_rocketRadius": 1.6, "_goreDamage": dm(150),
                  "_rageGunDamage": dm(50), "_rageRocketDamage": dm(140), "_rageGoreDamage": dm(200),
                  "_rageAttackTimeSecond": 1.6, "_rageBulletSpeed": 11})
        write(f"Scriptable Object/Boss/Boss Megatank/boss_megatank_lv{l}", b)
        b = unit(dm(55), 7, hp(2000), 1.5, 0.5)
        b.update({"_shootTimes": 3, "_delayShootTime": 0.4, "_laserDamage": dm(30), "_rageLaserDamage": dm(45),
                  "_rageShootTimes": 5, "_rageDamage": dm(75), "_rageBulletSpeed": 9})
        write(f"Scriptable Object/Boss/Boss Venom/boss_venom_lv{l}", b)
        b = unit(dm(70), 6, hp(2200), 1.0, 0.4)
        b.update({"_numberOfBullet": 3, "_numberOfRocket": 4, "_timeDelayRocket": 0.35, "_rocketSpeed": 7,
                  "_rocketDamage": dm(90), "_numberOfMarine": 3, "_timeDelaySpawnMarine": 1.0,
                  "_marineLevel": max(1, l - 1), "_goreDamage": dm(150), "_rageNumberOfRocket": 6,
                  "_rageRocketDamage": dm(120), "_rageRocketSpeed": 9, "_rageNumberOfMarine": 5,
                  "_rageMarineLevel": l, "_rageGoreDamage": dm(200)})
        write(f"Scriptable Object/Boss/Boss Submarine/boss_submarine_lv{l}", b)
        b = unit(dm(45), 8, hp(2400), 2.5, 0.5)
        b.update({"_satelliteHp": hp(250), "_rotateSpeed": 60, "_shootDuration": 4, "_energyPulseDamage": dm(40),
                  "_numberEnemySpawn": 0, "_enemyMinLevel": max(1, l - 2), "_enemyMaxLevel": l})
        write(f"Scriptable Object/Boss/Boss Professor/boss_professor_lv{l}", b)
        b = unit(dm(80), 7, hp(2800), 1.6, 0.5)
        for prefix, scale, spikes, minions in (("_", 1.0, 5, 2), ("_hp65_", 1.2, 7, 3), ("_hp35_", 1.45, 9, 4)):
            b.update({prefix + "stoneDamage": dm(90 * scale), prefix + "spikeDamage": dm(70 * scale),
                      prefix + "spikeSpeed": r2(8 * scale), prefix + "spikeDelay": r2(0.3 / scale),
                      prefix + "numberSpikes": spikes, prefix + "numberMinions": minions})
        b["_levelMinions"] = l
        write(f"Scriptable Object/Boss/Boss Monkey/boss_monkey_lv{l}", b)
        write(f"Scriptable Object/Boss/Boss Monkey Minion/boss_monkey_minion_lv{l}",
              unit(dm(50), 7, hp(120), 2.4, 0.6))

# ---------------------------------------------------------------- weapons
GUN_LEVELS = 10
GUN_DMG_GROWTH = 1.15   # a fully upgraded gun hits 3.5x as hard as a new one
# id: (name, folder, file, special, index, damage, rate, bullet speed, ammo, crit, bonus, unlock, extra(level))
GUNS = {
    0: ("Uzi", "Uzi", "gun_uzi", False, 0, 4.0, 8, 12, 0, 5, 50, (0, 0, 0), None),
    1: ("M4 CQB", "M4CQB", "gun_M4", False, 1, 6.5, 6, 14, 0, 8, 60, (3000, 0, 0), None),
    2: ("Scar-H", "ScarH", "gun_scar_H", False, 2, 9.5, 5, 15, 0, 10, 60, (8000, 0, 0), None),
    3: ("AWP", "AWP", "gun_awp", False, 3, 36, 1.2, 25, 0, 25, 100, (15000, 0, 0), None),
    4: ("Shotgun", "Shotgun", "shotgun", False, 4, 7, 1.6, 12, 0, 5, 50, (0, 250, 0), None),
    5: ("P100", "P100", "gun_p100", False, 5, 8, 6.5, 14, 0, 12, 70, (25000, 0, 0), None),
    6: ("Bullpup", "Bullpup", "gun_bullpup", False, 6, 11, 5.5, 15, 0, 12, 80, (0, 0, 300), None),
    7: ("Sniper Rifle", "Sniper Rifle", "gun_sniper_rifle", False, 7, 45, 1.3, 28, 0, 30, 120, (0, 600, 0), None),
    8: ("Tesla Mini", "Tesla Mini", "gun_tesla_mini", False, 8, 10, 5, 13, 0, 10, 60, (0, 0, 500),
        lambda l: {"_stunChance": 8 + l, "_stunDuration": r2(0.5 + 0.05 * l)}),
    100: ("Spread", "Spread", "gun_spread", True, 0, 5, 4, 12, 200, 5, 50, (5000, 0, 0), None),
    101: ("Rocket Chaser", "Rocket Chaser", "gun_rocket_chaser", True, 1, 25, 1.5, 9, 60, 5, 50, (12000, 0, 0),
          lambda l: {"_radiusDealDamage": r2(1.2 + 0.05 * l)}),
    102: ("Famas", "Famas", "gun_famas", True, 2, 9, 9, 16, 300, 10, 60, (0, 200, 0), None),
    103: ("Laser", "Laser", "gun_laser", True, 3, 6, 1, 0, 400, 8, 60, (0, 350, 0),
          lambda l: {"_timeApplyDamage": 0.1}),
    104: ("Split", "Split", "gun_split", True, 4, 14, 3, 13, 150, 8, 60, (20000, 0, 0),
          lambda l: {"_damageSplit": r2(curve(5, GUN_DMG_GROWTH, l))}),
    105: ("Fire Ball", "Fire Ball", "gun_fire_ball", True, 5, 12, 1.5, 6, 120, 5, 50, (0, 450, 0),
          lambda l: {"_timeApplyDamage": 0.2, "_distance": 7}),
    106: ("Tesla", "Tesla", "gun_tesla", True, 6, 8, 1, 0, 300, 8, 60, (0, 0, 800),
          lambda l: {"_timeApplyDamage": 0.15, "_numberEnemyChain": 3 + l // 4}),
    107: ("Kame Power", "Kame Power", "gun_kame_power", True, 7, 90, 1, 10, 40, 10, 80, (0, 700, 0),
          lambda l: {"_chargeTime": r2(1.2 - 0.04 * l)}),
    108: ("Flame", "Flame", "gun_flame", True, 8, 4, 1, 0, 500, 5, 50, (30000, 0, 0),
          lambda l: {"_timeApplyDamage": 0.08}),
}
OTHER_WAYS = {1: [WAY_DAILY], 2: [WAY_DAILY], 6: [WAY_MEDAL], 7: [WAY_DAILY], 8: [WAY_MEDAL], 100: [WAY_DAILY],
              103: [WAY_DAILY], 107: [WAY_DAILY], 108: [WAY_DAILY]}

def upgrade_prices(levels, first, growth):
    # [0] is never charged: level 1 is the unlock.
    return [0] + [int(round(first * growth ** (l - 1), -1)) for l in range(1, levels)]

def gun_tier(gid):
    return {0: 1, 4: 1, 1: 1, 100: 1, 2: 2, 102: 2, 101: 2, 6: 2, 3: 2, 5: 3, 104: 3, 103: 3, 8: 3,
            7: 3, 105: 3, 106: 4, 107: 4, 108: 4}[gid]

def gen_weapons():
    guns = {}
    for gid, (name, folder, file, special, index, dmg, rate, bullet, ammo, crit, bonus, unlock, extra) in GUNS.items():
        path = f"Scriptable Object/Gun/{folder}/{file}_lv{{0}}"
        tier = gun_tier(gid)
        guns[str(gid)] = {
            "id": gid, "index": index, "isSpecialGun": special, "gunName": name, "statsPath": path,
            "coinUnlock": unlock[0], "gemUnlock": unlock[1], "medalUnlock": unlock[2],
            "ammoPrice": (2 + tier) if special else 0,
            "upgradeInfo": upgrade_prices(GUN_LEVELS, 400 * tier, 1.45),
            "otherWayObtain": OTHER_WAYS.get(gid, [])}
        for l in range(1, GUN_LEVELS + 1):
            asset = {"_hasCartouche": not special and gid not in (8,), "_damage": r2(curve(dmg, GUN_DMG_GROWTH, l)),
                     "_attackTimePerSecond": r2(rate * (1 + 0.02 * (l - 1))), "_bulletSpeed": bullet,
                     "_bulletPerShoot": 3 if gid in (4, 100) else 1,
                     "_ammo": int(ammo * (1 + 0.05 * (l - 1))), "_criticalRate": crit + (l - 1) // 3,
                     "_criticalDamageBonus": bonus + 2 * (l - 1)}
            if extra:
                asset.update(extra(l))
            write(path.replace("{0}", str(l)), asset)
    write("JSON/Static Data/static_gun_data", guns)

    grenades = {
        "500": {"id": 500, "grenadeName": "F1", "statsPath": "Scriptable Object/Grenade/Grenade Base/grenade_base_lv{0}",
                "coinUnlock": 0, "gemUnlock": 0, "medalUnlock": 0, "pricePerUnit": 100,
                "upgradeInfo": upgrade_prices(GUN_LEVELS, 500, 1.45), "otherWayObtain": []},
        "501": {"id": 501, "grenadeName": "Tet Holiday", "statsPath": "Scriptable Object/Grenade/Grenade Tet/grenade_Tet_lv{0}",
                "coinUnlock": 0, "gemUnlock": 300, "medalUnlock": 0, "pricePerUnit": 150,
                "upgradeInfo": upgrade_prices(GUN_LEVELS, 800, 1.45), "otherWayObtain": [WAY_DAILY]},
    }
    for l in range(1, GUN_LEVELS + 1):
        write(f"Scriptable Object/Grenade/Grenade Base/grenade_base_lv{l}",
              {"_damage": r2(curve(40, GUN_DMG_GROWTH, l)), "_radius": r2(1.8 + 0.08 * (l - 1)),
               "_cooldown": r2(4.5 - 0.25 * (l - 1)), "_criticalRate": 0, "_criticalDamageBonus": 0})
        write(f"Scriptable Object/Grenade/Grenade Tet/grenade_Tet_lv{l}",
              {"_damage": r2(curve(55, GUN_DMG_GROWTH, l)), "_radius": r2(2.2 + 0.1 * (l - 1)),
               "_cooldown": r2(4.0 - 0.3 * (l - 1)), "_criticalRate": 0, "_criticalDamageBonus": 0})
    write("JSON/Static Data/static_grenade_data", grenades)

    melee = {}
    for mid, name, folder, file, dmg, rate, crit, unlock, up in (
            (600, "Knife", "Knife", "knife", 25, 1.2, 5, (0, 0, 0), 400),
            (601, "Pan", "Pan", "pan", 40, 0.9, 15, (10000, 0, 0), 700),
            (602, "Guitar", "Guitar", "guitar", 60, 0.7, 25, (0, 400, 0), 1000)):
        path = f"Scriptable Object/Melee Weapon/{folder}/{file}_lv{{0}}"
        melee[str(mid)] = {"id": mid, "weaponName": name, "statsPath": path, "coinUnlock": unlock[0],
                           "gemUnlock": unlock[1], "medalUnlock": unlock[2],
                           "upgradeInfo": upgrade_prices(GUN_LEVELS, up, 1.45),
                           "otherWayObtain": [WAY_DAILY] if mid != 600 else []}
        for l in range(1, GUN_LEVELS + 1):
            write(path.replace("{0}", str(l)),
                  {"_damage": r2(curve(dmg, GUN_DMG_GROWTH, l)), "_attackTimePerSecond": r2(rate * (1 + 0.03 * (l - 1))),
                   "_criticalRate": crit + 2 * (l - 1), "_criticalDamageBonus": 60 + 5 * (l - 1)})
    write("JSON/Static Data/static_melee_weapon_data", melee)

# ---------------------------------------------------------------- soldier, skills, boosters
DEVAZ_LEVELS = 20

def gen_soldier():
    write("JSON/Static Data/static_devaz_data", {"0": {
        "id": 0, "devazName": "John", "country": "Vietnam",
        "description": "Veteran of the desert wars, the last man the enemy expects.",
        "upgradeInfo": upgrade_prices(DEVAZ_LEVELS, 500, 1.25)}})
    for l in range(1, DEVAZ_LEVELS + 1):
        write(f"Scriptable Object/Devaz/0/devaz_0_lv{l}",
              unit(damage=0, bullet=0, hp=1000 + 150 * (l - 1), speed=r2(3.0 + 0.03 * (l - 1)), rate=0,
                   crit=5 + (l - 1) // 4, bonus=50))

    # id, type, category, name, main description, sub description, max level, prerequisite, values
    P, A = 0, 1
    OFF, DEF, UTI = 0, 1, 2
    skills = [
        (0, P, OFF, "Blade Master", "Melee weapon damage +{0}%", "Damage bonus:", 5, None, [10, 15, 20, 25, 30]),
        (1, P, OFF, "Gunslinger", "Normal gun damage +{0}%", "Damage bonus:", 5, 0, [5, 8, 11, 14, 18]),
        (2, P, OFF, "Heavy Arms", "Special gun damage +{0}%", "Damage bonus:", 5, 1, [5, 8, 11, 14, 18]),
        (3, P, OFF, "Concussion", "Grenades stun for {0}s", "Stun time:", 3, 0, [1, 1.5, 2]),
        (4, P, OFF, "Giant Slayer", "+{0}% damage to enemies above half health", "Damage bonus:", 5, 2,
         [10, 15, 20, 25, 30]),
        (5, A, OFF, "Air Strike", "Call a bomb strike of {0} power", "Strike power:", 3, 4, [3, 4.5, 6]),
        (6, P, DEF, "Phoenix Down", "Stay immortal for {0}s after a revive", "Immortal time:", 3, None, [4, 5, 6]),
        (7, P, DEF, "Iron Body", "Max HP +{0}%", "HP bonus:", 5, 6, [5, 10, 15, 20, 25]),
        (8, P, DEF, "Evasion", "{0}% chance to evade a hit", "Evade chance:", 5, 7, [3, 5, 7, 9, 12]),
        (9, P, DEF, "Thick Skin", "Damage taken -{0}%", "Damage reduction:", 5, 7, [4, 7, 10, 13, 16]),
        (10, P, DEF, "Second Wind", "Heal {0}% of max HP five times at low health", "Heal per tick:", 3, 9,
         [3, 4, 5]),
        (11, A, DEF, "Mirror Shield", "Reflect every hit for {0}s", "Shield time:", 3, 10, [3, 4, 5]),
        (12, P, UTI, "Treasure Hunter", "+{0}% coins at the end of a won stage", "Coin bonus:", 5, None,
         [5, 10, 15, 20, 25]),
        (13, P, UTI, "Fast Learner", "+{0}% experience for a won stage", "Exp bonus:", 5, 12, [5, 10, 15, 20, 25]),
        (14, P, UTI, "Sprinter", "Move speed +{0}%", "Speed bonus:", 3, 12, [5, 10, 15]),
        (15, P, UTI, "Medic", "Health pickups heal {0}% more", "Heal bonus:", 3, 14, [20, 35, 50]),
        (16, P, UTI, "Quick Hands", "Grenade cooldown -{0}%", "Cooldown reduction:", 5, 13, [5, 10, 15, 20, 25]),
        (17, A, UTI, "Rage", "Damage, fire rate and critical rate +{0}% for 15s", "Rage bonus:", 3, 16,
         [15, 25, 35]),
    ]
    rows = []
    for sid, stype, cat, name, main, sub, maxl, req, values in skills:
        assert len(values) == maxl
        rows.append({"id": sid, "type": stype, "catergory": cat, "devazId": 0, "skillName": name,
                     "descriptionMain": main, "descriptionSub": sub, "maxLevel": maxl,
                     "isRequirePreviousSkill": req is not None, "requireSkillId": req if req is not None else -1,
                     "upgradePrice": [0] + [20 * (l + 1) * (2 if stype == A else 1) for l in range(1, maxl)],
                     "values": values})
    write("JSON/Static Data/static_devaz_skill_data", rows)

    write("JSON/Static Data/static_booster_data", {
        "Hp": {"type": 0, "boosterName": "Med Kit", "description": "Heal 40% of max HP once during the stage",
               "price": 300, "value": 0.4},
        "Grenade": {"type": 1, "boosterName": "Grenade", "description": "One more grenade", "price": 100, "value": 1},
        "Damage": {"type": 2, "boosterName": "Damage", "description": "Damage +10% for the stage", "price": 400,
                   "value": 0.1},
        "CoinMagnet": {"type": 3, "boosterName": "Coin Magnet", "description": "Coins fly to you", "price": 200,
                       "value": 1},
        "Speed": {"type": 4, "boosterName": "Speed", "description": "Move speed +10% for the stage", "price": 200,
                  "value": 0.1},
        "Critical": {"type": 5, "boosterName": "Critical", "description": "Critical rate +10% for the stage",
                     "price": 300, "value": 0.1},
    })
    return skills

# ---------------------------------------------------------------- campaign
MAPS = 3
STAGES = 8
# Normal enemy level of each stage; Hard adds 2 and Crazy 7 (clamped to 20).
STAGE_LEVELS = {1: [1, 1, 2, 2, 3, 3, 4, 4], 2: [5, 5, 6, 6, 7, 7, 8, 8], 3: [9, 9, 10, 10, 11, 11, 12, 13]}
BOSS_STAGES = {"1.4": 1001, "1.8": 1000, "2.4": 1002, "2.8": 1004, "3.4": 1003, "3.8": 1005}
DIFF_COIN = [1.0, 1.6, 2.5]

def gen_campaign():
    stages, levels, recommend = [], {}, []
    for m in range(1, MAPS + 1):
        for s in range(1, STAGES + 1):
            sid = f"{m}.{s}"
            n = (m - 1) * STAGES + s           # 1..24 in play order
            boss = sid in BOSS_STAGES
            base_complete = 150 + 40 * n + (150 if boss else 0)
            drop = 80 + 25 * n + (100 if boss else 0)
            first, rewards = {}, {}
            for d, name in enumerate(["Normal", "Hard", "Crazy"]):
                k = DIFF_COIN[d]
                ft = [rw(GEM, (5 + 5 * d) * (2 if boss else 1)), rw(EXP, int((40 + 10 * n) * (1 + d)))]
                if s == 2 and d == 0:
                    ft.append(rw(B_DMG, 1))
                if boss and d == 0:
                    ft.append(rw(MEDAL, 10 * m))
                first[name] = ft
                rewards[name] = [rw(COIN, int(drop * k)), rw(EXP, int((20 + 5 * n) * (1 + d)))]
            stages.append({"stageNameId": sid, "map": m,
                           "coinCompleteStage": [int(base_complete * k) for k in DIFF_COIN],
                           "firstTimeRewards": first, "rewards": rewards})
            levels[sid] = STAGE_LEVELS[m][s - 1]
            tier = min(4, m + (1 if s > 4 else 0))
            recommend.append({"stageNameId": sid,
                              "gunIds": [g for g in GUNS if gun_tier(g) == tier][:3]})
    write("JSON/Static Data/static_campaign_stage_data", stages)
    write("JSON/Mix/campaign_stage_level_data", levels)
    write("JSON/Static Data/static_recommend_gun_data", recommend)
    # Boxes at 8, 16 and 24 stars of their map.
    boxes = []
    for m in range(1, MAPS + 1):
        boxes.append({"map": m, "rewards": {
            "0": [rw(COIN, 2000 * m), rw(GEM, 10)],
            "1": [rw(COIN, 4000 * m), rw(GEM, 20), rw([B_DMG, B_CRIT, B_SPEED][m - 1], 3)],
            "2": [rw(GEM, 50 * m), [rw(R_SCAR, 1), rw(R_LASER, 1), rw(R_FLAME, 1)][m - 1]]}})
    write("JSON/Static Data/static_campaign_box_reward_data", boxes)

# ---------------------------------------------------------------- progression
DAILY_QUESTS = {  # type: (value, title, description, rewards)
    -1: (1, "Tournament", "Play {0} tournament run", [rw(GEM, 5)]),
    0: (4, "Quest Master", "Complete {0} daily quests", [rw(GEM, 20), rw(COIN, 1000)]),
    1: (50, "Hunter", "Kill {0} enemies", [rw(COIN, 800)]),
    2: (20, "Rifle Hunter", "Kill {0} rifle soldiers", [rw(COIN, 500)]),
    3: (10, "Knife Hunter", "Kill {0} knife soldiers", [rw(COIN, 500)]),
    4: (10, "Grenadier Hunter", "Kill {0} grenadiers", [rw(COIN, 500)]),
    5: (5, "Officer Hunter", "Kill {0} officers", [rw(COIN, 600)]),
    6: (10, "Close Combat", "Kill {0} enemies with a melee weapon", [rw(COIN, 600)]),
    7: (10, "Demolition", "Kill {0} enemies with grenades", [rw(COIN, 600)]),
    8: (1, "Spread the Word", "Share the game {0} time", [rw(GEM, 5)]),
    9: (2, "Free Coins", "Collect free coins {0} times", [rw(COIN, 500)]),
    10: (1, "Double Up", "Double the reward of a stage {0} time", [rw(GEM, 5)]),
    11: (3, "Campaigner", "Complete {0} stages", [rw(COIN, 1000)]),
    12: (1, "Perfectionist", "Complete {0} stage with 3 stars", [rw(GEM, 5)]),
    13: (3, "Tank Buster", "Destroy {0} tanks", [rw(COIN, 800)]),
    14: (1, "Boss Slayer", "Defeat {0} final boss", [rw(GEM, 10)]),
    15: (30, "Sharpshooter", "Land {0} critical hits", [rw(COIN, 600)]),
    16: (1, "Power Up", "Use the damage booster {0} time", [rw(COIN, 400)]),
    17: (1, "Light Feet", "Use the speed booster {0} time", [rw(COIN, 400)]),
    18: (1, "Patched Up", "Use the HP booster {0} time", [rw(COIN, 400)]),
    19: (1, "Lucky Shot", "Use the critical booster {0} time", [rw(COIN, 400)]),
    20: (1, "Magnetic", "Use the coin magnet {0} time", [rw(COIN, 400)]),
    21: (1, "Shopper", "Buy {0} damage booster", [rw(COIN, 300)]),
    22: (1, "Shopper", "Buy {0} speed booster", [rw(COIN, 300)]),
    23: (1, "Shopper", "Buy {0} HP booster", [rw(COIN, 300)]),
    24: (1, "Shopper", "Buy {0} critical booster", [rw(COIN, 300)]),
    25: (1, "Shopper", "Buy {0} coin magnet", [rw(COIN, 300)]),
    26: (1, "Reload", "Buy ammunition {0} time", [rw(COIN, 300)]),
    27: (1, "Stock Up", "Buy {0} grenade", [rw(COIN, 300)]),
    28: (1, "Survivor", "Pass survival wave 5 {0} time", [rw(GEM, 5)]),
    29: (2, "Boosted", "Use {0} boosters", [rw(COIN, 500)]),
}

ACHIEVEMENT_NAMES = [
    "KILL_ENEMY", "KILL_ENEMY_HARD_MODE", "KILL_ENEMY_CRAZY_MODE", "KILL_ENEMY_AIR", "KILL_ENEMY_TANK",
    "KILL_ENEMY_BY_GUN_M4", "KILL_ENEMY_BY_GUN_SCAR_H", "KILL_ENEMY_BY_GUN_AWP", "KILL_ENEMY_BY_GUN_FAMAS",
    "KILL_ENEMY_BY_GUN_SPREAD", "KILL_ENEMY_BY_GUN_LASER", "KILL_ENEMY_BY_GUN_ROCKET_CHASER", "KILL_ENEMY_BY_GRENADE",
    "KILL_ENEMY_BY_MELEE_WEAPON", "KILL_ENEMY_RIFLE", "KILL_ENEMY_GENERAL", "KILL_ENEMY_KNIFE", "KILL_ENEMY_FIRE",
    "KILL_ENEMY_GRENADE", "KILL_ENEMY_SNIPER", "KILL_3_ENEMIES_BY_GRENADE_AT_ONCE", "PLAY_STAGE", "WIN_STAGE",
    "WIN_STAGE_WITHOUT_REVIVING", "WIN_STAGE_HARD_MODE", "WIN_STAGE_CRAZY_MODE", "COMPLETE_ALL_DAILY_QUESTS",
    "COMPLETE_MAP_1_NORMAL", "COMPLETE_MAP_1_HARD", "COMPLETE_MAP_1_CRAZY", "COMPLETE_MAP_1_NORMAL_PERFECT",
    "COMPLETE_MAP_1_HARD_PERFECT", "COMPLETE_MAP_1_CRAZY_PERFECT", "COMPLETE_MAP_2_NORMAL", "COMPLETE_MAP_2_HARD",
    "COMPLETE_MAP_2_CRAZY", "COMPLETE_MAP_2_NORMAL_PERFECT", "COMPLETE_MAP_2_HARD_PERFECT",
    "COMPLETE_MAP_2_CRAZY_PERFECT", "KILL_FINAL_BOSS", "KILL_FINAL_BOSS_HARD_MODE", "KILL_FINAL_BOSS_CRAZY_MODE",
    "OWN_NORMAL_GUN", "OWN_SPECIAL_GUN", "RANK_REACH_LEVEL", "USE_BOOSTER_DAMAGE", "USE_BOOSTER_SPEED",
    "USE_BOOSTER_CRITICAL", "USE_BOOSTER_HP", "USE_BOOSTER_COIN_MAGNET", "VIEW_ADS_X2_REWARD", "GET_FREE_COIN"]

def achievement(i, name):
    words = name.lower().replace("_", " ")
    if name.startswith("KILL_ENEMY") or name == "KILL_ENEMY":
        steps = [100, 500, 2000] if name == "KILL_ENEMY" else [20, 100, 400]
    elif name.startswith("COMPLETE_MAP"):
        steps = [1]
    elif name == "KILL_3_ENEMIES_BY_GRENADE_AT_ONCE":
        steps = [1, 10, 50]
    elif name.startswith("KILL_FINAL_BOSS"):
        steps = [1, 5, 15]
    elif name == "OWN_NORMAL_GUN":
        steps = [3, 6, 9]
    elif name == "OWN_SPECIAL_GUN":
        steps = [3, 6, 9]
    elif name == "RANK_REACH_LEVEL":
        steps = [5, 10, 20]
    else:
        steps = [5, 25, 100]
    milestones = [{"requirement": req, "rewards": [rw(GEM, 5 * (k + 1) * (3 if len(steps) == 1 else 1)),
                                                   rw(COIN, 500 * (k + 1))]}
                  for k, req in enumerate(steps)]
    return {"type": i, "title": words.upper(), "description": words.capitalize() + ": {0}", "milestones": milestones}

RANK_NAMES = ["Recruit", "Private", "Private First Class", "Corporal", "Sergeant", "Staff Sergeant",
              "Sergeant First Class", "Master Sergeant", "Sergeant Major", "Warrant Officer", "Second Lieutenant",
              "First Lieutenant", "Captain", "Major", "Lieutenant Colonel", "Colonel", "Brigadier General",
              "Major General", "Lieutenant General", "General"]

def gen_progression():
    write("JSON/Static Data/static_daily_quest_data",
          [{"type": t, "value": v, "title": title, "description": desc, "skipPrice": 10, "rewards": rewards}
           for t, (v, title, desc, rewards) in DAILY_QUESTS.items()])
    write("JSON/Static Data/static_achievement_data", [achievement(i, n) for i, n in enumerate(ACHIEVEMENT_NAMES)])
    ranks, exp = [], 0
    for level in range(1, len(RANK_NAMES) + 1):
        if level > 1:
            exp += int(round(150 * 1.3 ** (level - 2), -1))
        ranks.append({"level": level, "exp": exp,
                      "rewards": [] if level == 1 else [rw(GEM, 5 + level), rw(COIN, 500 * level)],
                      "benefits": [{"type": 1, "value": level - 1}, {"type": 2, "value": level - 1}]})
    write("JSON/Static Data/static_rank_data", ranks)
    write("JSON/Mix/rank_name", {str(i + 1): n for i, n in enumerate(RANK_NAMES)})
    write("JSON/Static Data/static_free_gift_data", [
        [rw(COIN, 300)], [rw(COIN, 500)], [rw(GEM, 3)], [rw(B_DMG, 1)], [rw(COIN, 1000)], [rw(GEM, 5)]])
    leagues = [("Ducky", 0), ("Bronze", 500), ("Silver", 2000), ("Gold", 5000), ("Platinum", 10000),
               ("Diamond", 20000), ("Legend", 40000)]
    write("JSON/Tournament Data/tournament_rank_data", [
        {"rankIndex": i, "rankName": name, "score": score,
         "rewards": [] if i == 0 else [rw(COIN, 1000 * i * i), rw(GEM, 10 * i), rw(MEDAL, 20 * i)]}
        for i, (name, score) in enumerate(leagues)])
    write("JSON/Tournament Data/tournament_top_rank_reward_data", {
        "1": [rw(GEM, 300), rw(MEDAL, 300), rw(TICKET, 10)],
        "2": [rw(GEM, 200), rw(MEDAL, 200), rw(TICKET, 6)],
        "3": [rw(GEM, 100), rw(MEDAL, 100), rw(TICKET, 3)]})
    # Survival base score per kind (a kill scores base x level x 0.5).
    write("JSON/Tournament Data/tournament_survival_unit_score_data", {
        "0": 10, "1": 16, "2": 14, "3": 12, "4": 18, "5": 20, "7": 12, "8": 22, "11": 20,
        "100": 60, "101": 40, "102": 80, "103": 50,
        "1000": 400, "1001": 450, "1002": 500, "1004": 550, "1005": 600})
    # Gems for a duplicate of every weapon a reward can give.
    write("JSON/Mix/weapon_exchange_to_gem", {
        "1": 30, "2": 50, "6": 60, "7": 80, "8": 80, "100": 40, "103": 70, "107": 100, "108": 90,
        "501": 40, "601": 40, "602": 60})
    write("JSON/Mix/stage_quest_description", {
        "finish_stage": "Finish the stage",
        "finish_stage_in_time": "Finish the stage within {0} seconds",
        "finish_stage_without_revive": "Finish the stage without reviving",
        "combo_kill": "Make a {0} kill combo",
        "combo_kill_by_special_gun": "Make a {0} kill combo with a special gun",
        "kill_enemy_by_grenade": "Kill {0} enemies with grenades",
        "kill_enemy_by_knife": "Kill {0} enemies with the melee weapon",
        "kill_enemy_by_special_gun": "Kill {0} enemies with a special gun",
        "kill_final_boss": "Defeat the final boss",
        "kill_final_boss_in_time": "Defeat the final boss within {0} seconds",
        "kill_tank_by_grenade": "Destroy {0} tanks with grenades",
        "remaining_hp": "Finish with at least {0}% HP",
        "boat_not_hit_obstacle": "Do not let the boat hit any obstacle",
        "use_booster_damage": "Use the damage booster",
        "use_grenades": "Throw {0} grenades",
        "kill_boss_monkey_by_grenade": "Finish the giant ape with a grenade"})
    write("JSON/Mix/tips", [
        "Upgrade your rifle before the boss stages: bosses have ten times the health of a soldier.",
        "Special guns run out of ammunition: refill them in the weapon shop.",
        "Grenades go over cover; throw them at groups.",
        "Hard adds two enemy levels, Crazy adds seven. Upgrade before you try them.",
        "Stars open the chests on the world map: 8, 16 and 24 stars per map.",
        "Learn Phoenix Down early: it keeps you alive after a revive.",
        "Crouch to dodge the bullets of riflemen.",
        "Daily quests refresh every day; finish four to complete the fifth."])

# ---------------------------------------------------------------- player data
def gen_player_data(skills):
    N = "JSON/New Player Data/"
    write(N + "new_player_profile", {"level": 1, "exp": 0})
    write(N + "new_player_resources_data", {"coin": 1000, "gem": 20, "stamina": 0, "medal": 0, "tournamentTicket": 2})
    write(N + "new_player_devaz_data", {"0": {"id": 0, "level": 1}})
    write(N + "new_player_devaz_skill_data", {"0": {str(s[0]): 0 for s in skills}})
    write(N + "new_player_gun_data", {"0": {"id": 0, "level": 1, "ammo": 0, "isNew": False}})
    write(N + "new_player_grenades_data", {"500": {"id": 500, "level": 1, "quantity": 5, "isNew": False}})
    write(N + "new_player_melee_weapon_data", {"600": {"id": 600, "level": 1, "isNew": False}})
    write(N + "new_player_campaign_progress_data", {})
    write(N + "new_player_campaign_stage_progress_data", {})
    write(N + "new_player_campaign_reward_progress_data", {"Map_1_Desert": [False, False, False]})
    write(N + "new_player_booster_data", {"Hp": 1, "Grenade": 0, "Damage": 1, "CoinMagnet": 1, "Speed": 0,
                                          "Critical": 0})
    write(N + "new_player_selecting_booster", [])
    write(N + "new_player_daily_quest_data", [{"type": t, "progress": 0, "isClaimed": False} for t in (0, 1, 9, 11, 10)])
    write(N + "new_player_achievement_data", {})
    write(N + "new_player_tutorial_data", {})

    T = "JSON/TMP/"
    write(T + "max_campaign_progress", {f"{m}.{s}": [True, True, True]
                                        for m in range(1, MAPS + 1) for s in range(1, STAGES + 1)})
    write(T + "max_campaign_reward_progress", {n: [False, False, False]
                                               for n in ("Map_1_Desert", "Map_2_Lab", "Map_3_Jungle")})
    write(T + "max_grenade_data", {str(g): {"id": g, "level": GUN_LEVELS, "quantity": 99, "isNew": False}
                                   for g in (500, 501)})
    guns = {}
    for gid, row in GUNS.items():
        ammo = int(row[8] * (1 + 0.05 * (GUN_LEVELS - 1))) if row[3] else 0
        guns[str(gid)] = {"id": gid, "level": GUN_LEVELS, "ammo": ammo, "isNew": False}
    write(T + "max_gun_data", guns)
    write(T + "max_melee_weapon_data", {str(m): {"id": m, "level": GUN_LEVELS, "isNew": False}
                                        for m in (600, 601, 602)})
    write(T + "max_resources_data", {"coin": 9999999, "gem": 99999, "stamina": 999, "medal": 99999,
                                     "tournamentTicket": 99})
    write(T + "max_devaz_data", {"0": {"id": 0, "level": DEVAZ_LEVELS}})
    write(T + "max_booster_data", {n: 99 for n in ("Hp", "Grenade", "Damage", "CoinMagnet", "Speed", "Critical")})

# ---------------------------------------------------------------- level objects
def gen_level_objects():
    """Destructible scenery: one asset per kind (no levels); a map object's `hp` and `damage`
    override them. A barrel's blast hurts what stands within 1 m; a crate only breaks."""
    write("Scriptable Object/Level Object/Destructible Barrel/destructible_barrel", unit(60, 0, 30, 0, 0))
    write("Scriptable Object/Level Object/Destructible Crate/destructible_crate", unit(0, 0, 40, 0, 0))

def main():
    gen_enemies()
    gen_bosses()
    gen_weapons()
    skills = gen_soldier()
    gen_campaign()
    gen_progression()
    gen_player_data(skills)
    gen_level_objects()

if __name__ == "__main__":
    main()
