#!/usr/bin/env python3
"""Checks that every #include of the project's own files points down the layers.

Each source file belongs to the deepest folder of LAYERS that holds it; it may include files of
its own folder and of the folders its row names. A file under a tests/ folder belongs to the
folder above it and may also include what TEST_EXTRAS names (fixtures, drivers, simulators).
Qt headers (<Q...>) may appear only in the folders of QT_FOLDERS. Prints every include that
breaks a rule and exits 1 if there is one.
"""
import pathlib
import re
import subprocess
import sys

PLATFORM = {"platform"}
# The command-line parser: a bottom layer that every program may use.
CLI = {"cli"}
CONTROLLER_LOGIC = {"controller/protocol", "controller/model", "controller/resources"}
CONTROLLER_PARTS = {"controller/pages", "controller/defaults", "controller/lcd",
                    "controller/monitor"}

# folder -> folders it may include besides itself
LAYERS = {
    "cli": set(),
    # What the programs remember between runs: below everything that uses it, but for the files
    # of the window layer's core (platform/file_read.h, platform/file_write.h), which need
    # nothing above them.
    "settings": PLATFORM,
    "serial": PLATFORM,
    "serial/connection": {"serial", "settings"} | PLATFORM,
    # A window's remembered place (window_place.h).
    "platform": {"settings"},
    "platform/qt": PLATFORM,
    "platform/win32": PLATFORM,
    "platform/testing": PLATFORM | {"platform/qt", "platform/win32"},
    "controller/model": PLATFORM,
    "controller/protocol": {"controller/model", "serial"} | PLATFORM,
    "controller/resources": PLATFORM,
    # The parts below the main window may use each other's logic; the build's link order
    # keeps that free of circles.
    **{part: CONTROLLER_LOGIC | CONTROLLER_PARTS | PLATFORM | {"serial"}
       for part in CONTROLLER_PARTS},
    "controller/main": CONTROLLER_LOGIC | CONTROLLER_PARTS | PLATFORM | CLI
    | {"serial", "serial/connection", "settings"},
    "controller/app": {"controller/main"} | CONTROLLER_LOGIC | PLATFORM | CLI | {"serial"},
    "updater/hex": PLATFORM,
    "updater/protocol": {"updater/hex", "serial"} | PLATFORM,
    "updater/headless": {"updater/protocol", "updater/hex", "serial"} | PLATFORM | CLI,
    "updater/resources": PLATFORM,
    "updater/testing": {"updater/hex"},
    "updater/windows": {"updater/headless", "updater/protocol", "updater/hex",
                        "updater/resources", "serial", "serial/connection", "settings"}
    | PLATFORM | CLI,
    "updater/app": {"updater/windows", "updater/headless", "updater/protocol", "updater/hex"}
    | PLATFORM | CLI | {"serial"},
    "simulators/common": {"serial"} | PLATFORM | CLI,
    "simulators/acu": {"simulators/common", "controller/protocol", "controller/model",
                       "serial"} | PLATFORM | CLI,
    "simulators/boot": {"simulators/common", "updater/protocol", "updater/hex",
                        "serial"} | PLATFORM | CLI,
}
# The programs' main files sit beside their top folder's windows.
PROGRAM_MAINS = {
    "controller/main/main.cpp": "controller/app",
    "updater/windows/main.cpp": "updater/app",
    "updater/main.cpp": "updater/app",
}
# Folders every test may use besides what its folder may include.
TEST_EXTRAS = {"platform/testing", "simulators/common", "simulators/acu", "simulators/boot",
               "serial/testing", "updater/testing"}
# Tests of the controller's parts drive the real main window, which sits above them; likewise
# the updater's tests of its lower folders may run the whole program's windows.
TEST_PROGRAM = {"controller": "controller/main", "updater": "updater/windows"}
# Top-level programs that may include anything of the project: fuzzers and benchmarks.
FREE = {"fuzz", "bench"}
QT_FOLDERS = ("platform/qt", "platform/testing")
# The window layer's own tests that look inside one backend: those inside the Qt widgets (the Qt
# build runs them, the Win32 build lists them as skipped with their reason) may include Qt and the
# Qt backend; the Win32 build's tests of the system's own prompts and menu the Win32 backend.
QT_BACKEND_TESTS = ("platform/tests/window/", "platform/tests/app/")
WIN32_BACKEND_TESTS = ("platform/tests/win32/",)

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def owner(path: str) -> str | None:
    folder = str(pathlib.PurePosixPath(path).parent)
    while folder not in ("", "."):
        if folder in LAYERS or folder in FREE:
            return folder
        folder = str(pathlib.PurePosixPath(folder).parent)
    return None


def included_folder(name: str) -> str | None:
    return owner(name) if "/" in name else None


def allowed(path: str) -> tuple[str | None, set[str]]:
    if path in PROGRAM_MAINS:
        layer = PROGRAM_MAINS[path]
        return layer, {layer} | LAYERS[layer]
    parts = pathlib.PurePosixPath(path).parts
    in_tests = "tests" in parts
    base = "/".join(parts[:parts.index("tests")]) if in_tests else path
    layer = owner(base + ("/x" if in_tests else ""))
    if layer is None or layer in FREE:
        return layer, set()
    ok = {layer} | LAYERS[layer]
    if in_tests:
        ok |= TEST_EXTRAS
        program = TEST_PROGRAM.get(layer.split("/")[0])
        if program:
            ok |= {program} | LAYERS[program]
    return layer, ok


def main() -> int:
    files = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], check=True,
                           capture_output=True, text=True).stdout.split()
    faults = []
    for path in files:
        layer, ok = allowed(path)
        text = pathlib.Path(path).read_text(encoding="utf-8", errors="replace")
        for kind, name in INCLUDE.findall(text):
            if kind == "<":
                if re.match(r"Q[A-Za-z]", name) and not path.startswith(QT_FOLDERS + QT_BACKEND_TESTS):
                    faults.append(f"{path}: <{name}>: Qt only in {', '.join(QT_FOLDERS)}")
                continue
            target = included_folder(name)
            if layer is None or layer in FREE or target is None or target in ok:
                continue
            if (target == "platform/qt" and path.startswith(QT_BACKEND_TESTS)) or (
                    target == "platform/win32" and path.startswith(WIN32_BACKEND_TESTS)):
                continue
            faults.append(f"{path}: \"{name}\": {layer} may not include {target}")
    for fault in faults:
        print(fault)
    print(f"layers: {len(files)} files, {len(faults)} upward includes")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
