#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The mutation rules of mutants.py on lines of the project's own style: what
they change, and what they must leave alone (templates, streams, arrows,
comments, texts)."""

import sys
import tempfile
import unittest
from pathlib import Path

# No __pycache__ left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import mutants  # noqa: E402


def changes(line: str, before: str = "{") -> list[tuple[str, str]]:
    """The new lines a line gives, with their operators."""
    code = mutants.mask_code(line)
    return [(m.Operator, m.NewLine) for m in mutants.mutants_of_line("src/x.cpp", 1, line, code, before)]


class Operators(unittest.TestCase):
    def test_each_operator_on_its_own_line(self):
        cases = [
            ("    if (a < b) return;", [
                ("relational", "    if (a <= b) return;"),
                ("negated condition", "    if (!(a < b)) return;"),
            ]),
            ("    x = y >= 3 && z != w;", [
                ("relational", "    x = y > 3 && z != w;"),
                ("relational", "    x = y >= 3 && z == w;"),
                ("logical", "    x = y >= 3 || z != w;"),
                ("constant +1", "    x = y >= 4 && z != w;"),
                ("constant -1", "    x = y >= 2 && z != w;"),
            ]),
            ("    Repaint();", [("call removed", "    ;")]),
            ("    FForm->Canvas().FillRect(r);", [("call removed", "    ;")]),
            ("    return Width() > 0;", [
                ("relational", "    return Width() >= 0;"),
                ("constant +1", "    return Width() > 1;"),
                ("constant -1", "    return Width() > -1;"),
                ("zero returned", "    return {};"),
            ]),
            ("    while (n-- > 0x10u) {}", [
                ("relational", "    while (n-- >= 0x10u) {}"),
                ("constant +1", "    while (n-- > 0x11u) {}"),
                ("constant -1", "    while (n-- > 0xFu) {}"),
                ("negated condition", "    while (!(n-- > 0x10u)) {}"),
            ]),
            ("    mode = 0644;", [("constant +1", "    mode = 0645;"), ("constant -1", "    mode = 0643;")]),
            ("    c.Font().SetColor(std::max(Width(), Height()));", [("call removed", "    ;")]),
            ("    if (const auto* p = Find(k)) Use(p);", []),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertCountEqual(changes(line), expected)

    def test_what_is_no_operator_stays(self):
        for line in [
            "    std::vector<std::pair<int, int>> v;",
            "    auto p = static_cast<const char*>(q);",
            "    out << x >> y;",
            "    p->Next = nullptr;",
            "    return;",
            "    return {};",
            "    return false;",
            "    f(T&& x);",
            "    // if (a < b) return 1;",
            "    /* a == b */",
            '    s = "a < b == 3 && 4";',
            "    c = '<';",
            "    x = 1.5f * 2.0e3;",
            "    y = kTable2 + Image1;",
            "#include <vector>",
            "#define LIMIT 10",
            "    if constexpr (kBig) {}",
        ]:
            with self.subTest(line=line):
                self.assertEqual([c for c in changes(line) if c[0] != "call removed"], [])
        self.assertEqual(changes("    return;"), [])

    def test_a_call_or_return_inside_an_expression_stays(self):
        self.assertEqual(changes("        Bar(x));"), [])
        self.assertEqual(changes("    TFont font(name, 12);"), [("constant +1", "    TFont font(name, 13);"),
                                                                  ("constant -1", "    TFont font(name, 11);")])
        # The continuation of a statement that began on the line before.
        self.assertEqual(changes("        Foo(a);", before="    int x = y +"), [])
        self.assertEqual(changes("        return a;", before="    auto f = g(a,"), [])

    def test_texts_and_comments_over_several_lines_are_skipped(self):
        text = 'a = R"(x < y\nif (a == b) f();)";\n/* if (c < d)\n f(); */\nb = 1;'
        masked = mutants.mask_code(text)
        self.assertEqual(len(masked), len(text))
        self.assertNotIn("<", masked)
        self.assertNotIn("f()", masked)
        self.assertIn("b = 1;", masked)
        self.assertIn("x = 1'000;", mutants.mask_code("x = 1'000;"))


class Sample(unittest.TestCase):
    def mutant(self, path: str, n: int) -> mutants.TMutant:
        return mutants.TMutant(path, n, 1, "relational", "<", "<=", "")

    def test_every_folder_gets_a_share_and_a_seed_repeats_the_draw(self):
        cands = [self.mutant("src/framework/A.cpp", i) for i in range(1000)]
        cands += [self.mutant("src/game/model/B.cpp", i) for i in range(30)]
        cands += [self.mutant("src/framework/backend/headless/C.cpp", i) for i in range(5)]
        first = mutants.draw_sample(cands, 60, seed=3)
        self.assertEqual(len(first), 60)
        self.assertEqual(len({m.Key() for m in first}), 60)
        folders = [mutants.folder_of(m.File) for m in first]
        self.assertEqual(folders.count("framework/backend"), 5)
        self.assertGreaterEqual(folders.count("game/model"), 10)
        self.assertEqual([m.Key() for m in mutants.draw_sample(cands, 60, seed=3)], [m.Key() for m in first])
        self.assertNotEqual([m.Key() for m in mutants.draw_sample(cands, 60, seed=4)], [m.Key() for m in first])
        self.assertEqual(len(mutants.draw_sample(cands, 5000, seed=3)), len(cands))

    def test_folders_are_two_levels_below_src_at_most(self):
        self.assertEqual(mutants.folder_of("src/framework/backend/sdl/SdlBackend.cpp"), "framework/backend")
        self.assertEqual(mutants.folder_of("src/game/model/Puzzle.h"), "game/model")
        self.assertEqual(mutants.folder_of("src/components/KelSL.cpp"), "components")


class Runs(unittest.TestCase):
    """How a test program's run is judged, with stand-ins that act as a
    googletest program does with its premature-exit file."""

    def judge(self, script: str) -> str:
        with tempfile.TemporaryDirectory() as build:
            program = Path(build) / "tests" / "stand_in"
            program.parent.mkdir()
            program.write_text("#!/bin/sh\n" + script + "\n")
            program.chmod(0o755)
            return mutants.run_program(Path(build), "stand_in", timeout=20).Outcome

    def test_a_program_that_quits_in_the_middle_fails_even_with_0(self):
        through = 'touch "$TEST_PREMATURE_EXIT_FILE"; rm "$TEST_PREMATURE_EXIT_FILE"'
        cases = [
            (through + "; exit 0", "passed"),
            (through + "; exit 1", "failed"),
            ('touch "$TEST_PREMATURE_EXIT_FILE"; exit 0', "failed"),
            # A copy left to finish the run ends the run only later.
            ('touch "$TEST_PREMATURE_EXIT_FILE"; (sleep 2; rm "$TEST_PREMATURE_EXIT_FILE") & exit 0', "failed"),
            ("kill -9 $$", "crashed"),
        ]
        for script, outcome in cases:
            with self.subTest(script=script):
                self.assertEqual(self.judge(script), outcome)


if __name__ == "__main__":
    unittest.main()
