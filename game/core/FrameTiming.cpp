/*
 * Reads Game::frameRate at each call, so timings follow a rate change at once.
 */
#include "FrameTiming.h"

#include "game/core/Game.h"

namespace game {

template <class T>
int FrameTiming<T>::rate() {
    return Game::frameRate;
}

template class FrameTiming<int>;
template class FrameTiming<double>;

}  // namespace game
