#pragma once
// What the real game plays, read from the engine's sound front end as the game left it: the
// effects playing now, by the game's short names, and which of them began since the last look.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/EngG.h"
#include "engine/system/EngSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "game/core/Audio.h"

namespace testing_game {

// The engine's sounds playing the effect `name` now.
inline std::vector<const engine::EngSound*> effectPlaying(const std::string& name) {
    std::vector<const engine::EngSound*> out;
    auto& front = engine::EngG::sound;
    if (!front) return out;
    const auto sound = front->cache(game::Audio::resolvePath(runtime::String(name)));
    for (int i = 0; i < front->list->length; ++i)
        if (auto* s = front->soundAt(i); s && s->exists && s->get_playing() && s->_sound == sound) out.push_back(s);
    return out;
}

// Watches effects by name: each look tells whether one of them began playing since the last.
class EffectStarts {
public:
    explicit EffectStarts(std::vector<std::string> names) : names_(std::move(names)) {}

    // The names among those watched whose playing began since the last look.
    std::vector<std::string> look() {
        std::vector<std::string> began;
        std::vector<const engine::EngSound*> now;
        for (const auto& name : names_)
            for (const auto* s : effectPlaying(name)) {
                now.push_back(s);
                if (std::find(playing_.begin(), playing_.end(), s) == playing_.end()) began.push_back(name);
            }
        playing_ = now;
        return began;
    }

private:
    std::vector<std::string> names_;
    std::vector<const engine::EngSound*> playing_;
};

}  // namespace testing_game
