/*
 * Holds a grid of tile values, draws the part each camera sees and answers overlap, ray and path
 * queries about it. Loading turns the map data into cells, rewrites them by auto tiling, remapping
 * or random choice, then builds one EngTile record per tile value and a table of frame ids per
 * cell. Drawing takes its tiles from that frame table, while collisions, rays and paths go from a
 * cell's value to its shared record. Code that changes cells or a record's visibility must
 * therefore refresh the frame table too. Scale changes and game resizes arrive through callbacks
 * that adjust sizes and camera buffers.
 */
#include "EngTilemap.h"

#include "engine/group/EngGroup.h"

#include <cmath>

#include "engine/EngCamera.h"
#include "engine/EngSprite.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "framework/geom/Point.h"
#include "framework/geom/Rectangle.h"
#include "engine/EngG.h"
#include "engine/group/EngTypedGroup.h"
#include "engine/system/EngCollisionType.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/EngDestroyUtil.h"
#include "engine/util/EngRandom.h"
#include "engine/util/loaders/TextureRegion.h"
#include "framework/display/BitmapData.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Thrown.h"

namespace engine {

using runtime::Ref;
using runtime::Value;

namespace {
using runtime::Numbers;

// Reads one CSV cell as decimal or, after 0x, as hexadecimal. Leading blanks are skipped, and text
// without a readable number counts as 0, the same value used to pad short rows.
int32_t parseCell(const std::string& cell) {
    std::size_t i = 0;
    while (i < cell.size() && (cell[i] == ' ' || cell[i] == '\t')) ++i;
    if (cell.size() > i + 1 && cell[i] == '0' && (cell[i + 1] == 'x' || cell[i + 1] == 'X')) {
        int64_t v = 0;
        bool any = false;
        for (std::size_t k = i + 2; k < cell.size(); ++k) {
            char c = cell[k];
            int d = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1));
            if (d < 0) break;
            // The mask keeps the low 32 bits, so a long run of digits cannot overflow the 64-bit
            // accumulator. The cast at the end reinterprets the bits as signed: 0x1F gives 31 and
            // 0xFFFFFFFF gives -1.
            v = (v * 16 + d) & 0xFFFFFFFF;
            any = true;
        }
        return any ? static_cast<int32_t>(static_cast<uint32_t>(v)) : 0;
    }
    return Numbers::parseInt(cell.substr(i)).value_or(0);
}

// Keeps empty pieces, so the result has one more piece than there are separators: "1,,2" gives
// "1", "" and "2", and an empty text gives one empty piece. Columns thus keep their places when a
// cell is blank.
std::vector<std::string> splitText(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Names the kind of a value for loadMap's error text. Int is tested before the general number test
// so that whole numbers are not reported as Float.
std::string kindName(const Value& v) {
    if (v.isNull()) return "null";
    if (v.isBool()) return "Bool";
    if (v.kind() == Value::Kind::Int) return "Int";
    if (v.isNumber()) return "Float";
    if (v.object() && v.object()->classInfo()) return v.object()->classInfo()->name();
    return "Object";
}
}  // namespace

EngTilemap::EngTilemap() : EngObject(0, 0, 0, 0) {
    collisionType = EngCollisionType::TILEMAP;
    immovable = true;
    moves = false;
    // Each callback recomputes the scaled sizes when the matching part of scale changes, so
    // callers set scale directly and need not call anything afterwards.
    scale = runtime::make<EngCallbackPoint>(runtime::Function::method<&EngTilemap::setScaleXCallback>(this),
                                            runtime::Function::method<&EngTilemap::setScaleYCallback>(this),
                                            runtime::Function::method<&EngTilemap::setScaleXYCallback>(this));
    scale->set(1, 1);
    _helperPoint = runtime::make<framework::Point>();
    // The function object is kept in a member because destroy has to hand the same one to remove.
    resizeListener_ = runtime::Function::method<&EngTilemap::onGameResize>(this);
    if (EngG::signals) EngG::signals->gameResized->add(resizeListener_);
}

// One scratch buffer shared by the tile maps. onGameResize overwrites its column and row counts
// for each camera, so nothing may rely on them between calls.
Ref<EngTilemapBuffer> EngTilemap::_helperBuffer = runtime::make<EngTilemapBuffer>(runtime::NoInit{});

EngTilemap::~EngTilemap() = default;

// Destroys the records and buffers before dropping them, and takes the resize listener off the
// signal so that a later resize does not call into a destroyed map. The base class comes last,
// after the map's own parts are gone.
void EngTilemap::destroy() {
    for (auto& tile : _tileObjects)
        if (tile) tile->destroy();
    _tileObjects.clear();
    for (auto& buffer : _buffers)
        if (buffer) buffer->destroy();
    _buffers.clear();
    _data.clear();
    _helperPoint = nullptr;
    _rectIDs.clear();
    framesData = nullptr;
    // Goes through the setter, not a plain assignment, so that the graphic's use count drops by
    // one.
    set_cachedGraphics(nullptr);
    region = nullptr;
    scale = EngDestroyUtil::destroy(scale);
    if (EngG::signals && resizeListener_) EngG::signals->gameResized->remove(resizeListener_);
    resizeListener_ = nullptr;
    EngObject::destroy();
}

// Accepts CSV text or an array of numbers. Only the text form works out widthInTiles and
// heightInTiles; with an array the caller must have set both before, because loadCells derives the
// map's size from them. Any other kind of value ends in a thrown error.
EngTilemap* EngTilemap::loadMap(const Value& mapData, const Value& tileGraphic, int tileWidth, int tileHeight,
                                int autoTile, int startingIndex, int drawIndex, int collideIndex) {
    autoTiling = autoTile;
    _startingIndex = startingIndex < 1 ? 0 : startingIndex;
    if (mapData.isString()) {
        std::vector<int32_t> cells;
        std::vector<std::string> rows = splitText(mapData.toText(), '\n');
        heightInTiles = static_cast<int>(rows.size());
        widthInTiles = 0;
        for (const auto& row : rows) {
            std::vector<std::string> columns = splitText(row, ',');
            if (columns.empty()) {
                --heightInTiles;
                continue;
            }
            // The first row fixes the width. Longer rows are cut and shorter ones padded with 0:
            // "1,2,3" followed by "4,5" gives a 3 by 2 map with the cells 1, 2, 3, 4, 5, 0.
            if (widthInTiles == 0) widthInTiles = static_cast<int>(columns.size());
            for (int c = 0; c < widthInTiles; ++c)
                cells.push_back(c < static_cast<int>(columns.size()) ? parseCell(columns[c]) : 0);
        }
        _data = std::move(cells);
    } else if (auto* array = dynamic_cast<runtime::Array*>(mapData.object())) {
        _data.clear();
        for (const Value& v : array->items) _data.push_back(v.toInt());
    } else {
        runtime::Thrown::text("Unexpected MapData format '" + kindName(mapData) +
                              "' passed into loadMap. Map data must be CSV string or Array<Int>.");
    }
    loadCells(tileGraphic, tileWidth, tileHeight, drawIndex, collideIndex);
    return this;
}

// Takes the cells as they are, row after row, and leaves widthInTiles and heightInTiles alone, so
// the caller sets them first.
EngTilemap* EngTilemap::loadMap(const std::vector<int32_t>& mapData, const Value& tileGraphic, int tileWidth,
                                int tileHeight, int autoTile, int startingIndex, int drawIndex, int collideIndex) {
    autoTiling = autoTile;
    _startingIndex = startingIndex < 1 ? 0 : startingIndex;
    _data = mapData;
    loadCells(tileGraphic, tileWidth, tileHeight, drawIndex, collideIndex);
    return this;
}

// Second half of both loadMap forms. The order matters: the cell values must be final before the
// frame table is built, the tile size must be known before the records are made, and the records
// must exist before updateFrameData asks them whether they are visible.
void EngTilemap::loadCells(const Value& tileGraphic, int tileWidth, int tileHeight, int drawIndex,
                           int collideIndex) {
    totalTiles = static_cast<int>(_data.size());
    if (autoTiling > 0) {
        // autoTile writes values from 1 to 16 and leaves 0 for empty cells. The three indices are
        // forced to 1 to match: value 1 shows frame 0, and value 0 is neither drawn nor solid.
        _startingIndex = 1;
        drawIndex = 1;
        collideIndex = 1;
        // Rewriting in place does not disturb later cells, because a positive value stays positive
        // and autoTile asks its neighbours only whether they are above 0.
        for (int i = 0; i < totalTiles; ++i) autoTile(i);
    }
    if (hasCustomTileRemap) {
        for (auto& v : _data)
            if (v < static_cast<int32_t>(customTileRemap.size())) v = v < 0 ? 0 : customTileRemap[v];
    }
    if (hasRandomIndices) {
        for (auto& v : _data) {
            int32_t value = v;
            for (std::size_t j = 0; j < _randomIndices.size(); ++j) {
                // Compares with the cell's value from before this step, not with a choice already
                // drawn. If a value is listed twice in _randomIndices, the later entry that has
                // choices wins.
                if (v != _randomIndices[j] || j >= _randomChoices.size()) continue;
                const auto& choices = _randomChoices[j];
                double r = _randomLambda ? (*_randomLambda)().toFloat() : EngRandom::float_();
                // The random number scales to a position in the list: 0.6 with 4 choices gives
                // 2.4, hence entry 2. The range check below covers a custom function that returns
                // 1 or more, or a negative number; such a draw gives tile 0.
                int k = Numbers::floatToInt(r * static_cast<double>(choices.size()));
                value = k >= 0 && k < static_cast<int>(choices.size()) ? choices[k] : 0;
            }
            v = value;
        }
    }
    set_cachedGraphics(EngG::bitmap ? EngG::bitmap->addWithSpaces(tileGraphic, 0, 0, 1, 1, false, nullptr) : nullptr);
    int pictureWidth = 0, pictureHeight = 0;
    if (cachedGraphics && cachedGraphics->bitmap) {
        pictureWidth = cachedGraphics->bitmap->get_width();
        pictureHeight = cachedGraphics->bitmap->get_height();
    }
    // Without a width, tiles are taken to be as wide as the picture is high, and without a height
    // they are square. A strip of 128 by 16 pixels loaded with 0 and 0 thus gives eight tiles of
    // 16 by 16.
    _tileWidth = tileWidth > 0 ? tileWidth : pictureHeight;
    _tileHeight = tileHeight > 0 ? tileHeight : _tileWidth;
    if (auto* textureRegion = tileGraphic.as<TextureRegion>()) {
        // A copy, since the lines below may write the tile size into it and the caller's region
        // must not change.
        region = textureRegion->region->clone();
        if (region->tileWidth > 0) _tileWidth = region->tileWidth;
        else region->tileWidth = _tileWidth;
        if (region->tileHeight > 0) _tileHeight = region->tileHeight;
        else region->tileHeight = _tileHeight;
    } else {
        region = runtime::make<Region>(0, 0, _tileWidth, _tileHeight);
        // Integer division drops a partial tile at the right edge: a picture 130 pixels wide with
        // 16 pixel tiles gives 130 / 16 * 16 = 128. The height is treated the same way.
        region->width = _tileWidth > 0 ? pictureWidth / _tileWidth * _tileWidth : 0;
        region->height = _tileHeight > 0 ? pictureHeight / _tileHeight * _tileHeight : 0;
    }
    _numTiles = _tileWidth > 0 && _tileHeight > 0 ? region->get_numTiles() : 0;
    _tileObjects.clear();
    // A record's position in the list is the tile value it stands for. With 8 frames and a
    // starting index of 1 there are 9 records, 0 to 8. Values below drawIndex are hidden and
    // values below collideIndex never collide; the others take the map's own allowCollisions at
    // this moment.
    for (int i = 0; i < _numTiles + _startingIndex; ++i)
        _tileObjects.push_back(runtime::make<EngTile>(this, i, _tileWidth, _tileHeight, i >= drawIndex,
                                                      i >= collideIndex ? allowCollisions : EngObject::NONE));
    // The scaled sizes come first because the map's width and height, like the later cell lookups,
    // are computed from them.
    _scaledTileWidth = _tileWidth * scale->x;
    _scaledTileHeight = _tileHeight * scale->y;
    set_width(widthInTiles * _scaledTileWidth);
    set_height(heightInTiles * _scaledTileHeight);
    updateFrameData();
}

// Stores copies of the tables for the next loadMap; cells already loaded do not change. A null
// mappings or randomIndices switches that step off. Random indices without any choices raise an
// error, since there would be nothing to draw from.
void EngTilemap::setCustomTileMappings(std::vector<int32_t>* mappings, std::vector<int32_t>* randomIndices,
                                       std::vector<std::vector<int32_t>>* randomChoices,
                                       Ref<runtime::Function> randomLambda) {
    hasCustomTileRemap = mappings != nullptr;
    customTileRemap = mappings ? *mappings : std::vector<int32_t>{};
    hasRandomIndices = randomIndices != nullptr;
    _randomIndices = randomIndices ? *randomIndices : std::vector<int32_t>{};
    _randomChoices = randomChoices ? *randomChoices : std::vector<std::vector<int32_t>>{};
    _randomLambda = std::move(randomLambda);
    if (randomIndices && (!randomChoices || randomChoices->empty()))
        runtime::Thrown::text(
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indicies, please read "
            "documentation of 'setCustomTileMappings' function.");
}

// Maps a tile value to its record. Negative values and values beyond the records give null, so
// callers must check the result before using it.
EngTile* EngTilemap::record(int32_t value) const {
    return value >= 0 && value < static_cast<int32_t>(_tileObjects.size()) ? _tileObjects[value].get() : nullptr;
}

// Tells whether a cell collides from at least one side. An index outside the data is treated as
// value 0, so the answer there depends on record 0.
bool EngTilemap::solidCell(int index) const {
    int32_t value = index >= 0 && index < static_cast<int>(_data.size()) ? _data[index] : 0;
    EngTile* tile = record(value);
    return tile && tile->allowCollisions > 0;
}

// The simple form reduces each cell to 1 for solid and 0 for passable; the other form returns a
// copy of the raw values. Changing the result does not touch the map.
std::vector<int32_t> EngTilemap::getData(bool simple) {
    if (!simple) return _data;
    std::vector<int32_t> out(_data.size());
    for (std::size_t i = 0; i < _data.size(); ++i) out[i] = solidCell(static_cast<int>(i)) ? 1 : 0;
    return out;
}

void EngTilemap::setDirty(bool) {
    for (auto& buffer : _buffers)
        if (buffer) buffer->dirty = true;
}

// Cells lie row after row, so tx must be within the row. In a map 10 tiles wide, (2, 1) is index
// 12.
int32_t EngTilemap::getTile(int tx, int ty) { return getTileByIndex(ty * widthInTiles + tx); }

int32_t EngTilemap::getTileByIndex(int index) {
    return index >= 0 && index < static_cast<int>(_data.size()) ? _data[index] : 0;
}

// Here index is a tile value, not a cell position, unlike in getTileByIndex.
int EngTilemap::getTileCollisions(int index) {
    EngTile* tile = record(index);
    return tile ? tile->allowCollisions : EngObject::NONE;
}

std::vector<int> EngTilemap::getTileInstances(int index) {
    std::vector<int> out;
    // The smaller of the two sizes keeps the scan inside the data even when the stated width and
    // height do not match it.
    int n = std::min(widthInTiles * heightInTiles, static_cast<int>(_data.size()));
    for (int i = 0; i < n; ++i)
        if (_data[i] == index) out.push_back(i);
    return out;
}

std::vector<Ref<EngPoint>> EngTilemap::getTileCoords(int index, bool midpoint) {
    std::vector<Ref<EngPoint>> out;
    for (int cell : getTileInstances(index)) {
        // Remainder and quotient by the width give column and row: cell 23 in a map 10 tiles wide
        // is column 3, row 2. The result is in world coordinates and follows the map's position
        // and scale.
        auto p = EngPoint::get(x + (cell % widthInTiles) * _scaledTileWidth, y + (cell / widthInTiles) * _scaledTileHeight);
        if (midpoint) p->add(_scaledTileWidth * 0.5, _scaledTileHeight * 0.5);
        out.push_back(p);
    }
    return out;
}

bool EngTilemap::setTile(int tx, int ty, int tile, bool updateGraphics) {
    if (tx >= widthInTiles || ty >= heightInTiles) return false;
    return setTileByIndex(ty * widthInTiles + tx, tile, updateGraphics);
}

bool EngTilemap::setTileByIndex(int index, int tile, bool updateGraphics) {
    if (index >= static_cast<int>(_data.size())) return false;
    if (index >= 0) _data[index] = tile;
    // Stopping here leaves the old picture in the frame table: collisions use the new value at
    // once, but drawing shows the former tile until updateTile or updateFrameData runs.
    if (!updateGraphics) return true;
    setDirty(true);
    if (autoTiling == OFF) {
        updateTile(index);
        return true;
    }
    // With auto tiling a cell's value depends on its neighbours, so the 3 by 3 block around it is
    // worked out again, clipped at the map's edges. autoTile must run before updateTile, which
    // reads the value it writes.
    int row = index / widthInTiles, column = index % widthInTiles;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = column - 1; c <= column + 1; ++c)
            if (r >= 0 && r < heightInTiles && c >= 0 && c < widthInTiles) {
                autoTile(r * widthInTiles + c);
                updateTile(r * widthInTiles + c);
            }
    return true;
}

// Changes the shared records, so the setting applies to each cell that holds one of the values
// tile to tile + range - 1, now or later. Loading a map builds new records, so this has to be
// called after loadMap.
void EngTilemap::setTileProperties(int tile, int collisions, Ref<runtime::Function> callback,
                                   const runtime::ClassInfo* callbackFilter, int range) {
    if (range <= 0) range = 1;
    for (int t = tile; t < tile + range; ++t) {
        EngTile* record = this->record(t);
        if (!record) continue;  // beyond the tile records: nothing to set
        record->allowCollisions = collisions;
        record->callbackFunction = callback;
        record->filter = callbackFilter;
    }
}

// Derives a filled cell's value from its four direct neighbours: above adds 1, right 2, below 4
// and left 8, and the map's outside counts as filled. The stored value is the sum plus 1, so a
// lone cell inside the map becomes 1 and a fully enclosed one 16. Empty cells are left alone.
void EngTilemap::autoTile(int index) {
    int n = static_cast<int>(_data.size());
    if (index < 0 || index >= n || _data[index] == 0) return;
    int w = widthInTiles;
    auto filled = [&](int i) { return i >= 0 && i < n && _data[i] > 0; };
    int sum = 0;
    if (index - w < 0 || filled(index - w)) sum += 1;
    if (index % w >= w - 1 || filled(index + 1)) sum += 2;
    if (index + w >= totalTiles || filled(index + w)) sum += 4;
    if (index % w <= 0 || filled(index - 1)) sum += 8;
    // Only for cells enclosed on four sides: an empty diagonal neighbour replaces the sum. If just
    // the lower left one is empty, sum is 1 and the cell becomes 2. With several empty corners the
    // last matching test decides.
    if (autoTiling == ALT && sum == 15) {
        int column = index % w;
        if (column > 0 && index + w < totalTiles && !filled(index + w - 1)) sum = 1;
        if (column > 0 && index - w >= 0 && !filled(index - w - 1)) sum = 2;
        if (column < w - 1 && index - w >= 0 && !filled(index - w + 1)) sum = 4;
        if (column < w - 1 && index + w < totalTiles && !filled(index + w + 1)) sum = 8;
    }
    _data[index] = sum + 1;
}

// Keeps the use counts right: the new graphic gains a user and the old one loses one. Setting the
// same graphic again skips this, so the count does not drift.
Ref<CachedGraphics> EngTilemap::set_cachedGraphics(Ref<CachedGraphics> value) {
    if (value != cachedGraphics) {
        if (value) value->set_useCount(value->useCount + 1);
        if (cachedGraphics) cachedGraphics->set_useCount(cachedGraphics->useCount - 1);
    }
    cachedGraphics = value;
    return value;
}

void EngTilemap::setScaleXYCallback(const Value& p) {
    setScaleXCallback(p);
    setScaleYCallback(p);
}

void EngTilemap::setScaleXCallback(const Value&) {
    // scale is still null while the constructor is making the point that carries this callback.
    if (!scale) return;
    _scaledTileWidth = _tileWidth * scale->x;
    set_width(widthInTiles * _scaledTileWidth);
    // Buffer i belongs to camera i, so the two lists are walked together and the loop ends with
    // the shorter one. A camera without a buffer gets one in draw, created with the current scale.
    const EngObject::CameraList& list = get_cameras();
    for (std::size_t i = 0; i < _buffers.size() && i < list.size(); ++i)
        if (_buffers[i]) _buffers[i]->updateColumns(_tileWidth, widthInTiles, scale->x, list[i].get());
}

void EngTilemap::setScaleYCallback(const Value&) {
    if (!scale) return;
    _scaledTileHeight = _tileHeight * scale->y;
    set_height(heightInTiles * _scaledTileHeight);
    const EngObject::CameraList& list = get_cameras();
    for (std::size_t i = 0; i < _buffers.size() && i < list.size(); ++i)
        if (_buffers[i]) _buffers[i]->updateRows(_tileHeight, heightInTiles, scale->y, list[i].get());
}

// --- drawing --------------------------------------------------------------------------------

Ref<EngTilemapBuffer> EngTilemap::createBuffer(EngCamera* camera) {
    auto buffer = runtime::make<EngTilemapBuffer>(_tileWidth, _tileHeight, widthInTiles, heightInTiles, camera,
                                                  scale->x, scale->y);
    buffer->pixelPerfectRender = pixelPerfectRender;
    return buffer;
}

// Draws the map once for each visible, existing camera. Buffers are made on first use and kept at
// the camera's position in the list, which leaves null entries for cameras that were skipped.
void EngTilemap::draw() {
    const EngObject::CameraList& list = get_cameras();
    for (std::size_t i = 0; i < list.size(); ++i) {
        EngCamera* camera = list[i].get();
        if (!camera || !camera->visible || !camera->exists) continue;
        if (_buffers.size() <= i) _buffers.resize(i + 1);
        if (!_buffers[i]) _buffers[i] = createBuffer(camera);
        _buffers[i]->dirty = true;
        drawTilemap(_buffers[i].get(), camera);
    }
}

// Writes eight numbers per visible tile into the camera's draw item. It starts at the first column
// and row in view, covers as many as the buffer holds and takes the frame ids from _rectIDs.
// Without a graphic or columns there is nothing to draw.
void EngTilemap::drawTilemap(EngTilemapBuffer* buffer, EngCamera* camera) {
    if (!cachedGraphics || widthInTiles <= 0) return;
    const EngPoint& scroll = *camera->scroll;
    // _helperPoint is the map's corner relative to the camera's view. _point below is the same
    // distance with the sign turned: the view's corner measured from the map, which is what the
    // first column and row are derived from.
    _helperPoint->x = x - scroll.x * scrollFactor->x;
    _helperPoint->y = y - scroll.y * scrollFactor->y;
    double hackScaleX = tileScaleHack * scale->x, hackScaleY = tileScaleHack * scale->y;
    DrawStackItem* item = camera->getDrawStackItem(cachedGraphics, false, 0);
    int n = item->position;
    _point->x = scroll.x * scrollFactor->x - x;
    _point->y = scroll.y * scrollFactor->y - y;
    // With the view's corner 40 pixels into the map and tiles 16 wide, 40 / 16 = 2.5 gives column
    // 2, the one partly in view.
    int firstColumn = static_cast<int>(std::floor(_point->x / _scaledTileWidth));
    int firstRow = static_cast<int>(std::floor(_point->y / _scaledTileHeight));
    int rows = buffer->rows, columns = buffer->columns;
    if (firstColumn < 0) firstColumn = 0;
    // Keeps the last buffer column on the map: 20 map columns and 12 buffer columns allow at most
    // 8 as the first. If the map is narrower than the buffer this goes below 0, which is the case
    // the test for inside catches.
    if (firstColumn > widthInTiles - columns) firstColumn = widthInTiles - columns;
    if (firstRow < 0) firstRow = 0;
    if (firstRow > heightInTiles - rows) firstRow = heightInTiles - rows;
    int rowStart = firstRow * widthInTiles + firstColumn;
    const int ids = static_cast<int>(_rectIDs.size());
    const double originX = _helperPoint->x, originY = _helperPoint->y;
    // When the buffer's columns lie inside the map's, every cell of a buffer row is in one map
    // row and every row has the same columns: a row's y is worked out once a row and the
    // columns' x once a frame, as the same numbers.
    const bool inside = firstRow >= 0 && firstColumn >= 0 && firstColumn + columns <= widthInTiles;
    if (inside) {
        columnX_.resize(static_cast<std::size_t>(std::max(columns, 0)));
        for (int column = 0; column < columns; ++column) {
            double sx = originX + (firstColumn + column) * _scaledTileWidth;
            columnX_[static_cast<std::size_t>(column)] = pixelPerfectRender ? std::floor(sx) : sx;
        }
    }
    for (int row = 0; row < rows; ++row) {
        int c = rowStart;
        // Room for the whole row, written in place.
        runtime::Value* out = item->slots(n, 8 * std::max(columns, 0));
        double rowY = inside ? originY + std::floor(static_cast<double>(c) / widthInTiles) * _scaledTileHeight : 0;
        if (inside && pixelPerfectRender) rowY = std::floor(rowY);
        for (int column = 0; column < columns; ++column, ++c) {
            int id = c >= 0 && c < ids ? _rectIDs[static_cast<std::size_t>(c)] : 0;
            // Hidden tiles take no slots: neither out nor n moves on, so the numbers of the
            // visible tiles stay adjacent, and the next row asks for its room from n.
            if (id == -1) continue;
            double sx, sy;
            if (inside) {
                sx = columnX_[static_cast<std::size_t>(column)];
                sy = rowY;
            } else {
                sx = originX + (c % widthInTiles) * _scaledTileWidth;
                sy = originY + std::floor(static_cast<double>(c) / widthInTiles) * _scaledTileHeight;
                if (pixelPerfectRender) {
                    sx = std::floor(sx);
                    sy = std::floor(sy);
                }
            }
            out[0].setFloat(sx);
            out[1].setFloat(sy);
            out[2].setFloat(static_cast<double>(id));
            out[3].setFloat(hackScaleX);
            out[4].setFloat(0.0);
            out[5].setFloat(0.0);
            out[6].setFloat(hackScaleY);
            out[7].setFloat(1.0);
            out += 8;
            n += 8;
        }
        rowStart += widthInTiles;
    }
    // Moves the item's end past the tiles written here; slots reserved for skipped tiles are not
    // counted.
    item->position = n;
    // Records where the drawn section starts, in scaled pixels from the map's corner.
    buffer->x = firstColumn * _scaledTileWidth;
    buffer->y = firstRow * _scaledTileHeight;
}

// Throws the buffers away; the next draw makes new ones from the current tile size, map size and
// scale.
void EngTilemap::updateBuffers() {
    for (auto& buffer : _buffers)
        if (buffer) buffer->destroy();
    _buffers.clear();
}

bool EngTilemap::set_pixelPerfectRender(bool value) {
    for (auto& buffer : _buffers)
        if (buffer) buffer->pixelPerfectRender = value;
    return EngObject::set_pixelPerfectRender(value);
}

// Measures with the shared helper buffer how many columns and rows each camera now needs, and
// replaces a camera's own buffer only when the counts differ. The new game size passed in is not
// read; the cameras supply it.
void EngTilemap::onGameResize(int, int) {
    const EngObject::CameraList& list = get_cameras();
    for (std::size_t i = 0; i < list.size(); ++i) {
        EngCamera* camera = list[i].get();
        _helperBuffer->updateColumns(_tileWidth, widthInTiles, scale->x, camera);
        _helperBuffer->updateRows(_tileHeight, heightInTiles, scale->y, camera);
        if (_buffers.size() <= i) _buffers.resize(i + 1);
        Ref<EngTilemapBuffer>& buffer = _buffers[i];
        if (!buffer || buffer->columns != _helperBuffer->columns || buffer->rows != _helperBuffer->rows) {
            if (buffer) buffer->destroy();
            buffer = createBuffer(camera);
        }
    }
}

// Rebuilds the frame table for the whole map. Call it after changing the graphic, the region or
// the visibility of records; for a single changed cell updateTile is enough.
void EngTilemap::updateFrameData() {
    if (!cachedGraphics || _tileWidth < 1 || _tileHeight < 1) return;
    framesData = cachedGraphics->get_tilesheet()->getSpriteSheetFrames(region, runtime::make<framework::Point>(0, 0));
    _rectIDs.assign(static_cast<std::size_t>(totalTiles), -1);
    for (int i = 0; i < totalTiles; ++i) updateTile(i);
}

// Looks up the frame id for one cell and stores -1, which drawTilemap skips, when the record is
// missing or hidden or the value has no frame. With a starting index of 1, value 3 shows frame 2.
void EngTilemap::updateTile(int index) {
    if (index < 0) return;
    if (static_cast<int>(_rectIDs.size()) <= index) _rectIDs.resize(static_cast<std::size_t>(index) + 1, -1);
    int32_t v = getTileByIndex(index);
    EngTile* t = record(v);
    int frameIndex = v - _startingIndex;
    if (t && t->visible && framesData && frameIndex >= 0 && frameIndex < static_cast<int>(framesData->frames.size()))
        _rectIDs[index] = framesData->frames[static_cast<std::size_t>(frameIndex)]->tileID;
    else
        _rectIDs[index] = -1;
}

// Copies the picture of one cell into a new sprite. The cell is read before newTile is written, so
// the sprite shows the old tile. A negative newTile leaves the map unchanged, and a hidden tile
// gives a transparent sprite.
Ref<EngSprite> EngTilemap::tileToEngSprite(int tx, int ty, int newTile) {
    int cell = tx + ty * widthInTiles;
    int32_t v = getTileByIndex(cell);
    EngTile* t = record(v);
    Ref<framework::Rectangle> source;
    if (t && t->visible) {
        // Lays the frames out in one long row and then wraps it at the region's width. Frame 5 of
        // 16 pixel tiles without spacing in a region 64 wide starts at 80, which becomes q = 80 /
        // 64 * 16 = 16 and p = 16: second row, second column.
        int p = (v - _startingIndex) * (region->spacingX + _tileWidth), q = 0;
        if (p >= region->width && region->width > 0) {
            q = p / region->width * (region->spacingY + _tileHeight);
            p %= region->width;
        }
        source = runtime::make<framework::Rectangle>(region->startX + p, region->startY + q, _tileWidth, _tileHeight);
    }
    auto sprite = runtime::make<EngSprite>();
    sprite->makeGraphic(_tileWidth, _tileHeight, 0, true);
    sprite->set_x(tx * _tileWidth + x);
    sprite->set_y(ty * _tileHeight + y);
    sprite->scale->set(scale->x, scale->y);
    if (source)
        sprite->get_pixels()->copyPixels(cachedGraphics->bitmap, source, runtime::make<framework::Point>(0, 0), nullptr,
                                         nullptr, true);
    sprite->dirty = true;
    sprite->updateFrameData();
    if (newTile >= 0) setTile(tx, ty, newTile);
    return sprite;
}

// --- overlaps -------------------------------------------------------------------------------

EngObject* EngTilemap::asObject(EngBasic* basic) const { return dynamic_cast<EngObject*>(basic); }

// A group is tested member by member until one overlaps. A member that is itself a group comes
// back here through tilemapOverlapsCallback, so nested groups are followed to their objects.
bool EngTilemap::overlaps(EngBasic* objectOrGroup, bool inScreenSpace, EngCamera* camera) {
    if (!objectOrGroup) return false;
    EngTypedGroup* group = EngGroup::resolveGroup(objectOrGroup);
    // A sprite group without its inner group has nothing to test.
    if (!group && objectOrGroup->collisionType == EngCollisionType::SPRITEGROUP) return false;
    if (group) {
        for (std::size_t i = 0; i < group->members.size(); ++i) {
            EngBasic* member = group->memberAt(static_cast<int>(i));
            if (member && tilemapOverlapsCallback(member, 0, 0, inScreenSpace, camera)) return true;
        }
        return false;
    }
    return tilemapOverlapsCallback(objectOrGroup);
}

bool EngTilemap::tilemapOverlapsCallback(EngBasic* objectOrGroup, double, double, bool inScreenSpace,
                                         EngCamera* camera) {
    int type = objectOrGroup->collisionType;
    if (type == EngCollisionType::OBJECT || type == EngCollisionType::TILEMAP) {
        EngObject* object = asObject(objectOrGroup);
        return object && overlapsWithCallback(object);
    }
    if (type == EngCollisionType::NONE) return false;
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

// Like overlaps, but tests as if the map's corner stood at (px, py); the map itself is not moved.
bool EngTilemap::overlapsAt(double px, double py, EngBasic* objectOrGroup, bool inScreenSpace, EngCamera* camera) {
    if (!objectOrGroup) return false;
    EngTypedGroup* group = EngGroup::resolveGroup(objectOrGroup);
    // A sprite group without its inner group has nothing to test.
    if (!group && objectOrGroup->collisionType == EngCollisionType::SPRITEGROUP) return false;
    if (group) {
        for (std::size_t i = 0; i < group->members.size(); ++i) {
            EngBasic* member = group->memberAt(static_cast<int>(i));
            if (member && tilemapOverlapsAtCallback(member, px, py, inScreenSpace, camera)) return true;
        }
        return false;
    }
    return tilemapOverlapsAtCallback(objectOrGroup, px, py, inScreenSpace, camera);
}

bool EngTilemap::tilemapOverlapsAtCallback(EngBasic* objectOrGroup, double px, double py, bool inScreenSpace,
                                           EngCamera* camera) {
    int type = objectOrGroup->collisionType;
    if (type == EngCollisionType::OBJECT || type == EngCollisionType::TILEMAP) {
        EngObject* object = asObject(objectOrGroup);
        if (!object) return false;
        // _point is only a carrier here: overlapsWithCallback copies its coordinates before any
        // callback runs, so reuse of the point during a callback does no harm.
        _point->set(px, py);
        return overlapsWithCallback(object, nullptr, false, _point.get());
    }
    if (type == EngCollisionType::NONE) return false;
    return overlapsAt(px, py, objectOrGroup, inScreenSpace, camera);
}

// Core of the overlap tests: visits the cells under the object, moves the shared record onto each
// one and tests it there. The result is true if at least one colliding tile was found. The loop
// does not stop at the first hit, so the callbacks run for the remaining cells as well.
bool EngTilemap::overlapsWithCallback(EngObject* object, Ref<runtime::Function> callback, bool flip,
                                      EngPoint* position) {
    bool results = false;
    double X = position ? position->x : x, Y = position ? position->y : y;
    int firstColumn = static_cast<int>(std::floor((object->x - X) / _scaledTileWidth));
    int firstRow = static_cast<int>(std::floor((object->y - Y) / _scaledTileHeight));
    // The extra column is for objects that do not line up with the grid: x 20 and width 16 over 16
    // pixel tiles start in column 1 and reach into column 2, so the end must be 3.
    int endColumn = firstColumn + static_cast<int>(std::ceil(object->width / _scaledTileWidth)) + 1;
    int endRow = firstRow + static_cast<int>(std::ceil(object->height / _scaledTileHeight)) + 1;
    endColumn = std::max(0, std::min(endColumn, widthInTiles));
    endRow = std::max(0, std::min(endRow, heightInTiles));
    if (firstColumn < 0) firstColumn = 0;  // columns left of the map are not tested
    // How far the map has moved since its last position. Subtracting it from the tile's position
    // below gives the tile a previous position, as if it had travelled with the map.
    double deltaX = X - (last ? last->x : X), deltaY = Y - (last ? last->y : Y);
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            int i = row * widthInTiles + column;
            // Also drops rows above the map, whose index is negative because firstRow is not
            // clamped.
            if (i < 0 || i > static_cast<int>(_data.size()) - 1 || _data[i] < 0) continue;
            EngTile* tile = record(_data[i]);
            if (!tile) continue;
            // The record is shared by the cells of this value, so its position holds only until
            // the next such cell is tested. A callback that needs the place later must copy it.
            tile->set_width(_scaledTileWidth);
            tile->set_height(_scaledTileHeight);
            tile->set_x(X + column * tile->width);
            tile->set_y(Y + row * tile->height);
            tile->last->set(tile->x - deltaX, tile->y - deltaY);
            // Strict comparisons: an object that merely touches a tile's edge does not overlap it.
            bool found = object->x + object->width > tile->x && object->x < tile->x + tile->width &&
                         object->y + object->height > tile->y && object->y < tile->y + tile->height;
            // For colliding tiles the callback's answer replaces the box test, even where the
            // boxes do not meet. flip passes the object first for callers that expect that order.
            if (tile->allowCollisions != EngObject::NONE && callback) {
                Value a(static_cast<runtime::Object*>(flip ? object : static_cast<EngObject*>(tile)));
                Value b(static_cast<runtime::Object*>(flip ? static_cast<EngObject*>(tile) : object));
                found = (*callback)(a, b).toBool();
            }
            if (found) {
                // A tile's own callback also fires for tiles that do not collide, so they can act
                // as triggers; they just do not count towards the result.
                if (tile->callbackFunction && (!tile->filter || object->classInfo()->isSubclassOf(tile->filter))) {
                    tile->mapIndex = i;
                    // Holds its own reference, so the function stays alive even if the callback
                    // replaces or clears the record's.
                    Ref<runtime::Function> fn = tile->callbackFunction;
                    (*fn)(Value(static_cast<runtime::Object*>(tile)), Value(static_cast<runtime::Object*>(object)));
                }
                if (tile->allowCollisions != EngObject::NONE) results = true;
            }
        }
    }
    return results;
}

bool EngTilemap::overlapsPoint(const Ref<EngPoint>& worldPoint, bool inScreenSpace, EngCamera* camera) {
    if (!inScreenSpace) {
        int row = static_cast<int>(std::floor((worldPoint->y - y) / _scaledTileHeight));
        // Adds the column as a fraction to the row's first index and then rounds down: row 2 in a
        // map 10 tiles wide with the point 3.5 tiles in gives 23.
        int i = static_cast<int>(std::floor(row * widthInTiles + (worldPoint->x - x) / _scaledTileWidth));
        return solidCell(i);
    }
    if (!camera) camera = EngG::camera.get();
    if (camera && camera->scroll) worldPoint->subtract(camera->scroll->x, camera->scroll->y);
    // The map's corner is shifted by the same scroll as the point, so their difference stays the
    // distance inside the map.
    double sx = x - (camera && camera->scroll ? camera->scroll->x : 0);
    double sy = y - (camera && camera->scroll ? camera->scroll->y : 0);
    int row = Numbers::floatToInt((worldPoint->y - sy) / _scaledTileHeight);
    int i = Numbers::floatToInt(row * widthInTiles + (worldPoint->x - sx) / _scaledTileWidth);
    bool result = solidCell(i);
    worldPoint->putWeak();
    return result;
}

// Limits the camera to the map, less border tiles on each side. With border 1, 16 pixel tiles and
// a map 320 wide, the bounds start 16 pixels in and are 288 wide.
void EngTilemap::follow(EngCamera* camera, int border, bool updateWorld) {
    if (!camera) camera = EngG::camera.get();
    if (!camera) return;
    camera->setBounds(x + border * _scaledTileWidth, y + border * _scaledTileHeight,
                      width - border * _scaledTileWidth * 2, height - border * _scaledTileHeight * 2, updateWorld);
}

Ref<EngRect> EngTilemap::getBounds(Ref<EngRect> bounds) {
    if (!bounds) bounds = EngRect::get();
    bounds->set(x, y, width, height);
    return bounds;
}

// Walks from start towards end in even steps and returns true when no colliding tile stops the
// way. On a hit it returns false and, if result is given, stores the point where the line enters
// the tile.
bool EngTilemap::ray(const Ref<EngPoint>& start, const Ref<EngPoint>& end, Ref<EngPoint> result, double resolution) {
    double step = std::min(_scaledTileWidth, _scaledTileHeight) / resolution;
    double deltaX = end->x - start->x, deltaY = end->y - start->y;
    double distance = std::sqrt(deltaX * deltaX + deltaY * deltaY);
    // Rounding up keeps a step no longer than asked: 16 pixel tiles at resolution 1 and a distance
    // of 100 give ceil(6.25) = 7 steps. A higher resolution takes shorter steps and is less likely
    // to miss a tile's corner.
    int steps = Numbers::floatToInt(std::ceil(distance / step));
    double stepX = deltaX / steps, stepY = deltaY / steps;
    // Starts one step early because the loop advances before it tests, so the first sample is the
    // start itself. Positions are relative to the map's corner.
    double curX = start->x - stepX - x, curY = start->y - stepY - y;
    // The coordinates have been copied by now, so both points can be given back; they must not be
    // read below this line.
    start->putWeak();
    end->putWeak();
    for (int i = 0; i < steps; ++i) {
        curX += stepX;
        curY += stepY;
        if (curX < 0 || curX > width || curY < 0 || curY > height) continue;
        int tileX = static_cast<int>(std::floor(curX / _scaledTileWidth));
        int tileY = static_cast<int>(std::floor(curY / _scaledTileHeight));
        EngTile* tile = record(getTileByIndex(tileY * widthInTiles + tileX));
        if (!tile || tile->allowCollisions == EngObject::NONE) continue;
        double left = Numbers::floatToInt(_scaledTileWidth) * tileX;
        double top = Numbers::floatToInt(_scaledTileHeight) * tileY;
        double lx = curX - stepX, ly = curY - stepY;
        // First tries the tile's side facing the ray, its right edge when moving left. From (30,
        // 10) with step (4, 2) and an edge at 32, the crossing is at y = 10 + 2 * (2 / 4) = 11. If
        // that misses the tile's height, the top or bottom edge is tried.
        double q = left + (deltaX < 0 ? _scaledTileWidth : 0);
        double rx = q, ry = ly + stepY * ((q - lx) / stepX);
        bool hit = ry > top && ry < top + _scaledTileHeight;
        if (!hit) {
            q = top + (deltaY < 0 ? _scaledTileHeight : 0);
            rx = lx + stepX * ((q - ly) / stepY);
            ry = q;
            hit = rx > left && rx < left + _scaledTileWidth;
        }
        if (!hit) return true;
        if (result) result->set(rx, ry);
        return false;
    }
    return true;
}

// --- path finding ---------------------------------------------------------------------------

std::optional<std::vector<Ref<EngPoint>>> EngTilemap::findPath(const Ref<EngPoint>& start, const Ref<EngPoint>& end,
                                                               bool simplify, bool raySimplify, bool wideDiagonal) {
    auto cellOf = [&](const Ref<EngPoint>& p) -> int {
        int column = Numbers::floatToInt((p->x - x) / _scaledTileWidth);
        int row = Numbers::floatToInt((p->y - y) / _scaledTileHeight);
        if (column < 0 || column >= widthInTiles || row < 0 || row >= heightInTiles) return -1;
        return row * widthInTiles + column;
    };
    int startIndex = cellOf(start), endIndex = cellOf(end);
    if (startIndex < 0 || endIndex < 0) return std::nullopt;  // outside the map
    if (solidCell(startIndex) || solidCell(endIndex)) return std::nullopt;
    std::vector<int32_t> distances = computePathDistance(startIndex, endIndex, wideDiagonal);
    if (distances.empty()) return std::nullopt;
    std::vector<Ref<EngPoint>> points;
    walkPath(distances, endIndex, points);
    // The path runs backwards here, so the last entry is the start. Cell centres are replaced by
    // the exact points. If both lie in one cell there is a single entry, and it ends up holding
    // the end point.
    points.back()->set(start->x, start->y);
    points.front()->set(end->x, end->y);
    if (simplify) simplifyPath(points);
    if (raySimplify) raySimplifyPath(points);
    // The simplify steps leave null where they removed a point. This loop skips those and turns
    // the order round.
    std::vector<Ref<EngPoint>> route;
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        if (*it) route.push_back(*it);
    return route;
}

// Spreads out from the start in waves, storing in each cell the number of steps needed to reach
// it, with diagonal steps counting as one. Solid cells hold -2 and unreached ones -1. An empty
// result means the end was not reached.
std::vector<int32_t> EngTilemap::computePathDistance(int startIndex, int endIndex, bool wideDiagonal,
                                                     bool stopOnEnd) {
    int w = widthInTiles, cells = widthInTiles * heightInTiles;
    std::vector<int32_t> distances(cells);
    for (int i = 0; i < cells; ++i) distances[i] = solidCell(i) ? -2 : -1;
    distances[startIndex] = 0;
    int distance = 1;
    std::vector<int> wave{startIndex};
    bool foundEnd = false;
    while (!wave.empty()) {
        std::vector<int> current;
        current.swap(wave);
        for (int c : current) {
            if (c == endIndex) {
                foundEnd = true;
                if (stopOnEnd) {
                    // Cells already queued for the next wave are dropped, which also ends the
                    // outer loop.
                    wave.clear();
                    break;
                }
            }
            // The row and column limits keep steps from wrapping: without them the last cell of a
            // row would count the first cell of the next row as its right neighbour.
            bool up = c - w >= 0, right = c % w < w - 1, down = c + w < cells, left = c % w > 0;
            auto visit = [&](int n) {
                if (n >= 0 && n < cells && distances[n] == -1) {
                    distances[n] = distance;
                    wave.push_back(n);
                }
            };
            // With wideDiagonal set, a diagonal step needs both adjoining cells to be free, so the
            // path does not cut past a solid corner.
            auto open = [&](int a, int b) { return !wideDiagonal || (distances[a] != -2 && distances[b] != -2); };
            if (up) visit(c - w);
            if (right) visit(c + 1);
            if (down) visit(c + w);
            if (left) visit(c - 1);
            if (up && right && open(c - w, c + 1)) visit(c - w + 1);
            if (right && down && open(c + w, c + 1)) visit(c + w + 1);
            if (left && down && open(c + w, c - 1)) visit(c + w - 1);
            if (up && left && open(c - w, c - 1)) visit(c - w - 1);
        }
        ++distance;
    }
    return foundEnd ? distances : std::vector<int32_t>{};
}

// Starts at the end cell and moves to a neighbour with a smaller distance until it reaches 0,
// adding the centre of each cell on the way, both ends included. As each move lowers the distance,
// the walk cannot go in circles.
void EngTilemap::walkPath(const std::vector<int32_t>& data, int start, std::vector<Ref<EngPoint>>& points) {
    int w = widthInTiles, n = static_cast<int>(data.size());
    for (;;) {
        points.push_back(EngPoint::get(x + (start % w) * _scaledTileWidth + _scaledTileWidth * 0.5,
                                       y + (start / w) * _scaledTileHeight + _scaledTileHeight * 0.5));
        if (start < 0 || start >= n || data[start] == 0) return;
        bool up = start - w >= 0, right = start % w < w - 1, down = start + w < n, left = start % w > 0;
        int candidates[8];
        // The order sets the preference: the first suitable neighbour is taken, so straight moves
        // win over diagonal ones. offsets must list the same directions in the same order.
        bool allowed[8] = {up, right, down, left, up && right, right && down, left && down, up && left};
        int offsets[8] = {-w, 1, w, -1, -w + 1, w + 1, w - 1, -w - 1};
        int next = -1;
        for (int k = 0; k < 8; ++k) {
            candidates[k] = start + offsets[k];
            if (!allowed[k]) continue;
            int c = candidates[k];
            if (c >= 0 && c < n && data[c] >= 0 && data[c] < data[start]) {
                next = c;
                break;
            }
        }
        if (next < 0) return;
        start = next;
    }
}

void EngTilemap::simplifyPath(std::vector<Ref<EngPoint>>& points) {
    if (points.size() < 3) return;
    Ref<EngPoint> last = points[0];
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        Ref<EngPoint> node = points[i], next = points[i + 1];
        // Compares the x to y ratio on both sides of the point. For (8, 8), (24, 24), (40, 40)
        // both are 1 and the middle point goes. last then stays where it is, so the next point is
        // compared with the last one kept.
        double deltaPrevious = (node->x - last->x) / (node->y - last->y);
        double deltaNext = (node->x - next->x) / (node->y - next->y);
        if (last->x == next->x || last->y == next->y || deltaPrevious == deltaNext) {
            node->put();
            // Set to null, not erased, so positions stay valid during the loop; raySimplifyPath
            // and findPath skip such entries.
            points[i] = nullptr;
        } else {
            last = node;
        }
    }
}

// Drops points that a straight line can bypass. While the ray from source to the current point is
// clear, the point before it is not needed; once blocked, that point stays and becomes the new
// source. For A, B, C, D with A to C clear and A to D blocked, A, C and D remain.
void EngTilemap::raySimplifyPath(std::vector<Ref<EngPoint>>& points) {
    if (points.empty()) return;
    Ref<EngPoint> source = points[0];
    int lastIndex = -1;
    for (std::size_t i = 1; i < points.size(); ++i) {
        Ref<EngPoint> node = points[i];
        if (!node) continue;
        if (ray(source, node, _point)) {
            if (lastIndex >= 0 && points[lastIndex]) {
                points[lastIndex]->put();
                points[lastIndex] = nullptr;
            }
        } else if (lastIndex >= 0 && points[lastIndex]) {
            source = points[lastIndex];
        }
        lastIndex = static_cast<int>(i);
    }
}

}  // namespace engine

using engine::EngTilemap;

RUNTIME_DEFINE_CLASS(EngTilemap, "engine.tile.EngTilemap", engine::EngObject, (auto& b) {
    // The strings are the names these fields are registered under, so renaming a member does not
    // call for changing them.
    b.template field<&EngTilemap::widthInTiles>("widthInTiles")
        .template field<&EngTilemap::heightInTiles>("heightInTiles")
        .template field<&EngTilemap::totalTiles>("totalTiles")
        .emptyInstance();
})
