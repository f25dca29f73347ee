#!/usr/bin/env python3
"""Writes the gallery's index page, build/gallery/index.html.

    scripts/gallery/index.py [GALLERY_DIR [BENCH_RESULTS]]
                      (default: build/gallery and build/bench/results.tsv)

It groups the programs by folder, in the order of the README's table of programs, and gives
each its line from that table, a link to its source, its row of build/bench/results.tsv when
that file exists, and its pictures with their captions, as gallery.exe listed them in
GALLERY_DIR/pictures/pictures.tsv (scripts/run.sh has turned each picture into a PNG by then).
A sequence that stopped short (GALLERY_DIR/gallery.xml, GoogleTest's report) says so, and the
page says which files it shows (GALLERY_DIR/files.txt, written by scripts/run.sh). The page
needs no server: every link is relative and works when the file is opened from disk.
"""

import html
import os
import re
import sys
import xml.etree.ElementTree as ElementTree
from datetime import datetime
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
    """{(folder, program): [(picture file name, caption)]}, in the order they were taken."""
    listed = pictures_dir / "pictures.tsv"
    shown = {}
    if listed.exists():
        for row in read_tsv(listed):
            folder, program, file, caption = (row + [""] * 4)[:4]
            # scripts/run.sh turns each picture into a PNG; elsewhere the file stays as saved.
            png = os.path.splitext(file)[0] + ".png"
            if (pictures_dir / png).exists() or not (pictures_dir / file).exists():
                file = png
            shown.setdefault((folder, program), []).append((file, caption))
    return shown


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
    for file, caption in pictures:
        src = html.escape("pictures/" + file)
        out.append(f'<figure><a href="{src}"><img src="{src}" alt="{html.escape(caption)}"></a>'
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
           f"(scripts/run.sh, {datetime.now():%Y-%m-%d %H:%M}).</p>"]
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
            if not program.endswith(".dll") and len(shown) < FEWEST_PICTURES:
                few.append(f"{program} ({len(shown)})")
            program_section(out, place, program, description, shown, stopped, bench, page_dir)
    known = {(place.split("/")[0], program) for place, program, _ in listed}
    strays = sorted(f"{f}/{p}" for f, p in pictures if (f, p) not in known)
    for stray in strays:
        print(f"gallery index: pictures of {stray}, which is no program of that folder",
              file=sys.stderr)
    out.append("</main></body></html>")
    (page_dir / "index.html").write_text("\n".join(out) + "\n", encoding="utf-8")

    count = sum(len(p) for p in pictures.values())
    print(f"gallery index: {page_dir / 'index.html'}: {count} pictures")
    if few:
        print(f"gallery index: fewer than {FEWEST_PICTURES} pictures: {', '.join(few)}")
    return 1 if strays else 0


if __name__ == "__main__":
    sys.exit(main())
