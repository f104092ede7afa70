// SPDX-License-Identifier: MIT
// A program written only against the public headers of the component
// library: it saves and loads values with KelSL, reads the tag of an MP3
// file it makes, calls every KelLibrary function and shows the KelLib
// catalogue's information dialog. What each step gave goes to stdout; the
// files live in a private folder removed at the end. Escape closes the
// dialog and ends the program.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "components/KelLib.h"
#include "components/KelLibrary.h"
#include "components/KelMp3ID.h"
#include "components/KelSL.h"
#include "framework/Application.h"
#include "framework/Cp1252.h"
#include "framework/backend/sdl/SdlBackend.h"

using namespace qv;

namespace {

// Text is held in CP1252, so it is turned into UTF-8 before printing; the flush puts each line out
// at once, even through a pipe.
void Say(const std::string& line) {
    std::printf("%s\n", Cp1252ToUtf8(line).c_str());
    std::fflush(stdout);
}

// Pads with NUL bytes, or cuts, to exactly width bytes, because the tag's text fields have fixed
// sizes.
std::string Field(std::string text, std::size_t width) {
    text.resize(width, '\0');
    return text;
}

// Utilities later copies valori.txt and compares sizes, so this must run before it.
void TaggedFile(const std::string& folder) {
    KelSL sl(nullptr);
    sl.SetNomeFile(folder + "/valori.txt");
    sl.SetMarcatore("ESEMPIO");
    sl.ApriScrittura();
    sl.Scrivi("Punti", int32_t{-42});
    sl.Scrivi("Nome", "Citt\xE0 di prova");
    sl.Scrivi("Attivo", true);
    sl.Chiudi();

    int32_t punti = 0;
    std::string nome;
    bool attivo = false;
    sl.ApriLettura();
    // Out of order on purpose: the component finds them anyway.
    const bool ok = sl.Leggi("Attivo", attivo) && sl.Leggi("Punti", punti) && sl.Leggi("Nome", nome);
    sl.Chiudi();
    Say("KelSL: " + std::string(ok ? "read" : "failed") + " Punti=" + std::to_string(punti) + " Nome=" + nome +
        " Attivo=" + (attivo ? "1" : "0") + " ErroreN=" + std::to_string(sl.ErroreN()));
}

void Mp3Tag(const std::string& folder) {
    const std::string song = folder + "/canzone.mp3";
    {
        // Writes 2048 bytes, then a 128-byte ID3v1 tag: 3 + 30 + 30 + 30 + 4 + 30 + 1, so the file
        // is 2176 bytes. The closing brace closes the stream, so every byte is written before
        // KelMp3ID opens the file.
        std::ofstream out(song, std::ios::binary);
        out << std::string(2048, '\xFF') << "TAG" << Field("Titolo", 30) << Field("Artista", 30) << Field("Album", 30)
            << "1999" << Field("Commento", 30) << '\x0C';
    }
    KelMp3ID id(nullptr);
    id.SetFileName(song);
    Say("KelMp3ID: Title=" + id.Title() + " Artist=" + id.Artist() + " Album=" + id.Album() + " Year=" +
        std::to_string(id.Year()) + " Comment=" + id.Comment() + " FileSize=" + std::to_string(id.FileSize()));
}

void Utilities(const std::string& folder) {
    KelLibrary lib(nullptr);
    // left starts as a copy of right, with two spaces on each side, so both trims work on the same
    // text.
    std::string right = "  perch\xE9  ", left = right, part, padded = "ab";
    lib.Rtrim(right);
    lib.Ltrim(left);
    lib.Substr("abcdefghij", part, 3, 4);
    lib.Mettispazi(padded, 5);
    Say("KelLibrary: Rtrim=[" + right + "] Ltrim=[" + left + "] Substr=[" + part + "] Mettispazi=[" + padded + "]");
    Say("KelLibrary: NumToStr=[" + lib.NumToStr(1234567, 9, 1) + "][" + lib.NumToStr(1234567, 9, 2) + "][" +
        lib.NumToStr(1234567, 9, 3) + "][" + lib.NumToStr(1234567, 9, 4) +
        "] StrToNum=" + std::to_string(lib.StrToNum("  42 ")));

    // The first copy's target is inside the folders made here, so they must exist before it.
    lib.CreaDirMultipla(folder + "/a/b/c");
    lib.CopiaFile(folder + "/valori.txt", folder + "/a/b/c/copia.txt");
    // Stays empty if copying the missing file throws nothing. Otherwise it tells whether the
    // exception carries the source path.
    std::string copyFailure;
    try {
        lib.CopiaFile(folder + "/manca.txt", folder + "/a/copia.txt");
    } catch (const EFOpenError& e) {
        copyFailure = e.FileName() == folder + "/manca.txt" ? "named" : "unnamed";
    }
    // file_size throws if the copy is absent; main catches that as a std::exception and returns 1.
    Say("KelLibrary: CreaDirMultipla=" + std::string(std::filesystem::is_directory(folder + "/a/b/c") ? "1" : "0") +
        " CopiaFile=" +
        (std::filesystem::file_size(folder + "/a/b/c/copia.txt") == std::filesystem::file_size(folder + "/valori.txt")
             ? "1"
             : "0") +
        " CopiaFile(missing)=" + copyFailure);

    lib.TrayWindow(true);
    int width = 0, height = 0, bits = 0, oldWidth = 0, oldHeight = 0;
    lib.LeggiRisoluzione(width, height, bits);
    // To the resolution the screen already has: nothing visible changes.
    lib.CambiaRisoluzione(width, height, oldWidth, oldHeight, true);
    Say("KelLibrary: LeggiRisoluzione=" + std::to_string(width) + "x" + std::to_string(height) + "x" +
        std::to_string(bits) + " CambiaRisoluzione(old)=" + std::to_string(oldWidth) + "x" + std::to_string(oldHeight));
}

}  // namespace

int main() {
    TApplication app(std::make_unique<TSdlBackend>());
    app.SetTitle("Quorvastel library example");

    // mkdtemp replaces the trailing XXXXXX in place, so the buffer must be writable and end in
    // exactly those six characters.
    std::string folder = (std::filesystem::temp_directory_path() / "qv-library-example-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    // Any exception below ends the remaining steps but still reaches the cleanup at the end, with
    // status 1.
    int status = 0;
    try {
        TaggedFile(folder);
        Mp3Tag(folder);
        Utilities(folder);

        KelLib lib(nullptr);
        Say("KelLib: " + std::to_string(lib.ElencoFunzioni().size()) + " entries");
        lib.SetFunzione(TFunzione::Substr);
        Say("KelLib: Substr listing of " + std::to_string(lib.SorgenteFunzione().size()) + " lines");
        // With no display the dialog is skipped, and the program still ends with status 0.
        if (app.Backend().HasDisplay()) {
            Say("KelLib: showing the dialog");
            // Closing the dialog terminates the application, which is what makes Run return.
            lib.ShowInfo([&app] {
                Say("KelLib: dialog closed");
                app.Terminate();
            });
            app.Run();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "library example: %s\n", e.what());
        status = 1;
    }
    std::error_code ec;
    // The error_code form does not throw, so a failed removal leaves the status unchanged.
    std::filesystem::remove_all(folder, ec);
    return status;
}
