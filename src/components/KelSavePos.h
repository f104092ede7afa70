// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/Component.h"

namespace qv {

class TForm;

// A non-visual component that makes its owning form reopen where and how it
// was left. When the form has been loaded (a form built in code calls
// NotifyLoaded() at the end of its construction) it restores the form's
// position, size and maximized state from the settings store; when the form
// destroys it, it writes them back. One that was never loaded writes nothing.
//
// The values lie under RegistryKey, or RegistryKey\RegistrySection when the
// section is not empty, named after the form: <name>_TOP, _LEFT, _WIDTH,
// _HEIGHT and _STATE (1 maximized, 0 normal), each a text holding a decimal
// integer; "0x…" reads as hexadecimal. A missing or unreadable value gives
// its default: (1, 1), 10 pixels smaller than designed, normal; so does a
// width below 100 or a height below 50. Width and height are cut to the
// screen. The position is kept as stored unless it puts the window wholly
// off the screen: then the window comes back just far enough for its top
// strip to be reached. Only a sizeable form opens maximized, and only one
// is stored as maximized.
class KelSavePos : public TComponent {
public:
    explicit KelSavePos(TComponent* owner);
    ~KelSavePos() override;

    const std::string& RegistryKey() const { return FRegistryKey; }
    void SetRegistryKey(const std::string& v) { FRegistryKey = v; }
    const std::string& RegistrySection() const { return FRegistrySection; }
    void SetRegistrySection(const std::string& v) { FRegistrySection = v; }

    void Loaded() override;

    // The integer a stored text holds: decimal with an optional sign, or
    // 0x/0X and hexadecimal digits taken as a 32-bit pattern. Nullopt for
    // anything else, or a number out of range.
    static std::optional<int> ParseStoredNumber(std::string_view text);

private:
    std::string KeyPath() const;
    void Restore();
    void Save() const;

    std::string FRegistryKey = "Software\\Quorvastel";
    std::string FRegistrySection;
    TForm* FForm = nullptr;  // recorded when the form has been loaded
};

}  // namespace qv
