// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "GameTexts.h"

namespace qv {

// Reads one environment variable: its value, or null when it is not set.
using TEnvironmentLookup = std::function<const char*(const char* name)>;

// The language the player reads, from the environment in gettext's order:
// the locale is the first non-empty of LC_ALL, LC_MESSAGES and LANG; where it
// is C or POSIX the game speaks English, whatever LANGUAGE says (gettext
// ignores LANGUAGE there too). Otherwise a non-empty LANGUAGE decides, a
// colon list of preferences whose first Italian ("it", "it_CH", ...) or
// English entry wins, other languages being passed over; then the locale.
// Italian for "it" and "it_*", English for anything else, nothing included.
TLanguage LanguageFromEnvironment(const TEnvironmentLookup& lookup);

// The same, from the process's own environment.
TLanguage LanguageFromEnvironment();

}  // namespace qv
