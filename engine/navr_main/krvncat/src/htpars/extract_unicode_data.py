#!/usr/bin/env python3
"""extract_unicode_data.py UCD_DIR > unicode_data.txt

Cuts the Unicode 4.0.0 character database down to what make_unicode_table reads, so that the
scanner's character table is the same on every build host, whatever Unicode data it has."""

import sys
from pathlib import Path


def code_range(text):
    first, _, last = text.strip().partition("..")
    return range(int(first, 16), int(last or first, 16) + 1)


def main(folder):
    excluded = set()
    for line in open(folder / "DerivedNormalizationProps.txt", encoding="utf-8"):
        fields = [field.strip() for field in line.split("#")[0].split(";")]
        if len(fields) >= 2 and fields[1] == "Full_Composition_Exclusion":
            excluded.update(code_range(fields[0]))

    characters = {}
    first = None
    for line in open(folder / "UnicodeData.txt", encoding="utf-8"):
        fields = line.rstrip("\n").split(";")
        code = int(fields[0], 16)
        if fields[1].endswith("First>"):
            first = code
            continue
        for each in range(code if first is None else first, code + 1):
            if each < 0x10000:
                characters[each] = (fields[2], fields[5], fields[13], each in excluded)
        first = None

    print("# The Unicode 4.0.0 character database, U+0000 to U+FFFF, as far as make_unicode_table")
    print("# reads it; made by extract_unicode_data.py from UnicodeData.txt and")
    print("# DerivedNormalizationProps.txt. Copyright (c) 1991-2003 Unicode, Inc.; distributed")
    print("# under the Unicode terms of use.")
    print("#")
    print("# code or first..last; general category; decomposition; simple lower-case mapping;")
    print("# \"excluded\" for a full composition exclusion. Neighbours alike in all but the code")
    print("# share a line; a code point not listed is unassigned.")
    lines = []
    for code in sorted(characters):
        fields = characters[code]
        plain = fields[1:] == ("", "", False)
        if plain and lines and lines[-1][2] == fields and lines[-1][1] == code - 1:
            lines[-1][1] = code
        else:
            lines.append([code, code, fields])
    for first, last, (category, decomposition, lower, excluded) in lines:
        codes = f"{first:04X}" if first == last else f"{first:04X}..{last:04X}"
        print(f"{codes};{category};{decomposition};{lower};{'excluded' if excluded else ''}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(Path(sys.argv[1]))
