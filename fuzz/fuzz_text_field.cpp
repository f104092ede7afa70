// SPDX-License-Identifier: MIT
// The player's name field takes whatever keys come, and starts from a name
// read from the settings file: any key sequence over any starting text must
// keep the field within its rules.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzUtil.h"
#include "components/CapitalsStrip.h"
#include "components/KelEditorGraph.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/Image.h"
#include "framework/backend/headless/HeadlessBackend.h"

using namespace qv;

namespace {

constexpr int kLeft = 10, kTop = 20, kHeight = 40;

// Input layout: max length, field width, caption length, the caption, then
// (vk, shift, char) triples. A vk of 0xF0 and above is a pointer action.
struct TReader {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos = 0;
    bool More() const { return Pos < Size; }
    std::uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TReader in{data, size};
    const int maxLength = in.Byte();
    const int width = 1 + in.Byte() * 4;
    std::string caption;
    for (int n = in.Byte(); n > 0 && in.More(); --n) caption += static_cast<char>(in.Byte());

    auto backend = std::make_unique<THeadlessBackend>();
    THeadlessBackend* hb = backend.get();
    TApplication app(std::move(backend));
    TForm* form = app.CreateForm<TForm>();
    form->SetBounds(0, 0, kLeft + width + 20, kTop + kHeight + 20);
    form->Show();
    // One strip for every run: the field only copies from it.
    static const TBitmap strip = [] {
        TBitmap b(kCapitalsWidth, kCapitalsHeight);
        for (int y = 0; y < kCapitalsHeight; ++y)
            for (int x = 0; x < kCapitalsWidth; ++x) b.SetPixel(x, y, (static_cast<TPixel>(x) << 8) | y);
        return b;
    }();
    auto* alphabet = new TImage(form);
    alphabet->SetPicture(strip);
    auto* field = new KelEditorGraph(form);
    field->SetParent(form);
    field->SetBounds(kLeft, kTop, width, kHeight);
    field->SetMaxLength(maxLength);
    field->SetBaseAlfabeto(alphabet);
    field->SetCaption(caption);
    field->Repaint();
    hb->Flush();

    const std::size_t limit =
        maxLength > 0 ? std::min(maxLength, KelEditorGraph::kMaxCaption) : KelEditorGraph::kMaxCaption;
    QV_FUZZ_CHECK(field->MaxLength() >= 0 && field->MaxLength() <= KelEditorGraph::kMaxCaption);
    while (in.More()) {
        const int vk = in.Byte();
        const TShiftState shift = in.Byte() & 0x7F;
        const char ch = static_cast<char>(in.Byte());
        const std::string before = field->Caption();
        const bool editing = field->Editing();
        switch (vk) {
            case 0xF0:
                hb->ClickAt(*form, kLeft + (ch & 0x7F) % width, kTop + 5);
                QV_FUZZ_CHECK(field->Editing());
                break;
            case 0xF1:
                hb->MouseMove(*form, kLeft + width + 10, 5);
                QV_FUZZ_CHECK(!field->Editing());
                break;
            case 0xF2:
                hb->MouseMove(*form, kLeft + 1, kTop + 1);
                break;
            case 0xF3:
                hb->ClickAt(*form, kLeft + 1, kTop + 1, TMouseButton::mbRight);
                break;
            default:
                app.DispatchKeyDown(*form, vk, shift);
                if (ch) app.DispatchKeyPress(*form, ch);
                app.DispatchKeyUp(*form, vk, shift);
                hb->Flush();
                // Keys change nothing unless the field is being edited, and
                // never grow the text past its limit or past what was set.
                if (!editing) QV_FUZZ_CHECK(field->Caption() == before);
                if (field->Caption().size() > before.size())
                    QV_FUZZ_CHECK(field->Caption().size() == before.size() + 1 && field->Caption().size() <= limit);
                break;
        }
        QV_FUZZ_CHECK(field->Caption().size() <= std::max(caption.size(), limit));
    }
    return 0;
}
