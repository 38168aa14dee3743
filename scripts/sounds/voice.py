"""The heroine's voice: a small child's cry, sob, laugh, babble, gasp, scream
and grumble by source-filter synthesis, and her words by speech synthesis
raised into a child's register.

Source-filter: a glottal pulse train (a Rosenberg pulse, its pitch following
a contour around 350 to 600 Hz, with a little jitter and shimmer, and breath
noise shaped by the pulse) goes through a child's vowel formants, a cascade
of resonators whose frequencies glide from vowel to vowel. Each sound has its
own rhythm: the bursts of a laugh, the rising wail and gasp of a cry, the
catches of a sob, the syllables of babble.
"""
import os
import subprocess
import tempfile

import numpy as np
from scipy.signal import lfilter

from audio import RATE, bandpass, fade, highpass, load, lowpass, mix, seconds, silence, wrap_mix

# A small child's formants (Hz) and bandwidths, per vowel.
VOWELS = {
    "a": (1100, 1850, 3900, 5000),
    "ae": (1000, 2300, 4000, 5000),
    "e": (750, 2800, 4000, 5200),
    "i": (450, 3300, 4300, 5400),
    "o": (720, 1250, 3800, 5000),
    "u": (480, 1200, 3700, 5000),
    "m": (300, 1300, 2700, 4200),   # lips closed: a nasal murmur
    "w": (420, 900, 3600, 5000),
}
BANDWIDTHS = (120, 160, 260, 350)


def _contour(points, n):
    """A piecewise-linear contour through (fraction of the length, value) points."""
    xs, ys = zip(*points)
    return np.interp(np.linspace(0, 1, n), xs, ys)


def glottal_source(f0, rng, jitter=0.01, shimmer=0.05, breath=0.08, rough=0.0):
    """A Rosenberg pulse train (its derivative, as the lips radiate it) at the
    pitch f0 (one value a sample), with breath noise where the glottis opens."""
    n = len(f0)
    # Jitter: a slow random wobble of the pitch.
    wobble = lowpass(rng.standard_normal(n), 30) * jitter * 8
    phase = np.cumsum(f0 * (1 + wobble) / RATE)
    cycle = np.floor(phase)
    p = phase - cycle
    open_, close = 0.4, 0.16
    g = np.where(p < open_, 0.5 * (1 - np.cos(np.pi * p / open_)),
                 np.where(p < open_ + close, np.cos(0.5 * np.pi * (p - open_) / close), 0.0))
    # Shimmer: each cycle its own strength; roughness: every other cycle weaker.
    cycles = cycle.astype(int)
    strength = 1 + shimmer * rng.standard_normal(cycles.max() + 2)
    strength *= 1 - rough * (np.arange(len(strength)) % 2)
    g = g * strength[cycles]
    d = np.diff(g, prepend=0.0) * RATE / (2 * np.pi * 400)
    noise = highpass(rng.standard_normal(n), 1500) * (0.3 + g) * breath
    return d + noise


def resonate(x, freqs, bws=BANDWIDTHS, block=64):
    """A cascade of two-pole resonators whose frequencies (one array a
    formant, a value a sample) change block by block."""
    y = x.copy()
    for k in range(len(bws)):
        out = np.zeros_like(y)
        zi = np.zeros(2)
        for i in range(0, len(y), block):
            f = freqs[k][i]
            r = np.exp(-np.pi * bws[k] / RATE)
            b, c = 2 * r * np.cos(2 * np.pi * f / RATE), -r * r
            # Unity gain at 0 Hz, as in a cascade formant synthesiser: the
            # formants' levels then follow from their frequencies.
            out[i:i + block], zi = lfilter([1 - b - c], [1, -b, -c], y[i:i + block], zi=zi)
        y = out
    return y


def vowel_track(points, n):
    """Formant tracks gliding through (fraction, vowel) points."""
    tracks = []
    for k in range(4):
        tracks.append(_contour([(t, VOWELS[v][k]) for t, v in points], n))
    return tracks


def bright(y, amount=0.8):
    """Lifts the upper harmonics, as a tense, crying voice has them."""
    return y + amount * highpass(y, 1500)


def voiced(length, pitch, vowels, env, rng, **source):
    """One voiced stretch: `pitch` and `env` are (fraction, value) points,
    `vowels` (fraction, vowel) points."""
    n = seconds(length)
    f0 = _contour(pitch, n)
    src = glottal_source(f0, rng, **source)
    y = bright(resonate(src, vowel_track(vowels, n)))
    return fade(y * _contour(env, n), 0.004, 0.01)


def breath(length, lo, hi, env, rng, voicing=None):
    """Breath noise in a band (an inhale, a catch), optionally with a faint
    voiced whimper under it ((pitch, vowel) or None)."""
    n = seconds(length)
    y = 0.25 * bandpass(rng.standard_normal(n), lo, hi) * _contour(env, n)
    if voicing:
        f0, vowel = voicing
        v = resonate(glottal_source(np.full(n, f0), rng, breath=0.3), vowel_track([(0, vowel), (1, vowel)], n))
        y = y + 0.5 * v * _contour(env, n)
    return fade(y, 0.005, 0.01)


def cry(rng):
    """Two wails, each rising and falling ("waaah"), each followed by a
    gasping inhale; a loop of about 3.3 s."""
    parts, t = [], 0.0
    for peak, length in ((590, 1.15), (620, 1.25)):
        wail = voiced(length, [(0, 430), (0.25, peak), (0.55, peak - 25), (0.8, peak - 60), (1, 400)],
                      [(0, "w"), (0.1, "ae"), (0.7, "a"), (1, "a")],
                      [(0, 0), (0.06, 0.9), (0.3, 1), (0.8, 0.85), (1, 0)], rng,
                      jitter=0.02, shimmer=0.12, breath=0.12, rough=0.25)
        parts.append((t, wail))
        t += length + 0.05
        parts.append((t, breath(0.32, 900, 5000, [(0, 0), (0.2, 0.5), (0.7, 0.35), (1, 0)], rng,
                                voicing=(700, "i"))))
        t += 0.42
    return wrap_mix(t, *parts)


def sob(rng):
    """Three catches of breath, then a falling whimper ("uh-uh-uh, uhhh"),
    then a pause; a loop of about 2 s."""
    parts, t = [], 0.0
    for k in range(3):
        parts.append((t, breath(0.11, 700, 4000, [(0, 0), (0.3, 0.7), (1, 0)], rng, voicing=(520 - 20 * k, "u"))))
        t += 0.16
    t += 0.05
    parts.append((t, voiced(0.8, [(0, 440), (0.3, 420), (1, 330)], [(0, "u"), (0.4, "o"), (1, "a")],
                            [(0, 0), (0.12, 0.8), (0.6, 0.6), (1, 0)], rng,
                            jitter=0.03, shimmer=0.15, breath=0.3, rough=0.15)))
    t += 0.8 + 0.55
    return wrap_mix(t, *parts)


def laugh(rng):
    """A giggle: a run of short "heh" bursts falling in pitch, a quick
    inhale, a second shorter run; a loop of about 2 s."""
    parts, t = [], 0.0
    for run, start in ((6, 600), (4, 560)):
        for k in range(run):
            f = start - 22 * k
            parts.append((t, breath(0.035, 1200, 5000, [(0, 0), (0.5, 0.3), (1, 0.1)], rng)))  # the "h"
            parts.append((t + 0.03, voiced(0.1, [(0, f), (0.4, f + 40), (1, f - 30)], [(0, "ae"), (1, "e")],
                                           [(0, 0), (0.2, 1 - 0.07 * k), (0.7, 0.7), (1, 0)], rng,
                                           jitter=0.015, breath=0.15)))
            t += 0.155
        t += 0.06
        parts.append((t, breath(0.22, 800, 4500, [(0, 0), (0.4, 0.35), (1, 0)], rng, voicing=(650, "i"))))
        t += 0.3
    return wrap_mix(t, *parts)


def babble(rng):
    """Baby talk: syllables of a stop or a nasal and a vowel ("ba-ba, da-di,
    ma-ma, ga?") under a talking tune, with pauses; a loop of about 2.6 s."""
    phrases = [[("b", "a", 420), ("b", "a", 460)],
               [("d", "a", 480), ("d", "i", 440)],
               [("m", "a", 400), ("m", "a", 380), ("g", "u", 470)]]
    parts, t = [], 0.0
    for phrase in phrases:
        for k, (consonant, vowel, f) in enumerate(phrase):
            length = 0.16 if k < len(phrase) - 1 else 0.24
            if consonant == "m":
                parts.append((t, 0.5 * voiced(0.07, [(0, f), (1, f)], [(0, "m"), (1, "m")],
                                                [(0, 0), (0.3, 1), (1, 0.8)], rng)))
                t += 0.06
            else:
                t += 0.04  # the closure
                hi = {"b": 1500, "d": 4000, "g": 2500}[consonant]
                parts.append((t, breath(0.012, 400, hi, [(0, 0.6), (1, 0)], rng)))
            start = {"b": "w", "d": "e", "g": "o", "m": "m"}[consonant]
            parts.append((t, voiced(length, [(0, f), (0.5, f + 25), (1, f - 40)], [(0, start), (0.25, vowel), (1, vowel)],
                                    [(0, 0), (0.15, 0.9), (0.75, 0.8), (1, 0)], rng, breath=0.1)))
            t += length + 0.03
        t += 0.22
    return wrap_mix(t, *parts)


def gasp(rng):
    """A startled "oh!": a sharp inhale, then a short rising-falling vowel."""
    inhale = breath(0.14, 1000, 6000, [(0, 0), (0.5, 0.6), (1, 0.3)], rng, voicing=(600, "a"))
    oh = voiced(0.42, [(0, 520), (0.25, 680), (1, 470)], [(0, "a"), (0.3, "o"), (1, "o")],
                [(0, 0), (0.08, 1), (0.5, 0.75), (1, 0)], rng, breath=0.12)
    return mix((0, inhale), (0.13, oh))


def scream(rng):
    """A child's "aaaah!": high, bright and rough, with a vibrato."""
    n = seconds(1.3)
    t = np.arange(n) / RATE
    vib = 25 * np.sin(2 * np.pi * 6.5 * t)
    pitch = _contour([(0, 700), (0.2, 930), (0.7, 880), (1, 760)], n) + vib
    src = glottal_source(pitch, rng, jitter=0.03, shimmer=0.15, breath=0.15, rough=0.3)
    y = bright(resonate(src, vowel_track([(0, "ae"), (0.3, "a"), (1, "a")], n)), 1.5)
    return fade(y * _contour([(0, 0), (0.05, 1), (0.8, 0.9), (1, 0)], n), 0.004, 0.02)


def grumble(rng):
    """A cross "hmph! hmph!": a closed-mouth hum falling in pitch, each
    ended by a puff of breath through the nose."""
    parts, t = [], 0.0
    for f in (380, 340):
        hum = voiced(0.26, [(0, f + 30), (0.3, f + 50), (1, f - 60)], [(0, "m"), (1, "m")],
                     [(0, 0), (0.15, 1), (0.7, 0.9), (1, 0)], rng, rough=0.2, breath=0.1)
        parts.append((t, hum))
        parts.append((t + 0.22, breath(0.16, 500, 3000, [(0, 0), (0.15, 0.35), (1, 0)], rng)))
        t += 0.5
    return mix(*parts)


def squawk(rng):
    """A parrot's cross "awk! awk!": a harsh, nasal, falling squawk, twice."""
    parts = []
    for at, f in ((0, 900), (0.3, 820)):
        parts.append((at, voiced(0.2, [(0, f), (0.3, f + 120), (1, f - 250)], [(0, "a"), (1, "o")],
                                 [(0, 0), (0.1, 1), (0.7, 0.8), (1, 0)], rng,
                                 jitter=0.05, shimmer=0.3, breath=0.25, rough=0.6)))
    return mix(*parts)


# ---- words

CHANGE_VOICE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "change_voice.praat")


def word(text, pitch=420, formants=1.25, range_=1.6, duration=1.1):
    """`text` spoken by festival's us_slt_hts voice, then by Praat's "Change
    gender": formants raised by `formants`, the pitch's median moved to
    `pitch` Hz with its range widened, the word a little slower."""
    with tempfile.TemporaryDirectory() as tmp:
        spoken, child = os.path.join(tmp, "spoken.wav"), os.path.join(tmp, "child.wav")
        subprocess.run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-o", spoken],
                       input=text.encode(), check=True)
        subprocess.run(["praat", "--run", CHANGE_VOICE, spoken, child, str(formants), str(pitch),
                        str(range_), str(duration)], check=True, capture_output=True)
        return highpass(load(child), 120)
