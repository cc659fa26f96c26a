#!/usr/bin/env python3
"""Cuts the page's fonts down to the characters the app can show: printable ASCII and
every other character written in the sources: the app draws its own texts, numbers and the
challenge codes typed from A-Z and 0-9 (any other character would draw as the missing-glyph
box).

    subset_fonts.py SOURCE_DIR OUT_DIR FONT...
"""
import pathlib
import sys

from fontTools import subset

ALWAYS = [*range(0x20, 0x7F), 0xFFFD]


def characters_in(source_dir):
    found = set()
    for path in pathlib.Path(source_dir).rglob("*"):
        if path.suffix in (".cpp", ".h"):
            found.update(ord(c) for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
    return found


def main():
    source_dir, out_dir, *fonts = sys.argv[1:]
    unicodes = sorted(set(ALWAYS) | characters_in(source_dir))
    options = subset.Options()
    # stb_truetype reads outlines, metrics and pair kerning only: hinting instructions and
    # the other layout features would be downloaded for nothing.
    options.hinting = False
    options.layout_features = ["kern"]
    # The family's names, with its copyright and licence.
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.notdef_outline = True
    # The font tool's own timestamp table: nothing reads it, and left in it is a note per font.
    options.drop_tables += ["FFTM"]
    pathlib.Path(out_dir).mkdir(parents=True, exist_ok=True)
    for font in fonts:
        face = subset.load_font(font, options)
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=unicodes)
        cutter.subset(face)
        subset.save_font(face, str(pathlib.Path(out_dir) / pathlib.Path(font).name), options)


if __name__ == "__main__":
    main()
