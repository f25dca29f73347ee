#!/usr/bin/env python3
"""Writes the gallery's index page, build/gallery/index.html.

    scripts/gallery/index.py [GALLERY_DIR [BENCH_RESULTS]]
                      (default: build/gallery and build/bench/results.tsv)

It groups the programs by folder, in the order of the README's table of programs, and gives
each its line from that table, a link to its source, its row of build/bench/results.tsv when
that file exists, and its pictures with their captions, as gallery.exe listed them in
GALLERY_DIR/pictures/pictures.tsv (scripts/run.sh has turned each picture into a PNG by then).
A sound that a program played (a .wav in that list) is shown as a plot of its waveform, drawn
here into an SVG file beside it, with a time axis and the marked moment (the click that played
it), and an audio player that plays it. A sequence that stopped short (GALLERY_DIR/gallery.xml,
GoogleTest's report) says so, and the page says which files it shows (GALLERY_DIR/files.txt,
written by scripts/run.sh). The page needs no server: every link is relative and works when the
file is opened from disk.
"""

import html
import os
import re
import sys
import wave
import xml.etree.ElementTree as ElementTree
from array import array
from datetime import datetime, timezone
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
GALLERY = ROOT / "build" / "gallery"
BENCH_RESULTS = ROOT / "build" / "bench" / "results.tsv"  # written by scripts/bench.sh
FEWEST_PICTURES = 3

STYLE = """
body { font-family: sans-serif; margin: 1em 2em; color: #222; }
nav a { margin-right: 1em; }
section.program { display: flex; gap: 2em; border-top: 1px solid #ccc; padding: 1em 0; }
.about { flex: 0 0 20em; }
.about h3 { margin: 0 0 0.3em; }
.pictures { flex: 1; display: flex; flex-wrap: wrap; gap: 1em; align-items: flex-start; }
figure { margin: 0; max-width: 400px; }
figure img { max-width: 100%; border: 1px solid #999; }
figure audio { display: block; width: 100%; margin-top: 0.3em; }
figcaption { font-size: 90%; margin-top: 0.3em; }
table.bench { border-collapse: collapse; font-size: 85%; margin-top: 0.5em; }
table.bench th, table.bench td { border: 1px solid #bbb; padding: 0.1em 0.4em; text-align: left; }
.none { color: #777; font-style: italic; }
.stopped { color: #a00; flex-basis: 100%; margin: 0; }
"""


def programs_from_readme():
    """[(folder, program, description)] from the README's table of programs, in its order."""
    rows = []
    in_table = False
    for line in (ROOT / "README.md").read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            in_table = line.strip() == "## The programs"
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if in_table and line.startswith("|") and len(cells) == 3 and "/" in cells[0]:
            rows.append((cells[0], cells[1], cells[2]))
    return rows


def built_programs():
    """{program: its folder} of every program the tree declares (add_win_program)."""
    found = {}
    for cmake in sorted(ROOT.glob("*/*/CMakeLists.txt")):
        for name in re.findall(r"add_win_program\(\s*(\w+)", cmake.read_text(encoding="utf-8")):
            found[name] = cmake.parent.relative_to(ROOT).as_posix()
    return found


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return [line.rstrip("\r\n").split("\t") for line in f if line.strip()]


def pictures_by_program(pictures_dir):
    """{(folder, program): [(file name, caption, mark)]}, in the order they were taken; mark is
    (milliseconds, what) for a sound, None for a picture."""
    listed = pictures_dir / "pictures.tsv"
    shown = {}
    if listed.exists():
        for row in read_tsv(listed):
            folder, program, file, caption, at, what = (row + [""] * 6)[:6]
            mark = None
            if file.endswith(".wav"):
                mark = (int(at) if at.isdigit() else 0, what)
            else:
                # scripts/run.sh turns each picture into a PNG; elsewhere the file stays as saved.
                png = os.path.splitext(file)[0] + ".png"
                if (pictures_dir / png).exists() or not (pictures_dir / file).exists():
                    file = png
            shown.setdefault((folder, program), []).append((file, caption, mark))
    return shown


PLOT_WIDTH, PLOT_HEIGHT = 400, 140
PLOT_LEFT, PLOT_RIGHT, PLOT_TOP, PLOT_BOTTOM = 10, 390, 22, 106  # the area of the waveform


def read_samples(path):
    """(samples per second, [samples of the first channel, from -1 to 1]) of a PCM wave file."""
    with wave.open(str(path), "rb") as w:
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
        frames = w.readframes(w.getnframes())
    if width == 1:
        values = [(b - 128) / 128 for b in frames]
    elif width == 2:
        data = array("h")
        data.frombytes(frames[: len(frames) // 2 * 2])
        if sys.byteorder == "big":
            data.byteswap()
        values = [v / 32768 for v in data]
    else:
        raise ValueError(f"{width * 8}-bit samples")
    return rate, values[::channels]


def tick_step(seconds):
    """A step for the time axis that gives it between about four and ten ticks."""
    for step in (0.05, 0.1, 0.2, 0.25, 0.5, 1, 2, 5, 10, 30, 60):
        if seconds / step <= 10:
            return step
    return 120


def waveform_svg(rate, samples, mark):
    """An SVG plot of the samples: each column of pixels spans the lowest and highest sample of
    its stretch of time; under it the time axis in seconds, and a red line at the mark."""
    duration = max(len(samples) / rate, 1 / rate)
    width = PLOT_RIGHT - PLOT_LEFT
    middle = (PLOT_TOP + PLOT_BOTTOM) / 2
    half = (PLOT_BOTTOM - PLOT_TOP) / 2
    path = []
    for x in range(width):
        stretch = samples[len(samples) * x // width: max(len(samples) * (x + 1) // width,
                                                          len(samples) * x // width + 1)]
        if not stretch:
            continue
        low, high = min(stretch), max(stretch)
        top, bottom = middle - high * half, middle - low * half
        path.append(f"M{PLOT_LEFT + x + 0.5} {top:.1f}V{max(bottom, top + 1):.1f}")
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{PLOT_WIDTH}" height="{PLOT_HEIGHT}" '
           f'viewBox="0 0 {PLOT_WIDTH} {PLOT_HEIGHT}" font-family="sans-serif" font-size="11">',
           f'<rect width="{PLOT_WIDTH}" height="{PLOT_HEIGHT}" fill="#fff"/>',
           f'<line x1="{PLOT_LEFT}" y1="{middle}" x2="{PLOT_RIGHT}" y2="{middle}" stroke="#ccc"/>',
           f'<path d="{"".join(path)}" stroke="#1f4e9c" stroke-width="1"/>']
    axis = PLOT_BOTTOM + 6
    out.append(f'<line x1="{PLOT_LEFT}" y1="{axis}" x2="{PLOT_RIGHT}" y2="{axis}" stroke="#444"/>')
    step = tick_step(duration)
    n = 0
    while n * step <= duration + 1e-9:
        t = n * step
        x = PLOT_LEFT + width * t / duration
        out.append(f'<line x1="{x:.1f}" y1="{axis}" x2="{x:.1f}" y2="{axis + 4}" stroke="#444"/>')
        anchor = "start" if n == 0 else "middle"
        out.append(f'<text x="{x:.1f}" y="{axis + 16}" text-anchor="{anchor}">{t:g} s</text>')
        n += 1
    at, what = mark
    x = PLOT_LEFT + width * min(at / 1000, duration) / duration
    out.append(f'<line x1="{x:.1f}" y1="{PLOT_TOP - 4}" x2="{x:.1f}" y2="{PLOT_BOTTOM + 6}" '
               'stroke="#c00" stroke-width="1.5" stroke-dasharray="4 2"/>')
    out.append(f'<text x="{x + 4:.1f}" y="{PLOT_TOP - 8}" fill="#c00">'
               f'{html.escape(what or "mark")} ({at / 1000:g} s)</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def plot_sound(pictures_dir, file, mark):
    """Writes the waveform plot of a sound beside it; its file name, or None when the sound
    cannot be read (the page then shows the player alone, and the browser check finds it)."""
    try:
        rate, samples = read_samples(pictures_dir / file)
    except (OSError, EOFError, ValueError, wave.Error) as e:
        print(f"gallery index: cannot plot {file}: {e}", file=sys.stderr)
        return None
    plot = os.path.splitext(file)[0] + ".svg"
    (pictures_dir / plot).write_text(waveform_svg(rate, samples, mark), encoding="utf-8")
    return plot


def stopped_sequences(report):
    """{(folder, program): (where, what) of its first failure}, from GoogleTest's XML report."""
    stopped = {}
    if report.exists():
        for case in ElementTree.parse(report).getroot().iter("testcase"):
            failure = case.find("failure")
            if failure is not None:
                # GoogleTest's message starts with the line of the sequence that failed.
                lines = (failure.get("message") or failure.text or "failed").splitlines()
                where = lines[0].replace("\\", "/").split("/tests/gallery/")[-1]
                said = " ".join(line.strip() for line in lines[1:] if line.strip())
                stopped[(case.get("classname"), case.get("name"))] = (where, said[:400])
    return stopped


def bench_table(path):
    """(headings, {program: row}) of the benchmark's results, or None when there are none."""
    if not path.exists():
        return None
    rows = read_tsv(path)
    if not rows:
        return None
    return rows[0], {row[0]: row for row in rows[1:] if row}


def inline(text):
    """README text as HTML: escaped, with `code` spans."""
    return re.sub(r"`([^`]*)`", r"<code>\1</code>", html.escape(text, quote=False))


def program_section(out, place, program, description, pictures, stopped, bench, page_dir):
    folder = place.split("/")[0]
    source = ROOT / place / (program.removesuffix(".dll") + ".cpp")
    if not source.exists():
        source = ROOT / place
    link = os.path.relpath(source, page_dir)
    out.append(f'<section class="program" id="{html.escape(program)}"><div class="about">')
    out.append(f"<h3>{html.escape(program)}</h3>")
    out.append(f"<p>{inline(description) if description else '(no line in README.md)'}</p>")
    shown_path = html.escape(os.path.relpath(source, ROOT))
    out.append(f'<p><a href="{html.escape(link)}">{shown_path}</a></p>')
    if bench is not None:
        headings, rows = bench
        row = rows.get(program, rows.get(program.removesuffix(".dll")))
        if row is None:
            out.append('<p class="none">No row in the benchmark\'s results.</p>')
        else:
            out.append('<table class="bench"><tr>'
                       + "".join(f"<th>{html.escape(h)}</th>" for h in headings) + "</tr><tr>"
                       + "".join(f"<td>{html.escape(c)}</td>" for c in row) + "</tr></table>")
    out.append('</div><div class="pictures">')
    if (folder, program) in stopped:
        where, said = stopped[(folder, program)]
        out.append(f'<p class="stopped">The sequence stopped short at {html.escape(where)}: '
                   f"{html.escape(said)}</p>")
    if program.endswith(".dll"):
        out.append('<p class="none">A library, with no window of its own: '
                   'the programs that use it show it at work.</p>')
    elif not pictures:
        out.append('<p class="none">No pictures yet.</p>')
    for file, caption, mark in pictures:
        src = html.escape("pictures/" + file)
        if mark is None:
            out.append(f'<figure><a href="{src}"><img src="{src}" alt="{html.escape(caption)}">'
                       f"</a><figcaption>{html.escape(caption)}</figcaption></figure>")
            continue
        plot = plot_sound(page_dir / "pictures", file, mark)
        out.append('<figure class="sound">')
        if plot is not None:
            alt = f"the waveform of {file}, marked at the {mark[1] or 'mark'}"
            out.append(f'<img src="{html.escape("pictures/" + plot)}" alt="{html.escape(alt)}">')
        out.append(f'<audio controls preload="auto" src="{src}"></audio>'
                   f"<figcaption>{html.escape(caption)}</figcaption></figure>")
    out.append("</div></section>")


def main():
    page_dir = Path(sys.argv[1] if len(sys.argv) > 1 else GALLERY).resolve()
    bench_path = Path(sys.argv[2] if len(sys.argv) > 2 else BENCH_RESULTS)
    pictures = pictures_by_program(page_dir / "pictures")
    stopped = stopped_sequences(page_dir / "gallery.xml")
    bench = bench_table(bench_path)

    listed = programs_from_readme()
    names = {program for _, program, _ in listed}
    for program, place in built_programs().items():
        if program not in names:
            print(f"gallery index: {program} has no line in README.md's table", file=sys.stderr)
            listed.append((place, program, ""))

    out = ['<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8">',
           "<title>ミルテア Win32 programs: the gallery</title>",
           f"<style>{STYLE}</style></head><body><main id=\"gallery\">",
           "<h1>ミルテア Win32 programs: the gallery</h1>",
           f"<p>Each program in the states it is there to show, driven as its tests drive it "
           f"(scripts/run.sh, {datetime.now(timezone.utc):%Y-%m-%d %H:%M} UTC).</p>"]
    files = page_dir / "files.txt"
    if files.exists():
        out.append(f'<p id="files">Programs shown: {html.escape(files.read_text(encoding="utf-8").strip())}.</p>')
    folders = list(dict.fromkeys(place.split("/")[0] for place, _, _ in listed))
    out.append("<nav>" + "".join(f'<a href="#{f}">{f}</a>' for f in folders) + "</nav>")
    few = []
    for folder in folders:
        out.append(f'<h2 id="{folder}">{folder}</h2>')
        for place, program, description in listed:
            if place.split("/")[0] != folder:
                continue
            shown = pictures.get((folder, program), [])
            taken = sum(1 for _, _, mark in shown if mark is None)
            if not program.endswith(".dll") and taken < FEWEST_PICTURES:
                few.append(f"{program} ({taken})")
            program_section(out, place, program, description, shown, stopped, bench, page_dir)
    known = {(place.split("/")[0], program) for place, program, _ in listed}
    strays = sorted(f"{f}/{p}" for f, p in pictures if (f, p) not in known)
    for stray in strays:
        print(f"gallery index: pictures of {stray}, which is no program of that folder",
              file=sys.stderr)
    out.append("</main></body></html>")
    (page_dir / "index.html").write_text("\n".join(out) + "\n", encoding="utf-8")

    count = sum(1 for p in pictures.values() for _, _, mark in p if mark is None)
    sounds = sum(len(p) for p in pictures.values()) - count
    print(f"gallery index: {page_dir / 'index.html'}: {count} pictures, {sounds} sounds")
    if few:
        print(f"gallery index: fewer than {FEWEST_PICTURES} pictures: {', '.join(few)}")
    return 1 if strays else 0


if __name__ == "__main__":
    sys.exit(main())
