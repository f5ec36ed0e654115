#!/usr/bin/env python3
"""Writes the game's sound clips, assets/Audio/<name>.ogg, from the sources beside this file.

    python3 tools/sounds/generate_sounds.py            # every clip
    python3 tools/sounds/generate_sounds.py music_boss sfx_click   # only these

Music (music.py): each track is composed as notes, written as a MIDI file and rendered by
fluidsynth with the General MIDI sound font FluidR3_GM. A looping track is rendered once with
its ring-out, and the ring-out is added onto its start, so the file is one period of the track
played forever: its end joins its start like any two neighbouring samples. Stingers (win,
lose) are trimmed where they fall silent.

Effects (effects.py): synthesised with the Python standard library (noise bursts, swept tones,
chimes), or, for the fanfare-like ones, short phrases rendered like the music.

Every clip is brought to its group's loudness (music quietest, leaving room for the effects;
shots and blasts the loudest) and encoded as Ogg Vorbis with oggenc. The output is committed:
building and testing the game need none of these tools.

Needs Python 3 and the Debian packages fluidsynth, fluid-soundfont-gm and vorbis-tools:
    apt-get install fluidsynth fluid-soundfont-gm vorbis-tools
"""
import array
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ beside the sources

import effects  # noqa: E402
import music  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "Audio")
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 32000
TAIL_BEATS = 8  # rendered after a song's last note so its reverb and releases ring out

# Loudness of each group: the RMS of the loudest 50 ms of a clip, in dB below full scale, and for
# music the RMS of the whole track. Quality: oggenc's -q.
MUSIC_RMS_DB = -23.0
MUSIC_QUALITY = 0
EFFECT_QUALITY = 2


def render(song, tail_beats):
    """Renders a midi.Song with fluidsynth: a list of channels, each an array of floats."""
    with tempfile.TemporaryDirectory() as tmp:
        mid, wav = os.path.join(tmp, "song.mid"), os.path.join(tmp, "song.wav")
        song.write(mid, tail_beats)
        subprocess.run(["fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1", "-g", "0.4", "-r", str(RATE),
                        "-O", "float", "-T", "wav", "-F", wav, SOUND_FONT, mid],
                       check=True, stdout=subprocess.DEVNULL)
        return read_float_wav(wav)


def read_float_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    pos, channels, samples = 12, 2, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt, channels = struct.unpack("<HH", body[:4])
            bits = struct.unpack("<H", body[14:16])[0]
            if (fmt, bits) not in ((3, 32), (0xFFFE, 32)):
                raise ValueError(f"{path}: not 32-bit float samples")
        elif tag == b"data":
            samples = array.array("f")
            samples.frombytes(body[:len(body) // 4 * 4])
        pos += 8 + size + (size & 1)
    if samples is None:
        raise ValueError(f"{path}: no data")
    return [samples[c::channels] for c in range(channels)]


def loop(channels, seconds):
    """One period of the track: the ring-out past `seconds` is added onto the start."""
    n = int(round(seconds * RATE))
    out = []
    for ch in channels:
        period = array.array("f", ch[:n])
        period.extend([0.0] * (n - len(period)))
        for i in range(n, len(ch)):
            period[(i - n) % n] += ch[i]
        out.append(period)
    return out


def trim(channels, floor_db, fade_seconds):
    """Cuts what rings after a clip's last sound falls `floor_db` under its peak, fading out
    over `fade_seconds` up to the cut."""
    floor = 10 ** (floor_db / 20) * peak(channels)
    end = max((next((i for i in range(len(ch) - 1, -1, -1) if abs(ch[i]) > floor), 0) for ch in channels))
    fade = int(fade_seconds * RATE)
    out = []
    for ch in channels:
        c = ch[:end + fade]
        for k in range(fade):
            i = len(c) - fade + k
            if i >= 0:
                c[i] *= 1.0 - k / fade
        out.append(c)
    return out


def peak(channels):
    return max(max(abs(min(ch)), abs(max(ch))) for ch in channels) or 1e-9


def rms(channels, start=0, end=None):
    total, count = 0.0, 0
    for ch in channels:
        part = ch[start:end]
        total += sum(x * x for x in part)
        count += len(part)
    return math.sqrt(total / max(1, count)) or 1e-9


def loudest_window_rms(channels, seconds=0.05):
    n = max(1, int(seconds * RATE))
    length = len(channels[0])
    return max(rms(channels, i, i + n) for i in range(0, max(1, length - n + 1), max(1, n // 4)))


def scale_to(channels, gain, ceiling=0.97):
    gain = min(gain, ceiling / peak(channels))
    return [array.array("f", (x * gain for x in ch)) for ch in channels]


def encode(name, channels, quality):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(len(channels))
            w.setsampwidth(2)
            w.setframerate(RATE)
            frames = array.array("h", bytes(2 * len(channels) * len(channels[0])))
            for c, ch in enumerate(channels):
                frames[c::len(channels)] = array.array("h", (int(round(max(-1.0, min(1.0, x)) * 32767)) for x in ch))
            if sys.byteorder == "big":
                frames.byteswap()
            w.writeframes(frames.tobytes())
        target = os.path.join(OUT, name + ".ogg")
        serial = zlib.crc32(name.encode()) & 0x7FFFFFFF  # a fixed stream serial: the same input, the same file
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", target, wav], check=True)
    for old in (".wav",):
        stale = os.path.join(OUT, name + old)
        if os.path.exists(stale):
            os.remove(stale)
    return target


def make_music(name):
    if name in music.LOOPS:
        song = music.LOOPS[name]()
        seconds = song.seconds(bars_of(song) * 4)
        channels = loop(render(song, TAIL_BEATS), seconds)
    else:
        song = music.STINGERS[name]()
        channels = trim(render(song, TAIL_BEATS), -60.0, 0.05)
    channels = scale_to(channels, 10 ** (MUSIC_RMS_DB / 20) / rms(channels))
    return encode(name, channels, MUSIC_QUALITY)


def bars_of(song):
    """A loop's length in bars: its last note's bar, rounded up."""
    return math.ceil(song.end / 4 - 1e-6)


def make_effect(name):
    recipe = effects.RECIPES[name]
    made = recipe.make()
    if isinstance(made, music.Song):
        channels = trim(render(made, 4), -40.0, 0.15)
        channels = [array.array("f", (sum(v) / len(channels) for v in zip(*channels)))]  # mono
    else:
        channels = [array.array("f", made)]
    channels = scale_to(channels, 10 ** (recipe.loudness_db / 20) / loudest_window_rms(channels))
    return encode(name, channels, EFFECT_QUALITY)


def names_the_game_plays():
    """Every quoted "sfx_..." or "music_..." name in the code and the content."""
    found = set()
    for top in ("src", "assets"):
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for f in files:
                if f.endswith((".cpp", ".h", ".json")):
                    with open(os.path.join(dirpath, f), encoding="utf-8", errors="ignore") as fh:
                        found.update(re.findall(r'"((?:sfx|music)_[a-z0-9_]+)"', fh.read()))
    found.discard("music_volume")  # a settings key
    return found


def main(argv):
    recipes = set(music.LOOPS) | set(music.STINGERS) | set(effects.RECIPES)
    missing = sorted(names_the_game_plays() - recipes)
    if missing:
        sys.exit("no recipe for " + ", ".join(missing))
    names = argv or sorted(recipes)
    os.makedirs(OUT, exist_ok=True)
    for name in names:
        if name.startswith("music_"):
            path = make_music(name)
        elif name in effects.RECIPES:
            path = make_effect(name)
        else:
            sys.exit(f"no recipe for {name}")
        print(f"{os.path.relpath(path, ROOT)}: {os.path.getsize(path) // 1024} KiB")


if __name__ == "__main__":
    main(sys.argv[1:])
