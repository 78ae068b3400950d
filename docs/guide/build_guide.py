#!/usr/bin/env python3
"""Makes each program's guide, one HTML file of its pages: build_guide.py [--windows] OUTDIR
-> OUTDIR/orvanel.html and OUTDIR/tembrik.html (GUIDES lists their pages, from this folder).

Each page becomes a section whose id is the page's name; a link to a page of the same file
becomes a link to its section, a link to a page left out of this file keeps its text only. The
pictures (pictures/NAME.png, made by make_pictures.sh) are embedded in the file: the windows
as Qt draws them on Linux, or with --windows (the installer's guide) the same windows under
Wine from pictures/win32/, as Windows users see them.
Needs Debian's python3-markdown.
"""

import base64
import html
import re
import sys
from pathlib import Path

STYLE = """
body { font-family: sans-serif; max-width: 50em; margin: 2em auto; padding: 0 1em;
       line-height: 1.45; }
section { border-top: 1px solid #ccc; margin-top: 2em; }
table { border-collapse: collapse; }
th, td { border: 1px solid #ccc; padding: 0.2em 0.5em; text-align: left; }
code { background: #f3f3f3; }
h3 code { background: none; }
"""

# Each program's guide: its title and its pages in order.
GUIDES = {
    "orvanel": ("Orvanel technician's guide",
                ["index", "connect", "lamps", "target-satellite", "lnb", "diagnosis",
                 "moving-the-dish", "default-data", "lcd-texts", "flashing", "remote-lines",
                 "troubleshooting"]),
    "tembrik": ("Tembrik technician's guide",
                ["tembrik", "connect", "flashing", "remote-lines", "troubleshooting"]),
}

PICTURE = re.compile(r'src="pictures/([\w-]+\.png)"')
PAGE_LINK = re.compile(r"\[([^\]]+)\]\(([\w-]+)\.md\)")


def linked(text, names):
    def replace(match):
        label, name = match.groups()
        return f"[{label}](#{name})" if name in names else label

    return PAGE_LINK.sub(replace, text)


def embedded(body, pictures):
    """The pictures inside the file, as data: addresses, so that one file is the whole guide."""

    def replace(match):
        data = base64.b64encode((pictures / match.group(1)).read_bytes()).decode("ascii")
        return f'src="data:image/png;base64,{data}"'

    return PICTURE.sub(replace, body)


def build(title, pages, pictures):
    import markdown  # only here: the page lists are read without it

    names = {page.stem for page in pages}
    sections = []
    for page in pages:
        body = markdown.markdown(linked(page.read_text(encoding="utf-8"), names),
                                 extensions=["tables"], output_format="html")
        body = embedded(body, pictures)
        sections.append(f'<section id="{page.stem}">\n{body}\n</section>')
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            f"<title>{html.escape(title)}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n"
            + "\n".join(sections) + "\n</body>\n</html>\n")


def main(argv):
    windows = argv[1:2] == ["--windows"]
    if len(argv) != 2 + windows:
        sys.exit("usage: build_guide.py [--windows] OUTDIR")
    outdir = Path(argv[-1])
    outdir.mkdir(parents=True, exist_ok=True)
    folder = Path(__file__).resolve().parent
    pictures = folder / "pictures" / ("win32" if windows else "")
    for program, (title, pages) in GUIDES.items():
        text = build(title, [folder / f"{page}.md" for page in pages], pictures)
        output = outdir / f"{program}.html"
        temporary = output.with_name(output.name + ".tmp")
        temporary.write_text(text, encoding="utf-8")
        temporary.replace(output)


if __name__ == "__main__":
    main(sys.argv)
