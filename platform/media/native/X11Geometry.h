#pragma once
// The size an X11 window really has, asked of the X server (SDL keeps the size it expects).
#include <SDL.h>

namespace media {

class X11Geometry {
public:
    // False when the window is not an X11 one or the server cannot tell.
    static bool windowSize(SDL_Window* window, int& width, int& height);
};

}  // namespace media
