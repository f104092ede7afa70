// SPDX-License-Identifier: MIT
#include "KelLibInfoPropertyDialog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "KelLib.h"
#include "framework/Button.h"
#include "framework/Label.h"
#include "framework/Memo.h"

namespace qv {

namespace {

// The whole file, or nothing when it is missing or not a plain file.
std::string ReadWhole(const std::string& path) {
    std::string data;
    if (path.empty()) return data;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return data;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char block[65536];
        ssize_t n;
        while ((n = read(fd, block, sizeof block)) > 0) data.append(block, static_cast<std::size_t>(n));
    }
    close(fd);
    return data;
}

template <class T>
T* Place(TForm* form, const char* name, int left, int top, int width, int height) {
    auto* c = new T(form);
    c->SetName(name);
    c->SetParent(form);
    c->SetBounds(left, top, width, height);
    c->SetFont(form->Font());
    return c;
}

// A label as large as its caption needs, and no smaller than its place.
TLabel* PlaceLabel(TForm* form, const char* name, int left, int top, int width, int height, const char* caption) {
    auto* label = Place<TLabel>(form, name, left, top, width, height);
    label->SetCaption(caption);
    label->SetBounds(left, top, std::max(width, form->Font().TextWidth(caption)),
                     std::max(height, form->Font().TextHeight()));
    return label;
}

}  // namespace

TKelLibInfoPropertyDialog::TKelLibInfoPropertyDialog(TComponent* owner) : TForm(owner) {
    SetName("KelLibInfoPropertyDialog");
    SetCaption("Informazioni sulla funzione");
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetColor(clBtnFace);
    SetKeyPreview(true);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    // A client area with the controls' 8-pixel margin all round; framed, the
    // window is about 667 x 478.
    SetBounds(410, 326, 657, 457);

    Label1 = PlaceLabel(this, "Label1", 8, 8, 58, 13, "Descrizione:");
    Testo = Place<TMemo>(this, "Testo", 8, 24, 641, 169);
    Label3 = PlaceLabel(this, "Label3", 8, 200, 46, 13, "Sorgente:");
    Copia = Place<TButton>(this, "Copia", 120, 196, 75, 17);
    Copia->SetCaption("Copia");
    Sorgente = Place<TMemo>(this, "Sorgente", 8, 216, 641, 233);
    // Help lines and source lines wider than the box wrap; longer texts scroll.
    for (TMemo* memo : {Testo, Sorgente}) {
        memo->SetWordWrap(true);
        memo->SetScrollBars(TScrollStyle::ssVertical);
    }

    OnShow = [this](TComponent* Sender) { FormShow(Sender); };
    Copia->OnClick = [this](TComponent* Sender) { CopiaClick(Sender); };
}

void TKelLibInfoPropertyDialog::FormShow(TComponent*) {
    Testo->SetText(ReadWhole(KelLib::HelpFilePath()));
    Sorgente->SetText(ReadWhole(KelLib::SourceFilePath()));
    SetActiveControl(Sorgente);
}

void TKelLibInfoPropertyDialog::CopiaClick(TComponent*) {
    Sorgente->SelectAll();
    Sorgente->CopyToClipboard();
}

void TKelLibInfoPropertyDialog::KeyDown(int& key, TShiftState shift) {
    TForm::KeyDown(key, shift);
    if (key == VK_ESCAPE) {
        key = 0;
        Close();
    }
}

}  // namespace qv
