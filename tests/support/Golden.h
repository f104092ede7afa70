// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/Bitmap.h"
#include "framework/Png.h"
#include "support/Pixels.h"

// Looks kept pixel for pixel: a picture the suite draws is compared with
// tests/golden/<name>.png. After a change of look made on purpose, run the
// test with QV_GOLDEN_WRITE=1 to draw the pictures anew, and look at each
// before committing it. On a mismatch the picture drawn is saved under the
// temporary folder's qv-golden/, to be put beside the kept one.
namespace qv::test {

inline ::testing::AssertionResult LooksAsKept(const TBitmap& drawn, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path kept = fs::path(QV_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
    if (const char* write = std::getenv("QV_GOLDEN_WRITE"); write && std::string_view(write) == "1") {
        const TPngResult saved = SavePng(kept.string(), drawn);
        if (!saved) return ::testing::AssertionFailure() << saved.Error;
        return ::testing::AssertionSuccess();
    }
    TBitmap want;
    if (const TPngResult loaded = LoadPng(kept.string(), want); !loaded)
        return ::testing::AssertionFailure() << loaded.Error << " (QV_GOLDEN_WRITE=1 draws it)";
    ::testing::AssertionResult same = SamePixels(drawn, want);
    if (same) return same;
    // The picture drawn, where it can be looked at.
    std::error_code ec;
    const fs::path saved = fs::temp_directory_path(ec) / "qv-golden" / (name + ".png");
    fs::create_directories(saved.parent_path(), ec);
    SavePng(saved.string(), drawn);
    return same << " (" << name << " drawn, unlike the kept picture; saved to " << saved << ")";
}

}  // namespace qv::test
