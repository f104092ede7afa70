// SPDX-License-Identifier: MIT
// The catalogue (KelLib) lists the methods of this file as their source
// text, taken from here at build time: each method's text runs from its
// first line to the closing brace at the start of a line. Keep this file in
// plain ASCII.
#include "KelLibrary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "framework/Application.h"
#include "framework/Backend.h"
#include "framework/Display.h"
#include "framework/Form.h"

namespace qv {

namespace {

// Closes a file descriptor when it goes out of scope.
struct TFileHandle {
    int Fd = -1;
    explicit TFileHandle(int fd) : Fd(fd) {}
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    ~TFileHandle() {
        if (Fd >= 0) close(Fd);
    }
};

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

KelLibrary::KelLibrary(TComponent* owner) : TComponent(owner) {}

void KelLibrary::Substr(const std::string& origine, std::string& destinazione, int start, int lunghezza) {
    if (lunghezza <= 0) return;
    destinazione.clear();
    // Positions count from 1; a start outside the text copies nothing.
    if (start < 1 || static_cast<std::size_t>(start) > origine.size() + 1) return;
    const std::size_t inizio = static_cast<std::size_t>(start) - 1;
    const std::size_t fine = std::min(origine.size(), inizio + static_cast<std::size_t>(lunghezza));
    for (std::size_t i = inizio; i < fine; ++i) {
        // The copy ends at the end of the text or before a line feed.
        if (origine[i] == '\0' || origine[i] == '\n') break;
        destinazione += origine[i];
    }
}

void KelLibrary::Rtrim(std::string& origine) {
    // Blanks are the bytes 0 to 32; accented letters (128 and up) stay.
    std::size_t fine = origine.size();
    while (fine > 0 && static_cast<unsigned char>(origine[fine - 1]) <= 32) --fine;
    origine.erase(fine);
}

void KelLibrary::Ltrim(std::string& origine) {
    // Blanks are the bytes 0 to 32; accented letters (128 and up) stay.
    std::size_t inizio = 0;
    while (inizio < origine.size() && static_cast<unsigned char>(origine[inizio]) <= 32) ++inizio;
    origine.erase(0, inizio);
}

void KelLibrary::Mettispazi(std::string& stringa2, int len) {
    // Exactly len - 1 bytes: a shorter text is padded with spaces, a longer
    // one is cut.
    const std::size_t lunghezza = len > 1 ? static_cast<std::size_t>(len) - 1 : 0;
    stringa2.resize(lunghezza, ' ');
}

std::string KelLibrary::NumToStr(uint32_t numero, int cifre, int tipo) {
    cifre = tipo == 4 ? std::clamp(cifre, 3, 30) : std::clamp(cifre, 1, 40);
    // The digits from the right, then zeros up to cifre; a number with more
    // digits than cifre keeps them all.
    std::string testo;
    uint32_t resto = numero;
    do {
        testo.insert(testo.begin(), static_cast<char>('0' + resto % 10));
        resto /= 10;
    } while (resto > 0);
    if (testo.size() < static_cast<std::size_t>(cifre)) testo.insert(0, cifre - testo.size(), '0');
    cifre = static_cast<int>(testo.size());

    if (tipo == 2 || tipo == 3) {
        for (std::size_t i = 0; i < testo.size() && testo[i] == '0'; ++i) testo[i] = ' ';
        if (numero == 0) testo.back() = '0';
        if (tipo == 3) Ltrim(testo);
    } else if (tipo == 4) {
        // cifre % 3 leading digits, then a "." before every group of three:
        // a "." leads when cifre is a multiple of 3.
        std::string gruppi = testo.substr(0, cifre % 3);
        for (int g = 0; g < cifre / 3; ++g) {
            gruppi += '.';
            gruppi.append(testo, static_cast<std::size_t>(cifre % 3 + 3 * g), 3);
        }
        for (std::size_t i = 0; i < gruppi.size() && (gruppi[i] == '0' || gruppi[i] == '.'); ++i) gruppi[i] = ' ';
        testo = gruppi;
    }
    return testo;
}

uint32_t KelLibrary::StrToNum(const std::string& s) {
    std::string testo = s;
    Rtrim(testo);
    Ltrim(testo);
    // Each byte adds its code less 48 to ten times the total; nothing checks
    // for digits, and the sum wraps at 32 bits.
    uint32_t totale = 0;
    for (const char c : testo) totale = totale * 10u + (static_cast<unsigned char>(c) - 48u);
    return totale;
}

void KelLibrary::CreaDirMultipla(const std::string& s) {
    // Every "/" ends a directory to create, and so does the end of the path.
    const std::string percorso = s + "/";
    for (std::size_t i = 1; i < percorso.size(); ++i)
        if (percorso[i] == '/') mkdir(percorso.substr(0, i).c_str(), 0777);
}

void KelLibrary::CopiaFile(const std::string& ori, const std::string& dest) {
    // Only a regular file is copied: a pipe or a device might never end.
    TFileHandle sorgente(open(ori.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat datiOri {};
    if (sorgente.Fd < 0) throw EFOpenError("Cannot open file " + Quoted(ori) + ". " + std::strerror(errno), ori);
    if (fstat(sorgente.Fd, &datiOri) != 0 || !S_ISREG(datiOri.st_mode))
        throw EFOpenError("Cannot open file " + Quoted(ori) + ". Not a regular file", ori);

    // Emptying the target must never empty the source.
    struct stat datiDest {};
    if (stat(dest.c_str(), &datiDest) == 0 && datiDest.st_dev == datiOri.st_dev && datiDest.st_ino == datiOri.st_ino)
        throw EFCreateError("Cannot create file " + Quoted(dest) + ". It is the source file", dest);
    TFileHandle destinazione(open(dest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666));
    if (destinazione.Fd < 0)
        throw EFCreateError("Cannot create file " + Quoted(dest) + ". " + std::strerror(errno), dest);
    fcntl(destinazione.Fd, F_SETFL, fcntl(destinazione.Fd, F_GETFL) & ~O_NONBLOCK);

    char blocco[65536];
    for (;;) {
        const ssize_t letti = read(sorgente.Fd, blocco, sizeof blocco);
        if (letti == 0) break;
        if (letti < 0) {
            if (errno == EINTR) continue;
            throw EReadError("Stream read error on " + Quoted(ori) + ". " + std::strerror(errno), ori);
        }
        for (ssize_t scritti = 0; scritti < letti;) {
            const ssize_t n = write(destinazione.Fd, blocco + scritti, static_cast<std::size_t>(letti - scritti));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                throw EWriteError("Stream write error on " + Quoted(dest) + ". " + std::strerror(n < 0 ? errno : EIO),
                                  dest);
            scritti += n;
        }
    }
    const int chiusura = close(destinazione.Fd);
    destinazione.Fd = -1;
    if (chiusura != 0) throw EWriteError("Stream write error on " + Quoted(dest) + ". " + std::strerror(errno), dest);
}

void KelLibrary::TrayWindow(bool) {
    // The Linux desktop has no taskbar window of that kind: nothing to hide
    // or show.
}

void KelLibrary::LeggiRisoluzione(int& width, int& height, int& bitsPerPixel) {
    width = height = bitsPerPixel = 0;
    if (!Application) return;
    const TPoint schermo = Application->Backend().ScreenSize();
    width = schermo.X;
    height = schermo.Y;
    bitsPerPixel = Application->Backend().ScreenBitsPerPixel();
}

void KelLibrary::CambiaRisoluzione(int NewResX, int NewResY, int& OldResX, int& OldResY, bool tray) {
    CambiaRisoluzione(NewResX, NewResY, OldResX, OldResY, tray, nullptr, 0, 0, 0, 0);
}

void KelLibrary::CambiaRisoluzione(int NewResX, int NewResY, int& OldResX, int& OldResY, bool tray, TForm* Form,
                                   int Left, int Top, int Width, int Height) {
    OldResX = OldResY = 0;
    if (!Application) return;
    IBackend& schermo = Application->Backend();
    const TPoint prima = schermo.ScreenSize();
    OldResX = prima.X;
    OldResY = prima.Y;
    TrayWindow(tray);
    if (SwitchDisplayMode(NewResX, NewResY) != TDisplaySwitch::Switched || !Form) return;
    Form->SetPosition(TPosition::poDesigned);
    Form->SetHeight(Height);
    Form->SetLeft(Left);
    Form->SetTop(Top);
    Form->SetWidth(Width);
    Form->Repaint();
}

}  // namespace qv
