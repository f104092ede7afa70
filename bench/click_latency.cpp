// SPDX-License-Identifier: MIT
// Click-to-screen latency of a running program's window, as the X server
// sees it: from an XTest click to the first DAMAGE event of the window that
// touches the clicked point. Any program can be measured; nothing of ours is
// linked in.
//
// Usage: qv-click-latency [options] WINDOW X,Y [X,Y ...]
//   WINDOW     the window's id (decimal or 0x hex)
//   X,Y        candidate points in window coordinates; the first one that
//              passes --colour and answers a trial click is measured
//   --clicks N     measured clicks (default 30)
//   --colour HEX   only candidates whose pixel is this RRGGBB colour
//   --dismiss      click again after each measured click, unmeasured, and
//                  wait for the window to settle (for a program that opens a
//                  chooser on a click and closes it on the next)
//   --quiet MS     quiet time at the point before each click (default 150)
// Prints one line per click ("click N: MS") and then
// "clicks N median MS p90 MS" with milliseconds to three decimals.
// Exit status 0 on success, 1 when no candidate answered, 2 on usage or X
// errors.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct TPointXY {
    int X, Y;
};

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Half the side of the square around a point that a damage must touch.
constexpr int kReach = 4;

class TClicker {
public:
    TClicker(Display* display, Window window, int damageEvent)
        : FDisplay(display), FWindow(window), FDamageEvent(damageEvent) {
        FDamage = XDamageCreate(display, window, XDamageReportRawRectangles);
        XSync(display, False);
    }
    ~TClicker() { XDamageDestroy(FDisplay, FDamage); }

    // Waits for a damage touching the point; the moment it was read, or a
    // negative value when none came before the deadline.
    double WaitDamageAt(TPointXY p, double deadline) {
        for (;;) {
            while (XPending(FDisplay)) {
                XEvent e;
                XNextEvent(FDisplay, &e);
                if (e.type != FDamageEvent + XDamageNotify) continue;
                const double at = NowMs();
                const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
                if (d.area.x <= p.X + kReach && p.X - kReach < d.area.x + d.area.width && d.area.y <= p.Y + kReach &&
                    p.Y - kReach < d.area.y + d.area.height)
                    return at;
            }
            const double left = deadline - NowMs();
            if (left <= 0) return -1;
            pollfd fd{ConnectionNumber(FDisplay), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::ceil(left)));
        }
    }

    // Waits until the point has seen no damage for quietMs, at most limitMs.
    void Settle(TPointXY p, int quietMs, int limitMs) {
        const double end = NowMs() + limitMs;
        while (NowMs() < end)
            if (WaitDamageAt(p, std::min(end, NowMs() + quietMs)) < 0) return;
    }

    void MovePointer(TPointXY p) {
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates(FDisplay, FWindow, DefaultRootWindow(FDisplay), p.X, p.Y, &rx, &ry, &child);
        XTestFakeMotionEvent(FDisplay, -1, rx, ry, CurrentTime);
        XSync(FDisplay, False);
    }

    // A left click at the pointer; the latency in ms, negative when nothing
    // touched the point within limitMs.
    double Click(TPointXY p, int limitMs) {
        const double t0 = NowMs();
        XTestFakeButtonEvent(FDisplay, 1, True, CurrentTime);
        XTestFakeButtonEvent(FDisplay, 1, False, CurrentTime);
        XFlush(FDisplay);
        const double t1 = WaitDamageAt(p, t0 + limitMs);
        return t1 < 0 ? -1 : t1 - t0;
    }

    bool HasColour(TPointXY p, unsigned long rgb) {
        XImage* image = XGetImage(FDisplay, FWindow, p.X, p.Y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return false;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return (pixel & 0xFFFFFF) == rgb;
    }

private:
    Display* FDisplay;
    Window FWindow;
    int FDamageEvent;
    Damage FDamage = 0;
};

double Percentile(std::vector<double> v, double share) {
    std::sort(v.begin(), v.end());
    // Nearest rank: the smallest value with at least that share at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: qv-click-latency [--clicks N] [--colour RRGGBB] [--dismiss] [--quiet MS] WINDOW X,Y [X,Y ...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int clicks = 30, quietMs = 150;
    bool dismiss = false, byColour = false;
    unsigned long colour = 0;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--clicks" && i + 1 < argc)
            clicks = std::atoi(argv[++i]);
        else if (a == "--quiet" && i + 1 < argc)
            quietMs = std::atoi(argv[++i]);
        else if (a == "--colour" && i + 1 < argc) {
            byColour = true;
            colour = std::strtoul(argv[++i], nullptr, 16);
        } else if (a == "--dismiss")
            dismiss = true;
        else if (a.rfind("--", 0) == 0)
            return Usage();
        else
            args.push_back(a);
    }
    if (args.size() < 2 || clicks < 1) return Usage();
    const Window window = std::strtoul(args[0].c_str(), nullptr, 0);
    std::vector<TPointXY> candidates;
    for (std::size_t i = 1; i < args.size(); ++i) {
        TPointXY p{};
        if (std::sscanf(args[i].c_str(), "%d,%d", &p.X, &p.Y) != 2) return Usage();
        candidates.push_back(p);
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "qv-click-latency: cannot open the display\n");
        return 2;
    }
    int event = 0, error = 0, testEvent = 0, testError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display, &event, &error) ||
        !XTestQueryExtension(display, &testEvent, &testError, &major, &minor)) {
        std::fprintf(stderr, "qv-click-latency: the X server lacks DAMAGE or XTEST\n");
        return 2;
    }
    int status = 0;
    {
        TClicker clicker(display, window, event);
        auto settle = [&](TPointXY p) {
            clicker.Settle(p, quietMs, 3000);
            if (dismiss) {
                clicker.Click(p, quietMs);
                clicker.Settle(p, quietMs, 3000);
            }
        };
        // A trial click picks the point: a candidate that shows nothing on a
        // click (a fixed cell) is passed over.
        const TPointXY* chosen = nullptr;
        for (const TPointXY& p : candidates) {
            if (byColour && !clicker.HasColour(p, colour)) continue;
            clicker.MovePointer(p);
            clicker.Settle(p, quietMs, 3000);
            const bool answered = clicker.Click(p, 500) >= 0;
            settle(p);
            if (answered) {
                chosen = &p;
                break;
            }
        }
        if (!chosen) {
            std::fprintf(stderr, "qv-click-latency: no candidate point answered a click\n");
            status = 1;
        } else {
            std::printf("point %d,%d\n", chosen->X, chosen->Y);
            std::vector<double> ms;
            for (int i = 1; i <= clicks; ++i) {
                const double t = clicker.Click(*chosen, 2000);
                if (t < 0) {
                    std::printf("click %d: no damage within 2000 ms\n", i);
                } else {
                    std::printf("click %d: %.3f\n", i, t);
                    ms.push_back(t);
                }
                settle(*chosen);
            }
            if (ms.empty()) {
                status = 1;
            } else {
                std::printf("clicks %zu median %.3f p90 %.3f\n", ms.size(), Median(ms), Percentile(ms, 0.9));
            }
        }
    }
    XCloseDisplay(display);
    return status;
}
