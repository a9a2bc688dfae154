// Golden floors: what generation makes for 100 seeds and every floor 1 to 100 — each cell as the
// slot save records it (walls, holes, hidden cells, fake walls, fog, the object with its kind,
// monster, gem, chest item and gold), the start point and the stairs — reduced to a digest a
// floor and compared with golden-floors.txt. A difference names the seed and the floor, and the
// first one of a test draws that floor as text beside the recorded digest and the new one.
//
// To record the digests again on purpose (a change meant to alter the floors):
//   GLV_WRITE_GOLDEN_FLOORS=1 build/test/bin/game_tests --gtest_filter='Seeds/GoldenFloors.*'
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ObjectFixture.h"
#include "game/floor/Tile.h"
#include "game/floor/TileObject.h"
#include "game/kit/MessageWindow.h"
#include "platform/media/fake/FakeMediaModule.h"
#include "tests/support/FileText.h"

namespace {

constexpr int SEEDS = 100;
constexpr int FLOORS = 100;
const std::string GOLDEN = std::string(GLV_GOLDEN_FLOORS_DIR) + "golden-floors.txt";

// FNV-1a over the values a floor is made of.
class Digest {
public:
    void add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
            hash_ *= 1099511628211ULL;
        }
    }
    void add(double v) { add(static_cast<int64_t>(v * 1000)); }
    uint32_t value() const { return static_cast<uint32_t>(hash_ ^ (hash_ >> 32)); }

private:
    uint64_t hash_ = 14695981039346656037ULL;
};

uint32_t digestOf(const game::MapData& floor) {
    Digest d;
    d.add(int64_t{floor.width});
    d.add(int64_t{floor.height});
    for (int x = 0; x < floor.width; ++x)
        for (int y = 0; y < floor.height; ++y) {
            const auto t = floor.saveTile(x, y);
            for (int64_t v : {int64_t{t.wall}, int64_t{t.hole}, int64_t{t.hidden}, int64_t{t.fakeWall},
                              int64_t{t.objType}, int64_t{t.activated}, int64_t{t.monsterID}, int64_t{t.statGemType},
                              int64_t{t.chestType}, int64_t{t.itemID}, int64_t{t.amount}, int64_t{t.npcID}, int64_t{t.hp}})
                d.add(v);
            d.add(t.visibility);
        }
    if (floor.startPoint) {
        d.add(floor.startPoint->x);
        d.add(floor.startPoint->y);
    }
    for (const auto& stairs : floor.stairsTiles) {
        d.add(int64_t{stairs->lev_x});
        d.add(int64_t{stairs->lev_y});
    }
    d.add(static_cast<int64_t>(floor.hiddenObjects.size()));
    return d.value();
}

// The floor drawn as text, a row a line, a cell a character: '@' the start, then the object on
// the cell, then '~' a fake wall, '#' a wall, 'o' a hole, ',' a hidden floor cell, '.' a floor cell.
std::string drawn(const game::MapData& floor) {
    using T = game::TileObject;
    std::string text = "  @ start  > stairs  M monster  C chest  g gem  $ gold  E secret entrance  N character\n"
                       "  B bookshelf  D desk  F forge  1-4 sorcerer triggers  X soul crystal  x crystal hole\n"
                       "  T demon trigger  ? other object  ~ fake wall  # wall  o hole  , hidden  . floor\n";
    for (int y = 0; y < floor.height; ++y) {
        text += "  ";
        for (int x = 0; x < floor.width; ++x) {
            const game::Tile* t = floor.tileAt(x, y);
            char c = '.';
            if (floor.startPoint && static_cast<int>(floor.startPoint->x) == x &&
                static_cast<int>(floor.startPoint->y) == y)
                c = '@';
            else if (t && t->tObj)
                switch (t->tObj->objType) {
                    case T::TYPE_MONSTER: c = 'M'; break;
                    case T::TYPE_CHEST: c = 'C'; break;
                    case T::TYPE_STAT_GEM: c = 'g'; break;
                    case T::TYPE_GOLD: c = '$'; break;
                    case T::TYPE_SECRET_ENTRANCE: c = 'E'; break;
                    case T::TYPE_BOOKSHELF: c = 'B'; break;
                    case T::TYPE_DESK: c = 'D'; break;
                    case T::TYPE_STAIRS: c = '>'; break;
                    case T::TYPE_NPC: c = 'N'; break;
                    case T::TYPE_FORGE: c = 'F'; break;
                    case T::TYPE_SORCEROR_TRIGGER_1: c = '1'; break;
                    case T::TYPE_SORCEROR_TRIGGER_2: c = '2'; break;
                    case T::TYPE_SORCEROR_TRIGGER_3: c = '3'; break;
                    case T::TYPE_SORCEROR_TRIGGER_4: c = '4'; break;
                    case T::TYPE_SOUL_CRYSTAL: c = 'X'; break;
                    case T::TYPE_CRYSTAL_HOLE: c = 'x'; break;
                    case T::TYPE_DEMON_TRIGGER: c = 'T'; break;
                    default: c = '?';
                }
            else if (!t || (t->wall && !t->fakeWall)) c = '#';
            else if (t->fakeWall) c = '~';
            else if (t->hole) c = 'o';
            else if (t->hidden) c = ',';
            text += c;
        }
        text += '\n';
    }
    return text;
}

}  // namespace

// Four quarters of the seeds, each a test of its own time.
class GoldenFloors : public ObjectFixture, public testing::WithParamInterface<int> {
protected:
    static constexpr int QUARTER = SEEDS / 4;

    // A shop floor opens its hint window, which is built from fonts these tests do not load.
    void SetUp() override {
        ObjectFixture::SetUp();
        game::MessageWindow::setStaticWindow(game::MessageWindow::Static::NewShop,
                                             runtime::make<game::MessageWindow>(runtime::NoInit{}));
    }
    void TearDown() override {
        game::MessageWindow::setStaticWindow(game::MessageWindow::Static::NewShop, nullptr);
        ObjectFixture::TearDown();
    }

    // Floor f of the seed. Each floor starts from the same run state, so it does not depend on the
    // floors made before it.
    runtime::Ref<game::MapData> floorOf(int seed, int f) {
        game::FloorRandom::setSource(game::FloorRandom::seeded(static_cast<uint64_t>(seed) * 1000 + f));
        GameData::deepestFloor = f;
        GameData::secretTheseFiveFloors = false;
        GameData::shopsUnlocked.clear();
        GameData::shopsFoundThisRun = 0;
        GameData::gameSwitches.assign(game::SWITCH::NUM_SWITCHES, false);
        return ObjectFixture::generate(f);
    }

    // One line a seed: the seed, then the digests of floors 1 to 100.
    std::vector<std::string> generate(int firstSeed, int endSeed) {
        std::vector<std::string> lines;
        for (int seed = firstSeed; seed < endSeed; ++seed) {
            std::ostringstream line;
            line << seed;
            for (int f = 1; f <= FLOORS; ++f) {
                auto floor = floorOf(seed, f);
                char hex[10];
                std::snprintf(hex, sizeof hex, " %08x", digestOf(*floor));
                line << hex;
                state->floor = nullptr;
                // What the floor asked of the back end and the exploration state is no part of
                // its digest: forgotten, so ten thousand floors' calls are not kept to the end.
                media::FakeMediaModule::get().forgetCalls();
                recorder.calls.clear();
            }
            lines.push_back(line.str());
        }
        return lines;
    }
};

TEST_P(GoldenFloors, EverySeedAndFloorMakesTheRecordedFloor) {
    if (const char* write = std::getenv("GLV_WRITE_GOLDEN_FLOORS"); write && *write) {
        if (GetParam() != 0) GTEST_SKIP() << "the first quarter writes them all";
        std::ofstream out(GOLDEN);
        out << "# seed, then the digest of floors 1 to 100 (tests/game/floor/GoldenFloorsTest.cpp)\n";
        for (const std::string& line : generate(0, SEEDS)) out << line << '\n';
        GTEST_SKIP() << "wrote " << GOLDEN;
    }
    const int first = GetParam() * QUARTER;
    const std::vector<std::string> lines = generate(first, first + QUARTER);
    std::istringstream golden(fileText(GOLDEN));
    std::vector<std::string> recorded;
    for (std::string line; std::getline(golden, line);)
        if (!line.empty() && line[0] != '#') recorded.push_back(line);
    ASSERT_EQ(recorded.size(), static_cast<size_t>(SEEDS)) << GOLDEN << " holds a line a seed";
    bool drewOne = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t s = static_cast<size_t>(first) + i;
        if (lines[i] == recorded[s]) continue;
        std::istringstream now(lines[i]), then(recorded[s]);
        std::string a, b;
        now >> a;
        then >> b;
        for (int f = 1; f <= FLOORS && now >> a && then >> b; ++f) {
            if (a == b) continue;
            std::string floor;
            if (!drewOne) {
                drewOne = true;
                floor = ", drawn as it is now:\n" + drawn(*floorOf(static_cast<int>(s), f));
                state->floor = nullptr;
            }
            ADD_FAILURE() << "seed " << s << ", floor " << f << " is generated differently: digest " << a
                          << ", recorded " << b << floor;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GoldenFloors, testing::Range(0, 4));
