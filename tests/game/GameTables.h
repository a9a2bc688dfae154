#pragma once
// Test set-up shared by the game's scene tests: the tables read once per process, and a save
// folder of the test program's own.
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <unistd.h>

#include <gtest/gtest.h>

#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/floor/TiledMap.h"
#include "game/floor/ZoneData.h"
#include "game/data/NPCData.h"
#include "platform/system/FileWriter.h"

namespace testing_game {

// The map files, item, monster and dialogue tables, the game's statics and the zone table.
inline void loadGameTablesOnce() {
    static bool loaded = false;
    if (loaded) return;
    game::TiledMap::createMaps();
    game::ItemData::createItems();
    game::MonsterData::createMonsters();
    game::NPCData::createNPCs();
    game::GameData::initializeStaticStuff();
    game::ZoneData::setZones();
    loaded = true;
}

// The save folders `useOwnSaveFolder` made in this process. A forked child inherits the list but
// leaves its parent's folders alone.
struct OwnSaveFolders {
    std::set<std::string> folders;
    ~OwnSaveFolders() { removeMine(); }
    void removeMine() {
        std::error_code ignored;
        std::string mine = "-";
        mine += std::to_string(getpid());
        for (const std::string& f : folders)
            if (f.ends_with(mine)) std::filesystem::remove_all(f, ignored);
    }
    static OwnSaveFolders& get() {
        static OwnSaveFolders made;
        return made;
    }
};

// Points XDG_DATA_HOME at a fresh folder under the test temp folder named after `name`, emptied
// of what an earlier test of the same program saved there and removed when the process ends (a
// process that leaves by _exit calls OwnSaveFolders::get().removeMine() first). The saves still
// being written by the writer's thread are finished first, so none lands in the folder as it goes.
inline void useOwnSaveFolder(const std::string& name) {
    sys::FileWriter::get().waitFor();
    const std::string data = ::testing::TempDir() + name + "-" + std::to_string(getpid());
    OwnSaveFolders::get().folders.insert(data);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
}

}  // namespace testing_game
