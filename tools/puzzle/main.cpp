// SPDX-License-Identifier: MIT
// quorvastel-puzzle TABLE LEVEL: the puzzle rows, then the solution rows.
#include <iostream>

#include "game/model/PuzzlePrinter.h"

int main(int argc, char** argv) { return qv::RunPuzzlePrinter(argc, argv, std::cout, std::cerr); }
