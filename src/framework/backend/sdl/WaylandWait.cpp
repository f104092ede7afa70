/*
 * Finds the file descriptor of the Wayland connection behind an SDL window and waits on it with
 * poll, so the caller can sleep until events arrive and leave the reading to SDL. The descriptor
 * call is found at run time in the client library already loaded.
 */
#include "WaylandWait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

namespace qv {

int WaylandConnectionOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return -1;
    // The library is SDL's, already loaded: looked up, not linked.
    void* lib = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) return -1;
    using TGetFd = int (*)(struct wl_display*);
    const auto getFd = reinterpret_cast<TGetFd>(dlsym(lib, "wl_display_get_fd"));
    const int fd = getFd ? getFd(info.info.wl.display) : -1;
    dlclose(lib);
    return fd;
#else
    (void)window;
    return -1;
#endif
}

bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    // poll gives 0 on a timeout and -1 on an error, and both count as false.
    return ::poll(&p, 1, timeoutMs) > 0;
}

}  // namespace qv
