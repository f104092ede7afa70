// SPDX-License-Identifier: MIT
#include "KelEditorGraph.h"

#include <algorithm>

#include "components/CapitalsStrip.h"
#include "framework/Canvas.h"
#include "framework/Form.h"
#include "framework/Image.h"

namespace qv {

namespace {

// Only a to z are raised; other bytes (accented letters among them) stay.
std::string ToCapitals(std::string s) {
    for (char& ch : s)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return s;
}

}  // namespace

KelEditorGraph::KelEditorGraph(TComponent* owner) : TCustomControl(owner) {
    FWidth = 120;
    FHeight = 80;
    FOwnAlfabeto = new TImage(this);
    FBaseAlfabeto = FOwnAlfabeto;
}

void KelEditorGraph::SetBaseAlfabeto(TImage* v) {
    // Redrawn even for the same image: its picture may have changed.
    FBaseAlfabeto = v;
    Disegna();
}

void KelEditorGraph::SetColoreSfondo(TColor v) {
    if (v == FColoreSfondo) return;
    FColoreSfondo = v;
    Disegna();
}

void KelEditorGraph::SetMaxLength(int v) { FMaxLength = std::clamp(v, 0, kMaxCaption); }

void KelEditorGraph::SetEditing(bool v) {
    if (v == FEditing) return;
    FEditing = v;
    Disegna();
}

void KelEditorGraph::SetCaption(const std::string& c) { FCaption = c; }

void KelEditorGraph::Paint() { Disegna(); }

void KelEditorGraph::Disegna() {
    if (!Showing()) return;
    TCanvas& c = Canvas();
    TCanvasState saved(c);
    c.Pen() = TPen{FColoreSfondo, 1, TPenStyle::psSolid};
    c.Brush() = TBrush{FColoreSfondo, TBrushStyle::bsSolid};
    c.FillRect({0, 0, FWidth, FHeight});

    const TBitmap* strip = FBaseAlfabeto ? &FBaseAlfabeto->Picture() : nullptr;
    const std::string text = ToCapitals(FCaption);
    int x = 0;
    for (char ch : text) {
        // Nothing further can show; also keeps x small for huge texts.
        if (x >= FWidth) break;
        const int code = static_cast<unsigned char>(ch);
        if (IsCapitalGlyph(code)) {
            const int w = CapitalGlyphWidth(code);
            if (strip)
                c.CopyRect({x, 0, x + w, kCapitalsGlyphRows}, *strip,
                           {CapitalGlyphLeft(code), 0, CapitalGlyphRight(code), kCapitalsGlyphRows});
            x += w;
        } else if (ch == ' ') {
            // The strip's plain leading columns, twice.
            const TRect blank{0, 0, kCapitalsSpaceColumns, kCapitalsGlyphRows};
            if (strip) {
                c.CopyRect(blank.Offset(x, 0), *strip, blank);
                c.CopyRect(blank.Offset(x + kCapitalsSpaceColumns, 0), *strip, blank);
            }
            x += kCapitalsSpaceWidth;
        }
        // Characters without a glyph take no room.
    }

    if (FEditing) {
        c.Pen() = TPen{clBlack, 1, TPenStyle::psSolid};
        c.Brush().Style = TBrushStyle::bsClear;
        c.Rectangle(0, 0, FWidth, FHeight);
    }
}

void KelEditorGraph::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        // Normally held since the pointer came in; taken again in case
        // something else took it meanwhile, so that the keys arrive here.
        if (!Focused()) SetFocus();
        SetEditing(true);
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void KelEditorGraph::MouseEnter() {
    SetFocus();
    TCustomControl::MouseEnter();
}

void KelEditorGraph::MouseLeave() {
    SetEditing(false);
    HandParentFocus();
    TCustomControl::MouseLeave();
}

void KelEditorGraph::HandParentFocus() {
    if (TWinControl* p = Parent()) p->SetFocus();
    // A parent that cannot hold the focus must not leave it here: keys typed
    // with the pointer elsewhere belong to the form.
    if (Focused())
        if (TForm* f = ParentForm()) f->SetActiveControl(nullptr);
}

void KelEditorGraph::KeyDown(int& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);  // OnKeyDown sees every key first
    if (!FEditing) return;

    std::string text = ToCapitals(FCaption);
    const bool room = static_cast<int>(text.size()) < EffectiveMaxLength();
    switch (key) {
        case VK_BACK:
        case VK_LEFT:
        case VK_DELETE:
            if (!text.empty()) text.pop_back();
            break;
        case VK_RETURN:
            FEditing = false;
            break;
        case VK_SPACE:
            if (room) text.push_back(' ');
            break;
        default:
            if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
                if (room) text.push_back(static_cast<char>(key));
                break;
            }
            // Not ours: left for whoever handles keys after the field.
            return;
    }
    key = 0;
    FCaption = std::move(text);
    Disegna();
}

}  // namespace qv
