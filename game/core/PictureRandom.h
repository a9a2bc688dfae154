#pragma once
// The uniform [0, 1) source of every picture choice (floor details, rain, lightning); tests
// replace it.
#include <functional>

namespace game {

class PictureRandom {
public:
    static std::function<double()> source;
    // A source of its own seeded at its first draw from the run's seed, as the process starts with.
    static std::function<double()> seeded();
};

}  // namespace game
