"""The games' tunes as note data, and how that data becomes MIDI.

A tune is a key, a metre, a tempo, a form (the order of its sections, for
example A A B A) and its sections. Each section holds text lines, one per
part, written bar by bar:

  melody lines    "g4q b4e c5e d5q g5q | e5h. rq"
      a note is a pitch (letter, optional # or b, octave; c4 is middle C)
      and a length: w h q e s (whole to sixteenth), "." dots it, "3" makes
      it a triplet. "r" is a rest. "c4+e4+g4q" sounds three pitches at
      once. A leading ">" accents a note, a trailing "'" plays it short,
      a trailing "~" ties it to the next note of the same pitch.
  chords          "G | C | D7 | G C" one or more chord symbols a bar, sharing
      it evenly; "." holds the chord before it for one more share.
  drums           "groove*7 fill" the tune's drum patterns, one a bar.
  "-"             as a part's line: the part is silent in that section.

Every bar must add up to the metre: a wrong bar is an error that names the
tune, section, part and bar. Accompaniment parts (bass, strummed or broken
chords) are made from the chord line by a named pattern, unless the section
writes that part out as a line of its own.
"""

from dataclasses import dataclass, field
from fractions import Fraction
import math
import re
import zlib

import midifile

# ---------------------------------------------------------------- notation


class NotationError(ValueError):
    pass


_PITCH_CLASS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
_LENGTHS = {"w": Fraction(4), "h": Fraction(2), "q": Fraction(1), "e": Fraction(1, 2), "s": Fraction(1, 4)}
_PITCH = r"[a-g][#b]?\d"
_TOKEN = re.compile(
    rf"(?P<accent>>?)(?P<pitches>r|{_PITCH}(?:\+{_PITCH})*)"
    r"(?P<len>[whqes])(?P<dot>\.?)(?P<triplet>3?)(?P<short>'?)(?P<tie>~?)"
)


def pitch(name):
    """MIDI number of a pitch name: "c4" is 60, "f#4" 66, "bb3" 58."""
    m = re.fullmatch(r"([a-g])([#b]?)(\d)", name)
    if not m:
        raise NotationError(f"not a pitch: {name!r}")
    letter, accidental, octave = m.groups()
    return 12 * (int(octave) + 1) + _PITCH_CLASS[letter] + {"": 0, "#": 1, "b": -1}[accidental]


@dataclass
class Note:
    start: Fraction  # beats (quarter notes) from the start of the section
    length: Fraction
    pitches: tuple
    accent: bool = False
    short: bool = False


def _bars(text):
    bars = [b.strip() for b in text.split("|")]
    if bars and bars[-1] == "":
        bars.pop()
    return bars


def parse_line(text, bar_length, where):
    """Notes of a melody line and its number of bars."""
    notes, now, tie_open = [], Fraction(0), False
    bars = _bars(text)
    for number, bar in enumerate(bars, 1):
        total = Fraction(0)
        for token in bar.split():
            m = _TOKEN.fullmatch(token)
            if not m:
                raise NotationError(f"{where}, bar {number}: cannot read {token!r}")
            length = _LENGTHS[m["len"]]
            if m["dot"]:
                length *= Fraction(3, 2)
            if m["triplet"]:
                length *= Fraction(2, 3)
            rest = m["pitches"] == "r"
            pitches = () if rest else tuple(pitch(p) for p in m["pitches"].split("+"))
            if tie_open:
                previous = notes[-1]
                if pitches != previous.pitches:
                    raise NotationError(f"{where}, bar {number}: {token!r} does not continue the tied note")
                previous.length += length
            elif not rest:
                notes.append(Note(now + total, length, pitches, bool(m["accent"]), bool(m["short"])))
            if m["tie"] and rest:
                raise NotationError(f"{where}, bar {number}: a rest cannot be tied")
            tie_open = bool(m["tie"])
            total += length
        if total != bar_length:
            raise NotationError(f"{where}, bar {number}: lasts {_beats(total)} beats, not {_beats(bar_length)}")
        now += total
    if tie_open:
        raise NotationError(f"{where}: ends on a tie")
    return notes, len(bars)


def _beats(value):
    return str(value) if value.denominator == 1 else f"{float(value):g}"


# ---------------------------------------------------------------- harmony

_QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
    "6": (0, 4, 7, 9), "sus4": (0, 5, 7), "sus2": (0, 2, 7), "dim": (0, 3, 6), "aug": (0, 4, 8),
}
_CHORD = re.compile(r"([A-G])([#b]?)(maj7|m7|m|7|6|sus4|sus2|dim|aug)?(?:/([A-G])([#b]?))?")
_MAJOR = (0, 2, 4, 5, 7, 9, 11)


def _pc(letter, accidental):
    return (_PITCH_CLASS[letter.lower()] + {"": 0, "#": 1, "b": -1}[accidental]) % 12


@dataclass(frozen=True)
class Chord:
    symbol: str
    root: int  # pitch class
    tones: tuple  # pitch classes, root first
    bass: int


def chord(symbol):
    m = _CHORD.fullmatch(symbol)
    if not m:
        raise NotationError(f"not a chord symbol: {symbol!r}")
    letter, accidental, quality, bass_letter, bass_accidental = m.groups()
    root = _pc(letter, accidental)
    tones = tuple((root + i) % 12 for i in _QUALITIES[quality or ""])
    bass = _pc(bass_letter, bass_accidental or "") if bass_letter else root
    return Chord(symbol, root, tones, bass)


@dataclass
class Span:
    start: Fraction  # from the start of the section
    length: Fraction
    chord: Chord


def parse_chords(text, bar_length, where):
    spans = []
    bars = _bars(text)
    for number, bar in enumerate(bars, 1):
        tokens = bar.split()
        if not tokens:
            raise NotationError(f"{where}, bar {number}: no chord")
        share = bar_length / len(tokens)
        bar_start = (number - 1) * bar_length
        bar_spans = []
        for i, token in enumerate(tokens):
            if token == ".":
                if not bar_spans:
                    raise NotationError(f"{where}, bar {number}: '.' holds no chord")
                bar_spans[-1].length += share
            else:
                try:
                    bar_spans.append(Span(bar_start + i * share, share, chord(token)))
                except NotationError as e:
                    raise NotationError(f"{where}, bar {number}: {e}") from None
        spans += bar_spans
    return spans, len(bars)


class Key:
    def __init__(self, name):
        m = re.fullmatch(r"([A-G])([#b]?) major", name)
        if not m:
            raise NotationError(f"only major keys are written here, not {name!r}")
        self.name = name
        self.tonic = _pc(*m.groups())
        self.scale = sorted((self.tonic + i) % 12 for i in _MAJOR)

    def step(self, note, direction):
        """The scale note next to `note` (a MIDI number) upwards or downwards."""
        n = note + direction
        while n % 12 not in self.scale:
            n += direction
        return n


@dataclass
class Meter:
    numerator: int
    denominator: int

    @property
    def bar(self):
        return Fraction(4 * self.numerator, self.denominator)

    @property
    def compound(self):
        return self.denominator == 8 and self.numerator % 3 == 0

    @property
    def pulse(self):
        return Fraction(3, 2) if self.compound else Fraction(1)

    def accent(self, position):
        """Velocity offset of a note at `position` beats into a bar."""
        if position == 0:
            return 8
        if position % self.pulse != 0:
            return -6
        pulses = int(self.bar / self.pulse)
        if pulses >= 4 and pulses % 2 == 0 and position == self.bar / 2:
            return 3
        return 0


# ---------------------------------------------------------------- parts


@dataclass
class Voice:
    """A General MIDI instrument and how it plays."""

    program: int
    bank: int = 0
    volume: int = 100  # channel volume (controller 7)
    velocity: int = 90
    transpose: int = 0
    gate: float = 0.92  # share of a note's length that sounds, at most 1/8 beat short


@dataclass
class Line:
    """A part written out note by note in each section (under its own name)."""

    voice: Voice


@dataclass
class Comp:
    """Chords played from the chord line by a pattern, voiced in a register."""

    voice: Voice
    pattern: str
    low: int = 55
    high: int = 72


@dataclass
class Bass:
    """A bass line made from the chord line by a pattern, unless written out."""

    voice: Voice
    pattern: str
    low: int = 40  # lowest root; roots lie in [low, low + 12)


@dataclass
class Drums:
    """Percussion on the drum channel: patterns of steps, one pattern a bar."""

    kit: int  # drum kit program: 0 standard, 32 jazz, 40 brush, 48 orchestra
    patterns: dict
    volume: int = 100
    velocity: int = 100  # scales every hit


DRUM_NOTES = {
    "kick": 36, "stick": 37, "snare": 38, "clap": 39, "floortom": 41, "hat": 42, "lowtom": 45,
    "pedalhat": 44, "openhat": 46, "midtom": 47, "hitom": 50, "crash": 49, "ride": 51, "bell": 53,
    "tambourine": 54, "splash": 55, "cowbell": 56, "bongohi": 60, "bongolo": 61, "congahi": 62,
    "congalo": 64, "cabasa": 69, "maracas": 70, "claves": 75, "woodhi": 76, "woodlo": 77,
    "trianglemute": 80, "triangle": 81, "shaker": 82,
}
_HIT = {"X": 118, "x": 92, "o": 58}


# Accompaniment patterns. A pattern is a cell of notes, repeated from the
# start of each chord for as long as the chord lasts and cut off where it
# ends; a note of a cell is (onset, length, role, velocity offset) in beats.
# Roles of chord patterns: "chord" all the voiced tones, "n0".."n3" one tone
# of the voicing from the bottom. Roles of basses: "root", "fifth", "third",
# "octave", "approach" (a scale step into the next chord's root) and "alt"
# (the root, or the fifth when the chord repeats from the bar before).

_E, _S = Fraction(1, 2), Fraction(1, 4)


def _broken(step, roles, level):
    return [(i * step, step, role, level) for i, role in enumerate(roles)]


CHORD_PATTERNS = {
    "pad": None,  # the chord held for as long as it lasts
    "halves": (2, [(0, 2, "chord", 0)]),
    "offbeats": (1, [(_E, _E, "chord", -4)]),  # the "and" of every beat
    "backbeat": (2, [(1, 1, "chord", 0)]),  # beats two and four
    "waltz": (3, [(1, 1, "chord", -6), (2, 1, "chord", -6)]),  # beats two and three
    "strum": (2, [(0, 1, "chord", 0), (1, _E, "chord", -4), (Fraction(3, 2), _E, "chord", -12)]),  # down, down-up
    "strum68": (Fraction(3, 2), [(0, 1, "chord", 0), (1, _E, "chord", -12)]),  # down . up
    "chop68": (Fraction(3, 2), [(_E, _E, "chord", -8), (1, _E, "chord", -8)]),  # oom-pah-pah: eighths 2, 3
    "arp": (2, _broken(_E, ("n0", "n1", "n2", "n3"), -6)),  # a rising broken chord
    "arp6": (3, _broken(_E, ("n0", "n1", "n2", "n3", "n2", "n1"), -6)),  # up and down in six eighths
    "lullaby": (3, _broken(_E, ("n0", "n2", "n1", "n3", "n2", "n1"), -8)),  # rocking
    "roll": (2, _broken(_S, ("n0", "n1", "n3", "n0", "n1", "n3", "n0", "n3"), -8)),  # a banjo's forward roll
    "calypso": (4, [(0, _E, "chord", 0), (Fraction(3, 2), _E, "chord", -2),  # three-three-two
                    (3, _E, "chord", -2), (Fraction(7, 2), _E, "chord", -8)]),
    "fanfare": (2, [(0, Fraction(3, 4), "chord", 4), (Fraction(3, 4), _S, "chord", -6), (1, 1, "chord", 0)]),
}

BASS_PATTERNS = {
    "root": None,  # the root held for as long as the chord lasts
    "oom": (3, [(0, 1, "alt", 0)]),  # the first of three beats
    "polka": (2, [(0, _E, "root", 0), (1, _E, "fifth", 0)]),
    "bounce": (1, [(0, _E, "root", 0), (_E, _E, "octave", 0)]),
    "calypso": (4, [(0, Fraction(3, 2), "root", 0), (Fraction(3, 2), _E, "root", -6),
                    (2, Fraction(3, 2), "fifth", -2), (Fraction(7, 2), _E, "approach", -6)]),
}


def _tile(pattern, span, role):
    if pattern is None:
        return [(Fraction(0), span, role, -8 if role == "chord" else 0)]
    cell_length, cell = pattern
    out = []
    for k in range(math.ceil(span / cell_length)):
        for onset, length, r, level in cell:
            t = k * cell_length + onset
            if t < span:
                out.append((t, min(Fraction(length), span - t), r, level))
    return out


def _comp(name, span, meter):
    if name not in CHORD_PATTERNS:
        raise NotationError(f"no chord pattern {name!r}")
    return _tile(CHORD_PATTERNS[name], span, "chord")


def _bass(name, span, meter):
    if name == "rootfifth":  # on the strong beats, root then fifth
        half = Fraction(3, 2) if meter.compound else (2 if meter.bar == 4 else 1)
        return _tile((2 * half, [(0, half, "root", 0), (half, half, "fifth", -6)]), span, "root")
    if name == "walk":  # quarters: root, third, fifth and a step into the next chord
        roles = {4: ("root", "third", "fifth", "approach"), 3: ("root", "fifth", "approach"),
                 2: ("root", "approach")}.get(int(span), ("root",))
        return _tile((span, [(i, 1, r, 0) for i, r in enumerate(roles)]), span, "root")
    if name not in BASS_PATTERNS:
        raise NotationError(f"no bass pattern {name!r}")
    return _tile(BASS_PATTERNS[name], span, "root")


def voicing(tones, low, high, previous):
    """Close-position chord in [low, high], the nearest to `previous`."""
    candidates = []
    for i in range(len(tones)):
        order = tones[i:] + tones[:i]
        for base in range(low, low + 12):
            if base % 12 != order[0]:
                continue
            notes = [base]
            for pc in order[1:]:
                n = notes[-1] + 1
                while n % 12 != pc:
                    n += 1
                notes.append(n)
            if notes[-1] <= high:
                candidates.append(notes)
    if not candidates:
        raise NotationError(f"no voicing of {tones} fits {low}..{high}")
    if previous is None or len(previous) != len(tones):
        centre = (low + high) / 2
        return min(candidates, key=lambda c: abs(sum(c) / len(c) - centre))
    return min(candidates, key=lambda c: sum(abs(a - b) for a, b in zip(c, previous)))


# ---------------------------------------------------------------- tunes


@dataclass
class Event:
    start: Fraction  # beats from the start of the tune
    length: Fraction
    pitch: int
    velocity: int


@dataclass
class Tune:
    name: str
    character: str
    key: str
    meter: str
    bpm: float  # pulses a minute: quarters, or dotted quarters in six-eight
    form: list
    sections: dict
    parts: dict
    swing: float = 0.5  # where the second eighth of a beat falls; 0.5 is straight
    room: int = 40  # reverberance of the room the tune plays in, 0 to 100
    _meter: Meter = field(init=False, repr=False)

    def __post_init__(self):
        n, d = (int(x) for x in self.meter.split("/"))
        self._meter = Meter(n, d)
        self._key = Key(self.key)

    # -- timing

    @property
    def quarters(self):
        """Quarter notes in one pass of the form."""
        return sum(self._section_bars(s) for s in self.form) * self._meter.bar

    def ms_per_quarter(self):
        """The length of a quarter note in whole milliseconds, rounded so that
        one pass lasts a whole number of 20 ms steps: a whole number of
        samples at 22,050 and 48,000 Hz and of the synthesiser's 64-sample
        blocks. The MIDI file counts one tick a millisecond, so the
        synthesiser starts every note of every pass at the same place in its
        blocks, and the second of three rendered passes is exactly the loop."""
        quarters = int(self.quarters)
        if quarters != self.quarters:
            raise NotationError(f"{self.name}: a pass is not a whole number of quarter notes")
        step = 20 // math.gcd(quarters, 20)
        ideal = 60000 / (self.bpm * float(self._meter.pulse))
        return max(step, round(ideal / step) * step)

    def tempo(self):
        """The tempo as a musician reads it."""
        unit = "dotted quarter notes" if self._meter.compound else "quarter notes"
        return f"{60000 / (self.ms_per_quarter() * float(self._meter.pulse)):.0f} {unit} a minute"

    def seconds(self):
        return float(self.quarters * self.ms_per_quarter()) / 1000

    def loop_samples(self, rate):
        samples = Fraction(int(self.quarters) * self.ms_per_quarter() * rate, 1000)
        if samples.denominator != 1:
            raise NotationError(f"{self.name}: a pass is not a whole number of samples at {rate} Hz")
        return int(samples)

    # -- reading the sections

    def _section_bars(self, name):
        section = self._section(name)
        _, bars = parse_chords(section["chords"], self._meter.bar, f"{self.name} {name} chords")
        return bars

    def _section(self, name):
        try:
            return self.sections[name]
        except KeyError:
            raise NotationError(f"{self.name}: the form names no section {name!r}") from None

    def check(self):
        """Reads every line; raises NotationError on the first fault. Returns
        the notes of the written parts that lie outside the key, as warnings."""
        warnings = []
        for name, section in self.sections.items():
            bars = self._section_bars(name)
            for part, text in section.items():
                if part in ("chords", "drums") or text == "-":
                    continue
                if part not in self.parts:
                    raise NotationError(f"{self.name} {name}: no part {part!r}")
                notes, n = parse_line(text, self._meter.bar, f"{self.name} {name} {part}")
                if n != bars:
                    raise NotationError(f"{self.name} {name} {part}: {n} bars, the chords have {bars}")
                for note in notes:
                    for p in note.pitches:
                        if p % 12 not in self._key.scale:
                            warnings.append(f"{self.name} {name} {part}: {p} at beat {note.start} is outside {self.key}")
            if "drums" in section:
                self._drum_bars(name, section["drums"], bars)
        if not self.form:
            raise NotationError(f"{self.name}: empty form")
        for name in self.form:
            self._section(name)
        return warnings

    def _drum_bars(self, section_name, text, bars):
        drums = next((p for p in self.parts.values() if isinstance(p, Drums)), None)
        if drums is None:
            raise NotationError(f"{self.name} {section_name}: drums but no drum part")
        names = []
        for token in text.split():
            name, _, count = token.partition("*")
            if name != "-" and name not in drums.patterns:
                raise NotationError(f"{self.name} {section_name}: no drum pattern {name!r}")
            names += [name] * (int(count) if count else 1)
        if len(names) != bars:
            raise NotationError(f"{self.name} {section_name}: drums for {len(names)} bars, not {bars}")
        return names

    # -- making notes

    def events(self):
        """Every part's notes for one pass of the form ({part: [Event]}), and
        the pass's length in beats."""
        self.check()
        m = self._meter
        out = {part: [] for part in self.parts}
        plan, spans = [], []  # (section, offset, bars); (start, span, section)
        offset = Fraction(0)
        for name in self.form:
            section_spans, bars = parse_chords(self._section(name)["chords"], m.bar, f"{self.name} {name}")
            plan.append((name, offset, bars))
            spans += [(offset + sp.start, sp, name) for sp in section_spans]
            offset += bars * m.bar
        total = offset

        # Chord-made parts. The chord after the last is the first: the tune loops.
        voicings = {}
        for j, (start, span, name) in enumerate(spans):
            following = spans[(j + 1) % len(spans)][1]
            repeats = 0
            while repeats < len(spans) - 1 and spans[j - repeats - 1][1].chord == span.chord:
                repeats += 1
            for part, spec in self.parts.items():
                if part in self._section(name):  # written out, or "-"
                    continue
                if isinstance(spec, Comp):
                    out[part] += self._comp_events(spec, span, start, part, voicings)
                elif isinstance(spec, Bass):
                    out[part] += self._bass_events(spec, span, following, repeats, start, part)

        # Written parts and drums.
        for name, offset, bars in plan:
            section = self._section(name)
            for part, spec in self.parts.items():
                if isinstance(spec, Drums):
                    if "drums" in section:
                        out[part] += self._drum_events(spec, self._drum_bars(name, section["drums"], bars), offset, part)
                elif section.get(part, "-") != "-":
                    notes, _ = parse_line(section[part], m.bar, f"{self.name} {name} {part}")
                    for note in notes:
                        out[part] += self._line_events(spec.voice, note, offset, part)
        for part, events in out.items():
            events.sort(key=lambda e: (e.start, e.pitch))
            sounding = {}  # pitch -> when its last note ends
            for e in events:
                if e.start < sounding.get(e.pitch, 0):
                    raise NotationError(f"{self.name} {part}: {e.pitch} starts at beat {e.start} before it ends")
                sounding[e.pitch] = e.start + e.length
                if e.start + e.length > total and not isinstance(self.parts[part], Drums):
                    raise NotationError(f"{self.name} {part}: a note runs past the end of the form")
        return out, total

    def _velocity(self, base, position, salt):
        jitter = zlib.crc32(salt.encode()) % 7 - 3  # the same in every pass
        return max(1, min(127, base + self._meter.accent(position % self._meter.bar) + jitter))

    def _sounding(self, voice, length, short):
        if short:
            return length / 2
        return length - min(length * Fraction(1 - voice.gate).limit_denominator(100), Fraction(1, 8))

    def _line_events(self, voice, note, offset, part):
        start = offset + note.start
        velocity = self._velocity(voice.velocity + (15 if note.accent else 0), start, f"{part}{start}")
        length = self._sounding(voice, note.length, note.short)
        return [Event(start, length, p + voice.transpose, velocity) for p in note.pitches]

    def _comp_events(self, spec, span, start, part, previous):
        v = spec.voice
        notes = voicing(span.chord.tones, spec.low, spec.high, previous.get(part))
        previous[part] = notes
        four = notes + [notes[0] + 12] if len(notes) == 3 else notes
        out = []
        for onset, length, role, level in _comp(spec.pattern, span.length, self._meter):
            length = min(length, span.length - onset)
            pitches = notes if role == "chord" else [four[int(role[1])]]
            t = start + onset
            velocity = self._velocity(v.velocity + level, t, f"{part}{t}")
            sounding = self._sounding(v, length, False)
            out += [Event(t, sounding, p + v.transpose, velocity) for p in pitches]
        return out

    def _bass_events(self, spec, span, following, repeats, start, part):
        v = spec.voice
        root = spec.low + (span.chord.bass - spec.low) % 12
        chord_root = spec.low + (span.chord.root - spec.low) % 12
        next_root = spec.low + (following.chord.bass - spec.low) % 12
        third = chord_root + (span.chord.tones[1] - span.chord.root) % 12
        fifth_pc = (span.chord.root + 7) % 12 if (span.chord.root + 7) % 12 in span.chord.tones else span.chord.tones[2]
        fifth = chord_root + (fifth_pc - span.chord.root) % 12
        if fifth - 12 >= spec.low - 5 and fifth > root + 7:
            fifth -= 12
        key = self._key
        approach = key.step(next_root, -1) if next_root > root else key.step(next_root, +1)
        if next_root == root:
            approach = key.step(root, +1)
        roles = {"root": root, "fifth": fifth, "third": third, "octave": root + 12, "approach": approach,
                 "alt": fifth if repeats % 2 == 1 else root}
        out = []
        for onset, length, role, level in _bass(spec.pattern, span.length, self._meter):
            length = min(length, span.length - onset)
            t = start + onset
            velocity = self._velocity(v.velocity + level, t, f"{part}{t}")
            out.append(Event(t, self._sounding(v, length, False), roles[role] + v.transpose, velocity))
        return out

    def _drum_events(self, spec, names, offset, part):
        out = []
        bar = self._meter.bar
        for i, name in enumerate(names):
            if name == "-":
                continue
            for instrument, grid in spec.patterns[name].items():
                steps = grid.replace(" ", "")
                step = bar / len(steps)
                for j, c in enumerate(steps):
                    if c in ".-":
                        continue
                    if c not in _HIT:
                        raise NotationError(f"{self.name}: drum pattern {name!r} {instrument}: {c!r} is not X, x, o or .")
                    t = offset + i * bar + j * step
                    jitter = zlib.crc32(f"{part}{instrument}{t}".encode()) % 7 - 3
                    velocity = max(1, min(127, round(_HIT[c] * spec.velocity / 100) + jitter))
                    out.append(Event(t, min(step, Fraction(1, 2)), DRUM_NOTES[instrument], velocity))
        return out

    # -- MIDI

    def _swung(self, t):
        if self.swing == 0.5:
            return t
        whole = math.floor(t)
        f = float(t - whole)
        s = self.swing
        return whole + (f * 2 * s if f < 0.5 else s + (f - 0.5) * 2 * (1 - s))

    def write_midi(self, path, passes=1, only=None):
        """One MIDI file holding the form `passes` times in a row: every part,
        or the one part named `only`."""
        events, total = self.events()
        tpq = self.ms_per_quarter()  # one tick a millisecond
        tracks = [midifile.tempo_track(tpq * 1000, self._meter.numerator, self._meter.denominator)]
        channel = 0
        for part, spec in self.parts.items():
            track = midifile.Track(part)
            if isinstance(spec, Drums):
                ch = 9
                track.program(0, ch, spec.kit, bank=None)
                track.control(0, ch, 7, spec.volume)
            else:
                if channel == 9:
                    channel += 1
                ch = channel
                channel += 1
                v = spec.voice
                track.program(0, ch, v.program, bank=v.bank)
                track.control(0, ch, 7, v.volume)
            # Centred, and no reverb or chorus of the synthesiser's own: its
            # reverb is modulated, so no two passes would sound alike.
            track.control(0, ch, 10, 64)
            track.control(0, ch, 91, 0)
            track.control(0, ch, 93, 0)
            for n in range(passes):
                base = n * total
                for e in events[part]:
                    start = round(self._swung(base + e.start) * tpq)
                    end = round(self._swung(base + e.start + e.length) * tpq)
                    track.note(start, max(end, start + 1), ch, e.pitch, e.velocity)
            if only in (None, part):
                tracks.append(track)
        midifile.write(path, tracks, int(passes * total * tpq), tpq)
