#!/usr/bin/env python3
"""The troubleshooting page against the programs' own message texts (message_texts.py).

An entry of the page is a heading of level 3 that holds one text in backticks, written on one
line, its variable parts in capitals. Every text the sources show must have an entry, and every
entry must still be a text the sources show, so that a changed wording fails here.

Usage: guide_coverage_test.py SOURCE_ROOT
"""

import re
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

GUIDE = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(GUIDE))
import annotate  # noqa: E402
import build_guide  # noqa: E402
import message_texts  # noqa: E402

ROOT = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else GUIDE.parent.parent
ENTRY = re.compile(r"^### `(.+)`\s*$", re.M)


def entries():
    page = (GUIDE / "troubleshooting.md").read_text(encoding="utf-8")
    return [re.sub(r"\s+", " ", e).strip() for e in ENTRY.findall(page)]


def pattern(text):
    """A code text as a pattern over an entry: its wildcards match a capitalised stand-in."""
    pieces = [re.escape(piece) for piece in text.split(message_texts.WILDCARD)]
    return re.compile(".+?".join(pieces))


def screenshot_writer(shot):
    """The window test source that writes the screenshot `shot`, or None. A numbered one
    (page-3.png) is written as "/page-" + number + ".png"."""
    numbered = re.fullmatch(r"([\w-]+-)\d+\.png", shot)
    for folder in ("controller", "updater"):
        for path in sorted((ROOT / folder).rglob("*_test.cpp")):
            text = path.read_text(encoding="utf-8", errors="replace")
            if "tests" not in path.parts or "ORV_SCREENSHOT_DIR" not in text:
                continue
            if (f'"{shot}"' in text or f'/{shot}"' in text or
                    (numbered and f'/{numbered.group(1)}"' in text and '".png"' in text)):
                return path
    return None


def native_only(test_source):
    """Whether the test's folder keeps it out of the Windows build (NATIVE_ONLY, POSIX_ONLY)."""
    rules = (test_source.parent / "CMakeLists.txt").read_text(encoding="utf-8")
    # The names after the keyword, up to the next upper-case word (its _REASON).
    kept_out = re.findall(r"\b(?:NATIVE|POSIX)_ONLY\b((?:\s+[a-z]\w*)*)", rules)
    return any(test_source.stem in names.split() for names in kept_out)


class Extraction(unittest.TestCase):
    """The extraction on a small tree whose texts are written out here by hand."""

    def test_texts_of_a_small_tree(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "controller").mkdir()
            (root / "controller" / "tests").mkdir()
            (root / "controller" / "a.h").write_text(textwrap.dedent(r'''
                constexpr const char* kLostMessage = " Port %s\r\n"
                    "was lost !!! ";   // "kCommentMessage = "in a comment" is not a text
                constexpr char kSavedDone[] = "Saved.";
                constexpr const char* kMenuText = "Not a message";
                void F() {
                    prompts.MessageBox(Format("Block %05X refused.", n), Buttons::Ok);
                    AppendLog("\r\n>> Sending memory address... ");
                    AppendLog("\r\n>> address doesn't match.");
                    Fail(text);
                }
                std::string Why(const Result& r) {
                    return r.address.empty() ? "No host." : "No host: " + r.address + ".";
                }
            '''))
            (root / "controller" / "tests" / "a_test.cpp").write_text(
                'constexpr const char* kTestMessage = "from a test";\n')
            found = message_texts.message_texts(
                root, [("controller/a.h", "function", "Why")], {})
        w = message_texts.WILDCARD
        self.assertEqual(sorted(found), sorted([
            f"Port {w} was lost !!!", "Saved.", f"Block {w} refused.", "address doesn't match.",
            "No host.", f"No host: {w}."]))

    def test_standard_error_texts_of_a_small_headless_tree(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "tool").mkdir()
            (root / "tool" / "run.cpp").write_text(textwrap.dedent(r'''
                int Run() {
                    Error("no answer from " + port + " after " + std::to_string(n) + " s");
                    std::fprintf(stderr, "tembrik: %s holds no image\n", path.c_str());
                    std::fprintf(io.log, "Ver. %s\n", version);   // the log, not stderr
                    err << kProgram << ": " << error << "\n"
                        << "Try '" << kProgram << " --help'.\n";
                    *error = "cannot read " + path + ": " + reason;
                    report.text = Format("Uploaded %s", file);    // a report on stdout
                    return std::string("not a refusal here");
                }
            '''))
            (root / "tool" / "check.cpp").write_text(textwrap.dedent(r'''
                std::string Check(const std::string& v) {
                    return v.empty() ? "a word is needed" : std::string();
                }
            '''))
            found = message_texts.message_texts(
                root, [], {"tool/run.cpp": None, "tool/check.cpp": "returns"})
        w = message_texts.WILDCARD
        self.assertEqual(sorted(found), sorted([
            f"no answer from {w} after {w} s", f"{w} holds no image", f"Try '{w} --help'.",
            f"cannot read {w}: {w}", "a word is needed"]))

    def test_a_source_that_is_gone_or_silent_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "serial").mkdir()
            (root / "serial" / "b.cpp").write_text('std::string Other() { return "x"; }\n')
            for named, headless in (([("serial/b.cpp", "function", "Gone")], {}),
                                    ([], {"serial/b.cpp": None})):
                with self.assertRaises(LookupError):
                    message_texts.message_texts(root, named, headless)


class Coverage(unittest.TestCase):
    """The page against the texts of this source tree."""

    @classmethod
    def setUpClass(cls):
        cls.texts = message_texts.message_texts(ROOT)
        cls.entries = entries()

    def test_the_sources_give_texts_of_both_programs(self):
        places = " ".join(self.texts.values())
        for folder in ("controller/", "updater/", "serial/", "connection/"):
            self.assertIn(folder, places)

    def test_every_text_has_an_entry(self):
        missing = [f"{where}: {message_texts.printable(text)}"
                   for text, where in sorted(self.texts.items(), key=lambda t: t[1])
                   if not any(pattern(text).fullmatch(e) for e in self.entries)]
        self.assertEqual(missing, [], "texts without an entry in troubleshooting.md")

    def test_every_entry_is_a_text_of_the_programs(self):
        patterns = [pattern(text) for text in self.texts]
        stale = [e for e in self.entries if not any(p.fullmatch(e) for p in patterns)]
        self.assertEqual(stale, [], "entries of troubleshooting.md that no program shows")


class Pages(unittest.TestCase):
    def test_every_page_is_in_a_guide_and_every_guide_page_exists(self):
        listed = {page for _, pages in build_guide.GUIDES.values() for page in pages}
        self.assertEqual({f"{page}.md" for page in listed}, {p.name for p in GUIDE.glob("*.md")})

    def test_the_controller_contents_link_every_page_of_its_guide(self):
        index = (GUIDE / "index.md").read_text(encoding="utf-8")
        linked = set(re.findall(r"\]\(([\w-]+)\.md\)", index))
        self.assertEqual(linked, set(build_guide.GUIDES["orvanel"][1]) - {"index"})

    def test_every_picture_is_there_and_a_window_test_writes_it_on_both_backends(self):
        shown = annotate.pictures()
        self.assertTrue(shown)
        for name, picture in sorted(shown.items()):
            for folder in ("pictures", "pictures/win32"):
                self.assertTrue((GUIDE / folder / name).is_file(), f"{folder}/{name} is missing")
            writer = screenshot_writer(picture.shot)
            self.assertIsNotNone(writer, f"no window test writes {picture.shot} ({name})")
            self.assertFalse(native_only(writer), f"{writer} writes {picture.shot} ({name}) but "
                                                  "does not run under Wine")

    def test_every_link_leads_to_a_page(self):
        for page in GUIDE.glob("*.md"):
            for target in re.findall(r"\]\(([^)#]+)\)", page.read_text(encoding="utf-8")):
                self.assertTrue((GUIDE / target).is_file(), f"{page.name} links {target}")


if __name__ == "__main__":
    unittest.main()
