"""A song as timed notes on General MIDI channels, written as a standard MIDI file.

Times and lengths are in beats (quarter notes). Channel 9 is the drum kit.
"""
import random
import struct

PPQ = 480
DRUMS = 9

# General MIDI drum keys.
KICK, SNARE, RIM, CLAP, HAT, HAT_OPEN, PEDAL_HAT = 36, 38, 37, 39, 42, 46, 44
CRASH, CRASH2, RIDE, SPLASH, CHINA = 49, 57, 51, 55, 52
TOM_LOW, TOM_MID, TOM_HIGH, TOM_FLOOR = 45, 47, 50, 41
TIMPANI_HIT = 47  # with program 47 on a melodic channel: timpani

# General MIDI programs (0-based).
PROGRAMS = {
    "piano": 0, "celesta": 8, "glockenspiel": 9, "music_box": 10, "vibraphone": 11, "marimba": 12,
    "tubular_bells": 14, "overdrive_guitar": 29, "distortion_guitar": 30, "finger_bass": 33,
    "pick_bass": 34, "synth_bass": 38, "synth_bass_2": 39, "strings": 48, "slow_strings": 49,
    "choir": 52, "orchestra_hit": 55, "trumpet": 56, "trombone": 57, "tuba": 58, "french_horn": 60,
    "brass": 61, "synth_brass": 62, "synth_brass_2": 63, "square_lead": 80, "saw_lead": 81,
    "fifths_lead": 86, "bass_lead": 87, "warm_pad": 89, "poly_pad": 90, "halo_pad": 94,
    "sweep_pad": 95, "timpani": 47, "taiko": 116, "synth_drum": 118, "reverse_cymbal": 119,
}


class Song:
    def __init__(self, tempo):
        self.tempo = tempo
        self.notes = []  # (start, length, channel, key, velocity)
        self.controls = []  # (time, channel, controller, value)
        self.programs = {}
        self.end = 0.0
        self.feel = random.Random(tempo)  # a drummer's small differences from hit to hit

    def program(self, channel, name, volume=100, pan=64, reverb=40):
        self.programs[channel] = PROGRAMS[name]
        self.controls += [(0.0, channel, 7, volume), (0.0, channel, 10, pan), (0.0, channel, 91, reverb),
                          (0.0, channel, 93, 0)]

    def note(self, start, length, channel, key, velocity=100):
        velocity = max(1, min(127, int(velocity)))
        if 0 <= key <= 127 and length > 0:
            self.notes.append((start, length, channel, key, velocity))
        # A drum hit's length means nothing to the kit: the song ends with its last tone.
        self.end = max(self.end, start + (length if channel != DRUMS else 0))

    def hit(self, start, key, velocity=100, length=0.25):
        self.note(start, length, DRUMS, key, velocity + self.feel.randint(-6, 6))

    def chord(self, start, length, channel, keys, velocity=100):
        for k in keys:
            self.note(start, length, channel, k, velocity)

    def seconds(self, beats):
        return beats * 60.0 / self.tempo

    def write(self, path, tail_beats=0.0):
        """Writes the song; a controller event `tail_beats` after the last note keeps a renderer
        running while the last notes ring out."""
        events = []  # (tick, order, bytes)
        tick = lambda beats: int(round(beats * PPQ))
        for ch, prog in self.programs.items():
            events.append((0, 0, bytes([0xC0 | ch, prog])))
        for t, ch, cc, v in self.controls:
            events.append((tick(t), 1, bytes([0xB0 | ch, cc, v])))
        for start, length, ch, key, vel in self.notes:
            events.append((tick(start) + tick(length), 2, bytes([0x80 | ch, key, 0])))
            events.append((tick(start), 3, bytes([0x90 | ch, key, vel])))
        events.append((tick(self.end + tail_beats), 4, bytes([0xB0 | 15, 110, 0])))
        events.sort(key=lambda e: (e[0], e[1]))
        body = bytearray()
        body += b"\x00\xff\x51\x03" + struct.pack(">I", int(round(60_000_000 / self.tempo)))[1:]
        now = 0
        for t, _, data in events:
            body += varlen(t - now) + data
            now = t
        body += b"\x00\xff\x2f\x00"
        with open(path, "wb") as f:
            f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, PPQ))
            f.write(b"MTrk" + struct.pack(">I", len(body)) + bytes(body))


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))
