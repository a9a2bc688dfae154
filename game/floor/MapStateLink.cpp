#include "MapStateLink.h"

#include "game/core/Audio.h"
#include "game/core/G.h"
#include "game/map/MapState.h"

namespace game {

MapStateLink* MapStateLink::current() { return dynamic_cast<MapStateLink*>(G::mapState.get()); }

void MapStateLink::sound(const runtime::String& name, double volume) {
    if (auto* link = current()) link->playSound(name, volume);
    else Audio::playSound(name, volume);
}


}  // namespace game
