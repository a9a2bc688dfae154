// The map-file reader, the town and bar files as shipped, and floors built from them.
#include <gtest/gtest.h>

#include <zlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/floor/Base64.h"
#include "game/floor/MapData.h"
#include "platform/runtime/Thrown.h"
#include "tests/fuzz/MapReaderFuzzTarget.h"
#include "tests/game/shell/GameFixture.h"

using game::Base64;
using game::MapData;
using game::TiledMap;

namespace {

// Reads by index, so the result does not depend on where the array's position stands.
std::vector<int> bytesOf(const runtime::Ref<framework::ByteArray>& b) {
    std::vector<int> out;
    for (int i = 0; i < b->getLength(); ++i) out.push_back(b->get_(i));
    return out;
}

// Builds layer data as the map files carry it: each id as four bytes, lowest first (id 1 becomes
// 1, 0, 0, 0), then compressed with zlib and written as Base64.
std::string zipped(const std::vector<uint32_t>& ids) {
    std::string raw;
    for (uint32_t v : ids)
        for (int k = 0; k < 4; ++k) raw += static_cast<char>((v >> (8 * k)) & 0xFF);
    // compressBound gives the largest size the result can need. compress then lowers size to the
    // bytes really written, and the buffer is cut to that, so no zero padding gets into the text.
    uLongf size = compressBound(raw.size());
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    out.resize(size);
    auto bytes = runtime::make<framework::ByteArray>();
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    for (char c : out) bytes->writeByte(static_cast<unsigned char>(c));
    return Base64::encode(bytes);
}

// The width and height are written as given and not checked against the data, which lets tests
// build layers whose size and content disagree. The line breaks around the data make the decoder
// skip white space, as it must for real files.
std::string layer(const std::string& name, int w, int h, const std::string& data) {
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\">\n  <data encoding=\"base64\" compression=\"zlib\">\n   " + data + "\n  </data>\n </layer>";
}

// Its ids begin at 1. With the 256 x 512 picture that the fixture hands out there are 8 * 16 = 128
// tiles of 32 pixels, so the last valid id is 128.
const std::string TILESET = R"(<tileset firstgid="1" name="bar tileset"><image source="../../../Art/tilesets/bar.png"/></tileset>)";

std::string mapText(const std::string& body) { return "<?xml version=\"1.0\"?>\n<map>" + body + "</map>"; }

// A "rain" object group of {x, y, width, height} objects.
std::string rain(const std::vector<std::array<int, 4>>& areas) {
    std::string group = R"(<objectgroup name="rain">)";
    for (const auto& [x, y, w, h] : areas)
        group += "<object x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
                 "\" height=\"" + std::to_string(h) + "\"/>";
    return group + "</objectgroup>";
}

}  // namespace

TEST(Base64, DecodesSkippingOtherCharacters) {
    struct Case { const char* text; std::vector<int> bytes; };
    // Each character carries 6 bits and a byte comes out once 8 are there: a lone Q gives none,
    // and QUJ with its 18 bits gives two. An equals sign is skipped like other foreign characters,
    // even in front, and the last row checks characters outside ASCII.
    for (const Case& c : {Case{"QUJD", {65, 66, 67}}, Case{"QUI=", {65, 66}}, Case{"QQ==", {65}}, Case{"Q Q\n= =", {65}},
                          Case{"", {}}, Case{"QU\nJD", {65, 66, 67}}, Case{"Q", {}}, Case{"QUJ", {65, 66}},
                          Case{"==QUJD", {65, 66, 67}}, Case{"\xC3\xA9QUJD", {65, 66, 67}}}) {
        auto b = Base64::decode(c.text);
        EXPECT_EQ(bytesOf(b), c.bytes) << '"' << c.text << '"';
        // Decoding leaves the position at the end, so code that reads on from the position has to
        // rewind first.
        EXPECT_EQ(b->position, b->getLength());
    }
    // -1 marks a character to skip.
    EXPECT_EQ(Base64::decodeChars['='], -1);
    EXPECT_EQ(Base64::decodeChars['/'], 63);
    EXPECT_EQ(Base64::encodeChars[26], 'a');
}

TEST(Base64, EncodesWithPadding) {
    // Lengths 0 to 4 cover each remainder of a division by 3, and so each amount of padding.
    for (const char* text : {"", "A", "AB", "ABC", "ABCD"}) {
        auto b = runtime::make<framework::ByteArray>();
        for (const char* p = text; *p; ++p) b->writeByte(*p);
        const std::string encoded = Base64::encode(b);
        EXPECT_EQ(encoded.size() % 4, 0u);
        EXPECT_EQ(bytesOf(Base64::decode(encoded)), bytesOf(b));
    }
    auto abc = runtime::make<framework::ByteArray>();
    // Two bytes fill three characters, and one equals sign completes the group of four.
    for (int v : {65, 66}) abc->writeByte(v);
    EXPECT_EQ(Base64::encode(abc), "QUI=");
}

TEST(TiledMap, ConvertReadsLittleEndianWithoutMasking) {
    auto b = runtime::make<framework::ByteArray>();
    for (int v : {1, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}) b->writeByte(v);
    // 2 x 1 cells take the first 8 of the 12 bytes; the rest is left alone.
    EXPECT_EQ(TiledMap::convert(b, 2, 1), (std::vector<uint32_t>{1, 2}));
    // All 32 bits survive. The top bits, which the map format uses as flip flags, are not stripped
    // here, so the reader can refuse them by number later.
    EXPECT_EQ(TiledMap::convert(b, 3, 1)[2], 0xFFFFFFFFu);  // read by index, whatever the position
}

// Gives each test freshly loaded town and bar maps, and a reader for map texts written in the
// test.
class TiledMapFiles : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        TiledMap::createMaps();
    }
    void TearDown() override {
        // Both maps are held in static references and would otherwise outlive the test, so they
        // are dropped before the base fixture is taken down.
        TiledMap::TOWN = nullptr;
        TiledMap::BAR = nullptr;
        GameFixture::TearDown();
    }

    // Reads a map whose pictures are all 256 x 512; the ids asked for are kept.
    runtime::Ref<TiledMap> read(const std::string& text) {
        return TiledMap::read("assets/tiled/test.tmx", text, [this](const std::string& id) {
            imageIds.push_back(id);
            return runtime::make<framework::BitmapData>(256, 512, true, 0);
        });
    }
    // The error a refused map gives.
    std::string refusal(const std::string& text) {
        // Returns an empty text when the map was accepted, which then fails the caller's search
        // for a message. Other kinds of exception are not caught and fail the test by themselves.
        try {
            read(text);
        } catch (const runtime::Thrown& e) {
            return e.what();
        }
        return "";
    }

    std::vector<std::string> imageIds;
};

TEST_F(TiledMapFiles, TheTownAsShipped) {
    const auto& town = TiledMap::TOWN;
    ASSERT_TRUE(town);
    EXPECT_EQ(town->width, 25);
    EXPECT_EQ(town->height, 25);
    ASSERT_EQ(town->tilesets.size(), 3u);
    std::vector<int> firsts;
    for (const auto& t : town->tilesets) firsts.push_back(t->firstID);
    // The first ids divide the numbers among the tilesets: 1 to 384 is the town picture, 385 to
    // 400 the hit codes, and 401 onwards the objects.
    EXPECT_EQ(firsts, (std::vector<int>{1, 385, 401}));
    EXPECT_EQ(town->tilesets[0]->name, "town tileset");
    EXPECT_EQ(town->tilesets[0]->numTilesInRow, 16);
    EXPECT_EQ(town->tilesets[1]->numTilesInRow, 4);
    EXPECT_EQ(town->tilesets[2]->numTilesInRow, 8);
    EXPECT_EQ(town->tilesets[0]->bmd, framework::Assets::getBitmapData("assets/x2/tiled/town.png"));
    EXPECT_EQ(town->tilesets[2]->bmd, framework::Assets::getBitmapData("assets/x2/tiled/objectsTset.png"));
    ASSERT_EQ(town->layers.size(), 9u);
    int over = 0, objects = 0, hit = 0;
    for (const auto& l : town->layers) {
        EXPECT_EQ(l->tileData.size(), 625u);
        over += l->name.find("Over") != std::string::npos;
        objects += l->name == "Objects";
        hit += l->name == "Hit";
    }
    EXPECT_EQ(std::tuple(over, hit, objects), std::tuple(1, 1, 2));
    ASSERT_EQ(town->rainRects.size(), 43u);
    // Each area inset by 3 pixels; weights are the running sums of the areas before.
    int total = 0;
    // An area's weight is the sum of the areas before it, so one number below the total picks an
    // area in proportion to its size. The order of the list therefore matters.
    for (const auto& r : town->rainRects) {
        // The areas were drawn from cell borders, so after the inset a remainder of 3 is left.
        EXPECT_EQ(static_cast<int>(r->x) % 32, 3);
        EXPECT_EQ(static_cast<int>(r->y) % 32, 3);
        EXPECT_EQ(r->weight, total);
        total += static_cast<int>(r->width * r->height);
    }
    EXPECT_EQ(town->rainRects[0]->weight, 0);

    // The fixed objects, in either object layer.
    auto objectsAt = [&](int x, int y) {
        std::set<int> ids;
        // Cells are stored row by row, so (x, y) is entry y * 25 + x. An id of 0 is an empty cell;
        // for the others, taking off 401 leaves the number within the object tileset.
        for (const auto& l : town->layers)
            if (l->name == "Objects" && l->tileData[y * 25 + x]) ids.insert(static_cast<int>(l->tileData[y * 25 + x]) - 401);
        return ids;
    };
    // The two object layers each hold something on this cell, and the set merges them.
    EXPECT_EQ(objectsAt(10, 8), (std::set<int>{0, 2}));
    EXPECT_EQ(objectsAt(10, 9), (std::set<int>{3}));
    EXPECT_EQ(objectsAt(11, 9), (std::set<int>{11}));
    EXPECT_EQ(objectsAt(5, 11), (std::set<int>{4}));
    EXPECT_EQ(objectsAt(14, 11), (std::set<int>{14}));
    std::set<int> npcs;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            for (int id : objectsAt(x, y))
                if (id >= 11 && id != 14) npcs.insert(id);
    // The ids from 11 up, apart from 14, are gathered over the whole map, so adding or removing
    // such an object in the town file means changing this list.
    EXPECT_EQ(npcs, (std::set<int>{11, 12, 13, 23, 24, 27, 28, 37, 38, 39, 42, 43, 57, 58}));
}

TEST_F(TiledMapFiles, TheBarAsShipped) {
    const auto& bar = TiledMap::BAR;
    ASSERT_TRUE(bar);
    EXPECT_EQ(std::pair(bar->width, bar->height), std::pair(20, 17));
    std::vector<int> firsts;
    for (const auto& t : bar->tilesets) firsts.push_back(t->firstID);
    EXPECT_EQ(firsts, (std::vector<int>{1, 129, 145}));
    std::vector<std::string> names;
    for (const auto& l : bar->layers) names.push_back(l->name);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[4], "Objects");
    EXPECT_EQ(names[7], "Hit");
    EXPECT_NE(names[5].find("Over"), std::string::npos);
    EXPECT_NE(names[6].find("Over"), std::string::npos);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Objects"), 3);
    EXPECT_TRUE(bar->rainRects.empty());
    std::set<int> ids;
    bool exit = false;
    for (const auto& l : bar->layers)
        if (l->name == "Objects")
            for (int k = 0; k < 20 * 17; ++k)
                if (l->tileData[k]) {
                    ids.insert(static_cast<int>(l->tileData[k]) - 145);
                    // Entry 8 * 20 + 3 = 163 is cell (3, 8), and id 146 is object 1 after taking
                    // off 145. The exit must be found at exactly that place.
                    exit |= k == 8 * 20 + 3 && l->tileData[k] == 146;
                }
    EXPECT_TRUE(exit);
    std::set<int> want{1, 25, 26, 40, 41, 44, 45, 59, 61};
    for (int i = 15; i <= 22; ++i) want.insert(i);
    for (int i = 29; i <= 36; ++i) want.insert(i);
    for (int i = 47; i <= 53; ++i) want.insert(i);
    EXPECT_EQ(ids, want);

    auto floor = runtime::make<MapData>(nullptr, bar);
    // The floor's tiles are indexed by column and then row, unlike the row-by-row data of the
    // layers.
    EXPECT_FALSE(floor->tiles[3][8]->wall);  // the exit
    EXPECT_FALSE(floor->tiles[3][7]->wall);  // where the hero walks in
    EXPECT_TRUE(floor->tiles[0][0]->wall);
    EXPECT_EQ(floor->totalRainWeight, 0);
    // edgeTile follows the 32-cell grid: only the first column and row.
    EXPECT_TRUE(floor->tiles[0][5]->edgeTile);
    // Column 19 is the bar's last, but the ring lies at 31.
    EXPECT_FALSE(floor->tiles[19][5]->edgeTile);
}

TEST_F(TiledMapFiles, TheTownFloorFollowsItsHitLayer) {
    auto town = TiledMap::TOWN;
    auto floor = runtime::make<MapData>(nullptr, town, true);  // a map wins over the save
    EXPECT_TRUE(floor->preMade);
    EXPECT_EQ(std::pair(floor->width, floor->height), std::pair(25, 25));
    const game::TiledLayer* hit = nullptr;
    for (const auto& l : town->layers)
        if (l->name == "Hit") hit = l.get();
    ASSERT_TRUE(hit);
    int walls = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) {
            EXPECT_EQ(floor->fogTilesOpacity[x][y], 0.0);
            const uint32_t gid = hit->tileData[y * 25 + x];
            // The hit picture has 4 tiles in a row, so the remainder by 4 is the column, and
            // column 1 is a wall: id 386 gives 1 % 4 = 1. Id 0 is an empty cell and stays open.
            EXPECT_EQ(floor->tiles[x][y]->wall, gid != 0 && (gid - 385) % 4 == 1) << x << "," << y;
            walls += floor->tiles[x][y]->wall;
        }
    // Guards against a hit layer that reads as empty, for which the comparison above would also
    // hold in every cell.
    EXPECT_GT(walls, 100);
    // (6, 11) is where the hero steps on leaving the museum at (5, 11).
    for (auto [x, y] : {std::pair{10, 8}, {10, 9}, {11, 9}, {5, 11}, {6, 11}, {14, 11}, {14, 12}})
        EXPECT_FALSE(floor->tiles[x][y]->wall) << x << "," << y;
    EXPECT_EQ(floor->rainRects.size(), 43u);
    const auto& last = *town->rainRects.back();
    // The last weight plus the last area is the sum of all areas, the total from which a drop's
    // place can be drawn.
    EXPECT_EQ(floor->totalRainWeight, static_cast<int>(last.weight + last.width * last.height));
    EXPECT_TRUE(floor->tileObjects.empty());
    EXPECT_FALSE(floor->startPoint);
    // The whole town can be walked between its doors and the dungeon's mouth.
    EXPECT_TRUE(floor->pathBetween(runtime::make<framework::Point>(5, 11), runtime::make<framework::Point>(10, 8)));
    EXPECT_TRUE(floor->pathBetween(runtime::make<framework::Point>(14, 11), runtime::make<framework::Point>(22, 22)));
}

TEST_F(TiledMapFiles, DetermineTileset) {
    const auto& sets = TiledMap::TOWN->tilesets;
    // The pairs test both sides of each first id. 5000 still falls to the last tileset, because
    // the lookup goes by first ids and knows no upper end; an id below the first tileset gives -1,
    // as does an empty list.
    for (auto [gid, index] : {std::pair{1, 0}, {384, 0}, {385, 1}, {400, 1}, {401, 2}, {5000, 2}, {0, -1}})
        EXPECT_EQ(MapData::determineTileset(sets, gid), index) << gid;
    EXPECT_EQ(MapData::determineTileset({}, 7), -1);
}

TEST_F(TiledMapFiles, HitCodesBlockEdges) {
    // A hit picture 512 wide: 16 codes a row; code 11 blocks left and right, 1 is a wall.
    const std::string text = mapText(TILESET + layer("Hit", 3, 1, zipped({0, 1 + 11, 1 + 1 + 16})));
    // The fixture's own reader hands out pictures 256 wide, with 8 tiles in a row, where code 11
    // would fall in column 3. This test needs a row of 16, so it supplies its own picture.
    auto map = TiledMap::read("assets/tiled/test.tmx", text, [](const std::string&) {
        return runtime::make<framework::BitmapData>(512, 128, true, 0);
    });
    auto floor = runtime::make<MapData>(nullptr, map);
    const auto& t = floor->tiles;
    EXPECT_FALSE(t[0][0]->wall);
    EXPECT_FALSE(t[1][0]->wall);
    // Id 12 is tile 11 of the tileset: the cell stays open and just its two side edges are closed.
    EXPECT_TRUE(t[1][0]->leftBlocked && t[1][0]->rightBlocked);
    EXPECT_FALSE(t[1][0]->upBlocked || t[1][0]->downBlocked);
    // Id 18 is tile 17, and 17 % 16 = 1.
    EXPECT_TRUE(t[2][0]->wall);  // the second row's tile 1 is code 1 too
}

TEST_F(TiledMapFiles, RainAreasAreInsetAndOnlyFromTheLowerCaseGroup) {
    const std::string text = mapText(TILESET + layer("Ground", 1, 1, zipped({1})) +
                                     R"(<objectgroup name="rain"><object x="10" y="20" width="10" height="10"/>
                                        <object x="0" y="0" width="20" height="8"/></objectgroup>
                                        <objectgroup name="Rain"><object x="0" y="0" width="50" height="50"/></objectgroup>)");
    auto map = read(text);
    // Just the file name of the picture's path is kept and looked up in the game's own folder.
    EXPECT_EQ(imageIds, (std::vector<std::string>{"assets/x2/tiled/bar.png"}));
    ASSERT_EQ(map->rainRects.size(), 2u);
    const auto& r = *map->rainRects[0];
    // 3 pixels come off each side, so a 10 x 10 area at (10, 20) becomes 4 x 4 at (13, 23).
    EXPECT_EQ(std::tuple(r.x, r.y, r.width, r.height, r.weight), std::tuple(13.0, 23.0, 4.0, 4.0, 0));
    EXPECT_EQ(map->rainRects[1]->weight, 16);
    auto floor = runtime::make<MapData>(nullptr, map);
    // The second area shrinks from 20 x 8 to 14 x 2 = 28, giving 44 in total. The group spelled
    // Rain adds nothing.
    EXPECT_EQ(floor->totalRainWeight, 16 + 14 * 2);
}

TEST_F(TiledMapFiles, BadFilesGiveOneErrorNamingTheFile) {
    // Each text must be refused with an error that names the map file and contains the words in
    // says.
    struct Case { const char* what; std::string text; const char* says; };
    // Some rows turn on arithmetic. Four ids are 16 bytes where 3 x 3 cells need 36. A 1 x 1 map
    // is 32 pixels wide, and rain from 20 to 40 leaves it. 65536 x 65536 is 2 to the 32nd, which
    // wraps to 0 in 32 bits. Rain 6 wide has nothing left after the inset. The 600 areas shrink to
    // 2042 x 2042 = 4169764 each; every one fits an int, but their sum of about 2.5 billion does
    // not.
    const std::vector<Case> cases = {
        {"broken base64", mapText(TILESET + layer("Hit", 2, 2, "!!!@@@###")), "compressed"},
        {"broken zlib", mapText(TILESET + layer("Hit", 2, 2, "QUJDREVGR0hJSktMTU5PUA==")), "compressed"},
        {"short layer", mapText(TILESET + layer("Hit", 3, 3, zipped({0, 0, 0, 0}))), "16 bytes, 36 expected"},
        {"sizes differ", mapText(TILESET + layer("A", 2, 2, zipped({0, 0, 0, 0})) + layer("Hit", 3, 2, zipped({0, 0, 0, 0, 0, 0}))), "3 x 2"},
        {"gid past the last tileset", mapText(TILESET + layer("Hit", 2, 1, zipped({1, 129}))), "tile id 129"},
        {"flag bits", mapText(TILESET + layer("Hit", 1, 1, zipped({0x80000001u}))), "tile id 2147483649"},
        {"gid before the first tileset", mapText(R"(<tileset firstgid="5" name="t"><image source="t.png"/></tileset>)" +
                                                 layer("Hit", 1, 1, zipped({3}))), "tile id 3"},
        {"not XML", "<map><layer", "XML"},
        {"no map", "<?xml version=\"1.0\"?><mop/>", "no map"},
        {"no layers", mapText(TILESET), "no layers"},
        {"tiny rain", mapText(TILESET + layer("G", 1, 1, zipped({0})) + R"(<objectgroup name="rain"><object x="0" y="0" width="6" height="40"/></objectgroup>)"), "rain"},
        {"huge layer", mapText(TILESET + layer("Hit", 100000, 100000, "eJw=")), "size"},
        {"rain past the map's right edge", mapText(TILESET + layer("G", 1, 1, zipped({0})) + rain({{20, 0, 20, 20}})), "past the map of 32 x 32"},
        {"rain above the map", mapText(TILESET + layer("G", 1, 1, zipped({0})) + rain({{0, -5, 20, 20}})), "past the map"},
        {"rain whose width x height overflows", mapText(TILESET + layer("G", 1, 1, zipped({0})) + rain({{0, 0, 65536, 65536}})), "65536 x 65536 pixels at (0, 0) lies past"},
        {"rain areas summing past an Int", mapText(TILESET + layer("G", 64, 64, zipped(std::vector<uint32_t>(64 * 64))) +
                                                   rain(std::vector<std::array<int, 4>>(600, {0, 0, 2048, 2048}))), "past 2147483647"},
    };
    for (const Case& c : cases) {
        const std::string error = refusal(c.text);
        EXPECT_NE(error.find("assets/tiled/test.tmx"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
    // A picture the assets lack.
    try {
        // The loader returns an empty reference, so the reader has to notice it and name the
        // picture it asked for.
        TiledMap::read("assets/tiled/x.tmx", mapText(TILESET + layer("G", 1, 1, zipped({0}))),
                       [](const std::string&) { return runtime::Ref<framework::BitmapData>(); });
        // Reached when nothing was thrown; without it an accepted map would pass unnoticed.
        ADD_FAILURE() << "read a map without its picture";
    } catch (const runtime::Thrown& e) {
        EXPECT_NE(std::string(e.what()).find("assets/x2/tiled/bar.png"), std::string::npos) << e.what();
    }
}

TEST_F(TiledMapFiles, FuzzCorpusReadsOrFailsCleanly) {
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GLV_MAP_FUZZ_CORPUS)) {
        // Binary mode keeps the bytes as stored, since the corpus holds arbitrary data and not
        // just text.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string bytes = ss.str();
        SCOPED_TRACE(entry.path().filename().string());
        // A refused map is a normal outcome here; what must not happen is a crash or an exception
        // that gets out of the target.
        EXPECT_EQ(fuzzMapReader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        // Truncated files, at a stride.
        for (size_t n = 0; n < bytes.size(); n += 97) fuzzMapReader(reinterpret_cast<const uint8_t*>(bytes.data()), n);
        ++replayed;
    }
    // An empty folder would otherwise let the test pass without having read anything.
    EXPECT_GE(replayed, 10);
}
