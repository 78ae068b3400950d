#!/usr/bin/env python3
"""The guide's numbered markers (annotate.py) against the dialog templates.

A marker that names a control its picture's windows lack is refused; every marker of the
pictures in pictures/ (Qt) and pictures/win32/ (Wine) stands inside the rectangle of the control
it names. That rectangle is worked out here on its own: the control's place in dialog units from
the templates (guide-dialog-templates), scaled by the picture's pixels per unit of its window,
and the page's place read from the program's own source.

Usage: guide_pictures_test.py SOURCE_ROOT GUIDE_DIALOG_TEMPLATES_PROGRAM
"""

import json
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

GUIDE = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(GUIDE))
import annotate  # noqa: E402

DUMPER = sys.argv.pop(2) if len(sys.argv) > 2 else None
ROOT = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else GUIDE.parent.parent
PICTURE_FOLDERS = {"Qt": GUIDE / "pictures", "Wine": GUIDE / "pictures" / "win32"}


def templates():
    return json.loads(subprocess.run([DUMPER], check=True, capture_output=True,
                                     text=True).stdout)


def page_places():
    """Where each program puts its pages (96-DPI pixels), from the programs' sources."""
    host = (ROOT / "controller/main/page_host.h").read_text(encoding="utf-8")
    area = re.search(r"kPageArea\{(\d+), (\d+),", host)
    tembrik = (ROOT / "updater/window/tembrik_dlg.cpp").read_text(encoding="utf-8")
    x = re.search(r"kPageX = (\d+);", tembrik)
    y = re.search(r"kPageY = (\d+);", tembrik)
    return {"kMainDialogTemplate": (int(area.group(1)), int(area.group(2))),
            "kTembrikDialogTemplate": (int(x.group(1)), int(y.group(1)))}


def marker_centres(image):
    """The centre of each patch of the markers' fill colour (bigger than a few stray pixels)."""
    width = image.size[0]
    fill = {(i % width, i // width) for i, pixel in enumerate(image.getdata())
            if pixel == annotate.MARKER_FILL}
    centres = []
    while fill:
        todo = [fill.pop()]
        patch = []
        while todo:
            x, y = todo.pop()
            patch.append((x, y))
            for neighbour in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if neighbour in fill:
                    fill.remove(neighbour)
                    todo.append(neighbour)
        if len(patch) >= 40:
            xs = [p[0] for p in patch]
            ys = [p[1] for p in patch]
            centres.append(((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2))
    return centres


class Annotations(unittest.TestCase):
    """What a marker may name, and a picture without any."""

    @classmethod
    def setUpClass(cls):
        cls.templates = templates()
        cls.ids = annotate.header_ids(ROOT)

    def test_a_marker_on_a_control_the_windows_lack_is_refused(self):
        cases = [
            ("page-3.png", "lcd_font::kRead", "a control of a page the picture does not show"),
            ("page-3.png", "main_dlg::kNoSuchButton", "a name no header has"),
            ("page-3.png", "main_dlg::kDialogId", "the dialog's own id, no control"),
            ("tembrik-update.png", "main_dlg::kConnectButton", "the other program's window"),
            ("no-such-shot.png", "main_dlg::kConnectButton", "a screenshot no test writes"),
        ]
        for shot, name, what in cases:
            with self.subTest(what):
                namespace, constant = name.split("::")
                picture = annotate.Picture("x.png", shot,
                                           (annotate.Marker(1, namespace, constant),), "x.md")
                with self.assertRaises(annotate.AnnotationError):
                    annotate.control_rects(picture, self.templates, self.ids, (840, 515))

    def test_a_marker_gets_its_control_in_pixels(self):
        # 7 x 13 pixels per 4 x 8 units (840 x 515 for the main window's 480 x 317), each edge
        # rounded half away from zero; the diagnosis page at 350, 90.
        cases = [
            ("main_dlg", "kConnectButton", "145, 23, 42 x 16 units", (254, 37, 327, 63)),
            ("antenna_diagnosis", "kStartStop", "15, 20, 119 x 14 units on the page",
             (376, 123, 585, 145)),
        ]
        for namespace, name, what, rect in cases:
            with self.subTest(what):
                picture = annotate.Picture(
                    "x.png", "page-3.png", (annotate.Marker(1, namespace, name),), "x.md")
                placed = annotate.control_rects(picture, self.templates, self.ids, (840, 515))
                self.assertEqual(placed[0][1], rect)

    def test_a_picture_without_markers_is_its_screenshot_as_it_is(self):
        from PIL import Image

        with tempfile.TemporaryDirectory() as folder:
            shot = Image.new("RGB", (31, 17), (12, 34, 56))
            shot.putpixel((30, 16), (255, 255, 255))
            shot.save(Path(folder) / "message-box.png")
            picture = annotate.Picture("box.png", "message-box.png", (), "x.md")
            drawn = annotate.annotate(picture, self.templates, self.ids, Path(folder))
            self.assertEqual(list(drawn.getdata()), list(shot.getdata()))

    def test_a_page_line_that_is_no_marker_list_is_refused(self):
        for line in ("<!-- markers on page-3.png: three main_dlg::kConnectButton -->",
                     "<!-- markers on page-3.png: 3 kConnectButton -->"):
            with self.subTest(line), tempfile.TemporaryDirectory() as folder:
                (Path(folder) / "a.md").write_text(f"![a](pictures/a.png)\n{line}\n")
                with self.assertRaises(annotate.AnnotationError):
                    annotate.pictures(Path(folder))

    def test_one_picture_name_with_two_marker_lists_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / "a.md").write_text(
                "![a](pictures/a.png)\n<!-- markers on page-3.png: 1 main_dlg::kConnectButton -->\n")
            (Path(folder) / "b.md").write_text(
                "![b](pictures/a.png)\n<!-- markers on page-3.png: 2 main_dlg::kConnectButton -->\n")
            with self.assertRaises(annotate.AnnotationError):
                annotate.pictures(Path(folder))


class Markers(unittest.TestCase):
    """The pictures the guide shows, each marker on its control."""

    @classmethod
    def setUpClass(cls):
        cls.templates = templates()
        cls.ids = annotate.header_ids(ROOT)
        cls.places = page_places()
        cls.pictures = [p for p in annotate.pictures().values() if p.markers]

    def expected_rect(self, picture, marker, size):
        """The control's rectangle in the picture: its window's place plus its units times
        the picture's pixels per unit of the main window (pages share its font)."""
        windows = [name for name, _ in annotate.SHOTS[picture.shot]]
        main = self.templates[windows[0]]
        per_x, per_y = size[0] / main["width"], size[1] / main["height"]
        control_id, declared = self.ids[(marker.namespace, marker.name)]
        for name in windows:
            if name not in declared:
                continue
            ox, oy = (0, 0) if name == windows[0] else self.places[windows[0]]
            for cid, x, y, w, h in self.templates[name]["controls"]:
                if cid == control_id:
                    return (ox + x * per_x, oy + y * per_y, ox + (x + w) * per_x,
                            oy + (y + h) * per_y)
        self.fail(f"{marker} is in none of {picture.shot}'s windows")

    def test_the_guide_has_markers(self):
        self.assertGreaterEqual(len(self.pictures), 5)

    def test_every_marker_number_is_a_step_of_its_page(self):
        for picture in self.pictures:
            page = (GUIDE / picture.page).read_text(encoding="utf-8")
            steps = {int(n) for n in re.findall(r"^(\d+)\. ", page, re.M)}
            for marker in picture.markers:
                self.assertIn(marker.number, steps, f"{picture.page}: {picture.name}: {marker}")

    def test_every_marker_stands_inside_its_control(self):
        from PIL import Image

        for backend, folder in PICTURE_FOLDERS.items():
            for picture in self.pictures:
                with self.subTest(backend=backend, picture=picture.name):
                    image = Image.open(folder / picture.name).convert("RGB")
                    centres = marker_centres(image)
                    self.assertEqual(len(centres), len(picture.markers))
                    for marker in picture.markers:
                        left, top, right, bottom = self.expected_rect(picture, marker,
                                                                      image.size)
                        inside = [c for c in centres
                                  if left <= c[0] < right and top <= c[1] < bottom]
                        self.assertTrue(inside, f"{marker}: no marker in {left:.1f},{top:.1f}"
                                                f" .. {right:.1f},{bottom:.1f}: {centres}")


if __name__ == "__main__":
    unittest.main()
