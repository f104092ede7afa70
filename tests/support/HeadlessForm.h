// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Form.h"
#include "framework/GraphicControl.h"
#include "framework/backend/headless/HeadlessBackend.h"

namespace qv::test {

// A graphic control that paints itself in one colour.
class TSwatch : public TGraphicControl {
public:
    explicit TSwatch(TComponent* owner) : TGraphicControl(owner) {}
    TColor Fill = clRed;
    void Paint() override {
        Canvas().Brush().Color = Fill;
        Canvas().FillRect(ClientRect());
    }
};

// One application on the headless backend, or on a test's own kind of it,
// for fixtures that build their form and controls themselves.
template <class Backend = THeadlessBackend>
class HeadlessApp : public ::testing::Test {
protected:
    HeadlessApp() {
        auto backend = std::make_unique<Backend>();
        hb = backend.get();
        app = std::make_unique<TApplication>(std::move(backend));
    }

    struct TFormSetup {
        int Width = 0;
        int Height = 0;
        std::optional<TColor> Color{};  // the form's own colour when unset
        TPosition Position = TPosition::poDesigned;
        std::string Name{};  // none when empty
    };

    // The main form at (0, 0) with the setup's size, shown. It is not
    // flushed: the fixture flushes once its controls are in place.
    TForm* ShowForm(const TFormSetup& setup) {
        form = app->CreateForm<TForm>();
        if (!setup.Name.empty()) form->SetName(setup.Name);
        form->SetPosition(setup.Position);
        form->SetBounds(0, 0, setup.Width, setup.Height);
        if (setup.Color) form->SetColor(*setup.Color);
        form->Show();
        return form;
    }

    // A secondary form placed by hand on the screen.
    TForm* MakeForm(const std::string& name, int left, int top, int width, int height) {
        auto* f = app->CreateForm<TForm>();
        f->SetName(name);
        f->SetPosition(TPosition::poDesigned);
        f->SetBounds(left, top, width, height);
        return f;
    }

    Backend* hb = nullptr;
    std::unique_ptr<TApplication> app;
    TForm* form = nullptr;
};

// One application on the headless backend with a shown W × H form at the
// screen's top-left, painted once.
class HeadlessForm : public HeadlessApp<> {
protected:
    static constexpr int W = 200;
    static constexpr int H = 150;
    static constexpr TColor kGround = RGB(10, 20, 30);

    HeadlessForm() {
        ShowForm({.Width = W, .Height = H, .Color = kGround, .Name = "F"});
        hb->Flush();
    }

    template <class T>
    T* Place(TWinControl* parent, const std::string& name, int left, int top, int width, int height) {
        auto* c = new T(form);
        c->SetName(name);
        c->SetParent(parent);
        c->SetBounds(left, top, width, height);
        return c;
    }

    // Back-buffer colour of the main form.
    TColor At(int x, int y) const { return PixelToColor(form->BackBuffer().Pixel(x, y)); }

    void TrackHover(TControl* c) {
        std::string n = c->Name();
        c->OnMouseEnter = [this, n](TComponent*) { log.push_back("enter " + n); };
        c->OnMouseLeave = [this, n](TComponent*) { log.push_back("leave " + n); };
    }

    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

}  // namespace qv::test
