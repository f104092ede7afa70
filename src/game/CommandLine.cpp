// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <ostream>

namespace qv {

namespace {

// An argument as it may be quoted in the one error line: control bytes (a
// newline among them) would break the line or drive the terminal.
std::string Printable(std::string_view arg) {
    std::string shown(arg);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

}  // namespace

TCommandLine ParseCommandLine(int argc, const char* const argv[]) {
    TCommandLine line;
    bool help = false;
    // Later window-mode options overwrite earlier ones, so "--fullscreen --window" ends in window
    // mode.
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--window") {
            line.WindowMode = TWindowMode::Window;
        } else if (arg == "--fullscreen") {
            line.WindowMode = TWindowMode::FullScreen;
        } else if (arg == "--help") {
            help = true;
        } else {
            // The first argument not recognised ends parsing at once, so the error line names only
            // it, and a --help seen before it is set aside.
            line.Action = TCommandLineAction::Refuse;
            line.Error =
                "quorvastel-sudoku: " + std::string(arg.starts_with("-") ? "unknown option" : "unexpected argument") +
                " \"" + Printable(arg) + "\" (see --help)";
            return line;
        }
    }
    // Applied only after the loop, so a bad argument after --help still refuses the line.
    if (help) line.Action = TCommandLineAction::Help;
    return line;
}

std::optional<int> AnswerCommandLine(const TCommandLine& line, std::ostream& out, std::ostream& err) {
    switch (line.Action) {
        case TCommandLineAction::Play:
            return std::nullopt;
        case TCommandLineAction::Help:
            out << GameCommandLineHelp << std::flush;
            // The stream's state after the flush decides the code: 1 where the help could not be
            // written.
            return out ? 0 : 1;
        case TCommandLineAction::Refuse:
            err << line.Error << '\n' << std::flush;
            return 2;
    }
    // Reached only for a value outside the three enumerators, which is answered like a refusal.
    return 2;
}

}  // namespace qv
