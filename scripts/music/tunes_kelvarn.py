"""The gardening game's seven tunes: welcome, one for each of the four levels,
win and lose. How the lines are written: score.py. How they are made:
render.py."""

import instruments as gm
from score import Tune, Voice, Line, Comp, Bass, Drums

WELCOME = Tune(
    name="WelcomeSound_Kelvarn",
    character="a lilting invitation into the garden: an ocarina in six-eight over a rippling harp",
    key="D major", meter="6/8", bpm=80, room=50,
    form=["A", "B", "A"],
    sections={
        "A": {
            "chords": "D | G | A | D | D | G | A7 | D",
            "melody": "a4q d5e f#5q a5e | g5q f#5e e5q. | e5q c#5e e5q g5e | f#5q. d5q. |"
                      "a4q d5e f#5q a5e | b5q a5e g5q e5e | c#5q d5e e5q c#5e | d5q. rq.",
            "strings": "-",
            "drums": "sparkle rest sparkle rest sparkle rest sparkle rest",
        },
        # The tune climbs through G and E minor, and the strings come in under it.
        "B": {
            "chords": "G | D | Em | A | G | D | Em A7 | A7",
            "melody": "b4q d5e g5q d5e | f#5q d5e a4q. | g5q e5e b4q e5e | c#5q. e5q. |"
                      "d5q g5e b5q g5e | a5q f#5e d5q. | e5q f#5e g5q e5e | c#5q. e5q.",
            "drums": "sparkle rest sparkle rest sparkle rest sparkle rest",
        },
    },
    parts={
        "melody": Line(Voice(gm.OCARINA, velocity=100, volume=110)),
        "harp": Comp(Voice(gm.HARP, velocity=66, volume=88), "arp6", low=50, high=67),
        "strings": Comp(Voice(gm.SLOW_STRINGS, velocity=56, volume=64), "pad", low=55, high=69),
        "bass": Bass(Voice(gm.ACOUSTIC_BASS, velocity=84), "rootfifth", low=38),
        "drums": Drums(gm.STANDARD_KIT, velocity=70, patterns={
            "sparkle": {"triangle": "x....."},
            "rest": {"trianglemute": "...o.."},
        }),
    },
)

LEVEL1 = Tune(
    name="IngameSound1_Kelvarn",
    character="a tiptoeing quiz tune: a clarinet, plucked strings and a bassoon, tick-tock woodblocks",
    key="G major", meter="4/4", bpm=104, room=35,
    form=["a", "a2", "b", "a2"],
    sections={
        "a": {
            "chords": "G | C | D7 | G",
            "melody": "d5e' b4e' d5e' b4e' g5q d5q | e5e' c5e' e5e' c5e' a5q e5q | f#5e e5e d5e c5e b4q a4q | g4q b4q d5h",
            "drums": "ticktock*4",
        },
        "a2": {
            "chords": "G | C | D7 | G",
            "melody": "d5e' b4e' d5e' b4e' g5q d5q | e5e' c5e' e5e' g5e' a5q g5q | f#5e e5e d5e c5e b4q a4q | g4h. rq",
            "drums": "ticktock*3 stop",
        },
        # A smoother answer, each bar a step lower, that turns back up to D.
        "b": {
            "chords": "C | G | Am | D7",
            "melody": "e5q. d5e c5q e5q | d5q. c5e b4q d5q | c5q. b4e a4q c5q | f#4q a4q c5q a4q",
            "drums": "ticktock*4",
        },
    },
    parts={
        "melody": Line(Voice(gm.CLARINET, velocity=100, volume=110)),
        "pizz": Comp(Voice(gm.PIZZICATO, velocity=74, volume=90), "backbeat", low=55, high=71),
        "bass": Bass(Voice(gm.BASSOON, velocity=80, volume=90, gate=0.55), "polka", low=38),
        "drums": Drums(gm.STANDARD_KIT, velocity=62, patterns={
            "ticktock": {"woodhi": "x.......x.......", "woodlo": "....x.......x..."},
            "stop": {"woodhi": "x.......x.......", "woodlo": "....x...........", "triangle": "............x..."},
        }),
    },
)

LEVEL2 = Tune(
    name="IngameSound2_Kelvarn",
    character="a busy barn-dance hoedown for the garden chores: fiddle and banjo, boom-chick",
    key="A major", meter="2/4", bpm=120, room=30,
    form=["A", "A", "B", "B2"],
    sections={
        "A": {
            "chords": "A | A | D | A | A | D | E7 | A",
            "melody": "a4s b4s c#5s d5s e5e a5e | c#5e e5e a5e e5e | f#5e d5e f#5e a5e | e5e c#5e a4q |"
                      "a4s b4s c#5s d5s e5e a5e | f#5e a5e d5e f#5e | e5e d5e c#5e b4e | a4q rq",
            "drums": "boomchick*7 stop",
        },
        "B": {
            "chords": "D | A | D | E | D | A | E7 | A",
            "melody": "d5e f#5e a5e f#5e | e5e c#5e a4e c#5e | d5e f#5e a5e b5e | b5e a5e g#5e e5e |"
                      "f#5e a5e d6e a5e | c#6e a5e e5e c#5e | b4e d5e e5e g#5e | a5q rq",
            "drums": "boomchick*7 stop",
        },
        "B2": {
            "chords": "D | A | D | E | D | A | E7 | A",
            "melody": "d5e f#5e a5e f#5e | e5e c#5e a4e c#5e | d5e f#5e a5e b5e | b5e a5e g#5e e5e |"
                      "f#5s g#5s a5s b5s a5e f#5e | e5e c#5e a4e c#5e | b4e d5e e5e g#5e | a5q rq",
            "drums": "boomchick*7 fill",
        },
    },
    parts={
        "melody": Line(Voice(gm.FIDDLE, velocity=110, volume=127, gate=0.9)),
        "banjo": Comp(Voice(gm.BANJO, velocity=72, volume=92), "roll", low=55, high=69),
        "bass": Bass(Voice(gm.ACOUSTIC_BASS, velocity=78, volume=85, gate=0.7), "rootfifth", low=33),
        "drums": Drums(gm.STANDARD_KIT, velocity=66, patterns={
            "boomchick": {"kick": "o...o...", "clap": "..o...o."},
            "stop": {"kick": "o...o...", "clap": "..o.x..."},
            "fill": {"kick": "o...o...", "clap": "..o.x.xx"},
        }),
    },
)

LEVEL3 = Tune(
    name="IngameSound3_Kelvarn",
    character="an easy sunny-afternoon tune for matching: vibraphone, soft electric piano, a gliding bass",
    key="Eb major", meter="4/4", bpm=96, room=50,
    form=["a", "a2", "b", "a2"],
    sections={
        "a": {
            "chords": "Eb | Cm | Ab | Bb7",
            "melody": "eb5q. d5e eb5q g5q | g5q. f5e eb5q c5q | c5q. bb4e ab4q c5q | bb4h. rq",
            "drums": "brush*3 turn",
        },
        "a2": {
            "chords": "Eb | Cm | Ab Bb7 | Eb",
            "melody": "eb5q. d5e eb5q g5q | g5q. ab5e bb5q g5q | ab5q. g5e f5q d5q | eb5h. rq",
            "drums": "brush*3 turn",
        },
        "b": {
            "chords": "Ab | Eb | F7 | Bb7",
            "melody": "c5q eb5q ab5q. g5e | g5q eb5q bb4h | a4q c5q f5q. eb5e | d5h. rq",
            "drums": "brush*3 turn",
        },
    },
    parts={
        "melody": Line(Voice(gm.VIBRAPHONE, velocity=108, volume=127)),
        "piano": Comp(Voice(gm.RHODES, velocity=58, volume=72), "halves", low=53, high=67),
        "bass": Bass(Voice(gm.FRETLESS_BASS, velocity=76, volume=82), "walk", low=34),
        "drums": Drums(gm.BRUSH_KIT, velocity=68, patterns={
            "brush": {"kick": "o.......o.......", "snare": "....o.......o..."},
            "turn": {"kick": "o.......o.......", "snare": "....o.......o.oo"},
        }),
    },
)

LEVEL4 = Tune(
    name="IngameSound4_Kelvarn",
    character="a quick, bouncy catch-it tune: recorder and strummed guitar over a clapping beat",
    key="F major", meter="4/4", bpm=132, room=30,
    form=["a", "a2", "b", "b2", "a2"],
    sections={
        "a": {
            "chords": "F | Bb | C7 | F",
            "melody": "c5e c5e f5e f5e a5q f5q | d5e d5e f5e f5e bb5q f5q | e5e e5e g5e g5e bb5q g5q | a5q g5q f5h",
            "drums": "beat*3 fill",
        },
        "a2": {
            "chords": "F | Bb | C7 | F",
            "melody": "c5e c5e f5e f5e a5q f5q | d5e d5e f5e f5e bb5q a5q | g5e a5e g5e f5e e5q c5q | f5h. rq",
            "drums": "beat*3 fill",
        },
        "b": {
            "chords": "Bb | F | G7 | C7",
            "melody": "d5q f5q d5q bb4q | c5q f5q c5q a4q | b4q d5q g5q f5q | e5h c5h",
            "drums": "beat*4",
        },
        "b2": {
            "chords": "Bb | F | G7 | C7",
            "melody": "d5q f5q bb5q f5q | a5q f5q c5q a4q | b4q d5q f5q g5q | g5h. rq",
            "drums": "beat*3 fill",
        },
    },
    parts={
        "melody": Line(Voice(gm.RECORDER, velocity=104, volume=112, gate=0.85)),
        "guitar": Comp(Voice(gm.STEEL_GUITAR, velocity=66, volume=80), "strum", low=53, high=69),
        "bass": Bass(Voice(gm.PICKED_BASS, velocity=80, volume=88, gate=0.7), "bounce", low=33),
        "drums": Drums(gm.STANDARD_KIT, velocity=64, patterns={
            "beat": {"kick": "x.......x.x.....", "snare": "....x.......x...", "clap": "....o.......o...",
                     "hat": "o.o.o.o.o.o.o.o."},
            "fill": {"kick": "x.......x.......", "snare": "....x...x.o.xxxx", "clap": "....o...........",
                     "hat": "o.o.o.o........."},
        }),
    },
)

# The timpani under the trumpet, and the horns' tune of the middle.
FANFARE_TIMPANI = ("bb2q. f2q. | bb2q. f2q. | eb2q. bb2q. | f2q. f2e f2e f2e |"
                   "bb2q. f2q. | eb2q. bb2q. | f2q. f2q. | bb2q. f2e f2e f2e")
HORN_TUNE = ("bb4q. eb5q. | d5q. f5q. | eb5q d5e c5q eb5e | d5q. c5q. |"
             "bb4q. eb5q. | d5q f5e bb5q. | g5q f5e eb5q c5e | a4q. c5q.")

WIN = Tune(
    name="WinSound_Kelvarn",
    character="a galloping victory fanfare in six-eight: trumpet, then horns, timpani and bells",
    key="Bb major", meter="6/8", bpm=100, room=50,
    form=["A", "A2", "B", "A2"],
    sections={
        "A": {
            "chords": "Bb | Bb | Eb | F | Bb | Eb | F7 | Bb",
            "melody": "f4e bb4e d5e f5q. | d5q. bb4q. | g4e bb4e eb5e g5q. | f5q eb5e c5q. |"
                      "d5q f5e bb5q f5e | g5q eb5e c5q eb5e | c5q a4e f4q a4e | bb4q. rq.",
            "timpani": FANFARE_TIMPANI,
            "drums": "hit gallop*7",
        },
        "A2": {
            "chords": "Bb | Bb | Eb | F | Bb | Eb | F7 | Bb",
            "melody": "f4e bb4e d5e f5q. | d5q. bb4q. | g4e bb4e eb5e g5q. | f5q eb5e c5q. |"
                      "d5q f5e bb5q f5e | g5q eb5e c5q eb5e | eb5q c5e a4q c5e | bb4q. rq.",
            "timpani": FANFARE_TIMPANI,
            "drums": "hit gallop*7",
        },
        # The horns sing the middle, with the bells two octaves above them.
        "B": {
            "chords": "Eb | Bb | Cm | Bb F | Eb | Bb | Cm F7 | F7",
            "hornline": HORN_TUNE,
            "bells": HORN_TUNE,
            "horns": "-",
            "timpani": "eb2q. rq. | bb2q. rq. | rq. rq. | f2e f2e f2e f2q. |"
                       "eb2q. rq. | bb2q. rq. | rq. f2q. | f2e f2e f2e f2e f2e f2e",
            "drums": "gallop*7 roll",
        },
    },
    parts={
        "melody": Line(Voice(gm.TRUMPET, velocity=100, gate=0.85)),
        "hornline": Line(Voice(gm.FRENCH_HORNS, velocity=100, volume=110, transpose=-12)),
        "bells": Line(Voice(gm.GLOCKENSPIEL, velocity=84, volume=100, transpose=12)),
        "horns": Comp(Voice(gm.FRENCH_HORNS, velocity=72, volume=85, gate=0.7), "chop68", low=50, high=66),
        "strings": Comp(Voice(gm.STRINGS, velocity=66, volume=75), "pad", low=54, high=69),
        "bass": Bass(Voice(gm.CONTRABASS, velocity=84, volume=90), "rootfifth", low=38),
        "timpani": Line(Voice(gm.TIMPANI, velocity=92, volume=90)),
        "drums": Drums(gm.ORCHESTRA_KIT, velocity=66, patterns={
            "hit": {"crash": "x.....", "kick": "x.....", "snare": "...o.o"},
            "gallop": {"kick": "x.....", "snare": "...o.o"},
            "roll": {"kick": "x.....", "snare": "oooxxX"},
        }),
    },
)

LOSE = Tune(
    name="LoseSound_Kelvarn",
    character="a warm, slow \"that's all right\": celesta over a finger-picked guitar, rising at the end",
    key="C major", meter="4/4", bpm=88, room=60,
    form=["a", "a2", "b", "a2"],
    sections={
        "a": {
            "chords": "C | F | C | G",
            "melody": "g4q c5q e5h | a4q c5q f5h | g5q. f5e e5q c5q | d5w",
        },
        "a2": {
            "chords": "C | F | G7 | C",
            "melody": "g4q c5q e5h | a4q c5q f5h | g5q. f5e d5q b4q | c5w",
        },
        "b": {
            "chords": "F | C | Dm7 | G7",
            "melody": "a5q. g5e f5q c5q | g5q. f5e e5q c5q | f5q e5q d5q c5q | b4q c5q d5h",
        },
    },
    parts={
        "melody": Line(Voice(gm.CELESTA, velocity=100, volume=115, transpose=12)),
        "guitar": Comp(Voice(gm.NYLON_GUITAR, velocity=62, volume=85), "arp", low=48, high=64),
        "pad": Comp(Voice(gm.WARM_PAD, velocity=54, volume=60), "pad", low=55, high=67),
        "bass": Bass(Voice(gm.ACOUSTIC_BASS, velocity=70, volume=80), "rootfifth", low=36),
    },
)

TUNES = [WELCOME, LEVEL1, LEVEL2, LEVEL3, LEVEL4, WIN, LOSE]
