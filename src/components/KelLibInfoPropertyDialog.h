// SPDX-License-Identifier: MIT
#pragma once

#include "framework/Form.h"

namespace qv {

class TButton;
class TLabel;
class TMemo;

// The catalogue's information window: the help text of the selected
// function above its source listing, read from the two exchange files of
// KelLib each time it is shown, and "Copia" to put the listing on the
// clipboard. Escape closes it.
class TKelLibInfoPropertyDialog : public TForm {
public:
    explicit TKelLibInfoPropertyDialog(TComponent* owner);

    TLabel* Label1 = nullptr;
    TMemo* Testo = nullptr;
    TLabel* Label3 = nullptr;
    TButton* Copia = nullptr;
    TMemo* Sorgente = nullptr;

    // Loads Testo from the help file and Sorgente from the listing file; a
    // missing file leaves its memo empty.
    void FormShow(TComponent* Sender);
    // Selects the whole listing and copies it to the clipboard.
    void CopiaClick(TComponent* Sender);

    void KeyDown(int& key, TShiftState shift) override;
};

}  // namespace qv
