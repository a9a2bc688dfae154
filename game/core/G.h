#pragma once
// Run-time globals of the exploration: the frame counter, the exploration state, the pause and the
// menu lock.
#include "Lock.h"
#include "platform/runtime/Ref.h"

namespace game {

class MapState;

class G {
public:
    // Exploration updates since start-up (counted once the start-up frames are over).
    static inline int frameCount = 0;
    // The one exploration state; it stores itself here when it is created.
    static runtime::Ref<MapState> mapState;
    // The map is paused while any window holds it: only the open windows update. Each window
    // gives back its own hold when it closes.
    static inline Lock pauseGame;
    // The in-run menu may not open (scripted sequences, floor changes, the title, messages).
    static inline Lock disableMenu;
};

}  // namespace game
