"""Effects made from scratch where no free recording fits: a tension sting,
a tablet's power-on, a video game's tune and its fall, a needle's tink, a
blender, a straw's slurp, a lick, a bee, a wrong-answer buzz, a squeaky
teddy, a magic growing shimmer, a knife chopping, a cat's hiss.
"""
import numpy as np

from audio import RATE, bandpass, fade, highpass, lowpass, mix, seconds, wrap_mix


def t_of(length):
    return np.arange(seconds(length)) / RATE


def env(length, points):
    xs, ys = zip(*points)
    return np.interp(np.linspace(0, 1, seconds(length)), xs, ys)


def tone(freq, length, harmonics=((1, 1.0),), decay=None, attack=0.005):
    """A sum of partials (ratio, level) at `freq` (a number or one value a
    sample), with an exponential decay (seconds to -60 dB) if given."""
    t = t_of(length)
    f = np.broadcast_to(np.asarray(freq, dtype=float), t.shape)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    y = sum(level * np.sin(ratio * phase) for ratio, level in harmonics)
    if decay:
        y = y * np.exp(-6.9 * t / decay)
    return fade(y, attack, 0.01)


def square(freq, length, duty=0.5, harmonics=20):
    """A band-limited pulse wave (its first harmonics)."""
    t = t_of(length)
    y = np.zeros_like(t)
    for k in range(1, harmonics + 1):
        if k * freq >= RATE / 2:
            break
        y += np.sin(np.pi * k * duty) / k * np.cos(2 * np.pi * k * freq * t - np.pi * k * duty)
    return y


def saw(freq, length, harmonics=30):
    t = t_of(length)
    f = np.broadcast_to(np.asarray(freq, dtype=float), t.shape)
    phase = 2 * np.pi * np.cumsum(f) / RATE
    top = int(min(harmonics, RATE / 2 / np.max(f)))
    return sum(np.sin(k * phase) / k for k in range(1, top + 1))


def noise(length, rng):
    return rng.standard_normal(seconds(length))


def swept_band(x, start, end, steps, lo=0.7, hi=1.3):
    """Noise through a band that moves from `start` to `end` Hz in `steps`
    stretches, each `lo` to `hi` times its centre wide."""
    out = np.zeros(len(x))
    for i, c in enumerate(np.linspace(start, end, steps)):
        a, b = i * len(x) // steps, (i + 1) * len(x) // steps
        out[a:b] = bandpass(x, c * lo, c * hi)[a:b]
    return out


def tension_sting(rng):
    """"Dun, dun, duuun": two short low brass hits and a long lower one,
    with a timpani roll under the last."""
    def hit(f, length):
        y = saw(f, length) + 0.6 * saw(f * 1.5, length)
        return fade(lowpass(y, 1800) * env(length, [(0, 0), (0.05, 1), (0.6, 0.8), (1, 0)]), 0.01, 0.05)
    roll = lowpass(noise(1.1, rng), 300) * env(1.1, [(0, 0), (0.3, 0.8), (1, 0)]) * 3
    boom = tone(np.linspace(90, 60, seconds(1.1)), 1.1, decay=1.0) * 0.8
    return mix((0, hit(196, 0.22)), (0.3, hit(196, 0.22)), (0.6, hit(155.6, 1.1)), (0.6, roll + boom))


def power_on(rng):
    """A tablet switching on: a rising electric sweep, then a bright two-note chime."""
    sweep = tone(np.geomspace(250, 1400, seconds(0.35)), 0.35, ((1, 1), (2, 0.3))) * env(0.35, [(0, 0), (1, 0.6)])
    bell = ((1, 1), (2.76, 0.35), (5.4, 0.15))
    return mix((0, sweep), (0.33, tone(1318.5, 0.6, bell, decay=0.6)), (0.45, tone(1975.5, 0.7, bell, decay=0.7)))


def video_game_tune(rng):
    """A chiptune loop: a pulse-wave tune over a triangle-ish bass, two bars
    at 150 beats a minute, its notes ending before the loop's seam."""
    beat = 60 / 150 / 2  # quavers
    melody = [659.3, 784, 987.8, 784, 880, 1046.5, 987.8, 784, 659.3, 784, 987.8, 1174.7, 1046.5, 987.8, 880, 784]
    bass = [164.8, 164.8, 196, 196, 220, 220, 196, 196]
    parts = []
    for k, f in enumerate(melody):
        parts.append((k * beat, 0.22 * fade(square(f, beat * 0.8, duty=0.25), 0.003, 0.02)))
    for k, f in enumerate(bass):
        parts.append((k * 2 * beat, 0.35 * fade(tone(f, beat * 1.8, ((1, 1), (3, 0.11), (5, 0.04))), 0.003, 0.03)))
    return wrap_mix(len(melody) * beat, *parts)


def game_fall(rng):
    """A video game's fall: a wobbling pulse wave sliding down, then a bonk."""
    n = seconds(0.7)
    t = np.arange(n) / RATE
    f = np.geomspace(1000, 130, n) * (1 + 0.04 * np.sin(2 * np.pi * 18 * t))
    phase = np.cumsum(f) / RATE
    y = np.where((phase % 1) < 0.3, 0.5, -0.5)
    y = lowpass(y, 5000) * env(0.7, [(0, 0.8), (0.9, 0.8), (1, 0)])
    bonk = tone(np.geomspace(180, 90, seconds(0.25)), 0.25, ((1, 1), (2, 0.4)), decay=0.25)
    return mix((0, fade(y, 0.003, 0.02)), (0.7, bonk))


def needle_tink(rng):
    """A needle tapping glass: a tiny, high, ringing tink."""
    ring = tone(3400, 0.18, ((1, 1), (1.51, 0.5), (2.24, 0.3)), decay=0.16, attack=0.0005)
    click = highpass(noise(0.004, rng), 4000) * 0.5
    return mix((0, click), (0, ring))


def blender(rng):
    """A blender whirring: a motor's buzz with a slow wobble and the churn
    of what it mixes; a seamless 2 s loop (whole cycles of every part)."""
    length = 2.0
    t = t_of(length)
    wobble = 1 + 0.02 * np.sin(2 * np.pi * 2 * t)
    motor = saw(110 * wobble, length, harmonics=40)
    motor = bandpass(motor, 150, 3000)
    churn = bandpass(noise(length, rng), 300, 2500) * (0.6 + 0.4 * np.sin(2 * np.pi * 4 * t) ** 2)
    y = 0.6 * motor + 0.5 * churn
    # The noise and the filters' start are made whole by blending the end into the start.
    tail = seconds(0.1)
    y[:tail] = y[:tail] * np.linspace(0, 1, tail) + y[-tail:] * np.linspace(1, 0, tail)
    return y[:-tail]


def slurp(rng):
    """Juice through a straw: a sucking hiss rising in pitch, with bubbles."""
    out = swept_band(noise(0.8, rng), 700, 1800, 8)  # the hiss through a resonance that rises
    out *= env(0.8, [(0, 0), (0.1, 0.8), (0.85, 1), (1, 0)])
    bubbles = [(at, 1.5 * tone(f, 0.04, decay=0.04)) for at, f in zip(rng.uniform(0.05, 0.7, 9), rng.uniform(350, 900, 9))]
    return mix((0, out), *bubbles)


def lick(rng):
    """A lick of the lips: a wet slide of the tongue and a small smack."""
    out = swept_band(noise(0.3, rng), 2600, 900, 6, 0.6, 1.4)
    out *= env(0.3, [(0, 0), (0.2, 1), (0.8, 0.7), (1, 0)])
    smack = bandpass(noise(0.012, rng), 800, 5000) * 2
    return mix((0, out), (0.3, smack), (0.31, 0.6 * tone(420, 0.05, decay=0.05)))


def bee(rng):
    """A bee flying by: a buzzing saw at its wingbeat, its pitch and loudness
    rising as it comes and falling as it goes."""
    length = 3.0
    t = t_of(length)
    f = 220 + 18 * np.sin(2 * np.pi * 0.4 * t) + 6 * np.sin(2 * np.pi * 9 * t) + 25 * np.tanh(3 * (0.5 - t / length))
    y = bandpass(saw(f, length, harmonics=40), 250, 4500)
    return fade(y * env(length, [(0, 0), (0.3, 0.9), (0.5, 1), (0.75, 0.8), (1, 0)]), 0.05, 0.1)


def wrong_buzz(rng):
    """A wrong answer: two falling "bwaa" notes of a nasal buzzer."""
    def bwaa(f0, f1, length):
        y = saw(np.linspace(f0, f1, seconds(length)), length)
        return fade(bandpass(y, 200, 2500) * env(length, [(0, 0), (0.1, 1), (0.8, 0.9), (1, 0)]), 0.01, 0.03)
    return mix((0, bwaa(233, 220, 0.28)), (0.33, bwaa(196, 165, 0.5)))


def squeak(rng):
    """A squeaky toy pressed twice: a rubbery squeal sliding up and down,
    then a rest; a 1.2 s loop."""
    def one(length):
        f = np.interp(np.linspace(0, 1, seconds(length)), [0, 0.3, 1], [1300, 2300, 1700])
        y = tone(f, length, ((1, 1), (2, 0.35), (3, 0.12)))
        air = bandpass(noise(length, rng), 2000, 6000) * 0.08
        return fade((y + air) * env(length, [(0, 0), (0.15, 1), (0.8, 0.8), (1, 0)]), 0.005, 0.02)
    return wrap_mix(1.2, (0.02, one(0.2)), (0.32, one(0.24)))


def growing(rng):
    """A plant growing by magic: a rising shimmer of bell notes; a 2.4 s loop."""
    scale = [523.3, 587.3, 659.3, 784, 880, 1046.5, 1174.7, 1318.5, 1568, 1760, 2093, 2349.3]
    bell = ((1, 1), (2.0, 0.25), (3.0, 0.08))
    parts = [(k * 0.2, 0.5 * tone(f, 0.9, bell, decay=0.8)) for k, f in enumerate(scale)]
    return wrap_mix(len(scale) * 0.2, *parts)


def knife_chop(rng):
    """A knife cutting through a tomato onto a board, twice: a short slice,
    then the blade's knock on the wood."""
    def chop():
        slice_ = bandpass(noise(0.05, rng), 2500, 9000) * env(0.05, [(0, 0), (0.3, 0.5), (1, 0)])
        knock = tone(np.geomspace(320, 180, seconds(0.12)), 0.12, ((1, 1), (2.3, 0.3)), decay=0.1, attack=0.0005)
        thud = lowpass(noise(0.03, rng), 1200) * env(0.03, [(0, 1), (1, 0)])
        return mix((0, slice_), (0.045, knock + np.pad(thud, (0, len(knock) - len(thud)))))
    return mix((0, chop()), (0.28, chop()))


def cat_hiss(rng):
    """An angry cat: a sharp spit, then a hiss, rough and breathy."""
    length = 0.75
    t = t_of(length)
    hiss = highpass(noise(length, rng), 2500) * env(length, [(0, 0), (0.04, 1), (0.6, 0.8), (1, 0)])
    hiss *= 1 + 0.3 * np.sin(2 * np.pi * 32 * t)  # the growl in it
    spit = bandpass(noise(0.03, rng), 1500, 7000) * 2
    return mix((0, spit), (0.02, fade(hiss, 0.002, 0.05)))
