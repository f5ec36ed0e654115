"""The game's sound effects as recipes: each makes mono samples (floats at RATE) from noise,
filters and tones, or a short midi.Song for the musical ones (fanfares, chimes).

A recipe also gives the loudness its clip is brought to (the RMS of its loudest 50 ms, in dB
below full scale): shots and blasts loudest, the interface softest, engine loops under the
action. Clips that loop while an object lives (boat, plane) are exact periods: their noise
repeats with the period and their tones fit it in whole cycles.
"""
import math
import random

from midi import CRASH, KICK, SNARE, SPLASH, Song

RATE = 32000
TAU = 2 * math.pi


# --- building blocks ---------------------------------------------------------------------------

def length(seconds):
    return int(seconds * RATE)


def noise(n, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1.0, 1.0) for _ in range(n)]


def biquad(x, kind, freq, q=0.707, passes=1, periodic=False):
    """RBJ low-, high- or band-pass filter; `freq` may be a function of the sample index.
    `periodic` runs the input twice and keeps the second pass, so a looping clip starts in the
    filter state its own end leaves."""
    out = x
    for _ in range(passes):
        src = out + out if periodic else out
        y = [0.0] * len(src)
        x1 = x2 = y1 = y2 = 0.0
        for i, v in enumerate(src):
            if i % 16 == 0:
                f = freq(i % len(out)) if callable(freq) else freq
                w = TAU * min(f, RATE * 0.45) / RATE
                alpha = math.sin(w) / (2 * q)
                cw = math.cos(w)
                if kind == "low":
                    b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
                elif kind == "high":
                    b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
                else:
                    b0, b1, b2 = alpha, 0.0, -alpha
                a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
                b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
            o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, o
            y[i] = o
        out = y[len(out):] if periodic else y
    return out


def decay(n, seconds, attack=0.002):
    a = max(1, length(attack))
    return [i / a if i < a else math.exp(-(i - a) / (seconds * RATE)) for i in range(n)]


def swell(n, attack, release):
    """Rises over `attack` seconds, holds, falls over the last `release` seconds."""
    a, r = max(1, length(attack)), max(1, length(release))
    return [min(1.0, i / a, (n - i) / r) for i in range(n)]


def tone(n, freq, shape="sine", phase=0.0):
    """An oscillator; `freq` may be a function of time in seconds."""
    out, ph = [], phase
    for i in range(n):
        f = freq(i / RATE) if callable(freq) else freq
        ph = (ph + f / RATE) % 1.0
        if shape == "sine":
            out.append(math.sin(TAU * ph))
        elif shape == "square":
            out.append(1.0 if ph < 0.5 else -1.0)
        elif shape == "saw":
            out.append(2.0 * ph - 1.0)
        else:  # triangle
            out.append(4.0 * abs(ph - 0.5) - 1.0)
    return out


def bell(n, freq, seconds, partials=((1, 1.0), (2.76, 0.5), (5.4, 0.25), (8.9, 0.12))):
    """A struck metal tone: inharmonic partials, the higher ones dying sooner."""
    out = [0.0] * n
    for ratio, amp in partials:
        env = decay(n, seconds / ratio ** 0.5, 0.001)
        for i, v in enumerate(tone(n, freq * ratio)):
            out[i] += amp * env[i] * v
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(a, g):
    return [x * g for x in a]


def mix(n, *parts):
    """Sums (offset seconds, samples) parts into n samples."""
    out = [0.0] * n
    for offset, part in parts:
        start = length(offset)
        for i, v in enumerate(part):
            if 0 <= start + i < n:
                out[start + i] += v
    return out


def echo(x, delay, feedback, repeats=4):
    out = list(x) + [0.0] * length(delay * repeats)
    d = length(delay)
    for i in range(d, len(out)):
        out[i] += feedback * out[i - d]
    return out


def sweep(f0, f1, seconds, curve=3.0):
    """A frequency falling or rising from f0 to f1 with an exponential shape."""
    return lambda t: f1 + (f0 - f1) * math.exp(-curve * t / seconds)


# --- recipes -------------------------------------------------------------------------------

def gunshot(seconds, body_hz, crack_hz, tail, seed):
    n = length(seconds)
    crack = mul(biquad(noise(n, seed), "band", crack_hz, 0.8), decay(n, 0.012, 0.0005))
    body = mul(tone(n, sweep(body_hz * 2, body_hz, 0.05)), decay(n, 0.05, 0.001))
    rumble = mul(biquad(noise(n, seed + 1), "low", sweep(4000, 300, seconds)), decay(n, tail, 0.002))
    return mix(n, (0, gain(crack, 1.2)), (0, gain(body, 0.9)), (0, gain(rumble, 1.4)))


def explosion(seconds, seed, depth=1.0):
    n = length(seconds)
    rnd = random.Random(seed)
    boom = mul(tone(n, sweep(90, 32, 0.4)), decay(n, 0.35 * depth, 0.004))
    roar = mul(biquad(noise(n, seed), "low", sweep(3500, 180, seconds * 0.6), passes=2),
               decay(n, 0.45 * depth, 0.003))
    crackle = [0.0] * n
    for _ in range(int(40 * seconds)):
        at, amp = rnd.randrange(n // 2), rnd.uniform(0.1, 0.5)
        for i in range(length(0.004)):
            if at + i < n:
                crackle[at + i] += amp * rnd.uniform(-1, 1) * math.exp(-at / (0.3 * RATE))
    return mix(n, (0, gain(boom, 1.0)), (0, gain(roar, 2.6)), (0, biquad(crackle, "high", 1500)))


def whoosh(seconds, f0, f1, seed, q=2.0):
    n = length(seconds)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return mul(biquad(noise(n, seed), "band", lambda i: f0 + (f1 - f0) * i / n, q), env)


def splash(seconds, seed):
    n = length(seconds)
    rnd = random.Random(seed)
    wash = mul(biquad(noise(n, seed), "band", sweep(2500, 700, seconds), 0.9), decay(n, seconds / 4, 0.01))
    bubbles = [0.0] * n
    for _ in range(14):
        at, f, d = rnd.randrange(n // 2), rnd.uniform(500, 1400), rnd.uniform(0.02, 0.05)
        m = length(d * 3)
        for i, v in enumerate(tone(m, lambda t, f=f: f * (1 + 6 * t))):
            if at + i < n:
                bubbles[at + i] += 0.3 * v * math.exp(-i / (d * RATE))
    return mix(n, (0, gain(wash, 2.0)), (0, bubbles))


def voice(seconds, pitch, formants, seed):
    """A short cry: a falling pulse through vowel formants, with breath."""
    n = length(seconds)
    src = mix(n, (0, tone(n, sweep(pitch[0], pitch[1], seconds, 2.0), "saw")), (0, gain(noise(n, seed), 0.2)))
    out = [0.0] * n
    for f, amp in formants:
        for i, v in enumerate(biquad(src, "band", f, 6.0)):
            out[i] += amp * v
    return mul(out, swell(n, 0.02, seconds * 0.6))


def clinks(seconds, count, seed):
    rnd = random.Random(seed)
    n = length(seconds)
    parts, at = [], 0.0
    for k in range(count):
        f = rnd.uniform(3000, 4200)
        parts.append((at, gain(bell(length(0.12), f, 0.05, ((1, 1), (1.47, 0.6), (2.09, 0.4))), 0.8 ** k)))
        at += rnd.uniform(0.06, 0.14) * (0.8 ** k)
    return mix(n, *parts)


def click(seconds, freq, seed):
    n = length(seconds)
    tick = mul(biquad(noise(n, seed), "high", 2000), decay(n, 0.002, 0.0003))
    blip = mul(tone(n, freq), decay(n, seconds / 4, 0.001))
    return mix(n, (0, gain(tick, 0.5)), (0, gain(blip, 0.6)))


def chime(notes, step, seconds, shine=0.0):
    """Bright bell notes `step` seconds apart (MIDI keys), with an optional sparkle on top."""
    n = length(seconds)
    parts = []
    for k, key in enumerate(notes):
        f = 440.0 * 2 ** ((key - 69) / 12)
        parts.append((k * step, bell(length(seconds - k * step), f, 0.35, ((1, 1), (2, 0.35), (3, 0.15), (4.2, 0.1)))))
    if shine:
        sparkle = mul(biquad(noise(n, len(notes)), "high", 7000), decay(n, 0.15, 0.02))
        parts.append((0, gain(sparkle, shine)))
    return mix(n, *parts)


def blips(keys, step, shape="square", seconds=None):
    seconds = seconds or step * len(keys) + 0.15
    n = length(seconds)
    parts = []
    for k, key in enumerate(keys):
        f = 440.0 * 2 ** ((key - 69) / 12)
        m = length(step * 1.6)
        body = mix(m, (0, gain(tone(m, f, shape), 0.5)), (0, tone(m, f * 2)))
        parts.append((k * step, mul(biquad(body, "low", 5000), decay(m, step * 0.6, 0.002))))
    return mix(n, *parts)


def siren(seconds, low, high, cycles):
    n = length(seconds)
    f = lambda t: low + (high - low) * (0.5 - 0.5 * math.cos(TAU * cycles * t / seconds))
    body = biquad(mix(n, (0, tone(n, f, "saw")), (0, gain(tone(n, lambda t: 2 * f(t)), 0.3))), "low", 3000)
    return mul(body, swell(n, 0.05, 0.15))


def klaxon(beeps, on, off, freq):
    n = length(beeps * (on + off))
    parts = []
    for k in range(beeps):
        m = length(on)
        body = mix(m, (0, tone(m, freq, "square")), (0, tone(m, freq * 1.5, "square")))
        parts.append((k * (on + off), mul(biquad(body, "low", 2500), swell(m, 0.01, 0.03))))
    return mix(n, *parts)


def heartbeat():
    n = length(0.7)
    beat = lambda: mul(tone(length(0.15), sweep(80, 45, 0.1)), decay(length(0.15), 0.05, 0.004))
    return mix(n, (0, beat()), (0.18, gain(beat(), 0.7)))


def door(opening):
    n = length(0.9)
    motor = mul(biquad(tone(n, lambda t: (70 if opening else 90) + (25 if opening else -20) * t, "saw"), "low", 600),
                swell(n, 0.1, 0.2))
    clank = mix(length(0.4), (0, bell(length(0.4), 180, 0.12, ((1, 1), (2.3, 0.7), (3.9, 0.4)))),
                (0, mul(biquad(noise(length(0.4), 5), "low", 1500), decay(length(0.4), 0.06, 0.001))))
    thud = mul(tone(length(0.3), sweep(110, 50, 0.1)), decay(length(0.3), 0.08, 0.002))
    if opening:
        return mix(n, (0, gain(clank, 0.5)), (0.05, gain(motor, 0.6)), (0.65, gain(clank, 0.8)))
    return mix(n, (0, gain(motor, 0.6)), (0.55, gain(thud, 1.0)), (0.55, gain(clank, 1.0)))


def engine_loop(seconds, hum_hz, wobble_hz, seed, whine_hz=0.0, water=0.0):
    """An engine that runs forever: every tone makes whole cycles in `seconds` and the noise
    repeats with it."""
    n = length(seconds)
    whole = lambda f: round(f * seconds) / seconds
    hum_hz, wobble_hz = whole(hum_hz), whole(wobble_hz)
    hum = biquad(mix(n, (0, tone(n, hum_hz, "saw")), (0, gain(tone(n, 2 * hum_hz, "square"), 0.3))), "low", 900,
                 periodic=True)
    wobble = [0.75 + 0.25 * math.sin(TAU * wobble_hz * i / RATE) for i in range(n)]
    parts = [(0, mul(hum, wobble)), (0, gain(biquad(noise(n, seed), "low", 1200, periodic=True), 0.6))]
    if whine_hz:
        parts.append((0, gain(tone(n, whole(whine_hz)), 0.12)))
        parts.append((0, gain(biquad(noise(n, seed + 1), "band", 3000, 1.5, periodic=True), 0.5)))
    if water:
        lap = [0.6 + 0.4 * math.sin(TAU * whole(1.5) * i / RATE) ** 2 for i in range(n)]
        parts.append((0, gain(mul(biquad(noise(n, seed + 2), "band", 900, 0.8, periodic=True), lap), water)))
    return mix(n, *parts)


def flame(seconds, seed):
    n = length(seconds)
    rnd = random.Random(seed)
    roar = mul(biquad(noise(n, seed), "low", 800, passes=2), swell(n, 0.04, 0.3))
    hiss = mul(biquad(noise(n, seed + 1), "band", 3000, 0.7), swell(n, 0.02, 0.2))
    pops = [0.0] * n
    for _ in range(25):
        at = rnd.randrange(n - length(0.01))
        for i in range(length(0.006)):
            pops[at + i] += rnd.uniform(-0.4, 0.4)
    return mix(n, (0, gain(roar, 3.0)), (0, gain(hiss, 0.6)), (0, pops))


def sparkle_up(seconds, f0, f1, seed):
    n = length(seconds)
    body = mul(tone(n, lambda t: f0 * (f1 / f0) ** (t / seconds), "triangle"), swell(n, 0.02, seconds * 0.5))
    shimmer = mul(biquad(noise(n, seed), "band", lambda i: f0 * 4 + (f1 - f0) * 4 * i / n, 4.0), swell(n, 0.1, 0.3))
    return mix(n, (0, gain(body, 0.5)), (0, gain(shimmer, 1.5)))


def punch(seed):
    n = length(0.25)
    thump = mul(tone(n, sweep(160, 60, 0.06)), decay(n, 0.05, 0.002))
    smack = mul(biquad(noise(n, seed), "band", 1800, 1.0), decay(n, 0.015, 0.0008))
    return mix(n, (0, thump), (0, gain(smack, 1.2)))


def rack(seed):
    """A gun's slide pulled and let go: two metal clicks with a ring."""
    n = length(0.4)
    c1 = mix(length(0.1), (0, mul(biquad(noise(length(0.1), seed), "band", 3500, 1.5), decay(length(0.1), 0.008, 0.0005))),
             (0, gain(bell(length(0.1), 2400, 0.03), 0.4)))
    c2 = mix(length(0.2), (0, mul(biquad(noise(length(0.2), seed + 1), "band", 2200, 1.2), decay(length(0.2), 0.012, 0.0005))),
             (0, gain(bell(length(0.2), 1700, 0.06), 0.5)))
    return mix(n, (0, c1), (0.16, gain(c2, 1.2)))


# Musical effects, played by the General MIDI set like the music.

def song_fanfare(keys, hold, program="brass", tempo=150, drums=()):
    s = Song(tempo)
    s.program(0, program, 115)
    s.program(1, "timpani", 100)
    for t, length_, chord in keys:
        s.chord(t, length_, 0, chord, 110)
    s.note(keys[-1][0], hold, 1, keys[-1][2][0] - 24, 110)
    for t, key, vel in drums:
        s.hit(t, key, vel, 1)
    return s


def song_chimes(keys, step, program="glockenspiel", pad=None, tempo=120):
    s = Song(tempo)
    s.program(0, program, 120)
    if pad:
        s.program(1, "vibraphone", 90)
        s.chord(len(keys) * step, 1.5, 1, pad, 90)
    for k, key in enumerate(keys):
        s.note(k * step, 1.0, 0, key, 110)
    return s


class Recipe:
    def __init__(self, loudness_db, make):
        self.loudness_db, self.make = loudness_db, make


R = Recipe
RECIPES = {
    # Guns and blasts: the loudest group.
    "sfx_enemy_pistol": R(-13, lambda: gunshot(0.3, 180, 2600, 0.05, 1)),
    "sfx_enemy_rifle": R(-13, lambda: gunshot(0.4, 120, 2000, 0.08, 2)),
    "sfx_sniper": R(-12, lambda: echo(gunshot(0.5, 90, 3200, 0.12, 3), 0.11, 0.3)),
    "sfx_bazooka": R(-12, lambda: mix(length(0.7), (0, gunshot(0.3, 70, 900, 0.1, 4)),
                                      (0.02, gain(whoosh(0.6, 400, 1600, 5, 1.2), 2.0)))),
    "sfx_explosive": R(-11, lambda: explosion(1.6, 6)),
    "sfx_grenade_kill": R(-11, lambda: explosion(1.2, 7, 0.8)),
    "sfx_flame": R(-14, lambda: flame(0.9, 8)),
    # Bodies and hands.
    "sfx_enemy_die_1": R(-15, lambda: voice(0.4, (150, 95), ((600, 1.0), (1000, 0.5), (2400, 0.2)), 9)),
    "sfx_enemy_die_2": R(-15, lambda: voice(0.5, (280, 160), ((800, 1.0), (1250, 0.6), (2600, 0.25)), 10)),
    "sfx_monkey_punch": R(-13, lambda: punch(11)),
    "sfx_knife_swing": R(-15, lambda: whoosh(0.2, 1500, 5000, 12, 1.5)),
    "sfx_throw_grenade": R(-16, lambda: whoosh(0.3, 500, 2200, 13, 1.2)),
    "sfx_cartouche": R(-19, lambda: clinks(0.6, 4, 14)),
    "sfx_critical_hit": R(-14, lambda: mix(length(0.45), (0, punch(15)),
                                           (0, gain(bell(length(0.45), 1900, 0.2), 0.6)))),
    # Water and rides; the engine loops sit under the action.
    "sfx_trigger_water": R(-15, lambda: splash(0.9, 16)),
    "sfx_boat_jump": R(-15, lambda: mix(length(0.9), (0, splash(0.9, 17)), (0, gain(punch(18), 0.6)))),
    "sfx_boat_move": R(-19, lambda: engine_loop(1.0, 48, 6, 19, water=0.8)),
    "sfx_plane_move": R(-19, lambda: engine_loop(2.0, 60, 0.5, 20, whine_hz=1850)),
    "sfx_door_open": R(-15, lambda: door(True)),
    "sfx_door_close": R(-15, lambda: door(False)),
    # Alarms.
    "sfx_military_alarm": R(-17, lambda: siren(1.8, 500, 950, 2)),
    "sfx_warning": R(-16, lambda: klaxon(3, 0.22, 0.12, 392)),
    "sfx_low_hp": R(-16, heartbeat),
    # Pickups and the fight's rewards: bright.
    "sfx_get_item": R(-15, lambda: chime([84, 91], 0.06, 0.45, 0.3)),
    "sfx_revive": R(-15, lambda: mix(length(1.2), (0, sparkle_up(1.0, 300, 1200, 21)),
                                     (0.7, chime([72, 76, 79, 84], 0.04, 0.5)))),
    "sfx_change_gun": R(-16, lambda: rack(22)[:length(0.3)]),
    "sfx_equip_weapon": R(-15, lambda: rack(23)),
    "sfx_combo_kill_1": R(-16, lambda: blips([76, 83], 0.06)),
    "sfx_combo_kill_2": R(-16, lambda: blips([76, 81, 85], 0.055)),
    "sfx_combo_kill_3": R(-16, lambda: blips([76, 81, 85, 88], 0.05)),
    "sfx_combo_kill_4": R(-16, lambda: blips([78, 83, 87, 90, 95], 0.045)),
    "sfx_combo_kill_5": R(-16, lambda: blips([80, 85, 88, 92, 97, 100], 0.04)),
    "sfx_combo_kill_max": R(-15, lambda: mix(length(0.7), (0, blips([80, 85, 88, 92, 97, 100], 0.035)),
                                             (0.22, chime([92, 97, 100, 104], 0.0, 0.45, 0.4)))),
    # Menus and screens: the softest.
    "sfx_click": R(-18, lambda: click(0.06, 1800, 24)),
    "sfx_text_typing": R(-21, lambda: click(0.03, 2600, 25)),
    "sfx_show_dialog": R(-17, lambda: mix(length(0.35), (0, gain(whoosh(0.2, 600, 2500, 26, 1.0), 0.8)),
                                          (0.12, chime([88], 0.0, 0.23)))),
    "sfx_purchase_success": R(-15, lambda: mix(length(0.8), (0, clinks(0.5, 5, 27)),
                                               (0.05, chime([88, 95], 0.09, 0.75, 0.3)))),
    "sfx_upgrade_success": R(-15, lambda: song_chimes([72, 76, 79, 84, 88], 0.25, pad=[72, 76, 79], tempo=160)),
    "sfx_show_daily_gift": R(-16, lambda: song_chimes([84, 88, 91, 96, 91, 96, 100], 0.25, "celesta", tempo=200)),
    "sfx_get_reward": R(-15, lambda: song_chimes([79, 84, 88, 91], 0.25, pad=[72, 79, 84, 88], tempo=180)),
    "sfx_start_mission": R(-14, lambda: song_fanfare([(0, 0.4, [60, 67]), (0.5, 0.4, [60, 67]), (1, 2, [60, 64, 67, 72])],
                                                     2, drums=[(0, SNARE, 90), (0.5, SNARE, 90), (1, CRASH, 110),
                                                               (1, KICK, 110)])),
    "sfx_get_1_star": R(-15, lambda: chime([88], 0.0, 0.7, 0.4)),
    "sfx_get_2_star": R(-15, lambda: chime([88, 92], 0.08, 0.8, 0.5)),
    "sfx_get_3_star": R(-14, lambda: chime([88, 92, 95, 100], 0.07, 1.0, 0.7)),
    # The announcer's calls, as fanfares.
    "sfx_voice_victory": R(-14, lambda: song_fanfare([(0, 0.3, [67, 72, 76]), (0.33, 0.3, [67, 72, 76]),
                                                      (0.66, 1.6, [72, 76, 79, 84])], 2, "brass", 140,
                                                     [(0.66, CRASH, 100), (0.66, KICK, 110)])),
    "sfx_voice_game_over": R(-14, lambda: song_fanfare([(0, 0.9, [55, 62, 67]), (1, 0.9, [53, 60, 65]),
                                                        (2, 2.5, [50, 57, 62])], 2.5, "trombone", 100,
                                                       [(2, SPLASH, 60)])),
}
LOOPING = ("sfx_boat_move", "sfx_plane_move")
