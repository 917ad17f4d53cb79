#!/usr/bin/env python3
"""Synthesises the game's effect sounds and music loops into assets/Audio/.

Standard library only; a fixed seed makes every run write the same bytes.
Effects are 16-bit mono 22050 Hz. The long calm loop "Bgm" is 22050 Hz as well;
the three shorter game tracks are 11025 Hz so that the folder stays near 2 MB
(a soft pad and a pentatonic tune lose nothing audible at that rate).

Usage: tools/gen_sounds.py [OUTPUT_DIR]   (default: assets/Audio next to this script)
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
MUSIC_RATE_SMALL = 11025
TAU = 2 * math.pi


def note(name):
    """Frequency of a note such as 'A4' or 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12)


def buffer(seconds, rate=RATE):
    return [0.0] * int(seconds * rate)


def add_tone(buf, start, dur, freq, amp=1.0, attack=0.005, decay=None, harmonics=(1.0,),
             sweep_to=None, vibrato=0.0, rate=RATE, wrap=False):
    """Adds a tone: additive partials, linear attack, exponential decay
    (time constant `decay`, or a linear release over the last 30% when None),
    optional pitch sweep and vibrato. `wrap` folds the tail onto the start."""
    n0 = int(start * rate)
    n = int(dur * rate)
    phase = 0.0
    total = len(buf)
    for i in range(n):
        t = i / rate
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (i / n)
        if vibrato:
            f *= 1 + 0.006 * math.sin(TAU * vibrato * t)
        phase += TAU * f / rate
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay is not None:
            env *= math.exp(-t / decay)
        rel = 0.3 * dur
        if t > dur - rel:
            env *= max(0.0, (dur - t) / rel)
        s = 0.0
        for k, h in enumerate(harmonics, start=1):
            s += h * math.sin(phase * k)
        j = n0 + i
        if j >= total:
            if not wrap:
                break
            j %= total
        buf[j] += amp * env * s


def add_noise(buf, start, dur, amp, rng, smooth=0.0, decay=0.05, rate=RATE):
    """Adds a noise burst; `smooth` (0..1) is a one-pole low-pass coefficient."""
    n0 = int(start * rate)
    prev = 0.0
    for i in range(int(dur * rate)):
        t = i / rate
        x = rng.uniform(-1, 1)
        prev = prev * smooth + x * (1 - smooth)
        j = n0 + i
        if j >= len(buf):
            break
        buf[j] += amp * prev * math.exp(-t / decay) * min(1.0, t / 0.002)


def finish(buf, peak, rate=RATE, fade=0.004):
    """Normalises to `peak` and fades both ends to avoid clicks."""
    top = max(1e-9, max(abs(s) for s in buf))
    k = peak / top
    out = [s * k for s in buf]
    nf = int(fade * rate)
    for i in range(min(nf, len(out))):
        g = i / nf
        out[i] *= g
        out[-1 - i] *= g
    return out


def write_wav(path, samples, rate=RATE):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
                          for s in samples)
        w.writeframes(frames)


BELL = (1.0, 0.35, 0.12, 0.05)
SOFT = (1.0, 0.2, 0.05)
SQUAREISH = (1.0, 0.0, 0.3, 0.0, 0.15)


def arpeggio(names, step, dur, decay, harmonics=BELL, amp=0.6, tail=0.3):
    buf = buffer(step * len(names) + dur + tail)
    for i, nm in enumerate(names):
        add_tone(buf, i * step, dur, note(nm), amp, decay=decay, harmonics=harmonics)
    return buf


def bubble(buf, start, f0, f1, dur, amp=0.7):
    add_tone(buf, start, dur, f0, amp, attack=0.003, decay=dur / 2.5, harmonics=(1.0, 0.1),
             sweep_to=f1)


def effects(rng):
    fx = {}

    b = buffer(0.06)
    add_tone(b, 0, 0.05, 1500, 0.8, attack=0.001, decay=0.012, harmonics=(1.0, 0.3))
    add_noise(b, 0, 0.02, 0.25, rng, smooth=0.3, decay=0.004)
    fx["Click"] = b

    b = buffer(0.22)
    add_tone(b, 0.0, 0.12, note("E5"), 0.6, decay=0.06, harmonics=SOFT, sweep_to=note("G5"))
    add_tone(b, 0.06, 0.15, note("B5"), 0.5, decay=0.06, harmonics=SOFT)
    fx["Active"] = b

    b = buffer(0.22)
    add_tone(b, 0.0, 0.12, note("B5"), 0.5, decay=0.06, harmonics=SOFT, sweep_to=note("G5"))
    add_tone(b, 0.06, 0.15, note("E5"), 0.6, decay=0.06, harmonics=SOFT)
    fx["UnActive"] = b

    b = buffer(0.45)
    add_noise(b, 0, 0.08, 0.35, rng, smooth=0.1, decay=0.02)
    add_tone(b, 0.03, 0.4, note("C6"), 0.5, decay=0.12, harmonics=BELL)
    add_tone(b, 0.10, 0.35, note("G6"), 0.45, decay=0.1, harmonics=BELL)
    fx["Buy"] = b

    fx["Task"] = arpeggio(["C5", "E5", "G5", "C6"], 0.08, 0.3, 0.12)

    b = buffer(0.32)
    add_tone(b, 0.0, 0.07, note("B5"), 0.5, attack=0.002, decay=0.2, harmonics=SQUAREISH)
    add_tone(b, 0.07, 0.25, note("E6"), 0.5, attack=0.002, decay=0.09, harmonics=SQUAREISH)
    fx["GetCoin"] = b

    b = buffer(0.3)
    add_tone(b, 0.0, 0.3, 1568, 0.5, attack=0.001, decay=0.08, harmonics=(1.0, 0.0, 0.4))
    add_tone(b, 0.0, 0.3, 2350, 0.3, attack=0.001, decay=0.06)
    fx["Coin"] = b

    b = buffer(0.9)
    for nm in ("C5", "E5", "G5"):
        add_tone(b, 0.0, 0.3, note(nm), 0.35, decay=0.15, harmonics=BELL)
    for nm in ("C6", "E5", "G5"):
        add_tone(b, 0.25, 0.6, note(nm), 0.35, decay=0.25, harmonics=BELL, vibrato=5)
    fx["Result"] = b

    fx["Record"] = arpeggio(["G4", "A4", "C5", "D5", "E5", "G5"], 0.06, 0.25, 0.1)

    b = buffer(0.12)
    bubble(b, 0, 350, 950, 0.11, 0.8)
    fx["Pickup"] = b

    b = buffer(0.16)
    add_tone(b, 0, 0.15, 180, 0.8, attack=0.002, decay=0.04, harmonics=(1.0, 0.4), sweep_to=120)
    add_noise(b, 0, 0.05, 0.3, rng, smooth=0.8, decay=0.015)
    fx["PutDown"] = b

    b = buffer(0.18)
    add_tone(b, 0, 0.15, 260, 0.7, attack=0.002, decay=0.035, harmonics=(1.0, 0.5), sweep_to=200)
    add_tone(b, 0.01, 0.1, 1200, 0.2, attack=0.001, decay=0.02)
    add_noise(b, 0, 0.04, 0.25, rng, smooth=0.6, decay=0.01)
    fx["PutDown2"] = b

    b = buffer(0.8)
    add_tone(b, 0, 0.35, note("C5"), 0.4, attack=0.02, harmonics=SOFT, sweep_to=note("C6"))
    for i, nm in enumerate(("E6", "G6", "C7")):
        add_tone(b, 0.3 + i * 0.07, 0.35, note(nm), 0.3, decay=0.1, harmonics=(1.0, 0.2))
    fx["Upgrade"] = b

    b = buffer(0.42)
    add_noise(b, 0, 0.35, 0.5, rng, smooth=0.85, decay=0.08)
    bubble(b, 0.05, 300, 700, 0.12, 0.6)
    bubble(b, 0.16, 420, 900, 0.1, 0.4)
    fx["Catch"] = b

    b = buffer(0.75)
    for i, nm in enumerate(("G4", "C5", "E5", "G5", "C5", "E5")):
        f = note(nm) * (1 + rng.uniform(-0.008, 0.008))
        add_tone(b, i * 0.04, 0.6, f, 0.25, attack=0.05, harmonics=(1.0, 0.4, 0.2),
                 vibrato=6 + i, sweep_to=f * 1.06)
    fx["Cheers"] = b

    b = buffer(0.07)
    add_tone(b, 0, 0.06, 2637, 0.6, attack=0.001, decay=0.015, harmonics=(1.0, 0.2))
    fx["CollectCoin"] = b

    b = buffer(0.25)
    add_tone(b, 0, 0.12, note("A6"), 0.45, attack=0.001, decay=0.04, harmonics=BELL)
    add_tone(b, 0.06, 0.18, note("E7"), 0.35, attack=0.001, decay=0.05, harmonics=(1.0, 0.2))
    add_noise(b, 0, 0.05, 0.15, rng, smooth=0.0, decay=0.01)
    fx["CollectMoney"] = b

    # Six catch bloops: bubbles of different sizes, one to three of them.
    shapes = [
        [(0.0, 260, 620, 0.14)],
        [(0.0, 330, 760, 0.12), (0.1, 420, 900, 0.09)],
        [(0.0, 220, 520, 0.16)],
        [(0.0, 380, 880, 0.08), (0.07, 300, 700, 0.1), (0.15, 450, 980, 0.07)],
        [(0.0, 290, 900, 0.18)],
        [(0.0, 240, 560, 0.1), (0.09, 240, 600, 0.12)],
    ]
    for i, shape in enumerate(shapes, start=1):
        b = buffer(0.32)
        add_noise(b, 0, 0.12, 0.12, rng, smooth=0.9, decay=0.03)
        for start, f0, f1, dur in shape:
            bubble(b, start, f0, f1, dur)
        fx[f"Fish{i}"] = b

    b = buffer(0.2)
    bubble(b, 0, 300, 780, 0.13, 0.8)
    fx["Fish"] = b

    b = buffer(0.35)
    add_noise(b, 0, 0.1, 0.2, rng, smooth=0.2, decay=0.03)
    add_tone(b, 0.02, 0.2, note("G5"), 0.45, decay=0.07, harmonics=BELL)
    add_tone(b, 0.09, 0.25, note("D6"), 0.45, decay=0.08, harmonics=BELL)
    fx["Ticket"] = b

    b = buffer(0.12)
    bubble(b, 0, 800, 300, 0.1, 0.8)
    fx["Drop"] = b

    b = buffer(0.5)
    for i in range(4):
        add_tone(b, i * 0.035, 0.08, 2000 + 300 * i, 0.25, attack=0.001, decay=0.02)
    add_tone(b, 0.15, 0.35, note("E6"), 0.5, decay=0.12, harmonics=BELL)
    add_tone(b, 0.15, 0.35, note("A6"), 0.3, decay=0.1, harmonics=BELL)
    fx["Sell"] = b

    b = buffer(0.36)
    add_tone(b, 0, 0.14, note("E4"), 0.5, attack=0.004, decay=0.08, harmonics=SQUAREISH)
    add_tone(b, 0.16, 0.18, note("C4"), 0.5, attack=0.004, decay=0.08, harmonics=SQUAREISH)
    fx["Error"] = b

    return {name: finish(b, 0.7) for name, b in fx.items()}


# Chord progressions as note lists; the tune picks from the pentatonic scale.
def music(seconds_per_chord, chords, scale, seed, rate, tempo_beats_per_chord, melody_oct,
          pad_amp=0.22, lead_amp=0.32, bass=True, lead_harm=BELL, lead_decay=0.35):
    rng = random.Random(seed)
    length = seconds_per_chord * len(chords)
    buf = buffer(length, rate)
    beat = seconds_per_chord / tempo_beats_per_chord
    for ci, chord in enumerate(chords):
        t0 = ci * seconds_per_chord
        # Soft pad: slow swell, two slightly detuned voices per note, tail folded to loop.
        for nm in chord:
            f = note(nm)
            for det in (0.998, 1.002):
                add_tone(buf, t0, seconds_per_chord + 0.8, f * det, pad_amp / 2, attack=0.9,
                         harmonics=(1.0, 0.15), rate=rate, wrap=True)
        if bass:
            add_tone(buf, t0, seconds_per_chord, note(chord[0]) / 2, pad_amp * 0.8, attack=0.05,
                     decay=seconds_per_chord / 2, harmonics=(1.0, 0.3), rate=rate, wrap=True)
        # Tune: a step-wise walk on the scale, landing on chord tones at each chord.
        idx = rng.randrange(len(scale))
        chord_pcs = {nm[:-1] for nm in chord}
        for b in range(tempo_beats_per_chord):
            if b and rng.random() < 0.3:
                continue  # a rest now and then keeps it calm
            if b == 0:
                options = [i for i, nm in enumerate(scale) if nm[:-1] in chord_pcs]
                idx = min(options, key=lambda i: abs(i - idx)) if options else idx
            else:
                idx = max(0, min(len(scale) - 1, idx + rng.choice((-2, -1, -1, 1, 1, 2))))
            nm = scale[idx][:-1] + str(int(scale[idx][-1]) + melody_oct)
            add_tone(buf, t0 + b * beat, beat * 1.8, note(nm), lead_amp, attack=0.01,
                     decay=lead_decay, harmonics=lead_harm, rate=rate, wrap=True)
    return finish(buf, 0.55, rate=rate, fade=0.0)


PENTA_C = ["C4", "D4", "E4", "G4", "A4", "C5", "D5", "E5", "G5", "A5"]
PENTA_F = ["F4", "G4", "A4", "C5", "D5", "F5", "G5", "A5", "C6"]
PENTA_G = ["G4", "A4", "B4", "D5", "E5", "G5", "A5", "B5", "D6"]


def tracks():
    out = {}
    # The main calm loop: I-vi-IV-V in C, 8 beats a chord at 96 bpm, 20 s.
    out["Bgm"] = (music(5.0, [["C3", "E3", "G3"], ["A2", "C3", "E3"], ["F2", "A2", "C3"],
                              ["G2", "B2", "D3"]], PENTA_C, 11, RATE, 8, 0), RATE)
    out["Main"] = (music(2.5, [["F3", "A3", "C4"], ["D3", "F3", "A3"], ["B2", "D3", "F3"],
                               ["C3", "E3", "G3"]], PENTA_F, 23, MUSIC_RATE_SMALL, 4, 0),
                   MUSIC_RATE_SMALL)
    out["background"] = (music(2.5, [["C3", "E3", "G3"], ["F2", "A2", "C3"], ["A2", "C3", "E3"],
                                     ["G2", "B2", "D3"]], PENTA_C, 37, MUSIC_RATE_SMALL, 4, 0),
                         MUSIC_RATE_SMALL)
    # The mini-game: brighter and busier, eighth notes at 120 bpm.
    out["background2"] = (music(2.0, [["G3", "B3", "D4"], ["E3", "G3", "B3"], ["C3", "E3", "G3"],
                                      ["D3", "F#3", "A3"], ["G3", "B3", "D4"]], PENTA_G, 51,
                                MUSIC_RATE_SMALL, 8, 0, pad_amp=0.16, lead_amp=0.3,
                                lead_harm=(1.0, 0.0, 0.25), lead_decay=0.12),
                          MUSIC_RATE_SMALL)
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Audio")
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(20240611)
    for name, samples in sorted(effects(rng).items()):
        write_wav(os.path.join(out_dir, name + ".wav"), samples)
    for name, (samples, rate) in sorted(tracks().items()):
        write_wav(os.path.join(out_dir, name + ".wav"), samples, rate)


if __name__ == "__main__":
    main()
