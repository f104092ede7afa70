// SPDX-License-Identifier: MIT
// Kel_Editor: the bitmap-alphabet text field, and the game's image-strip
// stamp beside it, both drawn from the game's own artwork.
#include <string>

#include "GalleryPage.h"
#include "Pages.h"
#include "components/KelEditorGraph.h"
#include "components/KelSudoku.h"
#include "framework/Bitmap.h"
#include "framework/Image.h"
#include "framework/Png.h"

using namespace qv;

namespace gallery {

namespace {

// The game's artwork as the build draws it; a gallery started elsewhere
// says so instead of showing empty controls.
bool LoadArt(TGalleryPage& page, const char* name, TBitmap& into) {
    const TPngResult r = LoadPng(std::string(QV_GALLERY_ASSET_DIR) + "/" + name, into);
    if (!r) page.Note("Artwork not found: " + r.Error);
    return static_cast<bool>(r);
}

// Background of the game's new-game fields (0x00BBGGRR).
constexpr TColor kFieldGround = static_cast<TColor>(10000021);

}  // namespace

void AddTextFields(TGalleryPage& page) {
    page.Section("KelEditorGraph: point at a field, click it and type; Enter ends, Backspace and Delete erase");
    TBitmap capitals;
    if (!LoadArt(page, "capitals.png", capitals)) return;
    // The strip lives in a hidden image the fields share, as on the game's panel.
    auto* strip = page.Put<TImage>(0, 0, capitals.Width(), capitals.Height());
    strip->SetPicture(capitals);
    strip->SetVisible(false);
    struct TField {
        int Width;
        const char* Text;
        int MaxLength;
        const char* Caption;
    } fields[] = {
        {433, "QUORVASTEL", 0, "Up to 255 characters"},
        {177, "42", 6, "MaxLength 6"},
        {265, "Percentual", 0, "Small letters show as capitals"},
    };
    for (const TField& f : fields) {
        auto* field = page.Place<KelEditorGraph>(f.Width, 35, f.Caption);
        field->SetBaseAlfabeto(strip);
        field->SetColoreSfondo(kFieldGround);
        field->SetMaxLength(f.MaxLength);
        field->SetCaption(f.Text);
    }
}

void AddSudokuStamps(TGalleryPage& page) {
    page.Section("KelSudoku: the board's cell stamp; left click counts the digit up, right click down");
    TBitmap cell, blue, red, green, alphabet;
    if (!LoadArt(page, "cell.png", cell) || !LoadArt(page, "digits-blue.png", blue) ||
        !LoadArt(page, "digits-red.png", red) || !LoadArt(page, "digits-green.png", green) ||
        !LoadArt(page, "alphabet.png", alphabet))
        return;
    struct TStamp {
        int Stato;
        int Valore;
        const char* Caption;
    } stamps[] = {
        {0, 0, "Stato 0: blank, no digit"},
        {1, 5, "Stato 1: given"},
        {2, 7, "Stato 2: open"},
        {3, 3, "Stato 3: marked"},
        {4, 9, "Stato 4: shows only when stamped"},
    };
    for (const TStamp& s : stamps) {
        auto* stamp = page.Place<KelSudoku>(KelSudoku::CellSize, KelSudoku::CellSize, s.Caption);
        stamp->SetImmagine0(cell);
        stamp->SetImmaginiBlu(blue);
        stamp->SetImmaginiRosse(red);
        stamp->SetImmaginiVerdi(green);
        stamp->SetStato(s.Stato);
        stamp->SetValore(s.Valore);
        stamp->OnMouseDown = [&page, stamp](TComponent*, TMouseButton button, TShiftState, int, int) {
            if (button == TMouseButton::mbMiddle) return;
            const int step = button == TMouseButton::mbRight ? 9 : 1;
            stamp->SetValore((stamp->Valore() + step) % 10);
            page.Report("KelSudoku Valore " + std::to_string(stamp->Valore()));
        };
    }

    // The text mode: a stamp spells its Testo from the alphabet strip into
    // a picture as wide as the text.
    KelSudoku speller(nullptr);
    speller.SetAlfabeto(alphabet);
    speller.SetAlfabetoScritta(TBitmap(alphabet.Width(), alphabet.Height()));
    speller.SetTesto("Quorvastel 1.00");
    TBitmap& text =
        page.Picture(speller.Spazio(), KelSudoku::TextHeight, "Testo \"Quorvastel 1.00\", CopiaImmagineScritta");
    speller.CopiaImmagineScritta(text.Canvas());
}

}  // namespace gallery
