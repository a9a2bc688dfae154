// The floor overviews: tile colours, object symbols and the secret room, fog, the hero marker,
// the minimap's frame, click and reveal flash, and the map window's layout.
#include "framework/geom/Rectangle.h"
#include "game/data/GameData.h"
#include "game/floor/Chest.h"
#include "game/floor/MapData.h"
#include "game/floor/StatGem.h"
#include "game/floor/TiledMap.h"
#include "game/ui/FloorMap.h"
#include "game/map/MapState.h"
#include "game/ui/MapWindow.h"
#include "game/ui/MiniMap.h"
#include "game/core/C.h"
#include "game/kit/BasicButton.h"
#include "game/kit/MessageWindow.h"
#include "game/core/PixelSmoother.h"
#include "game/root/UI.h"
#include "tests/game/kit/KitFixture.h"

using game::FloorMap;
using game::GameData;
using game::MapData;
using game::MiniMap;
using game::TileObject;
using runtime::make;
using runtime::Ref;

namespace {

// Opaque black in ARGB order: alpha 255 and all three colours 0.
constexpr unsigned BLACK_ALPHA_MASK = 0xFF000000u;

// Puts a MapState in the global that the maps consult, for instance for whether the secret room is
// revealed, and offers helpers that build small floors and check painted pixels tile by tile.
class FloorMapTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        state = make<game::MapState>();
        game::G::mapState = state;
        // Three pixels a tile plus a border of 8 on both sides: 32 tiles give 96 + 16 = 112. The
        // window tests click at half of this size to hit the minimap's middle.
        MiniMap::MAP_WIDTH = MiniMap::MAP_HEIGHT = game::C::MAP_SIZE * 3 + 16;
    }
    void TearDown() override {
        // The global is cleared so that no later test finds this test's state through it.
        game::G::mapState = nullptr;
        KitFixture::TearDown();
    }

    // A floor of size w x h, all floor but for walls where the plan (from (0, 0)) has '#'.
    static Ref<MapData> floor(int w, int h, const std::vector<std::string>& plan = {}) {
        // The tiled map has no tilesets, layers or rain areas, so a tile's look depends only on
        // what the test sets on it.
        auto blank = make<game::TiledMap>(w, h, std::vector<Ref<game::TiledTileset>>{},
                                          std::vector<Ref<game::TiledLayer>>{}, std::vector<Ref<game::RainRect>>{});
        auto data = make<MapData>(nullptr, blank);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) {
                // Rows of the plan are y and characters are x. Missing rows and short rows count
                // as floor, so {"#"} makes a wall of (0, 0) alone.
                const bool wall = y < static_cast<int>(plan.size()) && x < static_cast<int>(plan[y].size()) &&
                                  plan[y][x] == '#';
                data->tiles[x][y]->wall = wall;
            }
        // Indexed by x and then y like the tiles, and fully clear, so a test sets only the fog it
        // needs.
        data->fogTilesOpacity.assign(w, std::vector<double>(h, 0.0));
        return data;
    }
    // A bare TileObject with its kind set by hand is enough here, as the symbol is chosen by kind.
    // Chests and gems have kinds of their own and are built as their real classes.
    static Ref<TileObject> put(MapData& data, int x, int y, int kind) {
        auto object = make<TileObject>(data.tiles[x][y].get());
        object->objType = kind;
        data.tiles[x][y]->tObj = object;
        return object;
    }
    // The cast to unsigned keeps opaque colours, whose top bit is set, comparable with unsigned
    // constants.
    static unsigned pixel(FloorMap& map, int x, int y) { return static_cast<unsigned>(map.mapBMD->getPixel32(x, y)); }
    // Every pixel of tile (x, y) is the colour.
    static bool solid(FloorMap& map, int x, int y, int colour) {
        // At scale 3, tile (2, 1) covers the pixels from (6, 3) to (8, 5), and a single wrong one
        // fails the check.
        for (int i = 0; i < map.mapScale; ++i)
            for (int j = 0; j < map.mapScale; ++j)
                if (pixel(map, x * map.mapScale + i, y * map.mapScale + j) != static_cast<unsigned>(colour)) return false;
        return true;
    }
    // Tile (x, y) shows the symbol cell (column, row) merged over the floor colour.
    static bool showsSymbol(FloorMap& map, int x, int y, int column, int row, int under) {
        // The sheet is cut into cells of the map's own scale, so cell (3, 2) starts at pixel (9,
        // 6) at scale 3 and at (36, 24) at scale 12.
        const int s = map.mapScale;
        bool inked = false;
        for (int i = 0; i < s; ++i)
            for (int j = 0; j < s; ++j) {
                auto sym = static_cast<unsigned>(map.symbols->getPixel32(column * s + i, row * s + j));
                auto got = pixel(map, x * s + i, y * s + j);
                // Opaque symbol pixels must arrive unchanged, and fully transparent ones must
                // leave the floor colour. Half-transparent pixels are blended and so not compared.
                if ((sym >> 24) == 0xFF) {
                    inked = true;
                    if (got != sym) return false;
                } else if ((sym >> 24) == 0 && got != static_cast<unsigned>(under)) {
                    return false;
                }
            }
        // An empty cell would match plain floor everywhere, so at least one opaque pixel is
        // required for the symbol to count as shown.
        return inked;
    }

    Ref<game::MapState> state;
};

}  // namespace

TEST_F(FloorMapTest, TilesPaintWallFloorAndTheSecretRoomOnlyOnceRevealed) {
    auto data = floor(32, 32, {"#..", "..."});
    // The plan has floor at (2, 1), so a wall colour there can come only from the hidden flag.
    data->tiles[2][1]->hidden = true;
    put(*data, 2, 1, TileObject::TYPE_MONSTER);
    // The same kind on an ordinary tile is the control: its symbol must show while the hidden one
    // does not.
    put(*data, 1, 1, TileObject::TYPE_MONSTER);
    auto map = make<FloorMap>(3, game::PixelSmoother::smoothAsset("assets/ui/minimapSymbols.png"), nullptr);
    map->drawMap(data);
    EXPECT_TRUE(solid(*map, 0, 0, FloorMap::WALL));
    EXPECT_TRUE(solid(*map, 1, 0, FloorMap::FLOOR));
    // The secret room's tile: a wall, no symbol, even with a monster on it.
    EXPECT_TRUE(solid(*map, 2, 1, FloorMap::WALL));
    EXPECT_TRUE(showsSymbol(*map, 1, 1, 3, 2, FloorMap::FLOOR));

    // The reveal is read from the shared map state and not from the floor data, which stays as it
    // was.
    state->secretRevealed = true;
    // Without an argument the map repaints the floor it was last given.
    map->drawMap();
    EXPECT_TRUE(showsSymbol(*map, 2, 1, 3, 2, FloorMap::HIDDEN_FLOOR));
    // The neighbouring ordinary tile keeps the normal floor colour, so the reveal recolours only
    // hidden tiles.
    EXPECT_TRUE(solid(*map, 2, 0, FloorMap::FLOOR));
}

TEST_F(FloorMapTest, SymbolsFollowTheKindAndAUsedObjectLeavesPlainFloor) {
    struct Case {
        int kind;
        int column, row;  // -1: no symbol
    };
    // The index in this list is also the tile's x in row 5: gold stands at x 0 and the monster at
    // x 1, which the repaint checks at the end of the loop depend on.
    const Case cases[] = {{TileObject::TYPE_GOLD, 0, 1},  {TileObject::TYPE_MONSTER, 3, 2},
                          {TileObject::TYPE_FORGE, 0, 3}, {TileObject::TYPE_STAIRS, 1, 3},
                          {TileObject::TYPE_NPC, -1, -1}, {TileObject::TYPE_SECRET_ENTRANCE, -1, -1},
                          {TileObject::TYPE_SOUL_CRYSTAL, -1, -1}};
    // Chests (made opened, then marked unused: no item needed) and gems by their own kind.
    const int chestCells[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const int gemCells[][2] = {{1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}};
    // Both sheets share one layout of columns and rows, so the same expected cells serve the
    // minimap's scale and the window's.
    for (int scale : {3, 12}) {
        auto sheet = game::PixelSmoother::smoothAsset(scale == 3 ? "assets/ui/minimapSymbols.png"
                                                                 : "assets/ui/largeMapSymbols.png");
        // The floor is built anew for each scale, because the end of the loop opens a chest and
        // removes objects.
        auto data = floor(32, 32);
        std::vector<Ref<TileObject>> objects;
        for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) objects.push_back(put(*data, i, 5, cases[i].kind));
        for (int kind = 0; kind < 4; ++kind) {
            auto chest = make<game::Chest>(data->tiles[kind][8].get(), kind, -1, true);
            // An activated object gets no symbol, so the flag has to be cleared before the map is
            // drawn.
            chest->activated = false;
            data->tiles[kind][8]->tObj = chest;
        }
        for (int kind = 0; kind < 6; ++kind)
            data->tiles[kind][9]->tObj = make<game::StatGem>(data->tiles[kind][9].get(), kind);
        auto map = make<FloorMap>(scale, sheet, nullptr);
        map->drawMap(data);
        for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
            const Case& c = cases[i];
            if (c.column < 0) {
                EXPECT_TRUE(solid(*map, i, 5, FloorMap::FLOOR)) << "kind " << c.kind;
            } else {
                EXPECT_TRUE(showsSymbol(*map, i, 5, c.column, c.row, FloorMap::FLOOR)) << "kind " << c.kind;
            }
        }
        for (int kind = 0; kind < 4; ++kind)
            EXPECT_TRUE(showsSymbol(*map, kind, 8, chestCells[kind][0], chestCells[kind][1], FloorMap::FLOOR))
                << "chest " << kind << " at scale " << scale;
        for (int kind = 0; kind < 6; ++kind)
            EXPECT_TRUE(showsSymbol(*map, kind, 9, gemCells[kind][0], gemCells[kind][1], FloorMap::FLOOR))
                << "gem " << kind << " at scale " << scale;
        // An opened chest has no symbol.
        data->tiles[2][8]->tObj->activated = true;
        // Changing the tile's object does not touch the picture; the tile must be redrawn to lose
        // its symbol.
        map->drawTile(2, 8);
        EXPECT_TRUE(solid(*map, 2, 8, FloorMap::FLOOR));
        // A killed monster (object gone) and a used gold bag repaint as plain floor.
        data->tiles[1][5]->tObj = nullptr;
        objects[0]->activated = true;
        map->drawTile(1, 5);
        map->drawTile(0, 5);
        EXPECT_TRUE(solid(*map, 1, 5, FloorMap::FLOOR));
        EXPECT_TRUE(solid(*map, 0, 5, FloorMap::FLOOR));
    }
}

TEST_F(FloorMapTest, FogIsBlackWithTheTilesOpacityAndASmallFloorLeavesTheRestClear) {
    auto data = floor(25, 25);
    data->fogTilesOpacity[3][4] = 0.5;
    data->fogTilesOpacity[0][0] = 1.0;
    // A missing entry counts as clear.
    data->fogTilesOpacity[24].resize(10);
    // No symbol sheet is needed, since this floor holds no objects.
    auto map = make<FloorMap>(3, nullptr, nullptr);
    map->drawMap(data);
    // Opacity becomes the alpha byte, with the fraction dropped: 0.5 * 255 = 127.5 gives 127. The
    // colour bits stay 0, which is black.
    EXPECT_EQ(static_cast<unsigned>(map->fogBMD->getPixel32(3, 4)), 127u << 24);
    EXPECT_EQ(static_cast<unsigned>(map->fogBMD->getPixel32(0, 0)), BLACK_ALPHA_MASK);
    EXPECT_EQ(static_cast<unsigned>(map->fogBMD->getPixel32(5, 5)), 0u);
    // Column 24 was cut to ten entries, so y 20 lies past its end and must read as clear.
    EXPECT_EQ(static_cast<unsigned>(map->fogBMD->getPixel32(24, 20)), 0u);
    // The town paints its own 25 x 25 tiles; the rest of the 32 x 32 picture stays transparent.
    EXPECT_EQ(map->mapBMD->get_width(), 96);
    EXPECT_TRUE(solid(*map, 24, 24, FloorMap::FLOOR));
    // The 25 tiles end at pixel 74, so x 75 is the first one outside the town.
    EXPECT_EQ(pixel(*map, 25 * 3, 0), 0u);
    EXPECT_EQ(pixel(*map, 0, 25 * 3), 0u);
    EXPECT_EQ(pixel(*map, 95, 95), 0u);
    // The fog picture is stretched over the map, one square a tile.
    auto fogBitmap = map->getChildAt(1);
    // The fog picture holds one pixel a tile, so a width of 96 shows that it is scaled by 3.
    EXPECT_EQ(fogBitmap->get_width(), 96);
    EXPECT_EQ(fogBitmap->get_height(), 96);
    // Fog updates alone.
    data->fogTilesOpacity[3][4] = 0.2;
    map->updateFog();
    // 0.2 * 255 = 51. Only updateFog() ran since the change, so the fog needs no repaint of the
    // map.
    EXPECT_EQ(static_cast<unsigned>(map->fogBMD->getPixel32(3, 4)), 51u << 24);
}

TEST_F(FloorMapTest, TheMinimapFramesAFloorMapWithAYellowHeroDot) {
    auto mini = make<MiniMap>();
    EXPECT_EQ(mini->button->get_parent().get(), mini.get());
    EXPECT_EQ(mini->map->mapScale, 3);
    EXPECT_EQ(mini->map->get_x(), 8);
    EXPECT_EQ(mini->map->get_y(), 8);
    EXPECT_EQ(mini->map->get_parent().get(), mini->button.get());
    EXPECT_FALSE(mini->white->get_visible());
    // The flash covers exactly the map's 32 * 3 pixels and not the frame around it.
    EXPECT_EQ(mini->white->get_width(), 96);
    // The marker: black 5 x 5 with a yellow 3 x 3 centre, centred on the hero's tile.
    auto marker = mini->map->hero.cast<game::BitmapSprite>();
    ASSERT_TRUE(marker);
    EXPECT_EQ(static_cast<unsigned>(marker->bmd->getPixel32(0, 0)), 0xFF000000u);
    EXPECT_EQ(static_cast<unsigned>(marker->bmd->getPixel32(2, 2)), 0xFFFFFF00u);
    EXPECT_EQ(static_cast<unsigned>(marker->bmd->getPixel32(4, 3)), 0xFF000000u);
    // Index 2 puts the marker above the map picture and the fog, so fog never hides the hero's
    // place.
    EXPECT_EQ(mini->map->getChildIndex(marker), 2);
    mini->setHeroPos(10, 4);
    // The 5-pixel marker overhangs a 3-pixel tile by one on each side, hence 10 * 3 - 1 = 29 and 4
    // * 3 - 1 = 11.
    EXPECT_EQ(marker->get_x(), 29);
    EXPECT_EQ(marker->get_y(), 11);

    auto data = floor(32, 32, {"#"});
    mini->updateMap(data);
    EXPECT_EQ(mini->map->mapData, data);
    EXPECT_TRUE(solid(*mini->map, 0, 0, FloorMap::WALL));
    data->tiles[0][0]->wall = false;
    // The wall flag was changed after the paint, so the new colour proves that this call reads the
    // tile again.
    mini->updateTile(0, 0);
    EXPECT_TRUE(solid(*mini->map, 0, 0, FloorMap::FLOOR));
}

TEST_F(FloorMapTest, RevealFlashesWhiteAndFadesToNothingEachTime) {
    auto mini = make<MiniMap>();
    // The second round starts from the alpha of 0 left by the first, so reveal() has to set it
    // back to 1 itself.
    for (int round = 0; round < 2; ++round) {
        mini->reveal();
        EXPECT_TRUE(mini->white->get_visible());
        EXPECT_EQ(mini->white->get_alpha(), 1);
        EXPECT_TRUE(runTweensUntil([&] { return mini->white->get_alpha() == 0; })) << round;
        // The fade changes only the alpha; the sprite stays visible afterwards, so the flag does
        // not tell whether a flash is over.
        EXPECT_TRUE(mini->white->get_visible());
    }
}

TEST_F(FloorMapTest, TheMapWindowHoldsATwelvePixelMapUnderItsTitle) {
    auto window = make<game::MapWindow>();
    // The size fits the map and its margins: 10 + 384 + 10 = 404 across and 50 + 384 + 10 = 444
    // down, with the 50 leaving room for the title.
    EXPECT_EQ(window->winWidth, 404);
    EXPECT_EQ(window->winHeight, 444);
    // The map exists only after initialize(), so code that runs earlier must not reach for it.
    EXPECT_FALSE(window->floorMap);
    window->initialize();
    ASSERT_TRUE(window->floorMap);
    EXPECT_EQ(window->floorMap->mapScale, 12);
    EXPECT_EQ(window->floorMap->get_x(), 10);
    EXPECT_EQ(window->floorMap->get_y(), 50);
    EXPECT_EQ(window->floorMap->mapBMD->get_width(), 384);
    window->floorMap->setHeroPos(3, 2);
    // As on the minimap, the marker starts one pixel before its tile: 3 * 12 - 1 = 35 and 2 * 12 -
    // 1 = 23.
    EXPECT_EQ(window->floorMap->hero->get_x(), 35);
    EXPECT_EQ(window->floorMap->hero->get_y(), 23);
}

namespace {

// The minimap and map window inside a real UI root at 960 x 540.
class MapWindowTest : public FloorMapTest {
protected:
    // The stage size, scale, pause locks and message windows are all in place before the UI is
    // constructed, and only then is the UI published through the global.
    void SetUp() override {
        FloorMapTest::SetUp();
        gameArea(960, 540);
        game::Game::scaleFactor = 1;
        game::G::pauseGame.clear();
        GameData::messageWins.assign(game::MessageWindow::NUM_WINS, false);
        game::MessageWindow::createStaticWindows();
        ui = make<game::UI>();
        game::Game::ui = ui;
    }
    void TearDown() override {
        // The global reference goes first, then the fixture's own. The pause locks are global too
        // and would otherwise carry over into the next test.
        game::Game::ui = nullptr;
        ui = nullptr;
        game::G::pauseGame.clear();
        FloorMapTest::TearDown();
    }
    // Looks at the parent and not at mapOpen, because a closing window stays on the layer until
    // its fade ends while the flag drops at once.
    bool windowShown() { return ui->mapWindow->get_parent().get() == ui->overLayer.get(); }

    Ref<game::UI> ui;
};

}  // namespace

TEST_F(MapWindowTest, TheMinimapOpensTheWindowWhichRepaintsAndClosesByBackOrOverlay) {
    // One wall beside floor lets the window's repaint be checked for both colours.
    auto data = floor(32, 32, {"#."});
    // The overlay's click lands beside the window, at the screen's left edge.
    auto clickOverlay = [] { clickScreenAt(20, 270); };
    auto clickMinimap = [&] {
        clickOn(ui->miniMap, game::MiniMap::MAP_WIDTH * 0.5, game::MiniMap::MAP_HEIGHT * 0.5);
    };
    // Each click ends its step and its effects are checked in the next one, so a check moved up
    // beside its click could run too early.
    onStage({
        [&] {
            framework::Lib::get_stage()->addChild(ui);
            ui->drawMiniMap(data);
            // One call on the minimap also moves the window's marker: 3 * 12 - 1 = 35 and 4 * 12 -
            // 1 = 47.
            ui->miniMap->setHeroPos(3, 4);
            // The window holds the floor and the hero's place at once but paints only on opening.
            auto& windowMap = *ui->mapWindow->floorMap;
            EXPECT_EQ(windowMap.mapData, data);
            EXPECT_EQ(windowMap.hero->get_x(), 35);
            EXPECT_EQ(windowMap.hero->get_y(), 47);
            // Pixel (12, 0) is the first of tile (1, 0). It is still transparent here although the
            // minimap has already painted that tile.
            EXPECT_EQ(pixel(windowMap, 12, 0), 0u);
            EXPECT_TRUE(solid(*ui->miniMap->map, 1, 0, FloorMap::FLOOR));

            clickMinimap();
        },
        [&] {
            auto& windowMap = *ui->mapWindow->floorMap;
            EXPECT_TRUE(ui->mapOpen);
            EXPECT_TRUE(game::G::pauseGame);
            EXPECT_TRUE(windowShown());
            EXPECT_TRUE(solid(windowMap, 0, 0, FloorMap::WALL));
            EXPECT_TRUE(solid(windowMap, 1, 0, FloorMap::FLOOR));

            // A click on "Back" closes it; the fade ends with the window taken off.
            ASSERT_TRUE(runTweensUntil([&] { return ui->mapWindow->get_alpha() >= 1; }));
            // The window's children are searched for the first BasicButton, so a button of that
            // type placed before "Back" would be clicked instead.
            Ref<game::BasicButton> back;
            for (int i = 0; !back && i < ui->mapWindow->get_numChildren(); ++i)
                back = ui->mapWindow->getChildAt(i).cast<game::BasicButton>();
            ASSERT_TRUE(back);
            // The click waits until the window counts as seen, not merely opaque.
            ASSERT_TRUE(untilSeen(game::HudWindow::Map));
            clickMiddleOf(back);
        },
        [&] {
            EXPECT_FALSE(ui->mapOpen);
            EXPECT_FALSE(game::G::pauseGame);
            // The flag and the pause are released at once, but the window leaves its layer only
            // when the fade is done.
            EXPECT_TRUE(runTweensUntil([&] { return !windowShown(); }));
            // A click on the dark overlay closes it too, and stops listening.
            clickMinimap();
        },
        [&] {
            EXPECT_TRUE(ui->mapOpen);
            ASSERT_TRUE(runTweensUntil([&] { return ui->mapWindow->get_alpha() >= 1; }));
            ASSERT_TRUE(untilSeen(game::HudWindow::Map));
            // A later click, past the stage's double-click interval: the cover takes no second
            // click of the one that opened the window.
            for (int i = 0; i < 30; ++i) uiFrame();
            clickOverlay();
        },
        [&] {
            EXPECT_FALSE(ui->mapOpen);
            EXPECT_FALSE(game::G::pauseGame);
            // A pause held for another reason, with the map closed: if the overlay still listened,
            // the click could release it, and the next step would find the game running.
            game::G::pauseGame.hold(game::Lock::Holder::Title);
            clickOverlay();
        },
        [&] {
            EXPECT_TRUE(game::G::pauseGame);
            game::G::pauseGame.clear();

            // While the minimap's button is disabled a click does nothing.
            EXPECT_TRUE(runTweensUntil([&] { return !windowShown(); }));
            // The old window is gone by now, so a window found in the next step could only have
            // come from this click.
            ui->disableButtons();
            clickMinimap();
        },
        [&] {
            EXPECT_FALSE(ui->mapOpen);
            EXPECT_FALSE(windowShown());
            // The same click works again once the buttons are enabled, so it was the disabling
            // that stopped it and not a click that missed.
            ui->enableButtons();
            clickMinimap();
        },
        [&] { EXPECT_TRUE(ui->mapOpen); },
    });
}
