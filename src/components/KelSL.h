// SPDX-License-Identifier: MIT
#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/Component.h"

namespace qv {

// Saves named values (integers, texts, booleans) to a line-oriented text file
// and reads them back by name. Failures never throw: they leave a number in
// ErroreN and its Italian text in ErroreTesto.
//
// The file: a first line with the marker, then one line per value, "<", the
// name cut or space-padded to 10 bytes, ">", the value, CR LF. Integers are
// written "%07d", texts with CR and LF turned into bytes 251 and 252,
// booleans as "1" or "0". Reading in the order of writing costs one line per
// value; any other order reopens the file and scans it from the top.
//
// Lines may be of any length. Integers read back as the decimal number in
// their field (an optional minus, then digits, saturated to the 32-bit range)
// so every 32-bit value round-trips. Texts read back without their line end.
class KelSL : public TComponent {
public:
    // Longest marker kept; a longer one is cut.
    static constexpr std::size_t kMaxMarker = 255;
    // Longest file name the system takes. A longer one is refused when a
    // file is opened, never cut: the cut name could be another file's.
    static constexpr std::size_t kMaxPath = PATH_MAX - 1;
    // Bytes of a tag name that count.
    static constexpr std::size_t kTagLength = 10;

    explicit KelSL(TComponent* owner);
    // Closes a file left open, so what was written reaches the disk.
    ~KelSL() override;

    int32_t ErroreN() const { return FErroreN; }
    const std::string& ErroreTesto() const { return FErroreTesto; }
    const std::string& NomeFile() const { return FNomeFile; }
    // Kept whole. An open file is not affected.
    void SetNomeFile(const std::string& name);
    const std::string& Marcatore() const { return FMarcatore; }
    // Kept up to its first NUL byte and at most kMaxMarker bytes. CR and LF
    // in it are written as bytes 251 and 252, as in tag names, and matched
    // so when the file is read.
    void SetMarcatore(const std::string& marker);
    // True while a file is open and usable.
    bool Stato() const { return FStato; }

    // Opens NomeFile and checks that its first line begins with the marker.
    // Sets ErroreN 0 on success, 1 when the file cannot be opened (missing,
    // unreadable, not a regular file, a name longer than kMaxPath or holding
    // a NUL byte), 2 when the marker does not match.
    void ApriLettura();
    // Creates or empties NomeFile and writes the marker line; 3 on failure,
    // for the same names as above, and then no file is touched. Success
    // leaves the previous error in place.
    void ApriScrittura();
    void Chiudi();

    // Each appends one tag line; with no file open they do nothing.
    void Scrivi(const std::string& tag, int32_t value);
    // CR and LF in text are replaced by bytes 251 and 252 in the caller's
    // string itself, as they are on the line.
    void Scrivi(const std::string& tag, std::string& text);
    // A literal writes a text line, never a boolean; text is not changed.
    void Scrivi(const std::string& tag, const char* text);
    void Scrivi(const std::string& tag, const std::string& text);
    void Scrivi(const std::string& tag, bool value);

    // Each finds the first line carrying the tag and decodes its value.
    // False with ErroreN 4 when no file is open, 5 when no line carries the
    // tag. A text line that ends right after its tag field, with no line end,
    // gives false with no error and leaves text alone. A boolean is true
    // unless its value begins with "0".
    bool Leggi(const std::string& tag, int32_t& value);
    bool Leggi(const std::string& tag, std::string& text);
    bool Leggi(const std::string& tag, bool& value);

private:
    // The 12-byte field that opens the tag's line.
    static std::string TagField(const std::string& tag);
    // The marker as its line holds it.
    std::string MarkerLine() const;
    void SetErrore(int32_t n);
    void WriteLine(const std::string& tag, const std::string& value);
    // Positions the file just after the tag field of the first line carrying
    // the tag: the next line if it does, otherwise the file's first such
    // line. False (error 6) when there is none.
    bool FindTag(const std::string& field);
    // Positions the file at the value of the tag; error 4 when no file is
    // open, 5 when the tag is not in it.
    bool SeekValue(const std::string& tag);

    int32_t FErroreN = 0;
    std::string FErroreTesto;
    std::string FNomeFile;
    bool FStato = false;
    std::string FMarcatore;
    std::FILE* FFile = nullptr;
};

}  // namespace qv
