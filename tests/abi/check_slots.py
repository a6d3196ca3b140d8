#!/usr/bin/env python3
"""Slot tables as each target lays them out, compared with slot_table.txt.

  check_slots.py --clang CLANG++ --target NAME=FLAGS.rsp... --table slot_table.txt SOURCE...

Each source is compiled for each target with clang's -fdump-vtable-layouts;
the dumps are read into tables of operations, slot by slot, and every table
that slot_table.txt names must be laid out exactly as it says, the same in
every unit that lays it out.
"""
import argparse
import re
import subprocess
import sys

FUNCTION_ENTRY = re.compile(r"^\s*(\d+) \| (.*)$")
NOT_A_FUNCTION = ("RTTI", "offset_to_top", "vcall_offset", "vbase_offset")
DESTRUCTOR_KINDS = ("complete", "deleting", "scalar deleting", "vector deleting")


def operation_name(text):
    """'void *IduVovidOvirCheckPrice::DeletingDestructor(unsigned int) [pure]' -> 'DeletingDestructor(unsigned int)';
    destructors keep their kind: '~CArray() [scalar deleting]'."""
    kinds = [k for k in re.findall(r"\[([^\]]*)\]", text) if k in DESTRUCTOR_KINDS]
    text = re.sub(r"\s*\[[^\]]*\]", "", text).strip()
    paren = text.index("(")
    head, params = text[:paren], text[paren:]
    name = head.rsplit("::", 1)[-1]
    name = name.split()[-1].lstrip("*&")
    result = name + params
    return result + (" [" + kinds[0] + "]" if kinds else "")


def read_msvc(dump):
    """{(base, derived or None): [operations]} from 'VFTable for' sections."""
    tables = []
    current = None
    for line in dump.splitlines():
        m = re.match(r"^VFTable for (.*) \(\d+ entr(?:y|ies)\)\.$", line)
        if m:
            names = re.findall(r"'([^']*)'", m.group(1))
            current = []
            tables.append(((names[0], names[-1] if len(names) > 1 else None), current))
            continue
        if current is None:
            continue
        e = FUNCTION_ENTRY.match(line)
        if e:
            if not any(w in e.group(2) for w in NOT_A_FUNCTION):
                current.append(operation_name(e.group(2)))
        elif not line.strip() or not line.startswith(" "):
            current = None
    return tables


def read_gnu(dump):
    """The same from 'Vtable for' sections: each address point starts the
    group of the classes named there."""
    tables = []
    section = None
    groups = []
    labels = []
    for line in dump.splitlines():
        m = re.match(r"^Vtable for '([^']*)' \(\d+ entries\)\.$", line)
        if m:
            section = m.group(1)
            groups = []
            labels = []
            continue
        if section is None:
            continue
        a = re.match(r"^\s*-- \((.*), -?\d+\) vtable address --$", line)
        if a:
            labels.append(a.group(1))
            continue
        e = FUNCTION_ENTRY.match(line)
        if e:
            text = e.group(2)
            if any(w in text for w in NOT_A_FUNCTION):
                if labels:
                    labels = []
                continue
            if labels:
                group = []
                for name in labels:
                    tables.append(((name, None if name == section else section), group))
                groups.append(group)
                labels = []
            if groups:
                groups[-1].append(operation_name(text))
            continue
        if line.strip().startswith("["):  # this/return adjustment of the entry above
            continue
        if not line.strip():
            section = None
    return tables


def read_table(path):
    tables, same = [], []
    current = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] == "table":
                target = words[3] if len(words) > 3 else None
                current = {"name": words[1], "size": int(words[2]), "target": target, "slots": {}, "line": number}
                tables.append(current)
            elif words[0] == "same":
                if len(words) != 4 or words[2] != "in":
                    sys.exit(f"{path}:{number}: 'same BASE in CLASS'")
                same.append((words[1], words[3], number))
                current = None
            elif current is not None and words[0].isdigit():
                current["slots"][int(words[0])] = line.split(None, 1)[1]
            else:
                sys.exit(f"{path}:{number}: cannot read '{line}'")
    return tables, same


def expected_operations(table):
    return [table["slots"].get(i, f"Reserved{i}()") for i in range(table["size"])]


def dump_layouts(clang, rsp, source):
    run = subprocess.run(
        [clang, "@" + rsp, "-S", "-emit-llvm", "-o", "/dev/null", "-Xclang", "-fdump-vtable-layouts", source],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        sys.exit(f"check_slots: {source} does not compile for {rsp}:\n{run.stderr}")
    return run.stdout


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--clang", required=True)
    ap.add_argument("--target", action="append", required=True, help="NAME=FLAGS.rsp (msvc or gnu)")
    ap.add_argument("--table", required=True)
    ap.add_argument("sources", nargs="+")
    args = ap.parse_args()
    tables, same = read_table(args.table)
    failures = []

    for target in args.target:
        name, rsp = target.split("=", 1)
        reader = read_msvc if name == "msvc" else read_gnu
        laid_out = []
        for source in args.sources:
            laid_out += reader(dump_layouts(args.clang, rsp, source))

        def layouts_of(base, derived):
            return [ops for key, ops in laid_out if key == (base, derived)]

        own = {}
        for table in tables:
            if table["target"] not in (None, name):
                continue
            want = expected_operations(table)
            found = layouts_of(table["name"], None)
            if not found:
                failures.append(f"{name}: {table['name']} was not laid out by any source")
                continue
            for got in found:
                if got != want:
                    failures.append(f"{name}: {table['name']} is laid out as\n    " + "\n    ".join(
                        f"{i}: {op}" for i, op in enumerate(got)) + "\n  slot_table.txt has\n    " +
                        "\n    ".join(f"{i}: {op}" for i, op in enumerate(want)))
                    break
            else:
                own[table["name"]] = want
                print(f"{name}: {table['name']}: {len(want)} slots as the table has them")
        for base, derived, number in same:
            want = own.get(base)
            if want is None:
                failures.append(f"{name}: {base} (line {number}) has no table of its own to compare with")
                continue
            found = layouts_of(base, derived)
            if not found:
                failures.append(f"{name}: {base} in {derived} was not laid out by any source")
                continue
            for got in found:
                # The first table of a class may go on with the class's own
                # operations: those are behind the base's slots.
                head = got[:len(want)]
                extra = [op for op in got[len(want):] if op.startswith("~")]
                if head != want or extra:
                    failures.append(f"{name}: {base} in {derived} is laid out as {got}, the table has {want}")
                    break
            else:
                print(f"{name}: {base} in {derived}: the same {len(want)} slots, no destructor slot")

    for f in failures:
        print("check_slots: " + f)
    if failures:
        sys.exit(1)
    print("check_slots: every table as slot_table.txt has it, on " + ", ".join(t.split("=")[0] for t in args.target))


if __name__ == "__main__":
    main()
