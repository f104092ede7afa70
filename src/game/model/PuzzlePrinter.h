// SPDX-License-Identifier: MIT
#pragma once

// The command-line puzzle printer (tools/puzzle):
// quorvastel-puzzle [--solutions] TABLE LEVEL.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace qv {

class TPuzzle;

// The usage line printed on a bad command line, without the newline.
inline constexpr std::string_view PuzzlePrinterUsage =
    "usage: quorvastel-puzzle [--solutions] TABLE LEVEL   (TABLE: 32-bit signed integer, LEVEL: 0 to 5)";

// A whole decimal number: an optional '-' and digits, nothing else, within int32.
std::optional<int32_t> ParseInt32(std::string_view text);

// The 9 puzzle rows (row 1 first, columns left to right, "." for a removed
// cell) and then the 9 solution rows, one per line.
void PrintPuzzle(const TPuzzle& puzzle, std::ostream& out);

// "solutions: N", or "solutions: 1000+" once the count reaches SolutionCountLimit.
void PrintSolutionCount(int32_t count, std::ostream& out);

// TABLE and LEVEL, and "--solutions" once before, between or after them.
// Prints the puzzle (then its solution count with the option) and returns 0;
// on a bad command line prints the usage line on err and returns 2.
int RunPuzzlePrinter(int argc, const char* const argv[], std::ostream& out, std::ostream& err);

}  // namespace qv
