#!/usr/bin/env python3
"""The guide's pictures from the window tests' screenshots, with a numbered marker on each
control that a step of the page names.

A page states the markers of a picture on the line right below it, as an HTML comment that
names the screenshot it is drawn on and, per marker, the step's number and the control's id by
its name in the dialog's header:

    ![orvanel connected](pictures/connect.png)
    <!-- markers on page-3.png: 3 main_dlg::kSerialIndicator, 6 main_dlg::kConnectButton -->

A picture without such a line is the screenshot of the same name, as it is. The marker stands
on the control's top right corner, its centre inside the control's rectangle.

Where a control is in a screenshot comes from the dialog templates (printed by the program
guide-dialog-templates, built from docs/guide/dialog_templates.cpp): its place in dialog units,
turned into pixels as the window layer does (a unit is a quarter of the dialog font's average
character width, an eighth of its height; left and right edges apart, rounded). The font's
sizes are read from the screenshot itself: it shows the whole client area of the window, whose
template gives its size in units. A page stands at its 96-DPI place in its main window (SHOTS).

    annotate.py TEMPLATES.json SHOTS_DIR OUT_DIR
        draws every picture the pages name from the screenshots in SHOTS_DIR into OUT_DIR.
Needs Debian's python3-pil.
"""

import dataclasses
import json
import re
import sys
from pathlib import Path

GUIDE = Path(__file__).resolve().parent
ROOT = GUIDE.parent.parent
RESOURCE_FOLDERS = ["controller/resources", "updater/resources"]

# The windows each screenshot shows: the main window at the origin and the page inside it at the
# place its program gives pages (pixels at 96 DPI: kPageArea of controller/main/page_host.h,
# kPageX and kPageY of updater/window/tembrik_dlg.cpp).
MAIN = "kMainDialogTemplate"
PAGE_AREA = (350, 90)
TEMBRIK = "kTembrikDialogTemplate"
TEMBRIK_PAGE = (15, 100)
SHOTS = {
    "page-1.png": [(MAIN, (0, 0)), ("kSetGpsTemplate", PAGE_AREA)],
    "page-2.png": [(MAIN, (0, 0)), ("kSatelliteInformationTemplate", PAGE_AREA)],
    "page-3.png": [(MAIN, (0, 0)), ("kAntennaDiagnosisTemplate", PAGE_AREA)],
    "page-4.png": [(MAIN, (0, 0)), ("kAntennaInformationTemplate", PAGE_AREA)],
    "page-5.png": [(MAIN, (0, 0)), ("kAdministratorTemplate", PAGE_AREA)],
    "factory-main-window.png": [(MAIN, (0, 0)), ("kSatelliteInformationTemplate", PAGE_AREA)],
    "lcd-font-page.png": [(MAIN, (0, 0)), ("kLcdFontTemplate", PAGE_AREA)],
    "lcd-view.png": [("kLcdViewTemplate", (0, 0))],
    "tembrik-update.png": [(TEMBRIK, (0, 0)), ("kSoftwareUpdateTemplate", TEMBRIK_PAGE)],
}

PICTURE = re.compile(r"!\[[^\]]*\]\(pictures/([\w-]+\.png)\)[ \t]*\n?"
                     r"(?:[ \t]*<!--\s*markers on ([\w-]+\.png):(.*?)-->)?")
MARKER = re.compile(r"^\s*(\d+)\s+(\w+)::(k\w+)\s*$")

MARKER_FILL = (255, 128, 0)
MARKER_TEXT = (255, 255, 255)
MARKER_EDGE = (90, 40, 0)
MARKER_RADIUS = 8
MARKER_CORNER_INSET = 2
MARKER_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


class AnnotationError(Exception):
    pass


@dataclasses.dataclass(frozen=True)
class Marker:
    number: int
    namespace: str
    name: str

    def __str__(self):
        return f"{self.number} {self.namespace}::{self.name}"


@dataclasses.dataclass(frozen=True)
class Picture:
    name: str  # the picture the page shows
    shot: str  # the screenshot it is drawn on
    markers: tuple
    page: str


def pictures(folder=GUIDE):
    """Every picture the pages name, once each: {name: Picture}. A name shown on two pages
    must be the same picture on both."""
    found = {}
    for page in sorted(folder.glob("*.md")):
        for m in PICTURE.finditer(page.read_text(encoding="utf-8")):
            name, shot, listed = m.groups()
            markers = []
            for item in (listed or "").split(","):
                if not item.strip():
                    continue
                parts = MARKER.match(item)
                if not parts:
                    raise AnnotationError(f"{page.name}: {name}: not a marker: {item.strip()!r}")
                markers.append(Marker(int(parts.group(1)), parts.group(2), parts.group(3)))
            picture = Picture(name, shot or name, tuple(markers), page.name)
            earlier = found.setdefault(name, picture)
            if (earlier.shot, earlier.markers) != (picture.shot, picture.markers):
                raise AnnotationError(f"{page.name}: {name} differs from its use in "
                                      f"{earlier.page}: give the other picture its own name")
    return found


def header_ids(root=ROOT):
    """{(namespace, name): (id, {templates the header declares})} from the dialogs' headers."""
    ids = {}
    for folder in RESOURCE_FOLDERS:
        for header in sorted((root / folder).glob("*.h")):
            text = header.read_text(encoding="utf-8")
            declared = set(re.findall(r"\bextern const DialogTemplate (k\w+);", text))
            for block in re.finditer(r"\bnamespace (?!orv\b)(\w+) \{(.*?)\}  // namespace \1", text,
                                     re.S):
                for constant in re.finditer(r"\bconstexpr int (k\w+) = (\d+);", block.group(2)):
                    ids[(block.group(1), constant.group(1))] = (int(constant.group(2)), declared)
    return ids


def round_scaled(value, numerator, denominator):
    """value * numerator / denominator rounded half away from zero, as the window layer does."""
    product = value * numerator
    half = denominator // 2
    return (product + half) // denominator if product >= 0 else -((-product + half) // denominator)


@dataclasses.dataclass(frozen=True)
class Units:
    char_width: int
    char_height: int

    def x(self, du):
        return round_scaled(du, self.char_width, 4)

    def y(self, du):
        return round_scaled(du, self.char_height, 8)

    @staticmethod
    def of_window(template, size):
        """The font's sizes that make the template's units as large as the client area."""
        width, height = size
        units = Units(round(width * 4 / template["width"]), round(height * 8 / template["height"]))
        if (units.x(template["width"]), units.y(template["height"])) != (width, height):
            raise AnnotationError(f"a picture of {width}x{height} pixels is not the client area "
                                  f"of a window of {template['width']}x{template['height']} units")
        return units


def control_rects(picture, templates, ids, size):
    """[(marker, (left, top, right, bottom))] in the screenshot's pixels for each marker."""
    if picture.shot not in SHOTS:
        raise AnnotationError(f"{picture.page}: {picture.name}: no window test writes "
                              f"{picture.shot} (annotate.py SHOTS)")
    windows = SHOTS[picture.shot]
    units = Units.of_window(templates[windows[0][0]], size)
    placed = []
    for marker in picture.markers:
        key = (marker.namespace, marker.name)
        if key not in ids:
            raise AnnotationError(f"{picture.page}: {picture.name}: no control id {marker} in "
                                  "the dialogs' headers")
        control_id, declared = ids[key]
        rect = None
        for template_name, (ox, oy) in windows:
            if template_name not in declared:
                continue
            for cid, x, y, w, h in templates[template_name]["controls"]:
                if cid == control_id:
                    rect = (ox + units.x(x), oy + units.y(y), ox + units.x(x + w),
                            oy + units.y(y + h))
        if rect is None:
            shown = ", ".join(name for name, _ in windows)
            raise AnnotationError(f"{picture.page}: {picture.name}: {marker} is no control of "
                                  f"the windows in {picture.shot} ({shown})")
        placed.append((marker, rect))
    return placed


def marker_centre(rect):
    """Just inside the control's top right corner: the marker stands over the corner, most of
    it outside, where neither a left-aligned value nor a centred caption reaches."""
    left, top, right, bottom = rect
    return (right - 1 - min(MARKER_CORNER_INSET, (right - left) // 2),
            top + min(MARKER_CORNER_INSET, (bottom - top) // 2))


def draw(image, placed):
    from PIL import ImageDraw, ImageFont  # only here: the checks of the pages run without it

    canvas = ImageDraw.Draw(image)
    for marker, rect in placed:
        cx, cy = marker_centre(rect)
        r = MARKER_RADIUS
        canvas.ellipse((cx - r, cy - r, cx + r, cy + r), fill=MARKER_FILL, outline=MARKER_EDGE)
        text = str(marker.number)
        font = ImageFont.truetype(MARKER_FONT, 12 if len(text) == 1 else 9)
        canvas.text((cx, cy), text, fill=MARKER_TEXT, font=font, anchor="mm")
    return image


def annotate(picture, templates, ids, shots_dir):
    from PIL import Image

    image = Image.open(shots_dir / picture.shot).convert("RGB")
    if not picture.markers:
        return image
    return draw(image, control_rects(picture, templates, ids, image.size))


def main(argv):
    if len(argv) != 4:
        sys.exit("usage: annotate.py TEMPLATES.json SHOTS_DIR OUT_DIR")
    templates = json.loads(Path(argv[1]).read_text(encoding="utf-8"))
    shots_dir, out_dir = Path(argv[2]), Path(argv[3])
    out_dir.mkdir(parents=True, exist_ok=True)
    ids = header_ids()
    try:
        for picture in pictures().values():
            if not (shots_dir / picture.shot).is_file():
                raise AnnotationError(f"no test wrote {picture.shot} into {shots_dir}")
            annotate(picture, templates, ids, shots_dir).save(out_dir / picture.name)
    except AnnotationError as error:
        sys.exit(f"annotate: {error}")


if __name__ == "__main__":
    main(sys.argv)
