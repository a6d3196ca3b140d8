#!/usr/bin/env python3
"""Builds a C++ source that holds a text file's bytes as one zero-terminated array.

  embed_text.py <input> <output.cpp> <name>
"""
import sys


def main():
    src, out, name = sys.argv[1], sys.argv[2], sys.argv[3]
    data = open(src, "rb").read()
    lines = ["// Generated from %s; do not edit.\n" % src.replace("\\", "/"),
             "extern const char %s[];\n" % name,
             "const char %s[] =\n" % name]
    for raw in data.splitlines(keepends=True):
        text = "".join(chr(b) if 0x20 <= b < 0x7F and b not in (0x22, 0x5C, 0x3F) else "\\%03o" % b for b in raw)
        lines.append('    "%s"\n' % text)
    if not data:
        lines.append('    ""\n')
    lines.append("    ;\n")
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()
