// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "Geometry.h"

namespace qv {

class TBitmap;
class TForm;

// Forms drawn inside another form's window instead of in windows of their
// own: a message box over a full-screen game on a desktop that would place a
// window of its own anywhere, or never give the keyboard back to the game.
// The host's picture shows them on top, in the order they came; the pointer
// over one is its own.
class TInsetForms {
public:
    // Puts the form over its host, above those already there.
    void Add(TForm& form, TForm& host);
    // Takes the form away; returns the area of its host's picture it
    // covered (empty when it was not inset).
    TRect Remove(const TForm& form);
    // The form moved or changed size: returns the host area it covered
    // before, and covers the new one.
    TRect Moved(const TForm& form);
    // The host is going: so are the forms inset in it.
    void DropHost(const TForm& host);

    TForm* HostOf(const TForm& form) const;
    bool Hosts(const TForm& host) const;
    // Where an inset form shows in its host's picture.
    TRect PlaceOf(const TForm& form) const;
    // The topmost inset form over a point of the host's picture.
    TForm* At(const TForm& host, TPoint p) const;
    // Copies an area of the host's back buffer, with the inset forms that
    // cover it on top, into the same area of the picture (a copy of the
    // host's whole back buffer when it is not of its size).
    void Compose(const TForm& host, const TRect& area, TBitmap& picture) const;

private:
    struct TInset {
        TForm* Form;
        TForm* Host;
        TRect Place;
    };
    static TRect PlaceIn(const TForm& form, const TForm& host);
    std::vector<TInset> FInsets;  // bottom first
};

}  // namespace qv
