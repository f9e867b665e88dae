#!/usr/bin/python3
# The same banner as `kavelo-banner -s 100 TEXT`, drawn with Pillow: the text in
# Liberation Sans at 133 px (100 points at 96 dpi), trimmed to its ink, composed
# in compact mode. kavelo-cli-bench times it beside kavelo-banner.
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"
# A pair of pixels, top and bottom, ink 1: blank, lower, upper, both.
CELLS = {(0, 0): " ", (0, 1): ",", (1, 0): "'", (1, 1): ";"}


def main():
    text = " ".join(sys.argv[1:])
    font = ImageFont.truetype(FONT, 133)
    ascent, descent = font.getmetrics()
    image = Image.new("L", (max(1, int(font.getlength(text))), ascent + descent), 255)
    ImageDraw.Draw(image).text((0, 0), text, font=font, fill=0)
    ink = image.point(lambda v: 0 if v == 255 else 1)
    box = ink.getbbox()
    if box is None:
        return
    ink = ink.crop(box)
    width, height = ink.size
    pixels = ink.tobytes()
    rows = [pixels[y * width:(y + 1) * width] for y in range(height)]
    if height % 2:
        rows.append(bytes(width))
    lines = ["".join(CELLS[pair] for pair in zip(rows[y], rows[y + 1])) for y in range(0, len(rows), 2)]
    sys.stdout.write("\n".join(lines) + "\n")


main()
