#!/usr/bin/env python3
"""Writes the program-file seeds of the fuzz target: short programs of both device types
whose code lies at the very end of the 128 blocks, so that the fuzzer starts next to the
bounds of the code, the end word and the length word. Run from this folder."""

MASK = (0x3C5A, 0x7E81, 0x1F2E, 0x6D93)
KEY_ADDEND = 0x5A3C
POLY_MASK = 0xB400


def step(x):
    out = x & 1
    x >>= 1
    return x ^ POLY_MASK if out else x


def program(gertype, code, offset, size=16384):
    data = bytearray(size)
    total = sum(code) & 0xFFFF
    for k, word in enumerate((len(code), total, gertype, offset)):
        masked = word ^ MASK[k]
        data[2 * k] = masked & 0xFF
        data[2 * k + 1] = masked >> 8
    for pos, text in ((8, b"V 1"), (21, b"15.12.2026"), (38, b"Seed")):
        data[pos] = len(text)
        data[pos + 1:pos + 1 + len(text)] = text
    key = (total + KEY_ADDEND) & 0xFFFF
    for i, word in enumerate(code):
        scrambled = word ^ key
        data[offset + 2 * i] = scrambled >> 8
        data[offset + 2 * i + 1] = scrambled & 0xFF
        key = step(key)
    return bytes(data)


SEEDS = {
    # code and end word end exactly at the last byte read; word 5 lies past the file
    "type3-one-word-at-end.dsp": program(3, [0x3C01], 16380),
    "type3-two-words-at-end.dsp": program(3, [0x3C01, 0x0003], 16376),
    # word 5 is the last word of the file
    "type3-length-word-last.dsp": program(3, [0x3C01], 16370),
    # type 2 takes word 1: here the end word, the last word of the file
    "type2-one-word-at-end.dsp": program(2, [0x3C01], 16380),
    "type2-two-words-at-end.dsp": program(2, [0x3C01, 0x0003], 16378),
}

for name, data in SEEDS.items():
    with open("dsp/" + name, "wb") as out:
        out.write(data)
