// The exploration state driving the real UI root's HUD: the number keys on the hotkey bar, the
// found-item window of a chest, the low-HP flash and the stairs shortcut button. The slots of a
// battle begun by walking into a monster are played in HotkeyPlay.*.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/EngG.h"
#include "engine/input/keyboard/EngKeyboard.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/floor/Chest.h"
#include "game/floor/Stairs.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/MapState.h"
#include "game/map/FloorBuilder.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/floor/Monster.h"
#include "game/ui/EnemyDetailsWindow.h"
#include "game/map/FoundItemWindow.h"
#include "game/ui/HPMPHud.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/StairsShortcutButton.h"
#include "game/root/UI.h"
#include "tween/Tweener.h"
#include "tests/game/GameTables.h"
#include "tests/game/kit/KitFixture.h"
#include "tests/game/map/MapStateFixture.h"

using game::GameData;
using game::HotkeyWindow;
using game::Item;
using game::ItemData;
using game::MapState;
using game::Tile;
using runtime::make;
using runtime::Ref;

namespace {

// Puts the whole map screen, UI root and MapState together, on the kit's stage for one test. A
// test body is a list of lambdas given to onStage. The first calls enterDungeon, and the later
// ones look at what a pointer event or click in the step before has led to. Game data, locks and
// the keyboard are statics that outlive the fixture, so SetUp sets them and TearDown empties most
// of them again.
class MapHudTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        testing_game::useOwnSaveFolder("glv-maphud");
        testing_game::loadGameTablesOnce();
        GameData::initializeGameStuff();
        GameData::uiColor = game::UIColor::DARK_PURPLE_GRAY;
        engine::EngG::keys = make<engine::EngKeyboard>();
        game::Game::gameStage = make<game::BitmapSprite>();
        game::Game::gameWidth = game::Game::screenWidth = 960;
        game::Game::gameHeight = game::Game::screenHeight = 540;
        game::Game::gameCenter = make<framework::Point>(480, 270);
        // The locks are statics, so a hold left by an earlier test in the same process would still
        // be in force here. They are dropped on the way in as well as on the way out.
        game::G::pauseGame.clear();
        game::G::disableMenu.clear();
        // HP starts far below its maximum, so the potions drunk here, restoring 1 each, never come
        // near filling it. MP starts full at 30, which makes even one point spent show up in a
        // comparison.
        GameData::hp = 50;
        GameData::maxHP = 1000;
        GameData::mp = 30;
        GameData::maxMP = 30;
    }

    void TearDown() override {
        // The state and the UI root are let go before the statics they work with are cleared and
        // before the base fixture tears down the kit.
        state = nullptr;
        ui = nullptr;
        game::G::mapState = nullptr;
        engine::EngG::keys = nullptr;
        game::Game::gameStage = nullptr;
        game::Game::gameCenter = nullptr;
        game::G::pauseGame.clear();
        game::G::disableMenu.clear();
        GameData::items.clear();
        GameData::itemIcons.clear();
        GameData::hotkeySlotItems.clear();
        KitFixture::TearDown();
    }

    // On a real stage: the UI root, the state initialised as at start-up (the town behind the
    // title), then a dungeon floor entered as the way down does, built to the end with the cave's
    // HUD faded in and the hero in an open room at (16, 16).
    void enterDungeon() {
        // Returns void because the ASSERT macros leave through a bare return. Until it has run, ui
        // and state are null, so bar(), step() and tap() may only be used after it.
        ui = make<game::UI>();
        game::Game::ui = ui;
        framework::Lib::get_stage()->addChild(ui);
        state = make<MapState>();
        state->create();
        state->initialize();
        state->scaledIntialScreen = true;
        bar()->initializeHotkeySlots();
        GameData::currentFloor = 1;
        state->goToNextFloor(false);
        // The floor is built over several updates. The limit of 100 turns a build that never ends
        // into a failed assert on the next line instead of a hang.
        for (int frames = 0; state->building && frames < 100; ++frames) state->update();
        ASSERT_FALSE(state->building);
        ASSERT_TRUE(runTweensUntil([&] { return ui->caveLayer->get_alpha() == 1; }));
        // Replaces the layout the builder made: tiles 8 to 24 both ways become floor, the rest
        // wall, and the tile objects go. Distances and paths in the tests then depend only on what
        // they place themselves.
        testing_game::openRoom(*state);
        // Comes last, so that holds taken while the title, the town and the floor were being set
        // up don't swallow the keys and clicks a test sends next.
        state->disableMovement.clear();
        game::G::pauseGame.clear();
        game::G::disableMenu.clear();
    }

    Ref<HotkeyWindow> bar() { return ui->hotkeys.cast<HotkeyWindow>(); }
    // A question's Yes: the first of its two buttons.
    static Ref<game::BasicButton> yesOf(const Ref<game::YesNoWindow>& question) {
        // A null question ends the loop at once and gives null, as does one without a button, so
        // callers assert the result before clicking it. The order of the children decides which
        // button counts as first.
        for (int i = 0; question && i < question->get_numChildren(); ++i)
            if (auto b = question->getChildAt(i).cast<game::BasicButton>()) return b;
        return nullptr;
    }

    // One update with the key just pressed, then released.
    void tap(int code) {
        // Takes two updates in all, one with the key down and one with it up. A check made after
        // tap therefore sees the state one frame later than the press itself.
        engine::EngG::keys->updateKeyStates(code, true);
        step();
        engine::EngG::keys->updateKeyStates(code, false);
        step();
    }
    // The map updates before the keyboard does, so it still sees a key as just pressed. The
    // keyboard's own update then ages the press, and the other order would use it up before the
    // map could read it.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            state->update();
            engine::EngG::keys->update();
        }
    }

    // Builds an item from bare data without the game's tables. A slot of -1 is for things that
    // aren't worn, while the weapons pass 0.
    static Ref<Item> own(int type, int id, const char* name, int slot = -1, bool usableInBattle = true) {
        auto data = make<ItemData>(type, slot, name);
        data->id = id;
        data->value = 10;
        data->usableInBattle = usableInBattle;
        return make<Item>(data, false);
    }
    // The number only sets the id, 100 + n, so the ten stacks on the bar are ten different items
    // although they share one name.
    static Ref<Item> potion(int n, int restore = 1) {
        auto it = own(ItemData::TYPE_CONSUMABLE, 100 + n, "Potion");
        it->data->hpRestore = restore;
        return it;
    }
    // Tests go on with the returned item, the one the inventory reports, and not with the one they
    // passed in.
    static Ref<Item> hold(const Ref<Item>& it, int amount = 1) { return GameData::addItem(it, amount); }

    Ref<game::UI> ui;
    Ref<MapState> state;
};

}  // namespace

// Counts potions to tell which slot a key used. Ten different stacks fill the bar, and after a key
// the amounts of all ten are compared, so a key that uses the wrong slot, or two slots, fails as
// well.
TEST_F(MapHudTest, NumberKeysUseTheirSlotsOnlyWhileTheMapHasTheKeys) {
    onStage({[&] {
        enterDungeon();
        std::vector<Ref<Item>> stacks;
        // Five in a stack: the digit and the keypad key take one each, leaving three in slot 0 for
        // the presses below that must use nothing.
        for (int i = 0; i < 10; ++i) {
            stacks.push_back(hold(potion(i), 5));
            bar()->slots[i]->setItem(stacks.back());
        }
        // Digit and keypad keys: 1 .. 9 are slots 0 .. 8, 0 is slot 9.
        for (int slot = 0; slot < 10; ++slot) {
            // Slot 0 gives digit 1 and the codes 49 and 97; slot 9 gives digit 0 and the codes 48
            // and 96.
            const int digit = slot == 9 ? 0 : slot + 1;
            for (int code : {48 + digit, 96 + digit}) {
                SCOPED_TRACE("slot " + std::to_string(slot) + ", key " + std::to_string(code));
                // Taken afresh for each key, so the expected drop is one potion, and only in the
                // slot the key belongs to.
                std::vector<int> before;
                for (auto& s : stacks) before.push_back(s->amount);
                tap(code);
                for (int i = 0; i < 10; ++i) EXPECT_EQ(stacks[i]->amount, before[i] - (i == slot ? 1 : 0));
            }
        }

        // Paused, the menu open or the stairs question up: the keys do nothing.
        const int left = stacks[0]->amount;
        game::G::pauseGame.hold(game::Lock::Holder::Title);
        tap(49);
        game::G::pauseGame.clear();
        tap(73);
        ASSERT_TRUE(ui->menuOpen) << "I opens the menu";
        tap(49);
        ui->closeMenu();
        // Only the flag is set and no window is opened, so the flag alone has to stop the key.
        state->stairsWinOpen = true;
        tap(49);
        state->stairsWinOpen = false;
        EXPECT_EQ(stacks[0]->amount, left);

        // The last potion empties its slot on the same press.
        auto last = hold(potion(20));
        bar()->slots[3]->setItem(last);
        // Pressed by hand rather than with tap, which would run a second update on release before
        // the checks. Here exactly one update has passed and the key is still down.
        engine::EngG::keys->updateKeyStates(52, true);
        step();
        EXPECT_EQ(last->amount, 0);
        EXPECT_EQ(bar()->slots[3]->item().get(), nullptr);
        engine::EngG::keys->updateKeyStates(52, false);
    }});
}

// Club is worn and Sword lies in slot 1 of the bar, the key 2 with code 50. A press trades the
// two, so the same key can trade them back.
TEST_F(MapHudTest, AWeaponKeyShowsItsNameOverTheHeroAndASecondPressSwapsBack) {
    onStage({[&] {
        enterDungeon();
        auto club = hold(own(ItemData::TYPE_WEAPON, 1001, "Club", 0));
        auto sword = hold(own(ItemData::TYPE_WEAPON, 1002, "Sword", 0));
        GameData::equipItem(club, 0, false);
        bar()->slots[1]->setItem(sword);
        // Taken before the press, so the check below asks for exactly one new effect, whatever
        // entering the floor left in the list.
        const auto effects = state->menuEffects.size();

        tap(50);
        EXPECT_EQ(GameData::equippedItems[0].get(), sword.get());
        // The notice is looked for among the hero's own children, because it has to move along
        // with the hero, and is recognised by its text.
        bool shown = false;
        for (int i = 0; i < state->hero->get_numChildren(); ++i)
            if (auto text = state->hero->getChildAt(i).cast<game::TextSprite>())
                shown = shown || text->get_text().toText() == "Sword equipped";
        EXPECT_TRUE(shown) << "the notice rises over the hero";
        EXPECT_EQ(state->menuEffects.size(), effects + 1);
        ASSERT_TRUE(bar()->slots[1]->item());
        // Compares the data behind the items and not the items, so it holds even if the swap puts
        // the same data into another Item object.
        EXPECT_EQ(bar()->slots[1]->item()->data.get(), club->data.get());

        tap(50);
        ASSERT_TRUE(GameData::equippedItems[0]);
        EXPECT_EQ(GameData::equippedItems[0]->data.get(), club->data.get());
        ASSERT_TRUE(bar()->slots[1]->item());
        EXPECT_EQ(bar()->slots[1]->item()->data.get(), sword->data.get());
    }});
}

// Watches three things through both presses: the queued slot, the parent of the marker sprite and
// the MP, which has to stay at 30 throughout.
TEST_F(MapHudTest, AnAttackSpellKeyOutsideBattleQueuesWithoutMPAndASecondPressCancels) {
    onStage({[&] {
        enterDungeon();
        auto bolt = own(ItemData::TYPE_MAGIC, 10020, "Bolt");
        bolt->data->spell = bolt->data->attackMagic = true;
        // The item already exists when its cost is set, so 5 is written through both data and
        // effectiveData and holds whichever of them is read.
        bolt->data->mpUse = bolt->effectiveData->mpUse = 5;
        bar()->slots[4]->setItem(hold(bolt));

        tap(53);
        EXPECT_EQ(GameData::mp, 30) << "queueing spends nothing";
        EXPECT_EQ(bar()->queuedMagicSlot.get(), bar()->slots[4].get());
        // The marker is a child of the queued slot, so its parent tells which slot is marked, and
        // a null parent means it is shown nowhere.
        EXPECT_EQ(bar()->magicQueueSprite->get_parent().get(), bar()->slots[4].get());
        tap(53);
        EXPECT_EQ(bar()->queuedMagicSlot.get(), nullptr);
        EXPECT_EQ(bar()->magicQueueSprite->get_parent().get(), nullptr);
        EXPECT_EQ(GameData::mp, 30);
    }});
}

// The chest is activated directly instead of being walked into, so only the window is under test.
// Its contents are replaced first, to give the name and attack value known texts.
TEST_F(MapHudTest, AChestShowsTheFoundItemAboveTheBarUntilTheNextKey) {
    onStage({[&] {
        enterDungeon();
        auto found = Ref<game::FoundItemWindow>(state->foundItemWin.cast<game::FoundItemWindow>());
        ASSERT_TRUE(found) << "made when the state initialises";
        auto chest = testing_game::placeOn<game::Chest>(*state, 18, 16, game::Chest::TYPE_NORMAL);
        auto sword = own(ItemData::TYPE_WEAPON, 1003, "Broad Sword", 0);
        sword->data->attack = 12;
        chest->item = sword;
        chest->activate();

        EXPECT_TRUE(state->foundItemWinShowing);
        EXPECT_EQ(found->get_parent().get(), ui.get());
        // Children are drawn in order, so the last index means nothing else in the root covers the
        // window.
        EXPECT_EQ(ui->getChildIndex(found), ui->get_numChildren() - 1) << "on top of the root";
        EXPECT_EQ(found->get_x(), 0);
        // Comes to 410 on the 540 high screen.
        EXPECT_EQ(found->get_y(), 540 - 60 - 70);
        EXPECT_EQ(found->nameText->get_text().toText(), "Broad Sword");
        EXPECT_EQ(found->attackText->get_text().toText(), "12");

        // 66 is the B key, which has no slot on the bar. The check reads the flag, which has to
        // fall by the end of the tap, and not how far the fade has got.
        tap(66);
        EXPECT_FALSE(state->foundItemWinShowing) << "a key lets it fade";
    }});
}

// Runs 60 frames on either side of the limit and compares the frames on which the white bitmap
// came back with those whose count divides by 25.
TEST_F(MapHudTest, TheHPBarFlashesEvery25FramesOnlyBelowAFifth) {
    onStage({[&] {
        enterDungeon();
        auto hud = ui->hpmpHud.cast<game::HPMPHud>();
        ASSERT_TRUE(hud);
        auto& bar = *hud->largeHealth;
        auto flashing = [&] { return bar.whiteBitmap->get_parent().get() == &bar; };
        struct Case {
            int hp;
            bool low;
        };
        for (Case c : {Case{19, true}, Case{20, false}}) {
            SCOPED_TRACE(c.hp);
            GameData::maxHP = 100;
            // HP reaches the value through a real loss, 25 to 19 or 26 to 20, since healthIsLow is
            // expected to change with it. Of 100, 19 is below a fifth and 20 is exactly a fifth,
            // which no longer counts as low.
            GameData::hp = c.hp + 6;
            GameData::loseHP(6);
            EXPECT_EQ(state->healthIsLow, c.low);
            std::vector<int> flashedOn, expected;
            for (int i = 0; i < 60; ++i) {
                // Taken off before the update, so finding it attached afterwards means that this
                // very frame put it there and not an earlier one.
                if (flashing()) bar.removeChild(bar.whiteBitmap);
                step();
                if (flashing()) flashedOn.push_back(game::G::frameCount);
                if (c.low && game::G::frameCount % 25 == 0) expected.push_back(game::G::frameCount);
            }
            // At 20 HP the expected list is empty, so a single flash fails the case.
            EXPECT_EQ(flashedOn, expected);
            if (c.low) {
                // Sixty frames in a row contain at least two multiples of 25. Without this, two
                // empty lists would match and prove nothing.
                EXPECT_GE(expected.size(), 2u);
            }
        }
    }});
}

TEST_F(MapHudTest, HoldingOnAMonsterFillsAndShowsTheEnemyDetails) {
    // The player presses on a monster two tiles right of the hero, through the HUD over the map,
    // and holds.
    const double x = 18.5 * game::C::TILE_SIZE, y = 16.5 * game::C::TILE_SIZE;
    // Declared outside the steps because the first one places the monster and the second compares
    // it with the one the window shows.
    Ref<game::Monster> monster;
    onStage({[&] {
                 enterDungeon();
                 // Index 0 puts the map beneath the UI root, so the pointer events have to get
                 // through the HUD to reach it.
                 framework::Lib::get_stage()->addChildAt(game::Game::gameStage, 0);
                 monster = testing_game::placeOn<game::Monster>(*state, 18, 16);
                 for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN}) pointerOn(state->mapCanvas, type, x, y);
             },
             [&] {
                 // The button went down in the step before and is still held, so these updates
                 // make up the whole hold time.
                 step(MapState::INFO_HOLD_TIME);
                 auto details = ui->enemyDetailsWindow.cast<game::EnemyDetailsWindow>();
                 ASSERT_TRUE(details);
                 EXPECT_EQ(details->monster.get(), monster.get());
                 EXPECT_TRUE(details->showing);
                 EXPECT_EQ(details->nameText->get_text().toText(), monster->data->name.toText());
                 // Lets go at the end, so the press doesn't stay open after the test.
                 pointerOn(state->mapCanvas, SDL_MOUSEBUTTONUP, x, y);
             }});
}

namespace {

// Stairs alone on the open room's tile (x, y), under full fog, the floor's shortcut not yet found.
Tile* onlyStairsAt(MapState& state, int x, int y) {
    // Needs enterDungeon first, as it uses the built map and reaches the button through Game::ui.
    // It can be called again on the same floor: the found flag and the button are reset, so the
    // stairs can be found anew.
    Tile* tile = state.mapData->tiles[x][y].get();
    auto stairs = make<game::Stairs>(tile);
    tile->tObj = stairs;
    state.mapData->tileObjects.push_back(stairs);
    // Replaces the list instead of adding to it, so stairs placed by the builder can't bring up
    // the button.
    state.mapData->stairsTiles = {Ref<Tile>(tile)};
    for (auto& column : state.mapData->fogTilesOpacity) std::fill(column.begin(), column.end(), 1.0);
    state.stairsFound = false;
    game::Game::ui->stairsShortcutWindow->set_visible(false);
    return tile;
}

// Walls round the tile (x, y) on its four sides, or floor again.
void wallRound(MapState& state, int x, int y, bool wall) {
    // For (19, 16) these are (18, 16), (20, 16), (19, 15) and (19, 17). The corners stay floor, so
    // cutting a tile off this way relies on paths that don't run diagonally. The tile must not lie
    // on the map's edge, or an index would leave the array.
    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) state.mapData->tiles[x + dx][y + dy]->wall = wall;
}

}  // namespace

// Calls the check directly for a table of situations, then goes through the ways the game itself
// reaches it: fog lifting, a full reveal, a battle's end and a new floor.
TEST_F(MapHudTest, TheStairsShortcutShowsOnlyForSeenReachableStairsAndOncePerFloor) {
    onStage({[&] {
        enterDungeon();
        auto button = ui->stairsShortcutWindow;
        struct Case {
            const char* what;
            double fog;
            bool walledOff;
            bool monsterUnderHero;
            bool afterBattle;
            bool shown;
        };
        // The cases after the fog pair have clear fog, so only the wall or the monster can keep
        // the button hidden. The last two differ in afterBattle alone: a monster on the hero's
        // tile hides it before the battle but not at its end.
        for (const Case& c : {Case{"under full fog", 1.0, false, false, false, false},
                              Case{"under fading fog", 0.99, false, false, false, true},
                              Case{"seen but cut off", 0.0, true, false, false, false},
                              Case{"while the hero steps onto a monster", 0.0, false, true, false, false},
                              Case{"at the battle's end", 0.0, false, true, true, true}}) {
            SCOPED_TRACE(c.what);
            // Runs for every case, because stairs already found by the case before would decide
            // the result.
            onlyStairsAt(*state, 19, 16);
            state->mapData->fogTilesOpacity[19][16] = c.fog;
            wallRound(*state, 19, 16, c.walledOff);
            Tile* heroTile = state->mapData->tiles[16][16].get();
            if (c.monsterUnderHero) heroTile->tObj = make<game::Monster>(heroTile);
            state->checkForStairsShortcut(c.afterBattle);
            EXPECT_EQ(state->stairsFound, c.shown);
            EXPECT_EQ(button->get_visible(), c.shown);
            // Takes back the monster and the walls, so the next case starts from the open room.
            heroTile->tObj = nullptr;
            wallRound(*state, 19, 16, false);
        }

        // The fog lifting round the hero finds them; the button grows out of its centre.
        onlyStairsAt(*state, 19, 16);
        const double restX = button->origin->x, restY = button->origin->y;
        // The hero stands at (16, 16), three tiles from the stairs, near enough for the lifting
        // fog to uncover them.
        state->builder().revealFog();
        ASSERT_TRUE(button->get_visible());
        EXPECT_EQ(button->get_x(), restX + 20);
        EXPECT_EQ(button->get_y(), restY + 20);
        EXPECT_EQ(button->get_scaleX(), 0.5);
        // The last argument finishes the tween instead of leaving it halfway, so the checks right
        // after see the end values without running frames.
        tween::Tweener::stop(button, runtime::Value(), true);
        EXPECT_EQ(button->get_x(), restX);
        EXPECT_EQ(button->get_y(), restY);
        EXPECT_EQ(button->get_scaleX(), 1);
        EXPECT_EQ(button->get_scaleY(), 1);

        // Once a floor: more fog lifting, a whole-floor reveal or a battle's end do not bring it back.
        button->set_visible(false);
        // Moved to another tile of the room so that the next reveal works on fresh fog. The stairs
        // still count as found, which is what must keep the button, just hidden by hand, from
        // coming back.
        state->hero->lev_x = 10;
        state->builder().revealFog();
        state->revealMap(true);
        state->endBattle(false);
        EXPECT_FALSE(button->get_visible());

        // A new floor hides it, forgets the stairs and draws its picture from the floor's tileset.
        button->set_visible(true);
        // No update follows, so the flag, the button and its picture must be right as soon as the
        // call returns.
        state->goToMap(nullptr, nullptr);
        EXPECT_FALSE(state->stairsFound);
        EXPECT_FALSE(button->get_visible());
        constexpr int T = game::C::TILE_SIZE;
        // Samples four pixels rather than the whole tile. The picture is the tile at the tileset's
        // left edge in row 7, counted from 0, so (5, 27) is compared with (5, 7 * T + 27).
        for (auto [x, y] : {std::pair{0, 0}, {16, 16}, {31, 31}, {5, 27}})
            EXPECT_EQ(static_cast<uint32_t>(button->stairsBMD->getPixel32(x, y)),
                      static_cast<uint32_t>(state->tilesetBMD->getPixel32(x, 7 * T + y)))
                << x << "," << y;
    }});
}

// Plays the route in three steps: click the button, walk and answer the question, then see the
// floor change begin. Clicks are checked one step later, once the stage has delivered them.
TEST_F(MapHudTest, TheStairsShortcutWalksTheHeroOntoTheStairsWhichAskTheQuestion) {
    Ref<game::StairsShortcutButton> button;
    onStage({[&] {
                 enterDungeon();
                 GameData::stairsConfirm = true;
                 // Five tiles right and three down from the hero, so the walk has to turn and
                 // can't be one straight line.
                 onlyStairsAt(*state, 21, 19);
                 state->revealMap(true);
                 button = ui->stairsShortcutWindow;
                 ASSERT_TRUE(button->get_visible());
                 // It slides in: a player clicks it once it stands.
                 ASSERT_TRUE(untilAimable(button));
                 clickMiddleOf(button);
             },
             [&] {
                 EXPECT_TRUE(state->findingPath) << "the click only starts the walk";
                 EXPECT_FALSE(state->stairsWinOpen);
                 // Stops as soon as the question is up. The limit of 400 updates ends a walk that
                 // never arrives, and the checks below then report it.
                 for (int i = 0; i < 400 && !state->stairsWinOpen; ++i) step();
                 EXPECT_EQ(state->hero->lev_x, 21);
                 EXPECT_EQ(state->hero->lev_y, 19);
                 EXPECT_TRUE(state->stairsWinOpen) << "the stairs ask, as after a click on their tile";
                 EXPECT_TRUE(ui->yesNoWinOpen);
                 EXPECT_TRUE(button->get_visible()) << "until the stairs are taken";
                 ASSERT_TRUE(runTweensUntil([&] { return ui->yesNoWin->get_alpha() == 1; }));
                 const auto yes = yesOf(ui->yesNoWin);
                 ASSERT_TRUE(yes);
                 uiLooks();
                 // The Yes button may not take a click until it has been on view for a while, so
                 // UI frames run until it does, at most ENTRANCE_FRAMES of them.
                 for (int i = 0; i < ENTRANCE_FRAMES && waitsToBeSeen(yes); ++i) uiFrame();
                 clickMiddleOf(yes);
             },
             [&] {
                 EXPECT_FALSE(button->get_visible());
                 EXPECT_TRUE(state->mapTransition) << "Yes takes the stairs";
             }});
}

// Builds its steps from a table. Each case holds a state, clicks the button, checks that no walk
// began and releases the state. A case with one hold makes four steps: wait, hold, click, check.
TEST_F(MapHudTest, TheStairsShortcutStartsNoWalkInABattleOrBehindAWindow) {
    Ref<game::StairsShortcutButton> button;
    struct Case {
        const char* what;
        std::vector<std::function<void()>> hold;  // one a frame: a state set, or a player's click
        std::function<void()> release;
    };
    auto menuKey = [&] { tap(73); };
    const Case cases[] = {
        {"a battle",
         {[&] {
             state->inBattle = true;
             state->battleEntryTilePoint = make<framework::Point>(16, 16);
         }},
         [&] { state->inBattle = false; }},
        {"the paused map", {[] { game::G::pauseGame.hold(game::Lock::Holder::Title); }}, [] { game::G::pauseGame.clear(); }},
        {"the menu", {menuKey},
         [&] {
             EXPECT_TRUE(ui->menuOpen) << "I opens it";
             ui->closeMenu();
         }},
        {"the stairs question",
         {[&] {
             state->stairsWinOpen = true;
             ui->openYesNoWin(game::YesNoWindow::STAIRS_CONFIRMATION);
         }},
         [&] {
             state->stairsWinOpen = false;
             ui->closeYesNoWin();
         }},
        {"the more-stats window", {[&] { ui->openMoreStatsWin(); }}, [&] { ui->closeMoreStatsWin(); }},
        {"choosing a tile", {[&] { state->choosingTile = true; }}, [&] { state->choosingTile = false; }},
    };
    std::vector<std::function<void()>> steps = {[&] {
        enterDungeon();
        onlyStairsAt(*state, 19, 16);
        state->revealMap(true);
        button = ui->stairsShortcutWindow;
        ASSERT_TRUE(button->get_visible());
        ASSERT_TRUE(untilAimable(button));
    }};
    // Each case, once the cover of the case before has faded: the window or state comes, the UI's
    // frame drive sees it for two frames, then the player clicks where the button stands.
    auto coverGone = [&] { return runTweensUntil([&] { return !ui->overBlack2->get_parent(); }); };
    for (const Case& c : cases) {
        steps.push_back([&] {
            ASSERT_TRUE(coverGone());
            // Cleared before each case, so a walk seen later can only come from that case's click.
            state->findingPath = false;
        });
        for (const auto& hold : c.hold)
            steps.push_back([&] {
                hold();
                ui->update();
            });
        steps.push_back([&] {
            ui->update();
            clickMiddleOf(button);
        });
        // The steps run inside onStage, after this loop has ended, so what they capture must live
        // until then. Binding c to the table's own element does that, as cases lasts as long as
        // the test.
        steps.push_back([&, &c = c] {
            SCOPED_TRACE(c.what);
            EXPECT_FALSE(state->findingPath);
            EXPECT_TRUE(state->movePath.empty());
            // Released in the same step as the check, so the next case starts with the map free
            // again.
            c.release();
        });
    }
    // The counterpart to the cases: the same click with nothing held does start a walk, so the
    // cases above didn't pass merely because the button was dead.
    steps.push_back([&] {
        ASSERT_TRUE(coverGone());
        clickMiddleOf(button);
    });
    steps.push_back([&] { EXPECT_TRUE(state->findingPath) << "free again, the click walks"; });
    onStage(steps);
}

// Rebuilds the UI twice, once with the stairs found and once with them unseen, changing the window
// size each time so that the old and new resting places differ.
TEST_F(MapHudTest, TheStairsShortcutOutlivesARebuildOfTheUI) {
    Ref<game::StairsShortcutButton> button;
    onStage({[&] {
                 enterDungeon();
                 button = ui->stairsShortcutWindow;
                 onlyStairsAt(*state, 19, 16);
                 state->builder().revealFog();
                 ASSERT_TRUE(button->get_visible());

                 // Rebuilt for a larger window while it is still growing: it rests at its new place
                 // at once.
                 framework::Lib::get_stage()->resize(1280, 720);
                 gameArea(1280, 720);
                 ui->reCreateUI();
                 // The very same object has to survive, so a Ref taken before the rebuild goes on
                 // working.
                 EXPECT_EQ(ui->stairsShortcutWindow.get(), button.get());
                 EXPECT_TRUE(button->get_visible());
                 // Gives x = 1084 and y = 28 on the larger screen; at 960 wide the same sum gives
                 // x = 764.
                 EXPECT_EQ(button->get_x(), 1280 - 84 - 112);
                 EXPECT_EQ(button->get_y(), 112 - 84);
                 EXPECT_EQ(button->get_scaleX(), 1);
                 // Finishes a tween that might still be running. One left over from before the
                 // rebuild would pull the button to 764, and the next check would catch it.
                 tween::Tweener::stop(button, runtime::Value(), true);
                 EXPECT_EQ(button->get_x(), 1280 - 84 - 112) << "no tween takes it back to the old place";
                 EXPECT_TRUE(state->stairsFound);
                 // Grown in, it takes a press once the player can have seen it.
                 ASSERT_TRUE(untilAimable(button));
                 clickMiddleOf(button);
             },
             [&] {
                 EXPECT_TRUE(state->findingPath) << "still walks to the stairs";

                 // A floor whose stairs are not yet seen keeps it hidden; found later, it grows into
                 // the new place.
                 framework::Lib::get_stage()->resize(960, 540);
                 gameArea(960, 540);
                 // Brings back full fog and forgets the stairs, so the rebuild that follows has no
                 // reason to show the button.
                 onlyStairsAt(*state, 19, 16);
                 ui->reCreateUI();
                 EXPECT_FALSE(button->get_visible());
                 state->builder().revealFog();
                 tween::Tweener::stop(button, runtime::Value(), true);
                 EXPECT_EQ(button->get_x(), 960 - 84 - 112);
                 EXPECT_TRUE(button->get_visible());
             }});
}
