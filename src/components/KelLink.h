// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "framework/GraphicControl.h"

namespace qv {

// A label that shows a web or mail address as an underlined link, sizes
// itself to its text, turns red and changes its frame while the pointer is
// over it, and hands the address to the desktop's opener when the left
// button goes down on it.
//
// The text shown is the address in lower case without a leading "mailto:",
// "http://" or "http:\\"; the address opened is Link exactly as stored.
// Frame styles (TipoBordo), with the pointer outside / over / over and
// pressed: 1 black box / light box / light box; 2 raised always; 3 raised /
// sunken / sunken; 4 none / raised / sunken.
class KelLink : public TGraphicControl {
public:
    static constexpr int MaxLinkLength = 255;

    explicit KelLink(TComponent* owner);

    const std::string& Link() const { return FLink; }
    // Keeps at most MaxLinkLength characters; sizes the control to the raw
    // address, then draws.
    void SetLink(const std::string& v);
    bool Bordo() const { return FBordo; }
    void SetBordo(bool v);
    int TipoBordo() const { return FTipoBordo; }
    // A style outside 1 to 4 becomes 1.
    void SetTipoBordo(int v);
    // The pointer is over the link; Pressed tells whether the left button
    // holds it down.
    bool Hovered() const { return Hover(); }

    // The text the control shows for an address.
    static std::string DisplayText(const std::string& link);

    void Paint() override;
    // Draws the control now, sized to its text (width + 7, height + 4).
    virtual void Disegna();
    // Opens Link with the desktop's default handler.
    void Esegui();

    // Enter and leave raise OnMouseEnter and OnMouseLeave; none of the four
    // does anything while the control is disabled. A left press opens the
    // link; presses raise no OnMouseDown or OnMouseUp.
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    // Colour and frame follow the pointer and the left button.
    void PointerStateChanged(TPointerState) override { Disegna(); }

private:
    void DrawFrame(TCanvas& c, int w, int h) const;

    bool FBordo = true;
    int FTipoBordo = 1;
    std::string FLink = "https://example.org/quorvastel";
};

}  // namespace qv
