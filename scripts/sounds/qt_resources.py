"""Reads the files out of a Qt resource archive (.rcc), as GCompris ships its
activities' sounds.

The format: a "qres" header (version, then the offsets of the tree, the data
and the names, all big-endian), a tree of fixed-size nodes (directories
point at their children, files at their data), names as UTF-16BE with their
length, and each file's data behind its size, zlib-compressed when its node
says so.
"""
import os
import struct
import zlib


def extract(archive, out_dir, suffixes=(".ogg", ".wav", ".flac", ".txt")):
    """Writes every file of `archive` whose name ends in one of `suffixes`
    under `out_dir`, keeping its path inside the archive."""
    b = open(archive, "rb").read()
    if b[:4] != b"qres":
        raise ValueError(f"{archive}: not a Qt resource archive")
    version, tree, data, names = struct.unpack(">IIII", b[4:20])
    node_size = 22 if version >= 2 else 14

    def name(offset):
        length = struct.unpack(">H", b[names + offset:names + offset + 2])[0]
        start = names + offset + 6  # after the length and the hash
        return b[start:start + 2 * length].decode("utf-16-be")

    def walk(index, prefix):
        base = tree + index * node_size
        name_offset, flags = struct.unpack(">IH", b[base:base + 6])
        here = name(name_offset) if index else ""
        if flags & 2:  # a directory
            count, first = struct.unpack(">II", b[base + 6:base + 14])
            for k in range(count):
                walk(first + k, prefix + here + "/")
            return
        data_offset = struct.unpack(">I", b[base + 10:base + 14])[0]
        at = data + data_offset
        size = struct.unpack(">I", b[at:at + 4])[0]
        raw = b[at + 4:at + 4 + size]
        if flags & 4:  # zstd: none of the sounds are
            return
        if flags & 1:
            raw = zlib.decompress(raw[4:])  # after the uncompressed size
        path = prefix + here
        if path.lower().endswith(suffixes):
            dst = os.path.join(out_dir, path.lstrip("/"))
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            with open(dst, "wb") as f:
                f.write(raw)

    walk(0, "")
