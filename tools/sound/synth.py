"""A small sound synthesiser: oscillators, noise, envelopes, filters and a mixing buffer.

Everything is plain Python floats in lists at one sample rate, so the output is the same
on every machine. A noise source takes a seed, never the clock.
"""
import math
import struct

RATE = 22050


class Noise:
    """White noise from a linear congruential generator, in -1..1."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def buffer(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(out, part, at=0.0, gain=1.0):
    """Mixes part into out from at seconds on; whatever runs past the end is dropped."""
    start = int(round(at * RATE))
    end = min(len(out), start + len(part))
    for i in range(max(0, start), end):
        out[i] += part[i - start] * gain
    return out


def add_wrapped(out, part, at=0.0, gain=1.0):
    """Mixes part into out from at seconds on, wrapping past the end to the start, so a loop's
    tails ring on into its next turn."""
    start = int(round(at * RATE))
    n = len(out)
    for i, v in enumerate(part):
        out[(start + i) % n] += v * gain
    return out


def tone(freq, seconds, shape="sine", phase=0.0, sweep_to=None, vibrato=0.0, vibrato_rate=5.5):
    """An oscillator; sweep_to glides the frequency exponentially to that value over the tone."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    p = phase
    for i in range(n):
        f = freq
        if sweep_to is not None and n > 1:
            f = freq * (sweep_to / freq) ** (i / (n - 1))
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * vibrato_rate * i / RATE)
        p += f / RATE
        p -= math.floor(p)
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "pulse":
            v = 1.0 if p < 0.25 else -1.0
        else:  # saw
            v = 2.0 * p - 1.0
        out[i] = v
    return out


def soft_saw(freq, seconds, harmonics=8, brightness=0.8):
    """A band-limited saw from its first harmonics; rounder than the naive one."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    partials = [(k, (brightness ** (k - 1)) / k) for k in range(1, harmonics + 1) if freq * k < RATE * 0.45]
    step = 2 * math.pi * freq / RATE
    for i in range(n):
        x = step * i
        out[i] = sum(a * math.sin(k * x) for k, a in partials) * 0.6
    return out


_TABLES = {}


def table_tone(freq, seconds, harmonics=(1.0,), phase=0.0):
    """An oscillator reading one cycle made of the given harmonic amplitudes (a wavetable),
    with harmonics above the audible band left out; fast enough for chords and pads."""
    key = (tuple(harmonics), int(min(len(harmonics), max(1, RATE * 0.45 // max(freq, 1.0)))))
    cycle = _TABLES.get(key)
    if cycle is None:
        size = 2048
        used = harmonics[:key[1]]
        cycle = [sum(a * math.sin(2 * math.pi * (k + 1) * i / size) for k, a in enumerate(used)) for i in range(size)]
        top = max(abs(v) for v in cycle) or 1.0
        cycle = [v / top for v in cycle]
        _TABLES[key] = cycle
    n = int(round(seconds * RATE))
    step = freq * 2048 / RATE
    p = phase * 2048
    out = [0.0] * n
    for i in range(n):
        out[i] = cycle[int(p) & 2047]
        p += step
    return out


SAW = tuple(1.0 / k for k in range(1, 16))
SQUARE = tuple((1.0 / k if k % 2 else 0.0) for k in range(1, 16))
ORGAN = (1.0, 0.5, 0.0, 0.25, 0.0, 0.12)
SOFT = (1.0, 0.3, 0.1, 0.05)
TRIANGLE = tuple(((-1) ** (k // 2)) / (k * k) if k % 2 else 0.0 for k in range(1, 16))


def noise(seconds, seed):
    gen = Noise(seed)
    return [gen.next() for _ in range(int(round(seconds * RATE)))]


def envelope(samples, attack=0.005, decay=0.1, sustain=0.0, release=0.05, hold=None):
    """ADSR over the samples: attack, decay to the sustain level, held, then released at the end."""
    n = len(samples)
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = max(1, int(release * RATE))
    hold_end = n - r if hold is None else min(n, int(hold * RATE))
    out = [0.0] * n
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            g = sustain
        if i >= hold_end:
            g *= max(0.0, 1.0 - (i - hold_end) / r)
        out[i] = samples[i] * g
    return out


def decay(samples, seconds, attack=0.002):
    """An exponential fade that loses 60 dB over the given seconds, after a short attack."""
    k = math.log(1000.0) / max(seconds * RATE, 1)
    a = max(1, int(attack * RATE))
    return [v * min(1.0, i / a) * math.exp(-k * i) for i, v in enumerate(samples)]


def lowpass(samples, cutoff, to=None):
    """One-pole low-pass; to glides the cut-off over the samples."""
    out = [0.0] * len(samples)
    y = 0.0
    n = len(samples)
    for i, x in enumerate(samples):
        c = cutoff if to is None else cutoff * (to / cutoff) ** (i / max(n - 1, 1))
        k = 1.0 - math.exp(-2 * math.pi * c / RATE)
        y += k * (x - y)
        out[i] = y
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def bandpass(samples, centre, q=4.0):
    """A two-pole resonant band-pass (biquad)."""
    w = 2 * math.pi * centre / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    out = [0.0] * len(samples)
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(samples):
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def gain(samples, g):
    return [v * g for v in samples]


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def echo(samples, delay, feedback=0.35, repeats=4, tail=True):
    """Repeats of the sound, each quieter and a little duller."""
    d = int(delay * RATE)
    out = samples + ([0.0] * (d * repeats) if tail else [])
    layer = samples
    g = 1.0
    for r in range(1, repeats + 1):
        g *= feedback
        layer = lowpass(layer, 3500)
        add(out, layer, at=d * r / RATE, gain=g)
    return out


def reverb(samples, size=0.6, wet=0.25, seed=7):
    """A cheap room: a few spread, damped echoes."""
    gen = Noise(seed)
    out = samples + [0.0] * int(size * RATE)
    for k in range(6):
        d = (0.021 + 0.037 * k + 0.01 * gen.next()) * size / 0.6
        add(out, lowpass(samples, 2500 - 250 * k), at=d, gain=wet * (0.8 ** k))
    return out


def normalise(samples, peak=0.9):
    top = max((abs(v) for v in samples), default=0.0)
    if top <= 1e-9:
        return samples
    return [v * peak / top for v in samples]


def fade_edges(samples, seconds=0.004):
    """Kills clicks at the very start and end."""
    n = int(seconds * RATE)
    out = list(samples)
    for i in range(min(n, len(out))):
        g = i / n
        out[i] *= g
        out[-1 - i] *= g
    return out


def note(name):
    """Frequency of a note such as "A4", "C#5" or "Eb3"."""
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
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def wav_bytes(samples, rate=RATE):
    """16-bit mono PCM WAV."""
    data = bytearray()
    for v in samples:
        data += struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767))
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(data))
    return header + bytes(data)
