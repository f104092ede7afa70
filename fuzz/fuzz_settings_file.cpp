// SPDX-License-Identifier: MIT
// The settings file lives in the user's config directory, where anyone or
// anything may have edited it: reading it must take any bytes, and writing
// over it must keep what was readable.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "FuzzUtil.h"
#include "framework/SettingsStore.h"
#include "game/model/ScoreFile.h"

using namespace qv;

namespace {

const char* const kKey = "Software\\Quorvastel\\Sudoku";
const char* const kNames[] = {"Giocatore", "Tabella", "Livello", "Probe"};

struct TValues {
    std::optional<std::string> Text[4];
    std::optional<int> Number[4];
    bool operator==(const TValues&) const = default;
};

TValues ReadAll(const TSettingsStore& store) {
    TValues v;
    for (int i = 0; i < 4; ++i) {
        v.Text[i] = store.TryReadString(kNames[i]);
        v.Number[i] = store.TryReadInteger(kNames[i]);
        // A value is one type or the other, never both.
        QV_FUZZ_CHECK(!(v.Text[i] && v.Number[i]));
        QV_FUZZ_CHECK(store.ValueExists(kNames[i]) == (v.Text[i] || v.Number[i]));
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string file = [] {
        const std::string& home = fuzz::ScratchDir();
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        std::filesystem::create_directories(home + "/quorvastel");
        QV_FUZZ_CHECK(TSettingsStore::FilePath() == home + "/quorvastel/settings");
        return TSettingsStore::FilePath();
    }();
    fuzz::WriteFile(file, data, size);

    // What the game does at start: open without creating, read its three texts.
    TValues before;
    {
        TSettingsStore store;
        if (store.OpenKey(kKey, false)) {
            before = ReadAll(store);
            (void)LeadingNumber(store.TryReadString("Tabella").value_or(""));
            try {
                (void)store.ReadString("Giocatore");
                (void)store.ReadInteger("Livello");
            } catch (const ESettingsError&) {
                // Missing or of the other type: the store says so by throwing.
            }
        }
        QV_FUZZ_CHECK(store.KeyExists(kKey) == store.HasOpenKey());
    }

    // A write over the same file: the value written reads back byte for
    // byte, and the values that were readable before are still there.
    const std::string probe(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 64));
    {
        TSettingsStore store;
        QV_FUZZ_CHECK(store.OpenKey(kKey, true));
        store.WriteString("Probe", probe);
        if (!store.CloseKey()) return 0;  // too large to rewrite whole: the file stays as it was
    }
    {
        TSettingsStore store;
        QV_FUZZ_CHECK(store.OpenKey(kKey, false));
        TValues after = ReadAll(store);
        QV_FUZZ_CHECK(after.Text[3] == probe);
        before.Text[3] = probe;
        before.Number[3].reset();
        QV_FUZZ_CHECK(after == before);
    }
    return 0;
}
