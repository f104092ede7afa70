// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/Component.h"

namespace qv {

class TForm;

// Errors of CopiaFile, each naming the file it is about.
class EStreamError : public std::runtime_error {
public:
    EStreamError(const std::string& message, const std::string& fileName)
        : std::runtime_error(message), FFileName(fileName) {}
    const std::string& FileName() const { return FFileName; }

private:
    std::string FFileName;
};
// The source cannot be opened for reading (missing, unreadable, not a
// regular file).
class EFOpenError : public EStreamError {
    using EStreamError::EStreamError;
};
// The target cannot be created, or is the source itself.
class EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};
class EReadError : public EStreamError {
    using EStreamError::EStreamError;
};
// Writing the target failed part way (a full disk, for instance).
class EWriteError : public EStreamError {
    using EStreamError::EStreamError;
};

// A toolbox of text, file and screen functions for programs built on the
// library. It has no state; every method is virtual so a program can
// replace one.
//
// Texts are Windows-1252 bytes. A blank is a byte from 0 to 32 (controls and
// the space); bytes from 128 up are letters and are never trimmed.
class KelLibrary : public TComponent {
public:
    explicit KelLibrary(TComponent* owner);

    // The part of origine from position start (counted from 1) that is
    // lunghezza bytes long, cut short by the end of the text, a NUL byte or
    // a line feed. A lunghezza of 0 or less leaves destinazione unchanged; a
    // start below 1 or more than one past the end gives an empty text.
    virtual void Substr(const std::string& origine, std::string& destinazione, int start, int lunghezza);
    // Removes trailing blanks.
    virtual void Rtrim(std::string& origine);
    // Removes leading blanks.
    virtual void Ltrim(std::string& origine);
    // Pads with spaces or cuts to exactly len - 1 bytes (empty for len 1 or
    // less).
    virtual void Mettispazi(std::string& stringa2, int len);
    // numero in decimal, zero-padded to cifre digits. tipo 2 turns the
    // leading zeros into spaces (a lone 0 stays), tipo 3 drops them, tipo 4
    // groups thousands with "." and turns leading zeros and points into
    // spaces; any other tipo keeps the zeros. cifre is taken as 1 to 40 (3 to
    // 30 for tipo 4); a number with more digits than cifre widens the text
    // rather than lose any.
    virtual std::string NumToStr(uint32_t numero, int cifre, int tipo);
    // The digits of s without its surrounding blanks, as an unsigned 32-bit
    // number that wraps. Characters are not checked: each adds its code less
    // 48 (so "12a" gives 169). An empty or blank text gives 0.
    virtual uint32_t StrToNum(const std::string& s);
    // Creates every directory along the path s ("/"-separated); failures
    // (existing directories, no permission) are ignored.
    virtual void CreaDirMultipla(const std::string& s);
    // Copies the file ori to dest, which is created or emptied. Throws
    // EFOpenError naming ori when it cannot be read (dest is then not
    // created), EFCreateError naming dest when it cannot be created or is ori
    // itself, EReadError or EWriteError when the copy fails part way.
    virtual void CopiaFile(const std::string& ori, const std::string& dest);
    // Does nothing: the Linux desktop has no taskbar window to hide or show.
    virtual void TrayWindow(bool tray);
    // The desktop's resolution and colour depth; all 0 with no application.
    virtual void LeggiRisoluzione(int& width, int& height, int& bitsPerPixel);
    // Switches the screen to the first display mode of NewResX x NewResY,
    // without storing it as the user's setting; OldResX and OldResY receive
    // the resolution before. A mode that needs a restart or that the test
    // refuses is reported in a message box. Without such a mode nothing
    // changes.
    virtual void CambiaRisoluzione(int NewResX, int NewResY, int& OldResX, int& OldResY, bool tray);
    // The same, then places Form at Left, Top with Width x Height once the
    // switch is made.
    virtual void CambiaRisoluzione(int NewResX, int NewResY, int& OldResX, int& OldResY, bool tray, TForm* Form,
                                   int Left, int Top, int Width, int Height);
};

}  // namespace qv
