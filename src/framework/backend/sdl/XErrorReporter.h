#pragma once

namespace qv {

// Replaces Xlib's default error handler, which ends the process, with one
// that reports the error on stderr and goes on.
void InstallXErrorReporter();

}  // namespace qv
