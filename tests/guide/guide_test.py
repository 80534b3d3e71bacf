#!/usr/bin/env python3
"""The referee's guide keeps true: every command line it shows runs on the demo with the exit
code it states, and every program message it quotes is one the program's sources hold.

  guide_test.py GUIDE SOURCE-ROOT BUILD-DIR CLI WORK-DIR

Commands are the elements of class "cmd" (their data-exit attribute is the exit code), run in
the guide's order on one fresh demo, through bash as a referee would paste them. Messages are
<samp class="msg"> and <span class="said">; "…" stands for what varies. A message matches when
every piece between "…" lies within one string literal of the sources (between its %1, %2
placeholders), or a literal with placeholders reads as the whole piece.
"""
import html.parser
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

PROGRAM_FOLDERS = ["cli", "database", "echo", "engine", "report", "round_window", "seeding",
                   "settings", "store", "window"]


class Guide(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.commands, self.messages, self.unrun = [], [], []
        self.stack = []  # (tag, kind, exit code, text parts)
        self.code_depth = 0

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        classes = (attributes.get("class") or "").split()
        kind = None
        if "cmd" in classes:
            kind = "cmd"
        elif (tag == "samp" and "msg" in classes) or (tag == "span" and "said" in classes):
            kind = "msg"
        if tag in ("code", "pre", "kbd"):
            self.code_depth += 1
        self.stack.append((tag, kind, attributes.get("data-exit"), []))

    def handle_endtag(self, tag):
        while self.stack:
            open_tag, kind, exit_code, parts = self.stack.pop()
            if open_tag in ("code", "pre", "kbd"):
                self.code_depth -= 1
            text = " ".join("".join(parts).split())
            if kind == "cmd":
                self.commands.append((text, exit_code, self.getpos()[0]))
            elif kind == "msg":
                self.messages.append((text, self.getpos()[0]))
            elif open_tag in ("code", "pre", "kbd") and not self.inside_kind():
                for shown in re.findall(r"zestawak-cli [a-zęóąśłżźćń-]+", text):
                    self.unrun.append((shown, self.getpos()[0]))
            if self.stack:
                self.stack[-1][3].append("".join(parts) if kind is None else " ")
            if open_tag == tag:
                break

    def inside_kind(self):
        return any(kind for _, kind, _, _ in self.stack)

    def handle_data(self, data):
        if self.stack:
            self.stack[-1][3].append(data)


LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ADJACENT = re.compile(r'"\s*(?://[^\n]*\s*)*"')


def literals(root):
    """The string literals of each program source, in order, adjacent literals joined, escapes
    read."""
    files = []
    for folder in PROGRAM_FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            source = ADJACENT.sub("", path.read_text(encoding="utf-8"))
            found = []
            for match in LITERAL.finditer(source):
                text = re.sub(r"\\(.)", lambda m: {"n": " ", "t": " "}.get(m.group(1), m.group(1)),
                              match.group(1))
                found.append(" ".join(text.split()))
            files.append(found)
    return files


# A message is often put together from a few literals near one another, with a value between
# them: "Nie można dać pauzy: " + player, where player begins "gracz o numerze startowym ".
NEIGHBOURS = 8


def matcher(files):
    pieces = []
    patterns = []
    for found in files:
        for at, text in enumerate(found):
            pieces += re.split(r"%\d", text)
            for other in found[max(0, at - NEIGHBOURS):at + NEIGHBOURS + 1]:
                if other is not text:
                    pieces.append(text + " " + other)
                    pieces.append(text + other)
            if re.search(r"%\d", text) and len(text) > 12:
                patterns.append(re.compile(
                    ".+".join(re.escape(piece) for piece in re.split(r"%\d", text))))
    corpus = "\0".join(pieces)

    def said(piece, whole):
        # A key as a message names it: its name is the key table's literal, "=" a character.
        piece = piece[:-1] if piece.endswith("=") else piece
        return piece in corpus or any(pattern.fullmatch(whole) for pattern in patterns)
    return said


def check_messages(guide, sources):
    said = matcher(sources)
    failures = []
    for text, line in guide.messages:
        for whole in (part.strip() for part in text.split("…")):
            # A piece's edge punctuation joins it to what varies: "sekcja […]: Port=…".
            piece = whole.strip(" :;,.()[]")
            if len(piece) >= 4 and not said(piece, whole):
                failures.append(f"line {line}: no program prints \"{piece}\" (from \"{text}\")")
    return failures


def check_commands(guide, root, build, cli, work):
    demo = work / "demo"
    work.mkdir(parents=True, exist_ok=True)
    subprocess.run([str(root / "scripts/make-demo.sh"), str(build), str(demo)], check=True,
                   stdout=subprocess.DEVNULL)
    environment = dict(os.environ, XDG_CONFIG_HOME=str(demo / "config"),
                       WINEPREFIX=str(demo / "wine"), FIREBIRD_LOCK=str(demo / "firebird/lock"),
                       FIREBIRD_TMP=str(demo / "firebird/tmp"), XDG_STATE_HOME=str(demo / "state"))
    folder = work / "referee"
    folder.mkdir(parents=True)
    # The guide's file examples read a round exported before them.
    with open(folder / "runda.json", "wb") as json:
        subprocess.run([cli, "eksport"], check=True, stdout=json, env=environment)
    failures = []
    for text, expected, line in guide.commands:
        if not text.startswith("zestawak-cli "):
            failures.append(f"line {line}: \"{text}\" is marked as a command but is none")
            continue
        command = shlex.quote(cli) + text[len("zestawak-cli"):]
        run = subprocess.run(["bash", "-c", command], cwd=folder, env=environment,
                             capture_output=True, text=True)
        print(f"{run.returncode}  {text}")
        if expected is None or run.returncode != int(expected):
            failures.append(f"line {line}: \"{text}\" exited {run.returncode}, the guide says "
                            f"{expected}\n{run.stderr}")
    return failures


def main():
    guide_path, root, build, cli, work = sys.argv[1:6]
    guide = Guide()
    guide.feed(Path(guide_path).read_text(encoding="utf-8"))
    root = Path(root)
    failures = [f"line {line}: \"{shown}\" is shown but not marked as a command to run"
                for shown, line in guide.unrun]
    failures += check_messages(guide, literals(root))
    failures += check_commands(guide, root, Path(build), cli, Path(work))
    print(f"{len(guide.commands)} commands, {len(guide.messages)} messages")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
