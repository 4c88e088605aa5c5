"""The game's sound effects, each made so that a player tells it from the others by ear.

Every function returns a list of samples at synth.RATE, peak about 0.9 before its level.
"""
import math

from sound import synth as s
from sound.synth import note


def _finish(samples, level=0.9):
    return s.fade_edges(s.normalise(samples, level))


# --- the range -------------------------------------------------------------------------------

def shot(category):
    """A rifle report: the muzzle's crack, the body's thump and the range's echo. The Iron
    rifles are light and dry, the Acog ones fuller, the Tele rifles a deep boom that rolls
    back from the far hills."""
    body_hz, crack_cut, room, echo_delay, length = {
        "iron": (140.0, 2600.0, 0.35, 0.16, 0.8),
        "acog": (105.0, 2000.0, 0.5, 0.22, 1.1),
        "tele": (70.0, 1500.0, 0.7, 0.34, 1.7),
    }[category]
    seed = {"iron": 11, "acog": 12, "tele": 13}[category]
    crack = s.decay(s.highpass(s.noise(0.25, seed), crack_cut), 0.06, attack=0.0005)
    grit = s.decay(s.lowpass(s.noise(0.5, seed + 100), 1800), 0.22, attack=0.001)
    thump = s.decay(s.tone(body_hz * 2.2, 0.5, sweep_to=body_hz * 0.45), 0.28, attack=0.001)
    report = s.mix(s.gain(crack, 1.0), s.gain(grit, 0.55), s.gain(thump, 0.9))
    tail = s.echo(s.lowpass(report, 1200), echo_delay, feedback=0.42 if category == "tele" else 0.3,
                  repeats=4 if category == "tele" else 2)
    out = s.reverb(tail, size=room, wet=0.3, seed=seed)
    out = out[:int(length * s.RATE)]
    return _finish(s.envelope(out, attack=0.0005, decay=0.01, sustain=1.0, release=length * 0.35))


def hit_target():
    """A paper-and-board target taking a bullet far away: a dry knock."""
    knock = s.decay(s.bandpass(s.noise(0.2, 21), 900, q=2.5), 0.08)
    wood = s.decay(s.tone(320, 0.15, sweep_to=240), 0.09)
    return _finish(s.mix(knock, s.gain(wood, 0.6)), 0.8)


def hit_bullseye():
    """A steel plate rung by the hit: a bright clang with a long, shimmering ring."""
    out = s.buffer(1.1)
    for ratio, amp, life in ((1.0, 1.0, 0.9), (2.76, 0.6, 0.6), (5.4, 0.35, 0.35), (8.93, 0.2, 0.2)):
        s.add(out, s.decay(s.tone(740 * ratio, 1.1), life, attack=0.001), gain=amp)
    s.add(out, s.decay(s.highpass(s.noise(0.05, 22), 3000), 0.02), gain=0.6)
    return _finish(out, 0.85)


def dirt_puff():
    """The bullet kicking up the ground beside the target: a soft, low thud."""
    thud = s.decay(s.lowpass(s.noise(0.35, 23), 500), 0.18, attack=0.004)
    return _finish(thud, 0.7)


def heartbeat():
    """One lub-dub of the shooter's heart, low and muffled, heard from inside."""
    def beat(hz, life):
        return s.lowpass(s.decay(s.tone(hz, 0.3, sweep_to=hz * 0.7), life, attack=0.006), 260)

    out = s.buffer(0.75)
    s.add(out, beat(62, 0.12), 0.0, 1.0)
    s.add(out, beat(54, 0.14), 0.2, 0.75)
    # It loops under the whole aim, so it stays well below the shots and the music.
    return _finish(out, 0.4)


# --- the six outcomes of a shot ----------------------------------------------------------------

def _chime(freq, seconds, bright=0.5):
    tone = s.table_tone(freq, seconds, harmonics=(1.0, bright * 0.5, bright * 0.3, 0.0, bright * 0.12))
    return s.decay(tone, seconds, attack=0.003)


def _glide(start, end, seconds, shape="triangle"):
    return s.envelope(s.tone(start, seconds, shape=shape, sweep_to=end), attack=0.01, decay=0.05, sustain=0.8,
                      release=seconds * 0.4)


def outcome(kind):
    """What the player hears once a shot is judged."""
    if kind == "miss":
        # A falling "wah-wah": the shot went wide.
        out = s.buffer(0.9)
        s.add(out, s.lowpass(_glide(note("G4"), note("E4"), 0.32), 2000), 0.0)
        s.add(out, s.lowpass(_glide(note("E4"), note("B3"), 0.5), 1600), 0.33)
        return _finish(out, 0.75)
    if kind == "timeout":
        # Two buzzer blasts: the clock ran out.
        out = s.buffer(0.75)
        for at in (0.0, 0.34):
            buzz = s.lowpass(s.table_tone(note("A2"), 0.26, harmonics=s.SQUARE), 1500)
            s.add(out, s.envelope(buzz, attack=0.005, decay=0.02, sustain=0.9, release=0.03), at)
        return _finish(out, 0.7)
    if kind == "bad":
        # One dull, low note: a hit, but poor.
        out = s.lowpass(_chime(note("D4"), 0.45, bright=0.2), 1400)
        s.add(out, s.lowpass(_chime(note("A3"), 0.4, bright=0.2), 1200), 0.0, 0.6)
        return _finish(out, 0.65)
    if kind == "good":
        # Two rising notes.
        out = s.buffer(0.7)
        s.add(out, _chime(note("C5"), 0.35), 0.0)
        s.add(out, _chime(note("G5"), 0.5), 0.11)
        return _finish(out, 0.75)
    if kind == "great":
        # A quick major arpeggio.
        out = s.buffer(0.9)
        for i, n in enumerate(("C5", "E5", "G5", "C6")):
            s.add(out, _chime(note(n), 0.55, bright=0.7), i * 0.08)
        return _finish(out, 0.8)
    if kind == "magic":
        # A sparkling run up to a held, shimmering chord: dead centre.
        out = s.buffer(1.6)
        for i, n in enumerate(("C5", "E5", "G5", "C6", "E6", "G6", "C7")):
            s.add(out, _chime(note(n), 0.5, bright=0.9), i * 0.045, 0.7)
        for n in ("C6", "E6", "G6"):
            s.add(out, s.decay(s.tone(note(n), 1.2, vibrato=0.006, vibrato_rate=7), 1.2), 0.32, 0.45)
        gen = s.Noise(31)
        for k in range(14):
            at = 0.3 + 0.07 * k + 0.02 * gen.next()
            s.add(out, _chime(note("C7") * (1.5 + 0.5 * gen.next()), 0.12, bright=0.2), at, 0.25)
        return _finish(s.reverb(out, size=0.7, wet=0.2), 0.85)
    raise ValueError(kind)


# --- end of match and rewards -----------------------------------------------------------------

def _brass(freq, seconds):
    tone = s.lowpass(s.table_tone(freq, seconds, harmonics=s.SAW), 1800, to=2600)
    return s.envelope(tone, attack=0.03, decay=0.1, sustain=0.75, release=min(0.25, seconds * 0.5))


def _timpani(freq, seconds=0.8):
    return s.lowpass(s.decay(s.tone(freq, seconds, sweep_to=freq * 0.92), seconds * 0.7, attack=0.002), 700)


def jingle(kind):
    if kind == "win":
        # A short brass fanfare up to a bright, held major chord.
        out = s.buffer(2.4)
        for at, n, d in ((0.0, "C4", 0.16), (0.17, "E4", 0.16), (0.34, "G4", 0.16), (0.51, "C5", 1.4)):
            s.add(out, _brass(note(n), d), at, 0.8)
        for n in ("E4", "G4", "C4"):
            s.add(out, _brass(note(n), 1.3), 0.53, 0.45)
        s.add(out, _timpani(note("C2")), 0.51, 0.9)
        return _finish(s.reverb(out, size=0.6, wet=0.25), 0.85)
    if kind == "draw":
        # An open, undecided phrase that rests on a suspended chord.
        out = s.buffer(2.0)
        for at, n in ((0.0, "G4"), (0.22, "D5"), (0.44, "C5")):
            s.add(out, _chime(note(n), 0.6, bright=0.4), at, 0.8)
        for n in ("C4", "F4", "G4"):
            s.add(out, s.envelope(s.table_tone(note(n), 1.3, harmonics=s.SOFT), attack=0.08, decay=0.2,
                                  sustain=0.6, release=0.6), 0.66, 0.4)
        return _finish(s.reverb(out, size=0.6, wet=0.3), 0.75)
    if kind == "lose":
        # A slow, falling minor line that sags at its end.
        out = s.buffer(2.4)
        for at, n, d in ((0.0, "G4", 0.32), (0.34, "Eb4", 0.32), (0.68, "C4", 0.32)):
            s.add(out, s.lowpass(_brass(note(n), d), 1400), at, 0.7)
        sag = s.envelope(s.lowpass(s.tone(note("B3"), 1.2, shape="triangle", sweep_to=note("A3")), 900),
                         attack=0.05, decay=0.2, sustain=0.7, release=0.6)
        s.add(out, sag, 1.02, 0.8)
        return _finish(s.reverb(out, size=0.6, wet=0.25), 0.75)
    if kind == "tournament_reward":
        # A ceremonial fanfare over a timpani roll: a prize in a tournament.
        out = s.buffer(3.0)
        for k in range(10):
            s.add(out, _timpani(note("G2"), 0.3), k * 0.05, 0.25 + 0.05 * k)
        for at, n, d in ((0.5, "G4", 0.14), (0.65, "G4", 0.14), (0.8, "G4", 0.14), (0.95, "C5", 0.5),
                         (1.5, "B4", 0.2), (1.72, "D5", 1.1)):
            s.add(out, _brass(note(n), d), at, 0.8)
        for n in ("G4", "B4", "D4"):
            s.add(out, _brass(note(n), 1.0), 1.74, 0.4)
        s.add(out, _timpani(note("G2")), 1.72, 1.0)
        return _finish(s.reverb(out, size=0.8, wet=0.3), 0.85)
    if kind == "tournament_none":
        # Two soft falling bells: the tournament ended without a prize.
        out = s.buffer(1.8)
        s.add(out, _chime(note("E5"), 0.9, bright=0.3), 0.0, 0.7)
        s.add(out, _chime(note("A4"), 1.2, bright=0.3), 0.35, 0.7)
        return _finish(s.reverb(out, size=0.7, wet=0.35), 0.65)
    raise ValueError(kind)


def level_up():
    """A rising sweep into a bright "ta-da": a new level."""
    out = s.buffer(1.8)
    sweep = s.envelope(s.lowpass(s.table_tone(note("C4"), 0.5, harmonics=s.SAW), 800, to=5000), attack=0.02,
                       decay=0.1, sustain=0.7, release=0.1)
    # the sweep's pitch climbs an octave and a fifth
    climb = s.tone(note("C4"), 0.5, shape="triangle", sweep_to=note("G5"))
    s.add(out, s.gain(s.mix(s.gain(sweep, 0.3), climb), 0.5), 0.0)
    for n in ("C5", "E5", "G5", "C6"):
        s.add(out, _brass(note(n), 0.9), 0.5, 0.45)
    for k, n in enumerate(("G6", "C7", "E7")):
        s.add(out, _chime(note(n), 0.4, bright=0.2), 0.55 + 0.06 * k, 0.3)
    return _finish(s.reverb(out, size=0.6, wet=0.25), 0.85)


def xp_fill():
    """A soft, bubbling climb: the experience bar filling."""
    out = s.buffer(1.0)
    steps = ("C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6")
    for i, n in enumerate(steps):
        blip = s.decay(s.tone(note(n), 0.12, shape="sine", sweep_to=note(n) * 1.06), 0.1, attack=0.002)
        s.add(out, blip, i * 0.085, 0.5 + 0.05 * i)
    return _finish(out, 0.6)


def coins():
    """Coins tumbling onto a pile: a shower of small metallic clinks."""
    out = s.buffer(0.9)
    gen = s.Noise(41)
    for k in range(11):
        at = 0.02 + k * 0.055 + 0.02 * gen.next()
        base = 2900 + 700 * gen.next()
        clink = s.buffer(0.16)
        for ratio, amp in ((1.0, 1.0), (1.52, 0.6), (2.41, 0.35)):
            s.add(clink, s.decay(s.tone(base * ratio, 0.16), 0.09 + 0.03 * gen.next(), attack=0.0005), gain=amp)
        s.add(out, clink, at, 0.4 + 0.25 * abs(gen.next()))
    return _finish(out, 0.75)


def bucks():
    """Bank notes counted out: paper flicks, then the till's bell."""
    out = s.buffer(0.9)
    for k in range(4):
        flick = s.decay(s.bandpass(s.noise(0.08, 50 + k), 2600, q=1.2), 0.05, attack=0.004)
        s.add(out, flick, k * 0.09, 0.7)
    bell = s.buffer(0.6)
    for ratio, amp in ((1.0, 1.0), (2.0, 0.4), (3.0, 0.2)):
        s.add(bell, s.decay(s.tone(note("A6") * ratio, 0.6), 0.5), gain=amp)
    s.add(out, bell, 0.38, 0.55)
    return _finish(out, 0.7)


# --- crates and the wheel --------------------------------------------------------------------

def crate_open():
    """A wooden crate forced open: creak, latch, lid thud and a rush of air."""
    out = s.buffer(1.0)
    creak = s.bandpass(s.tone(180, 0.35, shape="saw", sweep_to=260, vibrato=0.05, vibrato_rate=23), 700, q=3)
    s.add(out, s.envelope(creak, attack=0.05, decay=0.1, sustain=0.8, release=0.1), 0.0, 0.9)
    latch = s.decay(s.bandpass(s.noise(0.06, 61), 2200, q=3), 0.03)
    s.add(out, latch, 0.36, 0.9)
    thud = s.lowpass(s.decay(s.tone(110, 0.3, sweep_to=70), 0.15, attack=0.001), 500)
    s.add(out, thud, 0.45, 1.0)
    whoosh = s.envelope(s.bandpass(s.noise(0.5, 62), 900, q=0.8), attack=0.15, decay=0.1, sustain=0.7, release=0.25)
    s.add(out, whoosh, 0.45, 0.5)
    return _finish(out, 0.8)


def crate_reveal():
    """The prize comes out of the crate: a rising shimmer onto a bright chord."""
    out = s.buffer(1.6)
    riser = s.envelope(s.highpass(s.noise(0.5, 63), 3000), attack=0.45, decay=0.01, sustain=1.0, release=0.05)
    s.add(out, riser, 0.0, 0.35)
    for n in ("C5", "E5", "G5", "B5", "D6"):
        s.add(out, _chime(note(n), 1.0, bright=0.6), 0.5, 0.4)
    s.add(out, _chime(note("G6"), 0.8, bright=0.3), 0.62, 0.3)
    return _finish(s.reverb(out, size=0.6, wet=0.25), 0.8)


def wheel_tick():
    """One peg of the wheel flicking past the pointer."""
    tick = s.decay(s.bandpass(s.noise(0.03, 71), 3200, q=4), 0.012, attack=0.0003)
    tone = s.decay(s.tone(1800, 0.03), 0.015, attack=0.0003)
    return _finish(s.mix(tick, s.gain(tone, 0.5)), 0.7)


def wheel_spin():
    """The spinning wheel's ticking, as a seamless loop of one second."""
    out = s.buffer(1.0)
    tick = wheel_tick()
    for k in range(9):
        s.add_wrapped(out, tick, k / 9.0, 0.7 if k % 3 else 0.85)
    return s.fade_edges(out, 0.001)


def wheel_stop():
    """The wheel clunks to a stop on its prize."""
    out = s.buffer(0.9)
    for k, at in enumerate((0.0, 0.12, 0.3)):
        s.add(out, wheel_tick(), at, 0.7 - 0.15 * k)
    clunk = s.lowpass(s.decay(s.tone(150, 0.3, sweep_to=90), 0.14, attack=0.001), 900)
    s.add(out, clunk, 0.42, 1.0)
    s.add(out, _chime(note("A5"), 0.4, bright=0.3), 0.44, 0.4)
    return _finish(out, 0.8)


def wheel_reward():
    """The prize of a spin shown: a bright bell chord."""
    out = s.buffer(1.3)
    for k, n in enumerate(("E5", "G#5", "B5", "E6")):
        s.add(out, _chime(note(n), 1.1, bright=0.7), 0.03 * k, 0.45)
    return _finish(s.reverb(out, size=0.5, wet=0.25), 0.8)


def click():
    """A button under the finger: a short, soft wooden tick."""
    knock = s.decay(s.bandpass(s.noise(0.04, 81), 1700, q=3), 0.012, attack=0.0005)
    tone = s.decay(s.tone(900, 0.04, sweep_to=700), 0.02, attack=0.0005)
    return _finish(s.mix(knock, s.gain(tone, 0.6)), 0.6)


def all_effects():
    """Every effect by its file name."""
    return {
        "ui_click": click,
        "outcome_miss": lambda: outcome("miss"),
        "outcome_timeout": lambda: outcome("timeout"),
        "outcome_bad": lambda: outcome("bad"),
        "outcome_good": lambda: outcome("good"),
        "outcome_great": lambda: outcome("great"),
        "outcome_magic": lambda: outcome("magic"),
        "jingle_win": lambda: jingle("win"),
        "jingle_draw": lambda: jingle("draw"),
        "jingle_lose": lambda: jingle("lose"),
        "jingle_tournament_reward": lambda: jingle("tournament_reward"),
        "jingle_tournament_none": lambda: jingle("tournament_none"),
        "level_up": level_up,
        "xp_fill": xp_fill,
        "coins": coins,
        "bucks": bucks,
        "crate_open": crate_open,
        "crate_reveal": crate_reveal,
        "wheel_tick": wheel_tick,
        "wheel_spin": wheel_spin,
        "wheel_stop": wheel_stop,
        "wheel_reward": wheel_reward,
        "heartbeat": heartbeat,
        # the fortune wheel's rifle
        "shot_wheel": lambda: shot("acog"),
    }
