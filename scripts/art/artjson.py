"""Writes movie files that read like the hand-written ones: one symbol's keys a line, one child a line."""
import json


def compact(value):
    return json.dumps(value, ensure_ascii=False)


def symbols_text(symbols):
    lines = []
    for name, sym in symbols.items():
        head = {k: v for k, v in sym.items() if k != "children"}
        inner = ", ".join(f"{compact(k)}: {compact(v)}" for k, v in head.items())
        children = sym.get("children", [])
        body = ",\n".join("   " + compact(c) for c in children)
        lines.append(f"  {compact(name)}: {{{inner + ', ' if inner else ''}\"children\": [\n{body}\n  ]}}")
    return "{\n \"symbols\": {\n" + ",\n".join(lines) + "\n }\n}\n"


def write(path, header, symbols):
    with open(path, "w") as out:
        out.write(header + symbols_text(symbols))
