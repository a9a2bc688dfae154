/*
 * Sends a named sound to the current link, falling back to Audio.
 */
#include "MapStateLink.h"

#include "game/core/Audio.h"

namespace game {

void MapStateLink::sound(const runtime::String& name, double volume) {
    if (auto* link = current()) link->playSound(name, volume);
    else Audio::playSound(name, volume);
}

}  // namespace game
