#include "XErrorReporter.h"

// Xlib's macros (KeyPress, None, Status, …) stay in this file.
#include <X11/Xlib.h>

#include <cstdio>

namespace qv {

namespace {

// SDL can still address a window the X server has just destroyed (a message
// box closed a moment ago); such an error is worth a line on stderr, not the
// player's game.
int ReportXError(Display*, XErrorEvent* e) {
    std::fprintf(stderr, "quorvastel: X error %d (request %d) ignored\n", e->error_code, e->request_code);
    return 0;
}

}  // namespace

void InstallXErrorReporter() { XSetErrorHandler(ReportXError); }

}  // namespace qv
