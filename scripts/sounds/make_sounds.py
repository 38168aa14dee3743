#!/usr/bin/python3
"""Makes every effect and the heroine's voice of both games, and their credits.

    scripts/sounds/make_sounds.py [--cache DIR] [--only NAME ...]

Recordings come from Debian packages, downloaded with `apt-get download` into
the cache (and read with dpkg-deb, without installing them); the rest is made
here (synth.py, voice.py). Each file is mono Ogg Vorbis at 22,050 Hz, brought
to one loudness (audio.TARGET_DB), trimmed, and, where it loops, cut with a
crossfaded seam or built as a whole loop. Writes content/<game>/sounds/*.ogg
and content/<game>/sounds/CREDITS.md (the music's section of a credits file,
which the music's own script writes, is kept). README.md says what it needs.
"""
import argparse
import glob
import os
import subprocess
import sys
import zlib

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import audio  # noqa: E402
import synth  # noqa: E402
import voice  # noqa: E402
from audio import fade, load, loop_from, mix, trim_silence, wrap_mix  # noqa: E402
from qt_resources import extract as extract_rcc  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
SEED = 20240611
CONTENT = os.path.join(ROOT, "content")

# ---- where recordings come from

STK = "usr/share/games/supertuxkart/data/sfx/"
SONIC = "usr/share/sonic-pi/samples/"


class Sources:
    """Debian packages, downloaded and unpacked on first use."""

    def __init__(self, cache):
        self.cache = cache
        os.makedirs(cache, exist_ok=True)

    def package(self, name):
        root = os.path.join(self.cache, name)
        if not os.path.isdir(root):
            debs = glob.glob(os.path.join(self.cache, name + "_*.deb"))
            if not debs:
                subprocess.run(["apt-get", "download", name], cwd=self.cache, check=True)
                debs = glob.glob(os.path.join(self.cache, name + "_*.deb"))
            subprocess.run(["dpkg-deb", "-x", debs[0], root + ".part"], check=True)
            os.rename(root + ".part", root)
        return root

    def file(self, package, path):
        return os.path.join(self.package(package), path)

    def openclonk(self, path):
        """A file of OpenClonk's packed sound group (c4group, from the openclonk package)."""
        root = os.path.join(self.cache, "openclonk-sound")
        if not os.path.isdir(root):
            group = self.file("openclonk-data", "usr/share/games/openclonk/Sound.ocg")
            os.makedirs(root + ".part", exist_ok=True)
            subprocess.run(["cp", group, root + ".part/Sound.ocg"], check=True)
            subprocess.run(["c4group", "Sound.ocg", "-x"], cwd=root + ".part", check=True, capture_output=True)
            os.rename(root + ".part", root)
        return os.path.join(root, "Sound.ocg", path)

    def gcompris(self, archive, path):
        """A file inside one of GCompris' Qt resource archives."""
        root = os.path.join(self.cache, "gcompris-" + archive)
        if not os.path.isdir(root):
            extract_rcc(self.file("gcompris-qt-data", f"usr/share/gcompris-qt/rcc/{archive}.rcc"), root + ".part")
            os.rename(root + ".part", root)
        return os.path.join(root, "gcompris/src", path)


# ---- credits

OPENCLONK = ("openclonk-data", "OpenClonk's Sound.ocg (unpacked with c4group)")
GPL3 = "GPL-3 (text: content/licences/GPL-3.txt)"
STEAMPUNK = "Clonk.ocg/Skin.ocg/Steampunk.ocg/"  # in Sound.ocg: a woman's voice
ALA = "ala (the OpenClonk team)"
GPL3P = "GPL-3+ (text: content/licences/GPL-3.txt)"


def credit(package, path, author, licence):
    return {"package": package, "path": path, "author": author, "licence": licence}


OURS = {"package": "made by the project", "path": "", "author": "the Fennimar developers", "licence": "MIT (LICENSE)"}


class Sound:
    def __init__(self, game, name, make, loops, what, sources, changes, section):
        self.game, self.name, self.make, self.loops = game, name, make, loops
        self.what, self.sources, self.changes, self.section = what, sources, changes, section


def table(src, rng):
    """Every file: (game folder, base name, how it is made, whether it loops,
    what a child hears, its sources, what was changed, its credits section)."""
    s = []

    def add(game, name, make, loops, what, sources, changes, section="Effects"):
        s.append(Sound(game, name, make, loops, what, sources, changes, section))

    def oc(path):
        return src.openclonk(path)

    def gc(archive, path):
        return src.gcompris(archive, path)

    stk = lambda f: src.file("supertuxkart-data", STK + f)  # noqa: E731
    sonic = lambda f: src.file("sonic-pi-samples", SONIC + f)  # noqa: E731
    rec = "trimmed, mono, 22,050 Hz, loudness normalised, Ogg Vorbis"
    loop_rec = "a loop cut with a crossfaded seam, mono, 22,050 Hz, loudness normalised, Ogg Vorbis"
    made = "synthesised by scripts/sounds/synth.py"
    spoken = ("spoken by festival (us_slt_hts), made a small girl's exclamation by Praat (formants x1.25, "
              "a child's melody of 340 to 650 Hz, the end drawn out: scripts/sounds/child_word.praat)")
    vs = "synthesised by scripts/sounds/voice.py (Liljencrants-Fant glottal pulses with jitter, shimmer and breath, through a child's moving formants)"

    def raised(pitch, formants=1.25):
        return (f"a woman's voice raised into a small girl's register by Praat's Change gender "
                f"(formants x{formants}, pitch median {pitch} Hz), " + rec)

    def child(name, pitch, formants=1.25, start=0.0, end=None):
        """The Steampunk clonk's `name` raised into a small girl's register, from `start` to `end` s."""
        x = voice.child_register(oc(STEAMPUNK + name), pitch, formants)
        return trim_silence(x[audio.seconds(start):audio.seconds(end) if end else None])

    def steampunk(*names):
        return [credit(OPENCLONK[0], "Sound.ocg/" + STEAMPUNK + ", ".join(names), ALA, "CC-BY-3.0")]

    B, K = "brisvane", "kelvarn"
    # -- both games' (in brisvane/sounds/, the gardening game names them there too)
    add(B, "clock-ticking", lambda: fade(load(stk("clock.ogg"), 0.35, 2.0), 0.01, 0.05), False,
        "a clock ticking", [credit("supertuxkart-data", STK + "clock.ogg", "Natalie (pdsounds.org)", "public domain")], rec)
    add(B, "tension-sting", lambda: synth.tension_sting(rng), False, "\"dun, dun, duuun\": a suspense sting", [OURS], made)
    add(B, "applause", lambda: loop_from(load(stk("gp_end.ogg")), 2.0, 4.0, 0.4), True,
        "hands clapping", [credit("supertuxkart-data", STK + "gp_end.ogg", "Mike Koenig (soundbible.com)", "CC-BY-3.0")],
        loop_rec)
    add(B, "click", lambda: trim_silence(load(oc("UI.ocg/Click.wav"))), False, "a button's click",
        [credit(*OPENCLONK[:1], "Sound.ocg/UI.ocg/Click.wav", "TicTacShutUp (freesound.org/people/TicTacShutUp/sounds/406/)", "CC-BY-3.0")], rec)
    add(B, "drop-plop", lambda: trim_silence(load(stk("plopp.ogg"))), False, "a soft plop as a thing lands",
        [credit("supertuxkart-data", STK + "plopp.ogg", "pacomav (freesound.org)", "CC0")], rec)
    add(B, "fanfare", lambda: fade(load(oc("UI.ocg/Fanfare.wav"), 0, 3.2), 0.005, 0.6), False, "a short trumpet fanfare",
        [credit("openclonk-data", "Sound.ocg/UI.ocg/Fanfare.wav", "Toby Knowles (freesound.org/people/tobyk/sounds/26198/)", "CC-BY-3.0")], rec)
    add(B, "hover-blip", lambda: trim_silence(load(sonic("elec_blip.flac"))), False, "a soft electronic blip",
        [credit("sonic-pi-samples", SONIC + "elec_blip.flac", "looppool (freesound.org)", "CC0")], rec)
    add(B, "select-chime", lambda: trim_silence(load(stk("grab_collectable.ogg"))), False, "a bright chime",
        [credit("supertuxkart-data", STK + "grab_collectable.ogg", "freesoundfiles.tintagel.net", "public domain")], rec)
    add(B, "page-turn", lambda: trim_silence(load(gc("memory", "activities/memory/resource/card_flip.wav"))), False,
        "a page turning", [credit("gcompris-qt-data", "rcc/memory.rcc: src/activities/memory/resource/card_flip.wav",
                                  "f4ngy (freesound.org/people/f4ngy/sounds/240776/)", "CC-BY-3.0")], rec)
    add(B, "spray", lambda: trim_silence(load(oc("Objects.ocg/SprayCan.wav"))), False, "a spray can's hiss",
        [credit("openclonk-data", "Sound.ocg/Objects.ocg/SprayCan.wav", "the OpenClonk team", "CC-BY-3.0")], rec)
    add(B, "splash", lambda: fade(trim_silence(load(oc("Liquids.ocg/Splash2.wav"))), 0.002, 0.1), False,
        "water splashing", [credit("openclonk-data", "Sound.ocg/Liquids.ocg/Splash2.wav", "CGEffex (freesound.org/people/CGEffex/sounds/98335/)", "CC-BY-3.0")], rec)
    # -- the heroine (both games)
    add(B, "baby-cry", lambda: voice.cry(rng), True,
        "a small child crying: two \"waaah\" wails rising to a shaking peak, each with a gasping inhale", [OURS], vs, "Voice")
    add(B, "baby-sob", lambda: voice.sob(rng), True,
        "a small child sobbing: catches of breath, then a trembling whimper", [OURS], vs, "Voice")
    add(B, "baby-laugh", lambda: wrap_mix(2.15, (0.0, child("Laughter3.wav", 500, start=0.2)),
                                          (1.1, child("Laughter1.wav", 520, start=0.36, end=1.12))), True,
        "a little girl laughing, \"ha-ha-ha-ha-ha\", then again, breathier", steampunk("Laughter3.wav", "Laughter1.wav"),
        raised("500 and 520") + ", two laughs in a whole loop", "Voice")
    add(B, "baby-babble", lambda: voice.babble(rng), True, "baby talk: \"ba-ba! da-di-da? mama, ga-go\"", [OURS], vs, "Voice")
    add(B, "baby-gasp", lambda: fade(child("Shock1.wav", 600), 0.002, 0.08), False, "a startled \"oh!\"",
        steampunk("Shock1.wav"), raised(600), "Voice")
    add(B, "baby-grumble", lambda: voice.grumble(rng), False, "a cross \"hmph! hmph!\"", [OURS], vs, "Voice")
    # Each word's melody, (fraction of its voiced span, Hz): an excited small
    # girl's, high and wide, falling at the end of "no" and rising to a squeal
    # in "yippee".
    words = (("baby-no", "No, no!", [(0, 520), (0.12, 560), (0.38, 400), (0.55, 480), (1, 340)]),
             ("baby-yes", "Yes!", [(0, 440), (0.35, 580), (1, 410)]),
             ("baby-yummy", "Mmm, yummy!", [(0, 420), (0.3, 470), (0.48, 440), (0.62, 600), (0.8, 480), (1, 520)]),
             ("baby-hooray", "Hooray!", [(0, 420), (0.35, 440), (0.6, 650), (1, 470)]),
             ("baby-super", "Super!", [(0, 520), (0.35, 610), (0.6, 460), (1, 420)]),
             ("baby-yippee", "Yippee!", [(0, 440), (0.3, 520), (0.5, 500), (1, 600)]))
    for name, text, melody in words:
        add(B, name, lambda text=text, melody=melody: trim_silence(voice.word(text, melody, rng), -30, 0.03), False,
            f"the heroine saying \"{text[0].lower() + text[1:]}\"", [OURS], spoken, "Voice")
    # -- the tomato game's own
    add(B, "wings-flutter", lambda: trim_silence(load(oc("Animals.ocg/Bat.ocg/Flutter1.wav"))), False, "wings fluttering",
        [credit("openclonk-data", "Sound.ocg/Animals.ocg/Bat.ocg/Flutter1.wav", "ala", "CC-BY-3.0")], rec)
    add(B, "bird-tweet", lambda: fade(load(stk("exotic-birds_2.ogg"), 3.7, 1.6), 0.02, 0.2), False, "a bird tweeting",
        [credit("supertuxkart-data", STK + "exotic-birds_2.ogg", "mpfeiffer (freesound.org)", "CC0")], rec)
    add(B, "tablet-on", lambda: synth.power_on(rng), False, "a tablet switching on: a rising sweep and a chime", [OURS], made)
    add(B, "video-game-loop", lambda: synth.video_game_tune(rng), True, "a bleepy video game tune", [OURS], made)
    add(B, "rabbit-hop", lambda: fade(load(stk("boing.ogg"), 0, 0.7), 0.002, 0.3), False, "a springy \"boing\"",
        [credit("supertuxkart-data", STK + "boing.ogg", "vrodge (freesound.org)", "CC0")], rec)
    add(B, "knife-chop", lambda: synth.knife_chop(rng), False, "a knife chopping on a board, twice", [OURS], made)
    add(B, "water-drop", lambda: trim_silence(load(oc("Liquids.ocg/Waterdrop1.wav"))), False, "a drop of water",
        [credit("openclonk-data", "Sound.ocg/Liquids.ocg/Waterdrop1.wav", "the OpenClonk team", "CC-BY-3.0")], rec)
    add(B, "shower-loop", lambda: loop_from(load(stk("waterfall_loop_2.ogg")), 3.0, 5.0, 0.4), True, "running water, a tap",
        [credit("supertuxkart-data", STK + "waterfall_loop_2.ogg", "VKProduktion (freesound.org)", "CC0")], loop_rec)
    add(B, "rabbit-munch", lambda: trim_silence(load(oc("Clonk.ocg/Action.ocg/Munch1.ogg"))), False, "munching",
        [credit("openclonk-data", "Sound.ocg/Clonk.ocg/Action.ocg/Munch1.ogg", "fresco (freesound.org/people/fresco/sounds/48933/)", "CC-BY-3.0")], rec)
    add(B, "whoosh", lambda: trim_silence(load(sonic("ambi_swoosh.flac"))), False, "a whoosh",
        [credit("sonic-pi-samples", SONIC + "ambi_swoosh.flac", "Halgrimm (freesound.org)", "CC0")], rec)
    add(B, "cat-jump", lambda: trim_silence(load(oc("Clonk.ocg/Movement.ocg/RustleLand.ogg"))), False,
        "a soft landing after a jump", [credit("openclonk-data", "Sound.ocg/Clonk.ocg/Movement.ocg/RustleLand.ogg", "the OpenClonk team", "CC-BY-3.0")], rec)
    add(B, "cat-meow", lambda: fade(load(gc("explore_farm_animals", "activities/explore_farm_animals/resource/animals/cat.ogg"), 0, 1.05), 0.005, 0.08),
        False, "a cat meowing", [credit("gcompris-qt-data", "rcc/explore_farm_animals.rcc: src/activities/explore_farm_animals/resource/animals/cat.ogg",
                                       "Bruno Coudoin and the GCompris contributors", GPL3)], "the first meow, " + rec)
    add(B, "trolley-wheels", lambda: fade(load(oc("Structures.ocg/WheelsTurn.ogg"), 1.0, 2.5), 0.1, 0.3), False,
        "wheels rolling", [credit("openclonk-data", "Sound.ocg/Structures.ocg/WheelsTurn.ogg", "earthsounds (freesound.org/people/earthsounds/sounds/101486/)", "CC-BY-3.0")], rec)
    add(B, "cat-hiss", lambda: synth.cat_hiss(rng), False, "an angry cat's hiss", [OURS], made)
    add(B, "needle-tink", lambda: synth.needle_tink(rng), False, "a tiny high tink", [OURS], made)
    add(B, "swish-book", lambda: trim_silence(load(sonic("perc_swoosh.flac"))), False, "a quick swish",
        [credit("sonic-pi-samples", SONIC + "perc_swoosh.flac", "Sam Aaron (Sonic Pi)", "MIT")], rec)
    add(B, "swish-days", lambda: trim_silence(load(oc("Objects.ocg/Weapons.ocg/WeaponSwing1.ogg"))), False, "a swoosh through the air",
        [credit("openclonk-data", "Sound.ocg/Objects.ocg/Weapons.ocg/WeaponSwing1.ogg", "Checkmaty", "CC-BY-3.0")], rec)
    gulp = lambda: trim_silence(load(oc("Animals.ocg/Puka.ocg/Gulp.wav")))  # noqa: E731
    add(B, "gulp-drink", lambda: mix((0, gulp()), (0.32, gulp())), False, "two gulps of a drink",
        [credit("openclonk-data", "Sound.ocg/Animals.ocg/Puka.ocg/Gulp.wav", "the OpenClonk team", "CC-BY-3.0")], "two gulps, " + rec)
    add(B, "appear", lambda: trim_silence(load(stk("appear.ogg"))), False, "a magic \"pop\" of something appearing",
        [credit("supertuxkart-data", STK + "appear.ogg", "martian (freesound.org/people/martian/sounds/19284/)", "CC0")], rec)
    chickens = lambda: load(gc("explore_farm_animals", "activities/explore_farm_animals/resource/animals/chickens.ogg"))  # noqa: E731
    hen_credit = [credit("gcompris-qt-data", "rcc/explore_farm_animals.rcc: src/activities/explore_farm_animals/resource/animals/chickens.ogg",
                         "Bruno Coudoin and the GCompris contributors", GPL3)]
    add(B, "hen-cackle-loop", lambda: loop_from(chickens(), 0.2, 4.0, 0.3), True, "hens clucking and cackling", hen_credit, loop_rec)
    add(B, "hen-cluck", lambda: fade(chickens()[audio.seconds(5.6):audio.seconds(6.9)], 0.01, 0.1), False, "a hen's \"bok bok\"",
        hen_credit, rec)
    add(B, "hen-flap", lambda: mix((0, trim_silence(load(oc("Animals.ocg/Bat.ocg/Flutter3.wav")))),
                                  (0.1, 0.5 * fade(chickens()[audio.seconds(10.4):audio.seconds(11.2)], 0.01, 0.1))), False,
        "a hen flapping up with a squawk",
        [credit("openclonk-data", "Sound.ocg/Animals.ocg/Bat.ocg/Flutter3.wav", "ala", "CC-BY-3.0")] + hen_credit, "mixed, " + rec)
    add(B, "thunder", lambda: fade(load(oc("Environment.ocg/Lightning.ocg/Thunder1.ogg")), 0.002, 0.3), False, "thunder rolling",
        [credit("openclonk-data", "Sound.ocg/Environment.ocg/Lightning.ocg/Thunder1.ogg", "the OpenClonk team", "CC-BY-3.0")], rec)
    add(B, "dig-spade", lambda: trim_silence(load(oc("Clonk.ocg/Action.ocg/Dig.ocg/Dig5.wav"))), False, "a spade digging into earth",
        [credit("openclonk-data", "Sound.ocg/Clonk.ocg/Action.ocg/Dig.ocg/Dig5.wav", "the OpenClonk team", "CC-BY-3.0")], rec)
    add(B, "dig-soil", lambda: mix((0, trim_silence(load(oc("Clonk.ocg/Action.ocg/Dig.ocg/Dig1.wav")))),
                                  (0.35, trim_silence(load(oc("Clonk.ocg/Action.ocg/Dig.ocg/Dig2.wav"))))), False,
        "soil being dug and thrown",
        [credit("openclonk-data", "Sound.ocg/Clonk.ocg/Action.ocg/Dig.ocg/Dig1.wav, Dig2.wav", "the OpenClonk team", "CC-BY-3.0")], "joined, " + rec)
    add(B, "bee-buzz", lambda: synth.bee(rng), False, "a bee buzzing past", [OURS], made)
    drop2 = lambda: trim_silence(load(oc("Liquids.ocg/Waterdrop2.wav")))  # noqa: E731
    add(B, "water-drips-loop", lambda: wrap_mix(1.6, (0.0, drop2()), (0.55, 0.8 * drop2()), (1.05, drop2())), True,
        "water dripping, drip, drip",
        [credit("openclonk-data", "Sound.ocg/Liquids.ocg/Waterdrop2.wav", "the OpenClonk team", "CC-BY-3.0")], "drops in a whole loop, " + rec)
    add(B, "watering-can-loop", lambda: loop_from(load(stk("rain.ogg")), 0.5, 2.8, 0.3), True, "a watering can sprinkling",
        [credit("supertuxkart-data", STK + "rain.ogg", "Mike Koenig (soundbible.com), Dawid Gan", "CC-BY-3.0")], loop_rec)
    add(B, "birds-ambience-loop", lambda: loop_from(load(oc("Environment.ocg/BirdsLoop.ogg")), 2.0, 8.0, 0.5), True,
        "birds singing in a garden",
        [credit("openclonk-data", "Sound.ocg/Environment.ocg/BirdsLoop.ogg", "dobroide (freesound.org/people/dobroide/sounds/54746/)", "CC-BY-3.0")], loop_rec)
    crow = lambda: trim_silence(load(sonic("misc_crow.flac")))  # noqa: E731
    crow_credit = [credit("sonic-pi-samples", SONIC + "misc_crow.flac", "davidworksonline (freesound.org)", "CC0")]
    add(B, "crow-flying", lambda: mix((0, 1.5 * trim_silence(load(oc("Animals.ocg/Bat.ocg/Flutter2.wav")))), (1.1, 0.6 * crow())), False,
        "a crow flapping in and cawing",
        [credit("openclonk-data", "Sound.ocg/Animals.ocg/Bat.ocg/Flutter2.wav", "ala", "CC-BY-3.0")] + crow_credit, "mixed, " + rec)
    add(B, "crow-caw-loop", lambda: wrap_mix(1.7, (0.02, crow()), (0.65, 0.85 * crow())), True, "a crow cawing, \"caw! caw!\"",
        crow_credit, "two caws in a whole loop, " + rec)
    add(B, "blender-loop", lambda: synth.blender(rng), True, "a blender whirring", [OURS], made)
    add(B, "juice-slurp", lambda: synth.slurp(rng), False, "juice slurped through a straw", [OURS], made)
    add(B, "parrot-squawk", lambda: voice.squawk(rng), False, "a parrot's cross \"awk! awk!\"", [OURS],
        "synthesised by scripts/sounds/voice.py (rough, pressed glottal pulses through moving formants)")
    add(B, "parrot-chirp", lambda: fade(load(stk("exotic-birds.ogg"), 0.2, 1.4), 0.02, 0.2), False, "a happy bird's chirping",
        [credit("supertuxkart-data", STK + "exotic-birds.ogg", "swiftoid (freesound.org)", "CC0")], rec)
    add(B, "parrot-crunch", lambda: trim_silence(load(oc("Clonk.ocg/Action.ocg/Munch2.wav"))), False, "crunching a seed",
        [credit("openclonk-data", "Sound.ocg/Clonk.ocg/Action.ocg/Munch2.wav", "ala", "CC-BY-3.0")], rec)
    add(B, "water-pour-loop", lambda: loop_from(load(gc("canal_lock", "activities/canal_lock/resource/water_fill.wav")), 0.4, 2.6, 0.3), True,
        "water pouring",
        [credit("gcompris-qt-data", "rcc/canal_lock.rcc: src/activities/canal_lock/resource/water_fill.wav",
                "inchadney (freesound.org/people/inchadney/sounds/34681/)", "CC-BY-3.0")], loop_rec)
    add(B, "lick", lambda: synth.lick(rng), False, "a lick of the lips and a smack", [OURS], made)
    munches = [trim_silence(load(oc(f"Animals.ocg/Mooq.ocg/Munch{k}.wav"))) for k in (1, 3, 2, 4)]
    add(B, "baby-munch-loop", lambda: wrap_mix(1.4, *[(0.35 * k, m) for k, m in enumerate(munches)]), True, "chewing, munch munch",
        [credit("openclonk-data", "Sound.ocg/Animals.ocg/Mooq.ocg/Munch1.wav to Munch4.wav", "ala", "CC-BY-3.0")], "four munches in a whole loop, " + rec)
    add(B, "finger-snap", lambda: trim_silence(load(sonic("perc_snap.flac"))), False, "a finger snap",
        [credit("sonic-pi-samples", SONIC + "perc_snap.flac", "SoundCollectah (freesound.org)", "CC0")], rec)
    add(B, "game-fall", lambda: synth.game_fall(rng), False, "a video game's falling \"wheeew... bonk\"", [OURS], made)
    # -- the gardening game's own
    add(K, "wrong-buzz", lambda: synth.wrong_buzz(rng), False, "a wrong-answer \"bwaa-bwaa\"", [OURS], made)
    add(K, "right-chime", lambda: trim_silence(load(gc("core", "core/resource/sounds/win.wav"))), False, "a happy right-answer chime",
        [credit("gcompris-qt-data", "rcc/core.rcc: src/core/resource/sounds/win.wav", "Gabriel Araujo (freesound.org/people/GabrielAraujo/sounds/242501/)", "CC-BY-3.0")], rec)
    add(K, "rattle-loop", lambda: loop_from(load(gc("instruments", "activities/instruments/resource/maracas.ogg")), 0.3, 2.0, 0.2), True,
        "a baby's rattle shaking",
        [credit("gcompris-qt-data", "rcc/instruments.rcc: src/activities/instruments/resource/maracas.ogg", "Sylvain Dechy", GPL3P)], loop_rec)
    add(K, "teddy-squeak-loop", lambda: synth.squeak(rng), True, "a squeaky toy, squeak squeak", [OURS], made)
    suck = lambda: 0.5 * synth.lick(rng)[: audio.seconds(0.2)]  # noqa: E731
    add(K, "milk-suckle-loop", lambda: wrap_mix(1.8, (0, suck()), (0.3, gulp()), (0.9, suck()), (1.2, gulp())), True,
        "a baby sucking and gulping milk",
        [credit("openclonk-data", "Sound.ocg/Animals.ocg/Puka.ocg/Gulp.wav", "the OpenClonk team", "CC-BY-3.0"), OURS],
        "gulps and synthesised sucks in a whole loop, " + rec)
    add(K, "sand-scoop", lambda: mix((0, trim_silence(load(oc("Clonk.ocg/Action.ocg/Dig.ocg/Dig3.wav")))),
                                    (0.3, trim_silence(load(oc("Clonk.ocg/Action.ocg/Dig.ocg/Dig4.wav"))))), False,
        "a spade scooping sand",
        [credit("openclonk-data", "Sound.ocg/Clonk.ocg/Action.ocg/Dig.ocg/Dig3.wav, Dig4.wav", "the OpenClonk team", "CC-BY-3.0")], "joined, " + rec)
    add(K, "baby-scream", lambda: fade(child("Scream1.wav", 720, 1.2), 0.005, 0.1), False, "a child's scream, \"aaaah!\"",
        steampunk("Scream1.wav"), raised(720, 1.2), "Voice")
    add(K, "magic-growing-loop", lambda: synth.growing(rng), True, "a rising shimmer of bells, something growing", [OURS], made)
    tom = lambda f, gain=1.0: gain * trim_silence(load(sonic(f)))  # noqa: E731
    add(K, "toy-drum-loop", lambda: wrap_mix(2.0, (0, tom("drum_tom_lo_soft.flac")), (0.5, tom("drum_tom_hi_soft.flac")),
                                             (0.75, tom("drum_tom_hi_soft.flac", 0.7)), (1.0, tom("drum_tom_mid_soft.flac")),
                                             (1.5, tom("drum_tom_hi_soft.flac")), (1.75, tom("drum_tom_mid_soft.flac", 0.7))), True,
        "a toy drum beating a rhythm",
        [credit("sonic-pi-samples", SONIC + "drum_tom_lo_soft.flac, drum_tom_mid_soft.flac, drum_tom_hi_soft.flac", "menegass (freesound.org)", "CC0")],
        "drum hits in a whole loop, " + rec)
    add(K, "splash-small", lambda: fade(trim_silence(load(oc("Liquids.ocg/Splash3.wav"))), 0.002, 0.1), False, "a splash of water",
        [credit("openclonk-data", "Sound.ocg/Liquids.ocg/Splash3.wav", "CGEffex (freesound.org/people/CGEffex/sounds/98335/)", "CC-BY-3.0")], rec)
    flip = lambda: trim_silence(load(gc("memory", "activities/memory/resource/card_flip.wav")))  # noqa: E731
    add(K, "card-shuffle", lambda: mix(*[(0.05 * k, (0.6 + 0.08 * k) * flip()[: audio.seconds(0.12)]) for k in range(6)], (0.32, flip())), False,
        "a flurry of flips, as cards shuffled or wings fluttering",
        [credit("gcompris-qt-data", "rcc/memory.rcc: src/activities/memory/resource/card_flip.wav", "f4ngy (freesound.org/people/f4ngy/sounds/240776/)", "CC-BY-3.0")],
        "flips layered into a riffle, " + rec)
    add(K, "worm-squish", lambda: fade(load(stk("goo.ogg"), 0, 0.6), 0.002, 0.15), False, "a squelchy squish",
        [credit("supertuxkart-data", STK + "goo.ogg", "Mike Koenig (soundbible.com), Marianne Gagnon", "CC-BY-3.0")], rec)
    return s


def write_credits(game, sounds):
    path = os.path.join(CONTENT, game, "sounds", "CREDITS.md")
    kept = ""
    if os.path.exists(path):
        old = open(path).read()
        if "\n## Music" in old:
            kept = old[old.index("\n## Music"):]  # the music's section, written by its own script
    title = {"brisvane": "tomato game", "kelvarn": "gardening game"}[game]
    lines = [f"# Sounds of the {title}",
             "",
             "Every file of this folder, where it came from, who made it, its licence",
             "and what was changed. Made by scripts/sounds/make_sounds.py (effects and",
             "voice) from the Debian packages named; \"made by the project\" files are",
             "the project's own, under the MIT licence of LICENSE at the repository's",
             "root. Files under the GPL are separate data files; the licence's text is",
             "in content/licences/.",
             ""]
    if game == "kelvarn":
        lines += ["The gardening game also plays files of content/brisvane/sounds/ (the",
                  "clock, the tension sting, the heroine's cry, sob, laugh, gasp and \"no,",
                  "no!\", the applause, the click, the plop, the lick and the spray),",
                  "credited there.", ""]
    for section in ("Effects", "Voice"):
        lines += [f"## {section}", "", "| file | what it is | from | author | licence | changes |", "|---|---|---|---|---|---|"]
        for s in sounds:
            if s.game != game or s.section != section:
                continue
            src = "; ".join(f"{c['package']}" + (f": `{c['path']}`" if c["path"] else "") for c in s.sources)
            who = "; ".join(c["author"] for c in s.sources)
            lic = "; ".join(c["licence"] for c in s.sources)
            lines.append(f"| {s.name}.ogg | {s.what} | {src} | {who} | {lic} | {s.changes}{', looping' if s.loops else ''} |")
        lines.append("")
    with open(path, "w") as f:
        f.write("\n".join(lines).rstrip("\n") + "\n" + kept)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--cache", default=os.path.join(os.environ.get("TMPDIR", "/tmp"), "fennimar-sound-sources"))
    ap.add_argument("--only", nargs="*", help="base names to make (all by default)")
    args = ap.parse_args()
    rng = np.random.default_rng()
    sounds = table(Sources(args.cache), rng)
    for s in sounds:
        if args.only and s.name not in args.only:
            continue
        # Each sound draws its own random numbers, seeded by its name: the
        # same files every time, whether made alone or all together, and
        # changing how one is made leaves every other as it was.
        rng.bit_generator.state = np.random.default_rng([SEED, zlib.crc32(s.name.encode())]).bit_generator.state
        x = audio.normalise(s.make())
        if not s.loops:
            x = fade(x, 0.002, 0.01)
        out = os.path.join(CONTENT, s.game, "sounds", s.name + ".ogg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        # The encoder may take some of a short sound's energy: measured as
        # decoded, the file is brought to the target again.
        for _ in range(3):
            audio.write_ogg(x, out)
            off = audio.TARGET_DB - audio.loudness_db(load(out))
            if abs(off) < 0.3:
                break
            x = np.clip(x * 10 ** (off / 20), -1, 1)
        x = load(out)
        print(f"{s.game}/sounds/{s.name}.ogg  {len(x) / audio.RATE:5.2f} s  {audio.loudness_db(x):6.1f} dB")
    for game in ("brisvane", "kelvarn"):
        write_credits(game, sounds)


if __name__ == "__main__":
    main()
