// SPDX-License-Identifier: MIT
#pragma once

// The game's command line: quorvastel-sudoku [--window | --fullscreen | --help].

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "WindowMode.h"

namespace qv {

enum class TCommandLineAction {
    Play,    // start the game
    Help,    // print the options and end
    Refuse,  // print the error line and end
};

struct TCommandLine {
    TCommandLineAction Action = TCommandLineAction::Play;
    // Chosen for this start only, over the remembered choice; nothing when
    // neither --window nor --fullscreen was given.
    std::optional<TWindowMode> WindowMode;
    // Why the command line was refused: one line, without its newline.
    std::string Error;
};

// What --help prints.
inline constexpr std::string_view GameCommandLineHelp =
    "usage: quorvastel-sudoku [--window | --fullscreen]\n"
    "  --window      play in a window you can move and resize; the screen's mode stays as it is\n"
    "  --fullscreen  play full screen\n"
    "  --help        print this and end\n"
    "Either chooses for this start only. Without them the game starts as it was last left\n"
    "(full screen the first time); F11 switches between the two while playing.\n";

// The arguments after the program's name. The last of --window and
// --fullscreen wins; anything else is refused, even beside --help.
TCommandLine ParseCommandLine(int argc, const char* const argv[]);

// Prints what the command line asks for and gives the exit code where the
// program ends here: 0 after the help on out (1 where it could not be
// written), 2 after the error line on err. Nothing where the game is to
// start.
std::optional<int> AnswerCommandLine(const TCommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace qv
