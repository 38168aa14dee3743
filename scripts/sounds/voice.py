"""The heroine's voice: a small child's cry, sob, babble and cross "hmph" by
source-filter synthesis, her laugh, gasp and scream from a recorded voice
raised into a child's register, and her words by speech synthesis raised the
same way.

Source-filter: the glottis is a train of Liljencrants-Fant pulses (the flow's
derivative, as the lips radiate it), one pulse a period, each period with its
own length (jitter), strength (shimmer) and shape (Rd, from tense to
breathy), with aspiration noise that rises and falls with the glottal flow.
It is made at four times the output rate, so the pulses' sharp closures do
not alias, then goes through a cascade of a child's formants whose
frequencies glide from sound to sound: stops close the mouth and release a
burst, nasals hum through a murmur with an anti-resonance. Every sound is
scored as segments (what the mouth does, how long, how fast it gets there)
under a pitch melody, so the tracks move the way speech moves.
"""
import functools
import os
import subprocess
import tempfile

import numpy as np
from scipy.optimize import brentq
from scipy.signal import lfilter, resample_poly

from audio import RATE, bandpass, fade, highpass, load, lowpass, mix, seconds, wrap_mix

OVERSAMPLE = 4

# A small child's formants (Hz): F1 to F7 per vowel, for a vocal tract of
# about 10 cm (F1 850-1150 in open vowels, F2 up to 3300, F3 3600-4200; the
# upper ones, about 1.7 kHz apart, carry the voice's brightness up to 10 kHz).
VOWELS = {
    "a": (1100, 1800, 3900, 4900, 6000, 7500, 9200),
    "ae": (1050, 2350, 3950, 4900, 6000, 7500, 9200),
    "e": (800, 2650, 3900, 4950, 6000, 7500, 9200),
    "i": (420, 3300, 4150, 5000, 6100, 7500, 9200),
    "o": (820, 1300, 3700, 4800, 6000, 7500, 9200),
    "u": (480, 1250, 3600, 4800, 6000, 7500, 9200),
    "uh": (900, 1750, 3800, 4900, 6000, 7500, 9200),  # the open central vowel of "uh", "huh"
    "w": (450, 950, 3500, 4800, 6000, 7500, 9200),
    "m": (330, 1350, 2800, 4300, 6000, 7500, 9200),   # lips closed: the nasal murmur
}
BANDWIDTHS = (130, 170, 260, 330, 450, 600, 800)
# Where the formants start from as the mouth opens from each consonant (its
# locus), and the frequency of the anti-resonance a nasal has.
LOCI = {"b": (300, 1100, 3300), "m": (330, 1150, 3300), "d": (350, 2800, 3900), "g": (350, 2400, 2900)}
NASAL_ZERO = 1600


def _contour(points, n):
    """A piecewise-linear contour through (fraction of the length, value) points."""
    xs, ys = zip(*points)
    return np.interp(np.linspace(0, 1, n), xs, ys)


def _as_track(value, n):
    """A number, or (fraction, value) points, as one value a sample."""
    if np.isscalar(value):
        return np.full(n, float(value))
    return _contour(value, n)


# ---- the glottis


@functools.lru_cache(maxsize=None)
def lf_pulse(rd, n=2048):
    """One period of the Liljencrants-Fant glottal flow derivative for the
    shape parameter Rd (0.3 pressed, 1 modal, 2.7 breathy), as n samples
    with its main excitation at -1, and the glottal flow (its integral,
    peak 1) for shaping aspiration noise.

    Rd sets the timing parameters by Fant's regression; the return phase's
    constant and the open phase's growth are solved so the pulse is the
    derivative of a flow that closes: its area over a period is zero."""
    ra = (-1 + 4.8 * rd) / 100
    rk = (22.4 + 11.8 * rd) / 100
    rg = rk / (4 * (0.11 * rd / (0.5 + 1.2 * rk) - ra))
    tp = 1 / (2 * rg)
    te = min(tp * (1 + rk), 0.98)
    ta = max(ra, 1e-4)
    tb = 1 - te
    eps = 1 / ta
    for _ in range(60):
        eps = (1 - np.exp(-eps * tb)) / ta
    wg = np.pi / tp

    def open_area(alpha):
        e0 = -1 / (np.exp(alpha * te) * np.sin(wg * te))
        integral = (np.exp(alpha * te) * (alpha * np.sin(wg * te) - wg * np.cos(wg * te)) + wg) / (alpha ** 2 + wg ** 2)
        return e0 * integral

    ret = -(1 / (eps * ta)) * ((1 - np.exp(-eps * tb)) / eps - tb * np.exp(-eps * tb))
    alpha = brentq(lambda a: open_area(a) + ret, -20 / te, 60 / te)
    t = (np.arange(n) + 0.5) / n
    e0 = -1 / (np.exp(alpha * te) * np.sin(wg * te))
    opening = e0 * np.exp(alpha * t) * np.sin(wg * t)
    closing = -(1 / (eps * ta)) * (np.exp(-eps * (t - te)) - np.exp(-eps * tb))
    d = np.where(t <= te, opening, closing)
    flow = np.cumsum(d)
    flow -= flow.min()
    return d, flow / max(flow.max(), 1e-9)


def glottal_source(f0, rng, rd=1.0, jitter=0.01, shimmer=0.06, aspiration=0.05, rough=0.0, drift=0.015):
    """The glottis at the pitch f0 (one value an output sample): LF pulses,
    period by period, and aspiration noise with the flow. `rd`, `aspiration`
    and `rough` are numbers or (fraction, value) points. Jitter is each
    period's random change of length, shimmer of strength; drift a slow
    wander of the pitch (a few hertz of wobble, as a voice never holds a
    note); rough makes every other period weaker and longer, the period
    doubling of a strained, breaking voice. Returns samples at RATE."""
    n = len(f0)
    fs = RATE * OVERSAMPLE
    m = n * OVERSAMPLE
    grid = np.arange(m) / OVERSAMPLE
    f = np.interp(grid, np.arange(n), f0)
    wander = lowpass(rng.standard_normal(m), 4 / OVERSAMPLE) * 60  # about 4 Hz
    wander = wander / max(1e-9, np.std(wander)) * drift
    rd_t = np.interp(grid, np.arange(n), _as_track(rd, n))
    rough_t = np.interp(grid, np.arange(n), _as_track(rough, n))
    out = np.zeros(m + fs // 50)
    flow = np.zeros_like(out)
    t, k = 0, 0
    while t < m:
        period = fs / (f[t] * (1 + wander[t])) * (1 + jitter * rng.standard_normal())
        r = rough_t[t]
        odd = k % 2
        period *= 1 + (0.08 * r if odd else -0.08 * r)
        length = max(8, int(round(period)))
        d, g = lf_pulse(round(float(np.clip(rd_t[t], 0.3, 2.7)), 2))
        pos = (np.arange(length) + 0.5) / length * len(d)
        strength = (1 + shimmer * rng.standard_normal()) * (1 - 0.6 * r * odd)
        out[t:t + length] += strength * np.interp(pos, np.arange(len(d)), d)
        flow[t:t + length] = np.interp(pos, np.arange(len(g)), g)
        t += length
        k += 1
    out, flow = out[:m], flow[:m]
    # The pulse is normalised at its closure; a period's energy falls as the
    # pulses get breathier, as it does in a voice.
    noise = highpass(rng.standard_normal(m), 400 / OVERSAMPLE) * (0.25 + flow)
    asp = np.interp(grid, np.arange(n), _as_track(aspiration, n))
    out = out + noise * asp
    return resample_poly(out, 1, OVERSAMPLE)


# ---- the vocal tract


def resonate(x, freqs, bws=BANDWIDTHS):
    """A cascade of resonators, one a formant, whose frequencies (one array a
    formant, a value a sample) may move as fast as a mouth does. Each is a
    coupled-form resonator (its state turns by the formant's angle each
    sample), which keeps its energy when its frequency changes, where a
    direct-form filter would ring or click; each has unity gain at 0 Hz, as
    in a cascade formant synthesiser, so the formants' levels follow from
    their frequencies."""
    y = np.asarray(x, dtype=float)
    for k, f_track in enumerate(freqs):
        bw = bws[k] if k < len(bws) else bws[-1]
        r = np.exp(-np.pi * bw / RATE)
        theta = 2 * np.pi * np.asarray(f_track, dtype=float) / RATE
        c, s = (r * np.cos(theta)).tolist(), (r * np.sin(theta)).tolist()
        g = ((1 - 2 * r * np.cos(theta) + r * r) / (r * np.sin(theta))).tolist()
        xs = y.tolist()
        out = [0.0] * len(xs)
        s1 = s2 = 0.0
        for i, v in enumerate(xs):
            s1, s2 = c[i] * s1 - s[i] * s2 + g[i] * v, s[i] * s1 + c[i] * s2
            out[i] = s2
        y = np.array(out)
    return y


def antiresonate(x, freq, bw=300, block=32):
    """An anti-resonance (a pair of zeros) at `freq` (one value a sample),
    the notch a nasal's side branch cuts; at 0 Hz its gain is one."""
    out = np.zeros_like(x)
    zi = np.zeros(2)
    r = np.exp(-np.pi * bw / RATE)
    for i in range(0, len(x), block):
        b, c = 2 * r * np.cos(2 * np.pi * freq[i] / RATE), -r * r
        g = 1 - b - c
        out[i:i + block], zi = lfilter([1 / g, -b / g, -c / g], [1], x[i:i + block], zi=zi)
    return out


def radiate(y, tilt=0.0):
    """A gentle lift of the upper partials, `tilt` in [0, 1]: a tense,
    crying or shouting voice has more of them."""
    return y + tilt * highpass(y, 2500)


class Score:
    """A stretch of voice as segments under one pitch melody: each segment
    says where the mouth goes (a vowel, or a consonant's closure, burst or
    murmur), how long it holds and how fast it gets there."""

    def __init__(self, rng):
        self.rng = rng
        self.keys = []      # (time, formants, amplitude, nasal)
        self.bursts = []    # (time, place)
        self.t = 0.0

    def _key(self, at, formants, amp, nasal):
        self.keys.append((at, tuple(formants), amp, nasal))

    def vowel(self, v, length, amp=1.0, glide=0.05):
        """The mouth moves to vowel `v` over `glide` seconds and holds it."""
        self._key(self.t + min(glide, length), VOWELS[v], amp, 0.0)
        self.t += length
        self._key(self.t, VOWELS[v], amp, 0.0)
        return self

    def stop(self, place, closure=0.06, voice_bar=0.05):
        """A stop (b, d, g): the lips or tongue close (the voice goes on
        faintly behind them), then open with a burst and the formants move
        from the consonant's locus to the next vowel."""
        locus = LOCI[place] + VOWELS["uh"][3:]
        self._key(self.t + 0.015, locus, voice_bar, 0.0)
        self.t += closure
        self._key(self.t, locus, voice_bar, 0.0)
        self.bursts.append((self.t, place))
        return self

    def nasal(self, length=0.08, amp=0.45):
        """A nasal murmur (m): lips closed, the voice through the nose."""
        self._key(self.t + 0.012, VOWELS["m"], amp, 1.0)
        self.t += length
        self._key(self.t, VOWELS["m"], amp, 1.0)
        # The lips open at once: the next vowel starts from the lips' locus.
        self._key(self.t + 0.01, LOCI["m"] + VOWELS["uh"][3:], amp, 0.0)
        return self

    def rest(self, length):
        """Silence: the voice stops."""
        if self.keys:
            last = self.keys[-1]
            self._key(self.t + 0.02, last[1], 0.0, last[3])
        self.t += length
        if self.keys:
            self._key(self.t, self.keys[-1][1], 0.0, self.keys[-1][3])
        return self

    def render(self, pitch, rd=1.0, aspiration=0.05, tilt=0.3, **source):
        """The stretch as samples: `pitch` is (fraction, Hz) points of the
        melody over the whole score, or one value a sample; rd and
        aspiration are numbers or points."""
        n = seconds(self.t)
        times = np.array([0.0] + [k[0] for k in self.keys]) / self.t * (n - 1)
        first = self.keys[0]
        keys = [(0.0, first[1], 0.0, first[3])] + self.keys
        tracks = [np.interp(np.arange(n), times, [k[1][i] for k in keys]) for i in range(len(first[1]))]
        amp = np.interp(np.arange(n), times, [k[2] for k in keys])
        nasal = np.interp(np.arange(n), times, [k[3] for k in keys])
        amp = lowpass(amp, 60)  # a voice never switches on and off in a sample
        if isinstance(pitch, np.ndarray):
            f0 = np.interp(np.linspace(0, len(pitch) - 1, n), np.arange(len(pitch)), pitch)
        else:
            f0 = _contour(pitch, n)
        src = glottal_source(f0, self.rng, rd=rd, aspiration=aspiration, **source)
        y = resonate(src, tracks)
        # The nose's notch fades in and out with the murmur, never jumps.
        y = nasal * antiresonate(y, np.full(n, float(NASAL_ZERO))) + (1 - nasal) * y
        y = radiate(y, tilt) * np.clip(amp, 0, None)
        loud = np.sqrt(np.mean(y[np.abs(y) > 0.1 * np.max(np.abs(y))] ** 2))
        for at, place in self.bursts:
            y = _add(y, seconds(at), burst(place, self.rng) * loud)
        return y


def level(x, db):
    """`x` scaled so its loudest 50 ms has the RMS `db` dB re 1: parts of a
    sound are mixed at levels set against each other, whatever made them."""
    w = seconds(0.05)
    power = np.convolve(x * x, np.ones(w) / w, mode="same")
    return x * 10 ** (db / 20) / max(1e-12, np.sqrt(power.max()))


def _add(y, at, x):
    end = min(len(y), at + len(x))
    y[at:end] += x[:end - at]
    return y


def burst(place, rng):
    """The release of a stop: a few milliseconds of noise where the closure
    was, weak and low from the lips, sharp and high from the tongue's tip,
    compact in the middle from its back."""
    band, length, gain = {"b": ((300, 2500), 0.006, 0.08), "d": ((3000, 7000), 0.010, 0.18),
                           "g": ((1800, 3200), 0.014, 0.18)}[place]
    x = bandpass(rng.standard_normal(seconds(length)), *band)
    return fade(x * np.linspace(1, 0.2, len(x)) * gain, 0.0005, 0.003)


def breath(length, vowel, env, rng, level=0.3, voicing=None):
    """Breath through the mouth shaped as `vowel` (an inhale, a catch, a
    sigh), `env` (fraction, level) points; `voicing` (pitch points, level)
    adds the squeak of a voice on the in-breath."""
    n = seconds(length)
    tracks = [np.full(n, float(f)) for f in VOWELS[vowel]]
    noise = resonate(highpass(rng.standard_normal(n), 300), tracks, (300, 350, 450, 500, 600, 800, 1000))
    noise = highpass(noise, 600) * level * 2
    y = noise
    if voicing:
        pitch, vlevel = voicing
        v = glottal_source(_contour(pitch, n), rng, rd=2.2, aspiration=0.3, jitter=0.03, shimmer=0.15)
        y = y + vlevel * radiate(resonate(v, tracks), 0.5)
    return fade(y * _contour(env, n), 0.008, 0.02)


# ---- the sounds


def cry(rng):
    """A small child crying: "waaah" wails that rise fast to a tense, shaking
    peak and fall away, the voice breaking at the top, each followed by a
    gasping inhale; a loop of about 3.6 s."""
    parts, t = [], 0.0
    for length, peak, start, vowel in ((1.35, 640, 470, "a"), (0.95, 600, 450, "ae")):
        s = Score(rng)
        s.vowel("w", 0.06, 0.3, 0.02).vowel(vowel, 0.18, 1.0, 0.12).vowel("a", length - 0.36, 0.95, 0.2)
        s.vowel("uh", 0.12, 0.5, 0.1)
        n = seconds(length)
        tt = np.arange(n) / RATE
        vibrato = 1 + 0.025 * np.sin(2 * np.pi * 6.5 * tt + rng.uniform(0, 6))
        melody = _contour([(0, start), (0.2, peak), (0.45, peak + 20), (0.75, peak - 40), (1, start - 80)], n) * vibrato
        wail = s.render(melody, rd=[(0, 1.3), (0.15, 0.7), (0.7, 0.75), (1, 1.6)],
                        aspiration=[(0, 0.12), (0.15, 0.04), (0.8, 0.05), (1, 0.14)],
                        rough=[(0, 0), (0.3, 0), (0.34, 0.3), (0.42, 0.3), (0.46, 0), (1, 0)],
                        tilt=1.2, jitter=0.015, shimmer=0.08, drift=0.02)
        parts.append((t, level(wail, 0)))
        t += length + 0.04
        inhale = breath(0.3, "i", [(0, 0), (0.15, 0.8), (0.6, 1), (1, 0)], rng, 0.35,
                        voicing=([(0, 900), (1, 1150)], 0.5))
        parts.append((t, level(inhale, -15)))
        t += 0.38
    return wrap_mix(t, *parts)


def sob(rng):
    """A child sobbing: three or four catches of breath, short and
    irregular, some with a squeak of voice, then a trembling, breathy
    whimper that falls ("hhuh-hhuh-huhh, uhhhh"); a loop of about 2.3 s."""
    parts, t = [], 0.0
    for k, (gap, length) in enumerate(((0.0, 0.09), (0.17, 0.07), (0.14, 0.1), (0.21, 0.08))):
        t += gap
        squeak = ([(0, 720 - 25 * k), (1, 800 - 25 * k)], 0.2) if k % 2 == 0 else None
        parts.append((t, level(breath(length, "uh", [(0, 0), (0.15, 1), (1, 0.1)], rng, 0.45, voicing=squeak), -8 - 2 * k)))
    t += 0.22
    s = Score(rng)
    s.vowel("uh", 0.12, 0.7, 0.03).vowel("uh", 0.05, 0.25, 0.03).vowel("u", 0.16, 0.75, 0.04).vowel("o", 0.35, 0.6, 0.2)
    s.vowel("uh", 0.12, 0.0, 0.12)
    n = seconds(s.t)
    tt = np.arange(n) / RATE
    tremor = 1 + 0.04 * np.sin(2 * np.pi * 5.5 * tt)
    melody = _contour([(0, 470), (0.3, 450), (0.45, 480), (1, 330)], n) * tremor
    whimper = s.render(melody, rd=[(0, 1.6), (0.5, 1.9), (1, 2.5)], aspiration=[(0, 0.18), (1, 0.3)],
                       tilt=0.1, jitter=0.025, shimmer=0.15, drift=0.03)
    whimper *= 1 + 0.3 * np.sin(2 * np.pi * 5.5 * tt + 1)
    parts.append((t, level(whimper, 0)))
    t += s.t + 0.45
    return wrap_mix(t, *parts)


def babble(rng):
    """Baby talk: "ba-ba! da-di-da? mama, ga-gu": stops that close and burst,
    a nasal murmur, vowels of a child's mouth, under a talking tune that
    falls, then asks; a loop of about 3 s."""
    phrases = [
        ([("b", "a", 0.14), ("b", "a", 0.22)], [(0, 430), (0.35, 500), (1, 390)]),
        ([("d", "a", 0.12), ("d", "i", 0.12), ("d", "a", 0.24)], [(0, 410), (0.5, 440), (0.75, 420), (1, 560)]),
        ([("m", "a", 0.13), ("m", "a", 0.2), ("g", "u", 0.12), ("g", "o", 0.2)], [(0, 470), (0.4, 430), (0.6, 480), (1, 360)]),
    ]
    parts, t = [], 0.05
    for syllables, tune in phrases:
        s = Score(rng)
        for consonant, vowel, length in syllables:
            if consonant == "m":
                s.nasal(rng.uniform(0.06, 0.09))
            else:
                s.stop(consonant, rng.uniform(0.05, 0.075))
            s.vowel(vowel, length * rng.uniform(0.9, 1.1), rng.uniform(0.85, 1.0), 0.05)
        s.rest(0.03)
        y = s.render(tune, rd=[(0, 1.2), (0.5, 1.0), (1, 1.4)], aspiration=0.06, tilt=0.8)
        parts.append((t, level(y, 0)))
        t += s.t + rng.uniform(0.22, 0.32)
    return wrap_mix(t, *parts)


def grumble(rng):
    """A cross "hmph! hmph!": a closed-mouth hum that starts hard and falls,
    cut off by the glottis and blown out through the nose."""
    parts, t = [], 0.0
    for f in (400, 350):
        s = Score(rng)
        s.nasal(0.24, 1.0).rest(0.03)
        hum = s.render([(0, f + 40), (0.25, f + 60), (1, f - 70)], rd=[(0, 0.8), (1, 1.3)], aspiration=0.04,
                       tilt=0.2, rough=[(0, 0), (0.6, 0), (1, 0.4)])
        parts.append((t, level(hum, 0)))
        puff = bandpass(rng.standard_normal(seconds(0.14)), 250, 2500) * _contour([(0, 0), (0.08, 1), (1, 0)], seconds(0.14))
        parts.append((t + 0.23, level(puff, -14)))
        t += 0.48
    return mix(*parts)


def squawk(rng):
    """A parrot's cross "awk! awk!": a harsh, nasal, falling squawk, twice."""
    parts = []
    for at, f in ((0, 900), (0.3, 820)):
        s = Score(rng)
        s.vowel("a", 0.1, 1.0, 0.02).vowel("o", 0.1, 0.6, 0.08)
        parts.append((at, s.render([(0, f), (0.3, f + 120), (1, f - 250)], rd=0.6, aspiration=0.2, tilt=0.8,
                                   rough=0.6, jitter=0.05, shimmer=0.3)))
    return mix(*parts)


# ---- a recorded voice, raised into a child's register

CHANGE_VOICE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "change_voice.praat")


def child_register(path, pitch, formants=1.2, range_=1.0, duration=1.0, floor=100, ceiling=900):
    """A recording passed through Praat's "Change gender": its formants
    raised by `formants` (a shorter vocal tract), its pitch's median moved to
    `pitch` Hz (its range scaled by `range_`), its length by `duration`."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "child.wav")
        subprocess.run(["praat", "--run", CHANGE_VOICE, str(path), out, str(formants), str(pitch), str(range_),
                        str(duration), str(floor), str(ceiling)], check=True, capture_output=True)
        return highpass(load(out), 120)


CHILD_WORD = os.path.join(os.path.dirname(os.path.abspath(__file__)), "child_word.praat")


# "Mmm" is a hum, not three letters "em, em, em" as festival would spell it.
HUM = "(lex.add.entry '(\"mmm\" nn (((m m m m m m) 1))))"


def word(text, melody, rng, formants=1.25, duration=1.1, final=1.3, breathiness=-19):
    """`text` spoken by festival's us_slt_hts voice, made a small child's
    exclamation by child_word.praat: formants raised by `formants`, slower,
    its end drawn out, and its pitch replaced by `melody`, (fraction of the
    voiced span, Hz) points, with a little wobble between them (a child's
    voice never glides as smoothly as a synthesiser's). Breath shaped by the
    word's own spectrum is mixed in `breathiness` dB under it, 10 ms by 10 ms:
    the synthetic voice's harmonics-to-noise ratio of about 23 dB comes down
    to a child's 15 or so."""
    points = []
    for (x0, f0), (x1, f1) in zip(melody, melody[1:]):
        for x in np.arange(x0, x1, 0.05):
            hz = f0 + (f1 - f0) * (x - x0) / (x1 - x0)
            points.append((x, hz * (1 + 0.015 * rng.standard_normal()) if x > x0 else hz))
    points.append(melody[-1])
    with tempfile.TemporaryDirectory() as tmp:
        spoken, child, air = (os.path.join(tmp, f) for f in ("spoken.wav", "child.wav", "breath.wav"))
        subprocess.run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval", HUM, "-o", spoken],
                       input=text.encode(), check=True)
        subprocess.run(["praat", "--run", CHILD_WORD, spoken, child, str(formants), str(duration), str(final),
                        " ".join(f"{x:.3f} {hz:.1f}" for x, hz in points), air], check=True, capture_output=True)
        y, noise = load(child), load(air)
    frame = seconds(0.01)
    n = min(len(y), len(noise)) // frame * frame
    y, noise = y[:n], noise[:n]
    rms = lambda x: np.sqrt(np.mean(x.reshape(-1, frame) ** 2, axis=1))  # noqa: E731
    voice_rms, noise_rms = rms(y), rms(noise)
    centres = (np.arange(len(voice_rms)) + 0.5) * frame
    ratio = voice_rms / np.maximum(noise_rms, 1e-3 * noise_rms.max())
    gain = np.interp(np.arange(n), centres, ratio)
    return highpass(y + 10 ** (breathiness / 20) * gain * fade(noise, 0.02, 0.02), 120)
