// SPDX-License-Identifier: MIT
#include "KelLib.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "KelLibInfoPropertyDialog.h"
#include "KelLibraryListings.h"
#include "framework/Application.h"

namespace qv {

namespace {

// Indexed by the numeric value of TFunzione, so the order here must match the enum's order.
// NomeFunzione and AggiornaElencoFunzioni both rely on that.
const char* const kNames[] = {"Rtrim",        "Ltrim",           "Substr",    "Mettispazi", "NumToStr",
                              "StrToNum",     "CreaDirMultipla", "CopiaFile", "TrayWindow", "CambiaRisoluzione",
                              "LetturaDaFile"};
// There are eleven names, and this count bounds both the list that AggiornaElencoFunzioni builds
// and the index check in NomeFunzione.
constexpr int kEntryCount = static_cast<int>(std::size(kNames));

// Opens the Rtrim, Ltrim and Substr listings.
const std::string kSeparator = "//" + std::string(75, '-');

// Reading a text file line by line with the trimming functions.
constexpr std::string_view kLetturaDaFile = R"(FILE* file = fopen("testo.txt", "rb");
if (file != NULL) {
    char riga[2560];
    while (fgets(riga, sizeof riga, file) != NULL) {
        std::string testo = riga;
        KelLibrary1->Ltrim(testo);
        KelLibrary1->Rtrim(testo);
        if (testo.compare(0, 6, "Parola") == 0) {
            // The line begins with the word looked for.
        }
    }
    fclose(file);
}
)";

// Splits at each LF. A final LF adds no empty item and empty text gives no lines, so "a\n\nb\n"
// yields "a", "", "b". Any CRs stay inside the items.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Only the LetturaDaFile text is defined in this file. A value outside the enum falls through to
// an empty view, which Listing turns into no lines.
std::string_view SourceOf(TFunzione f) {
    switch (f) {
        case TFunzione::Rtrim:
            return listing::kRtrim;
        case TFunzione::Ltrim:
            return listing::kLtrim;
        case TFunzione::Substr:
            return listing::kSubstr;
        case TFunzione::Mettispazi:
            return listing::kMettispazi;
        case TFunzione::NumToStr:
            return listing::kNumToStr;
        case TFunzione::StrToNum:
            return listing::kStrToNum;
        case TFunzione::CreaDirMultipla:
            return listing::kCreaDirMultipla;
        case TFunzione::CopiaFile:
            return listing::kCopiaFile;
        case TFunzione::TrayWindow:
            return listing::kTrayWindow;
        case TFunzione::CambiaRisoluzione:
            return listing::kCambiaRisoluzione;
        case TFunzione::LetturaDaFile:
            return kLetturaDaFile;
    }
    return {};
}

// A real directory of this user, never a link someone placed there.
bool OwnFolder(const std::string& folder, struct stat& st) {
    // Uses lstat rather than stat, so a link at the path is judged as the link itself and not as
    // its target.
    return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

// The folder and every missing parent, owner-only.
bool EnsurePrivateFolder(const std::string& folder) {
    // Creates each prefix that ends before a slash, then the whole path: for "/home/u/.cache/q"
    // that is "/home", "/home/u", "/home/u/.cache" and finally "/home/u/.cache/q". Errors are
    // ignored because parts that already exist fail with EEXIST; the checks below decide the
    // result. An empty path skips the loop and then fails the check.
    for (std::size_t i = 1; i <= folder.size(); ++i)
        if (i == folder.size() || folder[i] == '/') mkdir(folder.substr(0, i).c_str(), 0700);
    struct stat st {};
    if (!OwnFolder(folder, st)) return false;
    // Removes any group or other permission bit from the folder; a failed chmod fails the whole
    // call.
    if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) return false;
    return true;
}

// Creates or empties the file and writes the lines, each ended by CR LF.
// False when the file could not be written whole.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    // The folder is checked on every write, so a folder that was removed or replaced in the
    // meantime is remade or refused before any file is opened.
    if (path.empty() || !EnsurePrivateFolder(KelLib::ExchangeFolder())) return false;
    // O_NOFOLLOW refuses a link as the last path component, and O_NONBLOCK stops the open from
    // waiting on a FIFO. The fstat below then rejects anything that is not a regular file.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    // Once fdopen succeeds, the stream owns fd and fclose closes it; fd must be closed by hand
    // only when fdopen fails.
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        return false;
    }
    bool ok = true;
    // After the first short write, ok stays false and the && skips all the remaining writes.
    for (const std::string& line : lines)
        ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputs("\r\n", f) >= 0;
    // fclose flushes the buffer, so its result counts too: a write error that shows up only on the
    // flush still makes the call return false.
    return std::fclose(f) == 0 && ok;
}

// The file's lines without their CR LF.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    // No folder check is done here. An empty path makes open fail.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    std::FILE* f = fdopen(fd, "rb");
    if (!f) {
        close(fd);
        return false;
    }
    lines.clear();
    std::string line;
    int c;
    // True while a line has characters not yet ended by LF, so a last line without an LF is still
    // kept, while a final LF adds no empty line.
    bool pending = false;
    while ((c = std::getc(f)) != EOF) {
        pending = true;
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        // Only lines ended by LF lose a trailing CR; an unterminated last line keeps it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
        pending = false;
    }
    if (pending) lines.push_back(std::move(line));
    // Lines read before an error stay in lines even when this returns false.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace

KelLib::KelLib(TComponent* owner) : TComponent(owner) { AggiornaElencoFunzioni(); }

KelLib::~KelLib() {
    // Through a link placed at the folder, the files would be someone else's.
    struct stat st {};
    if (!OwnFolder(ExchangeFolder(), st)) return;
    // Unlink errors are ignored, for example when a file was never written.
    unlink(SourceFilePath().c_str());
    unlink(HelpFilePath().c_str());
}

void KelLib::SetFunzione(TFunzione f) {
    if (f == FFunzione) return;
    FFunzione = f;
    Refresh();
}

void KelLib::Refresh() {
    // FSorgenteFunzione is replaced only when both the write and the read-back succeed. The help
    // file is written either way, and for entries other than Rtrim, Ltrim and Substr it is left
    // empty.
    if (WriteLines(SourceFilePath(), Listing(FFunzione))) {
        std::vector<std::string> lines;
        if (ReadLines(SourceFilePath(), lines)) FSorgenteFunzione = std::move(lines);
    }
    WriteLines(HelpFilePath(), Help(FFunzione));
}

void KelLib::AggiornaElencoFunzioni() {
    // Clears the list first, so repeated calls do not duplicate the names.
    FElencoFunzioni.clear();
    for (int i = 0; i < kEntryCount; ++i) FElencoFunzioni.push_back(NomeFunzione(static_cast<TFunzione>(i)));
}

void KelLib::ShowInfo() { ShowInfo(nullptr); }

void KelLib::ShowInfo(std::function<void()> closed) {
    Refresh();
    if (!Application) return;
    // Without a screen nobody could close the dialog.
    if (!Application->Backend().HasDisplay()) {
        // Post defers closed, so it runs in a later pass of the loop and not inside this call.
        if (closed) Application->Post(std::move(closed));
        return;
    }
    auto* dialog = Application->CreateForm<TKelLibInfoPropertyDialog>();
    // The dialog releases itself in its own close callback, before closed runs. closed is moved
    // into the lambda so it lives as long as the dialog does.
    dialog->ShowModal([dialog, closed = std::move(closed)](int) {
        dialog->Release();
        if (closed) closed();
    });
}

std::string KelLib::NomeFunzione(TFunzione f) {
    const int i = static_cast<int>(f);
    // TFunzione is unsigned, so only the upper bound needs checking; an out-of-range value gives
    // an empty name.
    return i < kEntryCount ? kNames[i] : std::string();
}

std::vector<std::string> KelLib::Listing(TFunzione f) {
    std::vector<std::string> lines;
    // Only these three listings get the separator line first; every other entry starts directly
    // with its source.
    if (f == TFunzione::Rtrim || f == TFunzione::Ltrim || f == TFunzione::Substr) lines.push_back(kSeparator);
    for (std::string& line : Lines(SourceOf(f))) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> KelLib::Help(TFunzione f) {
    switch (f) {
        case TFunzione::Rtrim:
            return {"Funzione che elimina dalla parte destra tutti i caratteri non stampabili ",
                    "Parametri",
                    "char origine[] : stringa dalla quale togliere tutti i caratteri non stampabili (inferiori al "
                    "codice ascii 32) dalla parte finale",
                    "",
                    "Esempio d'uso",
                    "char buffer[256];",
                    "strcpy(buffer, \"Quorvastel   \");",
                    "std::string testo = buffer;",
                    "KelLibrary1->Rtrim(testo);",
                    "// testo contiene ora \"Quorvastel\""};
        case TFunzione::Ltrim:
            return {
                "Funzione che elimina dalla parte sinistra tutti i caratteri non stampabili (minori del "
                "carattere ascii 32)",
                "Parametri",
                "char origine[] : stringa dalla quale togliere tutti i caratteri non stampabili (inferiori al "
                "codice ascii 32) dalla parte iniziale",
                "",
                "Esempio d'uso",
                "char buffer[256];",
                "strcpy(buffer, \"   Quorvastel\");",
                "std::string testo = buffer;",
                "KelLibrary1->Ltrim(testo);",
                "// testo contiene ora \"Quorvastel\""};
        case TFunzione::Substr:
            return {"Funzione che estrae una parte di stringa",
                    "Parametri",
                    "char origine[] : buffer di tipo char che contiene la stringa originale dalla quale verr\xE0 "
                    "estratta la stringa richiesta",
                    "char destinazione[] : buffer di tipo char che conterr\xE0 la stringa estratta",
                    "int start : numero del carattere dal quale iniziare ad estrarre la stringa (parte da 1 e non 0).",
                    "int lunghezza : numero di caratteri da estrarre (escluso lo zero finale che verr\xE0 aggiunto "
                    "automaticamente.",
                    "",
                    "Esempio d'uso",
                    "char buffer[256];",
                    "strcpy(buffer, \"Quorvastel Sudoku\");",
                    "std::string parte;",
                    "KelLibrary1->Substr(buffer, parte, 3, 6);",
                    "// parte contiene ora \"orvast\""};
        default:
            return {};
    }
}

std::string KelLib::ExchangeFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // Only an absolute XDG_CACHE_HOME counts. A relative or empty one falls back to HOME, and
    // without an absolute HOME the result is empty.
    if (cache && cache[0] == '/') return std::string(cache) + "/quorvastel";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/quorvastel";
    return {};
}

std::string KelLib::SourceFilePath() {
    const std::string folder = ExchangeFolder();
    // An empty folder gives an empty path, which WriteLines refuses and open fails on, instead of
    // a file relative to the working directory.
    return folder.empty() ? folder : folder + "/" + kSourceFileName;
}

std::string KelLib::HelpFilePath() {
    const std::string folder = ExchangeFolder();
    return folder.empty() ? folder : folder + "/" + kHelpFileName;
}

}  // namespace qv
