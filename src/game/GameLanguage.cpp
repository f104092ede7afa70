// SPDX-License-Identifier: MIT
#include "GameLanguage.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace qv {

namespace {

// A locale or LANGUAGE entry names its language before any territory,
// codeset or modifier: "it" in "it_IT.UTF-8@euro".
std::string_view LanguageCode(std::string_view name) { return name.substr(0, name.find_first_of("_.@")); }

bool IsCLocale(std::string_view name) {
    std::string_view code = LanguageCode(name);
    return code == "C" || code == "POSIX";
}

// Italian or English for a name of either, nothing for other languages.
std::optional<TLanguage> KnownLanguage(std::string_view name) {
    std::string_view code = LanguageCode(name);
    if (code == "it") return TLanguage::Italian;
    if (code == "en" || IsCLocale(name)) return TLanguage::English;
    return std::nullopt;
}

}  // namespace

TLanguage LanguageFromEnvironment(const TEnvironmentLookup& lookup) {
    // An empty value counts as unset, as gettext has it.
    auto value = [&](const char* name) -> std::string_view {
        const char* v = lookup(name);
        return v ? v : "";
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = value(name);
        if (!locale.empty()) break;
    }
    if (IsCLocale(locale)) return TLanguage::English;

    std::string_view preferences = value("LANGUAGE");
    if (!preferences.empty()) {
        while (true) {
            std::size_t colon = preferences.find(':');
            if (auto known = KnownLanguage(preferences.substr(0, colon))) return *known;
            if (colon == std::string_view::npos) break;
            preferences.remove_prefix(colon + 1);
        }
        return TLanguage::English;
    }
    return LanguageCode(locale) == "it" ? TLanguage::Italian : TLanguage::English;
}

TLanguage LanguageFromEnvironment() {
    return LanguageFromEnvironment([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace qv
