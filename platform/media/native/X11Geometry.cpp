/*
 * Asks the X server itself for a window's size, using the display and window handles SDL reports.
 * It answers false, leaving width and height untouched, on other video systems or when any step
 * fails.
 */
#include "X11Geometry.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace media {

namespace {
#if defined(SDL_VIDEO_DRIVER_X11)
using GetGeometry = int (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);

// Xlib's XGetGeometry from the copy SDL loaded; not linked, so a program without X needs no Xlib.
GetGeometry getGeometry() {
    static GetGeometry fn = [] {
        // RTLD_NOLOAD only finds a library already in the process. The result is kept, even null,
        // so the first call must come after SDL has loaded Xlib.
        void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        return lib ? reinterpret_cast<GetGeometry>(dlsym(lib, "XGetGeometry")) : nullptr;
    }();
    return fn;
}
#endif
}  // namespace

bool X11Geometry::windowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    GetGeometry get = getGeometry();
    if (!get) return false;
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!get(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace media
