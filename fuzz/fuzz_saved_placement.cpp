// SPDX-License-Identifier: MIT
// A window's stored placement comes from the settings file, which anyone may
// have edited: every text must read as a number or as the default, and the
// window must still open, no smaller than 100 × 50 and no larger than the
// screen, with a part of it on the screen.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzUtil.h"
#include "components/KelSavePos.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/SettingsStore.h"
#include "framework/backend/headless/HeadlessBackend.h"

using namespace qv;

namespace {

// The same rules told another way: std::from_chars over the whole text.
std::optional<int> Reference(std::string_view text) {
    const char* end = text.data() + text.size();
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint64_t v = 0;
        auto [p, ec] = std::from_chars(text.data() + 2, end, v, 16);
        if (ec != std::errc() || p != end || v > 0xFFFFFFFFu) return std::nullopt;
        return static_cast<int>(static_cast<std::uint32_t>(v));
    }
    if (text.starts_with("+")) {
        text.remove_prefix(1);
        if (text.starts_with("-")) return std::nullopt;
    }
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 10);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

class TPlacedForm : public TForm {
public:
    explicit TPlacedForm(TComponent* owner) : TForm(owner) {
        SetName("F");
        SetBounds(50, 60, 400, 300);
        new KelSavePos(this);
        NotifyLoaded();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static const bool ready = [] {
        setenv("XDG_CONFIG_HOME", fuzz::ScratchDir().c_str(), 1);
        return true;
    }();
    (void)ready;

    // Up to five lines: the texts of _TOP, _LEFT, _WIDTH, _HEIGHT, _STATE.
    std::string texts[5];
    std::size_t start = 0;
    for (std::string& text : texts) {
        if (start > input.size()) break;
        std::size_t nl = input.find('\n', start);
        if (nl == std::string_view::npos) nl = input.size();
        text = std::string(input.substr(start, nl - start));
        start = nl + 1;
        QV_FUZZ_CHECK(KelSavePos::ParseStoredNumber(text) == Reference(text));
    }

    {
        TSettingsStore store;
        QV_FUZZ_CHECK(store.OpenKey("Software\\Quorvastel", true));
        const char* suffixes[] = {"F_TOP", "F_LEFT", "F_WIDTH", "F_HEIGHT", "F_STATE"};
        try {
            for (int i = 0; i < 5; ++i) store.WriteString(suffixes[i], texts[i]);
        } catch (const ESettingsError&) {
            // Too long to store: the value stays as it was.
        }
        store.CloseKey();
    }
    auto backend = std::make_unique<THeadlessBackend>();
    backend->Screen = {1024, 768};
    TApplication app(std::move(backend));
    auto* form = app.CreateForm<TPlacedForm>();
    form->Show();
    QV_FUZZ_CHECK(form->Width() >= 100 && form->Width() <= 1024);
    QV_FUZZ_CHECK(form->Height() >= 50 && form->Height() <= 768);
    QV_FUZZ_CHECK(form->Left() >= -32767 && form->Left() <= 32767);
    QV_FUZZ_CHECK(form->Top() >= -32767 && form->Top() <= 32767);
    QV_FUZZ_CHECK(!form->BoundsRect().Intersect({0, 0, 1024, 768}).IsEmpty());
    return 0;
}
