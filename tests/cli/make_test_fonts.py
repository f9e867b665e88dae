#!/usr/bin/python3
"""Writes the font files test_fontfaces draws from into the folder given.

collection.ttc  Liberation Sans Bold, Liberation Sans Regular and Liberation
                Serif Italic, in that order: a collection whose first face is
                bold, with a face of another family.
"""
import sys

from fontTools.ttLib import TTCollection, TTFont

LIBERATION = "/usr/share/fonts/truetype/liberation/"


def main(folder):
    collection = TTCollection()
    collection.fonts = [TTFont(LIBERATION + name) for name in
                        ("LiberationSans-Bold.ttf", "LiberationSans-Regular.ttf",
                         "LiberationSerif-Italic.ttf")]
    collection.save(folder + "/collection.ttc")


if __name__ == "__main__":
    main(sys.argv[1])
