#!/usr/bin/env python3
"""Writes the kitchen scene's art: content/brisvane/level1.json (layout 1 with every clip and prop
of level 1 and what levels share, and layout 2), content/brisvane/level2.json and
content/brisvane/level6.json (the clips and props that only level 2 or level 6 shows).

Run from the repository:
python3 scripts/art/kitchen.py content/brisvane/level1.json content/brisvane/level2.json content/brisvane/level6.json
and commit the files it writes; scripts/art/check.py (the test content.generated) holds them to it.
Pirrin comes from content/common/heroine.json, the hint arrow and the bubble's cloud from
content/common/hints.json.
"""
import json, sys

S = {}  # symbols


def sym(name, children, frames=1, labels=None):
    d = {}
    if frames != 1:
        d["frames"] = frames
    if labels:
        d["labels"] = labels
    d["children"] = children
    S[name] = d
    return name


def cap(word, x, y, w=80, size=11, color="#3E2723", frames=None):
    c = {"text": word, "x": x, "y": y, "width": w, "height": size + 6, "size": size, "color": color, "align": "centre"}
    if frames is not None:
        c["frames"] = frames
    return c


def inst(name, symbol, x=0, y=0, **kw):
    c = {"name": name, "symbol": symbol, "x": x, "y": y}
    c.update(kw)
    return c


# ---------------------------------------------------------------- drawings
def tomato(cx, cy, r=9):
    return [pic("🍅", r * 2.4, cx, cy)]


def d_ipad(ox=0, oy=0):
    return [pic("📱", 46, ox + 28, oy + 20, "tablet")]


def d_book(ox=0, oy=0):
    return [pic("📗", 44, ox + 25, oy + 18, "book")]


def d_basket(ox=0, oy=0, tomatoes=0):
    out = []
    for i in range(tomatoes):
        out.append(pic("🍅", 20, ox + 14 + i * 11, oy + 6))
    out.append(pic("🧺", 46, ox + 30, oy + 22, "basket"))
    return out


def d_knife(ox=0, oy=0):
    return [pic("🔪", 36, ox + 30, oy + 8, "knife")]


def d_spoon(ox=0, oy=0):
    return [pic("🥄", 34, ox + 26, oy + 7, "spoon")]


def d_jar(ox=0, oy=0, water=True):
    out = []
    if water:
        out.append({"rect": [ox + 5, oy + 16, 24, 26], "fill": "#4FC3F7", "fillAlpha": 0.8})
    out.append(pic("🫙", 50, ox + 17, oy + 23, "jar"))
    return out


def d_bowl(ox=0, oy=0, seeds=True):
    out = [pic("🥣", 40, ox + 28, oy + 10, "bowl")]
    if seeds:
        for i in range(5):
            out.append({"circle": [ox + 14 + i * 7, oy - 2, 2.5], "fill": "#FFF59D", "lineColor": "#827717"})
    return out


def d_wrap(ox=0, oy=0):
    return [{"rect": [ox, oy, 52, 16], "fill": "#E0F7FA", "fillAlpha": 0.9, "lineColor": "#80DEEA"},
            {"circle": [ox + 8, oy + 8, 8], "fill": "#B2EBF2", "lineColor": "#00838F"},
            {"circle": [ox + 8, oy + 8, 3], "fill": "#FFFFFF"}]


def d_guava(ox=0, oy=0):
    return [pic("🍐", 32, ox + 17, oy + 14, "guava")]


def d_board(ox=0, oy=0):
    return [{"roundRect": [ox, oy, 90, 30], "radius": 10, "fill": "#D7A86E", "lineColor": "#8D6E63", "lineWidth": 2},
            {"circle": [ox + 82, oy + 15, 4], "fill": "#8D6E63"}]


def d_cup(ox=0, oy=0, water=True):
    if water:
        return [pic("🥛", 32, ox + 15, oy + 14, "water")]
    return [pic("🍵", 30, ox + 15, oy + 14, "cup")]


def d_needle(ox=0, oy=0):
    return [pic("🪡", 30, ox + 22, oy + 2, "needle")]


def d_parrot(ox=0, oy=0):
    return [pic("🦜", 56, ox + 20, oy + 34, "parrot")]


def d_rabbit(ox=0, oy=0):
    return [pic("🐇", 54, ox + 30, oy + 20, "rabbit")]
def d_strainer(ox=0, oy=0, seeds=False):
    out = [{"ellipse": [ox, oy, 40, 24], "fill": "#ECEFF1", "lineColor": "#607D8B", "lineWidth": 2},
           {"rect": [ox + 38, oy + 9, 30, 5], "fill": "#607D8B"}]
    for i in range(4):
        out.append({"circle": [ox + 8 + i * 8, oy + 12, 1.5], "fill": "#90A4AE"})
    if seeds:
        out += d_seeds(ox + 6, oy + 6)
    return out


def d_seeds(ox=0, oy=0, n=5):
    return [{"circle": [ox + 3 + i * 6, oy + (i % 2) * 3, 2.5], "fill": "#FFF59D", "lineColor": "#827717"} for i in range(n)]


def d_oil(ox=0, oy=0):
    return [{"rect": [ox + 8, oy, 10, 8], "fill": "#8D6E63"},
            {"roundRect": [ox, oy + 8, 26, 40], "radius": 7, "fill": "#FFEE58", "fillAlpha": 0.85, "lineColor": "#F9A825", "lineWidth": 2},
            pic("🫒", 20, ox + 13, oy + 30, "oil")]


def d_plate(ox=0, oy=0):
    return [{"ellipse": [ox, oy, 70, 24], "fill": "#FFFFFF", "lineColor": "#90A4AE", "lineWidth": 2},
            {"ellipse": [ox + 14, oy + 5, 42, 14], "fill": "none", "lineColor": "#CFD8DC"}]


def d_oilcup(ox=0, oy=0, oil=False, seeds=False):
    out = [{"polygon": [[ox, oy], [ox + 44, oy], [ox + 38, oy + 34], [ox + 6, oy + 34]], "fill": "#FFFFFF", "lineColor": "#6D4C41", "lineWidth": 2}]
    if oil:
        out.append({"polygon": [[ox + 3, oy + 12], [ox + 41, oy + 12], [ox + 38, oy + 32], [ox + 6, oy + 32]], "fill": "#FFD54F", "fillAlpha": 0.9})
    if seeds:
        out += d_seeds(ox + 8, oy + 16)
    return out


def d_envelope(ox=0, oy=0):
    return [pic("✉️", 40, ox + 22, oy + 15, "envelope")]


def d_juice(ox=0, oy=0):
    return [{"polygon": [[ox, oy], [ox + 26, oy], [ox + 22, oy + 40], [ox + 4, oy + 40]], "fill": "#FFFFFF", "lineColor": "#B71C1C", "lineWidth": 2},
            {"polygon": [[ox + 2, oy + 10], [ox + 24, oy + 10], [ox + 21, oy + 38], [ox + 5, oy + 38]], "fill": "#E53935"},
            pic("🍅", 16, ox + 13, oy - 6)]


def d_vinegar(ox=0, oy=0):
    return [{"rect": [ox + 8, oy, 10, 8], "fill": "#5D4037"},
            {"roundRect": [ox, oy + 8, 26, 40], "radius": 7, "fill": "#FFF3E0", "fillAlpha": 0.9, "lineColor": "#A1887F", "lineWidth": 2},
            pic("🍎", 20, ox + 13, oy + 30, "apple")]


def d_sauce(ox=0, oy=0):
    return [{"rect": [ox + 9, oy, 8, 10], "fill": "#FFFFFF", "lineColor": "#B71C1C"},
            {"roundRect": [ox, oy + 10, 26, 38], "radius": 8, "fill": "#C62828", "lineColor": "#7F0000", "lineWidth": 2},
            pic("🍅", 16, ox + 13, oy + 30)]


def d_bowlOf(emoji, ox=0, oy=0, full=True):
    out = [pic("🥣", 40, ox + 28, oy + 22, "bowl")]
    if full:
        out.insert(0, pic(emoji, 26, ox + 28, oy + 6))
    return out


def d_lid(ox=0, oy=0):
    return [{"roundRect": [ox, oy, 52, 12], "radius": 5, "fill": "#212121"}, {"rect": [ox + 20, oy - 6, 12, 6], "fill": "#424242"}]


def d_blender(ox=0, oy=0, scale=1.0, juice=False, lid=True, base=True):
    k = scale
    out = [{"polygon": [[ox, oy], [ox + 60 * k, oy], [ox + 52 * k, oy + 80 * k], [ox + 8 * k, oy + 80 * k]],
            "fill": "#E1F5FE", "fillAlpha": 0.8, "lineColor": "#607D8B", "lineWidth": 2}]
    if juice:
        out.append({"polygon": [[ox + 4 * k, oy + 20 * k], [ox + 56 * k, oy + 20 * k], [ox + 52 * k, oy + 78 * k], [ox + 8 * k, oy + 78 * k]], "fill": "#E53935"})
    if lid:
        out.append({"roundRect": [ox - 2 * k, oy - 8 * k, 64 * k, 10 * k], "radius": 4, "fill": "#212121"})
    if base:
        out += d_blender_base(ox, oy, k)
    return out


def d_blender_base(ox=0, oy=0, k=1.0):
    return [{"roundRect": [ox - 4 * k, oy + 80 * k, 68 * k, 30 * k], "radius": 6, "fill": "#546E7A"},
            {"circle": [ox + 30 * k, oy + 95 * k, 6 * k], "fill": "#FF5252"}]


def d_redglass(ox=0, oy=0, full=True):
    out = [{"polygon": [[ox, oy], [ox + 26, oy], [ox + 22, oy + 40], [ox + 4, oy + 40]], "fill": "#FFFFFF", "lineColor": "#B71C1C", "lineWidth": 2}]
    if full:
        out.append({"polygon": [[ox + 2, oy + 8], [ox + 24, oy + 8], [ox + 21, oy + 38], [ox + 5, oy + 38]], "fill": "#E53935"})
    else:
        out.append({"polygon": [[ox + 4, oy + 32], [ox + 22, oy + 32], [ox + 21, oy + 38], [ox + 5, oy + 38]], "fill": "#E53935"})
    return out


def d_sun(cx, cy, r=26):
    return [pic("☀️", r * 2.2, cx, cy, "sun")]


def pic(emoji, size, cx, cy, caption=None):
    """A picture part of a drawing, centred on (cx, cy)."""
    d = {"picture": emoji, "size": size, "x": cx, "y": cy}
    if caption:
        d["caption"] = caption
    return d


def shape(figs, **kw):
    """The children that draw `figs`: the figures as one shape child, each
    picture part as a picture child, all placed, spanned and keyed alike."""
    out = []
    shapes = [f for f in figs if "picture" not in f]
    if shapes:
        c = {"shape": shapes}
        c.update(kw)
        out.append(c)
    for f in figs:
        if "picture" not in f:
            continue
        c = dict(kw)
        c.pop("name", None) if out else None
        c.update({k: v for k, v in f.items() if k not in ("x", "y")})
        c["x"] = kw.get("x", 0) + f["x"]
        c["y"] = kw.get("y", 0) + f["y"]
        if "keyframes" in kw:
            keys = []
            for k in kw["keyframes"]:
                k = dict(k)
                if "x" in k:
                    k["x"] = k["x"] + f["x"]
                if "y" in k:
                    k["y"] = k["y"] + f["y"]
                keys.append(k)
            c["keyframes"] = keys
        out.append(c)
    return out


# ---------------------------------------------------------------- the heroine
# Pirrin is drawn from the shared symbols of content/common/heroine.json: a body
# in a pose and a face in a mood, her neck at (NECK_X, NECK_Y) of her clip.
NECK_X, NECK_Y, SCALE = 65, 90, 1.3
MOODS = {"normal": "normal", "watch": "watch", "tense": "tense", "sob": "sob", "happy": "happy", "laugh": "laugh",
         "angry": "angry", "shock": "shock", "think": "think", "yum": "yum"}
POSES = {"down": "down", "up": "cheer", "clap": "hold", "thumb": "hold", "point": "hold", "hold": "hold"}


def pirrin(mood, hands="down", x=NECK_X, y=NECK_Y, scale=SCALE, **kw):
    """Pirrin's body and face, her neck at (x, y) of the clip."""
    body = inst("body", "HeroineBody_" + POSES[hands], x, y, scale=scale, mouseEnabled=False)
    face = inst("face", "HeroineFace_" + MOODS[mood], x, y - 30 * scale, scale=scale, mouseEnabled=False)
    for c in (body, face):
        c.update(kw)
    return [body, face]


def anim_clip(name, frames, figs, moves=None, labels=None, extra=None):
    """An animation clip: one drawing nudged along a few keyframes."""
    kf = moves or [{"frame": max(2, frames // 3), "y": -4}, {"frame": max(3, 2 * frames // 3), "y": 0}]
    kf = [k for k in kf if k["frame"] <= frames and k["frame"] > 1]
    sym(name, shape(figs, **({"keyframes": kf} if kf else {})) + (extra or []), frames=frames, labels=labels)
    return name


def heroine_symbol(name, labels):
    """`labels`: list of (label, mood, hands, clipSymbol or None). A clip whose
    symbol starts with "Held_" is what she holds, named "held"; any other is
    her animation at that label, named "anim"."""
    n = len(labels)
    lab = {}
    children = []
    for i, (label, mood, hands, clip) in enumerate(labels, start=1):
        lab[label] = i
        if label == "blank":
            continue
        children.extend(pirrin(mood, hands, frames=i))
        if clip:
            children.append(inst("held" if clip.startswith("Held_") else "anim", clip, 0, 0, frames=i,
                                 mouseEnabled=False, mouseChildren=False))
        if label.startswith("think"):
            children.append(inst("thinkMc", "ThinkCloud_Brisvane", 118, -70, frames=i, mouseEnabled=False, mouseChildren=False))
    # Her tap target over her whole figure, on top, on every frame she shows.
    shown = [i for i, (label, *_rest) in enumerate(labels, start=1) if label != "blank"]
    spans = []
    start = prev = None
    for f in shown:
        if start is None:
            start = prev = f
        elif f == prev + 1:
            prev = f
        else:
            spans.append((start, prev))
            start = prev = f
    if start is not None:
        spans.append((start, prev))
    return sym(name, children, frames=n, labels=lab), spans


# ---------------------------------------------------------------- clips of level 1
# Heroine animations (the pictures show what she does).
anim_clip("Baby_StartIpad_210", 24, d_ipad(40, 95))
anim_clip("Mc_Zoom_215", 48, d_ipad(30, 90) + [{"circle": [58, 110, 6], "fill": "#FF7043"}],
          moves=[{"frame": 6, "x": 4}, {"frame": 12, "x": 0}, {"frame": 18, "x": -4}, {"frame": 24, "x": 0},
                 {"frame": 30, "x": 4}, {"frame": 36, "x": 0}, {"frame": 42, "x": -4}])
anim_clip("Babyyeahfornormaldresshurry_306", 14, [pic("🎉", 40, 60, -20)])
anim_clip("Baby_thought_click_animation_303", 55, [pic("💡", 40, 124, 20)])
anim_clip("Baby_PickDTomatoes_235", 11, tomato(112, 100, 10), moves=[{"frame": 5, "y": -20}, {"frame": 9, "y": -30}])
anim_clip("Babylaugh_giving_Tomato_305", 19, tomato(120, 110, 10), moves=[{"frame": 5, "x": 20}, {"frame": 10, "x": 40}])
anim_clip("Baby_Angry_264", 14, [pic("💢", 36, 110, 10)])
anim_clip("Baby_NoAnimation_284", 28, [pic("☝️", 36, 112, 70)],
          moves=[{"frame": 5, "x": -8}, {"frame": 10, "x": 8}, {"frame": 15, "x": -8}, {"frame": 20, "x": 8}, {"frame": 25, "x": 0}])
anim_clip("Babynormal_DropPopatonTable_266", 22, d_parrot(100, 40), moves=[{"frame": 8, "y": 20}, {"frame": 16, "y": 40}])
anim_clip("Baby_Dropwaterintoseedsbowl_244", 36, d_jar(100, 80), moves=[{"frame": 10, "rotation": 20}, {"frame": 20, "rotation": 40}, {"frame": 30, "rotation": 10}])
anim_clip("Baby_Thinking_plasticwrap_223", 16, [pic("❔", 28, 112, 0)])
anim_clip("Baby_Thinking_plastic01_263", 14, [pic("❔", 28, 112, 0)])
anim_clip("Bab_Thumb_Animation_297", 18, [pic("✨", 30, 130, 30)])
anim_clip("Baby_LookAtWindow_247", 11, [pic("❗", 30, 110, -10)])
anim_clip("Baby_LookAtWindow_02_249", 12, [pic("❗", 30, 110, -10)], moves=[{"frame": 4, "x": 4}, {"frame": 8, "x": -4}])
anim_clip("Baby_Think_Tomatoes_236", 10, tomato(130, -20, 10))

# The heroine at the table.
BABY = [
    ("normal", "normal", "down", None), ("watch", "watch", "down", None), ("tense", "tense", "down", None),
    ("sobbing", "sob", "down", None), ("normal1", "normal", "point", None), ("watch1", "watch", "point", None),
    ("tense1", "tense", "point", None), ("sobbing1", "sob", "point", None),
    ("ExpNormalTom", "normal", "point", None), ("ExpTenseTom", "tense", "point", None), ("ExpSobbingTom", "sob", "point", None),
    ("blank", None, None, None),
    ("playWithIpad", "happy", "up", "Baby_StartIpad_210"), ("gameStart", "happy", "up", "Mc_Zoom_215"),
    ("clapGame", "laugh", "clap", None), ("openBook", "happy", "up", None),
    ("hurrayBook", "laugh", "up", "Babyyeahfornormaldresshurry_306"), ("yesIdea", "think", "point", "Baby_thought_click_animation_303"),
    ("takeTommato", "normal", "up", "Baby_PickDTomatoes_235"), ("checkTommato", "normal", "point", None),
    ("lookAtLaugh", "laugh", "clap", None), ("giveTomRab", "laugh", "point", "Babylaugh_giving_Tomato_305"),
    ("laugh2", "laugh", "up", None), ("clap", "laugh", "clap", None), ("laugh", "laugh", "up", None), ("laugh1", "laugh", "up", None),
    ("angryAnim", "angry", "down", "Baby_Angry_264"), ("nonoAnim", "angry", "point", "Baby_NoAnimation_284"),
    ("parrotOnTable", "happy", "up", "Babynormal_DropPopatonTable_266"), ("lookEatBird", "happy", "down", None),
    ("clap1", "laugh", "clap", None), ("dropWater", "normal", "up", "Baby_Dropwaterintoseedsbowl_244"),
    ("thinkingNeedal", "think", "point", "Baby_Thinking_plasticwrap_223"), ("thumbsUp", "happy", "thumb", "Bab_Thumb_Animation_297"),
    ("lookAtBird", "shock", "down", "Baby_LookAtWindow_247"), ("shocked", "shock", "up", "Baby_LookAtWindow_02_249"),
    # Level 2 at the table.
    ("drinkJuice", "happy", "up", "Babynormal__DrinkingJuice_260"), ("thinkLiquid", "think", "point", "Baby_Thinking_plastic01_263"),
    ("hurraySay", "laugh", "up", "Babyyeah_285"), ("endLaugh", "laugh", "clap", None),
    # Level 6 in the kitchen with the blender.
    ("thinkTomatofarm1", "think", "point", "Baby_Thinking_plastic01_263"), ("laughWaterTom", "laugh", "up", None),
    ("clapCutng", "laugh", "clap", None), ("lookAtMixture", "happy", "point", None),
    ("wellDoneThumbAnim", "happy", "thumb", "Bab_Thumb_well_donenweewew_327"), ("clapCarrot", "laugh", "clap", None),
    ("laughCerely", "laugh", "up", None), ("wellDoneThumbAnim1", "happy", "thumb", "Bab_Thumb_well_donenweewew_327"),
    ("clapJuice", "laugh", "clap", None), ("lookDwnJug", "happy", "point", None),
    ("drinkRedJuice", "happy", "up", "Babynormal__Drinkingdgdfgdfgcopy_328"), ("wowSaySee", "yum", "up", "Baby_yumee_312"),
    ("laugh6End", "laugh", "clap", None),
]
_, baby_spans = heroine_symbol("Baby_Kitchen", BABY)
# "wowSaySee" also shows the yummy word-picture beside her loop.
S["Baby_Kitchen"]["children"].append(inst("yumee", "Symbo_Yumee_313", 0, 0, frames=S["Baby_Kitchen"]["labels"]["wowSaySee"], mouseEnabled=False, mouseChildren=False))
for a, b in baby_spans:
    S["Baby_Kitchen"]["children"].append(inst("babyHit", "HitTarget_Kitchen", 10, 0, frames=[a, b] if a != b else a, scaleX=1.1, scaleY=1.8, mouseChildren=False))

# The thought cloud of the thinking labels; its `hint` shows what she thinks of.
sym("ThinkCloud_Brisvane", [
    {"shape": [{"ellipse": [0, 0, 90, 60], "fill": "#FFFFFF", "lineColor": "#90A4AE", "lineWidth": 2},
               {"circle": [6, 64, 7], "fill": "#FFFFFF", "lineColor": "#90A4AE"}, {"circle": [-4, 78, 4], "fill": "#FFFFFF", "lineColor": "#90A4AE"}]},
    inst("hint", "ThinkPictures_Kitchen", 45, 30),
])
sym("ThinkPictures_Kitchen", [
    *shape(tomato(0, 0, 16), frames=1),
    *shape(d_needle(-22, -10) + d_wrap(-26, 0), frames=2),
    *shape(d_oil(-12, -22), frames=3),
], frames=3, labels={"needalThink": 2, "oilThinking": 3})

# The window heroine and the one at the wash basin.
BABY1 = [
    ("normal", "normal", "down", None), ("watch", "watch", "down", None), ("tense", "tense", "down", None), ("sobbing", "sob", "down", None),
    ("blank", None, None, None),
    ("shoutToBird", "angry", "up", "Babystnd3_4_PopatlaHaklunlavte_160"),
    ("normalAfterBird", "happy", "down", None), ("endLaughBird", "laugh", "up", None),
    ("goFrWashBesin", "happy", "down", "Mc_Zippan_172"),
]
anim_clip("Babystnd3_4_PopatlaHaklunlavte_160", 35, [pic("📢", 36, 140, 40)],
          moves=[{"frame": 8, "x": 6}, {"frame": 12, "x": 12}, {"frame": 16, "x": 6}, {"frame": 20, "x": 0}], labels={"fr_middle": 7})
heroine_symbol("Baby1_Kitchen", BABY1)
# The heroine at the wash basin: her expression families hold the strainer,
# empty ("Stain") or with the rinsed seeds ("Seeds").
sym("Held_Strainer_Kitchen", [*shape(d_strainer(88, 100))])
sym("Held_StrainerSeeds_Kitchen", [*shape(d_strainer(88, 100, seeds=True))])
anim_clip("Babystnd3_4_Wid_Strainer_176", 9, d_strainer(88, 100), moves=[{"frame": 4, "y": 10}, {"frame": 8, "y": 24}])
# The jar tips over the strainer about its own middle; the seeds fall.
sym("Babystnd3_4_Dropseeds_183", shape(d_strainer(88, 100)) +
    [c for c in shape([f for f in d_jar(-17, -23, water=False) if "picture" not in f] + [pic("🫙", 50, 0, 0, "jar")], x=112, y=60,
                      keyframes=[{"frame": 6, "x": 112, "y": 60, "rotation": 40}, {"frame": 14, "x": 112, "y": 60, "rotation": 90},
                                 {"frame": 24, "x": 112, "y": 60, "rotation": 20}])] +
    shape(d_seeds(100, 80), alpha=0, keyframes=[{"frame": 10, "alpha": 1, "y": 0}, {"frame": 20, "y": 20}, {"frame": 26, "y": 26, "alpha": 0}]),
    frames=27)
anim_clip("Babystnd3_4_Seedsrinseusingstrainer_184", 12, d_strainer(88, 100, seeds=True) + [pic("💧", 22, 110, 80)],
          moves=[{"frame": 3, "x": -6}, {"frame": 6, "x": 6}, {"frame": 9, "x": -6}, {"frame": 12, "x": 0}])
anim_clip("Babystnd_Thumb_Animation_Step2_187", 13, [pic("✨", 30, 130, 30)])
anim_clip("Mc_Zippan_172", 6, [pic("💨", 40, 20, 120)], moves=[{"frame": 3, "x": -20, "alpha": 0.6}, {"frame": 6, "x": -40, "alpha": 0.2}])
BABY2 = [
    ("normal", "normal", "down", None), ("watch", "watch", "down", None), ("tense", "tense", "down", None), ("sobbing", "sob", "down", None),
    ("blank", None, None, None),
    ("downInWater", "happy", "down", "Babystnd3_4_Wid_Strainer_176"),
    ("ExpNormalStain", "normal", "down", "Held_Strainer_Kitchen"), ("ExpTenseStain", "tense", "down", "Held_Strainer_Kitchen"),
    ("ExpSobbingStain", "sob", "down", "Held_Strainer_Kitchen"),
    ("dropSeeds", "happy", "down", "Babystnd3_4_Dropseeds_183"),
    ("ExpNormalSeeds", "normal", "down", "Held_StrainerSeeds_Kitchen"), ("ExpTenseSeeds", "tense", "down", "Held_StrainerSeeds_Kitchen"),
    ("ExpSobbingSeeds", "sob", "down", "Held_StrainerSeeds_Kitchen"),
    ("shakeIt", "happy", "down", "Babystnd3_4_Seedsrinseusingstrainer_184"),
    ("wellDoneSuperb", "laugh", "thumb", "Babystnd_Thumb_Animation_Step2_187"),
]
heroine_symbol("Baby2_Kitchen", BABY2)
# Carried, she is centred on the pointer: frame 1 from the table, frame 2 from the wash basin.
sym("DBaby_Kitchen", pirrin("happy", "up", 0, -20, 1.1), frames=2)

sym("HitTarget_Kitchen", [{"rect": [0, 0, 100, 100], "fill": "#FFFFFF", "fillAlpha": 0}])
sym("HitArea_Kitchen", [{"rect": [0, 0, 100, 100], "fill": "#FFF59D", "fillAlpha": 0.0}])

# ---------------------------------------------------------------- loose objects and twins
def item_symbol(sname, figs, word):
    ch = [*shape(figs)]
    if word:
        ch.append(cap(word, -14, 44, 90))
    return sym(sname, ch)


def twin_symbol(sname, figs, dx, dy, frames=1):
    return sym(sname, [*shape(figs, x=dx, y=dy)], frames=frames)


item_symbol("Item_iPad_Kitchen", d_ipad(), None)
item_symbol("Item_basket_Kitchen", d_basket(), None)
sym("Mc_Knife_82", [*shape(d_knife(), frames=1)], frames=2)
sym("Item_jar_Kitchen", [*shape(d_jar(0, 6), frames=1), *shape(d_jar(0, 6, water=False), frames=2), cap("water", -22, 54, 80, frames=1)], frames=2)
sym("Item_dabba_Kitchen", [*shape(d_bowl(0, 10), frames=1), cap("seeds", -14, 44, 90, frames=1)], frames=2, labels={"blank": 2})
item_symbol("Item_cupBoardMc_Kitchen", d_board(), "board")
sym("basketwithtomato_94", [c for f, n in ((1, 4), (2, 3), (3, 2), (4, 1), (5, 0)) for c in shape(d_basket(0, 0, n), frames=f)], frames=6, labels={"Disapper": 6})
sym("Mc_Guava_100", [*shape(d_guava(), frames=1)], frames=2)
sym("MC_ApperRap_77", [*shape(d_wrap(), alpha=0.2, keyframes=[{"frame": 5, "alpha": 0.6}, {"frame": 9, "alpha": 1}])], frames=10)
sym("plsticwrapr_76", [*shape(d_wrap(), frames=1), inst("appear", "MC_ApperRap_77", 0, 0, frames=3, mouseEnabled=False)], frames=3, labels={"normal": 1})
sym("MC_Apper_S_367", [*shape(d_spoon(), keyframes=[{"frame": 6, "alpha": 0.7}, {"frame": 12, "alpha": 0.4}, {"frame": 18, "alpha": 0.1}])], frames=20, labels={"middle": 5})
sym("scoop_p_366", [*shape(d_spoon(), frames=1), inst("s1", "MC_Apper_S_367", 0, 0, frames=3, mouseEnabled=False)], frames=4, labels={"appearAnim": 3, "blank": 4})

twin_symbol("Twin_DiPad_Kitchen", d_ipad(), -28, -20)
twin_symbol("Twin_Dbasket_Kitchen", d_basket(), -30, -20)
twin_symbol("Twin_Dbasket1_Kitchen", tomato(0, 0, 11), 0, 0)
twin_symbol("Twin_Dknife_Kitchen", d_knife(), -30, -8)
twin_symbol("Twin_Dspoon_Kitchen", d_spoon(), -26, -7)
twin_symbol("Twin_Djar_Kitchen", d_jar(0, 6), -17, -26)
twin_symbol("Twin_Ddabba_Kitchen", d_bowl(0, 10), -28, -20)
twin_symbol("Twin_DpaperTray1_Kitchen", d_wrap(), -26, -8)
twin_symbol("Twin_Dguava_Kitchen", d_guava(), -17, -14)
twin_symbol("Twin_DcupBoardMc_Kitchen", d_board(), -45, -15)
twin_symbol("Twin_Dbook_Kitchen", d_book(), -25, -18)
twin_symbol("Twin_Dparrot_Kitchen", d_parrot(), -20, -36)
twin_symbol("Twin_DwaterBeeBowl_Kitchen", d_cup(), -15, -14)
twin_symbol("Twin_Dneedle_Kitchen", d_needle(), -22, -2)
sym("Twin_DfillJars_Kitchen", [*shape(d_jar(0, 0, water=False) + d_seeds(4, 36) + d_wrap(-9, -10), x=-17, y=-23, frames=1),
                               *shape(d_jar(0, 0, water=False) + d_seeds(4, 36), x=-17, y=-23, frames=2)], frames=2)
twin_symbol("Twin_Dstainer_Kitchen", d_strainer(), -34, -12)
twin_symbol("Twin_Djuice_Kitchen", d_juice(), -13, -20)
twin_symbol("Twin_DoilMc_Kitchen", d_oil(), -13, -24)
twin_symbol("Twin_Dseeds_Kitchen", d_strainer(0, 0, seeds=True), -34, -12)
twin_symbol("Twin_DEnvolepe_Kitchen", d_envelope(), -22, -15)

# ---------------------------------------------------------------- props
sym("Mc_Jar_Kitchen_Seeds", [*shape(d_jar(0, 0, water=False) + d_bowl(-11, 40, True))])
sym("jarforseeds_droponJar_61", [*shape(d_jar(0, 0), keyframes=[{"frame": 8, "y": -4}, {"frame": 16, "y": 0}])], frames=25)
sym("Mc_Seeds_nWater_68", [*shape(d_jar(0, 0) + d_wrap(-9, -10), keyframes=[{"frame": 6, "y": -3}, {"frame": 10, "y": 0}])], frames=12)
# The jar's zoom view: a big jar, the needle above it that pokes three holes.
sym("Mc_Seeds_Poketheholeonthejar_72", [
    inst("stick", "Needle_Kitchen", 175, 10, mouseEnabled=False),
    *shape([{"rect": [173, 10, 4, 90], "fill": "#546E7A"}], frames=[2, 21],
          keyframes=[{"frame": 3, "y": 10}, {"frame": 5, "y": 25}, {"frame": 8, "y": 10}, {"frame": 10, "y": 25}, {"frame": 14, "y": 10}, {"frame": 17, "y": 25}, {"frame": 20, "y": 0}]),
], frames=22, labels={"Start": 2})
sym("Needle_Kitchen", [*shape([{"rect": [-2, 0, 4, 90], "fill": "#78909C"}, {"circle": [0, 2, 5], "fill": "none", "lineColor": "#455A64", "lineWidth": 2}])])
sym("Mc_Zoom_70", [
    {"shape": [{"circle": [140, 110, 110], "fill": "#FFFFFF", "lineColor": "#0277BD", "lineWidth": 4},
               {"roundRect": [80, 60, 120, 130], "radius": 18, "fill": "#E1F5FE", "lineColor": "#0277BD", "lineWidth": 3},
               {"rect": [84, 110, 112, 76], "fill": "#4FC3F7"}]},
    {"name": "wrap", "shape": [{"rect": [72, 50, 136, 16], "fill": "#E0F7FA", "lineColor": "#80DEEA"}]},
    inst("bottle", "Mc_Seeds_Poketheholeonthejar_72", 0, 0, mouseEnabled=False),
], frames=10, labels={"zoomOut": 6})
for c in S["Mc_Zoom_70"]["children"][:2]:
    c["keyframes"] = [{"frame": 7, "alpha": 0.7}, {"frame": 9, "alpha": 0.3}]
sym("Mc_Jar_59", [
    *shape(d_jar(0, 0, water=False), frames=1),
    inst("drop", "jarforseeds_droponJar_61", 0, 0, frames=2, mouseEnabled=False),
    inst("wrap", "Mc_Seeds_nWater_68", 0, 0, frames=3, mouseEnabled=False),
    *shape(d_jar(0, 0) + d_wrap(-9, -10), frames=4),
    inst("zoomMc", "Mc_Zoom_70", -132, -180, frames=4),
    *shape(d_jar(0, 0) + d_wrap(-9, -10) + [{"circle": [10, -6, 2], "fill": "#37474F"}, {"circle": [17, -6, 2], "fill": "#37474F"}, {"circle": [24, -6, 2], "fill": "#37474F"}], frames=5),
    inst("open", "Mc_Seeds_p_out_75", 0, 0, frames=7, mouseEnabled=False),
], frames=7, labels={"normal": 1, "dropingSeeds": 2, "wrapPlastic": 3, "pokeAnim": 4, "packedBot": 5, "blank": 6, "paperOut": 7})

sym("Mc_Apper_Plat_337", [*shape(d_board(), alpha=0.2, keyframes=[{"frame": 5, "alpha": 0.6}, {"frame": 9, "alpha": 1}])], frames=10)
sym("MC_TrayDisappulta_372", [*shape(d_board(), keyframes=[{"frame": 3, "alpha": 0.6}, {"frame": 6, "alpha": 0.2}])], frames=8)
sym("MC_Tray_334", [
    inst("appear", "Mc_Apper_Plat_337", 0, 0, frames=1, mouseEnabled=False),
    inst("plate", "Plate_Kitchen", 0, 0, frames=2),
    inst("leave", "MC_TrayDisappulta_372", 0, 0, frames=3, mouseEnabled=False),
], frames=4, labels={"normal": 2, "disApperaPlate": 3, "blank": 4})
sym("Plate_Kitchen", [*shape(d_board())])
# On the board: the tomato, its cutting, the cut halves, the scooping.
sym("MC_TomatoesCuting_404", [*shape(tomato(45, 10, 12)), *shape(d_knife(20, -24), keyframes=[{"frame": 5, "y": 8}, {"frame": 10, "y": 0}, {"frame": 15, "y": 8}, {"frame": 19, "y": 0}])], frames=20)
sym("MC_Takeseeds_406", [*shape([{"ellipse": [24, 0, 20, 22], "fill": "#E53935", "lineColor": "#8E0000"}, {"ellipse": [48, 0, 20, 22], "fill": "#E53935", "lineColor": "#8E0000"}]),
                         *shape(d_spoon(30, -20), keyframes=[{"frame": 10, "y": 6}, {"frame": 26, "y": 0}, {"frame": 40, "y": 6}, {"frame": 54, "y": 0}])], frames=66)
sym("TomCutting_Kitchen", [
    *shape(tomato(45, 10, 12), frames=1),
    inst("cut", "MC_TomatoesCuting_404", 0, 0, frames=2, mouseEnabled=False),
    *shape([{"ellipse": [24, 0, 20, 22], "fill": "#E53935", "lineColor": "#8E0000"}, {"ellipse": [48, 0, 20, 22], "fill": "#E53935", "lineColor": "#8E0000"},
           {"ellipse": [29, 6, 10, 10], "fill": "#FFF59D"}, {"ellipse": [53, 6, 10, 10], "fill": "#FFF59D"}], frames=3),
    inst("seeds", "MC_Takeseeds_406", 0, 0, frames=4, mouseEnabled=False),
], frames=5, labels={"normal": 1, "cuttingAnim": 2, "cutNormal": 3, "seedRemoveAnim": 4, "blank": 5})
# The seed cup fills with each scooping; its leaving clip brings the water cup.
sym("MC_Disapper_346", [*shape(d_cup(0, 0, False), keyframes=[{"frame": 4, "alpha": 0.6}, {"frame": 8, "alpha": 0.2}])], frames=10)
sym("Cup_Kitchen", [
    *shape(d_cup(0, 0, False), frames=[1, 5]),
    *shape([{"circle": [15, 10, 3], "fill": "#FFF59D"}], frames=[2, 5]),
    *shape([{"circle": [9, 12, 3], "fill": "#FFF59D"}], frames=[3, 5]),
    *shape([{"circle": [21, 12, 3], "fill": "#FFF59D"}], frames=[4, 5]),
    *shape([{"circle": [15, 16, 3], "fill": "#FFF59D"}], frames=5),
    inst("leave", "MC_Disapper_346", 0, 0, frames=6, mouseEnabled=False),
], frames=6, labels={"beesCupDisAppear": 6})
sym("Cup1_Kitchen", [*shape(d_cup(), frames=[1, 7]), *shape(d_cup(0, 0, False), frames=8)], frames=8, labels={"appearHere": 1})
sym("Guava1_Kitchen", [*shape(d_guava(), frames=[1, 2]), *shape([{"ellipse": [0, 8, 34, 20], "fill": "#C5E1A5", "lineColor": "#33691E"}], frames=3)], frames=3)

# Birds.
sym("MC_Fly_OnTable_340", [*shape(d_parrot(), x=260, y=-160, keyframes=[{"frame": 10, "x": 190, "y": -110}, {"frame": 20, "x": 120, "y": -60}, {"frame": 30, "x": 60, "y": -20}, {"frame": 40, "x": 20, "y": 0}, {"frame": 48, "x": 0, "y": 0}])], frames=54)
sym("Parrot_EatingGuava_343", [*shape(d_parrot(), keyframes=[{"frame": 5, "rotation": 10}, {"frame": 10, "rotation": 0}, {"frame": 15, "rotation": 10}, {"frame": 20, "rotation": 0}])], frames=30)
sym("MC_Out_344", [*shape(d_parrot(), keyframes=[{"frame": 8, "x": 60, "y": -60}, {"frame": 16, "x": 140, "y": -140}, {"frame": 24, "x": 240, "y": -220}])], frames=30)
sym("Bird_P1_Kitchen", [inst("fly", "MC_Fly_OnTable_340", 0, 0, frames=2, mouseEnabled=False), *shape(d_parrot(), frames=3)], frames=3, labels={"blank": 1, "flyOnTable": 2, "normal": 3})
sym("Bird_P3_Kitchen", [*shape(d_parrot(), frames=2), inst("eat", "Parrot_EatingGuava_343", 0, 0, frames=3, mouseEnabled=False),
                        inst("out", "MC_Out_344", 0, 0, frames=4, mouseEnabled=False)], frames=4, labels={"blank": 1, "normalAB": 2, "eatGuava": 3, "Flyout": 4})
sym("Bird_Still_Kitchen", [*shape(d_parrot(), frames=2)], frames=2, labels={"blank": 1, "normal": 2})
sym("PopatFlyNearWindow_119", [*shape(d_parrot(), x=180, y=-120, keyframes=[{"frame": 20, "x": 120, "y": -60}, {"frame": 50, "x": 60, "y": -10}, {"frame": 80, "x": 20, "y": 10}, {"frame": 110, "x": 0, "y": 20}])], frames=127)
sym("Mc_PopatOutofWindow_125", [*shape(d_parrot(0, 20), keyframes=[{"frame": 15, "x": 40, "y": -30}, {"frame": 30, "x": 100, "y": -80}, {"frame": 45, "x": 170, "y": -130}])], frames=57)
sym("Bird1_Kitchen", [inst("come", "PopatFlyNearWindow_119", 0, 0, frames=2, mouseEnabled=False), *shape(d_parrot(0, 20) + d_jar(36, 60), frames=3),
                      inst("out", "Mc_PopatOutofWindow_125", 0, 0, frames=4, mouseEnabled=False)], frames=4, labels={"blank": 1, "comeInBird": 2, "moveJar": 3, "goOutBird": 4})

# The rabbit: the first jump across the floor, then the rabbit on the table.
sym("Mc_Rabbitjumplefttorightforfirstrab_87", [*shape(d_rabbit(), keyframes=[{"frame": 2, "x": 0}, {"frame": 10, "x": 40, "y": -40}, {"frame": 20, "x": 80, "y": 0},
                                                                             {"frame": 30, "x": 120, "y": -40}, {"frame": 40, "x": 160, "y": 0}, {"frame": 50, "x": 200, "y": -40}, {"frame": 60, "x": 240, "y": 0}])], frames=63)
sym("Mc_Rabbitjumpleftforstep1_375", [*shape(d_rabbit(), x=-80, y=120, keyframes=[{"frame": 10, "x": -60, "y": 60}, {"frame": 20, "x": -40, "y": 0}, {"frame": 30, "x": -20, "y": -20}, {"frame": 40, "x": 0, "y": 0}])], frames=47, labels={"jumpPlay": 2})
sym("Mc_rabbit_Take_Tomato_380", [*shape(d_rabbit() + tomato(68, 30, 8))], frames=7)
sym("Mc_rabbit_New_Animation_376", [*shape(d_rabbit() + tomato(68, 30, 8), keyframes=[{"frame": 4, "y": -6}, {"frame": 8, "y": 0}])], frames=12)
sym("Mc_rabbit_EatingTomatoes_378", [*shape(d_rabbit()), *shape(tomato(68, 30, 8), keyframes=[{"frame": 15, "scale": 0.7}, {"frame": 30, "scale": 0.4}, {"frame": 45, "alpha": 0}])], frames=52)
sym("Mc_OutDoorBunny_379", [*shape(d_rabbit(), keyframes=[{"frame": 6, "x": -40, "y": -20}, {"frame": 12, "x": -90, "y": 40}, {"frame": 18, "x": -160, "y": 140}])], frames=23)
sym("Rab1_Kitchen", [
    inst("rab", "Mc_Rabbitjumpleftforstep1_375", 0, 0, frames=2, mouseEnabled=False),
    *shape(d_rabbit(), frames=3),
    inst("take", "Mc_rabbit_Take_Tomato_380", 0, 0, frames=4, mouseEnabled=False),
    inst("play", "Mc_rabbit_New_Animation_376", 0, 0, frames=5, mouseEnabled=False),
    inst("eat", "Mc_rabbit_EatingTomatoes_378", 0, 0, frames=6, mouseEnabled=False),
    inst("out", "Mc_OutDoorBunny_379", 0, 0, frames=7, mouseEnabled=False),
], frames=7, labels={"blank": 1, "tableJump": 2, "normal": 3, "takeFrmBaby": 4, "play": 5, "eating": 6, "goOut": 7})

# The sun that comes out at the end.
sym("Symbol14_126", [*shape(d_sun(0, 0), y=80, alpha=0, keyframes=[{"frame": 2, "alpha": 0.3, "y": 60}, {"frame": 8, "alpha": 0.6, "y": 40}, {"frame": 14, "alpha": 1, "y": 20}, {"frame": 20, "y": 0}])], frames=27)

# The farming book: it opens, seven page turns, it closes.
PAGES = [("nextSec", 2, 22), ("nextThird", 24, 43), ("nextFourth", 45, 63), ("nextFifth", 65, 84), ("nextSix", 86, 105), ("nextSeven", 107, 126), ("nextEight", 128, 155)]
sym("PageButton_Kitchen", [*shape([{"circle": [22, 22, 22], "fill": "#FF7043", "lineColor": "#FFFFFF", "lineWidth": 3},
                                  {"polygon": [[14, 10], [34, 22], [14, 34]], "fill": "#FFFFFF"}])])
page_pics = [
    [pic("🍅", 120, 120, 120)],
    [{"ellipse": [50, 150, 140, 50], "fill": "#795548"}, pic("🫘", 50, 120, 150, "seeds")],
    [{"ellipse": [50, 170, 140, 40], "fill": "#795548"}, pic("🌱", 90, 120, 130, "sprout")],
    [pic("💧", 60, 60, 80, "water"), pic("🌱", 90, 140, 140)],
    [pic("☀️", 80, 60, 70, "sun"), pic("🌿", 100, 150, 150)],
    [pic("🌿", 110, 120, 120), pic("🍅", 40, 100, 130), pic("🍅", 40, 150, 110)],
    [pic("🧺", 110, 120, 140, "basket"), pic("🍅", 40, 95, 95), pic("🍅", 40, 140, 95)],
    [pic("🍅", 90, 80, 120), pic("🍅", 90, 170, 120), pic("💚", 50, 125, 50)],
]
pages = [{"shape": [{"rect": [0, 0, 460, 300], "fill": "#FFF8E1", "lineColor": "#8D6E63", "lineWidth": 3}, {"rect": [228, 0, 4, 300], "fill": "#BCAAA4"}]}]
page_names = ["cultivatorMc", "trowelMc", "waterCanMc", "fertilizerMc", "soilPacketMc", "cageSetMc"]
rest = [1, 22, 43, 63, 84, 105, 126, 155]
for i, fig in enumerate(page_pics):
    first = rest[i]
    last = rest[i + 1] - 1 if i + 1 < len(rest) else 155
    pages.extend(shape(fig, x=110, y=20, frames=[first, last] if first != last else first))
for i, (btn, lab, stop) in enumerate(PAGES):
    first = 1 if i == 0 else PAGES[i - 1][2]
    last = stop - 1
    pages.append(inst(btn, "PageButton_Kitchen", 400, 246, frames=[first, last], mouseChildren=False))
for i, nm in enumerate(page_names):
    pages.append(inst(nm, "PageDot_Kitchen", 30 + i * 16, 270, frames=[rest[i + 1], 155], mouseEnabled=False))
sym("PageDot_Kitchen", [{"circle": [0, 0, 5], "fill": "#8D6E63"}])
sym("Mc_TOMATOFARMINGBOOKOPEN_419", pages, frames=155, labels={b: l for b, l, _s in PAGES})
sym("Baby_Book_Open_1_416", [
    *shape(d_book(0, 0), x=200, y=120, scale=1.0, frames=[2, 8], keyframes=[{"frame": 4, "scale": 2}, {"frame": 6, "scale": 3}]),
    inst("bookPages", "Mc_TOMATOFARMINGBOOKOPEN_419", 0, 0, frames=[9, 11]),
    *shape(d_book(0, 0), x=200, y=120, frames=[12, 23], keyframes=[{"frame": 16, "scale": 2}, {"frame": 20, "scale": 1}]),
], frames=24, labels={"secPage": 12})

# Scenery.
sym("OutsideTable_Kitchen", [*shape([pic("🪴", 50, 18, 26, "plant")])])
sym("Chair_Kitchen", [*shape([pic("🪑", 150, 75, 80, "chair")])])
sym("Book_Kitchen", [*shape(d_book())])
# The small farming book on the shelf, open at the page of the level read.
sym("SmallBook_Kitchen", [*shape([pic("📖", 40, 0, 0, "book")]), *shape([pic("🍅", 14, -8, -2)], frames=1), *shape([pic("🌱", 14, 8, -2)], frames=2)],
    frames=2, labels={"1st": 1, "2nd": 2})
sym("Paper_Kitchen", [*shape([{"rect": [0, 0, 46, 30], "fill": "#E0F7FA", "lineColor": "#80DEEA"}, {"circle": [40, 24, 8], "fill": "#B2EBF2", "lineColor": "#00838F"}])])
sym("Needle_Table_Kitchen", [*shape(d_needle())])
sym("Jar4_Kitchen", [*shape(d_jar(0, 0, False))], labels={"normal": 1})
sym("Strainer_Kitchen", [*shape(d_strainer())])
# Level 2's props. The oil bottle: full (takes taps), gone while carried, and
# half empty after the pour.
sym("Mc_Liquidbottle_359", [*shape(d_oil(), frames=1), *shape(d_oil(), frames=3, alpha=0.55)], frames=3, labels={"secFrame": 3})
# The tomato juice: full, carried off, and the empty glass after the drink.
sym("juiceTomato_411", [*shape(d_juice(), frames=1),
                        *shape([{"polygon": [[0, 0], [26, 0], [22, 40], [4, 40]], "fill": "#FFFFFF", "lineColor": "#B71C1C", "lineWidth": 2}], frames=3)],
    frames=3, labels={"normalBlank": 3})
# The paper envelope; at "dropSeedsNew" the seeds fall into it.
sym("MC_Dropseeds_109", [*shape(d_seeds(8, -40), keyframes=[{"frame": 10, "y": 10}, {"frame": 20, "y": 30}, {"frame": 28, "y": 40, "alpha": 0}]),
                         *shape(d_envelope())], frames=33)
sym("paperenvelop_108", [*shape(d_envelope(), frames=1), inst("dropSeeds", "MC_Dropseeds_109", 0, 0, frames=2, mouseEnabled=False)],
    frames=2, labels={"dropSeedsNew": 2})
# The message card: night over the kitchen window, then the next morning.
card = [{"roundRect": [-110, -70, 220, 140], "radius": 14, "fill": "#FFFDE7", "lineColor": "#F9A825", "lineWidth": 3}]
sym("Mc_PachAnimation_420", [
    *shape(card + [{"rect": [-60, -45, 120, 90], "fill": "#283593"}, pic("🌙", 50, -10, -10, "night"), pic("⭐", 18, 35, -25)],
          frames=[1, 9], scale=0.3, keyframes=[{"frame": 4, "scale": 0.7}, {"frame": 7, "scale": 1}]),
    *shape(card + [{"rect": [-60, -45, 120, 90], "fill": "#81D4FA"}, pic("☀️", 56, 0, -5, "morning")],
          frames=[10, 35], keyframes=[{"frame": 30, "scale": 1}, {"frame": 34, "scale": 0.4, "alpha": 0.3}]),
], frames=35, labels={"fr_sectimeDays": 10})
# The oil cup: empty (the pour plays in its `cup`), the seeds in the oil, the oil.
sym("Mc_Bowl_352", [*shape(d_oilcup(), frames=[1, 12]),
                    *shape(d_oil(14, -52), frames=[2, 36], rotation=0, keyframes=[{"frame": 8, "rotation": 40}, {"frame": 30, "rotation": 40}, {"frame": 36, "rotation": 0}]),
                    *shape(d_oilcup(oil=True), frames=[13, 39])], frames=39)
sym("CupEnd_Kitchen", [inst("cup", "Mc_Bowl_352", 0, 0, frames=1, mouseEnabled=False),
                       *shape(d_oilcup(oil=True, seeds=True), frames=2), *shape(d_oilcup(oil=True), frames=3)],
    frames=4, labels={"blank": 4})
# The seed plate: empty, the rinsed seeds drying, the oiled seeds.
sym("LastPlate_Kitchen", [*shape(d_plate(), frames=1), *shape(d_plate() + d_seeds(20, 8, 6), frames=2),
                          *shape(d_plate() + [{"ellipse": [14, 5, 42, 14], "fill": "#FFD54F", "fillAlpha": 0.6}] + d_seeds(20, 8, 6), frames=3)], frames=3)
sym("WaterTap_Kitchen", [*shape([{"rect": [0, 0, 12, 30], "fill": "#90A4AE", "lineColor": "#455A64"}, {"rect": [0, 0, 40, 10], "fill": "#90A4AE", "lineColor": "#455A64"},
                                 {"rect": [12, -8, 16, 8], "fill": "#E53935"}]),
                         *shape([{"rect": [30, 10, 6, 60], "fill": "#4FC3F7", "fillAlpha": 0.8}], frames=2,
                                keyframes=[{"frame": 2, "alpha": 1}])], frames=2)
sym("Mc_Seeds_p_out_75", [*shape(d_jar(0, 0, water=False) + d_seeds(4, 36)),
                          *shape(d_wrap(-9, -10), keyframes=[{"frame": 4, "y": -20, "alpha": 0.6}, {"frame": 8, "y": -40, "alpha": 0}])], frames=8)
# The glass tips at her mouth: it turns about its own middle.
sym("Babynormal__DrinkingJuice_260", shape(d_juice(-13, -20)[:2], x=120, y=120,
                                           keyframes=[{"frame": 10, "x": 100, "y": 80, "rotation": -30}, {"frame": 40, "x": 100, "y": 80, "rotation": -60},
                                                      {"frame": 50, "x": 120, "y": 120, "rotation": 0}]), frames=52)
anim_clip("Babyyeah_285", 13, [pic("🎉", 40, 60, -20)])
sym("Basin_Kitchen", [*shape([{"rect": [0, 70, 190, 100], "fill": "#BCAAA4", "lineColor": "#6D4C41", "lineWidth": 2},
                              {"ellipse": [10, 62, 100, 22], "fill": "#E1F5FE", "lineColor": "#78909C", "lineWidth": 3}])])

# The bubble and its hint pictures, one per request of level 1.
HINTS = {
    "wantIpad": d_ipad(-28, -20),
    "wantTomBook": d_book(-25, -18),
    "wantTomaBox": d_basket(-30, -18),
    "clickForTommatto": tomato(0, 0, 16),
    "clickMeFrTomm": d_rabbit(-50, -22) + tomato(20, 10, 9),
    "wantCupBoardMc": d_board(-45, -15),
    "wantTomCutting": tomato(0, 0, 14) + d_board(-45, 10),
    "wantTomCutting1": tomato(0, 0, 14) + d_board(-45, 10),
    "wantKnife": d_knife(-30, -8),
    "wantSpoon": d_spoon(-26, -7),
    "wantParrot": d_parrot(-20, -36),
    "wantGuava": d_guava(-17, -14),
    "wantJar": d_jar(-17, -20),
    "wantDabba": d_bowl(-28, -12),
    "wantBeeWaterCup": d_cup(-15, -14),
    "wantPaperTray1": d_wrap(-26, -8),
    "wantNiddleGlass": d_needle(-10, -24) + d_jar(-17, -14),
    "wantJarFrWindow": d_jar(-45, -22) + [pic("🪟", 50, 28, 0, "window")],
    "pickMeFrWindow": [pic("🪟", 60, 0, 0, "window")],
    # Level 2.
    "wantWindowJar": d_jar(-17, -24, water=False) + d_seeds(-13, 12),
    "clickOnJarFrOpen": d_jar(-17, -16, water=False) + d_wrap(-26, -26) + [pic("👆", 26, 40, 10)],
    "clickMeFrWash": [pic("🚰", 50, -20, 0, "tap"), pic("👆", 26, 30, 10)],
    "wantStrainer": d_strainer(-34, -12),
    "wantDropJar": d_jar(-40, -30, water=False) + d_seeds(-36, 6) + d_strainer(4, 10),
    "wantWaterTap": [pic("🚰", 56, 0, 0, "tap")],
    "wantDrySeeds": d_plate(-35, 6) + d_seeds(-15, 12, 6) + [pic("☀️", 26, 30, -20)],
    "wantChair": [pic("🪑", 56, 0, 0, "chair")],
    "wantJuice": d_juice(-13, -18),
    "wantOilMc": d_oil(-13, -24),
    "wantSeedsFrOil": d_seeds(-40, -4, 6) + d_oilcup(0, -16, oil=True),
    "wantOilSeeds": d_oilcup(-50, -16, oil=True, seeds=True) + d_plate(2, 0),
    "wantPaperEnvolpe": d_envelope(-22, -15),
    "wantEndSeeds": d_seeds(-44, -4, 6) + d_envelope(0, -15),
    # Level 6.
    "wantTommatoesForWater": tomato(-24, 0, 12) + [pic("🪣", 44, 26, 4, "bucket")],
    "wantWaterTomm": tomato(-20, -6, 12) + [pic("💧", 20, -2, 14), pic("🧺", 40, 28, 6)],
    "wantTommatoes": tomato(0, -10, 12) + d_board(-45, 6),
    "wantKnifeSt4": d_knife(-30, -8),
    "wantCutTomm": [pic("🍅", 26, -28, 0)] + d_blender(4, -30, scale=0.5),
    "wantAppleBottle": d_vinegar(-12, -24),
    "wantChoppedCarrot": d_bowlOf("🥕", -28, -14),
    "wantChppdCerely": d_bowlOf("🥬", -28, -14),
    "wantIceBowl": d_bowlOf("🧊", -28, -14),
    "weantSauceBott": d_sauce(-12, -24),
    "wantLid": d_lid(-26, -6),
    "wantMixtureOn": d_blender(-16, -34, scale=0.6) + [pic("👆", 24, 28, 14)],
    "wantGlinder": d_blender(-40, -34, scale=0.6) + [pic("🥛", 26, 30, 8)],
    "wantJuiceGlass": d_redglass(-13, -20),
}
# Requests asked where the bubble is mirrored: their pictures are mirrored
# back so that they read the right way round.
FLIPPED = {"wantKnife": (1, -1), "wantKnifeSt4": (-1, -1)}
for rid in ("wantWindowJar", "clickOnJarFrOpen", "clickMeFrWash", "wantDropJar", "wantWaterTap", "wantDrySeeds", "wantChair"):
    FLIPPED[rid] = (-1, 1)
def bbox(figs):
    """The box of a drawing's figures and pictures (a picture is a little wider than high)."""
    xs, ys = [], []
    for f in figs:
        if "picture" in f:
            w, h = f["size"] * 1.15, f["size"]
            xs += [f["x"] - w / 2, f["x"] + w / 2]
            ys += [f["y"] - h / 2, f["y"] + h / 2]
        elif "circle" in f:
            x, y, r = f["circle"]
            xs += [x - r, x + r]
            ys += [y - r, y + r]
        elif "polygon" in f:
            xs += [p[0] for p in f["polygon"]]
            ys += [p[1] for p in f["polygon"]]
        else:
            x, y, w, h = next(f[k] for k in ("rect", "roundRect", "ellipse") if k in f)
            xs += [x, x + w]
            ys += [y, y + h]
    return min(xs), min(ys), max(xs), max(ys)


# Each request's picture, centred in the cloud and as large as the cloud holds.
PICTURE_BOX = (104, 66)
hint_labels = {}
hint_children = []
for i, (rid, figs) in enumerate(HINTS.items(), start=2):
    hint_labels[rid] = i
    sx, sy = FLIPPED.get(rid, (1, 1))
    x0, y0, x1, y1 = bbox(figs)
    k = round(min(PICTURE_BOX[0] / (x1 - x0), PICTURE_BOX[1] / (y1 - y0), 1.8), 3)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    sym("HintPicture_" + rid + "_Kitchen", shape(figs))
    hint_children.append(inst("hint_" + rid, "HintPicture_" + rid + "_Kitchen", round(-cx * k * sx, 2), round(-4 - cy * k * sy, 2),
                              scaleX=k * sx, scaleY=k * sy, frames=i))
sym("BubbleHints_Kitchen", hint_children, frames=len(HINTS) + 1, labels=hint_labels)
# The bubble hangs below its placement point, its cloud's top 8 units under
# it, so that no placement reaches up into the HUD; its tail trails to the
# lower left, towards the heroine who asks.
CLOUD_Y = 64
sym("Mc_Hint0_457", [
    inst("cloud", "ThoughtCloud", 0, CLOUD_Y, frames=[2, 3]),
    inst("tail", "ThoughtTail", 0, CLOUD_Y, frames=[2, 3]),
    {"name": "hint", "symbol": "BubbleHints_Kitchen", "x": 0, "y": CLOUD_Y, "visible": False, "keyframes": [{"frame": 2, "visible": True}]},
], frames=3, labels={"canAct": 3})


# ---------------------------------------------------------------- the layout
# The drop and tap zones of both layouts, in stage units (x, y, width, height),
# each over the picture it stands for.
ZONES = {
    # Layout 1: the table, the shelves, the wash basin and the window.
    "hitTomBox": (95, 240, 75, 55),
    "hitBoradPlate": (200, 250, 100, 48),
    "hitBoardTom": (200, 240, 100, 58),
    "hitBook": (375, 240, 60, 55),
    "hitGuavaPlace": (404, 200, 68, 92),
    "hitDabbaPlace": (385, 236, 56, 58),
    "hitBeeWaterCup": (306, 252, 42, 40),
    "hitNeedle2Place": (412, 64, 36, 100),
    "hitUpPlastic": (322, 100, 146, 36),
    "hitDabbaPlace2": (590, 68, 190, 184),
    "hitBaby1Place": (590, 68, 190, 184),
    "hitDabbaPlace3": (606, 240, 60, 60),
    "hitStainerPlace": (532, 252, 80, 40),
    "hitWaterTap": (540, 246, 52, 48),
    "hitBabyPlace": (180, 150, 140, 140),
    "hitCupEnd": (316, 250, 52, 46),
    "hitEnvlopePlace": (108, 92, 48, 46),
    "hitEnvlope1Plcae": (376, 246, 54, 46),
    # Layout 2: the counter with the blender.
    "hitPickTommatos": (10, 258, 76, 74),
    "hitPrevBasket": (10, 258, 76, 74),
    "hitWaterBucketPlace": (100, 254, 82, 80),
    "hitWaterTomPlace": (100, 254, 82, 80),
    "hitCutterPlace": (205, 286, 100, 48),
    "hitKnife": (208, 334, 76, 36),
    "hitCutterUpper": (548, 206, 84, 128),
    "hitUpGlinder": (548, 206, 84, 128),
    "hitOnButtons": (552, 296, 76, 38),
    "hitBlackLid": (634, 306, 64, 30),
    "hitGlassNew": (692, 282, 44, 52),
}


def centre(zone):
    x, y, w, h = ZONES[zone]
    return (x + w / 2, y + h / 2)


# The hint hand: an arrow whose tip stands in the zone of each label.
HAND = {
    "bookLbl": "hitBook", "tomBoxLbl": "hitTomBox", "boradPlateLbl": "hitBoradPlate", "tomPlaceLbl": "hitBoardTom",
    "guvhaLbl": "hitGuavaPlace", "dabbaPlaceLbl": "hitDabbaPlace", "BeeWaterCupLbl": "hitBeeWaterCup",
    "niddleGlassLbl": (412, 262), "plasticLbl": "hitUpPlastic", "dabbaPlace2Lbl": "hitDabbaPlace2",
    "dropBaby1Lbl": "hitBaby1Place", "dabbaPlace3Lbl": "hitDabbaPlace3", "tapWaterLbl": "hitWaterTap",
    "stainerLbl": "hitStainerPlace", "lastPlateLbl": "hitBoardTom", "dropBabyLbl": "hitBabyPlace", "endCupLbl": "hitCupEnd",
    "placeEnvoLbl": "hitEnvlope1Plcae",
    "tomAllLbl": "hitPickTommatos", "waterBacketLbl": "hitWaterBucketPlace", "prevBasketLbl": "hitPrevBasket",
    "cutterLbl": "hitCutterPlace", "cutterUpperLbl": "hitCutterUpper", "blackLidLbl": "hitBlackLid", "onBtnLbl": "hitOnButtons",
    "jugLbl": "hitUpGlinder", "glassSauceLbl": "hitGlassNew", "redJuiceLbl": "hitGlassNew",
}
hand_labels = {"blank": 1}
hand_children = []
for i, (lab, where) in enumerate(HAND.items(), start=2):
    hand_labels[lab] = i
    x, y = centre(where) if isinstance(where, str) else where
    # Near the top the hand points up from below, clear of the HUD.
    hand_children.append(inst("arrow", "HintArrowUp" if y < 130 else "HintArrow", x, y, frames=i))
sym("HintHand_Kitchen", hand_children, frames=len(HAND) + 1, labels=hand_labels)


def hit(name):
    x, y, w, h = ZONES[name]
    return inst(name, "HitArea_Kitchen", x, y, scaleX=w / 100, scaleY=h / 100, mouseChildren=False)


def hud(bubble_x, bubble_y):
    """The request bubble where it first stands, the hint hand, and the score, clock, bar and buttons,
    where every tomato level has them."""
    return [
        inst("bubble", "Mc_Hint0_457", bubble_x, bubble_y, mouseEnabled=False, mouseChildren=False),
        inst("hand1", "HintHand_Kitchen", 0, 0, mouseEnabled=False, mouseChildren=False),
        {"name": "scoreText", "text": "0", "x": 80, "y": 12, "width": 120, "height": 30, "size": 24, "color": "#1F4E79", "bold": True},
        {"name": "txtTime", "text": "04:00", "x": 660, "y": 12, "width": 120, "height": 30, "size": 24, "color": "#8A3A2A", "bold": True, "align": "right"},
        inst("gameBar", "GameBar_Brisvane", 240, 19, mouseEnabled=False, mouseChildren=False),
        inst("soundPannel", "SoundPannel_Brisvane", 580, 13, mouseEnabled=False, mouseChildren=False),
        inst("circleLogo", "QVLogo_Brisvane", 10, 420, scale=0.45),
        inst("btnPause", "Mc_pausebuttoncopy_426", 730, 410, mouseChildren=False),
    ]


def loose(name, symbol, x, y):
    return inst(name, symbol, x, y, mouseChildren=False)


def twin(name, symbol):
    return inst(name, symbol, -300, 40, mouseEnabled=False, mouseChildren=False)


# Places where a thing goes, drawn faintly until it is there.
sym("Spot_Kitchen", [{"ellipse": [0, 0, 100, 30], "fill": "#8D6E63", "fillAlpha": 0.25, "lineColor": "#8D6E63", "lineAlpha": 0.6, "lineWidth": 2}])
sym("TomatoPile_Kitchen", [*shape(tomato(14, 14, 10) + tomato(38, 16, 10) + tomato(26, 2, 10))])
sym("Stool_Kitchen", [*shape([{"roundRect": [0, 0, 90, 14], "radius": 5, "fill": "#A1887F", "lineColor": "#5D4037", "lineWidth": 2},
                              {"rect": [10, 14, 10, 48], "fill": "#8D6E63"}, {"rect": [70, 14, 10, 48], "fill": "#8D6E63"}])])


def spot(name, x, y, w, h):
    return inst(name, "Spot_Kitchen", x, y, scaleX=w / 100, scaleY=h / 30, mouseEnabled=False, mouseChildren=False)


layout1 = [
    {"name": "wall", "rect": [0, 0, 800, 400], "fill": "#FFF3E0"},
    {"name": "floor", "rect": [0, 400, 800, 80], "fill": "#D7CCC8"},
    {"name": "windowFrame", "shape": [{"rect": [590, 70, 190, 170], "fill": "#B3E5FC", "lineColor": "#795548", "lineWidth": 6},
                                      {"rect": [682, 70, 6, 170], "fill": "#795548"}, {"rect": [570, 236, 230, 16], "fill": "#A1887F"}]},
    inst("sunAnim", "Symbol14_126", 640, 110),
    {"name": "shelf", "shape": [{"rect": [10, 130, 200, 10], "fill": "#8D6E63"}, {"rect": [10, 215, 200, 10], "fill": "#8D6E63"}]},
    inst("chairMc", "Chair_Kitchen", 175, 140, mouseEnabled=False, mouseChildren=False),
    inst("baby", "Baby_Kitchen", 185, 162),
    {"name": "table", "shape": [{"rect": [90, 290, 380, 20], "fill": "#A1887F", "lineColor": "#5D4037", "lineWidth": 2},
                                {"rect": [110, 310, 16, 100], "fill": "#8D6E63"}, {"rect": [434, 310, 16, 100], "fill": "#8D6E63"}]},
    inst("stool", "Stool_Kitchen", 668, 338, mouseEnabled=False, mouseChildren=False),
    inst("baby1", "Baby1_Kitchen", 648, 140),
    inst("baby2", "Baby2_Kitchen", 450, 160, mouseChildren=False),
    inst("basin", "Basin_Kitchen", 470, 230, mouseEnabled=False, mouseChildren=False),
    inst("waterTap", "WaterTap_Kitchen", 585, 262, scaleX=-1, mouseEnabled=False, mouseChildren=False),
    inst("outsideTableMc", "OutsideTable_Kitchen", 12, 340, mouseEnabled=False, mouseChildren=False),
    inst("hwTomBookMc", "SmallBook_Kitchen", 40, 175, mouseEnabled=False, mouseChildren=False),
    inst("tomatoCrate", "TomatoPile_Kitchen", 100, 265, mouseEnabled=False, mouseChildren=False),
    spot("boardSpot", 205, 278, 90, 14),
    spot("jarSpot", 387, 280, 50, 12),
    spot("jarSpot2", 610, 284, 52, 12),
    spot("envelopeSpot", 380, 280, 48, 12),
    inst("stainer", "Strainer_Kitchen", 222, 96, mouseChildren=False),
    inst("oilMc", "Mc_Liquidbottle_359", 20, 82, mouseChildren=False),
    inst("juice", "juiceTomato_411", 72, 90, mouseChildren=False),
    inst("envelop", "paperenvelop_108", 110, 100, mouseChildren=False),
    inst("cuttAnimNewMc", "Plate_Kitchen", 205, 262),
    inst("lastPlate", "LastPlate_Kitchen", 215, 266, mouseEnabled=False, mouseChildren=False),
    inst("envelop1", "paperenvelop_108", 382, 255, mouseEnabled=False, mouseChildren=False),
    inst("cupEnd", "CupEnd_Kitchen", 320, 256, mouseEnabled=False, mouseChildren=False),
    inst("tomCuttingBoard", "MC_Tray_334", 205, 262),
    inst("tomCuttingAnim", "TomCutting_Kitchen", 205, 248),
    inst("book", "Book_Kitchen", 380, 250),
    inst("paperTray", "Paper_Kitchen", 148, 262),
    inst("needle", "Needle_Table_Kitchen", 440, 276),
    inst("cup", "Cup_Kitchen", 312, 258),
    inst("cup1", "Cup1_Kitchen", 312, 258, mouseChildren=False),
    inst("guava1", "Guava1_Kitchen", 430, 262, mouseEnabled=False, mouseChildren=False),
    inst("jar1", "Mc_Jar_59", 395, 242),
    inst("jar2", "Mc_Jar_59", 600, 188),
    inst("jar3", "Mc_Jar_59", 618, 248),
    inst("jar4", "Jar4_Kitchen", 618, 248),
    # Loose objects on the shelves and the table.
    loose("iPad", "Item_iPad_Kitchen", 330, 247),
    loose("basket", "Item_basket_Kitchen", 15, 85),
    loose("basket1", "basketwithtomato_94", 100, 245),
    loose("knife", "Mc_Knife_82", 15, 198),
    loose("spoon", "scoop_p_366", 62, 202),
    loose("jar", "Item_jar_Kitchen", 112, 160),
    loose("dabba", "Item_dabba_Kitchen", 72, 98),
    loose("paperTray1", "plsticwrapr_76", 148, 276),
    loose("guava", "Mc_Guava_100", 165, 196),
    loose("cupBoardMc", "Item_cupBoardMc_Kitchen", 128, 98),
    inst("rab1", "Rab1_Kitchen", 320, 240),
    inst("rab", "Mc_Rabbitjumplefttorightforfirstrab_87", -90, 400, mouseEnabled=False, mouseChildren=False),
    inst("birdP", "Bird_Still_Kitchen", 412, 196),
    inst("birdP2", "Bird_Still_Kitchen", 412, 196),
    inst("birdP3", "Bird_P3_Kitchen", 412, 196, mouseEnabled=False, mouseChildren=False),
    inst("bird1", "Bird1_Kitchen", 600, 96, mouseEnabled=False, mouseChildren=False),
    inst("birdP1", "Bird_P1_Kitchen", 412, 196, mouseChildren=False),
    # Drop and tap zones, above what they cover.
    *[hit(n) for n in ("hitTomBox", "hitBoradPlate", "hitBoardTom", "hitBook", "hitGuavaPlace", "hitDabbaPlace", "hitBeeWaterCup",
                       "hitNeedle2Place", "hitUpPlastic", "hitDabbaPlace2", "hitBaby1Place", "hitDabbaPlace3", "hitStainerPlace",
                       "hitWaterTap", "hitBabyPlace", "hitCupEnd", "hitEnvlopePlace", "hitEnvlope1Plcae")],
    # The farming book opens over the kitchen.
    inst("babyBook", "Baby_Book_Open_1_416", 170, 60),
    *hud(434.35, 61.15),
    twin("DiPad", "Twin_DiPad_Kitchen"), twin("Dbasket", "Twin_Dbasket_Kitchen"), twin("Dbasket1", "Twin_Dbasket1_Kitchen"),
    twin("Dknife", "Twin_Dknife_Kitchen"), twin("Dspoon", "Twin_Dspoon_Kitchen"), twin("Djar", "Twin_Djar_Kitchen"),
    twin("Ddabba", "Twin_Ddabba_Kitchen"), twin("DpaperTray1", "Twin_DpaperTray1_Kitchen"), twin("Dguava", "Twin_Dguava_Kitchen"),
    twin("DcupBoardMc", "Twin_DcupBoardMc_Kitchen"), twin("Dbook", "Twin_Dbook_Kitchen"), twin("Dparrot", "Twin_Dparrot_Kitchen"),
    twin("DwaterBeeBowl", "Twin_DwaterBeeBowl_Kitchen"), twin("Dneedle", "Twin_Dneedle_Kitchen"), twin("DfillJars", "Twin_DfillJars_Kitchen"),
    twin("Dbaby", "DBaby_Kitchen"),
    twin("Dstainer", "Twin_Dstainer_Kitchen"), twin("Djuice", "Twin_Djuice_Kitchen"), twin("DoilMc", "Twin_DoilMc_Kitchen"),
    twin("Dseeds", "Twin_Dseeds_Kitchen"), twin("DEnvolepe", "Twin_DEnvolepe_Kitchen"),
    inst("messageMc", "Mc_PachAnimation_420", 400, 220, mouseChildren=False),
    inst("levelUp", "Levelup_431", 0, 0),
    inst("bigHand", "bighandprog_4", -300, 0, mouseEnabled=False, mouseChildren=False),
]
for c in layout1:
    c["frames"] = 1

# ---------------------------------------------------------------- level 6: layout 2, the kitchen with the blender
BEFORE6 = set(S)
anim_clip("Bab_Thumb_well_donenweewew_327", 19, [pic("👍", 34, 130, 40), pic("✨", 24, 150, 10)])
sym("Babynormal__Drinkingdgdfgdfgcopy_328", shape(d_redglass(-13, -20), x=120, y=120,
                                                  keyframes=[{"frame": 8, "x": 100, "y": 80, "rotation": -30}, {"frame": 28, "x": 100, "y": 80, "rotation": -60},
                                                             {"frame": 38, "x": 120, "y": 120, "rotation": 0}]), frames=40)
anim_clip("Baby_yumee_312", 12, [pic("✨", 30, 120, 10)])
anim_clip("Symbo_Yumee_313", 19, [pic("💕", 30, 20, 10)], moves=[{"frame": 7, "y": -6}, {"frame": 14, "y": -12, "alpha": 0.5}])
# The basket of tomatoes: dirty at the start, empty while they are carried,
# the washed ones back in it, empty again.
sym("TomBucket_Kitchen", [*shape([pic("🧺", 64, 32, 30, "basket")], frames=[1, 10]),
                          *shape([{"circle": [18, 8, 3], "fill": "#6D4C41"}, {"circle": [40, 4, 3], "fill": "#6D4C41"}] + tomato(20, 6, 10) + tomato(42, 4, 10), frames=2),
                          *shape(tomato(20, 6, 10) + tomato(42, 4, 10) + [pic("✨", 18, 56, -6)], frames=9)],
    frames=10, labels={"fullBucket": 2})
sym("MC_Watertub_576", [*shape([{"ellipse": [6, 6, 58, 16], "fill": "#4FC3F7", "fillAlpha": 0.9}], frames=[1, 6]),
                        *shape([{"ellipse": [6, 6, 58, 16], "fill": "#4FC3F7", "fillAlpha": 0.9}, pic("🪣", 70, 35, 26, "bucket")], frames=[7, 12],
                               keyframes=[{"frame": 9, "alpha": 0.6}, {"frame": 11, "alpha": 0.2}])], frames=12, labels={"midWater": 2, "nextFrame": 7})
sym("BucketWater_Kitchen", [*shape([pic("🪣", 70, 35, 26, "bucket")], frames=[1, 2]),
                            inst("mc", "MC_Watertub_576", 0, 0, frames=[1, 2], mouseEnabled=False),
                            *shape(tomato(24, 10, 9) + tomato(44, 12, 9) + [pic("💧", 16, 34, -4)], frames=2)], frames=3, labels={"blank": 3})
sym("Tom_Kitchen", [*shape(tomato(0, 0, 12), frames=1), inst("cut", "MC_TomatoesCuting_404", -45, -10, frames=2, mouseEnabled=False)], frames=2)
sym("CuttingBoard_Kitchen", [*shape(d_board(), frames=1), inst("leave", "MC_TrayDisappulta_372", 0, 0, frames=2, mouseEnabled=False)],
    frames=3, labels={"disApperaPlate": 2, "blank": 3})
# The ingredients: each full until its request takes it, empty after the pour.
sym("Mc_Ricevinegargf_584", [*shape(d_vinegar(), frames=1), *shape(d_vinegar(), frames=3, alpha=0.45)], frames=3)
sym("Mc_Hint_carrot_hint_583", [*shape(d_bowlOf("🥕"), frames=1), *shape(d_bowlOf("🥕", full=False), frames=2)], frames=2)
sym("Bowl_Celery_Kitchen", [*shape(d_bowlOf("🥬"), frames=1), *shape(d_bowlOf("🥬", full=False), frames=2)], frames=2)
sym("Ice_Kitchen", [*shape([pic("🧊", 26, 28, 6)])])
sym("Mc_Hint_ice_hint_582", [inst("ice", "Ice_Kitchen", 0, 0, frames=1, mouseEnabled=False), *shape(d_bowlOf("🧊", full=False))], frames=2)
sym("Sauce_Kitchen", [*shape(d_sauce())])
# The blender: its frames follow the ingredients in; `mc` plays each drop.
def drop_clip(name, frames, figs):
    return sym(name, [*shape(figs, keyframes=[{"frame": 2, "y": 0}, {"frame": max(3, frames - 2), "y": 60, "alpha": 0.2}])], frames=frames)
sym("Mc_d_595", [*shape(tomato(30, -30, 10), frames=[2, 5], keyframes=[{"frame": 3, "alpha": 0.6}, {"frame": 5, "alpha": 0.2}])], frames=5)
sym("Mc_Miniblender_01_597", [*shape([pic("🍅", 24, 30, -30)], frames=[2, 4], keyframes=[{"frame": 3, "y": 10}, {"frame": 4, "y": 40, "alpha": 0.3}])], frames=4)
drop_clip("Mc_Miniblender_02_603", 19, d_vinegar(20, -60))
drop_clip("Mc_Miniblender_Drop_Carrot_606", 10, [pic("🥕", 26, 30, -30)])
drop_clip("Mc_Miniblender_Drop_celer_607", 9, [pic("🥬", 26, 30, -30)])
drop_clip("Mc_Miniblender_Drop_Ice_608", 9, [pic("🧊", 26, 30, -30)])
drop_clip("Mc_Miniblender_Drop_021_609", 18, d_sauce(18, -60))
# The blender's jug on its base: still, running (F2 to F8), taken off (F3
# and later), back empty after the pour (F4).
sym("Mc_Miniblender_611", [
    *shape(d_blender_base(), name="base"),
    *shape(d_blender(0, 0, lid=False, base=False), frames=[1, 2]),
    *shape(d_blender(0, 0, lid=False, juice=True, base=False), frames=[5, 8], keyframes=[{"frame": 6, "x": 2}, {"frame": 7, "x": -2}, {"frame": 8, "x": 0}]),
    *shape(d_blender(0, 0, lid=False, base=False), frames=4),
], frames=8)
fills = {3: d_vinegar(18, 40, ), 4: [pic("🥕", 22, 30, 60)], 5: [pic("🥬", 22, 30, 58)], 6: [pic("🧊", 22, 30, 56)], 7: d_sauce(18, 40)}
blender_children = [inst("mixer", "Mc_Miniblender_611", 0, 0, mouseEnabled=False)]
blender_children += [*shape(tomato(30, 66, 9), frames=[3, 8])]
blender_children += [*shape([{"polygon": [[6, 50], [54, 50], [52, 78], [8, 78]], "fill": "#EF9A9A", "fillAlpha": 0.9}], frames=[5, 8])]
blender_children += [
    inst("mc", "Mc_d_595", 0, 0, frames=1, mouseEnabled=False),
    inst("mc", "Mc_Miniblender_01_597", 0, 0, frames=2, mouseEnabled=False),
    inst("mc", "Mc_Miniblender_02_603", 0, 0, frames=3, mouseEnabled=False),
    inst("mc", "Mc_Miniblender_Drop_Carrot_606", 0, 0, frames=4, mouseEnabled=False),
    inst("mc", "Mc_Miniblender_Drop_celer_607", 0, 0, frames=5, mouseEnabled=False),
    inst("mc", "Mc_Miniblender_Drop_Ice_608", 0, 0, frames=6, mouseEnabled=False),
    inst("mc", "Mc_Miniblender_Drop_021_609", 0, 0, frames=7, mouseEnabled=False),
    inst("lid", "Lid_Kitchen", 80, 100, frames=[1, 7], mouseEnabled=False),
]
sym("Lid_Kitchen", [*shape(d_lid())])
blender_children.append(shape([{"roundRect": [-2, -8, 64, 10], "radius": 4, "fill": "#212121"}], frames=[8, 9])[0])
sym("Mc_G_594", blender_children, frames=9,
    labels={"cuttTommDrop": 2, "appleBottAnim": 3, "carrotAnim": 4, "chppdCerelyAnim": 5, "iceDropAnim": 6, "saouceDropAnim": 7,
            "mixtureSauceAnim": 8, "mixtureJuice": 9})
# The glass: resting, gone, coming in, filled from the jug.
sym("GlassContents_Kitchen", [*shape(d_redglass(0, 0, full=False), frames=1), *shape(d_redglass(0, 0, full=False), frames=2)], frames=2, labels={"end": 2})
sym("MC_Glass_Apper_414", [*shape(d_redglass(0, 0, full=False)[:1], alpha=0.2, keyframes=[{"frame": 5, "alpha": 0.6}, {"frame": 9, "alpha": 1}])], frames=10)
sym("Mc_Serving_drop_591", [*shape(d_redglass(0, 0, full=False)[:1], frames=[1, 10]), *shape(d_redglass(0, 0), frames=[11, 20]),
                            *shape(d_blender(-10, -120, scale=0.6, lid=False, juice=True), frames=[1, 18], rotation=0,
                                   keyframes=[{"frame": 6, "rotation": 20}, {"frame": 16, "rotation": 20}, {"frame": 18, "rotation": 0}])], frames=20)
sym("Glass_Kitchen", [inst("mc", "GlassContents_Kitchen", 0, 0, frames=1, mouseEnabled=False),
                      inst("appear", "MC_Glass_Apper_414", 0, 0, frames=3, mouseEnabled=False),
                      inst("pour", "Mc_Serving_drop_591", 0, 0, frames=4, mouseEnabled=False)],
    frames=4, labels={"normal": 1, "blank": 2, "appearGlass": 3, "jugDropAnim": 4})
# Twins of level 6.
sym("Twin_Dtommato_Kitchen", [*shape(tomato(-10, 0, 11) + tomato(10, -2, 11), frames=[1, 2]),
                              *shape(tomato(-10, 0, 11) + tomato(10, -2, 11) + [{"circle": [-14, -4, 3], "fill": "#6D4C41"}], frames=[3, 4])], frames=4)
sym("Twin_Dknife1_Kitchen", [*shape(d_knife(), x=-30, y=-8)], frames=2)
twin_symbol("Twin_DcutTomma_Kitchen", [{"ellipse": [0, 0, 20, 22], "fill": "#E53935", "lineColor": "#8E0000"}, {"ellipse": [24, 0, 20, 22], "fill": "#E53935", "lineColor": "#8E0000"},
                                       {"ellipse": [12, 14, 20, 22], "fill": "#E53935", "lineColor": "#8E0000"}], -22, -18)
twin_symbol("Twin_DappleBott_Kitchen", d_vinegar(), -13, -24)
twin_symbol("Twin_DcarrotBowl_Kitchen", d_bowlOf("🥕"), -28, -14)
twin_symbol("Twin_DcerelyBowl_Kitchen", d_bowlOf("🥬"), -28, -14)
twin_symbol("Twin_DiceBowl_Kitchen", d_bowlOf("🧊"), -28, -14)
twin_symbol("Twin_DSouceBottl_Kitchen", d_sauce(), -13, -24)
twin_symbol("Twin_DblackLid_Kitchen", d_lid(), -26, -6)
twin_symbol("Twin_Djug_Kitchen", d_blender(0, 0, lid=False, juice=True), -30, -60)
twin_symbol("Twin_DredTomJuice_Kitchen", d_redglass(), -13, -20)
sym("Counter_Kitchen", [*shape([{"rect": [0, 0, 800, 24], "fill": "#A1887F", "lineColor": "#5D4037", "lineWidth": 2},
                                {"rect": [0, 24, 800, 100], "fill": "#BCAAA4"}])])

layout2 = [
    {"name": "wall", "rect": [0, 0, 800, 400], "fill": "#E8F5E9"},
    {"name": "floor", "rect": [0, 400, 800, 80], "fill": "#D7CCC8"},
    {"name": "shelf", "shape": [{"rect": [70, 150, 380, 10], "fill": "#8D6E63"}]},
    {"name": "windowFrame", "shape": [{"rect": [690, 56, 100, 130], "fill": "#B3E5FC", "lineColor": "#795548", "lineWidth": 5},
                                      {"rect": [738, 56, 5, 130], "fill": "#795548"}]},
    inst("baby", "Baby_Kitchen", 405, 182),
    inst("counter", "Counter_Kitchen", 0, 330, mouseEnabled=False, mouseChildren=False),
    inst("rab1", "Rab1_Kitchen", 200, 240),
    inst("rab", "Mc_Rabbitjumplefttorightforfirstrab_87", -90, 400, mouseEnabled=False, mouseChildren=False),
    inst("bowl1", "Jar4_Kitchen", 430, 100, mouseEnabled=False, mouseChildren=False),
    inst("stainer", "Strainer_Kitchen", 380, 126, mouseChildren=False),
    inst("appleBott", "Mc_Ricevinegargf_584", 84, 102, mouseChildren=False),
    inst("carrotBowl", "Mc_Hint_carrot_hint_583", 130, 118, mouseChildren=False),
    inst("cerelyBowl", "Bowl_Celery_Kitchen", 196, 118, mouseChildren=False),
    inst("iceBowl", "Mc_Hint_ice_hint_582", 262, 118, mouseChildren=False),
    inst("SouceBottl", "Sauce_Kitchen", 334, 102, mouseChildren=False),
    inst("tomBucket", "TomBucket_Kitchen", 15, 267, mouseEnabled=False, mouseChildren=False),
    inst("bucketWater", "BucketWater_Kitchen", 105, 268, mouseEnabled=False, mouseChildren=False),
    inst("cuttngBoard", "CuttingBoard_Kitchen", 210, 300, mouseEnabled=False, mouseChildren=False),
    inst("tom1", "Tom_Kitchen", 228, 302, mouseEnabled=False, mouseChildren=False),
    inst("tom2", "Tom_Kitchen", 255, 302, mouseEnabled=False, mouseChildren=False),
    inst("tom3", "Tom_Kitchen", 282, 302, mouseEnabled=False, mouseChildren=False),
    inst("knife", "Mc_Knife_82", 214, 340, mouseChildren=False),
    inst("mixture", "Mc_G_594", 560, 220, mouseChildren=False),
    inst("glassNew", "Glass_Kitchen", 700, 290, mouseChildren=False),
    *[hit(n) for n in ("hitPickTommatos", "hitPrevBasket", "hitWaterBucketPlace", "hitWaterTomPlace", "hitCutterPlace", "hitKnife",
                       "hitCutterUpper", "hitUpGlinder", "hitOnButtons", "hitBlackLid", "hitGlassNew")],
    *hud(602.3, 82.5),
    twin("Dtommato", "Twin_Dtommato_Kitchen"), twin("Dknife1", "Twin_Dknife1_Kitchen"), twin("DcutTomma", "Twin_DcutTomma_Kitchen"),
    twin("DappleBott", "Twin_DappleBott_Kitchen"), twin("DcarrotBowl", "Twin_DcarrotBowl_Kitchen"), twin("DcerelyBowl", "Twin_DcerelyBowl_Kitchen"),
    twin("DiceBowl", "Twin_DiceBowl_Kitchen"), twin("DSouceBottl", "Twin_DSouceBottl_Kitchen"), twin("DblackLid", "Twin_DblackLid_Kitchen"),
    twin("Djug", "Twin_Djug_Kitchen"), twin("DredTomJuice", "Twin_DredTomJuice_Kitchen"),
    inst("levelUp", "Levelup_431", 0, 0),
    inst("bigHand", "bighandprog_4", -300, 0, mouseEnabled=False, mouseChildren=False),
]
for c in layout2:
    c["frames"] = 2
LEVEL6 = sorted(set(S) - BEFORE6)
sym("KitchenScene_Brisvane", layout1 + layout2, frames=2)

LEVEL2 = ["Held_Strainer_Kitchen", "Held_StrainerSeeds_Kitchen", "Babystnd3_4_Wid_Strainer_176", "Babystnd3_4_Dropseeds_183",
          "Babystnd3_4_Seedsrinseusingstrainer_184", "Babystnd_Thumb_Animation_Step2_187", "Mc_Zippan_172", "Mc_Liquidbottle_359",
          "juiceTomato_411", "MC_Dropseeds_109", "paperenvelop_108", "Mc_PachAnimation_420", "Mc_Bowl_352", "CupEnd_Kitchen",
          "LastPlate_Kitchen", "WaterTap_Kitchen", "Mc_Seeds_p_out_75", "Babynormal__DrinkingJuice_260", "Babyyeah_285", "Basin_Kitchen",
          "Twin_Dstainer_Kitchen", "Twin_Djuice_Kitchen", "Twin_DoilMc_Kitchen", "Twin_Dseeds_Kitchen", "Twin_DEnvolepe_Kitchen"]
HEADERS = [
    ("// Tomato level 1 on the kitchen scene: layout 1 (the table, the window and the wash basin)\n"
     "// with the heroines, the bubble, the farming book, the rabbit, the parrots, the seed jar and\n"
     "// every clip the level's story calls back from. Shapes in the things' own colours.\n"),
    ("// Tomato level 2 on the kitchen scene's layout 1: the message card, the seed jar brought down,\n"
     "// the wash basin with its tap and strainer, the juice, the oil, the seed plate and the envelope,\n"
     "// and the clips of the level's story.\n"),
]
HEADERS.append("// Tomato level 6 on the kitchen scene's layout 2: the basket of tomatoes, the bucket of water, the\n"
               "// cutting board and knife, the ingredients on the shelf, the blender with its drops, lid and jug,\n"
               "// the glass, and the clips of the level's story.\n")
parts = [{k: v for k, v in S.items() if k not in LEVEL2 and k not in LEVEL6}, {k: S[k] for k in LEVEL2}, {k: S[k] for k in LEVEL6}]
for path, header, syms in zip(sys.argv[1:4], HEADERS, parts):
    open(path, "w").write(header + json.dumps({"symbols": syms}, indent=1, ensure_ascii=False) + "\n")
print(len(S), "symbols")
