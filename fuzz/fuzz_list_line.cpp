// SPDX-License-Identifier: MIT
// The scrolling list shows lines built from outside text (player names from
// the score file), so its markup reader and its drawing must take any bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzUtil.h"
#include "components/ScrollingList.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/backend/headless/HeadlessBackend.h"

using namespace qv;

namespace {

struct TScene {
    THeadlessBackend* Backend = nullptr;
    std::unique_ptr<TApplication> App;
    TScrollingList* List = nullptr;

    TScene() {
        auto backend = std::make_unique<THeadlessBackend>();
        Backend = backend.get();
        App = std::make_unique<TApplication>(std::move(backend));
        TForm* form = App->CreateForm<TForm>();
        form->SetBounds(0, 0, 260, 240);
        form->Show();
        List = new TScrollingList(form);
        List->SetParent(form);
        List->SetBounds(10, 10, 225, 200);
        Backend->Flush();
    }
};

// Every ampersand doubled: reads back as the text itself, with no codes.
std::string Quote(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&') out += '&';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Each line alone.
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= input.size();) {
        std::size_t nl = input.find('\n', start);
        if (nl == std::string_view::npos) nl = input.size();
        lines.emplace_back(input.substr(start, nl - start));
        start = nl + 1;
    }
    TScrollingList::TCreditLine reused;
    for (const std::string& line : lines) {
        TScrollingList::TCreditLine parsed = TScrollingList::ParseLine(line);
        QV_FUZZ_CHECK(parsed.Text.size() <= line.size());
        // The storage-reusing form gives the same, whatever it held before.
        TScrollingList::ParseLine(line, reused);
        QV_FUZZ_CHECK(reused.Text == parsed.Text && reused.Bold == parsed.Bold && reused.Italic == parsed.Italic &&
                      reused.Underline == parsed.Underline && reused.HasColor == parsed.HasColor &&
                      (!parsed.HasColor || reused.Color == parsed.Color));
        if (line.find('&') == std::string::npos) QV_FUZZ_CHECK(parsed.Text == line && !parsed.HasColor);
        TScrollingList::TCreditLine quoted = TScrollingList::ParseLine(Quote(parsed.Text));
        QV_FUZZ_CHECK(quoted.Text == parsed.Text);
        QV_FUZZ_CHECK(!quoted.Bold && !quoted.Italic && !quoted.Underline && !quoted.HasColor);
    }

    // And all of them drawn, still and scrolling.
    static TScene scene;
    scene.List->SetAnimate(false);
    scene.List->SetCredits(lines);
    scene.Backend->Flush();
    scene.List->SetAnimate(true);
    for (int i = 0; i < 3; ++i) scene.Backend->Advance(50);
    return 0;
}
