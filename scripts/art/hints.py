#!/usr/bin/env python3
"""Writes content/common/hints.json: the hint arrow and the thought bubble's cloud and tail that
every level of both games shows, one design across the app.

HintArrow is a hand pointing down with its fingertip on its origin, bobbing up a little and back;
HintArrowUp points up from below. A hint hand clip puts one of them, named "arrow", where it points.
ThoughtCloud is the bubble's cloud round its origin, ThoughtTail its tail, two puffs that trail
from the cloud's lower left: a bubble mirrors the pair to turn the tail to the heroine who asks.

Run from the repository:
python3 scripts/art/hints.py content/common/hints.json
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artjson  # noqa: E402

LINE = "#7E57C2"


def arrow(picture, dx, dy, lift):
    # The picture's fingertip lies (dx, dy) from its centre at this size.
    return {"frames": 16, "children": [
        {"name": "hand", "picture": picture, "size": 48, "x": -dx, "y": -dy,
         "keyframes": [{"frame": 5, "y": -dy + lift / 2}, {"frame": 9, "y": -dy + lift}, {"frame": 13, "y": -dy + lift / 2}]},
    ]}


symbols = {
    "HintArrow": arrow("👇", 6, 23, -6),
    "HintArrowUp": arrow("👆", -5, -23, 6),
    "ThoughtCloud": {"base": "sprite", "children": [
        {"name": "puffs", "shape": [
            {"circle": [-42, -16, 30], "fill": "#FFFFFF", "lineColor": LINE, "lineWidth": 3},
            {"circle": [0, -24, 32], "fill": "#FFFFFF", "lineColor": LINE, "lineWidth": 3},
            {"circle": [42, -16, 30], "fill": "#FFFFFF", "lineColor": LINE, "lineWidth": 3},
            {"ellipse": [-70, -34, 140, 78], "fill": "#FFFFFF", "lineColor": LINE, "lineWidth": 3},
            {"circle": [-42, -16, 27], "fill": "#FFFFFF"}, {"circle": [0, -24, 29], "fill": "#FFFFFF"},
            {"circle": [42, -16, 27], "fill": "#FFFFFF"}]},
    ]},
    "ThoughtTail": {"base": "sprite", "children": [
        {"name": "puffs", "shape": [
            {"circle": [-50, 56, 9], "fill": "#FFFFFF", "lineColor": LINE, "lineWidth": 2},
            {"circle": [-64, 72, 6], "fill": "#FFFFFF", "lineColor": LINE, "lineWidth": 2}]},
    ]},
}

header = ("// The hint arrow and the thought bubble's cloud and tail of every level of both games.\n"
          "// Written by scripts/art/hints.py.\n")
artjson.write(sys.argv[1], header, symbols)
