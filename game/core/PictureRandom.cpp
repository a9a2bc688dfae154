#include "PictureRandom.h"

#include <random>

#include "platform/runtime/RunSeed.h"

namespace game {

std::function<double()> PictureRandom::source = [] {
    static std::mt19937 source{static_cast<std::mt19937::result_type>(runtime::RunSeed::draw("game.MapState"))};
    return std::uniform_real_distribution<double>(0.0, 1.0)(source);
};

}  // namespace game
