// SPDX-License-Identifier: MIT
// A tagged file may come from anywhere: reading any bytes by any tag must
// keep the component's state sound, and whatever values those bytes suggest
// must survive a write and a read back in any order.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzUtil.h"
#include "components/KelSL.h"

using namespace qv;

namespace {

// Input layout: one control byte, then the file's bytes. Bit 0 of the
// control reads the values back in reverse order, bits 1-2 shift the kind
// given to each line's value.
struct TItem {
    enum TKind { Number, Text, Flag } Kind;
    std::string Tag;
    int32_t NumberValue = 0;
    std::string TextValue;
    bool FlagValue = false;
};

std::vector<std::string> SplitLines(std::string_view data) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        std::string line(data.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The tag field a name stands for: up to a NUL, 10 bytes, CR and LF hidden.
std::string FieldOf(const std::string& tag) {
    std::string name(tag.c_str());
    name.resize(KelSL::kTagLength, ' ');
    for (char& c : name) {
        if (c == '\r') c = static_cast<char>(251);
        if (c == '\n') c = static_cast<char>(252);
    }
    return name;
}

std::string RestoredText(std::string s) {
    for (char& c : s) {
        if (c == static_cast<char>(251) || c == '\r') c = '\r';
        if (c == static_cast<char>(252) || c == '\n') c = '\n';
    }
    return s;
}

void CheckState(const KelSL& sl) {
    QV_FUZZ_CHECK(sl.ErroreN() >= 0 && sl.ErroreN() <= 6);
    QV_FUZZ_CHECK(sl.ErroreTesto().empty() == (sl.ErroreN() == 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t control = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<std::string> lines = SplitLines(bytes);
    const std::string marker = lines.empty() ? std::string() : lines.front();
    const std::string path = fuzz::ScratchDir() + "/valori.txt";

    // The bytes as they are, read by every name they carry and one they don't.
    std::vector<TItem> items;
    for (std::size_t i = 1; i < lines.size() && items.size() < 64; ++i) {
        const std::string& line = lines[i];
        const std::size_t close = line.find('>');
        TItem item;
        item.Kind = static_cast<TItem::TKind>((i + (control >> 1)) % 3);
        item.Tag = line.substr(line.empty() ? 0 : 1, close == std::string::npos ? 10 : close - 1);
        const std::string value = close == std::string::npos ? line : line.substr(close + 1);
        item.TextValue = value;
        for (char c : value) item.NumberValue = static_cast<int32_t>(item.NumberValue * 31u + static_cast<uint8_t>(c));
        item.FlagValue = !value.empty() && value[0] != '0';
        items.push_back(item);
    }
    fuzz::WriteFile(path, bytes.data(), bytes.size());
    {
        KelSL sl(nullptr);
        sl.SetNomeFile(path);
        sl.SetMarcatore(marker);
        sl.ApriLettura();
        CheckState(sl);
        QV_FUZZ_CHECK(sl.Stato() == (sl.ErroreN() == 0));
        std::vector<std::string> tags = {"Assente"};
        for (const TItem& item : items) tags.push_back(item.Tag);
        for (const std::string& tag : tags) {
            int32_t n = 0;
            std::string s;
            bool b = false;
            const bool open = sl.Stato();
            const bool found = sl.Leggi(tag, n);
            QV_FUZZ_CHECK(found || sl.ErroreN() == (open ? 5 : 4));
            sl.Leggi(tag, s);
            sl.Leggi(tag, b);
            CheckState(sl);
        }
    }

    // The same values written by the component read back exactly, in either
    // order, whatever their bytes. Names that share their first 10 bytes are
    // one tag: which of their lines answers depends on the order of reading,
    // so only the unshared ones are checked.
    KelSL sl(nullptr);
    sl.SetNomeFile(path);
    sl.SetMarcatore(marker);
    sl.ApriScrittura();
    QV_FUZZ_CHECK(sl.Stato());
    std::map<std::string, int> uses;
    for (std::size_t i = 0; i < items.size(); ++i) {
        TItem& item = items[i];
        ++uses[FieldOf(item.Tag)];
        switch (item.Kind) {
            case TItem::Number:
                sl.Scrivi(item.Tag, item.NumberValue);
                break;
            case TItem::Text: {
                std::string text = item.TextValue;
                sl.Scrivi(item.Tag, text);
                QV_FUZZ_CHECK(text.find_first_of("\r\n") == std::string::npos);
                break;
            }
            case TItem::Flag:
                sl.Scrivi(item.Tag, item.FlagValue);
                break;
        }
    }
    sl.Chiudi();

    sl.ApriLettura();
    // Whatever bytes the marker holds, the file it wrote opens.
    QV_FUZZ_CHECK(sl.Stato());

    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (control & 1) std::reverse(order.begin(), order.end());
    for (std::size_t i : order) {
        const TItem& item = items[i];
        if (uses.at(FieldOf(item.Tag)) != 1) continue;
        switch (item.Kind) {
            case TItem::Number: {
                int32_t n = 0;
                QV_FUZZ_CHECK(sl.Leggi(item.Tag, n));
                QV_FUZZ_CHECK(n == item.NumberValue);
                break;
            }
            case TItem::Text: {
                std::string s = "unset";
                QV_FUZZ_CHECK(sl.Leggi(item.Tag, s));
                QV_FUZZ_CHECK(s == RestoredText(item.TextValue));
                break;
            }
            case TItem::Flag: {
                bool b = !item.FlagValue;
                QV_FUZZ_CHECK(sl.Leggi(item.Tag, b));
                QV_FUZZ_CHECK(b == item.FlagValue);
                break;
            }
        }
        QV_FUZZ_CHECK(sl.ErroreN() == 0);
    }
    return 0;
}
