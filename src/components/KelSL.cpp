// SPDX-License-Identifier: MIT
#include "KelSL.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <limits>

namespace qv {

namespace {

constexpr int kLineFeed = '\n';
constexpr char kCrStandIn = static_cast<char>(251);
constexpr char kLfStandIn = static_cast<char>(252);

// Texts are Windows-1252 bytes.
const char* const kErrorTexts[] = {
    "",
    "Il file non esiste",
    "Il file non \xE8 compatibile",
    "Non \xE8 stato possibile creare il file",
    "Il file non \xE8 stato aperto correttamente. Lettura Impossibile",
    "Il parametro letto non corrisponde a quello richiesto",
    "Si sta cercando di leggere una propriet\xE0 che non esiste",
};

// What the marker's fixed buffer holds: up to the first NUL, at most
// kMaxMarker bytes.
std::string AsMarker(const std::string& s) {
    std::string out(s.c_str());
    if (out.size() > KelSL::kMaxMarker) out.resize(KelSL::kMaxMarker);
    return out;
}

void HideLineBreaks(std::string& s) {
    for (char& c : s) {
        if (c == '\r')
            c = kCrStandIn;
        else if (c == '\n')
            c = kLfStandIn;
    }
}

// Opens a regular file only: a directory, a pipe or a device could never
// hold our lines, and opening a pipe or reading a device could wait forever.
std::FILE* OpenRegular(const std::string& path, bool forWriting) {
    // The system would read the name only up to a NUL: that names another
    // file.
    if (path.size() > KelSL::kMaxPath || path.find('\0') != std::string::npos) return nullptr;
    const int flags = forWriting ? (O_WRONLY | O_CREAT | O_TRUNC) : O_RDONLY;
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, forWriting ? "wb" : "rb");
    if (!f) close(fd);
    return f;
}

// Reads up to max bytes of the next line, stopping after its line feed.
// False when the file has no further line.
bool ReadLineStart(std::FILE* f, std::string& start, std::size_t max, bool& ended) {
    start.clear();
    ended = false;
    while (start.size() < max) {
        const int c = std::getc(f);
        if (c == EOF) return !start.empty();
        start += static_cast<char>(c);
        if (c == kLineFeed) {
            ended = true;
            return true;
        }
    }
    return true;
}

void SkipRestOfLine(std::FILE* f) {
    int c;
    do c = std::getc(f);
    while (c != EOF && c != kLineFeed);
}

}  // namespace

KelSL::KelSL(TComponent* owner) : TComponent(owner) {}

KelSL::~KelSL() { Chiudi(); }

void KelSL::SetNomeFile(const std::string& name) { FNomeFile = name; }

void KelSL::SetMarcatore(const std::string& marker) {
    std::string value = AsMarker(marker);
    if (value != FMarcatore) FMarcatore = std::move(value);
}

std::string KelSL::MarkerLine() const {
    std::string line = FMarcatore;
    // A line break in the marker would split its line.
    HideLineBreaks(line);
    return line;
}

void KelSL::SetErrore(int32_t n) {
    if (n < 0 || n >= static_cast<int32_t>(std::size(kErrorTexts))) return;
    FErroreN = n;
    FErroreTesto = kErrorTexts[n];
}

void KelSL::ApriLettura() {
    Chiudi();
    FFile = OpenRegular(FNomeFile, false);
    if (!FFile) {
        SetErrore(1);
        return;
    }
    // The whole first line is the marker line, however long it is.
    const std::string marker = MarkerLine();
    std::string start;
    bool ended = false;
    ReadLineStart(FFile, start, marker.size(), ended);
    if (start != marker) {
        Chiudi();
        SetErrore(2);
        return;
    }
    if (!ended) SkipRestOfLine(FFile);
    FStato = true;
    SetErrore(0);
}

void KelSL::ApriScrittura() {
    Chiudi();
    FFile = OpenRegular(FNomeFile, true);
    if (!FFile) {
        SetErrore(3);
        return;
    }
    const std::string marker = MarkerLine();
    std::fwrite(marker.data(), 1, marker.size(), FFile);
    std::fputs("\r\n", FFile);
    FStato = true;
}

void KelSL::Chiudi() {
    if (FFile) std::fclose(FFile);
    FFile = nullptr;
    FStato = false;
}

std::string KelSL::TagField(const std::string& tag) {
    std::string name(tag.c_str());
    name.resize(kTagLength, ' ');
    // A line break in a name would split its line.
    HideLineBreaks(name);
    return "<" + name + ">";
}

void KelSL::WriteLine(const std::string& tag, const std::string& value) {
    if (!FFile) return;
    const std::string field = TagField(tag);
    std::fwrite(field.data(), 1, field.size(), FFile);
    std::fwrite(value.data(), 1, value.size(), FFile);
    std::fputs("\r\n", FFile);
}

void KelSL::Scrivi(const std::string& tag, int32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%07d", static_cast<int>(value));
    WriteLine(tag, digits);
}

void KelSL::Scrivi(const std::string& tag, std::string& text) {
    HideLineBreaks(text);
    WriteLine(tag, text);
}

void KelSL::Scrivi(const std::string& tag, const char* text) {
    std::string copy = text ? text : "";
    Scrivi(tag, copy);
}

void KelSL::Scrivi(const std::string& tag, const std::string& text) {
    std::string copy = text;
    Scrivi(tag, copy);
}

void KelSL::Scrivi(const std::string& tag, bool value) { WriteLine(tag, value ? "1" : "0"); }

bool KelSL::FindTag(const std::string& field) {
    std::string start;
    bool ended = false;
    // Values read in the order they were written: the next line is the one.
    if (FFile && ReadLineStart(FFile, start, field.size(), ended) && start == field) return true;
    // Otherwise from the top; reopening checks the marker again.
    Chiudi();
    ApriLettura();
    while (FStato && ReadLineStart(FFile, start, field.size(), ended)) {
        if (start == field) return true;
        if (!ended) SkipRestOfLine(FFile);
    }
    SetErrore(6);
    return false;
}

bool KelSL::SeekValue(const std::string& tag) {
    if (!FStato) {
        SetErrore(4);
        return false;
    }
    if (!FindTag(TagField(tag))) {
        SetErrore(5);
        return false;
    }
    return true;
}

bool KelSL::Leggi(const std::string& tag, int32_t& value) {
    if (!SeekValue(tag)) return false;
    // An optional minus, then every digit there is; a run of digits too long
    // for 32 bits saturates instead of overflowing.
    constexpr int64_t kCap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int c = std::getc(FFile);
    const bool negative = c == '-';
    if (negative) c = std::getc(FFile);
    int64_t number = 0;
    for (; c >= '0' && c <= '9'; c = std::getc(FFile))
        if (number < kCap) number = number * 10 + (c - '0');
    if (c != EOF && c != kLineFeed) SkipRestOfLine(FFile);
    if (negative) number = -number;
    if (number > std::numeric_limits<int32_t>::max()) number = std::numeric_limits<int32_t>::max();
    if (number < std::numeric_limits<int32_t>::min()) number = std::numeric_limits<int32_t>::min();
    value = static_cast<int32_t>(number);
    return true;
}

bool KelSL::Leggi(const std::string& tag, std::string& text) {
    if (!SeekValue(tag)) return false;
    std::string line;
    int c;
    while ((c = std::getc(FFile)) != EOF && c != kLineFeed) line += static_cast<char>(c);
    if (c == kLineFeed) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    } else if (line.empty()) {
        // The last line ends right after its tag field: no value at all.
        return false;
    }
    for (char& ch : line) {
        if (ch == kCrStandIn)
            ch = '\r';
        else if (ch == kLfStandIn)
            ch = '\n';
    }
    text = std::move(line);
    return true;
}

bool KelSL::Leggi(const std::string& tag, bool& value) {
    if (!SeekValue(tag)) return false;
    const int c = std::getc(FFile);
    if (c != EOF && c != kLineFeed) SkipRestOfLine(FFile);
    value = c != '0';
    return true;
}

}  // namespace qv
