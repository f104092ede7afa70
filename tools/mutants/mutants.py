#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Mutation run over src/: how many plausible faults does the suite catch?

Each mutant is one small change to one line the unit and headless suite
executes: a relational or equality operator swapped, an integer constant one
up or one down, && and || swapped, a condition negated, a call statement
removed, a returned value replaced by its type's zero (`return {};`). A run
draws a random sample of them across the folders of src/, applies each alone
to a scratch copy of the tree, rebuilds the test programs that run the line,
puts the line back and runs them (stopping at the first failing test, each
program with a time limit). It prints each folder's score, killed out of
killed plus survived, and every survivor as file:line with its change.
Mutants that do not compile are counted apart, never as kills.

Everything lives under build-mutants/ of the repository:
  tree/      the scratch copy of the sources (synced at the start of a run)
  coverage/  a gcc --coverage build; gcov tells which test program runs
             which line. Cached per content of the tree in cache/.
  build/     the build the mutants are compiled in, kept between runs so
             that each mutant rebuilds only what it touches
  report-<seed>.txt, results-<seed>.json: the last run of each seed

    python3 tools/mutants/mutants.py --count 150 --seed 7 --jobs 2
    MUTANTS=150 SEED=7 make mutants
"""

from __future__ import annotations

import argparse
import hashlib
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import asdict, dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
WORK = ROOT / "build-mutants"
TREE = WORK / "tree"
COVERAGE_BUILD = WORK / "coverage"
MUTANT_BUILD = WORK / "build"
CACHE = WORK / "cache"
# Bump when the coverage or candidate rules change, so old caches are not used.
FORMAT_VERSION = 1

# The unit and headless suite: one test program per layer (the end-to-end
# and packaging tests are left out).
TEST_PROGRAMS = ["model_tests", "framework_tests", "components_tests", "gallery_tests", "game_tests"]
# The program that tests a folder's code most directly runs first.
FIRST_PROGRAM = {
    "framework": "framework_tests",
    "framework/backend": "framework_tests",
    "components": "components_tests",
    "common": "components_tests",
    "game/model": "model_tests",
    "game": "game_tests",
}

COMMON_FLAGS = [
    "-DQV_BENCH=OFF",
    # Test discovery at ctest time, not after each link: the mutants run the
    # programs themselves, and a mutant that breaks listing must not pass for
    # one that does not compile.
    "-DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST",
]
COVERAGE_FLAGS = [
    "-DCMAKE_BUILD_TYPE=Debug",
    "-DCMAKE_CXX_FLAGS_DEBUG=-O0",
    "-DCMAKE_CXX_FLAGS=--coverage",
    "-DCMAKE_EXE_LINKER_FLAGS=--coverage",
]
# Quicker to compile than the suite's -O2, about as quick to run. An index
# past the end of an array traps, as UBSan (fixed-size arrays) and the
# standard library's assertions (std::array, vector, string) make it fail
# in the sanitizer half of `make test`: a mutant that only writes past an
# array is caught there, so it counts as caught here.
MUTANT_FLAGS = [
    "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG -D_GLIBCXX_ASSERTIONS -fsanitize=bounds "
    "-fsanitize-undefined-trap-on-error",
]


def say(*args: object) -> None:
    print(*args, flush=True)


def folder_of(rel: str) -> str:
    """The folder a file's score counts to: two levels below src/ at most."""
    parts = rel.split("/")[1:-1]
    return "/".join(parts[:2]) if parts else "."


# ---- the scratch tree ---------------------------------------------------------


def source_files() -> list[str]:
    """The repository's files, tracked or new, without ignored ones (builds)."""
    try:
        out = subprocess.run(
            ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            cwd=ROOT, check=True, capture_output=True,
        ).stdout.decode()
        files = [f for f in out.split("\0") if f]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for d, dirs, names in os.walk(ROOT):
            rel_d = os.path.relpath(d, ROOT)
            dirs[:] = [x for x in dirs if not (rel_d == "." and (x.startswith("build") or x == ".git"))]
            files += [os.path.normpath(os.path.join(rel_d, n)) for n in names]
    return sorted(f for f in set(files) if (ROOT / f).is_file() and not f.startswith("build"))


def sync_tree(files: list[str]) -> str:
    """Brings the scratch copy up to date and returns a hash of its content.
    Only files whose content differs are written, so the builds stay
    incremental; a written file gets a new time, so it is always rebuilt."""
    TREE.mkdir(parents=True, exist_ok=True)
    digest = hashlib.sha256(f"v{FORMAT_VERSION}".encode())
    wanted = set(files)
    for rel in files:
        data = (ROOT / rel).read_bytes()
        # This script and the texts change no build: the caches stand.
        if not (rel.startswith("tools/mutants/") or rel.endswith(".md")):
            digest.update(rel.encode() + b"\0" + hashlib.sha256(data).digest())
        dst = TREE / rel
        if not dst.is_file() or dst.read_bytes() != data:
            dst.parent.mkdir(parents=True, exist_ok=True)
            dst.write_bytes(data)
        shutil.copymode(ROOT / rel, dst)
    for d, _, names in os.walk(TREE):
        for n in names:
            p = Path(d) / n
            if str(p.relative_to(TREE)) not in wanted:
                p.unlink()
    return digest.hexdigest()[:16]


# ---- building and running -----------------------------------------------------


def configure(build: Path, flags: list[str]) -> None:
    flags = list(flags)
    if shutil.which("ccache"):
        flags.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
    stamp = build / "qv-mutants-flags.txt"
    if (build / "CMakeCache.txt").is_file() and stamp.is_file() and stamp.read_text() == "\n".join(flags):
        return
    build.mkdir(parents=True, exist_ok=True)
    subprocess.run(["cmake", "-S", str(TREE), "-B", str(build)] + flags, check=True, stdout=subprocess.DEVNULL)
    stamp.write_text("\n".join(flags))


def build_targets(build: Path, targets: list[str], jobs: int, timeout: float = 3600,
                  show: bool = False) -> tuple[bool, str]:
    """Builds the targets; with show, the build's progress goes to the screen
    (the long first builds) instead of into the returned log."""
    cmd = ["cmake", "--build", str(build), "-j", str(jobs), "--target"] + targets
    try:
        if show:
            return subprocess.run(cmd, timeout=timeout).returncode == 0, ""
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout, errors="replace")
    except subprocess.TimeoutExpired:
        return False, "build timed out"
    return p.returncode == 0, p.stdout + p.stderr


@dataclass
class TRun:
    Outcome: str  # "passed", "failed", "crashed", "timeout"
    Seconds: float
    FailedTest: str = ""


def run_program(build: Path, name: str, timeout: float, fail_fast: bool = True) -> TRun:
    """Runs one test program in a private home and working folder, so that a
    mutant cannot reach the user's own settings or scores."""
    with tempfile.TemporaryDirectory(prefix="qv-mutant-") as home:
        env = dict(os.environ)
        for var, sub in (("HOME", ""), ("XDG_CONFIG_HOME", ".config"), ("XDG_CACHE_HOME", ".cache"),
                         ("XDG_DATA_HOME", ".local/share")):
            env[var] = os.path.join(home, sub)
            os.makedirs(env[var], exist_ok=True)
        env["GTEST_COLOR"] = "no"
        # Googletest makes this file as the tests start and removes it once
        # they are through: left behind, the program ended in the middle (a
        # mutant that forks can leave its copy to finish the run and the
        # program itself quit with 0).
        early = os.path.join(home, "premature-exit")
        env["TEST_PREMATURE_EXIT_FILE"] = early
        cmd = [str(build / "tests" / name), "--gtest_brief=1"] + (["--gtest_fail_fast"] if fail_fast else [])
        start = time.monotonic()
        # Output to a file, not a pipe: the wait is for the program, not for
        # whatever it leaves running with its output.
        with tempfile.TemporaryFile() as log:
            p = subprocess.Popen(cmd, cwd=home, env=env, stdout=log, stderr=subprocess.STDOUT,
                                 start_new_session=True)
            try:
                p.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
                return TRun("timeout", time.monotonic() - start)
            except KeyboardInterrupt:
                # In a session of its own the program does not see the Ctrl+C.
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()
                raise
            seconds = time.monotonic() - start
            ended_early = os.path.exists(early)
            # A child the program forked and left behind goes with it.
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            log.seek(0)
            out = log.read()
    text = out.decode(errors="replace")
    failed = re.search(r"^\[  FAILED  \] (\S+)", text, re.M)
    if p.returncode == 0 and ended_early:
        return TRun("failed", seconds, "ended before its tests were through")
    if p.returncode == 0:
        return TRun("passed", seconds)
    if p.returncode < 0:
        return TRun("crashed", seconds, f"signal {-p.returncode}")
    return TRun("failed", seconds, failed.group(1) if failed else f"exit {p.returncode}")


# ---- coverage -----------------------------------------------------------------


def gcov_lines(build: Path) -> dict[str, set[int]]:
    """Lines of src/ with a count above zero in the .gcda files of a build."""
    gcdas = sorted(str(p) for p in build.rglob("*.gcda"))
    covered: dict[str, set[int]] = {}
    with tempfile.TemporaryDirectory(prefix="qv-gcov-") as tmp:
        for i in range(0, len(gcdas), 50):
            out = subprocess.run(["gcov", "--json-format", "--stdout"] + gcdas[i:i + 50], cwd=tmp,
                                 capture_output=True, text=True, check=True).stdout
            for doc in out.splitlines():
                if not doc.strip():
                    continue
                data = json.loads(doc)
                cwd = data.get("current_working_directory", "")
                for f in data.get("files", []):
                    path = os.path.normpath(os.path.join(cwd, f["file"]))
                    rel = os.path.relpath(path, TREE)
                    if not rel.startswith("src/"):
                        continue
                    lines = {ln["line_number"] for ln in f.get("lines", []) if ln.get("count", 0) > 0}
                    if lines:
                        covered.setdefault(rel, set()).update(lines)
    return covered


def coverage(tree_hash: str, jobs: int) -> dict[str, dict[int, list[str]]]:
    """For each executed line of src/, the test programs that run it."""
    cached = CACHE / f"coverage-{tree_hash}.json"
    if cached.is_file():
        data = json.loads(cached.read_text())
        say(f"coverage: from the cache ({cached.relative_to(ROOT)})")
        return {f: {int(k): v for k, v in lines.items()} for f, lines in data.items()}
    say("coverage: building the test programs with --coverage (once per content of the tree)")
    configure(COVERAGE_BUILD, COMMON_FLAGS + COVERAGE_FLAGS)
    if not build_targets(COVERAGE_BUILD, TEST_PROGRAMS, jobs, show=True)[0]:
        sys.exit("mutants: the coverage build failed")
    result: dict[str, dict[int, list[str]]] = {}
    for name in TEST_PROGRAMS:
        for p in COVERAGE_BUILD.rglob("*.gcda"):
            p.unlink()
        run = run_program(COVERAGE_BUILD, name, timeout=3600, fail_fast=False)
        say(f"coverage: {name} {run.Outcome} in {run.Seconds:.1f} s")
        if run.Outcome != "passed":
            sys.exit(f"mutants: {name} does not pass without mutants ({run.FailedTest}); fix the suite first")
        for rel, lines in gcov_lines(COVERAGE_BUILD).items():
            for ln in lines:
                result.setdefault(rel, {}).setdefault(ln, []).append(name)
    CACHE.mkdir(parents=True, exist_ok=True)
    for old in CACHE.glob("coverage-*.json"):
        old.unlink()
    cached.write_text(json.dumps({f: {str(k): v for k, v in sorted(lines.items())}
                                  for f, lines in sorted(result.items())}))
    return result


# ---- mutants ------------------------------------------------------------------


@dataclass
class TMutant:
    File: str
    Line: int
    Column: int
    Operator: str
    Original: str  # the part of the line that changes
    Replacement: str
    NewLine: str

    def Key(self) -> str:
        return f"{self.File}:{self.Line}:{self.Column}:{self.Operator}:{self.Replacement}"

    def Change(self) -> str:
        def short(s: str) -> str:
            s = " ".join(s.split())
            return s if len(s) <= 60 else s[:57] + "..."
        return f"`{short(self.Original)}` -> `{short(self.Replacement)}`"


LITERAL_CHAR = "\x01"


def mask_code(text: str) -> str:
    """The text with comments and preprocessor lines turned into spaces and
    string and character literals into LITERAL_CHAR, positions kept, so that
    the operators below only ever see code."""
    out = list(text)
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line_start = True
            i += 1
            continue
        if line_start and c in " \t":
            i += 1
            continue
        if line_start and c == "#":  # a directive, with its continuation lines
            while i < n and not (text[i] == "\n" and text[i - 1] != "\\"):
                out[i] = " "
                i += 1
            continue
        line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out[i] = " "
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            for k in range(i, end):
                if out[k] != "\n":
                    out[k] = " "
            i = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2:open_paren]
            end = text.find(")" + delim + '"', open_paren)
            end = n if end < 0 else end + len(delim) + 2
            for k in range(i, end):
                if out[k] != "\n":
                    out[k] = LITERAL_CHAR
            i = end
        elif c in "\"'":
            # A quote between two digits separates digits (1'000).
            if c == "'" and i > 0 and text[i - 1].isdigit() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            k = i + 1
            while k < n and text[k] != c and text[k] != "\n":
                k += 2 if text[k] == "\\" else 1
            end = min(k + 1, n)
            for j in range(i, end):
                out[j] = LITERAL_CHAR
            i = end
        else:
            i += 1
    return "".join(out)


SWAPS = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "==", "&&": "||", "||": "&&"}
BINARY_RE = re.compile(r"(?<= )(<=|>=|==|!=|&&|\|\||<|>)(?= )")
INT_RE = re.compile(r"(?<![\w.'])(0[xX][0-9A-Fa-f]+|[0-9]+)([uUlL]{0,3})(?![\w.'])")
COND_RE = re.compile(r"\b(if|while)\s*\(")
# A call statement once every parenthesised group is emptied: names joined
# by ::, . and ->, each perhaps with template arguments and a call, the last
# one called.
SEGMENT = r"[A-Za-z_~]\w*(?:<[\w:, <>*&()]*>)?"
CALL_RE = re.compile(rf"^(?:this->)?{SEGMENT}(?:\(\))?(?:(?:::|\.|->){SEGMENT}(?:\(\))?)*\(\);$")
NOT_CALLS = {"return", "delete", "throw", "case", "goto", "sizeof", "if", "while", "for", "switch", "else", "do",
             "new", "static_assert", "static_cast", "reinterpret_cast", "const_cast", "dynamic_cast", "using",
             "typedef", "template", "co_return", "co_await", "co_yield", "decltype", "alignof", "noexcept"}
ZERO_RETURNS = {"{}", "0", "false", "nullptr", "0.0", "0.0f", "0u", "0L", "std::nullopt", "\"\""}
# What a line before a whole statement ends with: the statement starts on
# its own line, not in the middle of an expression.
STATEMENT_BEFORE = (";", "{", "}", ")", ":", "else", "do")


def matching_paren(code: str, open_at: int) -> int:
    depth = 0
    for k in range(open_at, len(code)):
        if code[k] == "(":
            depth += 1
        elif code[k] == ")":
            depth -= 1
            if depth == 0:
                return k
    return -1


def literal_value(text: str) -> tuple[int, str]:
    if text[:2] in ("0x", "0X"):
        return int(text, 16), "hex"
    if len(text) > 1 and text[0] == "0":
        return int(text, 8), "oct"
    return int(text), "dec"


def format_literal(value: int, base: str) -> str:
    if base == "hex":
        return f"0x{value:X}"
    if base == "oct":
        return f"0{value:o}"
    return str(value)


def mutants_of_line(rel: str, ln: int, orig: str, code: str, before: str) -> list[TMutant]:
    found: list[TMutant] = []
    stripped = code.strip()
    if not stripped or re.match(r"(static_assert|template\b|case\b|default\s*:)", stripped):
        return found

    def add(col: int, end: int, op: str, replacement: str) -> None:
        new_line = orig[:col] + replacement + orig[end:]
        if new_line != orig:
            found.append(TMutant(rel, ln, col + 1, op, orig[col:end], replacement, new_line))

    for m in BINARY_RE.finditer(code):
        op = "logical" if m.group(1) in ("&&", "||") else "relational"
        add(m.start(), m.end(), op, SWAPS[m.group(1)])
    for m in INT_RE.finditer(code):
        value, base = literal_value(m.group(1))
        suffix = m.group(2)
        for delta in (1, -1):
            v = value + delta
            if v < 0 and ("u" in suffix.lower() or base != "dec"):
                continue
            add(m.start(), m.end(), f"constant {delta:+d}", format_literal(v, base) + suffix)
    for m in COND_RE.finditer(code):
        if code[m.end():].lstrip().startswith("constexpr"):
            continue
        open_at = m.end() - 1
        close = matching_paren(code, open_at)
        if close < 0:
            continue
        cond = orig[open_at + 1:close]
        # An init-statement or a declaration (`if (auto* p = f())`) has no
        # value to negate.
        if ";" in code[open_at:close] or re.search(r"(?<![=!<>])=(?!=)", code[open_at:close]):
            continue
        add(open_at, close + 1, "negated condition", f"(!({cond}))")
    starts_statement = not before or before.endswith(STATEMENT_BEFORE)
    if starts_statement and stripped.endswith(");"):
        first_word = re.match(r"[A-Za-z_~]\w*", stripped)
        emptied, previous = stripped, None
        while emptied != previous:
            previous, emptied = emptied, re.sub(r"\([^()]*\)", "\x02", emptied)
        emptied = emptied.replace("\x02", "()")
        if first_word and first_word.group(0) not in NOT_CALLS and CALL_RE.match(emptied):
            col = code.index(stripped)
            add(col, col + len(stripped), "call removed", ";")
    if starts_statement:
        ret = re.match(r"return\s+(.+);$", stripped)
        if ret and ret.group(1).strip() not in ZERO_RETURNS:
            col = code.index(stripped)
            add(col, col + len(stripped), "zero returned", "return {};")
    return found


def candidates(covered: dict[str, dict[int, list[str]]]) -> list[TMutant]:
    out: list[TMutant] = []
    for rel in sorted(covered):
        path = TREE / rel
        if not path.is_file():
            continue
        text = path.read_text(encoding="utf-8", errors="surrogateescape")
        lines = text.split("\n")
        masked = mask_code(text).split("\n")
        for ln in sorted(covered[rel]):
            if ln > len(lines):
                continue
            before = ""
            for k in range(ln - 2, -1, -1):
                if masked[k].strip():
                    before = masked[k].rstrip()
                    break
            out += mutants_of_line(rel, ln, lines[ln - 1], masked[ln - 1], before)
    return out


def draw_sample(cands: list[TMutant], count: int, seed: int) -> list[TMutant]:
    """Half the sample is shared equally among the folders (so a small folder
    still gets a score), the other half in proportion to their mutants."""
    rng = random.Random(seed)
    by_folder: dict[str, list[TMutant]] = {}
    for m in cands:
        by_folder.setdefault(folder_of(m.File), []).append(m)
    count = min(count, len(cands))
    folders = sorted(by_folder)
    share = {f: min(len(by_folder[f]), (count // 2) // max(1, len(folders))) for f in folders}
    left = count - sum(share.values())
    while left > 0:
        room = {f: len(by_folder[f]) - share[f] for f in folders if len(by_folder[f]) > share[f]}
        total = sum(room.values())
        given = 0
        for f in sorted(room, key=lambda f: -room[f]):
            extra = min(room[f], max(1, left * room[f] // total), left - given)
            share[f] += extra
            given += extra
            if given == left:
                break
        left -= given
    sample: list[TMutant] = []
    for f in folders:
        sample += rng.sample(by_folder[f], share[f])
    rng.shuffle(sample)
    return sample


# ---- one mutant ---------------------------------------------------------------


@dataclass
class TResult:
    Mutant: TMutant
    Outcome: str  # "killed", "survived", "no compile"
    How: str
    BuildSeconds: float
    TestSeconds: float


def programs_for(m: TMutant, covered: dict[str, dict[int, list[str]]]) -> list[str]:
    programs = covered[m.File][m.Line]
    first = FIRST_PROGRAM.get(folder_of(m.File))
    return sorted(programs, key=lambda p: (p != first, TEST_PROGRAMS.index(p)))


def try_mutant(m: TMutant, covered: dict[str, dict[int, list[str]]], limits: dict[str, float],
               jobs: int) -> TResult:
    path = TREE / m.File
    original = path.read_bytes()
    lines = original.decode("utf-8", errors="surrogateescape").split("\n")
    lines[m.Line - 1] = m.NewLine
    programs = programs_for(m, covered)
    start = time.monotonic()
    try:
        path.write_bytes("\n".join(lines).encode("utf-8", errors="surrogateescape"))
        ok, log = build_targets(MUTANT_BUILD, programs, jobs)
    finally:
        # Put back at once: the next build compiles the file again (from
        # ccache), and an interrupted run leaves the scratch tree whole.
        path.write_bytes(original)
    build_seconds = time.monotonic() - start
    if not ok:
        err = re.search(r"error: (.*)", log)
        return TResult(m, "no compile", err.group(1)[:100] if err else "build failed", build_seconds, 0.0)
    test_seconds = 0.0
    for name in programs:
        run = run_program(MUTANT_BUILD, name, limits[name])
        test_seconds += run.Seconds
        if run.Outcome == "failed":
            return TResult(m, "killed", f"{name}: {run.FailedTest}", build_seconds, test_seconds)
        if run.Outcome in ("crashed", "timeout"):
            detail = f" ({run.FailedTest})" if run.FailedTest else ""
            return TResult(m, "killed", f"{name}: {run.Outcome}{detail}", build_seconds, test_seconds)
    return TResult(m, "survived", ", ".join(programs), build_seconds, test_seconds)


# ---- the run ------------------------------------------------------------------


def baseline(tree_hash: str, jobs: int) -> dict[str, float]:
    """Builds the unmutated test programs and times them; each mutant's run of
    a program may take three times as long plus ten seconds."""
    cached = CACHE / f"baseline-{tree_hash}.json"
    say("baseline: building the test programs")
    configure(MUTANT_BUILD, COMMON_FLAGS + MUTANT_FLAGS)
    if not build_targets(MUTANT_BUILD, TEST_PROGRAMS, jobs, show=True)[0]:
        sys.exit("mutants: the unmutated tree does not build")
    if cached.is_file():
        return json.loads(cached.read_text())
    seconds: dict[str, float] = {}
    for name in TEST_PROGRAMS:
        run = run_program(MUTANT_BUILD, name, timeout=3600)
        say(f"baseline: {name} {run.Outcome} in {run.Seconds:.1f} s")
        if run.Outcome != "passed":
            sys.exit(f"mutants: {name} fails without mutants ({run.FailedTest}); fix the suite first")
        seconds[name] = run.Seconds
    for old in CACHE.glob("baseline-*.json"):
        old.unlink()
    cached.write_text(json.dumps(seconds))
    return seconds


def report(results: list[TResult], seed: int, count: int, started: float) -> str:
    lines = [f"Mutation run: {len(results)} of {count} mutants, seed {seed}", ""]
    folders = sorted({folder_of(r.Mutant.File) for r in results})
    lines.append(f"{'folder':<20}{'mutants':>8}{'killed':>8}{'survived':>9}{'no compile':>11}{'score':>8}")
    for f in folders + ["all"]:
        rs = [r for r in results if f == "all" or folder_of(r.Mutant.File) == f]
        k = sum(r.Outcome == "killed" for r in rs)
        s = sum(r.Outcome == "survived" for r in rs)
        c = sum(r.Outcome == "no compile" for r in rs)
        score = f"{100.0 * k / (k + s):.1f} %" if k + s else "-"
        if f == "all":
            lines.append("-" * 64)
        lines.append(f"{f:<20}{len(rs):>8}{k:>8}{s:>9}{c:>11}{score:>8}")
    operators = sorted({r.Mutant.Operator for r in results})
    lines += ["", "By operator, killed of killed plus survived: " + ", ".join(
        f"{op} {sum(r.Outcome == 'killed' for r in results if r.Mutant.Operator == op)}/"
        f"{sum(r.Outcome != 'no compile' for r in results if r.Mutant.Operator == op)}" for op in operators)]

    def listing(title: str, outcome: str, detail: bool) -> None:
        rs = sorted((r for r in results if r.Outcome == outcome), key=lambda r: (r.Mutant.File, r.Mutant.Line))
        lines.extend(["", f"{title} ({len(rs)}):"])
        for r in rs:
            lines.append(f"  {r.Mutant.File}:{r.Mutant.Line}: {r.Mutant.Operator}: {r.Mutant.Change()}"
                         + (f"  [{r.How}]" if detail else ""))

    listing("Survivors", "survived", False)
    listing("Not compiled, not counted", "no compile", True)
    spent = sorted(r.BuildSeconds + r.TestSeconds for r in results)
    elapsed = time.monotonic() - started
    if results:
        lines += ["", f"Time: {elapsed / 60:.1f} min for {len(results)} mutants, {elapsed / len(results):.1f} s a "
                      f"mutant on average (building {sum(r.BuildSeconds for r in results) / len(results):.1f} s, "
                      f"testing {sum(r.TestSeconds for r in results) / len(results):.1f} s), median "
                      f"{spent[len(spent) // 2]:.1f} s, longest {spent[-1]:.0f} s"]
    return "\n".join(lines)


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--count", type=int, default=int(os.environ.get("MUTANTS", "150")), help="mutants to try")
    ap.add_argument("--seed", type=int, default=None, help="seed of the sample (default: a new one, printed)")
    ap.add_argument("--jobs", type=int, default=2, help="compiler jobs")
    ap.add_argument("--files", default="", help="only files whose path matches this regular expression")
    ap.add_argument("--list", action="store_true", help="count the mutants per folder and stop")
    args = ap.parse_args()
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1, 1_000_000)

    for tool in ("cmake", "gcov"):
        if not shutil.which(tool):
            sys.exit(f"mutants: {tool} is missing (make deps installs it)")
    tree_hash = sync_tree(source_files())
    covered = coverage(tree_hash, args.jobs)
    cands = [m for m in candidates(covered) if re.search(args.files, m.File)]
    per_folder: dict[str, int] = {}
    for m in cands:
        per_folder[folder_of(m.File)] = per_folder.get(folder_of(m.File), 0) + 1
    say(f"mutants: {len(cands)} possible on executed lines: "
        + ", ".join(f"{f} {n}" for f, n in sorted(per_folder.items())))
    if args.list or not cands:
        return 0

    limits = {name: 3 * s + 10 for name, s in baseline(tree_hash, args.jobs).items()}
    sample = draw_sample(cands, args.count, seed)
    say(f"mutants: trying {len(sample)} with seed {seed} (repeat with SEED={seed})")
    started = time.monotonic()
    results: list[TResult] = []
    try:
        for i, m in enumerate(sample, 1):
            r = try_mutant(m, covered, limits, args.jobs)
            results.append(r)
            say(f"[{i}/{len(sample)}] {r.Outcome:<10} {m.File}:{m.Line}: {m.Operator}: {m.Change()}  ({r.How}; "
                f"{r.BuildSeconds:.0f} s build, {r.TestSeconds:.0f} s tests)")
    except KeyboardInterrupt:
        say("mutants: interrupted; the report covers the mutants tried so far")
    text = report(results, seed, len(sample), started)
    say("\n" + text)
    (WORK / f"report-{seed}.txt").write_text(text + "\n")
    (WORK / f"results-{seed}.json").write_text(json.dumps(
        [dict(asdict(r), Folder=folder_of(r.Mutant.File)) for r in results], indent=1))
    say(f"\nmutants: written to {(WORK / f'report-{seed}.txt').relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
