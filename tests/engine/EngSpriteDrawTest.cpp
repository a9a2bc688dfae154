// What sprites, sprite groups and tile maps append to a camera's draw batches, and the sprite's
// size, facing and colour rules; over sized fake surfaces (no pixels).
#include "tests/engine/EngineFixture.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngSprite.h"
#include "engine/group/EngSpriteGroup.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/layer/TileSheetExt.h"
#include "engine/tile/EngTilemap.h"
#include "engine/tile/EngTilemapBuffer.h"
#include "framework/display/BitmapData.h"
#include "framework/display/Tilesheet.h"
#include "platform/media/fake/FakeMediaModule.h"

using engine::EngCamera;
using engine::EngG;
using engine::EngSprite;
using runtime::make;
using runtime::Ref;

namespace {
// Each test gets one 320 x 240 camera with an emptied draw stack, so the batches found on it come
// from that test's own draw calls. Drawing appends numbers to the camera's current batch, and the
// tests read them back through values or follow the chain from the head.
class EngSpriteDrawTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sizedSurfaces();
        camera = soleCamera(320, 240);
        camera->clearDrawStack();
    }
    // Loads the picture whole, as a single frame. Sprites made from the same BitmapData share one
    // cached entry, which the batching and use-count checks depend on.
    static Ref<EngSprite> spriteOf(const Ref<framework::BitmapData>& picture, double x = 0, double y = 0) {
        auto s = make<EngSprite>(x, y);
        s->loadGraphic(runtime::Value(picture));
        return s;
    }
    // Reads up to position, the count of numbers in use, and not the length of drawData.
    static std::vector<double> values(const Ref<engine::DrawStackItem>& item) {
        std::vector<double> out;
        for (int i = 0; i < item->position; ++i) out.push_back(item->drawData->at(i).toFloat());
        return out;
    }
    Ref<EngCamera> camera;
};
}  // namespace

TEST_F(EngSpriteDrawTest, BatchesFollowGraphicsInDrawingOrder) {
    auto a = make<framework::BitmapData>(16, 16), b = make<framework::BitmapData>(8, 8);
    // Drawn in the order a, b, a, a: the last two share a batch, but the first cannot join them
    // because b lies between, which gives three batches.
    auto s1 = spriteOf(a, 10, 10), s2 = spriteOf(b, 20, 20), s3 = spriteOf(a, 30, 30), s4 = spriteOf(a, 40, 40);
    s1->draw();
    s2->draw();
    s3->draw();
    s4->draw();
    std::vector<Ref<engine::DrawStackItem>> chain;
    for (auto item = camera->_headOfDrawStack; item; item = item->next) chain.push_back(item);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0]->graphics, s1->cachedGraphics);
    EXPECT_EQ(chain[1]->graphics, s2->cachedGraphics);
    EXPECT_EQ(chain[2]->position, 16);  // two uncoloured tiles of 8 numbers
    // An unscaled, unturned sprite's tile centre lands on its frame centre.
    EXPECT_EQ(values(chain[0]), (std::vector<double>{18, 18, static_cast<double>(s1->frame->tileID), 1, 0, 0, 1, 1}));
    // s1, s3 and s4 hold the entry; s2 has its own.
    EXPECT_EQ(s1->cachedGraphics->useCount, 3);
}

TEST_F(EngSpriteDrawTest, AlphaColourAndFlipsInTheTileData) {
    auto picture = make<framework::BitmapData>(16, 16);
    auto hidden = spriteOf(picture);
    hidden->set_alpha(0);
    hidden->draw();
    // A sprite with alpha 0 appends nothing, so the current batch has not even been set up.
    EXPECT_FALSE(camera->_currentStackItem->initialized);

    camera->set_alpha(0.5);
    auto faded = spriteOf(picture);
    faded->set_alpha(0.5);
    faded->draw();
    // The last number of a tile is its alpha, here the product of sprite and camera: 0.5 * 0.5.
    EXPECT_EQ(values(camera->_currentStackItem).back(), 0.25);

    camera->clearDrawStack();
    camera->set_alpha(1);
    auto red = spriteOf(picture);
    red->set_color(static_cast<int>(0xFFFF0000));
    EXPECT_EQ(red->color, 0xFF0000);
    red->draw();
    auto item = camera->_currentStackItem;
    EXPECT_TRUE(item->colored);
    EXPECT_EQ(item->position, 11);
    // A coloured tile has 11 numbers instead of 8: red, green and blue (1, 0, 0) go between the
    // matrix and the alpha, which stays last.
    EXPECT_EQ(values(item), (std::vector<double>{8, 8, static_cast<double>(red->frame->tileID), 1, 0, 0, 1, 1, 0, 0, 1}));

    camera->clearDrawStack();
    auto flipped = spriteOf(picture);
    // With the origin in the middle, mirroring would change nothing (16 - 8 = 8), so an off-centre
    // one is needed to show that it is mirrored as well.
    flipped->origin->set(4, 4);
    flipped->set_flipX(true);
    flipped->draw();
    // The origin is mirrored (ox 12), so the mirrored tile stays centred on the frame.
    EXPECT_EQ(values(camera->_currentStackItem),
              (std::vector<double>{8, 8, static_cast<double>(flipped->frame->tileID), -1, 0, 0, 1, 1}));

    auto whiteArgb = spriteOf(picture);
    // White leaves the picture as it is, and the alpha byte must not make it count as a colour, or
    // the sprite would need a coloured batch.
    whiteArgb->set_color(static_cast<int>(0xFFFFFFFF));
    EXPECT_FALSE(whiteArgb->isColored);
    EXPECT_EQ(whiteArgb->set_alpha(1.5), 1);
}

TEST_F(EngSpriteDrawTest, BlendModesReachTheTileBatchAsTheListsFlags) {
    using framework::BlendMode;
    using framework::Tilesheet;
    const struct {
        std::optional<BlendMode> mode;
        int flag;
    } cases[] = {{std::nullopt, Tilesheet::TILE_BLEND_NORMAL},    {BlendMode::ADD, Tilesheet::TILE_BLEND_ADD},
                 {BlendMode::MULTIPLY, Tilesheet::TILE_BLEND_MULTIPLY}, {BlendMode::SCREEN, Tilesheet::TILE_BLEND_SCREEN},
                 {BlendMode::DARKEN, Tilesheet::TILE_BLEND_NORMAL}};  // no tile blend: drawn normally
    // The mask hides the transform and alpha bits. It includes subtract, which none of the cases
    // expects, so that flag turning up by mistake would also fail the comparison.
    const int blendBits = Tilesheet::TILE_BLEND_ADD | Tilesheet::TILE_BLEND_MULTIPLY | Tilesheet::TILE_BLEND_SCREEN |
                          Tilesheet::TILE_BLEND_SUBTRACT;
    auto picture = make<framework::BitmapData>(16, 16);
    auto& fake = media::FakeMediaModule::get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode ? static_cast<int>(*c.mode) : -1);
        camera->clearDrawStack();
        auto s = spriteOf(picture);
        s->set_blend(c.mode);
        s->draw();
        // The fake keeps the calls of earlier rounds, so the single draw of this round is measured
        // against the total before it.
        const size_t before = fake.callsTo("media_native_gfx_draw_tiles").size();
        camera->render();
        const auto draws = fake.callsTo("media_native_gfx_draw_tiles");
        ASSERT_EQ(draws.size(), before + 1);
        EXPECT_EQ(draws.back().args[3].toInt() & blendBits, c.flag);
    }
    // Two sprites of one picture but different blends are two batches.
    camera->clearDrawStack();
    auto plain = spriteOf(picture), added = spriteOf(picture);
    added->set_blend(BlendMode::ADD);
    plain->draw();
    added->draw();
    EXPECT_NE(camera->_headOfDrawStack, camera->_currentStackItem);
}

TEST_F(EngSpriteDrawTest, SizesFacingAndStrips) {
    auto strip = spriteOf(make<framework::BitmapData>(64, 16));
    EXPECT_EQ(strip->frames, 1);
    // Animated without a given size, the frames are squares of the picture's height: 64 / 16 = 4.
    // The plain load above keeps the strip as one frame.
    strip->loadGraphic(runtime::Value(make<framework::BitmapData>(64, 16)), true);
    EXPECT_EQ(strip->frames, 4);
    EXPECT_EQ(strip->frameWidth, 16);
    EXPECT_EQ(strip->width, 16);
    auto wide = make<EngSprite>();
    // An explicit frame width is taken as given, even though 100 is more than the picture's 64.
    wide->loadGraphic(runtime::Value(make<framework::BitmapData>(64, 16)), false, 100);
    EXPECT_EQ(wide->frameWidth, 100);

    auto flat = spriteOf(make<framework::BitmapData>(16, 8));
    // A height of 0 means keep the proportions: 32 / 16 = 2 across is used for both axes.
    flat->setGraphicSize(32, 0);
    EXPECT_EQ(flat->scale->x, 2);
    EXPECT_EQ(flat->scale->y, 2);
    flat->setFacingFlip(engine::EngObject::LEFT, true, false);
    // No flip was set for UP, so facing that way leaves the sprite unflipped.
    flat->set_facing(engine::EngObject::UP);
    EXPECT_FALSE(flat->flipX);
    flat->set_facing(engine::EngObject::LEFT);
    EXPECT_TRUE(flat->flipX);

    // The same picture made twice shares one entry; unique gets the next free key.
    auto m1 = make<EngSprite>(), m2 = make<EngSprite>(), m3 = make<EngSprite>();
    m1->makeGraphic(16, 16);
    m2->makeGraphic(16, 16);
    m3->makeGraphic(16, 16, static_cast<int>(0xFFFFFFFF), true);
    EXPECT_EQ(m1->cachedGraphics, m2->cachedGraphics);
    // The end of the key is not the number -10: the colour 0xFFFFFFFF is -1 as a signed int, and
    // the suffix 0 that makes the key unique follows it.
    EXPECT_EQ(m3->cachedGraphics->key, runtime::String("16x16:-10"));
    // Letting go of the last use takes the entry out of the cache.
    runtime::String key = m3->cachedGraphics->key;
    m3->destroy();
    EXPECT_FALSE(EngG::bitmap->checkCache(key));
}

TEST_F(EngSpriteDrawTest, RotatedGraphicBakesAGrid) {
    auto picture = make<framework::BitmapData>(20, 10);
    EngG::bitmap->add(runtime::Value(picture), false, "arrow");
    auto s = make<EngSprite>();
    // A bare BitmapData has no name to store the baked picture under, so without a key the loader
    // returns null.
    EXPECT_EQ(s->loadRotatedGraphic(runtime::Value(make<framework::BitmapData>(4, 4))), nullptr);  // no key
    ASSERT_TRUE(s->loadRotatedGraphic(runtime::Value(picture), 16, -1, false, false, "arrow"));
    // 16 rotations fill a 4 x 4 grid: four frames of 20 and three gaps of 1 make 83. The angle
    // between frames is 360 / 16 = 22.5.
    EXPECT_EQ(s->cachedGraphics->bitmap->get_width(), 83);
    EXPECT_EQ(s->frames, 16);
    EXPECT_EQ(s->bakedRotationAngle, 22.5);
    EXPECT_EQ(s->frameWidth, 20);
    EXPECT_EQ(s->width, 20);
    auto big = make<EngSprite>();
    // With the fifth argument true the frames grow to 30, 1.5 times the longer side, leaving room
    // for turned corners. The hit box keeps the picture's 20 x 10, and the offset centres it in
    // the frame: (30 - 20) / 2 = 5 and (30 - 10) / 2 = 10.
    big->loadRotatedGraphic(runtime::Value(picture), 16, -1, false, true, "arrow");
    EXPECT_EQ(big->frameWidth, 30);
    EXPECT_EQ(big->width, 20);
    EXPECT_EQ(big->height, 10);
    EXPECT_EQ(big->offset->x, 5);
    EXPECT_EQ(big->offset->y, 10);
    // The angle picks the frame.
    s->set_angle(90);
    s->update();
    // 90 / 22.5 = 4.
    EXPECT_EQ(s->animation->frameIndex, 4);
}

TEST_F(EngSpriteDrawTest, GroupsPassChangesOn) {
    auto group = make<engine::EngSpriteGroup>(10, 20);
    auto member = spriteOf(make<framework::BitmapData>(10, 10), 1, 2);
    // Adding shifts the member by the group's position, 1 + 10 and 2 + 20. Later moves pass on the
    // difference, so going from 10 to 15 adds 5.
    group->add(member);
    EXPECT_EQ(member->x, 11);
    EXPECT_EQ(member->y, 22);
    group->set_x(15);
    EXPECT_EQ(member->x, 16);
    group->setPosition(0, 0);
    EXPECT_EQ(member->x, 1);
    EXPECT_EQ(member->y, 2);
    group->set_alpha(0.5);
    EXPECT_EQ(member->alpha, 0.5);
    // Alpha is passed on relative to the group's previous value. Once a member has been taken to 0
    // no factor brings it back, so the group ends at 1 and the member stays at 0.
    group->set_alpha(0);
    group->set_alpha(1);
    EXPECT_EQ(member->alpha, 0);
    // Changing one axis of the group's scale point reaches the members at once and leaves their
    // other axis alone.
    group->scale->set_x(3);
    EXPECT_EQ(member->scale->x, 3);
    EXPECT_EQ(member->scale->y, 1);
    auto second = spriteOf(make<framework::BitmapData>(5, 5), 30, 0);
    group->add(second);
    // 30 + 5 - 1 = 34: the width spans the members and does not start at the group's own x.
    EXPECT_EQ(group->get_width(), 34);  // from the member at 1 to the end of the one at 30
    group->kill();
    // Killing reaches the members but reviving does not, so they stay dead until they are revived
    // or reset themselves.
    group->revive();
    EXPECT_FALSE(member->alive);
    EXPECT_FALSE(member->exists);
    // Members are put on the given point itself and lose their places within the group: the first
    // lands on 5, not on 1 + 5.
    group->reset(5, 5);
    EXPECT_EQ(member->x, 5);
    EXPECT_EQ(second->y, 5);

    // The iterator walks the group's own list.
    auto plain = make<engine::EngGroup>();
    plain->add(member);
    auto it = plain->iterator();
    // Emptied after the iterator was made, the slot is still seen as empty, so no copy of the list
    // was taken and null entries are skipped.
    plain->members[0] = nullptr;
    EXPECT_FALSE(it->hasNext());
}

TEST_F(EngSpriteDrawTest, TileMapDrawsTheCoveredBlock) {
    auto tiles = make<framework::BitmapData>(32, 16);
    std::string wideRow, narrowRow;
    for (int c = 0; c < 40; ++c) wideRow += (c ? ",1" : "1");
    for (int c = 0; c < 10; ++c) narrowRow += (c ? ",1" : "0");
    auto wide = make<engine::EngTilemap>();
    wide->loadMap(runtime::Value(runtime::String(wideRow)), runtime::Value(tiles), 16, 16);
    wide->draw();
    ASSERT_EQ(wide->_buffers.size(), 1u);
    // 320 / 16 = 20 columns cover the view, and one more fills the gap when the scroll is not a
    // multiple of the tile size.
    EXPECT_EQ(wide->_buffers[0]->columns, 21);
    EXPECT_EQ(camera->_currentStackItem->position, 21 * 8);

    camera->clearDrawStack();
    auto narrow = make<engine::EngTilemap>();
    narrow->loadMap(runtime::Value(runtime::String(narrowRow)), runtime::Value(tiles), 16, 16);
    narrow->set_x(0.6);
    narrow->draw();
    // The block is no wider than the map, so 10 columns are kept and not 21.
    EXPECT_EQ(narrow->_buffers[0]->columns, 10);
    auto data = values(camera->_currentStackItem);
    ASSERT_EQ(data.size(), 9u * 8);  // cell 0 holds index 0, below the draw index
    EXPECT_EQ(data[0], 16);          // column 1 at 16.6, floored
    // Tiles are drawn at 1.01 times their size while standing 16 apart, so neighbours overlap
    // slightly.
    EXPECT_EQ(data[3], 1.01);

    // Scrolled right by 100: the block starts at column 6.
    camera->clearDrawStack();
    camera->scroll->set(100, 0);
    wide->draw();
    EXPECT_EQ(wide->_buffers[0]->x, 96);
    // The block's left edge in the map less the scroll: 96 - 100.
    EXPECT_EQ(values(camera->_currentStackItem)[0], -4);
}

// A map's cells are placed by their column and row in the map whether the buffer's block lies
// inside the map (columns worked out once a frame, rows once a row) or reaches past it (cell by
// cell): the batch matches the cell-by-cell placement for maps wider and narrower than the
// camera, scrolled anywhere, at whole pixels or not.
TEST_F(EngSpriteDrawTest, TileMapCellsArePlacedByTheirMapColumnAndRow) {
    auto tiles = make<framework::BitmapData>(32, 16);
    auto mapOf = [&](int columns, int rows) {
        std::string text;
        // A cell is 2 where column plus row is a multiple of 4 and 1 elsewhere, so the pattern
        // shifts by one from row to row. A newline goes before every row but the first.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) text += std::string(c ? "," : r ? "\n" : "") + ((c + r) % 4 ? "1" : "2");
        auto map = make<engine::EngTilemap>();
        map->loadMap(runtime::Value(runtime::String(text)), runtime::Value(tiles), 16, 16);
        return map;
    };
    // The large map is 640 x 480, twice the view each way. It is seen from its corner, at
    // fractions of a pixel, before its origin and past its far end; the other maps are smaller
    // than the view in one or both directions.
    const struct {
        int columns, rows;
        double scrollX, scrollY, mapX;
    } cases[] = {{40, 30, 0, 0, 0}, {40, 30, 100.5, 37.25, 0.6}, {40, 30, -30, -20, 0}, {40, 30, 900, 700, 0},
                 {10, 30, 12, 40, 0.6}, {40, 8, 30, 5, 0}, {10, 8, -7, 3, 0}};
    for (const auto& k : cases) {
        for (bool pixelPerfect : {true, false}) {
            SCOPED_TRACE(std::to_string(k.columns) + " x " + std::to_string(k.rows) + " scrolled " +
                         std::to_string(k.scrollX) + ", " + std::to_string(k.scrollY) +
                         (pixelPerfect ? ", whole pixels" : ""));
            auto map = mapOf(k.columns, k.rows);
            map->set_pixelPerfectRender(pixelPerfect);
            map->set_x(k.mapX);
            camera->clearDrawStack();
            camera->scroll->set(k.scrollX, k.scrollY);
            map->draw();
            const engine::EngTilemapBuffer& buffer = *map->_buffers[0];
            // The buffer's position is in map units, so 96 / 16 gives column 6. Rounding to the
            // nearest keeps a tiny division error from dropping a column.
            int firstColumn = static_cast<int>(std::lround(buffer.x / map->_scaledTileWidth));
            int firstRow = static_cast<int>(std::lround(buffer.y / map->_scaledTileHeight));
            double originX = map->x - k.scrollX * map->scrollFactor->x;
            double originY = map->y - k.scrollY * map->scrollFactor->y;
            std::vector<double> expected;
            for (int row = 0; row < buffer.rows; ++row)
                for (int column = 0; column < buffer.columns; ++column) {
                    // One running index over the whole map: a column past the right edge falls
                    // into the next row. In a map 10 wide, column 10 of row 0 is index 10, placed
                    // as column 0 of row 1.
                    int c = (firstRow + row) * map->widthInTiles + firstColumn + column;
                    // An index outside the map counts as tile 0 and is still expected in the
                    // batch; -1 is what marks a cell as not drawn.
                    int id = c >= 0 && c < static_cast<int>(map->_rectIDs.size())
                                 ? map->_rectIDs[static_cast<std::size_t>(c)]
                                 : 0;
                    if (id == -1) continue;
                    double sx = originX + (c % map->widthInTiles) * map->_scaledTileWidth;
                    // floor is needed for negative indexes, where integer division would round
                    // towards zero: in a map 40 wide, index -1 belongs to row -1, not row 0.
                    double sy =
                        originY + std::floor(static_cast<double>(c) / map->widthInTiles) * map->_scaledTileHeight;
                    if (map->get_pixelPerfectRender()) {
                        // Floored after adding the origin: for map x 0.6 and scroll 100.5, with a
                        // scroll factor of 1, column 6 is at -3.9 and goes to -4.
                        sx = std::floor(sx);
                        sy = std::floor(sy);
                    }
                    expected.insert(expected.end(), {sx, sy, static_cast<double>(id), 1.01, 0, 0, 1.01, 1});
                }
            // The numbers are compared exactly, without tolerance, so regrouping the sums above
            // could fail on the last bit.
            EXPECT_EQ(values(camera->_currentStackItem), expected);
        }
    }
}

// The loaders answer the sprite itself, also when called by name.
TEST_F(EngSpriteDrawTest, LoadersAreCallableByName) {
    auto s = make<EngSprite>();
    // Looked up by name, the method gets its arguments as runtime values, and those left out take
    // their defaults.
    runtime::Value made = runtime::call(runtime::Ref<runtime::Function>(s->getField("makeGraphic").function()), 8, 4,
                                        static_cast<int>(0xFF00FF00));
    EXPECT_EQ(made.object(), s.get());
    EXPECT_EQ(s->frameWidth, 8);
    EXPECT_EQ(s->frameHeight, 4);
    runtime::Value loaded = runtime::call(runtime::Ref<runtime::Function>(s->getField("loadGraphic").function()),
                                          runtime::Value(make<framework::BitmapData>(64, 16)), true);
    EXPECT_EQ(loaded.object(), s.get());
    EXPECT_EQ(s->frames, 4);
}
