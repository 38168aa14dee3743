#!/usr/bin/env python3
"""Makes the games' music files from the note data in tunes_*.py.

    python3 scripts/music/render.py            # every tune
    python3 scripts/music/render.py --only WelcomeSound_Brisvane --keep /tmp/m

For each tune: MIDI with the form three times over, rendered by FluidSynth
with the FluidR3 General MIDI soundfont at 48 kHz, mixed to mono at 22,050 Hz
by sox; the middle pass, which both begins and ends inside the music, is cut
out sample-exactly as the loop, brought to one loudness shared by all tunes
and encoded as Ogg Vorbis by oggenc. Each loop is checked on the way: the
cut must repeat the render exactly (so its end runs on into its start), and
the decoded file must keep its length and have no jump at the seam larger
than its own largest step.

Needs python3 (no modules beyond its own), fluidsynth, fluid-soundfont-gm,
sox and vorbis-tools. Only this script needs them: the build and the tests
read the committed .ogg files.
"""

import argparse
import array
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import tunes_brisvane  # noqa: E402
import tunes_kelvarn  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RENDER_RATE = 48000
PASSES = 3
RATE = 22050
TARGET_LOUDNESS = -20.0  # K-weighted, over the whole loop (LUFS without gating)
PEAK_LIMIT = 0.89  # -1 dBFS
QUALITY = 2
GAMES = {"brisvane": tunes_brisvane.TUNES, "kelvarn": tunes_kelvarn.TUNES}


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed:\n{result.stderr}")
    return result


def read_f32(path):
    samples = array.array("f")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def _biquad(b0, b1, b2, a0, a1, a2):
    return (b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0)


def k_weighting(rate):
    """The two filters of ITU-R BS.1770 loudness, for any sample rate."""
    g, q, fc = 3.999843853973347, 0.7071752369554193, 1681.974450955533
    a = 10 ** (g / 40)
    w = 2 * math.pi * fc / rate
    alpha = math.sin(w) / (2 * q)
    cw, sa = math.cos(w), 2 * math.sqrt(a) * alpha
    shelf = _biquad(a * ((a + 1) + (a - 1) * cw + sa), -2 * a * ((a - 1) + (a + 1) * cw),
                    a * ((a + 1) + (a - 1) * cw - sa), (a + 1) - (a - 1) * cw + sa,
                    2 * ((a - 1) - (a + 1) * cw), (a + 1) - (a - 1) * cw - sa)
    q, fc = 0.5003270373238773, 38.13547087602444
    w = 2 * math.pi * fc / rate
    alpha = math.sin(w) / (2 * q)
    cw = math.cos(w)
    high_pass = _biquad((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha)
    return shelf, high_pass


def loudness(loop, rate):
    """Loudness of a loop as it plays over and over: the filters run through
    it twice and the second time is measured, so the seam counts like any
    other moment."""
    signal = list(loop)
    for b0, b1, b2, a1, a2 in k_weighting(rate):
        x1 = x2 = y1 = y2 = 0.0
        out = [0.0] * len(signal)
        for _ in range(2):
            for i, x in enumerate(signal):
                y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
                x2, x1, y2, y1 = x1, x, y1, y
                out[i] = y
        signal = out
    mean_square = sum(y * y for y in signal) / len(signal)
    return -0.691 + 10 * math.log10(max(mean_square, 1e-12))


def largest_step(samples):
    return max(abs(samples[i + 1] - samples[i]) for i in range(len(samples) - 1))


def part_levels(tune, stems):
    """RMS level in dB of each part over one pass: for balancing a mix."""
    n = tune.loop_samples(RENDER_RATE)
    levels = []
    for part, stem in zip(tune.parts, stems):
        stats = run("sox", stem, "-n", "trim", f"{n}s", f"{n}s", "remix", "1,2", "stats").stderr
        rms = next(line.split()[-1] for line in stats.splitlines() if line.startswith("RMS lev dB"))
        levels.append(f"{part} {rms}")
    return "  ".join(levels)


def render(tune, game, work, keep_midi, show_levels):
    if keep_midi:
        tune.write_midi(os.path.join(work, tune.name + ".mid"), passes=1)
    # Each part is rendered on its own and the parts are mixed after: in one
    # render the synthesiser's voices carry traces from one note to the next
    # across parts, so that no two passes would be quite alike. Its reverb
    # and chorus are modulated and stay off; sox's reverb gives the room.
    stems = []
    for part in tune.parts:
        midi = os.path.join(work, f"{tune.name}.{part}.mid")
        tune.write_midi(midi, passes=PASSES, only=part)
        stem = os.path.join(work, f"{tune.name}.{part}.wav")
        run("fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RENDER_RATE), "-C", "0", "-R", "0",
            "-O", "float", "-T", "wav", "-F", stem, SOUNDFONT, midi)
        stems.append(stem)
    if show_levels:
        print(f"  {tune.name}: {part_levels(tune, stems)}")
    mix = [arg for stem in stems for arg in ("-v", "1", stem)]
    mono = os.path.join(work, tune.name + ".f32")
    run("sox", "-m", *mix, "-t", "raw", "-e", "floating-point", "-b", "32", mono,
        "reverb", str(tune.room), "50", "60", "100", "8", "-3", "remix", "1,2", "rate", "-v", str(RATE))
    audio = read_f32(mono)

    n = tune.loop_samples(RATE)
    first = (PASSES - 2) * n
    if len(audio) < first + 2 * n:
        sys.exit(f"{tune.name}: the render holds {len(audio)} samples, not {PASSES} passes of {n}")
    loop = audio[first:first + n]
    # The next pass must repeat this one: then the sample after the loop's
    # end is its first sample, and the loop joins without a seam.
    diff = math.sqrt(sum((audio[first + n + i] - audio[first + i]) ** 2 for i in range(n)) / n)
    level = math.sqrt(sum(x * x for x in loop) / n)
    periodic = diff / max(level, 1e-9)
    if periodic > 1e-4:
        sys.exit(f"{tune.name}: the passes differ by {periodic:.2e} of the signal; the loop would click")

    gain = 10 ** ((TARGET_LOUDNESS - loudness(loop, RATE)) / 20)
    peak = max(abs(x) for x in loop) * gain
    if peak > PEAK_LIMIT:
        sys.exit(f"{tune.name}: at the shared loudness it peaks at {peak:.2f}; make its mix less spiky")
    pcm = array.array("h", (max(-32767, min(32767, round(x * gain * 32767))) for x in loop))
    if sys.byteorder != "little":
        pcm.byteswap()
    wav = os.path.join(work, tune.name + ".loop.wav")
    with wave.open(wav, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())

    target_dir = os.path.join(ROOT, "content", game, "sounds", "music")
    os.makedirs(target_dir, exist_ok=True)
    ogg = os.path.join(target_dir, tune.name + ".ogg")
    run("oggenc", "-Q", "-q", str(QUALITY), "--serial", str(zlib.crc32(tune.name.encode()) & 0x7FFFFFFF),
        "-t", tune.name, "-c", "LICENSE=MIT", "-o", ogg, wav)

    decoded = os.path.join(work, tune.name + ".decoded.f32")
    run("sox", ogg, "-t", "raw", "-e", "floating-point", "-b", "32", decoded)
    back = read_f32(decoded)
    if len(back) != n:
        sys.exit(f"{tune.name}: the file decodes to {len(back)} samples, not {n}")
    seam, step = abs(back[0] - back[-1]), largest_step(back)
    if seam > step:
        sys.exit(f"{tune.name}: the seam jumps {seam:.3f}, more than the largest step {step:.3f}")
    return {
        "name": tune.name, "seconds": n / RATE, "bytes": os.path.getsize(ogg), "periodic": periodic,
        "loudness": loudness(back, RATE), "peak": max(abs(x) for x in back), "seam": seam, "step": step,
    }


SOUNDFONT_NOTICE = """\
Copyright © 2000-2002, 2008 Frank Wen; Copyright © 2008 Toby Smithe

Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in
all copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE.
"""


def music_credits(game, tunes):
    """The "## Music" section of a game's CREDITS.md."""
    source = f"scripts/music/tunes_{game}.py"
    rows = "\n".join(
        f"| {t.name}.ogg | {t.character} ({t.key}, {t.meter}, {t.tempo()}, form "
        f"{' '.join(t.form)}) | {source}, written by the project | the Fennimar developers | MIT (LICENSE) | "
        f"note data rendered by FluidSynth with FluidR3_GM.sf2, mono, 22,050 Hz, Ogg Vorbis, looping |"
        for t in tunes)
    return f"""
## Music

Every tune is the project's own: written as note data in {source},
rendered by scripts/music/render.py (scripts/music/README.md says how to make
the same files again), under the MIT licence of LICENSE.

| file | what it is | from | author | licence | changes |
|---|---|---|---|---|---|
{rows}

The tunes were played with the FluidR3 General MIDI soundfont
(FluidR3_GM.sf2, Debian package fluid-soundfont-gm, by Frank Wen and
contributors), which is under the MIT licence. The files hold the sounds it
played, not the soundfont, so its licence puts no condition on them; its
notice is kept here all the same:

```
{SOUNDFONT_NOTICE}```
"""


def write_credits(game, tunes):
    path = os.path.join(ROOT, "content", game, "sounds", "CREDITS.md")
    old = open(path, encoding="utf-8").read() if os.path.exists(path) else f"# Sounds of {game}\n"
    if "\n## Music" in old:
        old = old[:old.index("\n## Music")]
    with open(path, "w", encoding="utf-8") as out:
        out.write(old.rstrip("\n") + "\n" + music_credits(game, tunes))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--only", nargs="*", help="tunes to make (by name); all when not given")
    parser.add_argument("--keep", help="keep the MIDI and the intermediate audio in this folder")
    parser.add_argument("--check", action="store_true", help="only read the note data")
    parser.add_argument("--levels", action="store_true", help="print the level of every part")
    args = parser.parse_args()

    chosen = [(game, t) for game, tunes in GAMES.items() for t in tunes if not args.only or t.name in args.only]
    if args.only and len(chosen) != len(args.only):
        sys.exit("unknown tune among: " + " ".join(args.only))
    for _, tune in chosen:
        for warning in tune.check():
            print("note:", warning)
    if args.check:
        for _, tune in chosen:
            print(f"{tune.name}: {tune.key}, {tune.meter}, {tune.seconds():.2f} s, form {' '.join(tune.form)}")
        return
    for tool in ("fluidsynth", "sox", "oggenc"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install fluidsynth fluid-soundfont-gm sox vorbis-tools")
    if not os.path.exists(SOUNDFONT):
        sys.exit(f"{SOUNDFONT} is missing: apt-get install fluid-soundfont-gm")

    work = args.keep or tempfile.mkdtemp(prefix="fennimar-music-")
    os.makedirs(work, exist_ok=True)
    try:
        print(f"{'tune':26} {'s':>6} {'KB':>5} {'LUFS':>6} {'peak':>5} {'seam':>6} {'step':>6} {'repeat':>8}")
        for game, tune in chosen:
            r = render(tune, game, work, keep_midi=bool(args.keep), show_levels=args.levels)
            print(f"{r['name']:26} {r['seconds']:6.2f} {r['bytes'] / 1024:5.0f} {r['loudness']:6.1f} "
                  f"{r['peak']:5.2f} {r['seam']:6.3f} {r['step']:6.3f} {r['periodic']:8.1e}")
    finally:
        if not args.keep:
            shutil.rmtree(work)
    for game, tunes in GAMES.items():
        write_credits(game, tunes)


if __name__ == "__main__":
    main()
