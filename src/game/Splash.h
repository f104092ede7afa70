// SPDX-License-Identifier: MIT
#pragma once

#include "GameAssets.h"
#include "framework/Form.h"
#include "framework/Image.h"
#include "framework/Timer.h"

namespace qv {

// The round window shown for four seconds at start; it then runs the game
// window modally above itself and closes, ending the program, when the game
// window closes.
class TFrmSplash : public TForm {
public:
    TFrmSplash(TComponent* owner, const TGameAssets& assets);

    TImage* Image1;
    TTimer* Timer1;
    // The window its timer shows; set by the program entry.
    TForm* GameForm = nullptr;

    void FormCreate(TComponent* Sender);
    void Timer1Timer(TComponent* Sender);
    // The 720 vertices of the disc that shapes the window.
    static std::vector<TPoint> DiscVertices(int width, int height);
};

}  // namespace qv
