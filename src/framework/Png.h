// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Forward.h"

namespace qv {

struct TPngResult {
    bool Ok = false;
    std::string Error;  // names the file and what went wrong
    explicit operator bool() const { return Ok; }
};

// Reads an 8-bit RGB(A), grey or palette PNG into the bitmap (alpha dropped).
// A missing, truncated or corrupt file gives an error, never a crash.
TPngResult LoadPng(const std::string& path, TBitmap& out);
TPngResult LoadPngFromMemory(const std::uint8_t* data, std::size_t size, TBitmap& out,
                             const std::string& name = "<memory>");
// Writes the bitmap as an 8-bit RGB PNG.
TPngResult SavePng(const std::string& path, const TBitmap& bitmap);

}  // namespace qv
