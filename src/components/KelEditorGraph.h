// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "framework/Color.h"
#include "framework/CustomControl.h"

namespace qv {

class TImage;

// A one-line text field drawn in capitals copied from an alphabet strip (see
// CapitalsStrip.h) on a plain background. It doubles as a label: a left click
// starts editing, a few keys edit the text, Enter or the pointer leaving ends
// editing. The field takes the keyboard focus while the pointer is over it
// and hands it back to its parent when the pointer leaves.
class KelEditorGraph : public TCustomControl {
public:
    // Longest text the keys can build.
    static constexpr int kMaxCaption = 255;

    explicit KelEditorGraph(TComponent* owner);

    // The image whose picture is the alphabet strip. A new field has an
    // empty one of its own; an image set from outside is shared, not owned,
    // and must outlive the field's drawing.
    TImage* BaseAlfabeto() const { return FBaseAlfabeto; }
    void SetBaseAlfabeto(TImage* v);
    TColor ColoreSfondo() const { return FColoreSfondo; }
    void SetColoreSfondo(TColor v);
    // Most characters the keys may build: 0 means the full 255, larger values
    // are held to 255. A longer text set from outside is kept as it is.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int v);
    // True from a left press on the field until Enter or the pointer leaves.
    bool Editing() const { return FEditing; }
    // Starts or ends editing from code, as a left press or Enter does, for an
    // owner that hands the field the keys itself; redraws when it changes.
    void SetEditing(bool v);

    // Stores the text without drawing it: owners repaint when they want to.
    void SetCaption(const std::string& c) override;

    void Paint() override;
    // Draws the whole field at once.
    virtual void Disegna();

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void KeyDown(int& key, TShiftState shift) override;

private:
    int EffectiveMaxLength() const { return FMaxLength > 0 ? FMaxLength : kMaxCaption; }
    void HandParentFocus();

    TImage* FOwnAlfabeto;
    TImage* FBaseAlfabeto;
    TColor FColoreSfondo = RGB(138, 150, 244);
    int FMaxLength = 0;
    bool FEditing = false;
};

}  // namespace qv
