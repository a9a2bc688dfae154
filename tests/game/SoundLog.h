#pragma once
// A sound front end that keeps the names of the sounds played instead of playing them; install
// it as engine::EngG::sound.
#include <string>
#include <vector>

#include "engine/system/EngSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"

namespace testing_game {

class SoundLog : public engine::SoundFrontEnd {
public:
    std::vector<std::string> played;
    runtime::Ref<engine::EngSound> play(const runtime::String& name, double, bool, bool,
                                        runtime::Ref<runtime::Function>) override {
        played.push_back(name.str());
        return nullptr;
    }
};

}  // namespace testing_game
