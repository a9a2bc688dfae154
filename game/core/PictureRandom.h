#pragma once
// The uniform [0, 1) source of every picture choice (floor details, rain, lightning); tests
// replace it.
#include <functional>

namespace game {

class PictureRandom {
public:
    static std::function<double()> source;
};

}  // namespace game
