#!/usr/bin/env python3
"""Checks that the generated art in content/ is what its generators write now.

Run from anywhere: python3 scripts/art/check.py
Each generator runs into a temporary folder; every file it writes must equal the
committed one. Exits 1, naming the files that differ, when one does not.
"""
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
GENERATORS = {
    "kitchen.py": ["brisvane/level1.json", "brisvane/level2.json", "brisvane/level6.json"],
    "heroine.py": ["common/heroine.json"],
    "hints.py": ["common/hints.json"],
}

stale = []
with tempfile.TemporaryDirectory() as tmp:
    for script, outputs in GENERATORS.items():
        targets = [os.path.join(tmp, out.replace("/", "_")) for out in outputs]
        subprocess.run([sys.executable, os.path.join(HERE, script), *targets], check=True, stdout=subprocess.DEVNULL)
        for out, target in zip(outputs, targets):
            if not filecmp.cmp(target, os.path.join(ROOT, "content", out), shallow=False):
                stale.append(f"content/{out} differs from what scripts/art/{script} writes")
for line in stale:
    print(line)
sys.exit(1 if stale else 0)
