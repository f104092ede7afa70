// SPDX-License-Identifier: MIT
// Kel_NonVisual: the components without a look of their own — the tagged
// file, the MP3 tag reader and the utility toolbox — each tried by a button
// whose result shows on the status line.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "GalleryPage.h"
#include "Pages.h"
#include "components/KelLibrary.h"
#include "components/KelMp3ID.h"
#include "components/KelSL.h"
#include "framework/Button.h"

using namespace qv;

namespace gallery {

namespace {

namespace fs = std::filesystem;

// A folder of its own for one try, removed with what was written in it.
class TTryFolder {
public:
    // mkdtemp replaces the six trailing X characters in place and creates the folder. If it fails
    // it returns null, FPath stays empty, and Ok reports false.
    TTryFolder() {
        std::string pattern = (fs::temp_directory_path() / "quorvastel-gallery-XXXXXX").string();
        if (mkdtemp(pattern.data())) FPath = pattern;
    }
    // Removal errors go into ec instead of being thrown, so the destructor never throws. When the
    // folder was never made, nothing is removed.
    ~TTryFolder() {
        std::error_code ec;
        if (!FPath.empty()) fs::remove_all(FPath, ec);
    }
    // Copying is deleted so that exactly one object owns the folder and removes it.
    TTryFolder(const TTryFolder&) = delete;
    TTryFolder& operator=(const TTryFolder&) = delete;
    bool Ok() const { return !FPath.empty(); }
    std::string File(const char* name) const { return (fs::path(FPath) / name).string(); }

private:
    std::string FPath;
};

// Writes three tagged values under the marker, closes the file, reopens it for reading and reads
// them back. The folder and the file inside it are removed when folder goes out of scope at either
// return.
std::string TryTaggedFile() {
    TTryFolder folder;
    if (!folder.Ok()) return "KelSL: no scratch folder";
    KelSL file(nullptr);
    file.SetNomeFile(folder.File("partita.txt"));
    file.SetMarcatore("QUORVASTEL");
    file.ApriScrittura();
    file.Scrivi("Giocatore", "ANNA");
    file.Scrivi("Tabella", 1234);
    file.Scrivi("Vinta", true);
    file.Chiudi();
    file.ApriLettura();
    std::string player;
    int32_t table = 0;
    bool won = false;
    // Read out of order on purpose: the file is searched again.
    const bool found = file.Leggi("Vinta", won) && file.Leggi("Giocatore", player) && file.Leggi("Tabella", table);
    file.Chiudi();
    if (!found) return "KelSL: error " + std::to_string(file.ErroreN()) + " " + file.ErroreTesto();
    return "KelSL wrote and read back Giocatore=" + player + ", Tabella=" + std::to_string(table) +
           ", Vinta=" + (won ? "true" : "false");
}

// A file with an ID3 version 1 tag of 128 bytes at its end.
std::string TryMp3Tag() {
    TTryFolder folder;
    if (!folder.Ok()) return "KelMp3ID: no scratch folder";
    const std::string path = folder.File("canzone.mp3");
    {
        // The tag starts as 128 zero bytes, so every field shorter than its slot is padded with
        // zeros. The slots are: "TAG" at 0, then title at 3, artist at 33, album at 63, year at 93
        // and comment at 97.
        std::string tag(128, '\0');
        // replace with a length of text.size() overwrites exactly that many bytes, so tag stays
        // 128 bytes long. Each text here fits its slot; the longest, the comment, is 21 of 30.
        auto put = [&tag](std::size_t at, const std::string& text) { tag.replace(at, text.size(), text); };
        put(0, "TAG");
        put(3, "Sudoku Waltz");
        put(33, "Quorvastel");
        put(63, "Nine by Nine");
        put(93, "2026");
        put(97, "played by the gallery");
        // 1000 bytes of 0xFF go before the tag, so the file is 1128 bytes long. The temporary
        // stream is closed at the end of this statement, before KelMp3ID opens the path.
        std::ofstream(path, std::ios::binary) << std::string(1000, '\xFF') << tag;
    }
    KelMp3ID mp3(nullptr);
    mp3.SetFileName(path);
    return "KelMp3ID: \"" + mp3.Title() + "\" by " + mp3.Artist() + " from " + mp3.Album() + ", " +
           std::to_string(mp3.Year()) + ", " + std::to_string(mp3.FileSize()) + " bytes";
}

// Trimming both ends runs before Substr, so Substr works on "Quorvastel Sudoku" without the
// padding.
std::string TryToolbox() {
    KelLibrary lib(nullptr);
    std::string text = "   Quorvastel Sudoku   ";
    lib.Ltrim(text);
    lib.Rtrim(text);
    std::string word;
    lib.Substr(text, word, 12, 6);
    // The three outputs start at zero, so the status line shows zeros for any that
    // LeggiRisoluzione leaves unset.
    int width = 0, height = 0, bits = 0;
    lib.LeggiRisoluzione(width, height, bits);
    return "KelLibrary: trimmed \"" + text + "\", Substr(12, 6) \"" + word + "\", NumToStr(1234567, 9, 4) \"" +
           lib.NumToStr(1234567, 9, 4) + "\", screen " + std::to_string(width) + " x " + std::to_string(height) +
           " at " + std::to_string(bits) + " bits";
}

}  // namespace

void AddDataComponents(TGalleryPage& page) {
    page.Section("KelSL, KelMp3ID, KelLibrary: press a button to try one; the result shows on the status line");
    // Each entry pairs a button caption, the caption under its cell, and a function that returns
    // the status-line text.
    struct TTry {
        const char* Caption;
        const char* Under;
        std::string (*Run)();
    } tries[] = {
        {"Write and read a tagged file", "KelSL", TryTaggedFile},
        {"Read an MP3 tag", "KelMp3ID", TryMp3Tag},
        {"Trim, cut, format, screen", "KelLibrary", TryToolbox},
    };
    for (const TTry& t : tries) {
        auto* button = page.Place<TButton>(200, 26, t.Under);
        button->SetCaption(t.Caption);
        button->SetTabStop(false);
        // run is copied into the lambda because t does not outlive the loop. page is captured by
        // reference; the buttons are owned by the page, so it lives as long as they do.
        button->OnClick = [&page, run = t.Run](TComponent*) { page.Report(run()); };
    }
}

}  // namespace gallery
