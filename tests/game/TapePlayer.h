#pragma once
// Plays an input tape (written by the back end under MEDIA_NATIVE_RECORD) back into the real game
// headless, from a fresh save folder, with the tape's seed and the tape's fixed step, and reports
// the state the run ended in: the hero's level, gold and tile, the floors reached, the story switches
// set, the inventory and equipment, and every plain field of the slot's save as read back from its
// file.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/net/SharedObject.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/SaveFields.h"
#include "game/map/MapState.h"
#include "tests/game/GameDriver.h"
#include "tests/support/SavedEnv.h"

namespace testing_game {

// The number on the tape's "seed" line ("" when it has none).
inline std::string tapeSeed(const std::string& tape) {
    std::ifstream in(tape);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("seed ", 0) == 0) return line.substr(5) == "none" ? "" : line.substr(5);
    return "";
}

// The plain fields of a save entry read back from its file, one "name=value" line each.
inline std::string savedFields(const std::string& entry) {
    auto so = framework::SharedObject::getLocal(entry);
    if (so->unreadable) return entry + " unreadable\n";
    std::string out;
    runtime::Value data(so->data);
    for (const auto* rows : {&game::SaveFields::slotScalars(), &game::SaveFields::slotTail()})
        for (const auto& f : *rows) out += entry + "." + f.name + "=" + data.field(f.name).toText() + "\n";
    return out;
}

inline std::string itemText(const runtime::Ref<game::Item>& item) {
    if (!item) return "-";
    return item->data->name.str() + " x" + std::to_string(item->amount);
}

// The state the game holds now, and what slot `slot` saved.
inline std::string runReport(int slot) {
    using game::GameData;
    std::ostringstream s;
    s << "level=" << GameData::level << "\ngold=" << GameData::gold << "\ndeepestFloor=" << GameData::deepestFloor
      << "\ncurrentFloor=" << GameData::currentFloor << "\ninCave=" << GameData::inCave << "\n";
    if (game::G::mapState && game::G::mapState->hero)
        s << "heroTile=" << game::G::mapState->hero->lev_x << "," << game::G::mapState->hero->lev_y << "\n";
    s << "switches=";
    for (std::size_t i = 0; i < GameData::gameSwitches.size(); ++i)
        if (GameData::gameSwitches[i]) s << i << " ";
    s << "\n";
    for (const auto& item : GameData::items) s << "inventory=" << itemText(item) << "\n";
    for (const auto& item : GameData::equippedItems) s << "equipped=" << itemText(item) << "\n";
    s << savedFields(std::string(game::Data::SLOT_PREFIX) + std::to_string(slot));
    return s.str();
}

// Replays `tape` into the game; `failure` says what went wrong ("" when the game ran the tape to
// its end). Answers the report of slot 0.
inline std::string playTape(const std::string& tape, const std::string& name, std::string& failure) {
    const std::string seed = tapeSeed(tape);
    SavedEnv seedKept("GLV_SEED");
    if (!seed.empty()) setenv("GLV_SEED", seed.c_str(), 1);
    setenv("MEDIA_NATIVE_REPLAY", tape.c_str(), 1);
    GameDriver d(name);
    failure = d.play();
    unsetenv("MEDIA_NATIVE_REPLAY");
    return runReport(0);
}

}  // namespace testing_game
