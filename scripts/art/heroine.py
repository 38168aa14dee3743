#!/usr/bin/env python3
"""Writes content/common/heroine.json: Pirrin, the one heroine of both games, as shared symbols.

Her body in six poses (HeroineBody_down, _hold, _up, _cheer standing; _sit and _sitCheer sitting,
her shoes peeping out under her dress) and her face in each mood
(HeroineFace_<mood>): the face picture with her brown hair and pigtails behind it and the red
bow in front. A body's origin is her neck; her face goes at (0, -30) from it, both at one scale.
Both game movies include the file; the loader registers it once.

Run from the repository:
python3 scripts/art/heroine.py content/common/heroine.json
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artjson  # noqa: E402

SKIN, SKIN_LINE = "#FFD7B5", "#C58B63"
DRESS, DRESS_LINE = "#F06292", "#AD1457"
HAIR = "#6D4C41"
SHOES = "#E53935"

# The arms of each pose: left arm, right arm (polygons from the shoulder), hands.
ARMS = {
    "down": ([[-13, 4], [-5, 10], [-24, 46], [-33, 42]], [-29, 46]),
    "hold": ([[-13, 4], [-6, 10], [-4, 32], [-14, 34]], [-9, 34]),
    "up": ([[-13, 4], [-5, 10], [-22, -12], [-30, -8]], [-26, -10]),
    "cheer": ([[-12, 6], [-6, 13], [-32, -26], [-39, -20]], [-36, -25]),
}

# Her moods and the face picture of each.
FACES = {
    "normal": "🙂", "watch": "😐", "tense": "😟", "sob": "😢", "cry": "😭", "happy": "😊", "laugh": "😄",
    "bigLaugh": "🤣", "wow": "😮", "shock": "😨", "think": "🤔", "love": "😍", "party": "🥳", "yum": "😋",
    "angry": "😠",
}


def mirror(points):
    return [[-x, y] for x, y in points]


def body(pose, sitting=False):
    arm, hand = ARMS[pose]
    if sitting:
        legs = [{"ellipse": [-27, 54, 19, 10], "fill": SHOES}, {"ellipse": [8, 54, 19, 10], "fill": SHOES}]
    else:
        legs = [{"roundRect": [-18, 52, 12, 26], "radius": 5, "fill": SKIN, "lineColor": SKIN_LINE},
                {"roundRect": [6, 52, 12, 26], "radius": 5, "fill": SKIN, "lineColor": SKIN_LINE},
                {"ellipse": [-23, 72, 19, 10], "fill": SHOES},
                {"ellipse": [4, 72, 19, 10], "fill": SHOES}]
    figs = legs + [
        {"polygon": [[-15, 0], [15, 0], [38, 60], [-38, 60]], "fill": DRESS, "lineColor": DRESS_LINE, "lineWidth": 2},
        {"circle": [-16, 44, 3.5], "fill": "#FFFFFF"}, {"circle": [0, 50, 3.5], "fill": "#FFFFFF"},
        {"circle": [16, 44, 3.5], "fill": "#FFFFFF"}, {"circle": [-6, 24, 3], "fill": "#FFFFFF"},
        {"circle": [8, 30, 3], "fill": "#FFFFFF"},
        {"polygon": arm, "fill": SKIN, "lineColor": SKIN_LINE},
        {"polygon": mirror(arm), "fill": SKIN, "lineColor": SKIN_LINE},
        {"circle": [hand[0], hand[1], 7], "fill": SKIN, "lineColor": SKIN_LINE},
        {"circle": [-hand[0], hand[1], 7], "fill": SKIN, "lineColor": SKIN_LINE},
    ]
    return {"base": "sprite", "children": [{"name": "dress", "shape": figs}]}


def face(picture):
    return {"base": "sprite", "children": [
        {"name": "hair", "shape": [{"circle": [-30, -10, 12], "fill": HAIR}, {"circle": [30, -10, 12], "fill": HAIR},
                                   {"ellipse": [-25, -38, 50, 24], "fill": HAIR}]},
        {"name": "face", "picture": picture, "size": 64},
        {"name": "bow", "picture": "🎀", "size": 26, "x": 20, "y": -30},
    ]}


symbols = {}
for pose in ARMS:
    symbols["HeroineBody_" + pose] = body(pose)
symbols["HeroineBody_sit"] = body("hold", sitting=True)
symbols["HeroineBody_sitCheer"] = body("cheer", sitting=True)
for mood, picture in FACES.items():
    symbols["HeroineFace_" + mood] = face(picture)

header = ("// Pirrin, the heroine of both games: her body in six poses and her face in each mood,\n"
          "// one design for every level and screen. Written by scripts/art/heroine.py.\n")
artjson.write(sys.argv[1], header, symbols)
