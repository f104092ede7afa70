// SPDX-License-Identifier: MIT
#include "Splash.h"

#include <cmath>

namespace qv {

TFrmSplash::TFrmSplash(TComponent* owner, const TGameAssets& assets) : TForm(owner) {
    SetName("FrmSplash");
    SetBorderStyle(TFormBorderStyle::bsNone);
    SetPosition(TPosition::poScreenCenter);
    // A helper: the game window is the program's one entry in the taskbar.
    SetShowInTaskbar(false);
    SetBounds(0, 0, 522, 499);
    SetColor(clWhite);

    Image1 = CreateControl<TImage>(this, this, "Image1", 22, 10, 476, 476);
    Image1->SetPicture(assets.Splash);

    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetInterval(4000);
    Timer1->OnTimer = [this](TComponent* s) { Timer1Timer(s); };
    Timer1->SetEnabled(true);

    OnCreate = [this](TComponent* s) { FormCreate(s); };
}

std::vector<TPoint> TFrmSplash::DiscVertices(int width, int height) {
    int cx = width / 2, cy = height / 2, r = width / 2 - 24;
    std::vector<TPoint> points;
    points.reserve(720);
    for (int k = 0; k < 720; ++k) {
        double theta = k * 0.5 * M_PI / 180.0;
        points.push_back({static_cast<int>(cx + r * std::cos(theta)), static_cast<int>(cy + r * std::sin(theta))});
    }
    return points;
}

void TFrmSplash::FormCreate(TComponent*) { SetWindowRegion(TRegion::FromPolygon(DiscVertices(Width(), Height()))); }

void TFrmSplash::Timer1Timer(TComponent*) {
    Timer1->SetEnabled(false);
    // Out of sight while the game shows, so that a window switcher, a taskbar
    // or a change of workspace can only lead back to the game.
    Hide();
    // And for good: the medallion's pixels and the window's go before the
    // game window's come.
    Image1->SetPicture(TBitmap());
    DestroyHandle();
    // The program ends with the game window.
    if (GameForm)
        GameForm->ShowModal([this](int) { Close(); });
    else
        Close();
}

}  // namespace qv
