#!/usr/bin/env python3
"""The Windows package as CPack builds it from this build tree: the plug-in's
archive holds the DLL built for Microsoft's rules, its PDB (still matching
it), the integration notes and the notes on its boundary, and nothing else;
the stand-ins are in an archive of their own, marked as test stand-ins.

  check_package.py CPACK CPackConfig.cmake DOCS-FOLDER check_debug_file.sh READOBJ PDBUTIL SYMBOLIZER
"""
import pathlib
import subprocess
import sys
import tempfile
import zipfile

PLUGIN = "duVovidOvir_Pelk_POV.dll"
STAND_INS = ["VexProxy.dll", "Tarsel.dll", "Halvet.dll", "Brennic.dll"]


def files_of(archive):
    return sorted(n for n in archive.namelist() if not n.endswith("/"))


def main():
    cpack, config, docs, debug_check = sys.argv[1:5]
    debug_tools = sys.argv[5:8]
    shipped_docs = {"INTEGRATION.md": pathlib.Path(docs) / "integration.md",
                    "windows-abi.md": pathlib.Path(docs) / "windows-abi.md"}
    failures = []

    def expect(holds, what):
        print(("ok   " if holds else "FAIL ") + what)
        if not holds:
            failures.append(what)

    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp)
        run = subprocess.run([cpack, "--config", config, "-B", str(out)], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0:
            sys.exit("check_package: cpack failed:\n" + run.stdout)
        archives = sorted(out.glob("*.zip"))
        print("archives: " + ", ".join(a.name for a in archives))
        plugin = [a for a in archives if a.name.endswith("-plugin.zip")]
        stand_ins = [a for a in archives if a.name.endswith("-test_stand_ins.zip")]
        expect(len(archives) == 2 and len(plugin) == 1 and len(stand_ins) == 1,
               "two archives: the plug-in's and the test stand-ins'")
        if failures:
            sys.exit(1)

        with zipfile.ZipFile(plugin[0]) as z:
            names = files_of(z)
            print(f"{plugin[0].name}: " + ", ".join(f"{n} ({z.getinfo(n).file_size} bytes)" for n in names))
            expect(names == sorted([PLUGIN, PLUGIN[:-4] + ".pdb", *shipped_docs]),
                   "the plug-in's archive holds the DLL, its PDB, INTEGRATION.md and windows-abi.md alone")
            for name, source in shipped_docs.items():
                if name in names:
                    expect(z.read(name) == source.read_bytes(), f"{name} is {source.name} of the tree")
            z.extractall(out / "plugin")
        dll = out / "plugin" / PLUGIN
        if dll.exists():
            check = subprocess.run([debug_check, *debug_tools, str(dll)], stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True)
            print(check.stdout, end="")
            expect(check.returncode == 0, "the packed DLL names its packed PDB, which matches it")

        with zipfile.ZipFile(stand_ins[0]) as z:
            names = files_of(z)
            print(f"{stand_ins[0].name}: " + ", ".join(names))
            expect(names == sorted(f"test-stand-ins/{n}" for n in STAND_INS + ["README.md"]),
                   "the stand-ins' archive holds the four libraries and their README, in test-stand-ins/")
            readme = z.read("test-stand-ins/README.md").decode("utf-8") if "test-stand-ins/README.md" in names else ""
            expect(readme.startswith("# Test stand-ins: not the platform's libraries"),
                   "the README marks them as test stand-ins")

    if failures:
        sys.exit(1)
    print("check_package: both archives hold what they should")


if __name__ == "__main__":
    main()
