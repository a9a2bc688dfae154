/*
 * Supplies the picture choices from a generator made at its first draw, so building the source
 * during static initialisation does not touch RunSeed yet.
 */
#include "PictureRandom.h"

#include <memory>
#include <random>

#include "platform/runtime/RunSeed.h"

namespace game {

std::function<double()> PictureRandom::seeded() {
    // Copies of the function share one generator once it exists; copies taken before the first
    // draw each make their own.
    return [generator = std::shared_ptr<std::mt19937>()]() mutable {
        if (!generator)
            generator = std::make_shared<std::mt19937>(
                static_cast<std::mt19937::result_type>(runtime::RunSeed::draw("game.MapState")));
        return std::uniform_real_distribution<double>(0.0, 1.0)(*generator);
    };
}

std::function<double()> PictureRandom::source = PictureRandom::seeded();

}  // namespace game
