#pragma once
// How the compositor places a picture that cairo hands it: its 16.16 transform, source offset
// and the device pixels it reaches.
#include <cairo.h>
#include <pixman.h>

namespace media {

// The compositor's transform and source offset for a pattern whose matrix maps device to
// picture pixels, drawn over extents centred on (xc, yc); false when it could not take it.
bool compositorTransform(const cairo_matrix_t& pattern, double xc, double yc, pixman_transform_t& t, int& ix, int& iy);
// The device pixels [lo, hi) cairo composites a picture spanning p to q over along one axis;
// false when a bound falls too near a pixel centre to tell.
bool reachedPixels(double p, double q, double scale, int& lo, int& hi);

}  // namespace media
