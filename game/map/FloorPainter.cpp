/*
 * Paints map cells by copying pieces of a tileset into the state's pictures, with copyPiece doing
 * the copying. A generated floor starts with drawFloors, which puts ground on every cell, walls
 * included, so walls have to be drawn after it. drawWall then picks one cell's piece from that
 * cell's neighbours and may pass on to drawCobweb. Hand-made maps take drawTiledMap instead, which
 * copies their layers and, unless objects are skipped, also sets up tile objects and the hero's
 * start.
 */
#include "FloorPainter.h"

#include "MapState.h"
#include <algorithm>
#include "framework/geom/Rectangle.h"
#include "game/core/BMDCache.h"
#include "game/core/C.h"
#include "game/root/UI.h"
#include "FloorBuilder.h"

namespace game {

using framework::BitmapData;
using framework::Point;
using framework::Rectangle;
using runtime::make;
using runtime::Ref;

void FloorPainter::copyPiece(const Ref<BitmapData>& source, const Ref<BitmapData>& target, double sx, double sy,
                         double w, double h, double dx, double dy) {
    // A missing picture on either side makes the copy do nothing, so callers pass bitmaps on
    // unchecked.
    if (!source || !target) return;
    // The final true merges by alpha: transparent pixels of a piece keep what was painted before,
    // which lets walls and details lie over the ground.
    target->copyPixels(source, make<Rectangle>(sx, sy, w, h), make<Point>(dx, dy), nullptr, nullptr, true);
}

void FloorPainter::drawPiece(const Ref<BitmapData>& target, int column, int row, double px, double py) {
    copyPiece(state.tilesetBMD, target, column * T, row * T, T, T, px, py);
}

bool FloorPainter::isWallAt(int x, int y) const {
    // With no floor at all, every cell counts as wall too.
    const Tile* t = state.mapData ? state.mapData->tileAt(x, y) : nullptr;
    return !t || t->wall;
}

// Works where two walls touch only at a corner: the tile is open with wall below it, and the
// neighbour is wall with an open tile below. The two halves make one T by T piece centred on that
// corner. For the left side of tile (3, 5) the corner is (3T, 6T): the upper half ends at y = 6T
// and the lower half starts there. state.mapData must be set.
void FloorPainter::drawWallFeet(bool lower) {
    const double half = T / 2.0;
    // Stopping at MAP_SIZE - 3 keeps x + 1 and y + 1 off the last column and row.
    for (int x = 0; x <= C::MAP_SIZE - 3; ++x)
        for (int y = 0; y <= C::MAP_SIZE - 3; ++y) {
            const Tile* t = state.mapData->tileAt(x, y);
            if (!t || t->wall || !isWallAt(x, y + 1)) continue;
            for (int side : {-1, 1}) {
                const int nx = x + side;
                if (side < 0 && x == 0) continue;
                if (!isWallAt(nx, y) || isWallAt(nx, y + 1)) continue;
                const double dx = side < 0 ? x * T - half : x * T + half;
                if (lower) copyPiece(state.tilesetBMD, state.baseBMD, 6 * T, half, T, half, dx, (y + 1) * T);
                else copyPiece(state.tilesetBMD, state.baseBMD, 6 * T, 0, T, half, dx, y * T + half);
            }
        }
}

void FloorPainter::drawFloors() {
    for (int x = 0; x < C::MAP_SIZE; ++x)
        for (int y = 0; y < C::MAP_SIZE; ++y) {
            // A cell without a tile takes the ordinary ground below, as it is not hidden.
            const Tile* t = state.mapData->tileAt(x, y);
            if (t && t->hidden) {
                // One number decides among three pieces, 80, 10 and 10 percent: 0.85 gives piece
                // (5, 6), 0.95 gives (5, 7).
                const double r = MapState::random();
                if (r < 0.8) drawPiece(state.baseBMD, 4, 7, x * T, y * T);
                else if (r < 0.9) drawPiece(state.baseBMD, 5, 6, x * T, y * T);
                else drawPiece(state.baseBMD, 5, 7, x * T, y * T);
            } else {
                drawPiece(state.baseBMD, 0, static_cast<int>(MapState::random() * 4), x * T, y * T);
            }
        }
    // Details, chest pieces and wall feet follow the whole ground pass, because a ground piece
    // laid later would cover them.
    drawGroundDetails();
    for (int x = 0; x <= C::MAP_SIZE - 2; ++x)
        for (int y = 0; y <= C::MAP_SIZE - 2; ++y) {
            const Tile* t = state.mapData->tileAt(x, y);
            if (t && t->tObj && t->tObj->objType == TileObject::TYPE_CHEST)
                drawPiece(state.baseBMD, 0, 6, x * T, y * T);
        }
    drawWallFeet(true);
}

// Scatters half-size details: each quarter of a tile without an object has a one in ten chance of
// getting one.
void FloorPainter::drawGroundDetails() {
    const double half = T / 2.0;
    for (auto& tile : state.mapData->floorTiles) {
        if (tile->hasObj()) continue;
        for (int q = 0; q < 4; ++q) {
            if (MapState::random() >= 0.1) continue;
            // Two half-columns by four half-rows give eight details, taken from column 0, rows 4
            // and 5 of the tileset.
            const double sx = static_cast<int>(MapState::random() * 2) * half;
            const double sy = 4 * T + static_cast<int>(MapState::random() * 4) * half;
            // q counts the quarters row by row: q = 3 gives q % 2 = 1 and q / 2 = 1, the lower
            // right one.
            copyPiece(state.tilesetBMD, state.baseBMD, sx, sy, half, half, tile->lev_x * T + (q % 2) * half,
                      tile->lev_y * T + (q / 2) * half);
        }
    }
}

// Draws the hole or wall piece of map cell (x, y) at (px, py), which need not be that cell's own
// place on bmd. A cell that is neither hole nor wall gets a piece only with forceWall.
void FloorPainter::drawWall(const Ref<BitmapData>& bmd, int x, int y, double px, double py, bool forceWall,
                        bool floorUnder) {
    if (!state.mapData) return;  // no floor yet: nothing to draw from
    const double r0 = MapState::random();
    const bool half = r0 < 0.5;
    // Comes before the tile checks, so the ground is laid even where no wall piece follows.
    if (floorUnder) drawPiece(bmd, 0, static_cast<int>(MapState::random() * 4), px, py);
    const Tile* tile = state.mapData->tileAt(x, y);
    if (!tile) return;
    if (!tile->wall && !tile->hole && !forceWall) return;

    // A hole wins over a wall on the same tile. The cell is cleared first, since merging by alpha
    // would let ground already painted there show through.
    if (tile->hole) {
        bmd->fillRect(make<Rectangle>(px, py, T, T), 0);
        auto hole = [&](int dx, int dy) {
            const Tile* n = state.mapData->tileAt(x + dx, y + dy);
            // Off the map counts as hole, so a hole at the edge runs on past it.
            return !n || n->hole;
        };
        const bool L = hole(-1, 0), R = hole(1, 0), U = hole(0, -1), D = hole(0, 1), DL = hole(-1, 1), DR = hole(1, 1);
        int c, r;
        // The first match wins, so cases with more neighbours must stay ahead of those with fewer.
        // With L and R but not U the result is (1, 9), whatever D is.
        if (L && R && U && D && DL && DR) c = 7, r = 8;
        else if (L && R && U && D && DL) c = 4, r = 3;
        else if (L && R && U && D) c = 5, r = 3;
        else if (L && R && U) c = 6, r = 9;
        else if (L && R) c = 1, r = 9;
        else if (L && U && D) c = 4, r = 9;
        else if (L && U) c = 7, r = 9;
        else if (L) c = 2, r = 9;
        else if (U && D) c = 3, r = 9;
        else if (U) c = 5, r = 9;
        else c = 0, r = 9;
        drawPiece(bmd, c, r, px, py);
        return;
    }

    auto wall = [&](int dx, int dy) {
        const Tile* n = state.mapData->tileAt(x + dx, y + dy);
        if (!n) return true;
        // A forced wall also joins up with fake walls and hidden tiles. Hidden neighbours then
        // never count as open, so a forced wall gets no cobweb: each rule needs an open hidden
        // tile on the side it checks.
        return n->wall || (forceWall && (n->fakeWall || n->hidden));
    };
    const bool L = wall(-1, 0), R = wall(1, 0), U = wall(0, -1), D = wall(0, 1);
    const bool UL = wall(-1, -1), UR = wall(1, -1), DL = wall(-1, 1), DR = wall(1, 1);
    const bool entrance = tile->tObj && tile->tObj->objType == TileObject::TYPE_SECRET_ENTRANCE;
    int cobweb = 0;
    int c = 6, r = 0;
    // The four sides choose the branch, and a diagonal matters only where both sides next to it
    // are wall. In the full-edge cases a secret entrance has its own piece, and otherwise r0
    // chooses between two looks. With wall left, right, below and on both lower diagonals, r0 =
    // 0.3 gives (7, 6) and r0 = 0.7 gives (2, 0).
    if (L && R && !U && D) {
        if (DL && DR) {
            if (entrance) c = 2, r = 8;
            else if (half) c = 7, r = 6;
            else c = 2, r = 0;
        } else if (!DL && DR) c = 2, r = 4;
        else if (DL && !DR) c = 3, r = 4;
        else c = 1, r = 4;
    } else if (L && R && !U && !D) {
        c = 2, r = 3;
    } else if (L && R && U && !D) {
        if (UL && UR) {
            if (entrance) c = 1, r = 8;
            else if (half) {
                static const int pieces[3][2] = {{6, 7}, {4, 8}, {5, 8}};
                // The cap keeps the index inside the table even if the random number were to reach
                // 1.
                const int k = std::min(2, static_cast<int>(MapState::random() * 3));
                c = pieces[k][0], r = pieces[k][1];
            } else c = 2, r = 2;
            cobweb = 1;
        } else if (!UL && UR) c = 2, r = 5;
        else if (UL && !UR) c = 3, r = 5;
        else c = 1, r = 5;
    } else if (L && R && U && D) {
        static const int all[16][2] = {
            // index: UL<<3 | UR<<2 | DL<<1 | DR
            {3, 4}, {4, 4}, {5, 4}, {6, 1}, {4, 5}, {6, 3}, {4, 2}, {5, 1},
            {5, 5}, {5, 2}, {7, 3}, {4, 1}, {6, 2}, {5, 0}, {4, 0}, {2, 1}};
        // Each diagonal that is wall sets one bit. With only DR open, k = 8 + 4 + 2 = 14, which
        // picks (4, 0) and is the one case here that can carry a cobweb.
        const int k = (UL << 3) | (UR << 2) | (DL << 1) | static_cast<int>(DR);
        c = all[k][0], r = all[k][1];
        if (k == 14) cobweb = 2;
    } else if (L && !R && U && D) {
        if (UL && DL) {
            if (entrance) c = 3, r = 8;
            else if (half) c = 7, r = 7;
            else c = 3, r = 1;
            cobweb = 3;
        } else if (UL && !DL) c = 3, r = 7;
        else if (!UL && DL) c = 3, r = 6;
        else c = 1, r = 6;
    } else if (L && !R && U && !D) {
        if (UL) c = 3, r = 2;
        else c = 7, r = 5;
    } else if (L && !R && !U && D) {
        if (DL) c = 3, r = 0;
        else c = 7, r = 4;
    } else if (L && !R && !U && !D) {
        c = 3, r = 3;
    } else if (!L && R && U && D) {
        if (UR && DR) {
            if (entrance) c = 0, r = 8;
            else if (half) c = 6, r = 6;
            else c = 1, r = 1;
            cobweb = 4;
        } else if (UR && !DR) c = 2, r = 7;
        else if (!UR && DR) c = 2, r = 6;
        else c = 1, r = 7;
    } else if (!L && R && U && !D) {
        if (UR) c = 1, r = 2;
        else c = 6, r = 5;
    } else if (!L && R && !U && D) {
        if (DR) c = 1, r = 0;
        else c = 6, r = 4;
    } else if (!L && R && !U && !D) {
        c = 1, r = 3;
    } else if (!L && !R && U && D) {
        c = 7, r = 1;
    } else if (!L && !R && U && !D) {
        c = 7, r = 2;
    } else if (!L && !R && !U && D) {
        c = 7, r = 0;
    } else {
        c = 6, r = 0;
    }
    drawPiece(bmd, c, r, px, py);
    if (cobweb) drawCobweb(bmd, cobweb, x, y, px, py);
}

// The rule number tells which neighbour has to be an open hidden tile: 1 below, 2 lower right, 3
// right, 4 left. drawWall sets it when it finds that side open.
void FloorPainter::drawCobweb(const Ref<BitmapData>& bmd, int rule, int x, int y, double px, double py) {
    if (MapState::random() >= MapState::COBWEB_CHANCE) return;
    auto openHidden = [&](int dx, int dy) {
        const Tile* n = state.mapData->tileAt(x + dx, y + dy);
        return n && n->hidden && !n->wall;
    };
    const int last = C::MAP_SIZE - 1;
    auto secret = BMDCache::secretStuffBMD;
    switch (rule) {
        case 1:
            if (y == last || !openHidden(0, 1)) return;
            if (MapState::random() < 0.5) copyPiece(secret, bmd, 2 * T, 0, T, T, px, py);
            else copyPiece(secret, bmd, T, 0, T, static_cast<int>(1.5 * T), px, py);
            return;
        case 2:
            if (x == last || y == last || !openHidden(1, 1)) return;
            copyPiece(secret, bmd, 0, 0, T, T, px, py);
            return;
        case 3:
            if (x == last || !openHidden(1, 0)) return;
            copyPiece(secret, bmd, 0, T, T, T, px, py);
            return;
        case 4:
            if (x == 0 || !openHidden(-1, 0)) return;
            copyPiece(secret, bmd, 2 * T, T, T, T, px, py);
            return;
        default:
            return;
    }
}

void FloorPainter::drawTiledMap(const Ref<TiledMap>& map, const PointRef& startPoint, bool skipObjects) {
    for (const auto& layer : map->layers) {
        if (layer->name == "Hit") continue;
        const bool objects = layer->name == "Objects";
        const bool over = layer->name.find("Over") != std::string::npos;
        for (int y = 0; y < map->height; ++y)
            for (int x = 0; x < map->width; ++x) {
                const size_t k = static_cast<size_t>(y) * map->width + x;
                // A layer with fewer entries than the map has cells leaves the rest unpainted.
                if (k >= layer->tileData.size()) continue;
                const int64_t gid = layer->tileData[k];
                if (gid == 0) continue;
                const int ts = MapData::determineTileset(map->tilesets, gid);
                if (ts < 0) continue;
                const auto& tileset = map->tilesets[ts];
                const int local = static_cast<int>(gid - tileset->firstID);
                // At least 1, so a tileset without a row length cannot cause a division by zero.
                const int perRow = std::max(1, tileset->numTilesInRow);
                const int column = local % perRow, row = local / perRow;
                if (objects) {
                    if (skipObjects) continue;
                    // Object ids count in rows of eight, however wide the sheet is. With 10 tiles
                    // in a row, local 12 is column 2, row 1, hence id 10.
                    const int id = row * 8 + column;
                    // Id 0 marks the start point and makes no object.
                    if (id == 0) {
                        state.mapData->startPoint = make<Point>(x, y);
                        continue;
                    }
                    Tile* tile = state.mapData->tileAt(x, y);
                    if (!tile) continue;
                    if (auto o = state.determineTileObject(tile, id)) {
                        tile->tObj = o;
                        o->mapState = &state;
                        state.addToObjectRow(y, o);
                    }
                } else {
                    copyPiece(tileset->bmd, over ? state.overBMD : state.baseBMD, column * T, row * T, T, T, x * T,
                              y * T);
                }
            }
    }
    // A repaint, as after a filter change, ends here, so the hero, camera and pending transition
    // stay as they are.
    if (skipObjects) return;
    // Set after the layers so that it overrides a start marked in the map, and before placeHero is
    // called.
    if (startPoint) state.mapData->startPoint = make<Point>(startPoint->x, startPoint->y);
    state.builder().placeHero();
    state.updateCamera();
    if (ui()) ui()->drawMiniMap(state.mapData);
    // Both transition values serve once: they are cleared here so that the next map does not
    // repeat them.
    if (state.transitionFace) {
        state.hero->setRunAnim(state.transitionFace);
        state.transitionFace = nullptr;
    }
    if (state.transitionWalkToPoint) {
        state.ignoreTeleportTiles = true;
        state.setFoundMovePath({state.transitionWalkToPoint}, nullptr);
        // While this is set, checkArrowKeysMovement returns early and the arrow keys cannot steer
        // the hero.
        state.forcedMove = true;
        state.transitionWalkToPoint = nullptr;
    }
}

}  // namespace game
