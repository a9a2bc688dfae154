// The pictures of floors the real game built while it was played, checked cell by cell against
// the floor's cells: which tileset piece each wall and hole shows by its neighbours, the strips
// that soften the feet of walls, the cobwebs of a secret room's walls and the pictures of its fake
// walls (every hidden or fake-wall cell drawn as a wall, hidden and fake-wall neighbours counting
// as walls). The floors: floor 1, reached by the stairs of floor 0, on which a secret room is
// made; and floor 100 after the demon's death, a floor of holes, both as the game generated it
// and as a later start loads it from the slot. The tables here are the drawing rules written out
// on their own, so a piece the game chooses wrongly shows as a cell whose pixels are another's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/geom/Rectangle.h"
#include "game/core/BMDCache.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/data/SWITCH.h"
#include "game/floor/FloorRandom.h"
#include "game/floor/MapData.h"
#include "game/floor/SecretTile.h"
#include "game/floor/Tile.h"
#include "game/floor/TileObject.h"
#include "game/map/MapState.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"

// Named: the test programs are built a few files to a unit.
namespace floor_pieces_play {

using game::G;
using game::GameData;
using game::Tile;
using testing_game::GameDriver;

constexpr int T = game::C::TILE_SIZE;
constexpr int N = game::C::MAP_SIZE;

game::MapState* map() { return G::mapState.get(); }

// A picture's pixels, unmultiplied ARGB, read once.
class Pixels {
public:
    explicit Pixels(const runtime::Ref<framework::BitmapData>& picture) {
        if (!picture) return;
        w_ = picture->get_width();
        h_ = picture->get_height();
        const auto bytes = picture->getPixels(runtime::make<framework::Rectangle>(0, 0, w_, h_))->data();
        px_.resize(static_cast<std::size_t>(w_) * h_);
        for (std::size_t i = 0; i < px_.size() && 4 * i + 3 < bytes.size(); ++i)
            px_[i] = static_cast<uint32_t>(bytes[4 * i]) << 24 | static_cast<uint32_t>(bytes[4 * i + 1]) << 16 |
                     static_cast<uint32_t>(bytes[4 * i + 2]) << 8 | bytes[4 * i + 3];
        // The byte order as the picture's own reader gives a pixel.
        for (int k = 0; k < 16 && w_ > 0; ++k) {
            const int x = (k * 37) % w_, y = (k * 53) % h_;
            if (static_cast<uint32_t>(picture->getPixel32(x, y)) != at(x, y)) readWrong_ = true;
        }
    }
    bool ok() const { return w_ > 0 && !readWrong_; }
    int width() const { return w_; }
    int height() const { return h_; }
    uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
        return px_[static_cast<std::size_t>(y) * w_ + x];
    }

private:
    int w_ = 0, h_ = 0;
    bool readWrong_ = false;
    std::vector<uint32_t> px_;
};

uint32_t alphaOf(uint32_t p) { return p >> 24; }

struct Piece {
    int column, row;
    bool operator<(const Piece& o) const { return std::pair(column, row) < std::pair(o.column, o.row); }
};

// Which piece a wall shows, by its neighbours (off the map counts as wall): the pieces it may
// show (two or four where the rule draws by chance, one for a secret entrance) and the cobweb rule
// it runs (0 none).
struct WallChoice {
    std::vector<Piece> pieces;
    int cobweb = 0;
};

WallChoice wallPiece(std::function<bool(int, int)> wall, bool entrance) {
    const bool L = wall(-1, 0), R = wall(1, 0), U = wall(0, -1), D = wall(0, 1);
    const bool UL = wall(-1, -1), UR = wall(1, -1), DL = wall(-1, 1), DR = wall(1, 1);
    auto chance = [entrance](Piece door, std::vector<Piece> pieces) {
        return entrance ? std::vector<Piece>{door} : pieces;
    };
    if (L && R && !U && D) {
        if (DL && DR) return {chance({2, 8}, {{7, 6}, {2, 0}})};
        if (!DL && DR) return {{{2, 4}}};
        if (DL && !DR) return {{{3, 4}}};
        return {{{1, 4}}};
    }
    if (L && R && !U && !D) return {{{2, 3}}};
    if (L && R && U && !D) {
        if (UL && UR) return {chance({1, 8}, {{6, 7}, {4, 8}, {5, 8}, {2, 2}}), 1};
        if (!UL && UR) return {{{2, 5}}};
        if (UL && !UR) return {{{3, 5}}};
        return {{{1, 5}}};
    }
    if (L && R && U && D) {
        struct Row {
            bool ul, ur, dl, dr;
            Piece piece;
            int cobweb;
        };
        static const Row rows[] = {
            {true, true, true, true, {2, 1}, 0},     {true, true, false, true, {5, 0}, 0},
            {true, true, true, false, {4, 0}, 2},    {true, true, false, false, {6, 2}, 0},
            {false, true, true, true, {5, 1}, 0},    {false, true, false, true, {6, 3}, 0},
            {false, true, true, false, {4, 2}, 0},   {false, true, false, false, {4, 5}, 0},
            {true, false, true, true, {4, 1}, 0},    {true, false, false, true, {5, 2}, 0},
            {true, false, true, false, {7, 3}, 0},   {true, false, false, false, {5, 5}, 0},
            {false, false, true, true, {6, 1}, 0},   {false, false, false, true, {4, 4}, 0},
            {false, false, true, false, {5, 4}, 0},  {false, false, false, false, {3, 4}, 0},
        };
        for (const Row& r : rows)
            if (r.ul == UL && r.ur == UR && r.dl == DL && r.dr == DR) return {{r.piece}, r.cobweb};
    }
    if (L && !R && U && D) {
        if (UL && DL) return {chance({3, 8}, {{7, 7}, {3, 1}}), 3};
        if (UL && !DL) return {{{3, 7}}};
        if (!UL && DL) return {{{3, 6}}};
        return {{{1, 6}}};
    }
    if (L && !R && U && !D) return {{UL ? Piece{3, 2} : Piece{7, 5}}};
    if (L && !R && !U && D) return {{DL ? Piece{3, 0} : Piece{7, 4}}};
    if (L && !R && !U && !D) return {{{3, 3}}};
    if (!L && R && U && D) {
        if (UR && DR) return {chance({0, 8}, {{6, 6}, {1, 1}}), 4};
        if (UR && !DR) return {{{2, 7}}};
        if (!UR && DR) return {{{2, 6}}};
        return {{{1, 7}}};
    }
    if (!L && R && U && !D) return {{UR ? Piece{1, 2} : Piece{6, 5}}};
    if (!L && R && !U && D) return {{DR ? Piece{1, 0} : Piece{6, 4}}};
    if (!L && R && !U && !D) return {{{1, 3}}};
    if (!L && !R && U && D) return {{{7, 1}}};
    if (!L && !R && U && !D) return {{{7, 2}}};
    if (!L && !R && !U && D) return {{{7, 0}}};
    return {{{6, 0}}};
}

// Which piece a hole shows, by the holes round it (off the map counts as hole).
Piece holePiece(std::function<bool(int, int)> hole) {
    const bool L = hole(-1, 0), R = hole(1, 0), U = hole(0, -1), D = hole(0, 1), DL = hole(-1, 1), DR = hole(1, 1);
    if (L && R && U && D && DL && DR) return {7, 8};
    if (L && R && U && D && DL) return {4, 3};
    if (L && R && U && D) return {5, 3};
    if (L && R && U) return {6, 9};
    if (L && R) return {1, 9};
    if (L && U && D) return {4, 9};
    if (L && U) return {7, 9};
    if (L) return {2, 9};
    if (U && D) return {3, 9};
    if (U) return {5, 9};
    return {0, 9};
}

// A rectangle of pixels.
struct Area {
    int x, y, w, h;
    bool holds(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// What the check found on one floor.
struct Report {
    std::string where;
    int walls = 0, holes = 0, upperStrips = 0, lowerStrips = 0, cobwebs = 0, fakeWalls = 0, fakeWallCobwebs = 0;
    std::set<Piece> holePieces;
    std::vector<std::string> faults;
    std::map<std::string, int> faultsOfKind;

    // The first few faults of each kind (its first word), and how many there were.
    void fault(const std::string& what) {
        if (++faultsOfKind[what.substr(0, what.find(' '))] <= 4) faults.push_back(what);
    }
};

std::string cellName(const char* what, int x, int y) {
    return std::string(what) + " (" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// Whether the pixels of `drawn` at (dx, dy) show `piece` of `sheet` (a T x T piece, or `h` high),
// over what was there: every opaque pixel of the piece is the drawn one, outside `skip`.
bool shows(const Pixels& drawn, int dx, int dy, const Pixels& sheet, int sx, int sy, int w, int h,
           std::function<bool(int, int)> skip = {}) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = sheet.at(sx + x, sy + y);
            if (alphaOf(p) != 255 || (skip && skip(dx + x, dy + y))) continue;
            if (drawn.at(dx + x, dy + y) != p) return false;
        }
    return true;
}

// Opaque pixels of a piece: a piece with too few shows nothing checkable.
int opaqueOf(const Pixels& sheet, int sx, int sy, int w, int h) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) n += alphaOf(sheet.at(sx + x, sy + y)) == 255;
    return n;
}

// The cobweb piece of a rule and whether it applies to the wall at (x, y) (its hidden open
// neighbour): source area in the secret-room sheet.
std::vector<Area> cobwebPieces(int rule, int x, int y, std::function<const Tile*(int, int)> tile) {
    auto openHidden = [&](int dx, int dy) {
        const Tile* t = tile(x + dx, y + dy);
        return t && t->hidden && !t->wall;
    };
    switch (rule) {
        case 1:
            if (y == N - 1 || !openHidden(0, 1)) return {};
            return {{2 * T, 0, T, T}, {T, 0, T, T * 3 / 2}};
        case 2:
            if (x == N - 1 || y == N - 1 || !openHidden(1, 1)) return {};
            return {{0, 0, T, T}};
        case 3:
            if (x == N - 1 || !openHidden(1, 0)) return {};
            return {{0, T, T, T}};
        case 4:
            if (x == 0 || !openHidden(-1, 0)) return {};
            return {{2 * T, T, T, T}};
        default:
            return {};
    }
}

// Whether the wall picture at (dx, dy) of `drawn` shows one of `choice`'s pieces, plain or under
// one of its rule's cobwebs (where the cobweb is opaque it shows, where it is clear the wall does);
// answers 0 no, 1 plain, 2 under a cobweb.
int showsWall(const Pixels& drawn, int dx, int dy, const Pixels& tileset, const Pixels& webs, const WallChoice& choice,
              const std::vector<Area>& cobwebs, int clip, std::function<bool(int, int)> skip) {
    for (const Piece& p : choice.pieces)
        if (shows(drawn, dx, dy, tileset, p.column * T, p.row * T, T, T, skip)) return 1;
    for (const Area& web : cobwebs)
        for (const Piece& p : choice.pieces) {
            const int h = std::min(web.h, clip);
            bool all = shows(drawn, dx, dy, webs, web.x, web.y, T, h, skip);
            all = all && shows(drawn, dx, dy, tileset, p.column * T, p.row * T, T, T, [&](int px, int py) {
                      const int wx = px - dx, wy = py - dy;
                      return (skip && skip(px, py)) || (wy < h && alphaOf(webs.at(web.x + wx, web.y + wy)) != 0);
                  });
            if (all) return 2;
        }
    return 0;
}

// The floor's picture and its fake walls checked against its cells.
Report checkFloor(const std::string& where) {
    Report r;
    r.where = where;
    auto* state = map();
    const Pixels base(state->baseBMD), tileset(state->tilesetBMD), webs(game::BMDCache::secretStuffBMD);
    if (!base.ok() || !tileset.ok() || !webs.ok()) {
        r.fault("a picture could not be read");
        return r;
    }
    auto tile = [state](int x, int y) -> const Tile* { return state->mapData->tileAt(x, y); };
    auto isWall = [&](int x, int y) {
        const Tile* t = tile(x, y);
        return !t || t->wall;
    };

    // The wall-foot strips: beside a floor cell with a wall below, on each side whose neighbour is
    // a wall and whose lower neighbour is not; the upper half over the walls, the lower half under.
    std::vector<Area> upper, lower;
    for (int x = 0; x <= N - 3; ++x)
        for (int y = 0; y <= N - 3; ++y) {
            if (isWall(x, y) || !isWall(x, y + 1)) continue;
            for (int side : {-1, 1}) {
                if (side < 0 && x == 0) continue;
                if (!isWall(x + side, y) || isWall(x + side, y + 1)) continue;
                const int left = side < 0 ? x * T - T / 2 : x * T + T / 2;
                upper.push_back({left, y * T + T / 2, T, T / 2});
                // Only the half in the open cell below the side shows; the wall covers the other.
                if (!tile(x + side, y + 1)->hole)
                    lower.push_back({side < 0 ? left : left + T / 2, (y + 1) * T, T / 2, T / 2});
            }
        }
    auto underUpperStrip = [&upper](int px, int py) {
        return std::any_of(upper.begin(), upper.end(), [&](const Area& a) { return a.holds(px, py); });
    };

    // Walls and holes.
    std::vector<Area> cobwebReach;  // where a long cobweb may hang over the cell below its wall
    for (int x = 0; x < N; ++x)
        for (int y = 0; y < N; ++y) {
            const Tile* t = tile(x, y);
            if (t->hole) {
                ++r.holes;
                const Piece p = holePiece([&](int dx, int dy) {
                    const Tile* n = tile(x + dx, y + dy);
                    return !n || n->hole;
                });
                r.holePieces.insert(p);
                // The square is cleared first: the piece alone, nothing of the floor through it.
                bool same = true;
                for (int py = 0; py < T && same; ++py)
                    for (int px = 0; px < T && same; ++px) {
                        if (underUpperStrip(x * T + px, y * T + py)) continue;
                        const uint32_t want = tileset.at(p.column * T + px, p.row * T + py), got = base.at(x * T + px, y * T + py);
                        if (alphaOf(want) == 255) same = got == want;
                        else if (alphaOf(want) == 0) same = alphaOf(got) == 0;
                        else same = std::abs(static_cast<int>(alphaOf(got)) - static_cast<int>(alphaOf(want))) <= 1;
                    }
                if (!same)
                    r.fault(cellName("hole", x, y) + " does not show piece (" + std::to_string(p.column) + "," +
                            std::to_string(p.row) + ")");
                continue;
            }
            if (!t->wall) continue;
            ++r.walls;
            const bool entrance = t->tObj && t->tObj->objType == game::TileObject::TYPE_SECRET_ENTRANCE;
            const WallChoice choice = wallPiece([&](int dx, int dy) { return isWall(x + dx, y + dy); }, entrance);
            const auto webs1 = cobwebPieces(choice.cobweb, x, y, tile);
            if (choice.cobweb == 1 && !webs1.empty()) cobwebReach.push_back({x * T, (y + 1) * T, T, T / 2});
            const int seen = showsWall(base, x * T, y * T, tileset, webs, choice, webs1, T, underUpperStrip);
            if (seen == 2) ++r.cobwebs;
            if (seen == 0) {
                std::ostringstream s;
                s << cellName("wall", x, y) << " shows none of";
                for (const Piece& p : choice.pieces) s << " (" << p.column << "," << p.row << ")";
                r.fault(s.str() + (webs1.empty() ? "" : " nor with its cobweb"));
            }
        }

    // The strips, where nothing drawn later lies over them.
    const int stripOpaque = opaqueOf(tileset, 6 * T, 0, T, T);
    if (stripOpaque < T) r.fault("strip piece (6,0) has too few opaque pixels to check");
    for (const Area& a : upper) {
        ++r.upperStrips;
        if (!shows(base, a.x, a.y, tileset, 6 * T, 0, T, T / 2))
            r.fault("upper strip at pixel " + std::to_string(a.x) + "," + std::to_string(a.y) + " is not drawn");
    }
    for (const Area& a : lower) {
        const bool underWeb = std::any_of(cobwebReach.begin(), cobwebReach.end(), [&](const Area& w) {
            return w.holds(a.x, a.y);
        });
        if (underWeb) continue;
        ++r.lowerStrips;
        // The half of the strip that lies in the open cell.
        const int sx = 6 * T + (a.x % T == 0 ? T / 2 : 0);
        if (!shows(base, a.x, a.y, tileset, sx, T / 2, T / 2, T / 2))
            r.fault("lower strip at pixel " + std::to_string(a.x) + "," + std::to_string(a.y) + " is not drawn");
    }

    // The fake walls: each its own picture of a wall, hidden and fake-wall neighbours counting as
    // walls.
    auto forcedWall = [&](int x, int y) {
        const Tile* t = tile(x, y);
        return !t || t->wall || t->fakeWall || t->hidden;
    };
    for (const auto& fake : state->fakeWalls) {
        const Pixels picture(fake->get_bmd());
        if (!picture.ok() || picture.width() != T || picture.height() != T) {
            r.fault(cellName("fake wall", fake->lev_x, fake->lev_y) + " has no T x T picture");
            continue;
        }
        ++r.fakeWalls;
        const int x = fake->lev_x, y = fake->lev_y;
        const Tile* t = tile(x, y);
        const bool entrance = t->tObj && t->tObj->objType == game::TileObject::TYPE_SECRET_ENTRANCE;
        const WallChoice choice = wallPiece([&](int dx, int dy) { return forcedWall(x + dx, y + dy); }, entrance);
        const auto websHere = cobwebPieces(choice.cobweb, x, y, tile);
        const int seen = showsWall(picture, 0, 0, tileset, webs, choice, websHere, T, {});
        if (seen == 2) ++r.fakeWallCobwebs;
        if (seen == 0) {
            std::ostringstream s;
            s << cellName("fake wall", x, y) << " shows none of";
            for (const Piece& p : choice.pieces) s << " (" << p.column << "," << p.row << ")";
            r.fault(s.str());
        }
    }
    return r;
}

std::string summary(const Report& r) {
    std::ostringstream s;
    s << r.where << ": " << r.walls << " walls (" << r.cobwebs << " with cobwebs), " << r.holes << " holes ("
      << r.holePieces.size() << " pieces), " << r.upperStrips << " upper and " << r.lowerStrips << " lower strips, "
      << r.fakeWalls << " fake walls (" << r.fakeWallCobwebs << " with cobwebs)";
    for (const auto& [kind, n] : r.faultsOfKind) s << "\n  " << n << " faults of " << kind;
    for (const auto& f : r.faults) s << "\n  " << f;
    return s.str();
}

// The built floor's check, kept in `out`; the play goes on.
GameDriver& checkTheFloor(GameDriver& d, const std::string& where, std::shared_ptr<Report> out) {
    return d.then("the pictures of " + where + " against its cells", [where, out] {
        *out = checkFloor(where);
        std::printf("[ floor pieces ] %s\n", summary(*out).c_str());
    });
}

game::Tile* firstStairs() {
    auto& stairs = map()->mapData->stairsTiles;
    return stairs.empty() ? nullptr : stairs.front().get();
}

// Floor 1 by the stairs of floor 0, with a secret room: its walls, strips, cobwebs and fake walls.
TEST(FloorPiecesPlay, FloorOnesWallsStripsCobwebsAndFakeWallsFollowTheirCells) {
    auto report = std::make_shared<Report>();
    auto secret = std::make_shared<bool>(false);
    GameDriver d("floor-pieces-one");
    // Under this seed floor 1 has a secret room and a wall foot beside a floor cell.
    testing_game::untilTitle(d).then("seed the dungeon's floors",
                                     [] { game::FloorRandom::setSource(game::FloorRandom::seeded(2)); });
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    auto walk = std::make_shared<testing_game::TapWalk>();
    d.until("the hero reaches the stairs", [walk] {
        if (map()->stairsWinOpen || map()->mapTransition) return true;
        if (testing_game::heroFree() && !map()->inBattle)
            if (Tile* t = firstStairs()) testing_game::tapTowards(*walk, 30, t);
        return false;
    }, {}, 6000);
    testing_game::answerTheStairs(d, SDLK_q);
    d.until("floor 1 is built", [] { return testing_game::onBuiltFloor(1); }, {}, 2400)
        .then("its secret room", [secret] { *secret = map()->mapData->hasSecret && !map()->fakeWalls.empty(); });
    checkTheFloor(d, "floor 1", report);
    testing_game::gameAnswers(d, "on floor 1");
    ASSERT_EQ(d.play(), "");

    ASSERT_TRUE(*secret) << "floor 1 has a secret room under this seed";
    ASSERT_GT(report->upperStrips, 0) << "floor 1 has a wall foot beside a floor cell under this seed";
    EXPECT_TRUE(report->faults.empty()) << summary(*report);
    EXPECT_GT(report->walls, 100);
    EXPECT_GT(report->lowerStrips, 0);
    EXPECT_GT(report->fakeWalls, 9) << "the room's nine cells and the walls round it";
    EXPECT_GT(report->cobwebs + report->fakeWallCobwebs, 0) << "cobwebs hang in the secret room";
}

// Floor 100 once the demon is dead: its room is a field of holes. Checked as the game builds it
// from nothing, and again as the next start builds it from the slot.
TEST(FloorPiecesPlay, FloorHundredsHolesFollowTheirCellsBuiltAndLoaded) {
    auto built = std::make_shared<Report>();
    auto loaded = std::make_shared<Report>();
    std::string folder;
    {
        GameDriver d("floor-pieces-hundred");
        folder = std::getenv("XDG_DATA_HOME");
        testing_game::playToTown(d);
        testing_game::walkToFloorZero(d, [] {
            game::FloorRandom::setSource(game::FloorRandom::seeded(24));
            testing_game::makeHeroStrong();
            GameData::setSwitch(game::SWITCH::DEMON_KILLED, true);
            GameData::currentFloor = 99;
            GameData::deepestFloor = std::max(GameData::deepestFloor, 99);
            map()->goToNextFloor();
        });
        d.until("floor 100 is built", [] { return testing_game::onBuiltFloor(100) && !G::disableMenu; }, {}, 2400);
        checkTheFloor(d, "floor 100 as built", built);
        d.then("saved", [] { game::Data::saveAllData(false); });
        ASSERT_EQ(d.play(), "");
    }
    {
        GameDriver d("floor-pieces-hundred-loaded");
        testing_game::playSlotZeroOf(d, folder).until("floor 100 is loaded", [] { return testing_game::onBuiltFloor(100); });
        checkTheFloor(d, "floor 100 as loaded", loaded);
        testing_game::gameAnswers(d, "on floor 100");
        ASSERT_EQ(d.play(), "");
    }
    for (const auto& r : {built, loaded}) {
        EXPECT_TRUE(r->faults.empty()) << summary(*r);
        EXPECT_GT(r->holes, 50) << r->where;
        // Every row of the hole table shows somewhere in the room.
        EXPECT_EQ(r->holePieces.size(), 11u) << summary(*r);
        EXPECT_GT(r->walls, 100) << r->where;
    }
}

}  // namespace floor_pieces_play
