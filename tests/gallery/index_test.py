"""The gallery's index page (scripts/gallery/index.py) shows each program with its line from the
README, a link to its source that works from disk, its benchmark row, its pictures with their
captions, its sounds as a waveform plot and a player, where its sequence stopped short, or that
it has no pictures yet; and when it was made, in UTC."""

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


class Sections(HTMLParser):
    """The text, links and pictures of each program's section of the page."""

    def __init__(self):
        super().__init__()
        self.sections = {}
        self.current = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "section":
            self.current = self.sections.setdefault(
                attrs["id"], {"text": "", "links": [], "pictures": [], "sounds": []})
        elif self.current is not None and tag == "a":
            self.current["links"].append(attrs["href"])
        elif self.current is not None and tag == "img":
            self.current["pictures"].append(attrs["src"])
        elif self.current is not None and tag == "audio":
            self.current["sounds"].append(attrs["src"])

    def handle_endtag(self, tag):
        if tag == "section":
            self.current = None

    def handle_data(self, data):
        if self.current is not None:
            self.current["text"] += data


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
        return done.returncode, parser.sections

    def test_every_program_with_its_line_and_a_source_link_that_works_from_disk(self):
        code, sections = self.make([])
        self.assertEqual(code, 0)
        self.assertEqual(len(sections), 30)  # 29 programs and the library
        self.assertIn("one name in three created fonts", sections["daskel01"]["text"])
        self.assertIn("No pictures yet.", sections["daskel01"]["text"])
        self.assertIn("A library", sections["melviolib.dll"]["text"])
        for name, section in sections.items():
            source = os.path.normpath(self.page / section["links"][0])
            self.assertTrue(source.endswith(".cpp") and os.path.exists(source), name)

    def test_pictures_in_order_with_captions_as_png_or_as_saved(self):
        code, sections = self.make(
            [["mouse", "wistel01", "mouse-wistel01-1.bmp", "at start: 無し"],
             ["mouse", "wistel01", "mouse-wistel01-2.bmp", "held & moved: 有り"]],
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
            [["media", "yemmor01", "media-yemmor01-1.bmp", "at start"],
             ["media", "yemmor01", "media-yemmor01-3.wav", "what the click played", "250",
              "click"]], files=["media-yemmor01-1.png"])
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
              "スタート"]])
        self.assertEqual(code, 0)
        self.assertEqual(sections["pelkora02"]["sounds"], ["pictures/network-pelkora02-5.wav"])
        self.assertEqual(sections["pelkora02"]["pictures"], [])
        self.assertIn("network-pelkora02-5.wav", self.stderr)

    def test_the_time_stamp_names_its_zone(self):
        self.make([])
        page = (self.page / "index.html").read_text(encoding="utf-8")
        self.assertRegex(page, r"\d{4}-\d{2}-\d{2} \d{2}:\d{2} UTC\)")

    def test_pictures_of_a_program_that_is_not_there_fail_the_page(self):
        code, _ = self.make([["mouse", "wistel02", "mouse-wistel02-1.bmp", "a typo"]],
                            files=["mouse-wistel02-1.png"])
        self.assertEqual(code, 1)


if __name__ == "__main__":
    unittest.main()
