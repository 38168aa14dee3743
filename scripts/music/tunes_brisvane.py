"""The tomato game's nine tunes: welcome, one for each of the six levels, win
and lose. How the lines are written: score.py. How they are made: render.py."""

import instruments as gm
from score import Tune, Voice, Line, Comp, Bass, Drums

# The answering phrase, which the glockenspiel plays an octave up.
WELCOME_BELLS = "d6q b5e c6e d6q g6q | e6q g6e f#6e e6q c6q | b5q d6q a5q c6q | g5h. rq"

WELCOME = Tune(
    name="WelcomeSound_Brisvane",
    character="an open-armed call to come and play: the flute leaps up to G and strolls home",
    key="G major", meter="4/4", bpm=108, room=45,
    form=["a", "a2", "b", "a3"],
    sections={
        # A question that stops on the dominant ...
        "a": {
            "chords": "G | C | G | D",
            "melody": "d5q b4e c5e d5q g5q | e5q c5e d5e e5h | d5q b4e c5e d5q b4q | a4h. rq",
            "drums": "brush*3 turn",
        },
        # ... and its answer, home on G, with the glockenspiel an octave up.
        "a2": {
            "chords": "G | C | G D7 | G",
            "melody": "d5q b4e c5e d5q g5q | e5q g5e f#5e e5q c5q | b4q d5q a4q c5q | g4h. d5q",
            "bells": WELCOME_BELLS,
            "drums": "brush*3 turn",
        },
        # The middle: a bouncing sequence that climbs back to the start.
        "b": {
            "chords": "C | G | Am | D7",
            "melody": "e5e e5e e5q g5q e5q | d5e d5e d5q b4h | c5e c5e c5q e5q c5q | a4e b4e c5e d5e c5q a4q",
            "bells": "rh g6q rq | rh d6q rq | rh e6q rq | rh f#6q rq",
            "drums": "brush*3 fill",
        },
        "a3": {
            "chords": "G | C | G D7 | G",
            "melody": "d5q b4e c5e d5q g5q | e5q g5e f#5e e5q c5q | b4q d5q a4q c5q | g4h b4q c5q",
            "bells": WELCOME_BELLS,
            "drums": "brush*3 turn",
        },
    },
    parts={
        "melody": Line(Voice(gm.FLUTE, velocity=100)),
        "bells": Line(Voice(gm.GLOCKENSPIEL, velocity=84, volume=100)),
        "guitar": Comp(Voice(gm.NYLON_GUITAR, velocity=70, volume=88), "strum", low=52, high=67),
        "bass": Bass(Voice(gm.ACOUSTIC_BASS, velocity=90), "rootfifth", low=40),
        "drums": Drums(gm.BRUSH_KIT, velocity=80, patterns={
            "brush": {"kick": "o.......o.......", "snare": "....x.......x...", "shaker": "x.o.x.o.x.o.x.o."},
            "turn": {"kick": "o.......o.......", "snare": "....x.......x.o.", "shaker": "x.o.x.o.x.o.x.o."},
            "fill": {"kick": "o.......o.......", "snare": "....x...o.o.x.xx", "shaker": "x.o.x.o........."},
        }),
    },
)

LEVEL1 = Tune(
    name="IngameSound1_Brisvane",
    character="a hopping kitchen polka: marimba over an oom-pah of tuba and plucked strings",
    key="C major", meter="2/4", bpm=112, room=30,
    form=["A", "A2", "B", "A"],
    sections={
        "A": {
            "chords": "C | C | G7 | C | F | C | G7 | C",
            "melody": "g4e c5e e5e g5e | e5q c5q | f5e d5e b4e g4e | c5e e5e c5q |"
                      "a5e a5e g5e f5e | e5e e5e d5e c5e | d5e g4e b4e d5e | c5q rq",
            "drums": "tick*7 end",
        },
        # The same eight bars, dressed up with a run and a higher turn.
        "A2": {
            "chords": "C | C | G7 | C | F | C | G7 | C",
            "melody": "g4s a4s b4s c5s e5e g5e | e5q c5q | f5e d5e b4e g4e | c5e e5e c5q |"
                      "a5e c6e a5e f5e | e5e g5e d5e c5e | d5e g4e b4e d5e | c5q rq",
            "drums": "tick*7 end",
        },
        # Over to F and up to the top, then a long dominant that leans home.
        "B": {
            "chords": "F | F | C | C | Dm | G7 | G7 | G7",
            "melody": "a4e c5e f5q | a5e g5e f5q | g4e c5e e5q | g5e f5e e5q |"
                      "f5e e5e d5e c5e | b4e c5e d5q | g5e f5e e5e d5e | d5e b4e g4q",
            "drums": "tick*7 fill",
        },
    },
    parts={
        "melody": Line(Voice(gm.MARIMBA, velocity=104, gate=0.8)),
        "pizz": Comp(Voice(gm.PIZZICATO, velocity=78, volume=85), "offbeats", low=55, high=70),
        "bass": Bass(Voice(gm.TUBA, velocity=88, volume=95, gate=0.6), "polka", low=36),
        "drums": Drums(gm.STANDARD_KIT, velocity=70, patterns={
            "tick": {"woodhi": "x...o...", "woodlo": "....x..."},
            "end": {"woodhi": "x...o...", "woodlo": "....x...", "tambourine": "x......."},
            "fill": {"woodhi": "x.x.xxxx", "woodlo": "....x..."},
        }),
    },
)

LEVEL2 = Tune(
    name="IngameSound2_Brisvane",
    character="a twirling accordion waltz with a harp going round on beats two and three",
    key="F major", meter="3/4", bpm=132, room=40,
    form=["A", "B", "A2"],
    sections={
        "A": {
            "chords": "F | F | C7 | F | Bb | F | C7 | F",
            "melody": "f4q a4q c5q | f5h c5q | e5q f5q g5q | a5h f5q |"
                      "bb4q d5q f5q | c5h a4q | g4q c5q e5q | f5h.",
            "drums": "one two one two one two one two",
        },
        # Softer, longer notes: the dancers sway before the tune comes round again.
        "B": {
            "chords": "Bb | F | C7 | F | Bb | F | G7 | C7",
            "melody": "d5q. c5e bb4q | a4h c5q | bb4q. a4e g4q | a4h. |"
                      "d5q. e5e f5q | a5h f5q | g5q f5q d5q | e5h c5q",
            "drums": "one two one two one two one two",
        },
        "A2": {
            "chords": "F | F | C7 | F | Bb | F | C7 | F",
            "melody": "f4q a4q c5q | f5h c5q | e5q f5q g5q | a5h f5q |"
                      "bb4q d5q f5q | c5h a4q | bb4q g4q e4q | f4h c4q",
            "drums": "one two one two one two one two",
        },
    },
    parts={
        "melody": Line(Voice(gm.ACCORDION, bank=gm.VARIATION, velocity=100, volume=120)),
        "harp": Comp(Voice(gm.HARP, velocity=66, volume=95), "waltz", low=57, high=74),
        "bass": Bass(Voice(gm.ACOUSTIC_BASS, velocity=90, gate=0.7), "oom", low=38),
        "drums": Drums(gm.STANDARD_KIT, velocity=85, patterns={
            "one": {"triangle": "x..........."},
            "two": {"trianglemute": "....o...o..."},
        }),
    },
)

LEVEL3 = Tune(
    name="IngameSound3_Brisvane",
    character="a tin-whistle jig for the garden, skipping in six-eight over a strummed guitar",
    key="D major", meter="6/8", bpm=88, room=35,
    form=["A", "B", "A2"],
    sections={
        "A": {
            "chords": "D | G D | G | A | D | G | D A7 | D",
            "melody": "a4e d5e f#5e a5q f#5e | g5e f#5e e5e d5q. | b4e d5e g5e b5q g5e | a5e g5e f#5e e5q. |"
                      "f#5e a5e f#5e d5e f#5e a5e | b5q g5e e5q g5e | f#5e e5e d5e c#5e d5e e5e | d5q. rq a4e",
            "drums": "jig*7 end",
        },
        "B": {
            "chords": "G | D | G | A | G | D | A7 | D",
            "melody": "b4e d5e g5e g5e f#5e g5e | a5e f#5e d5e d5e c#5e d5e | b4e d5e g5e g5e a5e b5e | a5q. e5q. |"
                      "g5e f#5e e5e d5e e5e f#5e | a5q f#5e d5q f#5e | e5e f#5e g5e e5e c#5e a4e | d5q. rq a4e",
            "drums": "jig*7 end",
        },
        "A2": {
            "chords": "D | G D | G | A | D | G | D A7 | D",
            "melody": "a4e d5e f#5e a5q f#5e | g5e f#5e e5e d5q. | b4e d5e g5e b5q g5e | a5e g5e f#5e e5q. |"
                      "a5e f#5e d5e a5e f#5e d5e | b5q g5e e5q g5e | f#5e e5e d5e c#5e d5e e5e | d5q. rq a4e",
            "drums": "jig*7 fill",
        },
    },
    parts={
        "melody": Line(Voice(gm.WHISTLE, velocity=98, volume=90, gate=0.85)),
        "guitar": Comp(Voice(gm.STEEL_GUITAR, velocity=68, volume=85), "strum68", low=50, high=66),
        "bass": Bass(Voice(gm.ACOUSTIC_BASS, velocity=88), "rootfifth", low=38),
        "drums": Drums(gm.STANDARD_KIT, velocity=72, patterns={
            "jig": {"lowtom": "X..x..", "tambourine": "..o..o"},
            "end": {"lowtom": "X..x..", "tambourine": "..o.oo"},
            "fill": {"lowtom": "X.xxxx", "midtom": "......", "tambourine": "x....."},
        }),
    },
)

# The phrase that comes home to B flat, twice.
STROLL_HOME = "bb4e c5e d5q f5q d5q | eb5e f5e g5q bb5h | a5e g5e f5e eb5e d5q c5q | bb4h. rq"

LEVEL4 = Tune(
    name="IngameSound4_Brisvane",
    character="a lazy swung stroll: xylophone and ukulele, a walking bass, the clarinet humming along",
    key="Bb major", meter="4/4", bpm=100, swing=0.63, room=40,
    form=["a", "a2", "b", "a3"],
    sections={
        "a": {
            "chords": "Bb | Eb | Bb | F7",
            "melody": "bb4e c5e d5q f5q d5q | eb5e f5e g5q eb5h | d5e eb5e f5q d5q bb4q | c5h. rq",
            "drums": "ride*3 turn",
        },
        "a2": {
            "chords": "Bb | Eb | F7 | Bb",
            "melody": STROLL_HOME,
            "drums": "ride*3 turn",
        },
        # The clarinet answers each of the xylophone's little steps down.
        "b": {
            "chords": "Eb | Bb | C7 | F7",
            "melody": "g5q g5e f5e eb5q g5q | f5q f5e eb5e d5q f5q | e5q e5e d5e c5q e5q | f5q eb5q d5q c5q",
            "clarinet": "eb4h g4h | f4h d4h | e4h g4h | a4h eb4h",
            "drums": "ride*3 fill",
        },
        "a3": {
            "chords": "Bb | Eb | F7 | Bb",
            "melody": STROLL_HOME,
            "clarinet": "d4w | eb4h g4h | f4h eb4h | d4h. rq",
            "drums": "ride*3 turn",
        },
    },
    parts={
        "melody": Line(Voice(gm.XYLOPHONE, velocity=118, volume=127, gate=0.8)),
        "clarinet": Line(Voice(gm.CLARINET, velocity=70, volume=80)),
        "ukulele": Comp(Voice(gm.UKULELE, bank=gm.VARIATION, velocity=64, volume=80), "strum", low=55, high=69),
        "bass": Bass(Voice(gm.FINGERED_BASS, velocity=80, volume=88, gate=0.85), "walk", low=34),
        "drums": Drums(gm.JAZZ_KIT, velocity=66, patterns={
            "ride": {"ride": "x.xxx.xx", "pedalhat": "..x...x.", "kick": "o......."},
            "turn": {"ride": "x.xxx.xx", "pedalhat": "..x...x.", "stick": "......ox"},
            "fill": {"ride": "x.x.x...", "pedalhat": "..x...x.", "snare": "....o.xX"},
        }),
    },
)

LEVEL5 = Tune(
    name="IngameSound5_Brisvane",
    character="a sunny calypso: steel drums over bongos and a three-three-two guitar",
    key="A major", meter="4/4", bpm=120, room=35,
    form=["a", "a2", "b", "a2"],
    sections={
        "a": {
            "chords": "A | D | E7 | A",
            "melody": "e5q. c#5q. a4q | f#5q. d5q. b4q | g#4e b4e e5e d5q b4e g#4q | a4e c#5e e5e a5q e5e c#5q",
            "drums": "groove*3 turn",
        },
        "a2": {
            "chords": "A | D | E7 | A",
            "melody": "e5q. c#5q. a4q | f#5q. a5q. f#5q | e5e d5e c#5e b4e e5q g#4q | a4h. rq",
            "drums": "groove*3 turn",
        },
        # Up a step at a time, each bar starting with the same little pair.
        "b": {
            "chords": "D | A | Bm | E7",
            "melody": "f#5e f#5e a5q f#5e d5q. | e5e e5e a5q e5e c#5q. | d5e d5e f#5q d5e b4q. | e5e f#5e g#5e b5q g#5e e5q",
            "drums": "groove*3 fill",
        },
    },
    parts={
        "melody": Line(Voice(gm.STEEL_DRUMS, velocity=104, volume=115, gate=0.85)),
        "guitar": Comp(Voice(gm.CLEAN_GUITAR, velocity=70, volume=78, gate=0.6), "calypso", low=57, high=71),
        "bass": Bass(Voice(gm.FINGERED_BASS, velocity=80, volume=90, gate=0.85), "calypso", low=33),
        "drums": Drums(gm.STANDARD_KIT, velocity=70, patterns={
            "groove": {"bongohi": "..x...x...x.x.x.", "bongolo": "x.......x.......",
                       "shaker": "xoxoxoxoxoxoxoxo", "cowbell": "o.....o.....o..."},
            "turn": {"bongohi": "..x...x...x.x.x.", "bongolo": "x.......x...x...",
                     "shaker": "xoxoxoxoxoxoxoxo", "cowbell": "o.....o.....o..."},
            "fill": {"bongohi": "..x...x.x.x.xxxx", "bongolo": "x.......x...x...",
                     "shaker": "xoxoxoxoxoxo....", "cowbell": "o.....o........."},
        }),
    },
)

# The trio's gentler tune, which a piccolo whistles an octave up.
MARCH_TRIO = ("c5e. bb4s ab4e c5e | bb4e. ab4s g4e bb4e | a4e c5e f5e eb5e | d5e bb4e f5q |"
              "c5e. bb4s ab4e c5e | bb4e eb5e g5q | f5e ab5e g5e f5e | bb5q rq")

LEVEL6 = Tune(
    name="IngameSound6_Brisvane",
    character="a toy-soldier march for the last level: muted trumpet, horns on the off-beats, a snare",
    key="Eb major", meter="2/4", bpm=116, room=35,
    form=["A", "A", "B", "A"],
    sections={
        "A": {
            "chords": "Eb | Eb | Bb7 | Eb | Ab | Eb | Bb7 | Eb",
            "melody": "bb4e. bb4s eb5e g5e | bb5q g5q | ab5e. g5s f5e d5e | eb5q bb4q |"
                      "c5e. c5s eb5e ab5e | g5q eb5q | f5e d5e bb4e d5e | eb5q rq",
            "drums": "crash march*6 end",
        },
        # The trio.
        "B": {
            "chords": "Ab | Eb | F7 | Bb7 | Ab | Eb | Bb7 | Bb7",
            "melody": MARCH_TRIO,
            "piccolo": MARCH_TRIO,
            "drums": "crash march*6 fill",
        },
    },
    parts={
        "melody": Line(Voice(gm.MUTED_TRUMPET, velocity=100, gate=0.8)),
        "piccolo": Line(Voice(gm.PICCOLO, velocity=72, volume=90, transpose=12, gate=0.8)),
        "horns": Comp(Voice(gm.FRENCH_HORNS, velocity=70, volume=80, gate=0.7), "offbeats", low=53, high=67),
        "bass": Bass(Voice(gm.TROMBONE, velocity=84, volume=90, gate=0.6), "rootfifth", low=34),
        "drums": Drums(gm.STANDARD_KIT, velocity=72, patterns={
            "march": {"kick": "x...x...", "snare": "..x...xo"},
            "crash": {"kick": "x...x...", "snare": "..x...xo", "crash": "o......."},
            "end": {"kick": "x...x...", "snare": "..x.o.x."},
            "fill": {"kick": "x...x...", "snare": "xoxoxxxX"},
        }),
    },
)

WIN = Tune(
    name="WinSound_Brisvane",
    character="a trumpet fanfare that keeps on cheering: brass, timpani and a sparkle of bells",
    key="C major", meter="4/4", bpm=120, room=50,
    form=["a", "a2", "b", "a2"],
    sections={
        "a": {
            "chords": "C | C | F | G",
            "melody": "g4e3 g4e3 g4e3 c5q. g4e c5q | e5e3 e5e3 e5e3 g5q. e5e c5q | a5q. g5e f5q a5q | g5h. rq",
            "timpani": "c3q. c3e c3q g2q | c3q. c3e c3q g2q | f2q. f2e f2q c3q | g2e3 g2e3 g2e3 g2q g2h",
            "drums": "hit beat beat roll",
        },
        "a2": {
            "chords": "C | C | G7 | C",
            "melody": "g4e3 g4e3 g4e3 c5q. g4e c5q | e5e3 e5e3 e5e3 g5q. e5e c5q | f5q. e5e d5q b4q | c5h. rq",
            "timpani": "c3q. c3e c3q g2q | c3q. c3e c3q g2q | g2q. g2e g2q g2q | c3q g2q c3h",
            "drums": "hit beat beat beat",
        },
        # The strings sing and the bells answer; the brass rests for four bars.
        "b": {
            "chords": "F | C | Dm | G7",
            "melody": "a5q a5e g5e f5q c5q | g5q g5e f5e e5q c5q | f5q f5e e5e d5q f5q | g5q. f5e e5q d5q",
            "bells": "rq f6q rq c6q | rq e6q rq c6q | rq f6q rq d6q | rq d6q rq f6q",
            "brass": "-",
            "timpani": "f2h rh | c3h rh | d3h rh | g2e3 g2e3 g2e3 g2q g2e3 g2e3 g2e3 g2q",
            "drums": "beat beat beat roll",
        },
    },
    parts={
        "melody": Line(Voice(gm.TRUMPET, velocity=100, gate=0.85)),
        "bells": Line(Voice(gm.GLOCKENSPIEL, velocity=90, volume=105)),
        "brass": Comp(Voice(gm.BRASS, velocity=76, volume=80, gate=0.8), "fanfare", low=52, high=67),
        "strings": Comp(Voice(gm.STRINGS, velocity=70, volume=72), "pad", low=55, high=72),
        "bass": Bass(Voice(gm.CONTRABASS, velocity=84, volume=90), "rootfifth", low=36),
        "timpani": Line(Voice(gm.TIMPANI, velocity=92, volume=90)),
        "drums": Drums(gm.ORCHESTRA_KIT, velocity=70, patterns={
            "hit": {"crash": "x...............", "kick": "x.......x......."},
            "beat": {"kick": "x.......x.......", "snare": "....o.......o.o."},
            "roll": {"kick": "x...............", "snare": "....oooooooxxxxX"},
        }),
    },
)

LOSE = Tune(
    name="LoseSound_Brisvane",
    character="a music-box lullaby, rocking gently in three: never mind, have a rest, try again",
    key="F major", meter="3/4", bpm=100, room=65,
    form=["A", "B", "A2"],
    sections={
        "A": {
            "chords": "F | F | Bb . C7 | F | Bb | F | C7 | F",
            "melody": "a4h f4q | c5h a4q | bb4q a4q g4q | a4h. | d5h bb4q | c5h a4q | g4q e4q g4q | f4h.",
        },
        "B": {
            "chords": "Bb | F | Gm7 | C | Bb | F | C7 | C7",
            "melody": "d5q. c5e bb4q | c5q. bb4e a4q | bb4q a4q g4q | g4h. | d5q. c5e bb4q | c5q a4q f4q | g4q bb4q e5q | c5h.",
        },
        "A2": {
            "chords": "F | F | Bb . C7 | F | Bb | F | C7 | F",
            "melody": "a4h f4q | c5h a4q | bb4q a4q g4q | a4h. | d5h bb4q | c5h a4q | g4q c5q e4q | f4h.",
        },
    },
    parts={
        "melody": Line(Voice(gm.MUSIC_BOX, velocity=96, transpose=12)),
        "harp": Comp(Voice(gm.HARP, velocity=58, volume=80), "lullaby", low=53, high=69),
        "strings": Comp(Voice(gm.SLOW_STRINGS, velocity=60, volume=70), "pad", low=53, high=69),
        "bass": Bass(Voice(gm.CELLO, velocity=66, volume=80), "root", low=36),
    },
)

TUNES = [WELCOME, LEVEL1, LEVEL2, LEVEL3, LEVEL4, LEVEL5, LEVEL6, WIN, LOSE]
