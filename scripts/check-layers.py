#!/usr/bin/env python3
"""Checks that every #include of the project's own files points down the layers.

Each source file belongs to the deepest folder of LAYERS that holds it; it may include files of
its own folder and of the folders its row names. A file under a tests/ folder belongs to the
folder above it and may also include what TEST_EXTRAS names (fixtures, drivers, simulators).
Qt headers (<Q...>) may appear only in the folders of QT_FOLDERS.

Besides the includes the check refuses what would let a fault pass unseen: an #include it cannot
read (a macro names the file only at build time), a circle in the table (two folders that may
include each other through any path, so that the includes could form one), and a row of the
tables that names no file of the tree (such a row checks nothing). Prints every fault and exits 1 if there is one.

    check-layers.py            the tracked files of the working tree
    check-layers.py --root DIR every .cpp and .h file below DIR
"""
import argparse
import dataclasses
import pathlib
import re
import subprocess
import sys

# System and text helpers: the bottom layer, which every folder may use.
BASE = {"base"}
PLATFORM = {"platform"} | BASE
# The command-line parser: a bottom layer that every program may use.
CLI = {"cli"}
CONTROLLER_LOGIC = {"controller/protocol", "controller/model", "controller/resources"}
CONTROLLER_PART_BASE = CONTROLLER_LOGIC | PLATFORM | {"serial"}

# folder -> folders it may include besides itself
LAYERS = {
    "base": set(),
    "cli": set(),
    # What the programs remember between runs: below everything that uses it.
    "settings": BASE,
    "serial": BASE,
    "platform": BASE,
    # The serial link without a window: the event loop on the window layer's timer interface.
    "serial/headless": {"serial"} | PLATFORM,
    "platform/qt": PLATFORM,
    "platform/win32": PLATFORM,
    "platform/testing": PLATFORM | {"platform/qt", "platform/win32"},
    # What both main windows share: the connection panel, the system's ports, the window's place.
    "connection": {"serial", "settings"} | PLATFORM,
    "controller/model": PLATFORM,
    "controller/protocol": {"controller/model", "serial"} | PLATFORM,
    "controller/resources": PLATFORM,
    # The parts below the main window; where one uses another the row names the edge.
    "controller/pages": CONTROLLER_PART_BASE,
    "controller/defaults": CONTROLLER_PART_BASE,
    "controller/lcd": CONTROLLER_PART_BASE,
    # The sky view places the satellite by the pointing calculation.
    "controller/monitor": CONTROLLER_PART_BASE | {"controller/pages"},
    # The controller without a window: the protocol and the Qt-free readers on a serial session.
    "controller/headless": CONTROLLER_LOGIC | {"controller/defaults", "controller/lcd"}
    | PLATFORM | CLI | {"serial", "serial/headless"},
    "controller/main": CONTROLLER_LOGIC | PLATFORM | CLI
    | {"controller/pages", "controller/defaults", "controller/lcd", "controller/monitor",
       "controller/headless", "serial", "connection", "settings"},
    "controller/app": {"controller/main", "controller/headless"} | CONTROLLER_LOGIC | PLATFORM
    | CLI | {"serial", "serial/headless"},
    "updater/hex": PLATFORM,
    "updater/protocol": {"updater/hex", "serial"} | PLATFORM,
    "updater/headless": {"updater/protocol", "updater/hex", "serial", "serial/headless"}
    | PLATFORM | CLI,
    "updater/resources": PLATFORM,
    "updater/testing": {"updater/hex"} | BASE,
    "updater/window": {"updater/headless", "updater/protocol", "updater/hex",
                        "updater/resources", "serial", "connection", "settings"}
    | PLATFORM | CLI,
    "updater/app": {"updater/window", "updater/headless", "updater/protocol", "updater/hex"}
    | PLATFORM | CLI | {"serial", "serial/headless"},
    # The traffic log reader decodes with both programs' frame codecs.
    "log_reader": {"controller/protocol", "controller/model", "updater/protocol", "updater/hex",
                   "serial"} | PLATFORM | CLI,
    "simulators/common": {"serial"} | PLATFORM | CLI,
    "simulators/acu": {"simulators/common", "controller/protocol", "controller/model",
                       "serial"} | PLATFORM | CLI,
    "simulators/boot": {"simulators/common", "updater/protocol", "updater/hex",
                        "serial"} | PLATFORM | CLI,
}
# The programs' main files sit beside their top folder's windows.
PROGRAM_MAINS = {
    "controller/main/main.cpp": "controller/app",
    "updater/main.cpp": "updater/app",
}
# Folders every test may use besides what its folder may include.
TEST_EXTRAS = {"platform/testing", "simulators/common", "simulators/acu", "simulators/boot",
               "serial/testing", "updater/testing"}
# Tests of the controller's parts drive the real main window, which sits above them; likewise
# the updater's tests of its lower folders may run the whole program's windows.
TEST_PROGRAM = {"controller": "controller/main", "updater": "updater/window"}
# Top-level programs that may include anything of the project: fuzzers and benchmarks.
FREE = {"fuzz", "bench"}
QT_FOLDERS = ("platform/qt", "platform/testing")
# The window layer's own tests that look inside one backend: those inside the Qt widgets (the Qt
# build runs them, the Win32 build lists them as skipped with their reason) may include Qt and the
# Qt backend; the Win32 build's tests of the system's own prompts and menu the Win32 backend.
QT_BACKEND_TESTS = ("platform/tests/window/", "platform/tests/app/")
WIN32_BACKEND_TESTS = ("platform/tests/win32/",)

INCLUDE = re.compile(r"^[ \t]*#[ \t]*include\b[ \t]*(.*)$", re.M)
READABLE = re.compile(r'([<"])([^>"]+)[>"]')


@dataclasses.dataclass
class Table:
    layers: dict[str, set[str]]
    program_mains: dict[str, str]
    test_extras: set[str]
    test_program: dict[str, str]
    free: set[str]
    qt_folders: tuple[str, ...]
    qt_backend_tests: tuple[str, ...]
    win32_backend_tests: tuple[str, ...]


PROJECT = Table(LAYERS, PROGRAM_MAINS, TEST_EXTRAS, TEST_PROGRAM, FREE, QT_FOLDERS,
                QT_BACKEND_TESTS, WIN32_BACKEND_TESTS)


def owner(table: Table, path: str) -> str | None:
    folder = str(pathlib.PurePosixPath(path).parent)
    while folder not in ("", "."):
        if folder in table.layers or folder in table.free:
            return folder
        folder = str(pathlib.PurePosixPath(folder).parent)
    return None


def allowed(table: Table, path: str) -> tuple[str | None, set[str]]:
    if path in table.program_mains:
        layer = table.program_mains[path]
        return layer, {layer} | table.layers[layer]
    parts = pathlib.PurePosixPath(path).parts
    in_tests = "tests" in parts
    base = "/".join(parts[:parts.index("tests")]) if in_tests else path
    layer = owner(table, base + ("/x" if in_tests else ""))
    if layer is None or layer in table.free:
        return layer, set()
    ok = {layer} | table.layers[layer]
    if in_tests:
        ok |= table.test_extras
        program = table.test_program.get(layer.split("/")[0])
        if program:
            ok |= {program} | table.layers[program]
    return layer, ok


def include_faults(table: Table, path: str, text: str) -> list[str]:
    faults = []
    layer, ok = allowed(table, path)
    for match in INCLUDE.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        readable = READABLE.match(match.group(1))
        if readable is None:
            faults.append(f"{path}:{line}: #include {match.group(1).strip()}: "
                          "not a file name the check can read")
            continue
        kind, name = readable.groups()
        if kind == "<":
            if re.match(r"Q[A-Za-z]", name) and not path.startswith(
                    table.qt_folders + table.qt_backend_tests):
                faults.append(f"{path}: <{name}>: Qt only in {', '.join(table.qt_folders)}")
            continue
        target = owner(table, name) if "/" in name else None
        if layer is None or layer in table.free or target is None or target in ok:
            continue
        if (target == "platform/qt" and path.startswith(table.qt_backend_tests)) or (
                target == "platform/win32" and path.startswith(table.win32_backend_tests)):
            continue
        faults.append(f"{path}: \"{name}\": {layer} may not include {target}")
    return faults


def circles(table: Table) -> list[str]:
    """Each circle of the table's may-include graph once, from its first folder in order."""
    found = []
    seen = set()

    def walk(start: str, folder: str, trail: list[str]) -> None:
        for nxt in sorted(table.layers.get(folder, set()) - {folder}):
            if nxt == start:
                ring = trail + [start]
                if frozenset(ring) not in seen:
                    seen.add(frozenset(ring))
                    found.append(" -> ".join(ring))
            elif nxt not in trail and nxt > start:
                walk(start, nxt, trail + [nxt])

    for start in sorted(table.layers):
        walk(start, start, [start])
    return [f"circle: {ring}" for ring in found]


def empty_rows(table: Table, files: list[str]) -> list[str]:
    """The table's folders and files that no file of the tree stands for."""
    def holds(folder: str) -> bool:
        prefix = folder.rstrip("/") + "/"
        return any(f.startswith(prefix) for f in files)

    programs = set(table.program_mains.values())
    named = [(folder, "LAYERS") for folder in table.layers if folder not in programs]
    named += [(folder, "TEST_EXTRAS") for folder in table.test_extras]
    named += [(folder, "TEST_PROGRAM") for folder in table.test_program.values()]
    named += [(folder, "FREE") for folder in table.free]
    named += [(folder, "QT_FOLDERS") for folder in table.qt_folders]
    named += [(folder, "QT_BACKEND_TESTS") for folder in table.qt_backend_tests]
    named += [(folder, "WIN32_BACKEND_TESTS") for folder in table.win32_backend_tests]
    faults = [f"{row}: {folder}: no file of the tree is in it"
              for folder, row in named if not holds(folder)]
    faults += [f"PROGRAM_MAINS: {path}: no such file" for path in table.program_mains
               if path not in files]
    return faults


def check(root: pathlib.Path, files: list[str], table: Table = PROJECT) -> list[str]:
    faults = []
    for path in files:
        text = (root / path).read_text(encoding="utf-8", errors="replace")
        faults += include_faults(table, path, text)
    return faults + circles(table) + empty_rows(table, files)


def source_files(root: pathlib.Path | None) -> tuple[pathlib.Path, list[str]]:
    if root is None:
        listed = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], check=True,
                                capture_output=True, text=True).stdout.split()
        return pathlib.Path("."), listed
    return root, sorted(p.relative_to(root).as_posix() for p in root.rglob("*")
                        if p.suffix in (".cpp", ".h") and p.is_file())


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path,
                        help="check every .cpp and .h file below this folder")
    args = parser.parse_args()
    root, files = source_files(args.root)
    faults = check(root, files)
    for fault in faults:
        print(fault)
    print(f"layers: {len(files)} files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
