#pragma once
// Blend modes by index, and the two that have no cairo operator (subtract and invert): their
// subtree is drawn into a layer and composited by hand.
#include <cairo.h>

#include <string>

namespace media {

class LayerBlend {
public:
    static constexpr int SUBTRACT = 8;
    static constexpr int INVERT = 9;
    // Alpha keeps the backdrop only under what is drawn: it clears what lies outside, within the
    // clip.
    static constexpr int ALPHA = 10;

    // A blend mode's index from its name ("ADD" or "BlendMode.ADD"); 0 for anything else.
    static int modeOf(const std::string& name);
    // Whether a blend mode has no cairo operator and is composited from a layer by hand.
    static bool byHand(int mode) { return mode == SUBTRACT || mode == INVERT; }
    // Composites the layer (premultiplied, as popped from a cairo group) onto what cr draws into:
    // subtract takes the layer's colour from the backdrop, invert turns the backdrop's colour over
    // by the layer's alpha. The backdrop's alpha is kept.
    static void composite(cairo_t* cr, cairo_pattern_t* layer, int mode);
};

}  // namespace media
