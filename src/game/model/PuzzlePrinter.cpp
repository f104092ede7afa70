// SPDX-License-Identifier: MIT
#include "game/model/PuzzlePrinter.h"

#include <charconv>
#include <ostream>

#include "game/model/Puzzle.h"

namespace qv {

// from_chars takes only an optional '-' and digits, so "+5" and " 5" fail. ptr != end rejects
// trailing text such as "12x", and an out-of-range value such as "2147483648" sets ec.
std::optional<int32_t> ParseInt32(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

// One 10-byte buffer serves every row. Index 9 holds the line feed, set once, and the digits only
// ever fill indices 0 to 8, so the output is 18 lines of nine characters.
void PrintPuzzle(const TPuzzle& puzzle, std::ostream& out) {
    char line[10];
    line[9] = '\n';
    for (int i = 1; i <= 9; ++i) {
        for (int j = 1; j <= 9; ++j) {
            const int d = puzzle.PuzzleDigitAt(i, j);
            // A puzzle digit of 0 marks a removed cell and prints as '.'; 7 prints as '7'.
            line[j - 1] = d == 0 ? '.' : static_cast<char>('0' + d);
        }
        out.write(line, sizeof line);
    }
    for (int i = 1; i <= 9; ++i) {
        for (int j = 1; j <= 9; ++j) line[j - 1] = static_cast<char>('0' + puzzle.SolutionDigitAt(i, j));
        out.write(line, sizeof line);
    }
}

void PrintSolutionCount(int32_t count, std::ostream& out) {
    out << "solutions: " << count;
    if (count >= SolutionCountLimit) out << '+';
    out << '\n';
}

int RunPuzzlePrinter(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
    bool countSolutions = false, numbersOk = true;
    std::optional<int32_t> numbers[2];
    int given = 0;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        // Only the first "--solutions" sets the flag. A second one takes a number slot, fails
        // ParseInt32 and so ends in the usage line. Example: "12 --solutions 3" gives table 12,
        // level 3.
        if (arg == "--solutions" && !countSolutions)
            countSolutions = true;
        else if (given < 2)
            numbers[given++] = ParseInt32(arg);
        else
            numbersOk = false;
    }
    const std::optional<int32_t>& table = numbers[0];
    const std::optional<int32_t>& level = numbers[1];
    if (!numbersOk || !table || !level || *level < 0 || *level > 5) {
        err << PuzzlePrinterUsage << '\n';
        return 2;
    }
    TPuzzle puzzle;
    puzzle.FirstGeneration = false;  // not the window's start-up call: generate at once
    puzzle.GeneratePuzzle(*table, *level);
    PrintPuzzle(puzzle, out);
    if (countSolutions) PrintSolutionCount(CountSolutions(puzzle.PuzzleTable()), out);
    out.flush();
    return out ? 0 : 1;
}

}  // namespace qv
