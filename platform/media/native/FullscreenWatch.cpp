/*
 * Follows one request at a time: each call of refused either ends the watch or, while the sizes
 * differ within the grace time, leaves it running.
 */
#include "FullscreenWatch.h"

namespace media {

void FullscreenWatch::requested(double now) {
    watching_ = true;
    since_ = now;
}

bool FullscreenWatch::refused(double now, int sdlWidth, int sdlHeight, bool known, int realWidth, int realHeight) {
    if (!watching_) return false;
    if (!known || (sdlWidth == realWidth && sdlHeight == realHeight)) {
        watching_ = false;
        return false;
    }
    if (now - since_ < GRACE) return false;
    watching_ = false;
    return true;
}

}  // namespace media
