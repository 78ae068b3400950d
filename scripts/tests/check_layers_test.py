#!/usr/bin/env python3
"""Tests of scripts/check-layers.py on small trees, one per kind of fault it must not miss."""
import importlib.util
import pathlib
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent.parent / "check-layers.py"
spec = importlib.util.spec_from_file_location("check_layers", SCRIPT)
layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(layers)


def table(rows, mains=None):
    return layers.Table(layers=rows, program_mains=mains or {}, test_extras=set(),
                        test_program={}, free=set(), qt_folders=(), qt_backend_tests=(),
                        win32_backend_tests=())


def check(tree, rows, mains=None):
    """The faults of `tree` ({path: text}) against a table of `rows`."""
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for path, text in tree.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        return layers.check(root, sorted(tree), table(rows, mains))


class UnreadableIncludes(unittest.TestCase):
    def test_an_include_by_macro_is_refused(self):
        cases = [
            ("#include ORV_BACKEND_DIALOG\n", "#include ORV_BACKEND_DIALOG"),
            ("int x;\n  #  include BACKEND(dialog)\n", "#include BACKEND(dialog)"),
            ("#include\n", "#include "),
        ]
        rows = {"platform": set()}
        for text, shown in cases:
            with self.subTest(text=text):
                line = text.count("\n", 0, text.index("include"))
                self.assertEqual(check({"platform/common.cpp": text}, rows),
                                 [f"platform/common.cpp:{line + 1}: {shown}: "
                                  "not a file name the check can read"])

    def test_literal_includes_pass(self):
        tree = {"platform/common.cpp": '#include "platform/dialog.h"\n#include <map>\n'
                                       '#include"platform/timers.h"\n',
                "platform/dialog.h": "", "platform/timers.h": ""}
        self.assertEqual(check(tree, {"platform": set()}), [])


class Circles(unittest.TestCase):
    def test_folders_that_may_include_each_other_are_a_circle(self):
        cases = [
            ({"pages": {"monitor"}, "monitor": {"pages"}},
             ["circle: monitor -> pages -> monitor"]),
            ({"a": {"b"}, "b": {"c"}, "c": {"a"}, "d": {"a"}},
             ["circle: a -> b -> c -> a"]),
            ({"a": {"b", "c"}, "b": {"c"}, "c": set()}, []),
            ({"a": {"a"}}, []),
        ]
        for rows, expected in cases:
            with self.subTest(rows=rows):
                tree = {f"{folder}/x.h": "" for folder in rows}
                self.assertEqual(check(tree, rows), expected)

    def test_the_controller_parts_use_one_another_only_by_a_named_edge(self):
        cases = [
            ("controller/monitor/status_sample.cpp", "controller/pages/pointing.h", []),
            ("controller/pages/pointing.cpp", "controller/monitor/sky_view.h",
             ['controller/pages/pointing.cpp: "controller/monitor/sky_view.h": '
              "controller/pages may not include controller/monitor"]),
            ("controller/lcd/lcd_data.cpp", "controller/defaults/text_lines.h",
             ['controller/lcd/lcd_data.cpp: "controller/defaults/text_lines.h": '
              "controller/lcd may not include controller/defaults"]),
        ]
        for path, name, expected in cases:
            with self.subTest(path=path, name=name):
                self.assertEqual(
                    layers.include_faults(layers.PROJECT, path, f'#include "{name}"\n'),
                    expected)

    def test_the_project_table_has_no_circle(self):
        self.assertEqual(layers.circles(layers.PROJECT), [])


class RowsThatNameNoFile(unittest.TestCase):
    def test_a_row_without_files_is_a_fault(self):
        tree = {"updater/main.cpp": "", "updater/window/window.cpp": ""}
        rows = {"updater/window": set(), "updater/hex": set(), "updater/app": set()}
        mains = {"updater/main.cpp": "updater/app", "updater/window/main.cpp": "updater/app"}
        self.assertEqual(check(tree, rows, mains), [
            "LAYERS: updater/hex: no file of the tree is in it",
            "PROGRAM_MAINS: updater/window/main.cpp: no such file",
        ])


if __name__ == "__main__":
    unittest.main()
