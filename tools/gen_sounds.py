#!/usr/bin/env python3
"""Synthesises the game's effect sounds and music loops into assets/Audio/.

Standard library only; fixed seeds make every run write the same bytes.
Effects are 16-bit mono 22050 Hz: small tunes and shaped noises (FM bells and marimbas,
plucked strings, water bubbles, wooden knocks). The three music tracks are 16-bit mono
16000 Hz loops of whole bars, 24 to 30 s, with a melody, a plucked bass, chords and
drums; every tail (notes, echo) is folded back onto the start, so a track loops without
a seam.

Usage: tools/gen_sounds.py [OUTPUT_DIR]   (default: assets/Audio next to this script)
"""

import math
import os
import random
import struct
import sys
import wave
from array import array

RATE = 22050
MUSIC_RATE = 16000
TAU = 2 * math.pi

NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note(name):
    """Frequency of a note such as 'A4', 'C#5' or 'Bb3'."""
    semis = NOTE_STEPS[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + (int(rest) - 4) * 12) / 12)


class Buf:
    """A mono mix. A looping one folds every sample past its end back onto its start."""

    def __init__(self, seconds, rate=RATE, loop=False):
        self.rate = rate
        self.loop = loop
        self.data = array("d", bytes(8 * int(round(seconds * rate))))

    def span(self, start, dur):
        n0 = int(round(start * self.rate))
        n = int(dur * self.rate)
        if not self.loop:
            n = max(0, min(n, len(self.data) - n0))
        return n0, n

    def put(self, j, v):
        d = self.data
        if j >= len(d):
            if not self.loop:
                return
            j %= len(d)
        d[j] += v


def envelope(t, dur, attack, decay, release):
    """Attack ramp, exponential decay, and a taper over the last `release` seconds."""
    e = t / attack if t < attack else 1.0
    if decay:
        e *= math.exp(-t / decay)
    left = dur - t
    if left < release:
        e *= max(0.0, left / release)
    return e


def fm(b, start, dur, f, amp, ratio=1.0, index=1.0, idecay=0.2, decay=0.4, attack=0.004,
       release=0.04, vibrato=0.0):
    """A two-operator FM voice: bells (odd ratios), marimbas (ratio 4 with a fast index
    decay), soft keys (ratio 1)."""
    n0, n = b.span(start, dur)
    wc = TAU * f / b.rate
    wm = wc * ratio
    rate = b.rate
    for i in range(n):
        t = i / rate
        ph = wc * i
        if vibrato:
            ph += 0.004 * f / vibrato * math.sin(TAU * vibrato * t)
        s = math.sin(ph + index * math.exp(-t / idecay) * math.sin(wm * i))
        b.put(n0 + i, amp * envelope(t, dur, attack, decay, release) * s)


def tone(b, start, dur, f, amp, harmonics=(1.0,), attack=0.005, decay=None, release=None,
         sweep_to=None, vibrato=0.0, depth=0.006):
    """Additive partials with an optional glide (exponential from f to sweep_to) and
    vibrato."""
    n0, n = b.span(start, dur)
    rate = b.rate
    release = 0.3 * dur if release is None else release
    phase = 0.0
    ratio = 1.0 if sweep_to is None else sweep_to / f
    for i in range(n):
        t = i / rate
        fi = f * ratio ** (i / n)
        if vibrato:
            fi *= 1 + depth * math.sin(TAU * vibrato * t)
        phase += TAU * fi / rate
        s = 0.0
        for k, h in enumerate(harmonics, start=1):
            s += h * math.sin(phase * k)
        b.put(n0 + i, amp * envelope(t, dur, attack, decay, release) * s)


def noise(b, start, dur, amp, rng, lowpass=0.0, highpass=0.0, attack=0.002, decay=0.05,
          release=0.01):
    """A noise burst through a one-pole low-pass (coefficient 0..1, higher is darker) and
    an optional one-pole high-pass."""
    n0, n = b.span(start, dur)
    rate = b.rate
    lp = 0.0
    hp_prev_in = hp_out = 0.0
    for i in range(n):
        t = i / rate
        x = rng.uniform(-1.0, 1.0)
        lp = lp * lowpass + x * (1 - lowpass)
        y = lp
        if highpass:
            hp_out = highpass * (hp_out + y - hp_prev_in)
            hp_prev_in = y
            y = hp_out
        b.put(n0 + i, amp * envelope(t, dur, attack, decay, release) * y)


def pluck(b, start, dur, f, amp, rng, damping=0.996, bright=0.5, release=0.05):
    """A plucked string (Karplus-Strong): a burst of noise circulating through a delay line
    with a gentle averaging filter. `bright` 0..1 sets how much treble the pluck has."""
    n0, n = b.span(start, dur)
    period = max(2, int(round(b.rate / f)))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    # Soften the excitation: a darker pluck for a rounder string.
    for _ in range(int((1 - bright) * 4)):
        line = [(line[k] + line[k - 1]) * 0.5 for k in range(period)]
    mean = sum(line) / period
    line = [v - mean for v in line]
    rate = b.rate
    k = 0
    for i in range(n):
        t = i / rate
        v = line[k]
        nxt = line[(k + 1) % period]
        line[k] = damping * 0.5 * (v + nxt)
        k = (k + 1) % period
        left = dur - t
        e = 1.0 if left >= release else max(0.0, left / release)
        if t < 0.003:
            e *= t / 0.003  # a pick, not a click
        b.put(n0 + i, amp * e * v)


def bubble(b, start, f0, f1, dur, amp=0.7):
    """A water bubble: a sine gliding up with a quick swell and fade."""
    tone(b, start, dur, f0, amp, harmonics=(1.0, 0.08), attack=0.004, decay=dur / 2.2,
         sweep_to=f1)


def kick(b, start, amp=0.9):
    n0, n = b.span(start, 0.32)
    rate = b.rate
    phase = 0.0
    for i in range(n):
        t = i / rate
        f = 48 + 90 * math.exp(-t / 0.035)
        phase += TAU * f / rate
        e = min(1.0, t / 0.002) * math.exp(-t / 0.11)
        b.put(n0 + i, amp * e * math.sin(phase))


def snare(b, start, rng, amp=0.45):
    noise(b, start, 0.22, amp, rng, lowpass=0.35, highpass=0.92, decay=0.06, release=0.04)
    tone(b, start, 0.12, 190, amp * 0.5, harmonics=(1.0, 0.3), attack=0.001, decay=0.035)


def hat(b, start, rng, amp=0.16, open_=False):
    noise(b, start, 0.16 if open_ else 0.05, amp, rng, lowpass=0.0, highpass=0.75,
          attack=0.001, decay=0.06 if open_ else 0.014, release=0.02)


def shaker(b, start, rng, amp=0.09):
    noise(b, start, 0.09, amp, rng, lowpass=0.1, highpass=0.85, attack=0.02, decay=0.03,
          release=0.03)


def rim(b, start, rng, amp=0.3):
    tone(b, start, 0.06, 820, amp, harmonics=(1.0, 0.0, 0.35), attack=0.0008, decay=0.012)
    noise(b, start, 0.03, amp * 0.4, rng, highpass=0.9, decay=0.006)


def clap(b, start, rng, amp=0.3):
    for k, dt in enumerate((0.0, 0.011, 0.023)):
        noise(b, start + dt, 0.12 if k == 2 else 0.02, amp, rng, lowpass=0.25, highpass=0.9,
              attack=0.001, decay=0.04 if k == 2 else 0.006, release=0.01)


# ---------------------------------------------------------------- mastering

def one_pole_lowpass(data, coeff, loop):
    """A one-pole low-pass; on a loop it runs twice round so the state at the seam is the
    steady one."""
    out = array("d", data)
    y = 0.0
    passes = 2 if loop else 1
    n = len(data)
    for p in range(passes):
        for i in range(n):
            y = y * coeff + data[i] * (1 - coeff)
            if p == passes - 1:
                out[i] = y
    return out


def echo(data, rate, taps, loop):
    """A small room: feedback echoes at a few delays. On a loop the echoes wrap round."""
    out = array("d", data)
    n = len(data)
    for delay, gain in taps:
        d = int(delay * rate)
        src = array("d", out)
        for p in range(3 if loop else 1):
            for i in range(n):
                j = i - d
                if j < 0:
                    if not loop:
                        continue
                    j += n
                src[i] = out[i] + gain * src[j]
        out = src
    return out


def finish(b, peak, fade=0.004, drive=1.2):
    """Soft saturation for warmth, then normalised to `peak`; a one-shot also gets short
    fades at both ends so it never clicks."""
    data = array("d", (math.tanh(drive * s) for s in b.data))
    top = max(1e-9, max(abs(s) for s in data))
    k = peak / top
    for i in range(len(data)):
        data[i] *= k
    if not b.loop:
        nf = min(int(fade * b.rate), len(data) // 2)
        for i in range(nf):
            g = i / nf
            data[i] *= g
            data[-1 - i] *= g
    return data


def write_wav(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
                               for s in samples))


# ---------------------------------------------------------------- effects

BELL = dict(ratio=3.5, index=1.6, idecay=0.09)
MARIMBA = dict(ratio=4.0, index=2.2, idecay=0.02)
GLOCK = dict(ratio=2.76, index=1.0, idecay=0.05)
SOFTKEY = dict(ratio=1.0, index=0.9, idecay=0.12)


def melody(b, notes, step, dur, amp, voice, decay, start=0.0):
    for i, nm in enumerate(notes):
        if nm:
            fm(b, start + i * step, dur, note(nm), amp, decay=decay, **voice)


def sparkle(b, start, rng, count, amp, low=2400, high=4200, spread=0.25):
    for _ in range(count):
        t = start + rng.uniform(0, spread)
        fm(b, t, 0.18, rng.uniform(low, high), amp * rng.uniform(0.5, 1.0), decay=0.05,
           **GLOCK)


def effects():
    rng = random.Random(20240611)
    fx = {}

    # A soft wooden tick: a short marimba knock high up, and a breath of noise.
    b = Buf(0.09)
    fm(b, 0, 0.08, 1320, 0.7, ratio=4.0, index=1.4, idecay=0.006, decay=0.018, attack=0.0008)
    fm(b, 0, 0.08, 660, 0.35, ratio=1.0, index=0.5, idecay=0.01, decay=0.02, attack=0.001)
    noise(b, 0, 0.02, 0.12, rng, lowpass=0.4, highpass=0.9, attack=0.0005, decay=0.004)
    fx["Click"] = (b, 0.7)

    # A window opens: two marimba notes up a fourth, with a little lift.
    b = Buf(0.4)
    melody(b, ["G5", "C6"], 0.07, 0.3, 0.55, MARIMBA, 0.12)
    tone(b, 0.0, 0.12, note("C5"), 0.12, harmonics=(1.0, 0.3), attack=0.01, sweep_to=note("C6"))
    fx["Active"] = (b, 0.7)

    # It closes: the same two notes falling, softer.
    b = Buf(0.4)
    melody(b, ["C6", "G5"], 0.07, 0.3, 0.5, MARIMBA, 0.1)
    tone(b, 0.0, 0.12, note("C6"), 0.1, harmonics=(1.0, 0.3), attack=0.01, sweep_to=note("C5"))
    fx["UnActive"] = (b, 0.62)

    # A purchase: a chink of coins and a bright major-third chime.
    b = Buf(0.7)
    for dt in (0.0, 0.03, 0.055):
        fm(b, dt, 0.15, rng.uniform(2900, 3500), 0.25, decay=0.03, **GLOCK)
    melody(b, ["E6", "G#6", "B6"], 0.07, 0.5, 0.4, BELL, 0.22, start=0.06)
    sparkle(b, 0.2, rng, 4, 0.12)
    fx["Buy"] = (b, 0.75)

    # A task done: a rising arpeggio landing on a ringing chord.
    b = Buf(1.1)
    melody(b, ["C5", "E5", "G5"], 0.09, 0.35, 0.45, MARIMBA, 0.14)
    for nm in ("C6", "E6", "G5"):
        fm(b, 0.27, 0.8, note(nm), 0.3, decay=0.35, **BELL)
    sparkle(b, 0.3, rng, 5, 0.1)
    fx["Task"] = (b, 0.75)

    # Coins earned: the classic two-step coin ring.
    b = Buf(0.45)
    tone(b, 0.0, 0.08, note("B5"), 0.45, harmonics=(1.0, 0.0, 0.25, 0.0, 0.1), attack=0.002,
         decay=0.5, release=0.01)
    tone(b, 0.075, 0.36, note("E6"), 0.45, harmonics=(1.0, 0.0, 0.25, 0.0, 0.1), attack=0.002,
         decay=0.12)
    fx["GetCoin"] = (b, 0.7)

    # A result worth showing: a short fanfare of keys over a bass note, then a held chord.
    b = Buf(1.5)
    melody(b, ["G4", "C5", "E5", "G5"], 0.1, 0.3, 0.4, SOFTKEY, 0.18)
    for nm in ("C5", "E5", "G5", "C6"):
        fm(b, 0.4, 1.05, note(nm), 0.22, decay=0.5, vibrato=0.0, **SOFTKEY)
    pluck(b, 0.4, 1.0, note("C3"), 0.5, rng, damping=0.995, bright=0.3)
    sparkle(b, 0.45, rng, 6, 0.1, spread=0.5)
    fx["Result"] = (b, 0.75)

    # A record reached: a quick run up the scale and a glittering top.
    b = Buf(1.3)
    run = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6"]
    melody(b, run, 0.055, 0.3, 0.35, MARIMBA, 0.12)
    for nm in ("E6", "G6", "C7"):
        fm(b, 0.45, 0.8, note(nm), 0.22, decay=0.35, **BELL)
    sparkle(b, 0.45, rng, 8, 0.1, spread=0.6)
    fx["Record"] = (b, 0.75)

    # A drop picked up from the water: a bright bubble.
    b = Buf(0.18)
    bubble(b, 0, 420, 1250, 0.14, 0.8)
    fx["Pickup"] = (b, 0.7)

    # Things set down: a soft wooden thud, and one with a little clink.
    b = Buf(0.22)
    tone(b, 0, 0.2, 170, 0.8, harmonics=(1.0, 0.35, 0.1), attack=0.002, decay=0.045,
         sweep_to=110)
    noise(b, 0, 0.05, 0.25, rng, lowpass=0.85, decay=0.012)
    fx["PutDown"] = (b, 0.7)
    b = Buf(0.3)
    tone(b, 0, 0.2, 230, 0.7, harmonics=(1.0, 0.4), attack=0.002, decay=0.04, sweep_to=160)
    noise(b, 0, 0.04, 0.2, rng, lowpass=0.7, decay=0.01)
    fm(b, 0.02, 0.25, 1870, 0.16, decay=0.06, **GLOCK)
    fx["PutDown2"] = (b, 0.7)

    # A level up: a rising swell into a bright arpeggio.
    b = Buf(1.2)
    tone(b, 0, 0.4, note("C4"), 0.25, harmonics=(1.0, 0.5, 0.25), attack=0.3, release=0.1,
         sweep_to=note("C5"))
    noise(b, 0, 0.4, 0.12, rng, lowpass=0.6, highpass=0.9, attack=0.3, decay=0.0,
          release=0.08)
    melody(b, ["C5", "E5", "G5", "C6", "E6"], 0.065, 0.45, 0.35, MARIMBA, 0.16, start=0.36)
    fm(b, 0.62, 0.55, note("G6"), 0.25, decay=0.25, **BELL)
    sparkle(b, 0.6, rng, 5, 0.1)
    fx["Upgrade"] = (b, 0.75)

    # A fish caught in the net: a splash and two bubbles.
    b = Buf(0.5)
    noise(b, 0, 0.42, 0.55, rng, lowpass=0.8, attack=0.004, decay=0.1, release=0.1)
    noise(b, 0, 0.2, 0.2, rng, lowpass=0.2, highpass=0.8, decay=0.04)
    bubble(b, 0.06, 320, 760, 0.12, 0.5)
    bubble(b, 0.17, 450, 980, 0.1, 0.35)
    fx["Catch"] = (b, 0.75)

    # Cheers: claps and a bright "ta-da".
    b = Buf(1.1)
    for k in range(9):
        clap(b, 0.02 + k * 0.085 + rng.uniform(-0.012, 0.012), rng, 0.22 * (1 - k * 0.07))
    melody(b, ["G5", "C6"], 0.12, 0.6, 0.35, SOFTKEY, 0.3)
    for nm in ("E6", "G6"):
        fm(b, 0.12, 0.7, note(nm), 0.2, decay=0.3, **BELL)
    fx["Cheers"] = (b, 0.75)

    # One coin reaching the counter (heard many times, quietly): a tiny clink.
    b = Buf(0.14)
    fm(b, 0, 0.13, 2637, 0.6, decay=0.035, attack=0.0008, **GLOCK)
    fm(b, 0.012, 0.1, 3951, 0.25, decay=0.025, attack=0.0008, **GLOCK)
    fx["CollectCoin"] = (b, 0.7)

    # The income collected: a handful of coins and a cheerful chime.
    b = Buf(0.6)
    for k in range(5):
        fm(b, k * 0.035 + rng.uniform(0, 0.01), 0.15, rng.uniform(2600, 3600), 0.25,
           decay=0.03, **GLOCK)
    melody(b, ["A5", "C#6", "E6"], 0.06, 0.4, 0.35, BELL, 0.18, start=0.1)
    fx["CollectMoney"] = (b, 0.75)

    # Six catches: a splash with a little tune of bubbles, each its own.
    tunes = [
        [(0.0, 260, 620, 0.14), (0.12, 520, 880, 0.1)],
        [(0.0, 330, 760, 0.12), (0.1, 420, 900, 0.09), (0.18, 600, 1100, 0.08)],
        [(0.0, 220, 520, 0.16), (0.14, 300, 700, 0.12)],
        [(0.0, 380, 880, 0.08), (0.07, 300, 700, 0.1), (0.15, 450, 980, 0.07)],
        [(0.0, 290, 900, 0.18)],
        [(0.0, 240, 560, 0.1), (0.09, 240, 600, 0.12), (0.2, 360, 820, 0.09)],
    ]
    for i, shape in enumerate(tunes, start=1):
        b = Buf(0.42)
        noise(b, 0, 0.2, 0.3, rng, lowpass=0.85, decay=0.05, release=0.05)
        for start, f0, f1, dur in shape:
            bubble(b, start + 0.02, f0, f1, dur, 0.6)
        fx["Fish%d" % i] = (b, 0.72)

    return {name: finish(b, peak) for name, (b, peak) in fx.items()}


# ---------------------------------------------------------------- music

def bars_of(text):
    """'C5:1 E5:.5 r:.5 | ...' -> a list of bars, each a list of (note or None, beats)."""
    out = []
    for bar in text.split("|"):
        notes = []
        for tok in bar.split():
            nm, beats = tok.split(":")
            notes.append((None if nm == "r" else nm, float(beats)))
        out.append(notes)
    return out


def chord_notes(name, octave):
    """'Am' -> the triad's note names from the root at `octave` ('F#', 'Bb', 'Bm' too)."""
    root = name[0] + (name[1] if len(name) > 1 and name[1] in "#b" else "")
    minor = name[len(root):] == "m"
    f = note(root + str(octave))
    return [f, f * 2 ** ((3 if minor else 4) / 12), f * 2 ** (7 / 12)]


class Song:
    def __init__(self, bpm, chords, lead, seed, beats_per_bar=4):
        self.beat = 60.0 / bpm
        self.bar = self.beat * beats_per_bar
        self.chords = chords
        self.lead = bars_of(lead)
        assert len(self.lead) == len(chords), (len(self.lead), len(chords))
        for bar in self.lead:
            assert abs(sum(b for _, b in bar) - beats_per_bar) < 1e-6, bar
        self.rng = random.Random(seed)
        self.buf = Buf(self.bar * len(chords), MUSIC_RATE, loop=True)

    def each_bar(self):
        for i, c in enumerate(self.chords):
            yield i, c, i * self.bar

    def lead_voice(self, amp, voice, decay, hold=0.95, octave_double=0.0):
        for i, bar in enumerate(self.lead):
            t = i * self.bar
            for nm, beats in bar:
                if nm:
                    dur = max(0.18, beats * self.beat * hold + 0.15)
                    fm(self.buf, t, dur, note(nm), amp, decay=decay, **voice)
                    if octave_double:
                        fm(self.buf, t, dur, note(nm) * 2, amp * octave_double, decay=decay * 0.7,
                           **voice)
                t += beats * self.beat

    def pad(self, amp, octave=3):
        """Held chords: soft keys with a slow swell, overlapping into the next bar."""
        for _, c, t in self.each_bar():
            for f in chord_notes(c, octave):
                tone(self.buf, t, self.bar + 0.35, f, amp, harmonics=(1.0, 0.25, 0.06),
                     attack=0.35, release=0.5, vibrato=4.5, depth=0.003)

    def bass(self, amp, pattern, octave=2, bright=0.35):
        """pattern: (beat, degree) pairs per bar; degree 0 root, 1 third, 2 fifth, 3 octave."""
        for _, c, t in self.each_bar():
            tri = chord_notes(c, octave)
            notes = tri + [tri[0] * 2]
            for k, (at, degree) in enumerate(pattern):
                end = pattern[k + 1][0] if k + 1 < len(pattern) else 4
                dur = (end - at) * self.beat + 0.08
                pluck(self.buf, t + at * self.beat, dur, notes[degree], amp, self.rng,
                      damping=0.997, bright=bright)

    def arpeggio(self, amp, steps, octave=4, voice=MARIMBA, decay=0.25, every=0.5):
        """Chord tones broken in a pattern of indexes (0..5 over two octaves)."""
        for _, c, t in self.each_bar():
            tri = chord_notes(c, octave)
            notes = tri + [f * 2 for f in tri]
            for k, idx in enumerate(steps):
                if idx is not None:
                    fm(self.buf, t + k * every * self.beat, 0.5, notes[idx], amp, decay=decay,
                       **voice)

    def drums(self, pattern, amps):
        """pattern: instrument -> positions in beats within a bar."""
        kit = {"kick": kick, "snare": snare, "hat": hat, "shaker": shaker, "rim": rim,
               "clap": clap, "open": lambda b, t, rng, amp: hat(b, t, rng, amp, open_=True)}
        for _, _, t in self.each_bar():
            for name, beats in pattern.items():
                for at in beats:
                    jitter = self.rng.uniform(-0.004, 0.004) if name != "kick" else 0.0
                    if name == "kick":
                        kick(self.buf, t + at * self.beat, amps[name])
                    else:
                        kit[name](self.buf, t + at * self.beat + jitter, self.rng,
                                  amps[name])

    def master(self, peak=0.8, lowpass=0.35, room=((0.113, 0.22), (0.173, 0.14))):
        d = one_pole_lowpass(self.buf.data, lowpass, True)
        d = echo(d, MUSIC_RATE, room, True)
        self.buf.data = d
        return finish(self.buf, peak, drive=1.1)


def track_main():
    # The game's welcome: a warm, sunny tune in F, 96 bpm, twelve bars (30 s).
    s = Song(96, ["F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "Dm", "Bb", "Gm", "C"],
             "C5:1 A4:.5 C5:.5 F5:1.5 E5:.5 | D5:.5 C5:.5 G4:1 E5:1 r:1 |"
             "F5:1 E5:.5 D5:.5 A4:1 D5:1 | D5:1.5 C5:.5 Bb4:1 r:1 |"
             "C5:1 A4:.5 C5:.5 F5:1 A5:1 | G5:1.5 F5:.5 E5:1 C5:1 |"
             "D5:1 F5:1 Bb5:1 A5:.5 G5:.5 | G5:2 E5:1 r:1 |"
             "A5:1 F5:.5 A5:.5 D6:1 C6:1 | Bb5:1 A5:.5 G5:.5 F5:1 D5:1 |"
             "G5:1 F5:.5 E5:.5 D5:1 Bb4:1 | C5:1 E5:1 G5:1 E5:.5 C5:.5", seed=23)
    s.pad(0.055, octave=3)
    s.bass(0.55, [(0, 0), (1.5, 2), (2, 3), (3, 2)])
    s.arpeggio(0.07, [0, 2, 4, 2, 3, 2, 4, 2], octave=4, voice=SOFTKEY, decay=0.2)
    s.lead_voice(0.3, MARIMBA, 0.35, octave_double=0.12)
    s.drums({"kick": [0, 2], "rim": [1, 3], "shaker": [0.5, 1.5, 2.5, 3.5]},
            {"kick": 0.55, "rim": 0.14, "shaker": 0.08})
    return s.master()


def track_pond():
    # The pond at rest: a gentle lilt in C, 80 bpm, eight bars (24 s).
    s = Song(80, ["C", "Am", "F", "G", "C", "Em", "F", "G"],
             "E5:1.5 D5:.5 C5:1 G4:1 | A4:1 C5:1 E5:1.5 D5:.5 |"
             "F5:1.5 E5:.5 C5:1 A4:1 | B4:1 D5:1 G5:2 |"
             "G5:1.5 E5:.5 C5:1 E5:1 | G5:1 B5:1 E5:2 |"
             "A5:1 G5:.5 F5:.5 C5:1 A4:1 | B4:1.5 C5:.5 D5:2", seed=37)
    s.pad(0.06, octave=3)
    s.bass(0.5, [(0, 0), (2, 2), (3.5, 3)], bright=0.2)
    s.arpeggio(0.09, [0, 1, 2, 3, 4, 3, 2, 1], octave=4, voice=dict(ratio=5.0, index=1.2,
                                                                 idecay=0.03), decay=0.3)
    s.lead_voice(0.26, BELL, 0.5)
    s.drums({"shaker": [0.5, 1.5, 2.5, 3.5], "rim": [3], "kick": [0]},
            {"shaker": 0.07, "rim": 0.09, "kick": 0.35})
    return s.master(room=((0.15, 0.25), (0.223, 0.16)))


def track_game():
    # The mini-game: bright and quick in G, 132 bpm, sixteen bars (29 s).
    s = Song(132, ["G", "Em", "C", "D", "G", "Em", "C", "D",
                   "C", "D", "Bm", "Em", "C", "D", "G", "D"],
             "G5:.5 D5:.5 B4:.5 D5:.5 G5:.5 A5:.5 B5:1 | A5:.5 G5:.5 E5:.5 G5:.5 B5:1 G5:1 |"
             "E5:.5 G5:.5 C6:.5 B5:.5 A5:.5 G5:.5 E5:1 | F#5:.5 G5:.5 A5:.5 F#5:.5 D5:2 |"
             "G5:.5 D5:.5 B4:.5 D5:.5 G5:.5 A5:.5 B5:1 | B5:.5 C6:.5 B5:.5 A5:.5 G5:1 E5:1 |"
             "C6:.5 B5:.5 A5:.5 G5:.5 E5:.5 G5:.5 A5:1 | A5:1 F#5:1 D5:1 r:1 |"
             "E5:1 G5:.5 E5:.5 C5:1 E5:1 | F#5:1 A5:.5 F#5:.5 D5:1 F#5:1 |"
             "B5:1 A5:.5 F#5:.5 D5:1 F#5:1 | G5:1.5 F#5:.5 E5:1 B4:1 |"
             "C5:.5 E5:.5 G5:.5 C6:.5 B5:1 A5:1 | D6:.5 C6:.5 B5:.5 A5:.5 F#5:1 D5:1 |"
             "G5:1 B5:1 D6:1 B5:1 | A5:.5 B5:.5 A5:.5 F#5:.5 D5:1 r:1", seed=51)
    s.pad(0.045, octave=3)
    s.bass(0.45, [(0, 0), (0.5, 0), (1, 3), (1.5, 0), (2, 2), (2.5, 0), (3, 3), (3.5, 2)],
           bright=0.5)
    s.lead_voice(0.26, dict(ratio=2.0, index=1.3, idecay=0.08), 0.22, hold=0.8,
                 octave_double=0.1)
    s.drums({"kick": [0, 1, 2, 3], "snare": [1, 3], "hat": [0.5, 1.5, 2.5, 3.5],
             "shaker": [0.25, 0.75, 1.25, 1.75, 2.25, 2.75, 3.25, 3.75]},
            {"kick": 0.45, "snare": 0.18, "hat": 0.08, "shaker": 0.035})
    return s.master(room=((0.091, 0.18),))


def tracks():
    return {"Main": track_main(), "background": track_pond(), "background2": track_game()}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Audio")
    os.makedirs(out_dir, exist_ok=True)
    for name, samples in sorted(effects().items()):
        write_wav(os.path.join(out_dir, name + ".wav"), samples, RATE)
    for name, samples in sorted(tracks().items()):
        write_wav(os.path.join(out_dir, name + ".wav"), samples, MUSIC_RATE)


if __name__ == "__main__":
    main()
