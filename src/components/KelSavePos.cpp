// SPDX-License-Identifier: MIT
#include "KelSavePos.h"

#include <algorithm>
#include <cstdint>

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/SettingsStore.h"

namespace qv {

namespace {

// A window position the desktop can hold (X keeps 16 bits): a stored one
// beyond it would wrap around or overflow the arithmetic on it.
constexpr int kFarthest = 32767;
// The smallest stored size taken: room for a title and a little of what the
// window holds. Smaller reads as missing, so a window once squeezed to a
// sliver does not come back as one.
constexpr int kMinWidth = 100;
constexpr int kMinHeight = 50;
// What must lie on the screen of a window brought back from beyond it: its
// top strip, as high as a title bar and wide enough to take with the mouse.
constexpr int kReachWidth = 100;
constexpr int kReachHeight = 24;

// Only a sizeable window grows to the screen: the desktop holds the others
// to their size.
bool CanMaximize(const TForm& form) { return form.BorderStyle() == TFormBorderStyle::bsSizeable; }

// A window wholly off the screen moves the least that puts its top strip on
// it; one that shows at all stays where it is.
TPoint Reachable(int left, int top, int width, int height, TPoint screen) {
    if (!Bounds(left, top, width, height).Intersect({0, 0, screen.X, screen.Y}).IsEmpty()) return {left, top};
    const int grip = std::min(width, kReachWidth);
    return {std::clamp(left, grip - width, std::max(grip - width, screen.X - grip)),
            std::clamp(top, 0, std::max(0, screen.Y - kReachHeight))};
}

}  // namespace

KelSavePos::KelSavePos(TComponent* owner) : TComponent(owner) {}

KelSavePos::~KelSavePos() {
    if (FForm) Save();
}

std::optional<int> KelSavePos::ParseStoredNumber(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::uint64_t value = 0;
        for (char ch : text.substr(2)) {
            int digit;
            if (ch >= '0' && ch <= '9')
                digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                digit = ch - 'A' + 10;
            else
                return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFu) return std::nullopt;
        }
        return static_cast<int>(static_cast<std::uint32_t>(value));
    }
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int>(value);
}

std::string KelSavePos::KeyPath() const {
    return FRegistrySection.empty() ? FRegistryKey : FRegistryKey + "\\" + FRegistrySection;
}

void KelSavePos::Loaded() {
    TComponent::Loaded();
    // Only a form can be placed; with any other owner the component rests.
    auto* form = dynamic_cast<TForm*>(Owner());
    if (!form || FForm) return;
    FForm = form;
    Restore();
}

void KelSavePos::Restore() {
    TSettingsStore store;
    const bool open = store.OpenKey(KeyPath(), false);
    const std::string& name = FForm->Name();
    // A missing value, one of another type than text, or a text that is no
    // number reads as the default, and the other values are still read.
    auto read = [&](const char* suffix, int fallback) {
        if (!open) return fallback;
        const auto text = store.TryReadString(name + suffix);
        return text ? ParseStoredNumber(*text).value_or(fallback) : fallback;
    };
    int top = std::clamp(read("_TOP", 1), -kFarthest, kFarthest);
    int left = std::clamp(read("_LEFT", 1), -kFarthest, kFarthest);
    const int designedWidth = FForm->Width() - 10, designedHeight = FForm->Height() - 10;
    int width = read("_WIDTH", designedWidth);
    int height = read("_HEIGHT", designedHeight);
    if (width < kMinWidth) width = designedWidth;
    if (height < kMinHeight) height = designedHeight;
    const bool maximized = read("_STATE", 0) != 0 && CanMaximize(*FForm);
    store.CloseKey();

    if (Application) {
        const TPoint screen = Application->Backend().ScreenSize();
        width = std::min(width, screen.X);
        height = std::min(height, screen.Y);
        const TPoint place = Reachable(left, top, width, height, screen);
        left = place.X;
        top = place.Y;
    }
    // A form designed smaller than 10 pixels still is one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The stored place is the form's, not one chosen when it is first shown.
    FForm->SetPosition(TPosition::poDesigned);
    FForm->SetBounds(left, top, width, height);
    FForm->SetWindowState(maximized ? TWindowState::wsMaximized : TWindowState::wsNormal);
}

void KelSavePos::Save() const {
    // Runs in a destructor: values the store cannot take are lost quietly.
    try {
        TSettingsStore store;
        if (!store.OpenKey(KeyPath(), true)) return;
        const std::string& name = FForm->Name();
        if (FForm->WindowState() == TWindowState::wsMaximized && CanMaximize(*FForm)) {
            // The normal placement stored last time stays for the restore.
            store.WriteString(name + "_STATE", "1");
        } else {
            store.WriteString(name + "_STATE", "0");
            store.WriteString(name + "_TOP", std::to_string(FForm->Top()));
            store.WriteString(name + "_LEFT", std::to_string(FForm->Left()));
            store.WriteString(name + "_WIDTH", std::to_string(FForm->Width()));
            store.WriteString(name + "_HEIGHT", std::to_string(FForm->Height()));
        }
        store.CloseKey();
    } catch (...) {
    }
}

}  // namespace qv
