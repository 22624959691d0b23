#pragma once
// The window system's side of an SDL window, kept apart because its headers define names that
// clash with the station's own.
struct SDL_Window;

namespace platform {

// The descriptor of the connection to the window system (the X server) that turns readable
// when it has events for the window; -1 when the window system has no such descriptor.
int WindowSystemDescriptor(SDL_Window* window);

}  // namespace platform
