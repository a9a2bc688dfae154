// The generated game assets: every id of the asset table (less the data tables and map files)
// is embedded, decodes, and has the size and layout the game reads.
#include "game/shell/DefaultAssetLibrary.h"
#include "platform/runtime/Resources.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include "tests/support/StbImage.h"
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The manifest's ids less the data tables and map files (text assets authored elsewhere).
std::set<std::string> expectedIds() {
    std::set<std::string> ids;
    // Collecting into a set drops repeated ids, so the count checked further down is one of
    // distinct ids.
    for (const auto& e : game::DefaultAssetLibrary::embedded())
        if (e.type != framework::AssetType::TEXT) ids.insert(e.id);
    return ids;
}

// One row of the inventory. The numbers stay 0 unless the kind is IMAGE, and a cellWidth of 0
// tells the picture test that there is no cell grid to check.
struct Inventoried {
    int width = 0, height = 0, cellWidth = 0, cellHeight = 0, cells = 0;
    std::string kind;
};

// Parses the embedded inventory into a map by asset id. Columns are split at tabs: id, kind,
// width, height, cell grid, cell count. Blank lines and lines starting with # are skipped. A row
// with too few columns makes at() throw, and a number that does not parse makes stoi throw, so a
// malformed row fails the calling test instead of being read as zeros.
std::map<std::string, Inventoried> inventory() {
    auto bytes = runtime::Resources::data("__game_assets__:inventory.txt");
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::map<std::string, Inventoried> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream cols(line);
        for (std::string c; std::getline(cols, c, '\t');) f.push_back(c);
        Inventoried e;
        e.kind = f.at(1);
        if (e.kind == "IMAGE") {
            e.width = std::stoi(f.at(2));
            e.height = std::stoi(f.at(3));
            // A grid such as "48x48" fills both cell sizes. A "-" or a value starting with "row"
            // leaves them at 0, which turns the grid check off for that picture.
            if (f.at(4) != "-" && f.at(4).rfind("row", 0) != 0) std::sscanf(f.at(4).c_str(), "%dx%d", &e.cellWidth, &e.cellHeight);
            e.cells = std::stoi(f.at(5));
        }
        // A later row with the same id replaces the earlier one.
        out[f.at(0)] = e;
    }
    return out;
}

// A decoded picture, four bytes a pixel in the order red, green, blue, alpha, rows from top to
// bottom without padding.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Packs a pixel as 0xAARRGGBB, so a shift right by 24 yields its alpha. In a picture 10 wide,
    // (2, 1) starts at byte (1 * 10 + 2) * 4 = 48. The position is not range checked; x and y must
    // lie inside the picture.
    uint32_t at(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
        return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
};

// Decodes a PNG held in memory and copies its pixels into `out`. Answers false, with the pixel
// list left untouched, when the bytes do not decode.
bool decodePng(std::span<const uint8_t> bytes, Picture& out) {
    int n = 0;
    // The closing 4 asks for four channels whatever the file stores, which is what Picture::at
    // relies on; `n` merely receives the file's own channel count.
    stbi_uc* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &out.width, &out.height, &n, 4);
    if (!px) return false;
    out.rgba.assign(px, px + static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    stbi_image_free(px);
    return true;
}

// The read position in an Ogg file held in memory. The span does not own its bytes, so they must
// outlive the decoding.
struct Memory {
    std::span<const uint8_t> bytes;
    std::size_t at = 0;
};

// What the sound test needs of a decoded stream: its format, its length, its loudest sample as an
// absolute value, and the two end frames, which show whether a loop joins up.
struct Audio {
    int channels = 0;
    long rate = 0;
    double seconds = 0;
    double peak = 0;
    std::vector<float> first, last;  // the first and last frame, one sample per channel
};

// Decodes a whole Ogg Vorbis stream through vorbisfile, keeping measurements rather than samples.
// Answers false when the stream does not open or when a read reports an error part way, so a
// damaged file is not measured as a shorter one.
bool decodeOgg(std::span<const uint8_t> bytes, Audio& out) {
    Memory mem{bytes};
    // The callbacks left null make vorbisfile treat the source as a stream that cannot seek, and
    // leave it nothing to close. Reading once from front to back needs neither.
    ov_callbacks cb{};
    cb.read_func = [](void* dst, size_t size, size_t n, void* src) -> size_t {
        auto* m = static_cast<Memory*>(src);
        // Cuts the request to the bytes left. At the end this is 0, which vorbisfile takes as the
        // end of the data, and memcpy is then skipped.
        size_t k = std::min(size * n, m->bytes.size() - m->at);
        if (k > 0) std::memcpy(dst, m->bytes.data() + m->at, k);
        m->at += k;
        // As with fread, the answer counts items of `size` bytes, not bytes.
        return k / size;
    };
    OggVorbis_File vf;
    if (ov_open_callbacks(&mem, &vf, nullptr, 0, cb) != 0) return false;
    vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    long frames = 0;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Answers the frames decoded, 4096 at most, and points pcm at one sample array per
        // channel. Those arrays belong to vorbisfile and hold good until the next read, so what is
        // needed is copied out within this pass.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return false;
        }
        if (n == 0) break;
        for (int c = 0; c < out.channels; ++c)
            for (long i = 0; i < n; ++i) out.peak = std::max(out.peak, static_cast<double>(std::abs(pcm[c][i])));
        // Filled from the first block alone; later blocks find it filled and leave it as it is.
        if (out.first.empty())
            for (int c = 0; c < out.channels; ++c) out.first.push_back(pcm[c][0]);
        // Rewritten for each block, as it is not known beforehand which is the last. When the loop
        // ends it holds the stream's final frame.
        out.last.clear();
        for (int c = 0; c < out.channels; ++c) out.last.push_back(pcm[c][n - 1]);
        frames += n;
    }
    // Frames are counted once for all channels together, so 88200 frames at 44100 Hz are 2 seconds
    // in mono and in stereo alike.
    out.seconds = static_cast<double>(frames) / static_cast<double>(out.rate);
    ov_clear(&vf);
    return true;
}

// Compares the asset table with the embedded resources in both directions, so a forgotten asset
// and a leftover one each fail under their own id.
TEST(GameAssets, EveryAssetOfTheTableIsEmbeddedAndNothingElse) {
    std::set<std::string> expected = expectedIds();
    // 431 ids. A fixed count catches an entry that vanishes from the table and the resources
    // together, which the comparisons below would let pass.
    EXPECT_EQ(expected.size(), 448u - 17u);
    std::set<std::string> embedded;
    // Names outside "assets/", such as the generator's lists under "__game_assets__:", are no game
    // assets and are left out of the comparison.
    for (const auto& name : runtime::Resources::names())
        if (name.rfind("assets/", 0) == 0) embedded.insert(name);
    for (const auto& id : expected) EXPECT_TRUE(embedded.count(id)) << "missing " << id;
    for (const auto& id : embedded) EXPECT_TRUE(expected.count(id)) << "not in the asset table: " << id;
    auto inv = inventory();
    for (const auto& id : expected) EXPECT_TRUE(inv.count(id)) << "not in the inventory: " << id;
}

// Holds each generated picture against its inventory row, so that code cutting cells by the listed
// size stays within the sheet.
TEST(GameAssets, PicturesDecodeAtTheirInventorySizeAndCellGrid) {
    int pictures = 0;
    for (const auto& [id, e] : inventory()) {
        if (e.kind != "IMAGE") continue;
        ++pictures;
        Picture p;
        // An assertion rather than an expectation: without pixels, the checks below would have
        // nothing to measure.
        ASSERT_TRUE(decodePng(runtime::Resources::data(id), p)) << id;
        EXPECT_EQ(p.width, e.width) << id;
        EXPECT_EQ(p.height, e.height) << id;
        if (e.cellWidth > 0) {
            // The width must divide evenly into cells, while rows are counted in whole cells. A
            // sheet of 480 x 192 with cells of 48 x 48 has 10 a row and 4 rows, so it may list up
            // to 40 cells.
            EXPECT_EQ(p.width % e.cellWidth, 0) << id;
            int perRow = p.width / e.cellWidth;
            int rows = e.cellHeight > 0 ? p.height / e.cellHeight : 1;
            EXPECT_LE(e.cells, perRow * rows) << id;
        }
        bool visible = false;
        // Steps over the alpha bytes, each the fourth of its pixel, and stops at the first that is
        // not 0.
        for (std::size_t i = 3; i < p.rgba.size() && !visible; i += 4) visible = p.rgba[i] != 0;
        // This one picture is allowed to be fully clear.
        if (id != "assets/x2/misc/blankPixel.png") {
            EXPECT_TRUE(visible) << id << " is blank";
        }
    }
    // Keeps the test from passing on an empty or shortened inventory, where the loop would have
    // little or nothing to check.
    EXPECT_EQ(pictures, 346);
}

// Sizes the game's code states for itself, checked against the pictures as well as the inventory.
TEST(GameAssets, PicturesHaveTheSizesTheGameCodeAssumes) {
    // Written out by hand on purpose: if the generator and its inventory agreed on a wrong size,
    // the comparison between those two would still pass.
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"assets/fonts/mediSans14.png", {241, 42}},        {"assets/fonts/mediSansOutline14.png", {249, 48}},
        {"assets/fonts/mediSans20.png", {302, 60}},        {"assets/fonts/mediSansOutline20.png", {328, 66}},
        {"assets/items/itemBlankIcons.png", {416, 64}},    {"assets/items/weapons.png", {480, 192}},
        {"assets/items/consumables.png", {480, 480}},      {"assets/items/magics.png", {480, 48}},
        {"assets/ui/elemIcons.png", {60, 150}},            {"assets/ui/skillIcons.png", {135, 162}},
        {"assets/ui/enchantmentGems.png", {40, 48}},       {"assets/ui/blackSliderHandle.png", {27, 19}},
        {"assets/x2/heroes/guy.png", {288, 144}},          {"assets/x2/heroes/girlAttack.png", {304, 37}},
        {"assets/x2/heroes/velixDie.png", {600, 37}},      {"assets/x2/treasure/chests.png", {80, 88}},
        {"assets/x2/treasure/statgems.png", {84, 102}},    {"assets/x2/misc/soulCrystal.png", {130, 122}},
        {"assets/x2/misc/woodDoor.png", {115, 37}},        {"assets/x2/misc/shadows.png", {32, 64}},
        {"assets/x2/tilesets/cave.png", {256, 288}},       {"assets/x2/tilesets/demonTiles.png", {256, 320}},
        {"assets/x2/tilesets/secretStuff.png", {160, 96}}, {"assets/x2/tiled/town.png", {512, 768}},
        {"assets/x2/tiled/bar.png", {256, 512}},           {"assets/x2/npcs/guard.png", {108, 70}},
        {"assets/ui/skillTreeMap.png", {70, 70}},          {"assets/x2/magic/lightbeam.png", {480, 96}},
        {"assets/misc/fogTemplate.png", {13, 13}},         {"assets/ui/skillIcons50.png", {160, 120}},
    };
    for (const auto& [id, size] : sizes) {
        Picture p;
        ASSERT_TRUE(decodePng(runtime::Resources::data(id), p)) << id;
        EXPECT_EQ(std::make_pair(p.width, p.height), size) << id;
    }
}

// A rectangle of a picture, row by row.
std::vector<uint32_t> cut(const Picture& p, int x, int y, int w, int h) {
    // The result holds w * h pixels, and pixel (i, j) of the cell stands at j * w + i, an index
    // used again by the column check below. The rectangle must lie inside the picture, since
    // Picture::at does not check.
    std::vector<uint32_t> out;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) out.push_back(p.at(i, j));
    return out;
}

// Looks at alpha alone, so a coloured pixel of alpha 0 still counts as clear. An empty list is
// clear too, so a cell of no size is reported as empty.
bool clear(const std::vector<uint32_t>& px) {
    return std::all_of(px.begin(), px.end(), [](uint32_t c) { return (c >> 24) == 0; });
}

// Decodes each embedded picture once.
class Pictures {
public:
    // A failed decode is recorded as a test failure and its entry stays in the cache, so it is
    // reported once for each id. The reference handed out stays valid while further pictures are
    // added, because a std::map does not move its elements.
    const Picture& operator[](const std::string& id) {
        auto it = cache_.find(id);
        if (it == cache_.end()) {
            it = cache_.emplace(id, Picture{}).first;
            EXPECT_TRUE(decodePng(runtime::Resources::data(id), it->second)) << id;
        }
        return it->second;
    }

private:
    std::map<std::string, Picture> cache_;
};

// One listed cell. `rule` picks the check: "ground" marks a floor piece to compare against,
// "unlike-ground" must differ from those, "own" must differ within its `set`, and "full" is "own"
// plus ink in each column. `what` is a label for messages, also used to count the stairs.
struct FixedCell {
    std::string id;
    int x = 0, y = 0, w = 0, h = 0;
    std::string rule, set, what;
    std::string where() const {
        return id + " (" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h) + ") " + what;
    }
};

// The generator's list of the cells the game cuts at fixed places.
std::vector<FixedCell> fixedCells() {
    // Eight tab-separated columns: id, x, y, width, height, rule, set and label. As in the
    // inventory, a short row or a bad number throws.
    auto bytes = runtime::Resources::data("__game_assets__:fixed-cells.txt");
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::vector<FixedCell> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream cols(line);
        for (std::string c; std::getline(cols, c, '\t');) f.push_back(c);
        out.push_back({f.at(0), std::stoi(f.at(1)), std::stoi(f.at(2)), std::stoi(f.at(3)), std::stoi(f.at(4)), f.at(5), f.at(6), f.at(7)});
    }
    return out;
}

// Every cell the game cuts from a generated picture at a fixed place shows something of its own:
// it is not clear, a tileset's piece is no plain floor piece, no two cells of a set are the same,
// and a book spine two pixels wide is inked in both columns.
TEST(GameAssets, EveryFixedCellHoldsAPictureOfItsOwn) {
    const std::vector<FixedCell> cells = fixedCells();
    // The label must match exactly, so renaming it in the generator's list makes this count fail.
    int stairs = 0;
    for (const auto& c : cells) stairs += c.what == "stairs down" ? 1 : 0;
    EXPECT_EQ(stairs, 5) << "the stairs of every zone's tileset are listed";
    Pictures pictures;
    std::map<std::string, std::vector<std::vector<uint32_t>>> ground;
    // Floor pieces are gathered in a pass of their own, so a cell may be compared with one that
    // stands later in the list.
    for (const auto& c : cells)
        if (c.rule == "ground") ground[c.id].push_back(cut(pictures[c.id], c.x, c.y, c.w, c.h));
    // Keyed by picture and set name, so equal set names on two pictures stay apart. The pointers
    // lead into `cells`, which is const and outlives this map.
    std::map<std::pair<std::string, std::string>, std::vector<std::pair<const FixedCell*, std::vector<uint32_t>>>> sets;
    for (const auto& c : cells) {
        const Picture& p = pictures[c.id];
        // The right and bottom edges are checked before the cut below, which would otherwise read
        // outside the pixel array.
        ASSERT_LE(c.x + c.w, p.width) << c.where();
        ASSERT_LE(c.y + c.h, p.height) << c.where();
        const auto px = cut(p, c.x, c.y, c.w, c.h);
        EXPECT_FALSE(clear(px)) << c.where() << " is empty";
        if (c.rule == "unlike-ground") {
            // Without a floor piece the loop below would compare nothing and pass, so a missing
            // one is a failure in itself.
            ASSERT_FALSE(ground[c.id].empty()) << c.id << " lists no floor piece";
            for (const auto& floor : ground[c.id]) EXPECT_NE(px, floor) << c.where() << " is a plain floor piece";
        } else if (c.rule == "own" || c.rule == "full") {
            // Each cell is compared with those before it and then added, so each pair in a set is
            // compared once and a failure names both places.
            for (const auto& [other, otherPx] : sets[{c.id, c.set}]) EXPECT_NE(px, otherPx) << c.where() << " equals " << other->where();
            sets[{c.id, c.set}].emplace_back(&c, px);
        }
        if (c.rule == "full")
            for (int i = 0; i < c.w; ++i) {
                bool inked = false;
                // In a cell two wide, the pixel of column 1 in row 3 is number 3 * 2 + 1 = 7.
                for (int j = 0; j < c.h; ++j) inked = inked || (px[static_cast<std::size_t>(j * c.w + i)] >> 24) != 0;
                EXPECT_TRUE(inked) << c.where() << ": column " << i << " is empty";
            }
    }
}

// Every item has a picture of its own on its sheet: no cell that a row of an item table uses
// (or a crafted potion, from 40 to 60 with its seal from 70 to 90) is empty or the same as
// another item's.
TEST(GameAssets, NoTwoItemsOfASheetShareAPicture) {
    Pictures pictures;
    for (std::string table : {"consumables", "weapons", "shields", "helmets", "bodies", "legs", "boots", "hands", "accessories",
                              "craftings", "magics"}) {
        auto bytes = runtime::Resources::data("__game_assets__:xml/" + table + ".xml");
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(bytes.data(), bytes.size())) << table;
        std::map<int, std::string> used;
        // Keyed by picture number, so rows sharing a number are looked at once, under the name of
        // the last. A row without a picID reads as picture 0.
        for (pugi::xml_node row : doc.document_element().children()) used[row.attribute("picID").as_int()] = row.attribute("name").value();
        // Crafted potions have no table row for these numbers to come from here, so both ranges,
        // 21 pictures each, are added by hand; a row already using one of the numbers is renamed.
        if (table == "consumables")
            for (int k = 40; k <= 60; ++k) {
                used[k] = "crafted potion " + std::to_string(k);
                used[k + 30] = "crafted potion seal " + std::to_string(k + 30);
            }
        const Picture& sheet = pictures["assets/items/" + table + ".png"];
        std::map<std::vector<uint32_t>, std::string> seen;
        for (const auto& [pic, name] : used) {
            // Sheets have ten cells of 48 pixels in a row. Picture 47 is column 7 of row 4, so its
            // corner is at (336, 192). A row starting below the sheet stops the test before the
            // cut.
            ASSERT_LT(pic / 10 * 48, sheet.height) << table << " " << name;
            const auto px = cut(sheet, pic % 10 * 48, pic / 10 * 48, 48, 48);
            EXPECT_FALSE(clear(px)) << table << ": " << name << " has no picture";
            // The whole pixel list is the key. If it is already there, emplace adds nothing and
            // answers the earlier entry, whose name goes into the message.
            auto [it, fresh] = seen.emplace(px, name);
            EXPECT_TRUE(fresh) << table << ": " << name << " looks the same as " << it->second;
        }
    }
}

// The fog template holds the fog's opacity around the hero: clear where he stands, thick at the
// rim of the 13 x 13 square.
TEST(GameAssets, FogTemplateClearsTheHerosTile) {
    Picture p;
    ASSERT_TRUE(decodePng(runtime::Resources::data("assets/misc/fogTemplate.png"), p));
    // 6 is the middle of 0 to 12. The corner and the middle of the right side stand for the rim.
    EXPECT_EQ(p.at(6, 6) >> 24, 0u);
    EXPECT_EQ(p.at(0, 0) >> 24, 255u);
    EXPECT_EQ(p.at(12, 6) >> 24, 255u);
}

TEST(GameAssets, EveryFontGlyphCellHoldsAGlyph) {
    // Right edges of the first cells of each row of the 14-pixel plain atlas; every cell has ink.
    Picture p;
    ASSERT_TRUE(decodePng(runtime::Resources::data("assets/fonts/mediSans14.png"), p));
    // Each number is the first column past its cell, and a cell starts where the one before it
    // ends: row 0 has columns 0 to 10, 11 to 18 and 19 to 27. A change to the atlas layout must be
    // carried over here.
    const int edges[3][3] = {{11, 19, 28}, {7, 15, 22}, {9, 13, 21}};
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3; ++k) {
            int x0 = k == 0 ? 0 : edges[row][k - 1];
            // Counts pixels more than half opaque, so the faint fringe of a neighbouring glyph is
            // not taken for a glyph.
            int ink = 0;
            for (int y = row * 14; y < row * 14 + 14; ++y)
                for (int x = x0; x < edges[row][k]; ++x) ink += (p.at(x, y) >> 24) > 128;
            EXPECT_GT(ink, 5) << "row " << row << " cell " << k;
        }
}

// Sorts the map's pixels into branches by colour and checks their counts, their scan order and a
// few fixed places. Moving a node can break the order even when the counts still hold.
TEST(GameAssets, SkillTreePictureHoldsEachBranchsNodesAndOneCentre) {
    Picture p;
    ASSERT_TRUE(decodePng(runtime::Resources::data("assets/ui/skillTreeMap.png"), p));
    int white = 0, combat = 0, misc = 0, magic = 0;
    std::vector<std::pair<int, int>> magicOrder;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Alpha is dropped, so a black pixel is background whether it is opaque or clear.
            uint32_t c = p.at(x, y) & 0xFFFFFF;
            if (c == 0) continue;
            // The order of these tests matters. White has red bits too and must be taken out
            // first; after that any red means combat, green without red means misc, and what is
            // left has blue alone. So 0x004400 is misc.
            if (c == 0xFFFFFF) ++white;
            else if (c & 0xFF0000) ++combat;
            else if (c & 0x00FF00) ++misc;
            else {
                ++magic;
                // Rows are the outer loop, so the list runs from top to bottom and from left to
                // right within a row.
                magicOrder.emplace_back(x, y);
            }
        }
    EXPECT_EQ(white, 1);
    EXPECT_EQ(magic, 49);
    EXPECT_EQ(combat, 41);
    EXPECT_EQ(misc, 44);
    EXPECT_EQ(p.at(34, 35) & 0xFFFFFF, 0xFFFFFFu);
    // The table pairs pixels with nodes by scan order: the fourth magic node stands at (51, 13),
    // the last one, next to the centre, at (34, 32).
    ASSERT_EQ(magicOrder.size(), 49u);
    EXPECT_EQ(magicOrder[3], std::make_pair(51, 13));
    EXPECT_EQ(magicOrder[48], std::make_pair(34, 32));
    EXPECT_EQ(p.at(58, 35) & 0xFFFFFF, 0xFF0000u);  // a large combat node
    EXPECT_EQ(p.at(31, 37) & 0xFFFFFF, 0x004400u);  // a normal misc node
}

// Sorts the sounds into three groups with their own limits: short mono effects, long stereo loops,
// and stereo pieces that sit in the long music folder but are listed as SOUND.
TEST(GameAssets, SoundsAndMusicDecodeWithFittingLengths) {
    int effects = 0, music = 0;
    for (const auto& [id, e] : inventory()) {
        if (e.kind != "SOUND" && e.kind != "MUSIC") continue;
        Audio a;
        ASSERT_TRUE(decodeOgg(runtime::Resources::data(id), a)) << id;
        // Full scale is 1, so some sample must reach a twentieth of it.
        EXPECT_GT(a.peak, 0.05) << id << " is silent";
        EXPECT_EQ(a.rate, 44100) << id;
        // The path decides first: anything outside musicLong/ is held to the limits of an effect,
        // even if the inventory calls it MUSIC.
        if (id.find("musicLong/") == std::string::npos) {
            ++effects;
            EXPECT_EQ(a.channels, 1) << id;
            EXPECT_GT(a.seconds, 0.05) << id;
            EXPECT_LT(a.seconds, 4.0) << id;
        } else if (e.kind == "MUSIC") {
            ++music;
            EXPECT_EQ(a.channels, 2) << id;
            EXPECT_GE(a.seconds, 20.0) << id;
            EXPECT_LE(a.seconds, 40.0) << id;
            // The loop joins its own start without a click.
            for (int c = 0; c < a.channels; ++c) EXPECT_NEAR(a.last[static_cast<std::size_t>(c)], a.first[static_cast<std::size_t>(c)], 0.08) << id;
        } else {
            EXPECT_EQ(a.channels, 2) << id;
            EXPECT_GT(a.seconds, 2.0) << id;
            EXPECT_LT(a.seconds, 15.0) << id;
        }
    }
    EXPECT_EQ(effects, 67);
    EXPECT_EQ(music, 8);
}

// The inventory and the skill tree's pixel list are kept in the sources for the table authors;
// they must say what the generator makes.
TEST(GameAssets, CommittedListsMatchTheGenerator) {
    for (std::string name : {"inventory.txt", "skill-tree.txt"}) {
        auto made = runtime::Resources::data("__game_assets__:" + name);
        auto kept = runtime::Resources::data("__game_assets__:committed/" + name);
        // Given both ends, std::equal compares the lengths as well, so a copy that is merely cut
        // short also differs.
        EXPECT_TRUE(std::equal(made.begin(), made.end(), kept.begin(), kept.end()))
            << "tools/assetgen/" << name << " is out of date: copy it from the build's game-assets folder";
    }
}

TEST(GameAssets, TheFontIsATrueTypeFile) {
    auto ttf = runtime::Resources::data("assets/fonts/MedievalSharp-Bold.ttf");
    // Makes sure there are bytes to index below; the four checked are the version tag 00 01 00 00
    // that opens a TrueType file.
    ASSERT_GT(ttf.size(), 1000u);
    EXPECT_EQ(ttf[0], 0);
    EXPECT_EQ(ttf[1], 1);
    EXPECT_EQ(ttf[2], 0);
    EXPECT_EQ(ttf[3], 0);
}

// The monster table's sprite geometry fits the generated strips: cell sizes, cell counts, the
// flyer's two-row attack sheet, the frames of the blow and the effect, and the ground point.
TEST(GameAssets, TheMonsterTableFitsTheMonsterStrips) {
    auto bytes = runtime::Resources::data("__game_assets__:monsters.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(bytes.data(), bytes.size()));
    auto inv = inventory();
    int pictured = 0;
    for (pugi::xml_node m : doc.document_element().children()) {
        std::string stem = m.attribute("name").value();
        // File names carry the monster's name without spaces: "Cave Bat" would look for
        // CaveBatIdle.png and CaveBatAttack.png.
        std::erase(stem, ' ');
        // An absent attribute reads as 0.
        auto num = [&](const char* a) { return m.attribute(a).as_int(); };
        // A width of 0, or none, marks a row without strips to compare.
        if (num("width") == 0) continue;
        ++pictured;
        // A strip missing from the inventory yields a fresh entry of zeros, which then fails the
        // size comparison. Looking up the second strip does not disturb the reference to the
        // first.
        const Inventoried& idle = inv["assets/x2/monsters/" + stem + "Idle.png"];
        const Inventoried& attack = inv["assets/x2/monsters/" + stem + "Attack.png"];
        EXPECT_EQ(std::make_pair(num("width"), num("height")), std::make_pair(idle.cellWidth, idle.cellHeight)) << stem;
        EXPECT_EQ(num("idleFrames"), idle.cells) << stem;
        EXPECT_EQ(std::make_pair(num("attWidth"), num("attHeight")), std::make_pair(attack.cellWidth, attack.cellHeight)) << stem;
        int w = num("attWidth"), h = num("attHeight"), frames = num("attFrames");
        ASSERT_GT(frames, 0) << stem;
        if (std::string(m.attribute("flying").value()) == "true") {
            // Pose on row 0, attack on its own row further down.
            EXPECT_EQ(num("attStartX"), 0) << stem;
            EXPECT_GE(num("attStartY"), h) << stem;
            EXPECT_LE(num("attStartY") + h, attack.height) << stem;
            EXPECT_LE(frames * w, attack.width) << stem;
            // A flyer's sheet counts the pose frames of row 0 as well: 4 of them and 6 attack
            // frames must be listed as 10 cells.
            EXPECT_EQ(num("attIdleFrames") + frames, attack.cells) << stem;
        } else {
            // Other monsters have a single row with one cell more than the attack has frames: 5
            // frames of 32 pixels need 6 cells, 192 pixels wide.
            EXPECT_EQ(frames + 1, attack.cells) << stem;
            EXPECT_LE((frames + 1) * w, attack.width) << stem;
        }
        EXPECT_GE(num("dmgFrame"), 1) << stem;
        // Both frame numbers run from 1 to the number of attack frames; one past the end would
        // name a frame the attack does not have.
        EXPECT_LE(num("dmgFrame"), frames) << stem;
        // True when the attribute is present, even with an empty value. Monsters without it need
        // no effectFrame.
        if (m.attribute("effect")) {
            EXPECT_GE(num("effectFrame"), 1) << stem;
            EXPECT_LE(num("effectFrame"), frames) << stem;
        }
        EXPECT_GT(num("groundX"), 0) << stem;
        // The ground point is measured against the attack cell, not the idle one, and must lie
        // strictly inside it.
        EXPECT_LT(num("groundX"), w) << stem;
        EXPECT_GT(num("groundY"), 0) << stem;
        EXPECT_LT(num("groundY"), h) << stem;
    }
    // Guards the skip above: a monster that lost its width would otherwise drop out of the test
    // unnoticed.
    EXPECT_EQ(pictured, 44);
}

}  // namespace
