"""Writes Standard MIDI Files (format 1) from lists of timed events.

Only what the tunes need: notes, program and controller changes, one tempo
and a time signature. Times are in ticks; every track is sorted so that at a
tick note-offs come before note-ons, and set-up messages before both.
"""

import struct

# Order of the kinds of event at one tick.
_SETUP, _NOTE_OFF, _NOTE_ON = 0, 1, 2


def _var_len(value):
    """A MIDI variable-length quantity."""
    if value < 0:
        raise ValueError("negative delta time")
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name):
        self.name = name
        self._events = []  # (tick, order, sequence, bytes)

    def _add(self, tick, order, data):
        self._events.append((int(tick), order, len(self._events), bytes(data)))

    def program(self, tick, channel, program, bank=0):
        """Bank select (unless bank is None, as on the drum channel) and program."""
        if bank is not None:
            self._add(tick, _SETUP, [0xB0 | channel, 0, bank])
            self._add(tick, _SETUP, [0xB0 | channel, 32, 0])
        self._add(tick, _SETUP, [0xC0 | channel, program])

    def control(self, tick, channel, controller, value):
        self._add(tick, _SETUP, [0xB0 | channel, controller, value])

    def note(self, start, end, channel, pitch, velocity):
        if not 0 <= pitch <= 127:
            raise ValueError(f"{self.name}: pitch {pitch} out of MIDI range")
        if end <= start:
            raise ValueError(f"{self.name}: note {pitch} at tick {start} has no length")
        self._add(start, _NOTE_ON, [0x90 | channel, pitch, max(1, min(127, velocity))])
        self._add(end, _NOTE_OFF, [0x80 | channel, pitch, 0])

    def meta(self, tick, kind, payload):
        self._add(tick, _SETUP, bytes([0xFF, kind]) + _var_len(len(payload)) + bytes(payload))

    def chunk(self, end_tick):
        body = bytearray()
        name = self.name.encode("ascii")
        body += _var_len(0) + bytes([0xFF, 0x03]) + _var_len(len(name)) + name
        now = 0
        for tick, _order, _seq, data in sorted(self._events):
            body += _var_len(tick - now) + data
            now = tick
        body += _var_len(max(0, end_tick - now)) + bytes([0xFF, 0x2F, 0x00])
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def tempo_track(micros_per_quarter, numerator, denominator):
    track = Track("tempo")
    track.meta(0, 0x51, micros_per_quarter.to_bytes(3, "big"))
    power = denominator.bit_length() - 1
    if 1 << power != denominator:
        raise ValueError(f"time signature denominator {denominator} is not a power of two")
    clocks = 36 if numerator % 3 == 0 and denominator == 8 else 24
    track.meta(0, 0x58, bytes([numerator, power, clocks, 8]))
    return track


def write(path, tracks, end_tick, ticks_per_quarter):
    if not 0 < ticks_per_quarter < 0x8000:
        raise ValueError(f"{ticks_per_quarter} ticks a quarter note do not fit a MIDI header")
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), ticks_per_quarter)
    with open(path, "wb") as out:
        out.write(header)
        for track in tracks:
            out.write(track.chunk(end_tick))
