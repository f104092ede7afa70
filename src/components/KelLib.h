// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Component.h"

namespace qv {

// The catalogue's entries: the functions of KelLibrary, and a sample of
// reading a text file with them.
enum class TFunzione : uint8_t {
    Rtrim,
    Ltrim,
    Substr,
    Mettispazi,
    NumToStr,
    StrToNum,
    CreaDirMultipla,
    CopiaFile,
    TrayWindow,
    CambiaRisoluzione,
    LetturaDaFile
};

// Documents the functions of KelLibrary: pick one in Funzione and the
// component holds its source listing, one line per item, and for Rtrim,
// Ltrim and Substr a help text. The listing and the help go through two
// exchange files, "KelLibreriaSorgente.txt" and "KelLibreriaHelp.txt", in the
// user's own folder $XDG_CACHE_HOME/quorvastel/ (~/.cache/quorvastel/ by
// default, owner-only), which the information dialog shows.
class KelLib : public TComponent {
public:
    static constexpr const char* kSourceFileName = "KelLibreriaSorgente.txt";
    static constexpr const char* kHelpFileName = "KelLibreriaHelp.txt";

    // Starts at Ltrim without writing anything.
    explicit KelLib(TComponent* owner);
    // Deletes the two exchange files.
    ~KelLib() override;

    TFunzione Funzione() const { return FFunzione; }
    // A different entry writes both exchange files and reads the listing
    // back into SorgenteFunzione; the same entry does nothing. When the
    // listing file cannot be written, SorgenteFunzione keeps its lines.
    void SetFunzione(TFunzione f);
    const std::vector<std::string>& SorgenteFunzione() const { return FSorgenteFunzione; }
    // The names of the eleven entries in TFunzione order.
    const std::vector<std::string>& ElencoFunzioni() const { return FElencoFunzioni; }
    void AggiornaElencoFunzioni();

    // Writes the exchange files for the current entry and shows the
    // information dialog over the running application, modally: the call
    // returns at once, the windows beneath take no input until the dialog
    // closes, and then closed (if given) runs. Without an application or a
    // display it only writes the files, and closed runs in the loop's next
    // pass.
    void ShowInfo();
    void ShowInfo(std::function<void()> closed);

    // The name of an entry, as in ElencoFunzioni.
    static std::string NomeFunzione(TFunzione f);
    // The listing and the help lines of an entry, without going through
    // the files.
    static std::vector<std::string> Listing(TFunzione f);
    static std::vector<std::string> Help(TFunzione f);

    // Where the exchange files live; empty when no home folder is known.
    static std::string ExchangeFolder();
    static std::string SourceFilePath();
    static std::string HelpFilePath();

private:
    void Refresh();

    TFunzione FFunzione = TFunzione::Ltrim;
    std::vector<std::string> FSorgenteFunzione;
    std::vector<std::string> FElencoFunzioni;
};

}  // namespace qv
