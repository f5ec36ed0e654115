"""The game's music as arrangements of parts (drums, bass, rhythm, pads, arpeggios, lead) over
chord progressions, written into a midi.Song.

A looping track is a list of sections; each section names its chords (scale degrees, one a
bar) and the parts that play in it. Every track is at least a minute long and its last section
leads back into its first, so the loop has no break. Stingers (win, lose) are short phrases
that ring out once.
"""
import random

from midi import (CHINA, CLAP, CRASH, CRASH2, DRUMS, HAT, HAT_OPEN, KICK, PEDAL_HAT, RIDE, SNARE,
                  SPLASH, TOM_FLOOR, TOM_HIGH, TOM_LOW, TOM_MID, Song)

MINOR = [0, 2, 3, 5, 7, 8, 10]
HARMONIC = [0, 2, 3, 5, 7, 8, 11]
DORIAN = [0, 2, 3, 5, 7, 9, 10]
MAJOR = [0, 2, 4, 5, 7, 9, 11]

# Channels of the melodic parts (9 is the drum kit).
BASS, RHYTHM, PAD, ARP, LEAD, BRASS, EXTRA = 0, 1, 2, 3, 4, 5, 6


class Key:
    def __init__(self, tonic, scale):
        self.tonic, self.scale = tonic, scale  # tonic: MIDI key of the bass's root

    def pitch(self, step, octave=0):
        """Key of scale step `step` (0 = tonic, 7 = tonic an octave up) `octave` octaves up."""
        return self.tonic + 12 * (octave + step // 7) + self.scale[step % 7]

    def triad(self, degree, octave=0):
        return [self.pitch(degree + k, octave) for k in (0, 2, 4)]

    def power(self, degree, octave=1):
        root = self.pitch(degree, octave)
        return [root, root + 7, root + 12]


# --- drums ---------------------------------------------------------------------------------

def fill(song, at, kind, velocity=100):
    """A one-beat-or-two fill ending a section at beat `at` (the fill's start)."""
    if kind == "toms":
        for i, k in enumerate([TOM_HIGH, TOM_HIGH, TOM_MID, TOM_MID, TOM_LOW, TOM_LOW, TOM_FLOOR, TOM_FLOOR]):
            song.hit(at + i * 0.25, k, velocity - 10 + 3 * i)
    elif kind == "snare":
        for i in range(8):
            song.hit(at + i * 0.25, SNARE, 60 + 8 * i)
    elif kind == "roll":
        for i in range(16):
            song.hit(at + i * 0.125, SNARE, 40 + 5 * i)


def drums(song, start, bars, style, fill_kind="toms", crash=True, velocity=100):
    """`style`: rock (8th hats), drive (16th hats, pushing kicks), half (half time), ride,
    gallop (double kick), floor (four on the floor, open hats off the beat), tribal (toms),
    build (snare rising to a roll), sparse (kick and hat only)."""
    v = velocity
    for bar in range(bars):
        b = start + 4 * bar
        last = bar == bars - 1 and fill_kind
        span = 2 if last else 4  # beats of groove before the fill
        if style in ("rock", "drive", "ride"):
            kicks = {"rock": [0, 1.5, 2, 3.5 if bar % 2 else 2.5], "drive": [0, 0.75, 1.5, 2, 2.75, 3.5],
                     "ride": [0, 1.5, 2.5]}[style]
            for k in kicks:
                if k < span: song.hit(b + k, KICK, v)
            for s in (1, 3):
                if s < span: song.hit(b + s, SNARE, v + 5)
            step = 0.25 if style == "drive" else 0.5
            cym = RIDE if style == "ride" else HAT
            t = 0.0
            while t < span:
                song.hit(b + t, cym, v - (10 if t % 1 else 25) * (1 if cym == HAT else 0.5) - 20)
                t += step
        elif style == "half":
            for k in (0, 0.75, 3.5):
                if k < span: song.hit(b + k, KICK, v)
            if 2 < span: song.hit(b + 2, SNARE, v + 10)
            for t in range(0, int(span)):
                song.hit(b + t, RIDE, v - 30)
        elif style == "gallop":
            t = 0.0
            while t < span:
                song.hit(b + t, KICK, v - (0 if t % 1 == 0 else 15))
                t += 0.25
            for s in (1, 3):
                if s < span: song.hit(b + s, SNARE, v + 10)
            for t in range(0, int(span)):
                song.hit(b + t + 0.5, CHINA if bar % 2 else HAT_OPEN, v - 40)
        elif style == "floor":
            for t in range(0, int(span)):
                song.hit(b + t, KICK, v + 5)
                song.hit(b + t + 0.5, HAT_OPEN, v - 35)
                song.hit(b + t + 0.25, HAT, v - 50)
                song.hit(b + t + 0.75, HAT, v - 50)
            for s in (1, 3):
                if s < span: song.hit(b + s, CLAP, v - 10)
        elif style == "tribal":
            pattern = [(0, TOM_FLOOR), (0.75, TOM_LOW), (1.5, TOM_FLOOR), (2, TOM_MID), (2.5, TOM_LOW),
                       (3, TOM_FLOOR), (3.5, TOM_HIGH)]
            for t, k in pattern:
                if t < span: song.hit(b + t, k, v - 15 + (10 if t % 1 == 0 else 0))
            for k in (0, 2.5):
                if k < span: song.hit(b + k, KICK, v)
            for s in (1, 3):
                if s < span: song.hit(b + s, SNARE, v - 5)
            t = 0.0
            while t < span:
                song.hit(b + t, PEDAL_HAT, v - 45)
                t += 0.5
        elif style == "build":
            step = 1.0 if bar < bars / 2 else 0.5 if bar < bars - 1 else 0.25
            t = 0.0
            while t < 4:
                song.hit(b + t, SNARE, 50 + 50 * (bar * 4 + t) / (bars * 4))
                t += step
            for k in range(4):
                song.hit(b + k, KICK, v - 10)
            continue
        elif style == "sparse":
            for k in (0, 2.5):
                if k < span: song.hit(b + k, KICK, v - 10)
            t = 0.0
            while t < span:
                song.hit(b + t + 0.5, HAT, v - 40)
                t += 1.0
        if last:
            fill(song, b + 2, fill_kind, v)
    if crash:
        song.hit(start, CRASH, v + 10, 2)
        song.hit(start, KICK, v + 10)


# --- bass and rhythm -------------------------------------------------------------------------

def bass(song, key, start, chords, style, velocity=100):
    """One chord a bar; `style`: drive (8ths on the root), octave (8ths jumping octaves),
    gallop (8th and two 16ths), synco (syncopated), long (held roots), pulse (16ths)."""
    for bar, degree in enumerate(chords):
        b = start + 4 * bar
        root = key.pitch(degree)
        nxt = key.pitch(chords[(bar + 1) % len(chords)])
        if style == "drive":
            for i in range(8):
                k = root + (12 if i == 7 and nxt == root else 0)
                if i == 7 and nxt != root:
                    k = nxt + (1 if nxt < root else -1) if abs(nxt - root) > 2 else root
                song.note(b + i * 0.5, 0.45, BASS, k, velocity - (0 if i % 2 == 0 else 12))
        elif style == "octave":
            for i in range(8):
                song.note(b + i * 0.5, 0.4, BASS, root + (12 if i % 2 else 0), velocity - (0 if i % 2 == 0 else 8))
        elif style == "gallop":
            for beat in range(4):
                for t, length in ((0, 0.45), (0.5, 0.22), (0.75, 0.22)):
                    song.note(b + beat + t, length, BASS, root, velocity - (0 if t == 0 else 10))
        elif style == "synco":
            for t, length, up in ((0, 0.7, 0), (0.75, 0.5, 0), (1.5, 0.45, 12), (2, 0.7, 0), (2.75, 0.5, 7),
                                  (3.5, 0.45, 12)):
                song.note(b + t, length, BASS, root + up, velocity - (0 if t % 1 == 0 else 10))
        elif style == "long":
            song.note(b, 3.9, BASS, root, velocity - 10)
        elif style == "pulse":
            for i in range(16):
                song.note(b + i * 0.25, 0.2, BASS, root + (12 if i % 4 == 2 else 0), velocity - (0 if i % 4 == 0 else 15))


def rhythm(song, key, start, chords, style, velocity=95):
    """Power chords on the rhythm guitar: chug (muted 8ths with accents), hold (a chord a bar),
    stabs (syncopated hits), gallop."""
    for bar, degree in enumerate(chords):
        b = start + 4 * bar
        pc = key.power(degree)
        if style == "chug":
            for i in range(8):
                accent = i in (0, 3, 6)
                song.chord(b + i * 0.5, 0.45 if accent else 0.2, RHYTHM, pc if accent else pc[:2],
                           velocity if accent else velocity - 25)
        elif style == "hold":
            song.chord(b, 3.8, RHYTHM, pc, velocity - 10)
        elif style == "stabs":
            for t in (0, 0.75, 1.5, 3):
                song.chord(b + t, 0.35, RHYTHM, pc, velocity - (0 if t == 0 else 10))
        elif style == "gallop":
            for beat in range(4):
                for t, length in ((0, 0.4), (0.5, 0.2), (0.75, 0.2)):
                    song.chord(b + beat + t, length, RHYTHM, pc[:2], velocity - (0 if t == 0 else 20))


def pad(song, key, start, chords, channel=PAD, octave=1, velocity=70, beats_per_chord=4):
    for i, degree in enumerate(chords):
        song.chord(start + beats_per_chord * i, beats_per_chord - 0.05, channel, key.triad(degree, octave), velocity)


def arp(song, key, start, chords, octave=2, step=0.25, shape=(0, 1, 2, 3, 2, 1), velocity=75):
    """Broken chords: tones of each bar's triad (and its octave) in `shape` order."""
    per_bar = int(4 / step)
    for bar, degree in enumerate(chords):
        tones = key.triad(degree, octave) + [key.pitch(degree, octave + 1)]
        for i in range(per_bar):
            song.note(start + 4 * bar + i * step, step * 0.9, ARP, tones[shape[i % len(shape)]],
                      velocity - (0 if i % 4 == 0 else 12))


def stabs(song, key, start, chords, channel=BRASS, pattern=(0, 1.5, 3), octave=2, velocity=95):
    for bar, degree in enumerate(chords):
        for t in pattern:
            song.chord(start + 4 * bar + t, 0.4, channel, key.triad(degree, octave), velocity)


# --- melody -----------------------------------------------------------------------------------

RHYTHMS = [  # (onset, length) in eighths of a bar
    [(0, 2), (2, 1), (3, 1), (4, 3), (7, 1)],
    [(0, 1), (1, 1), (2, 2), (4, 1), (5, 1), (6, 2)],
    [(0, 3), (3, 3), (6, 2)],
    [(0, 1), (1, 1), (2, 1), (3, 1), (4, 4)],
    [(0, 2), (2, 2), (4, 2), (6, 1), (7, 1)],
    [(1, 1), (2, 1), (3, 2), (5, 1), (6, 2)],
]
ENDINGS = [[(0, 6), (6, 1), (7, 1)], [(0, 2), (2, 6)], [(0, 8)]]


class Theme:
    """A four-bar phrase as (eighth, length, step offset from the bar's chord root) that fits
    any progression: the steps are re-read against each bar's chord."""

    def __init__(self, seed, busy=0):
        rnd = random.Random(seed)
        a, b = rnd.sample(range(len(RHYTHMS)), 2)
        rhythm_bars = [RHYTHMS[a], RHYTHMS[b], RHYTHMS[a], ENDINGS[rnd.randrange(len(ENDINGS))]]
        if busy:
            rhythm_bars[1] = RHYTHMS[1]
        self.bars = []
        step = rnd.choice([2, 4, 7])
        for bar, rhythm_bar in enumerate(rhythm_bars):
            notes = []
            for n, (onset, length) in enumerate(rhythm_bar):
                strong = onset % 4 == 0
                if bar == 3 and n == len(rhythm_bar) - 1:
                    target = rnd.choice([0, 7])
                elif strong:
                    target = min((0, 2, 4, 7, 9), key=lambda c: abs(c - step) + rnd.random() * 2)
                else:
                    target = step + rnd.choice([-2, -1, -1, 1, 1, 2])
                step = max(-2, min(10, target))
                notes.append((onset, length, step))
            self.bars.append(notes)
        if rnd.random() < 0.5:  # answer: bar 3 echoes bar 1 a third up
            self.bars[2] = [(o, l, s + 2) for o, l, s in self.bars[0]]

    def play(self, song, key, start, chords, channel=LEAD, octave=3, velocity=100, transpose=0):
        for bar, degree in enumerate(chords):
            for onset, length, step in self.bars[bar % 4]:
                k = key.pitch(degree + step + transpose, octave)
                if k > key.tonic + 12 * octave + 19:  # keeps the line in one register
                    k -= 12
                song.note(start + 4 * bar + onset * 0.5, length * 0.5 * 0.92, channel, k,
                          velocity - (0 if onset % 4 == 0 else 10))


# --- the tracks -------------------------------------------------------------------------------

def map_1():
    """Map 1: driving rock, A minor, 140 bpm, 40 bars."""
    s, key = Song(140), Key(33, MINOR)
    s.program(BASS, "pick_bass", 110)
    s.program(RHYTHM, "distortion_guitar", 80, 40)
    s.program(PAD, "strings", 75, 80)
    s.program(ARP, "square_lead", 55, 90)
    s.program(LEAD, "overdrive_guitar", 90, 70)
    s.program(BRASS, "brass", 85, 60)
    verse, chorus, theme_a, theme_b = [0, 5, 2, 6] * 2, [5, 6, 0, 0, 5, 6, 4, 4], Theme(11), Theme(27, busy=1)
    t = 0
    drums(s, t, 8, "rock"); bass(s, key, t, verse, "drive"); rhythm(s, key, t, verse, "chug")
    arp(s, key, t + 16, verse[4:], 2)
    t += 32
    drums(s, t, 8, "rock", "snare"); bass(s, key, t, verse, "drive"); rhythm(s, key, t, verse, "chug")
    theme_a.play(s, key, t, verse)
    t += 32
    drums(s, t, 8, "ride"); bass(s, key, t, chorus, "octave"); rhythm(s, key, t, chorus, "hold")
    pad(s, key, t, chorus); theme_b.play(s, key, t, chorus, octave=3)
    stabs(s, key, t, chorus, pattern=(0, 2.5))
    t += 32
    brk = [3, 4, 5, 4]
    drums(s, t, 4, "half", "roll"); bass(s, key, t, brk, "long"); pad(s, key, t, brk)
    arp(s, key, t, brk, 2, shape=(0, 1, 2, 3, 2, 1, 0, 1))
    t += 16
    drums(s, t, 8, "drive"); bass(s, key, t, verse, "drive"); rhythm(s, key, t, verse, "chug")
    pad(s, key, t, verse, velocity=55); theme_a.play(s, key, t, verse, octave=4, velocity=90)
    t += 32
    turn = [5, 6, 4, 4]
    drums(s, t, 4, "drive", "toms"); bass(s, key, t, turn, "octave"); rhythm(s, key, t, turn, "stabs")
    stabs(s, key, t, turn, pattern=(0, 0.75, 1.5, 3))
    return s


def menu():
    """Menu: heroic, E minor, 112 bpm, 32 bars."""
    s, key = Song(112), Key(28, MINOR)
    s.program(BASS, "finger_bass", 105)
    s.program(RHYTHM, "overdrive_guitar", 70, 40)
    s.program(PAD, "slow_strings", 85, 70)
    s.program(ARP, "celesta", 70, 90)
    s.program(LEAD, "french_horn", 100, 60)
    s.program(BRASS, "trumpet", 95, 64)
    s.program(EXTRA, "timpani", 90, 50)
    a, b = [0, 5, 2, 6] * 2, [5, 6, 0, 4, 5, 6, 2, 4]
    theme_a, theme_b = Theme(5), Theme(44)
    t = 0
    drums(s, t, 8, "rock", "snare", velocity=85); bass(s, key, t, a, "drive", 90); pad(s, key, t, a)
    arp(s, key, t, a, 3, step=0.5, shape=(0, 1, 2, 1))
    t += 32
    drums(s, t, 8, "rock", "toms", velocity=90); bass(s, key, t, a, "drive", 95); pad(s, key, t, a)
    theme_a.play(s, key, t, a, octave=3)
    arp(s, key, t, a, 3, step=0.5, shape=(0, 1, 2, 1), velocity=60)
    t += 32
    drums(s, t, 8, "ride", "toms"); bass(s, key, t, b, "octave"); rhythm(s, key, t, b, "hold")
    pad(s, key, t, b); theme_b.play(s, key, t, b, channel=BRASS, octave=3)
    for bar in range(8):
        s.note(t + 4 * bar, 1, EXTRA, key.pitch(b[bar], 1), 100)
    t += 32
    drums(s, t, 8, "half", "roll", velocity=90); bass(s, key, t, a, "synco", 95); pad(s, key, t, a)
    arp(s, key, t, a, 3, step=0.25, shape=(0, 1, 2, 3, 2, 1))
    theme_a.play(s, key, t + 16, a[4:], octave=3)
    return s


def boss():
    """Boss: metal, D harmonic minor, 164 bpm, 44 bars."""
    s, key = Song(164), Key(26, HARMONIC)
    s.program(BASS, "pick_bass", 112)
    s.program(RHYTHM, "distortion_guitar", 85, 40)
    s.program(PAD, "choir", 80, 80)
    s.program(ARP, "strings", 70, 90)
    s.program(LEAD, "saw_lead", 85, 64)
    s.program(BRASS, "synth_brass", 85, 60)
    s.program(EXTRA, "orchestra_hit", 80, 64)
    riff, verse = [0, 0, 5, 4] * 2, [0, 5, 3, 4] * 2
    heavy, brk, build = [5, 4, 0, 0, 5, 6, 4, 4], [0, 1, 0, 4], [3, 4, 3, 4, 5, 6, 4, 4]
    theme_a, theme_b = Theme(66, busy=1), Theme(91)
    t = 0
    drums(s, t, 8, "gallop"); bass(s, key, t, riff, "gallop"); rhythm(s, key, t, riff, "gallop")
    for bar in range(0, 8, 2):
        s.chord(t + 4 * bar, 0.5, EXTRA, key.triad(riff[bar], 2), 100)
    t += 32
    drums(s, t, 8, "drive"); bass(s, key, t, verse, "gallop"); rhythm(s, key, t, verse, "chug")
    theme_a.play(s, key, t, verse, octave=3)
    t += 32
    drums(s, t, 8, "half", "toms"); bass(s, key, t, heavy, "long"); rhythm(s, key, t, heavy, "hold")
    pad(s, key, t, heavy, velocity=85); theme_b.play(s, key, t, heavy, channel=BRASS, octave=3)
    for bar in range(8):
        s.chord(t + 4 * bar, 0.5, EXTRA, key.triad(heavy[bar], 2), 105)
    t += 32
    drums(s, t, 4, "tribal", "roll"); bass(s, key, t, brk, "pulse")
    arp(s, key, t, brk, 2, step=0.125, shape=(0, 0, 1, 1, 2, 2, 1, 1), velocity=70)
    t += 16
    drums(s, t, 8, "gallop", "snare"); bass(s, key, t, verse, "gallop"); rhythm(s, key, t, verse, "chug")
    theme_a.play(s, key, t, verse, octave=4, velocity=90); theme_a.play(s, key, t, verse, channel=BRASS, octave=3, velocity=80)
    t += 32
    drums(s, t, 8, "drive", "toms"); bass(s, key, t, build, "octave"); rhythm(s, key, t, build, "stabs")
    pad(s, key, t, build, velocity=80); stabs(s, key, t, build, pattern=(0, 0.75, 1.5, 2.5, 3))
    return s


def survival():
    """Survival: electronic action, G minor, 150 bpm, 40 bars."""
    s, key = Song(150), Key(31, MINOR)
    s.program(BASS, "synth_bass_2", 105)
    s.program(RHYTHM, "distortion_guitar", 75, 40)
    s.program(PAD, "poly_pad", 70, 80)
    s.program(ARP, "square_lead", 60, 90)
    s.program(LEAD, "saw_lead", 85, 64)
    s.program(BRASS, "synth_brass", 80, 50)
    a, b = [0, 6, 5, 4] * 2, [5, 3, 0, 4, 5, 3, 6, 6]
    theme_a, theme_b = Theme(303, busy=1), Theme(17)
    t = 0
    drums(s, t, 8, "floor", "snare"); bass(s, key, t, a, "pulse"); pad(s, key, t, a)
    arp(s, key, t, a, 3, step=0.25, shape=(0, 2, 1, 3))
    t += 32
    drums(s, t, 8, "floor", "snare"); bass(s, key, t, a, "pulse"); arp(s, key, t, a, 3, step=0.25, shape=(0, 2, 1, 3))
    theme_a.play(s, key, t, a, octave=3)
    t += 32
    drums(s, t, 8, "drive", "toms"); bass(s, key, t, b, "octave"); rhythm(s, key, t, b, "chug")
    theme_b.play(s, key, t, b, octave=3); pad(s, key, t, b, velocity=60)
    t += 32
    drums(s, t, 4, "sparse", None, crash=True); drums(s, t + 16, 4, "build", None, crash=False)
    bass(s, key, t, a, "long"); pad(s, key, t, a, velocity=80)
    arp(s, key, t, a, 3, step=0.25, shape=(0, 2, 1, 3, 2, 0, 3, 1))
    t += 32
    drums(s, t, 8, "floor", "toms"); bass(s, key, t, a, "pulse"); rhythm(s, key, t, a, "stabs")
    theme_a.play(s, key, t, a, octave=3); stabs(s, key, t, a, pattern=(0, 1.5, 3))
    arp(s, key, t, a, 3, step=0.25, shape=(0, 2, 1, 3), velocity=60)
    return s


def map_2():
    """Map 2: jungle, C dorian, 128 bpm, 36 bars."""
    s, key = Song(128), Key(36, DORIAN)
    s.program(BASS, "finger_bass", 105)
    s.program(RHYTHM, "overdrive_guitar", 70, 40)
    s.program(PAD, "warm_pad", 70, 80)
    s.program(ARP, "marimba", 90, 90)
    s.program(LEAD, "trumpet", 90, 64)
    s.program(BRASS, "brass", 80, 50)
    a, b = [0, 3, 0, 6] * 2, [5, 6, 0, 0, 3, 4, 6, 6]
    theme_a, theme_b = Theme(808), Theme(909, busy=1)
    t = 0
    drums(s, t, 8, "tribal", "toms"); bass(s, key, t, a, "synco"); arp(s, key, t, a, 2, 0.25, (0, 1, 2, 1))
    pad(s, key, t, a, velocity=55)
    t += 32
    drums(s, t, 8, "rock", "toms"); bass(s, key, t, a, "synco"); arp(s, key, t, a, 2, 0.25, (0, 1, 2, 1))
    theme_a.play(s, key, t, a, octave=2)
    t += 32
    drums(s, t, 8, "ride", "snare"); bass(s, key, t, b, "drive"); rhythm(s, key, t, b, "hold")
    theme_b.play(s, key, t, b, octave=2); stabs(s, key, t, b, pattern=(0, 2.5))
    t += 32
    brk = [3, 4, 3, 6]
    drums(s, t, 4, "tribal", "roll", crash=True); bass(s, key, t, brk, "long"); pad(s, key, t, brk)
    arp(s, key, t, brk, 2, 0.25, (0, 1, 2, 3, 2, 1))
    t += 16
    drums(s, t, 8, "tribal", "toms"); bass(s, key, t, a, "synco"); pad(s, key, t, a, velocity=60)
    theme_a.play(s, key, t, a, octave=2); arp(s, key, t, a, 3, 0.25, (0, 1, 2, 1), velocity=60)
    return s


def map_3():
    """Map 3: cold and fast, F# minor, 136 bpm, 36 bars."""
    s, key = Song(136), Key(30, MINOR)
    s.program(BASS, "synth_bass", 105)
    s.program(RHYTHM, "distortion_guitar", 75, 40)
    s.program(PAD, "halo_pad", 75, 80)
    s.program(ARP, "vibraphone", 80, 90)
    s.program(LEAD, "square_lead", 75, 64)
    s.program(BRASS, "synth_brass_2", 80, 50)
    a, b = [0, 5, 3, 4] * 2, [5, 6, 2, 4, 5, 6, 2, 2]
    theme_a, theme_b = Theme(1234), Theme(4321, busy=1)
    t = 0
    drums(s, t, 8, "drive", "snare"); bass(s, key, t, a, "octave"); pad(s, key, t, a)
    arp(s, key, t, a, 3, 0.25, (0, 1, 2, 3))
    t += 32
    drums(s, t, 8, "rock", "toms"); bass(s, key, t, a, "octave"); rhythm(s, key, t, a, "chug")
    theme_a.play(s, key, t, a, octave=3)
    t += 32
    drums(s, t, 8, "ride", "toms"); bass(s, key, t, b, "drive"); rhythm(s, key, t, b, "hold")
    theme_b.play(s, key, t, b, octave=3); stabs(s, key, t, b, pattern=(0, 1.5, 3))
    t += 32
    brk = [3, 4, 5, 4]
    drums(s, t, 4, "half", "roll"); bass(s, key, t, brk, "long"); pad(s, key, t, brk)
    arp(s, key, t, brk, 3, 0.25, (0, 1, 2, 3, 2, 1))
    t += 16
    drums(s, t, 8, "drive", "toms"); bass(s, key, t, a, "octave"); rhythm(s, key, t, a, "chug")
    theme_a.play(s, key, t, a, octave=4, velocity=85); pad(s, key, t, a, velocity=60)
    return s


def win():
    """Win stinger: a brass fanfare in C major over a timpani roll, ringing out."""
    s, key = Song(132), Key(36, MAJOR)
    s.program(BRASS, "brass", 110)
    s.program(LEAD, "trumpet", 110)
    s.program(PAD, "strings", 90)
    s.program(EXTRA, "timpani", 100)
    for t, step, length in [(0, 4, 0.5), (0.5, 4, 0.5), (1, 4, 0.5), (1.5, 7, 1.5), (3, 6, 0.5),
                                           (3.5, 7, 0.5), (4, 9, 0.5), (4.5, 11, 0.5), (5, 14, 3)]:
        s.note(t, length * 0.95, LEAD, key.pitch(step, 2), 115)
    s.chord(0, 1.5, BRASS, key.triad(0, 2), 100)
    s.chord(1.5, 1.5, BRASS, key.triad(3, 2), 100)
    s.chord(3, 2, BRASS, key.triad(4, 2), 105)
    s.chord(5, 3, BRASS, key.triad(0, 2) + [key.pitch(7, 2)], 115)
    s.chord(5, 3, PAD, key.triad(0, 2), 90)
    for i in range(16):
        s.note(3 + i * 0.125, 0.12, EXTRA, key.pitch(4, 1), 60 + 3 * i)
    s.note(5, 2, EXTRA, key.pitch(0, 1), 120)
    s.hit(5, CRASH, 110, 2)
    s.hit(5, KICK, 110)
    s.hit(0, SPLASH, 80)
    return s


def lose():
    """Lose stinger: a falling phrase in D minor on low brass and strings, ending dark."""
    s, key = Song(76), Key(26, MINOR)
    s.program(BRASS, "trombone", 105)
    s.program(PAD, "slow_strings", 100)
    s.program(EXTRA, "timpani", 100)
    s.program(LEAD, "french_horn", 100)
    for t, step in [(0, 4), (1, 3), (2, 2), (3, 1)]:
        s.note(t, 0.95, LEAD, key.pitch(step, 3), 100 - 5 * t)
    s.chord(0, 2, PAD, key.triad(0, 2), 85)
    s.chord(2, 2, PAD, key.triad(3, 2), 85)
    s.chord(4, 3, PAD, key.triad(0, 1), 95)
    s.note(4, 3, BRASS, key.pitch(0, 1), 105)
    s.note(4, 3, LEAD, key.pitch(0, 3), 90)
    s.note(0, 1, EXTRA, key.pitch(0, 1), 100)
    s.note(4, 2, EXTRA, key.pitch(0, 1), 115)
    s.hit(4, CRASH2, 70, 2)
    return s


LOOPS = {"music_map_1": map_1, "music_menu": menu, "music_boss": boss, "music_survival": survival,
         "music_map_2": map_2, "music_map_3": map_3}
STINGERS = {"music_win": win, "music_lose": lose}
