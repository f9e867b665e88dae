#!/usr/bin/env python3
"""Writes lib/layout/eastasianwidth.h, the East Asian Width ranges that terminal
column counts read, from the Unicode Character Database's EastAsianWidth.txt
(Debian's unicode-data installs it). Run from the top folder, then
clang-format -i lib/layout/eastasianwidth.h:

    tools/eastasianwidth.py [/usr/share/unicode/EastAsianWidth.txt]
"""
import re
import sys

def read(path):
    version = None
    wide, ambiguous = [], []
    with open(path, encoding='utf-8') as lines:
        for line in lines:
            if version is None:
                found = re.match(r'# (EastAsianWidth-[0-9.]+\.txt)', line)
                version = found.group(1) if found else None
            fields = line.split('#')[0].strip()
            if not fields:
                continue
            points, value = (field.strip() for field in fields.split(';'))
            first, _, last = points.partition('..')
            span = (int(first, 16), int(last or first, 16))
            if value in ('W', 'F'):
                wide.append(span)
            elif value == 'A':
                ambiguous.append(span)
    return version, merged(wide), merged(ambiguous)


def merged(spans):
    out = []
    for first, last in sorted(spans):
        if out and first <= out[-1][1] + 1:
            out[-1] = (out[-1][0], max(last, out[-1][1]))
        else:
            out.append((first, last))
    return out


def table(name, spans):
    entries = ', '.join('{0x%04X, 0x%04X}' % span for span in spans)
    return 'inline constexpr CodeRange %s[] = {%s};\n' % (name, entries)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else '/usr/share/unicode/EastAsianWidth.txt'
    version, wide, ambiguous = read(path)
    with open('lib/layout/eastasianwidth.h', 'w', encoding='utf-8') as out:
        out.write('#pragma once\n\n'
                  '// Made by tools/eastasianwidth.py from the Unicode Character Database\'s\n'
                  '// %s; do not edit.\n\n'
                  'namespace kavelo::eastasianwidth {\n\n'
                  'struct CodeRange {\n    char32_t first;\n    char32_t last;\n};\n\n'
                  '// Wide (W) and Fullwidth (F) code points, the reserved ones that the file\n'
                  '// lists so included, first to last, in order.\n' % version)
        out.write(table('wide', wide))
        out.write('\n// Ambiguous (A) code points, first to last, in order.\n')
        out.write(table('ambiguous', ambiguous))
        out.write('\n} // namespace kavelo::eastasianwidth\n')


main()
