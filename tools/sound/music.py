"""The game's three music loops, written as note lists and played by a few simple instruments.

Each loop is a whole number of bars; every note's tail wraps round to the loop's start, so a
track played again and again has no seam.
"""
from sound import synth as s
from sound.synth import note


# --- instruments -------------------------------------------------------------------------------

def pad(freq, seconds):
    a = s.table_tone(freq, seconds, harmonics=s.SOFT)
    b = s.table_tone(freq * 1.004, seconds, harmonics=s.SOFT, phase=0.3)
    tone = s.lowpass(s.mix(a, b), 1400)
    return s.envelope(tone, attack=min(0.6, seconds * 0.3), decay=0.3, sustain=0.8, release=min(0.8, seconds * 0.4))


def pluck(freq, seconds=0.6, bright=2600):
    tone = s.lowpass(s.table_tone(freq, seconds, harmonics=s.SAW), bright, to=bright * 0.3)
    return s.decay(tone, seconds, attack=0.002)


def bell(freq, seconds=1.2):
    tone = s.table_tone(freq, seconds, harmonics=(1.0, 0.0, 0.35, 0.0, 0.0, 0.15, 0.0, 0.08))
    return s.decay(tone, seconds, attack=0.002)


def bass(freq, seconds):
    tone = s.lowpass(s.table_tone(freq, seconds, harmonics=(1.0, 0.45, 0.2, 0.1)), 700)
    return s.envelope(tone, attack=0.005, decay=0.15, sustain=0.6, release=0.05)


def brass(freq, seconds):
    tone = s.lowpass(s.table_tone(freq, seconds, harmonics=s.SAW), 1500)
    return s.envelope(tone, attack=0.025, decay=0.12, sustain=0.7, release=0.08)


def kick():
    return s.decay(s.tone(150, 0.35, sweep_to=42), 0.3, attack=0.001)


def snare(seed):
    body = s.decay(s.tone(190, 0.2, sweep_to=160), 0.08, attack=0.001)
    rattle = s.decay(s.bandpass(s.noise(0.25, seed), 2500, q=0.7), 0.14, attack=0.001)
    return s.mix(s.gain(body, 0.6), rattle)


def hat(seed, length=0.05):
    return s.decay(s.highpass(s.noise(0.08, seed), 6000), length, attack=0.0005)


def tom(freq):
    return s.lowpass(s.decay(s.tone(freq, 0.4, sweep_to=freq * 0.75), 0.3, attack=0.001), 900)


def shaker(seed):
    return s.envelope(s.highpass(s.noise(0.07, seed), 4500), attack=0.02, decay=0.02, sustain=0.5, release=0.03)


# --- a tiny sequencer ----------------------------------------------------------------------------

class Loop:
    def __init__(self, bpm, bars, beats_per_bar=4):
        self.beat = 60.0 / bpm
        self.bars = bars
        self.bar = self.beat * beats_per_bar
        self.out = s.buffer(self.bar * bars)

    def at(self, bar, beat=0.0):
        return bar * self.bar + beat * self.beat

    def put(self, sound, bar, beat=0.0, gain=1.0):
        s.add_wrapped(self.out, sound, self.at(bar, beat), gain)

    def finish(self, room=0.5, wet=0.2, level=0.8):
        n = len(self.out)
        wet_tail = s.reverb(self.out, size=room, wet=wet)
        looped = list(wet_tail[:n])
        for i, v in enumerate(wet_tail[n:]):
            looped[i % n] += v
        return s.normalise(looped, level)


def chord_notes(name):
    """Notes of a chord such as "Am", "F", "C", "G7" rooted in octave 3."""
    roots = {"C": "C", "D": "D", "E": "E", "F": "F", "G": "G", "A": "A", "B": "B", "Bb": "Bb", "Eb": "Eb"}
    root = name[:2] if name[:2] in roots else name[:1]
    kind = name[len(root):]
    base = note(root + "3")
    steps = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "sus": (0, 5, 7),
             "maj7": (0, 4, 7, 11)}[kind]
    return [base * 2 ** (k / 12) for k in steps]


# --- the loops -----------------------------------------------------------------------------------

def login_theme():
    """Calm and wide, for the sign-in: slow pads, a rippling arpeggio and a few bell notes."""
    loop = Loop(84, 16)
    chords = ["Am", "F", "C", "G", "Am", "F", "Dm", "E", "Am", "F", "C", "G", "F", "G", "Am", "Am"]
    melody = {0: [(0, "E5", 2), (2, "C5", 2)], 1: [(0, "A4", 3)], 2: [(0, "G4", 1), (1, "C5", 1), (2, "E5", 2)],
              3: [(0, "D5", 4)], 4: [(0, "E5", 2), (2, "A5", 2)], 5: [(0, "G5", 2), (2, "F5", 2)],
              6: [(0, "E5", 2), (2, "D5", 2)], 7: [(0, "B4", 4)], 10: [(0, "G5", 2), (2, "E5", 2)],
              11: [(0, "D5", 4)], 12: [(0, "C5", 2), (2, "A4", 2)], 13: [(0, "B4", 2), (2, "D5", 2)],
              14: [(0, "C5", 4)], 15: [(0, "E5", 2), (2, "A4", 2)]}
    for bar, chord in enumerate(chords):
        notes = chord_notes(chord)
        for f in notes:
            loop.put(pad(f, loop.bar * 1.05), bar, 0, 0.22)
        loop.put(bass(notes[0] / 2, loop.bar * 0.95), bar, 0, 0.35)
        arpeggio = [notes[0] * 2, notes[1] * 2, notes[2] * 2, notes[1] * 4, notes[2] * 2, notes[1] * 2, notes[0] * 4, notes[2] * 2]
        for k, f in enumerate(arpeggio):
            loop.put(pluck(f, 0.7, bright=1800), bar, k * 0.5, 0.16 if k % 2 else 0.2)
        for beat, n, length in melody.get(bar, []):
            loop.put(bell(note(n), length * loop.beat + 0.8), bar, beat, 0.22)
        for k in range(4):
            loop.put(shaker(300 + bar * 4 + k), bar, k + 0.5, 0.05)
    return loop.finish(room=0.8, wet=0.3)


def menu_theme():
    """Bright and moving, for the menus: a bouncing bass, drums, plucks and a whistled tune."""
    loop = Loop(112, 16)
    chords = ["C", "G", "Am", "F"] * 4
    tune = [
        [(0, "E5", 1), (1, "G5", 1), (2, "A5", 1.5), (3.5, "G5", 0.5)],
        [(0, "D5", 2), (2, "B4", 1), (3, "D5", 1)],
        [(0, "C5", 1), (1, "E5", 1), (2, "A5", 1), (3, "G5", 1)],
        [(0, "F5", 2), (2, "E5", 1), (3, "C5", 1)],
        [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5)],
        [(0, "G5", 2), (2, "D5", 2)],
        [(0, "E5", 1), (1, "C5", 1), (2, "A4", 1), (3, "C5", 1)],
        [(0, "D5", 3), (3, "G4", 1)],
    ]
    for bar, chord in enumerate(chords):
        notes = chord_notes(chord)
        root = notes[0] / 2
        for beat, f in ((0, root), (1.5, root), (2, root * 1.5), (3, root * 2), (3.5, root * 1.5)):
            loop.put(bass(f, loop.beat * 0.45), bar, beat, 0.5)
        for beat in (0.5, 1.5, 2.5, 3.5):
            for f in notes:
                loop.put(pluck(f * 2, 0.25, bright=3000), bar, beat, 0.09)
        for beat in (0, 2):
            loop.put(kick(), bar, beat, 0.7)
        loop.put(kick(), bar, 2.5, 0.35)
        for beat in (1, 3):
            loop.put(snare(400 + bar * 2 + beat), bar, beat, 0.35)
        for k in range(8):
            loop.put(hat(500 + bar * 8 + k), bar, k * 0.5, 0.12 if k % 2 else 0.18)
        if bar >= 4 and bar < 12:
            for beat, n, length in tune[(bar - 4) % 8]:
                tone = s.envelope(s.table_tone(note(n), length * loop.beat, harmonics=s.TRIANGLE),
                                  attack=0.02, decay=0.1, sustain=0.7, release=0.08)
                loop.put(s.lowpass(tone, 3000), bar, beat, 0.28)
        else:
            for beat, n, length in tune[bar % 8]:
                loop.put(bell(note(n), 0.8), bar, beat, 0.2)
    return loop.finish(room=0.5, wet=0.18)


def match_theme():
    """Taut and steady, for the end of a match: toms, a pulsing bass ostinato and brass stabs."""
    loop = Loop(96, 16)
    chords = ["Dm", "Dm", "Bb", "C", "Dm", "Dm", "Bb", "A"] * 2
    for bar, chord in enumerate(chords):
        if chord == "A":
            notes = [note("A2") * 2, note("C#3") * 2, note("E3") * 2]
        else:
            notes = chord_notes(chord)
        root = notes[0] / 2
        for k in range(8):
            f = root if k % 4 != 3 else root * 2
            loop.put(bass(f, loop.beat * 0.4), bar, k * 0.5, 0.45)
        for f in notes:
            loop.put(pad(f, loop.bar), bar, 0, 0.12)
        loop.put(kick(), bar, 0, 0.7)
        loop.put(kick(), bar, 1.5, 0.4)
        loop.put(kick(), bar, 2, 0.6)
        loop.put(tom(note("D3")), bar, 3, 0.4)
        loop.put(tom(note("A2")), bar, 3.5, 0.45)
        for k in range(8):
            loop.put(hat(700 + bar * 8 + k, 0.03), bar, k * 0.5 + 0.25, 0.1)
        loop.put(snare(800 + bar), bar, 1, 0.25)
        loop.put(snare(900 + bar), bar, 3, 0.3)
        if bar % 2 == 1:
            for f in notes:
                loop.put(brass(f * 2, loop.beat * 0.4), bar, 2.5, 0.16)
                loop.put(brass(f * 2, loop.beat * 1.2), bar, 3, 0.16)
        if bar >= 8:
            line = {0: ["D5", "F5"], 2: ["A5", "G5"], 4: ["F5", "E5"], 6: ["D5", "C#5"]}.get(bar % 8)
            if line:
                loop.put(brass(note(line[0]), loop.beat * 1.8), bar, 0, 0.2)
                loop.put(brass(note(line[1]), loop.beat * 1.8), bar, 2, 0.2)
    return loop.finish(room=0.6, wet=0.2)


def all_tracks():
    return {"theme_login": login_theme, "theme_menu": menu_theme, "theme_match": match_theme}
