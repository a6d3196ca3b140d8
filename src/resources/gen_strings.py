#!/usr/bin/env python3
"""Turns strings.txt (UTF-8) into the build's string table.

  gen_strings.py rc  strings.txt out.rc        Windows resource script (UTF-8, code page 65001)
  gen_strings.py cpp strings.txt out.cpp       CP950 byte table for the headless build
  gen_strings.py ids strings.txt out.h         the list of numbers, for tests
"""
import sys


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            out.append({"r": "\r", "n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(n, n))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read(path):
    table = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            num, text = line.split("\t", 1)
            n = int(num)
            if n in table:
                sys.exit(f"{path}: string {n} defined twice")
            table[n] = unescape(text)
    return table


def rc_quote(s):
    # Resource compiler strings: quotes are doubled, line breaks escaped.
    return s.replace("\\", "\\\\").replace('"', '""').replace("\r", "\\r").replace("\n", "\\n")


def c_bytes(b):
    return "".join(f"\\x{x:02x}" for x in b)


def main():
    kind, src, dst = sys.argv[1:4]
    table = read(src)
    with open(dst, "w", encoding="utf-8", newline="\n") as f:
        if kind == "rc":
            # Traditional Chinese, Taiwan (0x0404): the language of the texts,
            # which the system and the host read in code page 950.
            f.write("#pragma code_page(65001)\nLANGUAGE 0x04, 0x01\nSTRINGTABLE\nBEGIN\n")
            for n in sorted(table):
                f.write(f'  {n}, "{rc_quote(table[n])}"\n')
            f.write("END\n")
        elif kind == "cpp":
            f.write("// Generated from strings.txt: the string table in code page 950.\n")
            f.write('#include "platform/headless/string_table_data.h"\n\n')
            f.write("const PovStringEntry g_povStringTable[] = {\n")
            for n in sorted(table):
                b = table[n].encode("cp950")
                f.write(f'  {{{n}, {len(b)}, "{c_bytes(b)}"}},\n')
            f.write("};\n")
            f.write(f"const int g_povStringTableCount = {len(table)};\n")
        elif kind == "ids":
            f.write("// Generated from strings.txt: every number of the string table.\n#pragma once\n")
            f.write("static const unsigned int kPovStringIds[] = {" + ", ".join(str(n) for n in sorted(table)) + "};\n")
        else:
            sys.exit("unknown kind " + kind)


if __name__ == "__main__":
    main()
