"""Samples in and out, loudness, loops: the shared tools of the sound scripts.

Every sound is made at RATE as mono float samples in [-1, 1] (numpy arrays).
RATE is 22,050 Hz: SDL_mixer 2.6 decodes some 44.1 kHz Ogg files to nothing
when its device runs at 22,050 Hz, while 22,050 Hz files decode at every
device rate.
"""
import subprocess

import numpy as np

RATE = 22050
# The loudness every effect is brought to, before its volume factor in the
# game's sound table: the gated RMS below, in dB of full scale.
TARGET_DB = -21.0
PEAK_LIMIT = 0.89  # -1 dBFS
BLOCK = 2048       # samples at 44.1 kHz, where the app plays and the content tests measure


def load(path, start=0.0, seconds=None):
    """A file (any format sox reads) as mono samples at RATE."""
    cmd = ["sox", str(path), "-t", "f32", "-c", "1", "-r", str(RATE), "-"]
    cmd += ["trim", str(start)] + ([str(seconds)] if seconds else [])
    out = subprocess.run(cmd, check=True, capture_output=True).stdout
    return np.frombuffer(out, dtype=np.float32).astype(np.float64)


def seconds(n):
    return int(round(n * RATE))


def silence(s):
    return np.zeros(seconds(s))


def fade(x, fade_in=0.005, fade_out=0.005):
    """Raised-cosine edges, so a sound starts and ends at silence."""
    x = x.copy()
    for length, edge in ((seconds(fade_in), slice(None)), (seconds(fade_out), slice(None, None, -1))):
        length = min(length, len(x))
        if length > 0:
            ramp = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, length))
            view = x[edge]
            view[:length] *= ramp
    return x


def mix(*parts):
    """Sums (offset seconds, samples) pairs into one buffer."""
    end = max(seconds(at) + len(x) for at, x in parts)
    out = np.zeros(end)
    for at, x in parts:
        out[seconds(at):seconds(at) + len(x)] += x
    return out


def wrap_mix(length, *parts):
    """Like mix, into a loop of `length` seconds: what runs past the end comes
    in again at the start, so the loop has no seam at all."""
    n = seconds(length)
    out = np.zeros(n)
    for at, x in parts:
        idx = (seconds(at) + np.arange(len(x))) % n
        np.add.at(out, idx, x)
    return out


def loop_from(x, start, length, cross=0.25):
    """A loop of `length` seconds cut from x at `start`: its first `cross`
    seconds are blended (equal power) with what follows its end, so playing
    it again and again joins without a click."""
    s, n, c = seconds(start), seconds(length), seconds(cross)
    if s + n + c > len(x):
        raise ValueError("the recording is too short for that loop")
    seg = x[s:s + n + c]
    out = seg[:n].copy()
    t = np.linspace(0, np.pi / 2, c)
    out[:c] = seg[:c] * np.sin(t) + seg[n:n + c] * np.cos(t)
    return out


def loudness_db(x):
    """Gated RMS: the mean power of the blocks of BLOCK samples that lie
    within 20 dB of the loudest block (a sound shorter than a block is one
    block), at 44.1 kHz. The content tests measure effects the same way."""
    from scipy.signal import resample_poly
    x = resample_poly(x, 2, 1) if RATE == 22050 else x
    blocks = [x[i:i + BLOCK] for i in range(0, max(1, len(x) - BLOCK + 1), BLOCK)] if len(x) >= BLOCK else [x]
    power = np.array([np.mean(b * b) for b in blocks])
    loudest = power.max()
    if loudest <= 0:
        return -200.0
    gated = power[power >= loudest / 100]
    return 10 * np.log10(gated.mean())


def soft_limit(x, limit=PEAK_LIMIT):
    """Rounds off the peaks above `limit` (a tanh knee), leaving the rest."""
    knee = 0.6 * limit
    y = x.copy()
    over = np.abs(y) > knee
    span = limit - knee
    y[over] = np.sign(y[over]) * (knee + span * np.tanh((np.abs(y[over]) - knee) / span))
    return y


def normalise(x, target=TARGET_DB):
    """Brings the gated loudness to `target`, rounding off peaks the gain
    would push past -1 dBFS (and making up what that took)."""
    x = x - np.mean(x)
    for _ in range(6):
        x = x * 10 ** ((target - loudness_db(x)) / 20)
        if np.max(np.abs(x)) <= PEAK_LIMIT:
            break
        x = soft_limit(x)
    return np.clip(x, -PEAK_LIMIT, PEAK_LIMIT)


def highpass(x, hz, order=2):
    from scipy.signal import butter, sosfilt
    return sosfilt(butter(order, hz, "highpass", fs=RATE, output="sos"), x)


def lowpass(x, hz, order=2):
    from scipy.signal import butter, sosfilt
    return sosfilt(butter(order, hz, "lowpass", fs=RATE, output="sos"), x)


def bandpass(x, lo, hi, order=2):
    from scipy.signal import butter, sosfilt
    return sosfilt(butter(order, [lo, hi], "bandpass", fs=RATE, output="sos"), x)


def trim_silence(x, threshold_db=-50, keep=0.01):
    """Cuts the silence before the first and after the last sample above the
    threshold, keeping `keep` seconds of each."""
    level = 10 ** (threshold_db / 20) * max(1e-9, np.max(np.abs(x)))
    loud = np.nonzero(np.abs(x) > level)[0]
    if len(loud) == 0:
        return x
    k = seconds(keep)
    return x[max(0, loud[0] - k):loud[-1] + k]


def write_ogg(x, path, quality=3):
    """Writes 16-bit mono at RATE, encoded by oggenc."""
    pcm = (np.clip(x, -1, 1) * 32767).round().astype("<i2").tobytes()
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "-r", "-B", "16", "-C", "1", "-R", str(RATE),
                    "--discard-comments", "-o", str(path), "-"], input=pcm, check=True)
