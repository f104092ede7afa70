// Placeholder until the libpng reader and writer land.
#include "Png.h"

namespace qv {
TPngResult LoadPng(const std::string& path, TBitmap&) { return {false, path + ": not implemented"}; }
TPngResult LoadPngFromMemory(const std::uint8_t*, std::size_t, TBitmap&, const std::string& name) {
    return {false, name + ": not implemented"};
}
TPngResult SavePng(const std::string& path, const TBitmap&) { return {false, path + ": not implemented"}; }
}  // namespace qv
