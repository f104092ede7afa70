// SPDX-License-Identifier: MIT
#include "DisplayWait.h"

#include <dlfcn.h>
#include <poll.h>

// Xlib's macros (None, Status, …) stay in this file.
#include "X11Window.h"

namespace qv {

TDisplayConnection ConnectionOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Without a window, or when SDL gives no window-manager info, the connection is unknown (Fd
    // -1).
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return {};
    // On X11 Xlib's own display is kept as well, so its already-queued events can be checked.
    if (info.subsystem == SDL_SYSWM_X11) return {ConnectionNumber(info.info.x11.display), info.info.x11.display};
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    if (info.subsystem == SDL_SYSWM_WAYLAND) {
        // The library is SDL's, already loaded: looked up, not linked.
        void* lib = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        // RTLD_NOLOAD only finds a library already loaded; otherwise the connection stays unknown.
        if (!lib) return {};
        using TGetFd = int (*)(struct wl_display*);
        const auto getFd = reinterpret_cast<TGetFd>(dlsym(lib, "wl_display_get_fd"));
        const int fd = getFd ? getFd(info.info.wl.display) : -1;
        dlclose(lib);
        // No X display on Wayland, so EventsWaiting is always false there.
        return {fd, nullptr};
    }
#endif
    return {};
}

bool EventsWaiting(const TDisplayConnection& connection) {
    // QueuedAlready counts events Xlib has already read, without reading more from the connection.
    return connection.XDisplay && XEventsQueued(static_cast<Display*>(connection.XDisplay), QueuedAlready) > 0;
}

bool WaitReadable(const TDisplayConnection& connection, int timeoutMs) {
    pollfd p{connection.Fd, POLLIN, 0};
    // A timeout or a poll error gives false. A negative timeout waits with no limit, and a
    // negative Fd is ignored by poll, so it only waits out the timeout.
    return ::poll(&p, 1, timeoutMs) > 0;
}

}  // namespace qv
