#!/usr/bin/env python3
"""Writes the game's sound clips (assets/Audio/*.wav) from small synthesis recipes.

Every name the code or the content plays ("sfx_..." and "music_...") gets a clip: shots are
filtered noise bursts, explosions long low rumbles, pickups and stars rising chimes, voices
short pitched motifs, and each music a looping arpeggio over a bass line in its own key and
tempo. Standard library only; run it again after changing a recipe (its output is committed).
"""
import math
import os
import random
import re
import struct
import wave

RATE = 22050
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Audio")


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


def env(t, attack, decay):
    return min(1.0, t / attack) if t < attack else math.exp(-(t - attack) / decay)


def noise_burst(seconds, decay, lowpass, seed, pitch_drop=0.0, gain=1.0):
    rnd = random.Random(seed)
    out, y = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        y += lowpass * (rnd.uniform(-1, 1) - y)
        tone = math.sin(2 * math.pi * (120 - pitch_drop * t) * t) * 0.4 if pitch_drop else 0
        out.append(gain * env(t, 0.002, decay) * (y + tone))
    return out


def tones(notes, step, wave_kind="square", decay=0.12, gain=0.5):
    out = []
    for f in notes:
        n = int(step * RATE)
        for i in range(n):
            t = i / RATE
            ph = (f * t) % 1.0
            v = (1 if ph < 0.5 else -1) if wave_kind == "square" else math.sin(2 * math.pi * f * t)
            out.append(gain * env(t, 0.004, decay) * v)
    return out


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def music(root, scale, tempo, seed, bars=4):
    rnd = random.Random(seed)
    beat = 60.0 / tempo
    n = int(bars * 4 * beat * RATE)
    out = [0.0] * n
    progression = [0, 5, 3, 4]
    for bar in range(bars):
        chord = scale[progression[bar % 4] % len(scale)]
        for k in range(8):  # eighth-note arpeggio
            f = note(root + chord + [0, 7, 12, 7, 3, 7, 12, 15][k] + rnd.choice([0, 0, 12]))
            start = int((bar * 4 + k * 0.5) * beat * RATE)
            for i in range(int(0.45 * beat * RATE)):
                if start + i >= n:
                    break
                t = i / RATE
                ph = (f * t) % 1.0
                out[start + i] += 0.18 * env(t, 0.003, 0.12) * (1 if ph < 0.5 else -1)
        fb = note(root + chord - 24)
        start = int(bar * 4 * beat * RATE)
        for i in range(int(4 * beat * RATE)):
            if start + i >= n:
                break
            t = i / RATE
            out[start + i] += 0.3 * math.sin(2 * math.pi * fb * t) * (0.6 + 0.4 * math.exp(-(t % beat) / 0.15))
        for b in range(4):  # kick on each beat
            start = int((bar * 4 + b) * beat * RATE)
            for i in range(int(0.12 * RATE)):
                if start + i >= n:
                    break
                t = i / RATE
                out[start + i] += 0.35 * math.exp(-t / 0.04) * math.sin(2 * math.pi * (60 + 90 * math.exp(-t / 0.02)) * t)
    return out


def clip(name):
    seed = sum(map(ord, name))
    if name.startswith("music_"):
        keys = {"music_menu": (-12, 100), "music_map_1": (-9, 132), "music_map_2": (-14, 140),
                "music_map_3": (-7, 126), "music_survival": (-10, 150), "music_boss": (-13, 160),
                "music_win": (-5, 120), "music_lose": (-16, 80), "music_volume": (-12, 110)}
        root, tempo = keys.get(name, (-12, 120))
        minor = [0, 2, 3, 5, 7, 8, 10]
        major = [0, 2, 4, 5, 7, 9, 11]
        bars = 2 if name in ("music_win", "music_lose") else 8
        return music(root, major if name in ("music_win", "music_menu") else minor, tempo, seed, bars)
    if re.search(r"explosive|bazooka|grenade_kill|trigger_water", name):
        return noise_burst(1.2, 0.35, 0.08, seed, pitch_drop=60)
    if re.search(r"sniper|enemy_rifle|enemy_pistol|cartouche", name):
        return noise_burst(0.25 if "sniper" in name else 0.15, 0.05, 0.5, seed, gain=0.8)
    if re.search(r"flame|plane_move", name):
        return noise_burst(0.8, 0.5, 0.15, seed, gain=0.6)
    if re.search(r"knife_swing|throw_grenade|monkey_punch", name):
        return noise_burst(0.2, 0.06, 0.3, seed, gain=0.6)
    if re.search(r"door_open|door_close", name):
        return tones([note(-24), note(-29)] if "close" in name else [note(-29), note(-24)], 0.15, "sine", 0.1)
    if re.search(r"military_alarm|warning|low_hp", name):
        return tones([note(7), note(2)] * 3, 0.18, "square", 0.2, 0.35)
    if re.search(r"get_(\d)_star", name):
        count = int(re.search(r"get_(\d)_star", name).group(1))
        return tones([note(12 + 4 * k) for k in range(count + 1)], 0.1, "sine", 0.15)
    if re.search(r"combo_kill", name):
        level = {"max": 6}.get(name.rsplit("_", 1)[-1], None) or int(name.rsplit("_", 1)[-1])
        return tones([note(7 + 2 * k) for k in range(level + 1)], 0.06, "square", 0.06, 0.4)
    if re.search(r"voice_victory", name):
        return tones([note(3), note(7), note(10), note(15)], 0.16, "square", 0.2)
    if re.search(r"voice_game_over", name):
        return tones([note(3), note(-1), note(-4), note(-9)], 0.22, "square", 0.25)
    if re.search(r"text_typing|click", name):
        return tones([note(24)], 0.03, "square", 0.01, 0.3)
    if re.search(r"critical_hit", name):
        return tones([note(19), note(24)], 0.05, "square", 0.04)
    if re.search(r"enemy_die", name):
        return tones([note(-5 - 3 * k) for k in range(4)], 0.06, "square", 0.05, 0.4)
    # Pickups, rewards, purchases, dialogs, upgrades, revive, equip, change gun, start mission.
    return tones([note(9), note(14), note(21)], 0.07, "sine", 0.1)


def names():
    found = set()
    for top in ("src", "assets"):
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for f in files:
                if f.endswith((".cpp", ".h", ".json")):
                    with open(os.path.join(dirpath, f), encoding="utf-8", errors="ignore") as fh:
                        found.update(re.findall(r'"((?:sfx|music)_[a-z0-9_]+)"', fh.read()))
    found.discard("music_volume")  # a settings key, not a clip
    return sorted(found)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for n in names():
        write(n, clip(n))
    print(f"wrote {len(names())} clips to {OUT}")
