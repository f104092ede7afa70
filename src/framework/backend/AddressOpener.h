// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace qv {

// Hands an address (web, mail or a file) to the desktop's opener program,
// `xdg-open` as found on PATH, as its one and only argument: no shell reads
// it. The opener runs detached, in the user's home folder, with nothing of
// ours open but the standard output and error.
//
// Refused: an empty address, one holding a NUL byte, and one beginning with
// "-", which the opener would take for an option. True when the opener was
// started.
bool LaunchAddressOpener(const std::string& utf8Address);

}  // namespace qv
