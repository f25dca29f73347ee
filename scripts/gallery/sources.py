"""The gallery's source pages, and the lines of code that each caption links to.

A sequence in tests/gallery names the lines that make the state of its picture, one name each:

    FILE: TEXT                 the lines that begin on the one line of FILE holding TEXT
    FILE: OUTER > TEXT         TEXT looked up within the lines of OUTER only

FILE is a file of the program's own folder ("daskel01.cpp") or a path from the top of the tree
("shell/shell.cpp"). TEXT is compared with the code of each line, comments left out, so a name
that only a comment still holds is not found; it must be on exactly one line, or the name is
refused, so that no link ever points at lines other than those meant. The lines a name stands
for run from that line to the end of what begins there:
- a case or default label: its case, up to the next label of the same switch or the switch's
  end (labels stacked right above the same code go with it);
- a preprocessor line (#define IDM_EXIT 101): that line;
- a resource script's MENU, DIALOG or POPUP and the like: down to the END of its block;
- any other line: the statement or definition that starts there, to the ';' or ',' that ends
  it, or to the '}' that closes the block it opens (a function, a struct, an if);
- in a file of another kind (a module definition, a manifest): the line alone.

Each page shows one file with its line numbers, an anchor on every line (#L12) and the
highlighting of pygments; a link from a caption points at an anchor of its own on that page,
which highlights its lines and says which picture it came from, with a link back to it.
"""

import html
import os
import re

from pygments import highlight
from pygments.formatters import HtmlFormatter
from pygments.lexers import CppLexer, TextLexer, XmlLexer
from pygments.lexers.c_cpp import CLexer
from pygments.token import Comment, Keyword, Name, String

# The files of a folder that the pages show: what the compilers and the linker read.
SOURCE_SUFFIXES = (".cpp", ".rc", ".h", ".def", ".manifest")

# Resource types whose definition lines (STYLE, CAPTION, FONT) come before their block.
RESOURCE_HEADERS = {"DIALOG", "DIALOGEX"}


class ResourceLexer(CLexer):
    """A resource script: read as C (its preprocessor lines, strings and comments are C's), with
    its own statements and block words as keywords."""

    name = "Resource script"
    aliases = []
    filenames = []
    KEYWORDS = {
        "ACCELERATORS", "ALT", "AUTOCHECKBOX", "AUTORADIOBUTTON", "BEGIN", "BITMAP", "CAPTION",
        "CHECKBOX", "CLASS", "COMBOBOX", "CONTROL", "CTEXT", "DEFPUSHBUTTON", "DIALOG",
        "DIALOGEX", "EDITTEXT", "END", "EXSTYLE", "FONT", "GROUPBOX", "ICON", "LISTBOX", "LTEXT",
        "MENU", "MENUEX", "MENUITEM", "NOINVERT", "POPUP", "PUSHBUTTON", "RADIOBUTTON", "RTEXT",
        "SCROLLBAR", "SEPARATOR", "SHIFT", "STRINGTABLE", "STYLE", "VERSIONINFO", "VIRTKEY",
    }

    def get_tokens_unprocessed(self, text, *args):
        for index, token, value in super().get_tokens_unprocessed(text, *args):
            if token in Name and value in self.KEYWORDS:
                yield index, Keyword, value
            else:
                yield index, token, value


def lexer_for(path):
    options = {"stripnl": False, "ensurenl": True}
    suffix = os.path.splitext(path)[1]
    if suffix in (".cpp", ".h"):
        return CppLexer(**options)
    if suffix == ".rc":
        return ResourceLexer(**options)
    if suffix == ".manifest":
        return XmlLexer(**options)
    return TextLexer(**options)


class NotFound(Exception):
    """A name whose lines cannot be told: not there, or in more than one place."""


class Source:
    """One file: its lines as text, as highlighted HTML, as code (comments left out) for the
    names to be found in, and as bare structure (strings left out too; a resource script's
    BEGIN and END written as braces) for the extent of what a line begins."""

    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8", newline="") as f:
            self.text = f.read()
        self.lines = self.text.removesuffix("\n").split("\n")
        self.resource = path.endswith(".rc")
        # Only C, C++ and resource scripts have statements and blocks to follow.
        self.structured = path.endswith((".cpp", ".h", ".rc"))
        lexer = lexer_for(path)
        # The formatter closes its spans at the end of each line: each line's HTML stands alone.
        self.html = highlight(self.text, lexer, HtmlFormatter(nowrap=True)).split("\n")[:-1]
        if len(self.html) != len(self.lines):
            raise ValueError(f"{path}: {len(self.lines)} lines, {len(self.html)} highlighted")
        code, bare = [""], [""]
        for token, value in lexer.get_tokens(self.text):
            spoken = value
            if token in Comment and token not in Comment.Preproc and \
                    token not in Comment.PreprocFile:
                spoken = re.sub(r"[^\n]+", " ", value)
            structure = spoken
            if token in String:
                structure = re.sub(r"[^\n]+", "_", value)
            elif self.resource and token in Keyword and value in ("BEGIN", "END"):
                structure = "{" if value == "BEGIN" else "}"
            for view, part in ((code, spoken), (bare, structure)):
                pieces = part.split("\n")
                view[-1] += pieces[0]
                view.extend(pieces[1:])
        self.code = code[:len(self.lines)]
        self.bare = [line.strip() for line in bare[:len(self.lines)]]

    def find(self, text, within=None):
        """The index of the one line whose code holds `text`, among the line indexes `within`
        (a range; all lines when None)."""
        found = [i for i in within or range(len(self.lines)) if text in self.code[i]]
        if not found:
            where = "" if within is None else f" within lines {within.start + 1}-{within.stop}"
            raise NotFound(f"no line holds {text!r}{where}")
        if len(found) > 1:
            raise NotFound(f"{text!r} is on lines {', '.join(str(i + 1) for i in found)}: "
                           "name one place")
        return found[0]

    def extent(self, start):
        """The index of the last line of what begins on line `start`."""
        if not self.structured:
            return start
        line = self.bare[start]
        if line.startswith("#"):
            end = start
            while self.lines[end].rstrip().endswith("\\") and end + 1 < len(self.lines):
                end += 1
            return end
        if is_label(line):
            return self.case_end(start)
        return self.statement_end(start)

    def case_end(self, start):
        depth = depth_after(self.bare[start], 0)
        end, code_seen = start, False
        for i in range(start + 1, len(self.lines)):
            line = self.bare[i]
            if depth == 0 and is_label(line):
                if code_seen:
                    break
                end = i
                depth = depth_after(line, depth)
                continue
            depth = depth_after(line, depth)
            if depth is None:
                break
            if line:
                end, code_seen = i, True
        return end

    def statement_end(self, start):
        words = self.bare[start].split()
        # A dialog's STYLE, CAPTION and FONT lines come before its block.
        dialog = self.resource and len(words) > 1 and words[1] in RESOURCE_HEADERS
        depth, end, opened = 0, start, False
        for i in range(start, len(self.lines)):
            line = self.bare[i]
            depth = depth_after(line, depth)
            if depth is None:
                return end
            if not line:
                continue
            end = i
            if depth > 0:
                opened = True
            elif self.resource:
                # A resource statement has no terminator: it ends with its line, unless the line
                # goes on (a trailing ',' or '|') or a block follows.
                following = next((b for b in self.bare[i + 1:] if b), "")
                if not (line.endswith((",", "|")) or following.startswith("{") or
                        dialog and not opened):
                    return i
            elif line.endswith((";", ",", "}")):
                return i
        return end

    def lines_of(self, text):
        """(first, last) line numbers, from 1, of the lines that `text` names: TEXT, or
        OUTER > TEXT for TEXT within the lines of OUTER."""
        within = None
        for part in text.split(" > "):
            start = self.find(part.strip(), within)
            end = self.extent(start)
            within = range(start, end + 1 if within is None else min(end + 1, within.stop))
        return within.start + 1, within.stop


def is_label(line):
    return re.fullmatch(r"(case\b.*|default\s*):\s*\{?", line) is not None


def depth_after(line, depth):
    """The nesting of brackets after `line`, from `depth` before it; None once it closes more
    than it opened (the line lies past the end of the block that held the start)."""
    for ch in line:
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
            if depth < 0:
                return None
    return depth


PAGE_STYLE = """
body { font-family: sans-serif; margin: 1em 2em; color: #222; }
header p { margin: 0.3em 0; }
h1 { font-size: 130%; margin: 0.2em 0 0.4em; }
.code { font-family: monospace; font-size: 13px; line-height: 18px; border: 1px solid #ccc;
        overflow-x: auto; background: #fafafa; }
.line { white-space: pre; width: max-content; min-width: 100%; scroll-margin-top: 5em; }
.line > .nr { display: inline-block; width: 3.5em; padding-right: 1em; text-align: right;
             color: #999; text-decoration: none; user-select: none; }
.line:target { background: #fff2a8; }
.link { scroll-margin-top: 5em; }
.link .back { display: none; }
.link:target .back { display: block; position: fixed; top: 0.5em; right: 1em; max-width: 30em;
                     padding: 0.4em 0.7em; background: #fff2a8; border: 1px solid #c9a800;
                     font-family: sans-serif; white-space: normal; z-index: 1; }
"""


def source_page(source, title, header_html, links):
    """The HTML of a source page. `links` are (anchor id, first, last, back href, back text):
    an anchor of each link's own at its first line, which highlights its lines while it is the
    page's target and shows the way back to its picture."""
    starts = {}
    ranges = set()
    for anchor, first, last, back, said in links:
        starts.setdefault(first, []).append(
            f'<span class="link at-{first}-{last}" id="{html.escape(anchor)}" '
            f'data-lines="{first}-{last}"><a class="back" href="{html.escape(back)}">'
            f"&#8617; {html.escape(said)}</a></span>")
        ranges.add((first, last))
    classes = {}
    for first, last in sorted(ranges):
        for n in range(first, last + 1):
            classes.setdefault(n, []).append(f"in-{first}-{last}")
    rules = "".join(f"body:has(.at-{a}-{b}:target) .in-{a}-{b} {{ background: #fff2a8; }}\n"
                    for a, b in sorted(ranges))
    rows = []
    for n, line_html in enumerate(source.html, start=1):
        cls = " ".join(["line"] + classes.get(n, []))
        rows.append(f'<div class="{cls}" id="L{n}">{"".join(starts.get(n, []))}'
                    f'<a class="nr" href="#L{n}">{n}</a>{line_html}</div>')
    pygments_style = HtmlFormatter().get_style_defs(".code")
    return ("<!DOCTYPE html>\n"
            f'<html lang="ja"><head><meta charset="utf-8"><title>{html.escape(title)}</title>\n'
            f"<style>{PAGE_STYLE}{pygments_style}\n{rules}</style></head>\n"
            f'<body><main id="source"><header>{header_html}</header>\n'
            f'<div class="code">{"".join(rows)}</div></main></body></html>\n')
