#pragma once
// The tests' one fake floor as a slot save sees it: a real floor's cells when one is given, else
// the tiles a test sets (every other tile an empty floor tile), and counters the test sets.
#include <map>
#include <utility>

#include "game/data/DataFloor.h"
#include "game/floor/MapData.h"

class FakeDataFloor : public game::DataFloor {
public:
    Tile tile(int i, int j) override {
        if (floor) return floor->saveTile(i, j);
        auto it = tiles.find({i, j});
        return it == tiles.end() ? Tile{} : it->second;
    }
    bool secretRevealed() override { return revealed; }
    int heroX() override { return hero.first; }
    int heroY() override { return hero.second; }
    int sorcererPhase() override { return phase; }
    int numFloorObjects() override { return floor ? floor->numFloorObjects : numObjects; }
    int foundFloorObjects() override { return found; }

    game::MapData* floor = nullptr;
    std::map<std::pair<int, int>, Tile> tiles;
    bool revealed = true;
    std::pair<int, int> hero{5, 7};
    int phase = 2;
    int numObjects = 12;
    int found = 4;
};
