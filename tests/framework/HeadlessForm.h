/*
 * Builds a gtest fixture around one application on the headless backend, with a main form shown at
 * the screen's top-left in a fixed size and ground colour. Place adds controls owned by the main
 * form, MakeForm adds further forms, and At reads the main form's back-buffer colour. TrackHover
 * and TakeLog record and drain mouse enter and leave events. The application owns the backend; hb
 * is a non-owning pointer to it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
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

// One application on the headless backend with a shown W × H form at the
// screen's top-left, painted once.
class HeadlessForm : public ::testing::Test {
protected:
    static constexpr int W = 200;
    static constexpr int H = 150;
    static constexpr TColor kGround = RGB(10, 20, 30);

    HeadlessForm() {
        auto backend = std::make_unique<THeadlessBackend>();
        // The pointer is taken before the move, because std::move leaves the unique_ptr empty.
        hb = backend.get();
        app = std::make_unique<TApplication>(std::move(backend));
        form = app->CreateForm<TForm>();
        form->SetName("F");
        form->SetPosition(TPosition::poDesigned);
        form->SetBounds(0, 0, W, H);
        form->SetColor(kGround);
        form->Show();
        // Flushing here puts the first paint into the back buffer before any test reads pixels.
        hb->Flush();
    }

    template <class T>
    T* Place(TWinControl* parent, const std::string& name, int left, int top, int width, int height) {
        // The owner is always the main form, whatever parent is given; the parent only decides
        // where the control sits.
        auto* c = new T(form);
        c->SetName(name);
        c->SetParent(parent);
        c->SetBounds(left, top, width, height);
        return c;
    }

    // A secondary form placed by hand on the screen.
    TForm* MakeForm(const std::string& name, int left, int top, int width, int height) {
        auto* f = app->CreateForm<TForm>();
        f->SetName(name);
        f->SetPosition(TPosition::poDesigned);
        f->SetBounds(left, top, width, height);
        // The form is returned unshown, so the caller must show it.
        return f;
    }

    // Back-buffer colour of the main form.
    TColor At(int x, int y) const { return PixelToColor(form->BackBuffer().Pixel(x, y)); }

    void TrackHover(TControl* c) {
        std::string n = c->Name();
        // The name is captured by value, so entries keep the name the control had when tracking
        // began.
        c->OnMouseEnter = [this, n](TComponent*) { log.push_back("enter " + n); };
        c->OnMouseLeave = [this, n](TComponent*) { log.push_back("leave " + n); };
    }

    // Each call returns the events since the previous call and leaves the log empty.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    THeadlessBackend* hb = nullptr;
    std::unique_ptr<TApplication> app;
    TForm* form = nullptr;
    std::vector<std::string> log;
};

}  // namespace qv::test
