// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace qv {

// A top-level window's frame: none is borderless, the others ask the desktop
// for a framed window whose client area is the form's size.
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// A window the platform made for a form; 0 is none.
using TWindowId = std::uint32_t;

}  // namespace qv
