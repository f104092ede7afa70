// SPDX-License-Identifier: MIT
#include "Png.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "Bitmap.h"

namespace qv {

namespace {

// Larger images are refused before any pixel memory is taken.
constexpr png_uint_32 kMaxSide = 16384;
// Caps width × height at 2^26 pixels, so an image 16384 pixels wide passes only if it is at most
// 4096 high.
constexpr std::uint64_t kMaxPixels = std::uint64_t(1) << 26;
// No picture of ours comes near this; a larger file is refused unread.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t(1) << 30;

// libpng reports errors by longjmp. The functions holding a setjmp (DecodePng,
// EncodePng) keep no C++ objects with destructors in their own frame: all
// state, including the buffers, lives in these contexts owned by the caller.
struct TReadContext {
    // The input bytes and the read cursor, with Pos never beyond Size.
    const std::uint8_t* Data = nullptr;
    std::size_t Size = 0;
    std::size_t Pos = 0;
    // The first error text; an empty string means no error was recorded.
    char Message[200] = {};
    png_uint_32 Width = 0;
    png_uint_32 Height = 0;
    int Channels = 0;
    std::vector<std::uint8_t> Pixels;  // Height rows of Width * Channels bytes
    // One pointer to the start of each row in Pixels, as png_read_image expects.
    std::vector<png_bytep> Rows;
};

struct TWriteContext {
    char Message[200] = {};
    std::vector<std::uint8_t> Out;
    // One row of RGB bytes used as scratch space, sized by the caller to Width × 3.
    std::vector<std::uint8_t> Row;
    const TBitmap* Bitmap = nullptr;
};

// Copies at most 199 characters; a null text gives "error".
void SetMessage(char (&buffer)[200], const char* text) {
    std::snprintf(buffer, sizeof buffer, "%s", text ? text : "error");
}

void OnReadError(png_structp png, png_const_charp message) {
    auto* ctx = static_cast<TReadContext*>(png_get_error_ptr(png));
    // Keeps the first message, so a more specific text stored before png_error is not overwritten.
    // The jump then goes back to DecodePng's setjmp.
    if (ctx->Message[0] == '\0') SetMessage(ctx->Message, message);
    png_longjmp(png, 1);
}

void OnWriteError(png_structp png, png_const_charp message) {
    auto* ctx = static_cast<TWriteContext*>(png_get_error_ptr(png));
    if (ctx->Message[0] == '\0') SetMessage(ctx->Message, message);
    png_longjmp(png, 1);
}

// Warnings are dropped.
void OnWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* ctx = static_cast<TReadContext*>(png_get_io_ptr(png));
    // Compares against the bytes left rather than Pos + length, which avoids overflow. png_error
    // does not return, so the memcpy never reads past the end.
    if (length > ctx->Size - ctx->Pos) {
        SetMessage(ctx->Message, "file is truncated");
        png_error(png, "file is truncated");
    }
    std::memcpy(out, ctx->Data + ctx->Pos, length);
    ctx->Pos += length;
}

// Catches allocation failure so that no C++ exception unwinds through libpng's frames; the caller
// turns a false result into png_error.
bool AllocatePixels(TReadContext* ctx, std::size_t rowBytes) noexcept {
    try {
        ctx->Pixels.assign(rowBytes * ctx->Height, 0);
        ctx->Rows.resize(ctx->Height);
        for (png_uint_32 y = 0; y < ctx->Height; ++y) ctx->Rows[y] = ctx->Pixels.data() + rowBytes * y;
        return true;
    } catch (...) {
        return false;
    }
}

// Decodes ctx->Data into 8-bit grey, grey+alpha, RGB or RGBA rows.
bool DecodePng(TReadContext* ctx) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, ctx, OnReadError, OnWarning);
    if (!png) {
        SetMessage(ctx->Message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        SetMessage(ctx->Message, "out of memory");
        return false;
    }
    // Every png_error after this point lands here with a nonzero value. The structs are freed and
    // the caller reads ctx->Message.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, ctx, ReadFromMemory);
    // libpng itself rejects headers wider or taller than this. The check below also rejects zero
    // sides and pixel counts over the cap.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        std::uint64_t(width) * height > kMaxPixels)
        png_error(png, "image is too large");
    // Palette and low-bit grey expand to 8 bits; transparency chunks are
    // ignored and alpha channels are dropped later, 16-bit samples keep their
    // high byte.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (depth == 16) png_set_strip_16(png);
    // Interlaced images come out as whole, final rows from png_read_image.
    png_set_interlace_handling(png);
    // Refreshes channels, depth and row bytes so they reflect the transforms above.
    png_read_update_info(png, info);

    int channels = png_get_channels(png, info);
    if (png_get_bit_depth(png, info) != 8 || channels < 1 || channels > 4) png_error(png, "unsupported pixel format");
    std::size_t rowBytes = png_get_rowbytes(png, info);
    // Guarantees the conversion loop in LoadPngFromMemory stays inside each row.
    if (rowBytes < std::size_t(width) * channels) png_error(png, "unsupported pixel format");
    ctx->Width = width;
    ctx->Height = height;
    ctx->Channels = channels;
    if (!AllocatePixels(ctx, rowBytes)) png_error(png, "out of memory");
    png_read_image(png, ctx->Rows.data());
    // Reads the chunks after the image data; a null info means their contents are not kept.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// Appends the encoded bytes. png_error is called only after the catch block has ended, so the jump
// never leaves an exception handler.
void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* ctx = static_cast<TWriteContext*>(png_get_io_ptr(png));
    bool ok = true;
    try {
        ctx->Out.insert(ctx->Out.end(), data, data + length);
    } catch (...) {
        ok = false;
    }
    if (!ok) png_error(png, "out of memory");
}

// Nothing to flush, because the output lives in memory.
void FlushMemory(png_structp) {}

// Requires ctx->Bitmap to be set and ctx->Row to be sized Width × 3; SavePng arranges both.
bool EncodePng(TWriteContext* ctx) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, ctx, OnWriteError, OnWarning);
    if (!png) {
        SetMessage(ctx->Message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        SetMessage(ctx->Message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const TBitmap& bitmap = *ctx->Bitmap;
    png_set_write_fn(png, ctx, WriteToMemory, FlushMemory);
    // Writes 8-bit RGB with no alpha and no interlacing.
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::uint8_t* row = ctx->Row.data();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const TPixel* src = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // TPixel holds red in bits 16–23, green in 8–15 and blue in 0–7; the top byte is not
            // written.
            row[3 * x] = static_cast<std::uint8_t>(src[x] >> 16);
            row[3 * x + 1] = static_cast<std::uint8_t>(src[x] >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(src[x]);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Messages read "name: reason".
TPngResult Fail(const std::string& name, const std::string& reason) { return {false, name + ": " + reason}; }

}  // namespace

TPngResult LoadPngFromMemory(const std::uint8_t* data, std::size_t size, TBitmap& out, const std::string& name) {
    if (!data || size == 0) return Fail(name, "file is empty");
    // The 8-byte PNG signature is checked before libpng is started.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return Fail(name, "not a PNG file");
    TReadContext ctx;
    ctx.Data = data;
    ctx.Size = size;
    if (!DecodePng(&ctx)) return Fail(name, ctx.Message[0] ? ctx.Message : "corrupt PNG file");

    TBitmap bitmap(static_cast<int>(ctx.Width), static_cast<int>(ctx.Height));
    int channels = ctx.Channels;
    // Recovers the row stride from the buffer size. It equals the rowBytes that DecodePng used,
    // which may exceed Width × Channels.
    std::size_t rowBytes = ctx.Height ? ctx.Pixels.size() / ctx.Height : 0;
    for (png_uint_32 y = 0; y < ctx.Height; ++y) {
        const std::uint8_t* src = ctx.Pixels.data() + rowBytes * y;
        TPixel* dst = bitmap.ScanLine(static_cast<int>(y));
        for (png_uint_32 x = 0; x < ctx.Width; ++x, src += channels) {
            // With 3 or 4 channels, the first three bytes are RGB and any alpha byte is skipped by
            // the stride. With 1 or 2 channels, grey is copied into all three channels, so 0x80
            // becomes 0x808080.
            if (channels >= 3)
                dst[x] = (TPixel(src[0]) << 16) | (TPixel(src[1]) << 8) | src[2];
            else
                dst[x] = (TPixel(src[0]) << 16) | (TPixel(src[0]) << 8) | src[0];
        }
    }
    // out is replaced only after a full success; on failure it is left untouched.
    out = std::move(bitmap);
    return {true, {}};
}

TPngResult LoadPng(const std::string& path, TBitmap& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return Fail(path, std::strerror(errno));
    // What the open file is, asked once: a folder is refused by name, a
    // regular file too large for a picture unread.
    struct stat st {};
    // If fstat fails, nothing is refused here, and the size limit is enforced while reading
    // instead.
    const bool known = fstat(fileno(file), &st) == 0;
    if (known && (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && std::uint64_t(st.st_size) > kMaxFileBytes))) {
        std::fclose(file);
        return Fail(path, S_ISDIR(st.st_mode) ? "is a directory" : "file is too large");
    }
    std::vector<std::uint8_t> data;
    std::uint8_t chunk[65536];
    bool readError = false;
    for (;;) {
        std::size_t n = std::fread(chunk, 1, sizeof chunk, file);
        data.insert(data.end(), chunk, chunk + n);
        // A short read means end of file or an error, and ferror tells them apart.
        if (n < sizeof chunk) {
            readError = std::ferror(file) != 0;
            break;
        }
        // Checked after each full chunk, so at most one 64 KiB chunk past the limit is held before
        // the file is refused.
        if (data.size() > kMaxFileBytes) {
            std::fclose(file);
            return Fail(path, "file is too large");
        }
    }
    // errno is saved because fclose may change it.
    int savedErrno = errno;
    std::fclose(file);
    if (readError) return Fail(path, std::string("read error: ") + std::strerror(savedErrno));
    return LoadPngFromMemory(data.data(), data.size(), out, path);
}

TPngResult SavePng(const std::string& path, const TBitmap& bitmap) {
    if (bitmap.Empty()) return Fail(path, "cannot save an empty bitmap");
    // The whole PNG is encoded in memory first, so a failed encode never creates or truncates the
    // file.
    TWriteContext ctx;
    ctx.Bitmap = &bitmap;
    ctx.Row.assign(static_cast<std::size_t>(bitmap.Width()) * 3, 0);
    if (!EncodePng(&ctx)) return Fail(path, ctx.Message[0] ? ctx.Message : "cannot encode PNG");

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Fail(path, std::strerror(errno));
    bool ok = std::fwrite(ctx.Out.data(), 1, ctx.Out.size(), file) == ctx.Out.size();
    int savedErrno = errno;
    // A close error counts only when the write succeeded, so the first failure's errno is the one
    // reported.
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        // A partly written file is removed on failure.
        std::remove(path.c_str());
        return Fail(path, std::string("write error: ") + std::strerror(savedErrno));
    }
    return {true, {}};
}

}  // namespace qv
