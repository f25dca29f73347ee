#!/usr/bin/env python3
"""Writes the gallery's index page, build/gallery/index.html, and its source pages.

    scripts/gallery/index.py [GALLERY_DIR [BENCH_RESULTS]]
                      (default: build/gallery and build/bench/results.tsv)

It groups the programs by folder, in the order of the README's table of programs, and gives
each its line from that table, links to the pages of its files, its row of
build/bench/results.tsv when that file exists, and its pictures with their captions, as
gallery.exe listed them in GALLERY_DIR/pictures/pictures.tsv (scripts/run.sh has turned each
picture into a PNG by then). A sound that a program played (a .wav in that list) is shown as a
plot of its waveform, drawn here into an SVG file beside it, with a time axis and the marked
moment (the click that played it), and an audio player that plays it. A sequence that stopped
short (GALLERY_DIR/gallery.xml, GoogleTest's report) says so, and the page says which files it
shows (GALLERY_DIR/files.txt, written by scripts/run.sh).

Each program's files, the library's and the shell's get a page of their own under
GALLERY_DIR/src (sources.py), and each caption links to the lines that its sequence named as
making that state. A name whose lines are not found, or a picture that names none, fails the
page: it is written all the same, with the name marked, and the exit code is 1. The pages need
no server: every link is relative and works when the files are opened from disk.
"""

import html
import os
import re
import shutil
import sys
import wave
import xml.etree.ElementTree as ElementTree
from array import array
from dataclasses import dataclass, field
from datetime import datetime, timezone
from pathlib import Path

import sources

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
figcaption .lines { display: block; margin-top: 0.2em; }
figcaption .lines a { margin-right: 0.6em; font-family: monospace; font-size: 95%;
                      white-space: nowrap; }
figcaption .lines a.missing { color: #a00; }
figure:target { outline: 3px solid #f0c000; outline-offset: 3px; }
.files { font-family: monospace; font-size: 95%; }
.files a { margin-right: 0.6em; }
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


@dataclass
class Link:
    """A link from a caption to the lines that one of its names stands for."""
    name: str
    path: str = ""      # the file, from the top of the tree
    first: int = 0      # its lines, from 1
    last: int = 0
    anchor: str = ""    # the link's own anchor on the file's page
    failure: str = ""   # why its lines were not found


@dataclass
class Shown:
    """A picture or a sound of pictures.tsv."""
    file: str
    caption: str
    mark: tuple = None  # (milliseconds, what) for a sound, None for a picture
    names: list = field(default_factory=list)  # of the lines that make its state
    links: list = field(default_factory=list)  # of Link, once the names are looked up


def pictures_by_program(pictures_dir):
    """{(folder, program): [Shown]}, in the order they were taken. A line of pictures.tsv is
    folder, program, file, caption, the moment marked on a sound and what it was (both empty for
    a picture), and then the names of the lines that make its state, one a field."""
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
            names = [name for name in row[6:] if name]
            shown.setdefault((folder, program), []).append(Shown(file, caption, mark, names))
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


class Code:
    """The files of the tree that the source pages show, read once each."""

    def __init__(self):
        self.read = {}

    def source(self, path):
        if path not in self.read:
            self.read[path] = sources.Source(str(ROOT / path))
        return self.read[path]

    def look_up(self, name, place):
        """The Link of a name "FILE: TEXT" of a program in the folder `place` (a FILE without a
        folder is the program's own), with its failure when its lines were not found."""
        file, sep, text = name.partition(": ")
        link = Link(name, file if "/" in file else f"{place}/{file}")
        if not sep or not file or not text.strip():
            link.failure = "not of the form FILE: TEXT"
        elif not link.path.endswith(sources.SOURCE_SUFFIXES) or not (ROOT / link.path).is_file():
            link.failure = f"no source file {link.path}"
        else:
            try:
                link.first, link.last = self.source(link.path).lines_of(text)
            except sources.NotFound as e:
                link.failure = f"{e} in {link.path}"
        return link


def files_of(place):
    """The files of a folder that get source pages, its program's own source first."""
    order = {suffix: n for n, suffix in enumerate(sources.SOURCE_SUFFIXES)}
    main = Path(place).name + ".cpp"
    found = [p for p in (ROOT / place).iterdir() if p.is_file() and p.suffix in order]
    found.sort(key=lambda p: (p.name != main, order[p.suffix], p.name))
    return [f"{place}/{p.name}" for p in found]


def page_of(path):
    """The source page of a file of the tree, from the gallery's folder."""
    return f"src/{path}.html"


def link_label(link):
    lines = f"{link.first}" if link.first == link.last else f"{link.first}–{link.last}"
    return f"{Path(link.path).name} {lines}"


def caption_html(shown):
    """A caption and, under it, the links to the lines that make its state."""
    links = []
    for link in shown.links:
        title = html.escape(link.name)
        if not link.failure:
            links.append(f'<a href="{html.escape(page_of(link.path))}#{link.anchor}" '
                         f'title="{title}">{html.escape(link_label(link))}</a>')
        else:
            # Leads nowhere, so that the browser check names it as well.
            links.append(f'<a class="missing" href="{html.escape(page_of(link.path))}#not-found" '
                         f'title="{title}">{title}: not found</a>')
    return (f"<figcaption>{html.escape(shown.caption)}"
            f'<span class="lines">{"".join(links)}</span></figcaption>')


def files_html(own, also):
    out = ['<p class="files">'
           + "".join(f'<a href="{html.escape(page_of(p))}">{html.escape(Path(p).name)}</a>'
                     for p in own) + "</p>"]
    if also:
        out.append('<p class="files">Also: '
                   + "".join(f'<a href="{html.escape(page_of(p))}">{html.escape(p)}</a>'
                             for p in also) + "</p>")
    return "".join(out)


def program_section(out, place, program, description, pictures, stopped, bench, page_dir):
    folder = place.split("/")[0]
    own = files_of(place)
    also = sorted({link.path for shown in pictures for link in shown.links
                   if not link.failure and link.path not in own})
    out.append(f'<section class="program" id="{html.escape(program)}"><div class="about">')
    out.append(f"<h3>{html.escape(program)}</h3>")
    out.append(f"<p>{inline(description) if description else '(no line in README.md)'}</p>")
    out.append(files_html(own, also))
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
    for shown in pictures:
        src = html.escape("pictures/" + shown.file)
        stem = html.escape(os.path.splitext(shown.file)[0])
        if shown.mark is None:
            out.append(f'<figure id="{stem}"><a href="{src}"><img src="{src}" '
                       f'alt="{html.escape(shown.caption)}"></a>{caption_html(shown)}</figure>')
            continue
        plot = plot_sound(page_dir / "pictures", shown.file, shown.mark)
        out.append(f'<figure class="sound" id="{stem}">')
        if plot is not None:
            alt = f"the waveform of {shown.file}, marked at the {shown.mark[1] or 'mark'}"
            out.append(f'<img src="{html.escape("pictures/" + plot)}" alt="{html.escape(alt)}">')
        out.append(f'<audio controls preload="auto" src="{src}"></audio>'
                   f"{caption_html(shown)}</figure>")
    out.append("</div></section>")


SHELL = "shell"
SHELL_LINE = ("The application shell that every program is built on: `WinMain`, the main "
              "window's class and window, the message loops and the close question.")


def look_up_names(code, listed, pictures):
    """Finds the lines of every name of every picture, gives each link its anchor, and returns
    what failed, one line each."""
    places = {(place.split("/")[0], program): place for place, program, _ in listed}
    failed = []
    for key, shown_list in pictures.items():
        if key not in places:
            continue
        for shown in shown_list:
            said = f'{key[1]}, "{shown.caption}"'
            if not shown.names:
                failed.append(f"{said}: names no lines of code that make it")
            stem = os.path.splitext(shown.file)[0]
            for name in shown.names:
                link = code.look_up(name, places[key])
                if link.failure:
                    failed.append(f'{said}: "{name}": {link.failure}')
                    shown.links.append(link)
                    continue
                lines = f"L{link.first}" + ("" if link.first == link.last else f"-L{link.last}")
                link.anchor = f"{stem}-{lines}"
                # Two names of the same lines make one link.
                if all(link.anchor != other.anchor for other in shown.links):
                    shown.links.append(link)
    return failed


def write_source_pages(page_dir, code, listed, pictures):
    """A page for every file of the programs' folders, the shell's and the folders of the files
    that a caption links to; returns how many."""
    owners = {place: program for place, program, _ in listed}
    owners[SHELL] = SHELL
    paths = {path for place in owners for path in files_of(place)}
    arriving = {}  # path: [(anchor, first, last, back, said)]
    linked_from = {}  # path: {program}
    for (_, program), shown_list in pictures.items():
        for shown in shown_list:
            for link in shown.links:
                if link.failure:
                    continue
                paths.update(files_of(str(Path(link.path).parent)))
                back = os.path.relpath(page_dir / "index.html", (page_dir / page_of(
                    link.path)).parent) + "#" + os.path.splitext(shown.file)[0]
                arriving.setdefault(link.path, []).append(
                    (link.anchor, link.first, link.last, back,
                     f"to {program}'s picture: {shown.caption}"))
                linked_from.setdefault(link.path, set()).add(program)
    for path in sorted(paths):
        page = page_dir / page_of(path)
        page.parent.mkdir(parents=True, exist_ok=True)
        to_index = os.path.relpath(page_dir / "index.html", page.parent)
        place = str(Path(path).parent)
        header = [f"<h1>{html.escape(path)}</h1>"]
        owner = owners.get(place)
        if owner is not None:
            back = f"{to_index}#{owner}"
            header.append(f'<p class="owner"><a href="{html.escape(back)}">'
                          f"&#8592; {html.escape(owner)} in the gallery</a></p>")
        siblings = files_of(place)
        header.append('<p class="files">'
                      + " ".join(f"<b>{html.escape(Path(p).name)}</b>" if p == path else
                                 f'<a href="{html.escape(Path(p).name)}.html">'
                                 f"{html.escape(Path(p).name)}</a>" for p in siblings) + "</p>")
        others = sorted(linked_from.get(path, set()) - {owner})
        if others:
            header.append("<p>Pictures that link here: " + " ".join(
                f'<a href="{html.escape(to_index)}#{html.escape(p)}">{html.escape(p)}</a>'
                for p in others) + "</p>")
        page.write_text(sources.source_page(code.source(path), f"{path}: ミルテア gallery",
                                            "".join(header), arriving.get(path, [])),
                        encoding="utf-8")
    return len(paths)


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
    code = Code()
    failed = look_up_names(code, listed, pictures)
    shutil.rmtree(page_dir / "src", ignore_errors=True)
    pages = write_source_pages(page_dir, code, listed, pictures)

    out = ['<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8">',
           "<title>ミルテア Win32 programs: the gallery</title>",
           f"<style>{STYLE}</style></head><body><main id=\"gallery\">",
           "<h1>ミルテア Win32 programs: the gallery</h1>",
           f"<p>Each program in the states it is there to show, driven as its tests drive it "
           f"(scripts/run.sh, {datetime.now(timezone.utc):%Y-%m-%d %H:%M} UTC). Under each "
           f"picture, the lines of code that make that state.</p>"]
    files = page_dir / "files.txt"
    if files.exists():
        out.append(f'<p id="files">Programs shown: {html.escape(files.read_text(encoding="utf-8").strip())}.</p>')
    folders = list(dict.fromkeys(place.split("/")[0] for place, _, _ in listed))
    out.append("<nav>" + "".join(f'<a href="#{f}">{f}</a>' for f in [SHELL] + folders) + "</nav>")
    out.append(f"<h2>{SHELL}</h2>")
    out.append(f'<section class="program" id="{SHELL}"><div class="about"><h3>{SHELL}</h3>'
               f"<p>{inline(SHELL_LINE)}</p>{files_html(files_of(SHELL), [])}</div></section>")
    few = []
    for folder in folders:
        out.append(f'<h2 id="{folder}">{folder}</h2>')
        for place, program, description in listed:
            if place.split("/")[0] != folder:
                continue
            shown = pictures.get((folder, program), [])
            taken = sum(1 for s in shown if s.mark is None)
            if not program.endswith(".dll") and taken < FEWEST_PICTURES:
                few.append(f"{program} ({taken})")
            program_section(out, place, program, description, shown, stopped, bench, page_dir)
    known = {(place.split("/")[0], program) for place, program, _ in listed}
    strays = sorted(f"{f}/{p}" for f, p in pictures if (f, p) not in known)
    for stray in strays:
        print(f"gallery index: pictures of {stray}, which is no program of that folder",
              file=sys.stderr)
    for failure in failed:
        print(f"gallery index: {failure}", file=sys.stderr)
    out.append("</main></body></html>")
    (page_dir / "index.html").write_text("\n".join(out) + "\n", encoding="utf-8")

    count = sum(1 for p in pictures.values() for s in p if s.mark is None)
    sounds = sum(len(p) for p in pictures.values()) - count
    linked = sum(1 for p in pictures.values() for s in p for link in s.links if not link.failure)
    print(f"gallery index: {page_dir / 'index.html'}: {count} pictures, {sounds} sounds, "
          f"{pages} source pages, {linked} links from captions to their lines")
    if few:
        print(f"gallery index: fewer than {FEWEST_PICTURES} pictures: {', '.join(few)}")
    return 1 if strays or failed else 0


if __name__ == "__main__":
    sys.exit(main())
