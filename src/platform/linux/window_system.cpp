// The X connection behind an SDL window.
#include "platform/linux/window_system.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

// Asks SDL for the window's native handles and returns the X connection's descriptor, or -1 when
// SDL lacks X11 support or runs another driver.
int WindowSystemDescriptor(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the structure, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        return XConnectionNumber(info.info.x11.display);
    }
#else
    (void)window;
#endif
    return -1;
}

}  // namespace platform
