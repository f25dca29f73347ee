"""The gallery's index page (scripts/gallery/index.py) shows each program with its line from the
README, links to the pages of its files that work from disk, its benchmark row, its pictures with
their captions, its sounds as a waveform plot and a player, where its sequence stopped short, or
that it has no pictures yet; and when it was made, in UTC. Each caption links to the lines that
its names stand for (scripts/gallery/sources.py), on a page that shows the file as it is and
leads back to the picture; a name that is not found fails the page."""

import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import wave
from html.parser import HTMLParser
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
INDEX = ROOT / "scripts" / "gallery" / "index.py"
sys.path.insert(0, str(INDEX.parent))
import sources  # noqa: E402


class Sections(HTMLParser):
    """The text, links and pictures of each program's section of the page, and the figures' ids
    and the links of each caption."""

    def __init__(self):
        super().__init__()
        self.sections = {}
        self.current = None
        self.figures = {}  # id: [href of each link of its caption]
        self.figure = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "section":
            self.current = self.sections.setdefault(
                attrs["id"], {"text": "", "links": [], "pictures": [], "sounds": []})
        elif tag == "figure":
            self.figure = self.figures.setdefault(attrs["id"], [])
        elif self.current is not None and tag == "a":
            self.current["links"].append(attrs["href"])
            if self.figure is not None and "title" in attrs:
                self.figure.append(attrs["href"])
        elif self.current is not None and tag == "img":
            self.current["pictures"].append(attrs["src"])
        elif self.current is not None and tag == "audio":
            self.current["sounds"].append(attrs["src"])

    def handle_endtag(self, tag):
        if tag == "section":
            self.current = None
        elif tag == "figure":
            self.figure = None

    def handle_data(self, data):
        if self.current is not None:
            self.current["text"] += data


class SourcePage(HTMLParser):
    """A source page: the text of each line without its number, the classes of each line, the
    links' anchors with their lines and their way back, and the links of its header."""

    def __init__(self, path):
        super().__init__()
        self.lines, self.classes, self.anchors, self.header = {}, {}, {}, []
        self.line = None
        self.skipping = []  # for each element open within the line: whether its text is left out
        self.feed(path.read_text(encoding="utf-8"))

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        classes = attrs.get("class", "").split()
        if self.line is None:
            if tag == "div" and "line" in classes:
                self.line = int(attrs["id"][1:])
                self.lines[self.line], self.classes[self.line] = "", classes[1:]
            elif tag == "a":
                self.header.append(attrs["href"])
            return
        outer = bool(self.skipping) and self.skipping[-1]
        self.skipping.append(outer or "nr" in classes or "link" in classes)
        if "data-lines" in attrs:
            self.anchor = attrs["id"]
            self.anchors[self.anchor] = [attrs["data-lines"], None]
        if "back" in classes:
            self.anchors[self.anchor][1] = attrs["href"]

    def handle_endtag(self, tag):
        if self.line is not None:
            if self.skipping:
                self.skipping.pop()
            else:
                self.line = None

    def handle_data(self, data):
        if self.line is not None and not (self.skipping and self.skipping[-1]):
            self.lines[self.line] += data


class IndexPage(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.page = Path(self.dir.name) / "gallery"
        (self.page / "pictures").mkdir(parents=True)
        self.bench = Path(self.dir.name) / "results.tsv"

    def tearDown(self):
        self.dir.cleanup()

    def write(self, path, text):
        path.write_text(text, encoding="utf-8")

    def make(self, pictures, files=(), report=None, bench=None):
        """Writes the page from pictures.tsv rows; returns its exit code and its sections."""
        self.write(self.page / "pictures" / "pictures.tsv",
                   "".join("\t".join(row) + "\n" for row in pictures))
        for name in files:
            (self.page / "pictures" / name).write_bytes(b"picture")
        if report is not None:
            self.write(self.page / "gallery.xml", report)
        if bench is not None:
            self.write(self.bench, bench)
        done = subprocess.run([sys.executable, str(INDEX), str(self.page), str(self.bench)],
                              capture_output=True, text=True)
        self.stderr = done.stderr
        parser = Sections()
        parser.feed((self.page / "index.html").read_text(encoding="utf-8"))
        self.figures = parser.figures
        return done.returncode, parser.sections

    def test_every_program_with_its_line_and_the_pages_of_its_files(self):
        code, sections = self.make([])
        self.assertEqual(code, 0)
        self.assertEqual(len(sections), 31)  # 29 programs, the library and the shell
        self.assertIn("one name in three created fonts", sections["daskel01"]["text"])
        self.assertIn("No pictures yet.", sections["daskel01"]["text"])
        self.assertIn("A library", sections["melviolib.dll"]["text"])
        self.assertEqual(sections["daskel01"]["links"][:2], ["src/text/daskel01/daskel01.cpp.html",
                                                             "src/text/daskel01/daskel01.rc.html"])
        self.assertIn("src/shell/shell.cpp.html", sections["shell"]["links"])
        self.assertIn("src/textlib/melviolib/melviolib.def.html",
                      sections["melviolib.dll"]["links"])
        for name, section in sections.items():
            self.assertTrue(section["links"][0].endswith(".cpp.html"), name)
            for link in section["links"]:
                page = self.page / link
                self.assertTrue(page.exists(), link)
                header = [os.path.normpath(page.parent / href) for href in SourcePage(page).header]
                # Back from the page to the program's section of the index, and on to the pages
                # of the folder's other files.
                self.assertIn(str(self.page / f"index.html#{name}"), header, link)
                for target in header:
                    self.assertTrue(os.path.exists(target.split("#")[0]), f"{link}: {target}")

    def test_a_source_page_shows_the_file_as_it_is_with_an_anchor_on_every_line(self):
        self.make([])
        for path in ("text/daskel01/daskel01.cpp", "menus/prowen02/prowen02.rc",
                     "shell/shell.h", "textlib/melviolib/melviolib.def"):
            page = SourcePage(self.page / f"src/{path}.html")
            lines = (ROOT / path).read_text(encoding="utf-8").removesuffix("\n").split("\n")
            self.assertEqual(page.lines, dict(enumerate(lines, start=1)), path)

    def test_pictures_in_order_with_captions_as_png_or_as_saved(self):
        code, sections = self.make(
            [["mouse", "wistel01", "mouse-wistel01-1.bmp", "at start: 無し", "", "",
              "wistel01.cpp: static void OnCreate"],
             ["mouse", "wistel01", "mouse-wistel01-2.bmp", "held & moved: 有り", "", "",
              "wistel01.cpp: case WM_MOUSEMOVE:"]],
            files=["mouse-wistel01-1.png", "mouse-wistel01-2.bmp"])
        self.assertEqual(code, 0)
        wistel = sections["wistel01"]
        self.assertEqual(wistel["pictures"],
                         ["pictures/mouse-wistel01-1.png", "pictures/mouse-wistel01-2.bmp"])
        self.assertIn("at start: 無し", wistel["text"])
        self.assertIn("held & moved: 有り", wistel["text"])
        self.assertNotIn("No pictures yet.", wistel["text"])
        self.assertEqual(sections["hovask01"]["pictures"], [])

    def test_a_sequence_that_stopped_short_says_where_and_why(self):
        report = """<?xml version="1.0" encoding="UTF-8"?>
<testsuites><testsuite name="timers">
<testcase name="zintar01" classname="timers"><failure message="Z:\\work\\tests\\gallery\\timers.cpp:21&#x0A;no first tick" type=""/></testcase>
<testcase name="norvash01" classname="timers"/>
</testsuite></testsuites>"""
        _, sections = self.make([], report=report)
        self.assertIn("stopped short at timers.cpp:21: no first tick", sections["zintar01"]["text"])
        self.assertNotIn("stopped short", sections["norvash01"]["text"])

    def test_the_benchmark_row_with_its_headings(self):
        bench = "program\tstart (ms)\tsize (KB)\nkoppel01x\t41\t17\nmelviolib\t3\t9\n"
        _, sections = self.make([], bench=bench)
        self.assertIn("start (ms)size (KB)koppel01x4117", sections["koppel01x"]["text"])
        self.assertIn("melviolib39", sections["melviolib.dll"]["text"])
        self.assertIn("No row", sections["daskel01"]["text"])
        self.assertNotIn("start (ms)", sections["daskel01"]["text"])

    def test_no_benchmark_table_without_results(self):
        _, sections = self.make([])
        self.assertNotIn("No row", sections["koppel01x"]["text"])

    def test_a_sound_with_its_plot_and_its_player(self):
        # A quarter of a second of silence, then a second of a tone.
        with wave.open(str(self.page / "pictures" / "media-yemmor01-3.wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(22050)
            w.writeframes(bytes(2 * 5512) + b"".join(
                struct.pack("<h", 9000 if i // 25 % 2 else -9000) for i in range(22050)))
        code, sections = self.make(
            [["media", "yemmor01", "media-yemmor01-1.bmp", "at start", "", "",
              "yemmor01.cpp: static void OnPaint"],
             ["media", "yemmor01", "media-yemmor01-3.wav", "what the click played", "250",
              "click", "yemmor01.cpp: case WM_LBUTTONDOWN:"]], files=["media-yemmor01-1.png"])
        self.assertEqual(code, 0)
        yemmor = sections["yemmor01"]
        self.assertEqual(yemmor["sounds"], ["pictures/media-yemmor01-3.wav"])
        self.assertEqual(yemmor["pictures"],
                         ["pictures/media-yemmor01-1.png", "pictures/media-yemmor01-3.svg"])
        self.assertIn("what the click played", yemmor["text"])
        plot = (self.page / "pictures" / "media-yemmor01-3.svg").read_text(encoding="utf-8")
        self.assertIn("click (0.25 s)", plot)
        self.assertIn(">0.2 s<", plot)  # the time axis, in seconds
        # The waveform: flat through the silence, full height where the tone is.
        columns = re.findall(r"M([\d.]+) ([\d.]+)V([\d.]+)", plot)
        heights = [float(bottom) - float(top) for _, top, bottom in columns]
        self.assertEqual(len(heights), 380)
        self.assertLessEqual(max(heights[:75]), 1)
        self.assertGreater(min(heights[77:]), 20)

    def test_a_missing_sound_keeps_its_player_and_is_named(self):
        code, sections = self.make(
            [["network", "pelkora02", "network-pelkora02-5.wav", "what the check played", "10",
              "スタート", "pelkora02.cpp: PlaySoundA("]])
        self.assertEqual(code, 0)
        self.assertEqual(sections["pelkora02"]["sounds"], ["pictures/network-pelkora02-5.wav"])
        self.assertEqual(sections["pelkora02"]["pictures"], [])
        self.assertIn("network-pelkora02-5.wav", self.stderr)

    def test_a_caption_links_to_its_lines_which_link_back_to_the_picture(self):
        code, _ = self.make(
            [["mouse", "wistel01", "mouse-wistel01-2.bmp", "moved", "", "",
              "wistel01.cpp: case WM_MOUSEMOVE:", "shell/shell.cpp: BOOL ConfirmClose",
              "network/pop3/pop3.cpp: int FailCheck"]],
            files=["mouse-wistel01-2.png"])
        self.assertEqual(code, 0)
        # The pages of the folder of a file that a caption links to, beside the programs'.
        self.assertTrue((self.page / "src/network/pop3/pop3.h.html").exists(), "no page of pop3.h")
        links = self.figures["mouse-wistel01-2"]
        self.assertEqual([link.split("#")[0] for link in links],
                         ["src/mouse/wistel01/wistel01.cpp.html", "src/shell/shell.cpp.html",
                          "src/network/pop3/pop3.cpp.html"])
        for link, text in zip(links, ["case WM_MOUSEMOVE:", "BOOL ConfirmClose", "int FailCheck"]):
            page_path, anchor = link.split("#")
            page = SourcePage(self.page / page_path)
            lines, back = page.anchors[anchor]
            first, last = map(int, lines.split("-"))
            self.assertEqual(anchor, f"mouse-wistel01-2-L{first}-L{last}")
            self.assertIn(text, page.lines[first])
            self.assertGreater(last, first)
            for n in range(first, last + 1):
                self.assertIn(f"in-{first}-{last}", page.classes[n])
            self.assertNotIn(f"in-{first}-{last}", page.classes[last + 1])
            self.assertEqual(os.path.normpath((self.page / page_path).parent / back),
                             str(self.page / "index.html#mouse-wistel01-2"))

    def test_a_name_whose_lines_are_not_found_fails_the_page_and_says_which(self):
        cases = [
            ("wistel01.cpp: case WM_NOSUCH:",
             "no line holds 'case WM_NOSUCH:' in mouse/wistel01/wistel01.cpp"),
            ("wistel01.cpp: return 0;", "'return 0;' is on lines "),
            # Only a comment holds it: the code it was about has gone.
            ("wistel01.cpp: the copy in WM_PAINT covers", "no line holds"),
            ("wistel01.cpp: case WM_CREATE: > DrawStatusLine",
             "no line holds 'DrawStatusLine' within lines "),
            ("nosuch.cpp: case WM_CREATE:", "no source file mouse/wistel01/nosuch.cpp"),
            ("case WM_CREATE:", "not of the form FILE: TEXT"),
            (None, "names no lines of code that make it"),
        ]
        for name, said in cases:
            with self.subTest(name=name):
                code, sections = self.make(
                    [["mouse", "wistel01", "mouse-wistel01-1.bmp", "a state", "", ""]
                     + ([name] if name else [])], files=["mouse-wistel01-1.png"])
                self.assertEqual(code, 1)
                self.assertIn(f'wistel01, "a state": ' + (f'"{name}": ' if name else "") + said,
                              self.stderr)
                # The page is written all the same, the name's link leading nowhere.
                self.assertEqual(sections["wistel01"]["pictures"],
                                 ["pictures/mouse-wistel01-1.png"])
                self.assertEqual([link.endswith("#not-found")
                                  for link in self.figures["mouse-wistel01-1"]],
                                 [True] if name else [])

    def test_the_time_stamp_names_its_zone(self):
        self.make([])
        page = (self.page / "index.html").read_text(encoding="utf-8")
        self.assertRegex(page, r"\d{4}-\d{2}-\d{2} \d{2}:\d{2} UTC\)")

    def test_pictures_of_a_program_that_is_not_there_fail_the_page(self):
        code, _ = self.make([["mouse", "wistel02", "mouse-wistel02-1.bmp", "a typo"]],
                            files=["mouse-wistel02-1.png"])
        self.assertEqual(code, 1)


class FindingLines(unittest.TestCase):
    """Which lines a name stands for (sources.py), in files of each kind."""

    CPP = """\
static void OnPaint(HWND hwnd)
{
    MessageBoxW(hwnd, L"(}", L"{", MB_OK);  // a brace in a string
    TextOutW(hdc, 0, 0, szText,
             lstrlenW(szText));
}
// case WM_SIZE: is only named here

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: {
        int n = 0;
        return n;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:  // Esc too
            EndDialog(hwnd, 1);
            return TRUE;
        case IDM_ABOUT:
            if (bShown)
                MessageBoxW(hwnd, L"about", L"about", MB_OK);
        }
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    }
    return 0;
}

#define IDM_ABOUT 102
const ShellConfig shellConfig = {
    .pszTitle = L"ミルテア",
    .pfnWndProc = MainWndProc,
};
"""

    RC = """\
MYMENU MENU
BEGIN
    POPUP "ファイル(&F)"
    BEGIN
        MENUITEM "終了(&X)", IDM_EXIT
    END
    MENUITEM "ヘルプ(&H)", IDM_ABOUT
END

MYDLG DIALOGEX 0, 0, 100, 50
STYLE WS_POPUP | WS_CAPTION
CAPTION "設定"
FONT 9, "ＭＳ ゴシック"
BEGIN
    CONTROL "", IDC_NAME, "EDIT",
            WS_CHILD | WS_VISIBLE,
            21, 22, 139, 16
    CONTROL "OK", IDOK, "BUTTON", WS_CHILD, 7, 42, 50, 14
END
"""

    def lines(self, suffix, text, name):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / f"file{suffix}"
            path.write_text(text, encoding="utf-8")
            return sources.Source(str(path)).lines_of(name)

    def test_what_a_name_stands_for(self):
        cases = [
            (".cpp", "static void OnPaint", (1, 6)),  # a function, to its closing brace
            (".cpp", "TextOutW(", (4, 5)),  # a statement, to its ';'
            (".cpp", 'L"(}"', (3, 3)),  # brackets in strings and comments do not count
            (".cpp", "case WM_CREATE:", (12, 15)),  # a case with a block of its own
            (".cpp", "case WM_COMMAND:", (16, 26)),  # a case, to the next label
            (".cpp", "case IDOK:", (18, 21)),  # labels stacked over the same code
            (".cpp", "case IDCANCEL:", (19, 21)),
            (".cpp", "case IDM_ABOUT:", (22, 24)),  # the last case, to the switch's end
            (".cpp", "case WM_PAINT:", (27, 29)),
            (".cpp", "switch (msg) {", (11, 30)),
            (".cpp", "case WM_PAINT: > return 0;", (29, 29)),  # within the lines of another
            (".cpp", "#define IDM_ABOUT", (34, 34)),
            (".cpp", "const ShellConfig shellConfig", (35, 38)),
            (".cpp", ".pszTitle", (36, 36)),  # one entry of an initializer
            (".rc", "MYMENU MENU", (1, 8)),  # a resource, to the END of its block
            (".rc", 'POPUP "ファイル(&F)"', (3, 6)),
            (".rc", "IDM_ABOUT", (7, 7)),
            (".rc", "MYDLG DIALOGEX", (10, 19)),  # through its STYLE, CAPTION and FONT lines
            (".rc", 'CAPTION "設定"', (12, 12)),
            (".rc", "IDC_NAME", (15, 17)),  # a control over three lines
            (".rc", "IDOK", (18, 18)),
            (".def", "EXPORTS", (2, 2)),  # another kind of file: the line alone
        ]
        files = {".cpp": self.CPP, ".rc": self.RC, ".def": "LIBRARY x.dll\nEXPORTS\n    F @1\n"}
        for suffix, name, expected in cases:
            with self.subTest(name=name):
                self.assertEqual(self.lines(suffix, files[suffix], name), expected)

    def test_a_name_not_on_exactly_one_line_is_refused(self):
        cases = [
            ("case WM_SIZE:", "no line holds 'case WM_SIZE:'"),  # in a comment only
            ("return 0;", "'return 0;' is on lines 26, 29, 31: name one place"),
            ("MainWndProc > switch", "'MainWndProc' is on lines 9, 37: name one place"),
            ("static void OnPaint > case WM_PAINT:",
             "no line holds 'case WM_PAINT:' within lines 1-6"),
        ]
        for name, said in cases:
            with self.subTest(name=name):
                with self.assertRaises(sources.NotFound) as refused:
                    self.lines(".cpp", self.CPP, name)
                self.assertEqual(str(refused.exception), said)


if __name__ == "__main__":
    unittest.main()
