// The whole game played headless under each setting a player changes, one play shape for all:
// the settings saved by an earlier start and loaded with the game (30 fps, slow battles, AZERTY,
// Stairs Confirm off, the large and the small interface in a 1280 x 720 window the player drags
// open at the title), then the title, the town walked by the layout's letter keys, floor 0's
// stairs taken (the question answered by the key its hint names, or none asked), the wings'
// question on floor 1 answered "No" by its key, steps on floor 1, a battle won and the menu opened
// and closed by Escape. Apart: AZERTY switched in the settings tab mid-run, the questions built
// before then answering to the new keys; the window resized while the floor changes and while a
// question is open; the interface size switched at the title's options, and with Escape and I
// pressed under its loading cover at the title and in the run. Each play writes its
// last frame to settings-*.png in the build folder and prints its figures.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/Battle.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/floor/FloorRandom.h"
#include "game/floor/Monster.h"
#include "game/floor/Tile.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/town/UISettingsDetails.h"
#include "game/ui/UIButtonPanel.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/TestPictures.h"

// A namespace of its own: the unity build puts this file beside others with helpers of the same names.
namespace settings_play {

using game::G;
using game::Game;
using game::GameData;
using game::MapState;
using game::Tile;
using testing_game::clickButton;
using testing_game::GameDriver;
using testing_game::heroFree;
using testing_game::onBuiltFloor;

MapState* map() { return G::mapState.get(); }
game::UI* ui() { return Game::ui.get(); }

// The letter keys a player uses under a layout.
struct Keys {
    SDL_Keycode up, left, down, right, yes, no;
    char yesLetter;
};
constexpr Keys QWERTY{SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_q, SDLK_e, 'Q'};
constexpr Keys AZERTY{SDLK_z, SDLK_q, SDLK_s, SDLK_d, SDLK_a, SDLK_e, 'A'};

// The settings of a play, as the settings tab names them.
struct Setting {
    const char* name;
    bool fps60 = true, slowSpeed = false, azerty = false, stairsConfirm = true, guiSizeLarge = true;
    int windowWidth = 960, windowHeight = 540;
    const Keys& keys() const { return azerty ? AZERTY : QWERTY; }
};

// What a play measured, in game steps (G::frameCount) at its rate.
struct Figures {
    int rate = 0;
    int stepSteps = 0;
    int floorChangeSteps = 0;
    int battleStartStep = 0, battleSteps = 0;
    // Between the monster's first two swings, and the delay its table gives (steps at 60 fps).
    int swingSteps = 0, monsterAttackDelay = 0;
    double scale = 0;
    int gameWidth = 0, gameHeight = 0;
    std::string introKeysLine;
    std::string wingsLetter, stairsLetter;
};

// The process keeps the settings, the frame rate and the save entries bound between plays: each
// play starts from the game's defaults with nothing bound (an entry left bound from the last play
// would be written into the next play's folder).
void restoreDefaults() {
    game::Data::reset_();
    GameDriver::restoreFreshSettings();
}

class SettingsPlay : public ::testing::Test {
protected:
    void SetUp() override { restoreDefaults(); }
    void TearDown() override {
        restoreDefaults();
        game::FloorRandom::setSource({});
    }
};

// The letters of the key hints of a yes/no window: the yes box's, then the no box's.
std::vector<std::string> hintLetters(const runtime::Ref<game::YesNoWindow>& win) {
    std::vector<std::string> letters;
    for (int i = 0; win && i < win->get_numChildren(); ++i) {
        auto box = win->getChildAt(i).cast<game::BasicWindow>();
        if (!box) continue;
        for (int j = 0; j < box->get_numChildren(); ++j)
            if (auto t = box->getChildAt(j).cast<game::TextSprite>()) letters.push_back(t->get_text().str());
    }
    return letters;
}

// The line of the first-start hint that names the move keys.
std::string introKeysLine() {
    auto win = game::MessageWindow::WIN_INTRO();
    for (int i = 0; win && i < win->get_numChildren(); ++i)
        if (auto t = win->getChildAt(i).cast<game::TextSprite>(); t && t->get_text().str().find("arrow keys") != std::string::npos)
            return t->get_text().str();
    return "";
}

// A save folder whose settings entry holds `s`, written by the game's own save of the settings
// at the title of a first start.
std::string settingsSaved(const Setting& s) {
    GameDriver d(std::string("settings-") + s.name + "-saved");
    const std::string folder = std::getenv("XDG_DATA_HOME");
    testing_game::untilTitle(d).then("the settings saved", [s] {
        GameData::fps60 = s.fps60;
        GameData::slowSpeed = s.slowSpeed;
        GameData::azerty = s.azerty;
        GameData::stairsConfirm = s.stairsConfirm;
        GameData::guiSizeLarge = s.guiSizeLarge;
        // The settings entry alone: the slots stay empty.
        game::Data::saveGameDataToObject(game::Data::gameData->data);
    });
    const std::string outcome = d.play();
    restoreDefaults();
    EXPECT_EQ(outcome, "") << s.name;
    return folder;
}

// The title of a play over a copy of `saved`, the dungeon's floors seeded.
GameDriver& titleOver(GameDriver& d, const std::string& saved) {
    std::filesystem::copy(saved, std::getenv("XDG_DATA_HOME"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return testing_game::untilTitle(d).then("seed the dungeon's floors",
                                            [] { game::FloorRandom::setSource(game::FloorRandom::seeded(24)); });
}

// The player drags the window to w x h and clicks the "Screen Resized" notice away.
GameDriver& resizeWindow(GameDriver& d, int w, int h) {
    d.then("the player drags the window to " + std::to_string(w) + " x " + std::to_string(h),
           [w, h] { SDL_SetWindowSize(SDL_GetWindowFromID(1), w, h); })
        .until("the notice is up", [] { return ui()->resizeScreenOpen; });
    return d.click(w / 2, h / 2).until("the game takes the new size", [w, h] {
        return !ui()->resizeScreenOpen && Game::screenWidth == w && Game::screenHeight == h;
    });
}

// Presses `key` and lets it go two frames later (the driver's tap, with the key known only then).
GameDriver& press(GameDriver& d, const std::string& what, std::function<SDL_Keycode()> key) {
    auto held = std::make_shared<SDL_Keycode>(0);
    d.then("press " + what, [key, held] {
        *held = key();
        GameDriver::sendKey(*held, true);
    });
    d.wait(2);
    return d.then("release " + what, [held] { GameDriver::sendKey(*held, false); });
}

// From the bar door after the intro, by the layout's letter keys, round the townsfolk onto the
// entrance and into the run on floor 0.
GameDriver& walkToFloorZero(GameDriver& d, const Keys& k) {
    auto heroX = [] { return map()->hero->lev_x; };
    auto heroY = [] { return map()->hero->lev_y; };
    d.until("the hero stands at the bar door", [=] { return heroX() == 14 && heroY() == 12; });
    testing_game::walkUntil(d, "to row 14", k.down, [=] { return heroY() == 14; });
    testing_game::walkUntil(d, "to column 9", k.left, [=] { return heroX() == 9; });
    testing_game::walkUntil(d, "to row 8", k.up, [=] { return heroY() == 8; });
    const SDL_Keycode right = k.right;
    return d.then("hold the right key onto the entrance", [right] { GameDriver::sendKey(right, true); })
        .until("the run starts", [] { return GameData::inCave || map()->mapTransition; },
               [right] { GameDriver::sendKey(right, false); }, 600)
        .until("floor 0 is built and the hero free", [] { return onBuiltFloor(0) && !G::disableMenu; });
}

Tile* firstStairs() {
    auto& stairs = map()->mapData->stairsTiles;
    return stairs.empty() ? nullptr : stairs.front().get();
}

// To the stairs with the pointer; with Stairs Confirm the question shows the layout's letter,
// the other layout's letter leaves it open and the named key answers yes. The steps from the
// transition's start to the next floor open and free are counted.
GameDriver& takeTheStairs(GameDriver& d, const Keys& k, bool confirm, int floor, std::shared_ptr<Figures> fig) {
    auto walk = std::make_shared<testing_game::TapWalk>();
    auto start = std::make_shared<int>(0);
    d.until("the hero reaches the stairs",
            [walk, start] {
                if (map()->stairsWinOpen || map()->mapTransition) {
                    *start = G::frameCount;
                    return true;
                }
                if (heroFree() && !map()->inBattle)
                    if (Tile* t = firstStairs()) testing_game::tapTowards(*walk, 30, t);
                return false;
            },
            {}, 6000);
    if (confirm) {
        d.until("the stairs question is shown", [] {
            return ui()->yesNoWinOpen && testing_game::shownFully(game::YesNoWindow::STAIRS_CONFIRMATION);
        });
        d.then("its hints", [fig] {
            const auto letters = hintLetters(game::YesNoWindow::STAIRS_CONFIRMATION);
            fig->stairsLetter = letters.empty() ? "" : letters.front();
        });
        const SDL_Keycode other = k.yes == SDLK_q ? SDLK_a : SDLK_q;
        d.tap(other).wait(4).then("the other layout's key left the question open", [] {
            EXPECT_TRUE(ui()->yesNoWinOpen);
            EXPECT_FALSE(map()->mapTransition);
        });
        d.tap(k.yes).until("the floor change starts", [start] {
            if (!map()->mapTransition) return false;
            *start = G::frameCount;
            return true;
        });
    } else {
        d.then("no question was asked", [] {
            EXPECT_FALSE(ui()->yesNoWinOpen);
            EXPECT_FALSE(map()->stairsWinOpen);
        });
    }
    return d.until("floor " + std::to_string(floor) + " is built, open and free",
                   [floor, start, fig] {
                       if (!onBuiltFloor(floor) || G::disableMenu) return false;
                       fig->floorChangeSteps = G::frameCount - *start;
                       return true;
                   },
                   {}, 2400);
}

// A free cell beside the hero and the layout's key that steps onto it (null and 0 when none).
std::pair<Tile*, SDL_Keycode> freeCellBesideHero(const Keys& k) {
    const std::pair<SDL_Keycode, std::pair<int, int>> moves[] = {
        {k.left, {-1, 0}}, {k.right, {1, 0}}, {k.down, {0, 1}}, {k.up, {0, -1}}};
    for (const auto& [key, step] : moves) {
        Tile* t = map()->mapData->tileAt(map()->hero->lev_x + step.first, map()->hero->lev_y + step.second);
        if (t && !t->wall && !t->hole && !t->hidden && !t->fakeWall && !t->tObj) return {t, key};
    }
    return {nullptr, 0};
}

// One step by the layout's letter keys onto a free cell beside the hero; the steps it took.
GameDriver& stepOnce(GameDriver& d, const Keys& k, std::shared_ptr<Figures> fig) {
    struct Step {
        SDL_Keycode key = 0;
        int fromX = 0, fromY = 0, start = 0;
    };
    auto step = std::make_shared<Step>();
    d.until("the hero is free for a step", heroFree, [k, step] {
        step->fromX = map()->hero->lev_x;
        step->fromY = map()->hero->lev_y;
        step->key = freeCellBesideHero(k).second;
        ASSERT_NE(step->key, 0) << "a free cell beside the hero";
        step->start = G::frameCount;
        GameDriver::sendKey(step->key, true);
    });
    return d.until("the step is taken",
                   [step] { return map()->hero->lev_x != step->fromX || map()->hero->lev_y != step->fromY; },
                   [step] { GameDriver::sendKey(step->key, false); }, 120)
        .until("the step ends", [step, fig] {
            if (map()->moving || map()->midMove) return false;
            fig->stepSteps = G::frameCount - step->start;
            return true;
        });
}

// The escape wings put on the hotkey bar and used by its key 1: their question comes up.
GameDriver& openTheWingsQuestion(GameDriver& d) {
    d.until("the hero is free for the wings", heroFree, [] {
        GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(0)), 1, true);
    });
    d.tap(SDLK_1).until("the wings' question is shown", [] {
        return ui()->yesNoWinOpen && testing_game::shownFully(game::YesNoWindow::ESCAPE_WINGS_CONFIRMATION);
    });
    return d;
}

// The wings from the hotkey bar (key 1): the question shows the layout's letter and its "No" key
// closes it; the hero stays on the floor.
GameDriver& askTheWingsAndSayNo(GameDriver& d, const Keys& k, std::shared_ptr<Figures> fig,
                                const std::string& png = "") {
    openTheWingsQuestion(d);
    d.then("its hints", [fig] {
        const auto letters = hintLetters(game::YesNoWindow::ESCAPE_WINGS_CONFIRMATION);
        fig->wingsLetter = letters.empty() ? "" : letters.front();
        EXPECT_EQ(letters.size() > 1 ? letters[1] : "", "E");
    });
    if (!png.empty()) d.shotTo(png);
    return d.tap(k.no).until("the question has gone, the hero still on the floor", [] {
        return !ui()->yesNoWinOpen && !ui()->yesNoWin->get_parent() && GameData::inCave && !map()->usingWings;
    });
}

// A monster of the floor beside the hero, walked into by the layout's key: the hero, too weak to
// end it at once and too strong to fall, lets it swing twice (the steps between its swings are
// its attack delay, twice as long in slow battles, and its swing), then beats it.
GameDriver& winABattle(GameDriver& d, const Keys& k, std::shared_ptr<Figures> fig) {
    struct Fight {
        SDL_Keycode key = 0;
        runtime::Ref<game::Monster> monster;
        bool swinging = false;
        std::vector<int> swings;
    };
    auto fight = std::make_shared<Fight>();
    d.until("the hero is free for a battle", heroFree, [k, fight] {
        int kind = -1;
        for (const auto& o : map()->mapData->tileObjects)
            if (auto m = o.cast<game::Monster>()) kind = m->data->id;
        ASSERT_NE(kind, -1) << "the floor has monsters";
        testing_game::makeHeroStrong();
        GameData::attack = 1;
        auto [t, key] = freeCellBesideHero(k);
        ASSERT_TRUE(t) << "a free cell beside the hero";
        fight->monster = runtime::make<game::Monster>(t, kind);
        t->tObj = fight->monster;
        map()->mapData->tileObjects.push_back(fight->monster);
        map()->addToObjectRow(t->lev_y, fight->monster);
        fight->key = key;
        GameDriver::sendKey(fight->key, true);
    });
    return d
        .until("the hero walks into the monster", [] { return map()->inBattle; },
               [fight, fig] {
                   GameDriver::sendKey(fight->key, false);
                   fig->battleStartStep = G::frameCount;
                   fig->monsterAttackDelay = fight->monster->data->attackDelay;
               })
        .until("the monster swings twice",
               [fight, fig] {
                   auto battle = map()->battle.cast<game::Battle>();
                   if (!battle) return false;
                   if (battle->monsterAttacking && !fight->swinging) fight->swings.push_back(G::frameCount);
                   fight->swinging = battle->monsterAttacking;
                   if (fight->swings.size() < 2) return false;
                   fig->swingSteps = fight->swings[1] - fight->swings[0];
                   return true;
               },
               [] { GameData::attack = 30000; }, 3000)
        .until("the battle is won and hands back", [fig] {
            if (map()->inBattle) return false;
            fig->battleSteps = G::frameCount - fig->battleStartStep;
            return true;
        }, {}, 4000);
}

// Escape opens the menu and Escape closes it again.
GameDriver& openAndCloseTheMenu(GameDriver& d) {
    d.until("the hero is free for the menu", [] { return heroFree() && !G::disableMenu; });
    d.tap(SDLK_ESCAPE).until("the menu is open", [] { return ui()->menuOpen; });
    return d.wait(20).tap(SDLK_ESCAPE).until("the menu has closed", [] { return !ui()->menuOpen; });
}

std::string buildFile(const std::string& name) { return testing_support::pictureFile(name); }

void print(const Setting& s, const Figures& f) {
    std::printf("[figures] %s: %d fps, scale %.3f, game %dx%d, step %d steps (%.3f s), floor change %d steps (%.2f s), "
                "monster's swings %d steps apart (%.2f s, delay %d at 60), battle %d steps (%.2f s), wings '%s', stairs '%s'\n",
                s.name, f.rate, f.scale, f.gameWidth, f.gameHeight, f.stepSteps, double(f.stepSteps) / f.rate,
                f.floorChangeSteps, double(f.floorChangeSteps) / f.rate, f.swingSteps,
                double(f.swingSteps) / f.rate, f.monsterAttackDelay, f.battleSteps, double(f.battleSteps) / f.rate,
                f.wingsLetter.c_str(), f.stairsLetter.c_str());
    std::fflush(stdout);
}

// ---- one play under each setting ----

class SettingsTable : public SettingsPlay, public ::testing::WithParamInterface<Setting> {};

TEST_P(SettingsTable, TheWholePlayHoldsUnderTheSetting) {
    const Setting s = GetParam();
    const Keys& k = s.keys();
    const std::string png = buildFile(std::string("settings-") + s.name + ".png");
    std::remove(png.c_str());
    const std::string saved = settingsSaved(s);
    auto fig = std::make_shared<Figures>();
    GameDriver d(std::string("settings-") + s.name);
    titleOver(d, saved);
    d.then("the loaded settings", [s] {
        EXPECT_EQ(GameData::fps60, s.fps60);
        EXPECT_EQ(GameData::azerty, s.azerty);
        EXPECT_EQ(Game::frameRate, s.fps60 ? 60 : 30);
    });
    if (s.windowWidth != 960 || s.windowHeight != 540) {
        resizeWindow(d, s.windowWidth, s.windowHeight);
        // The notice closed over the title: the title keeps the menu shut.
        d.tap(SDLK_ESCAPE).wait(5).then("Escape at the title opens nothing", [] {
            EXPECT_FALSE(ui()->menuOpen);
            EXPECT_TRUE(G::disableMenu);
            EXPECT_TRUE(ui()->titleShowing);
        });
    }
    d.then("the game area", [fig] {
        fig->rate = Game::frameRate;
        fig->scale = Game::scaleFactor;
        fig->gameWidth = Game::gameWidth;
        fig->gameHeight = Game::gameHeight;
    });
    // Through the title by the pointer; the first-start hint names the layout's keys.
    testing_game::clickButton(d, "Play", [] { return ui()->startButton; });
    d.until("the slot window is in", [] { return ui()->slotWinOpen && testing_game::shownFully(ui()->slotWindow); });
    clickButton(d, "slot 0", [] {
        auto window = ui()->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
    d.until("the hero window is in", [] { return ui()->chooseHeroWinOpen && testing_game::shownFully(ui()->chooseHeroWin); });
    clickButton(d, "the first adventurer", [] { return testing_game::firstButtonOf(ui()->chooseHeroWin); });
    d.until("the first-start hint is shown", [] {
        return !map()->titleIntroPlaying && ui()->messageWinOpen && testing_game::shownFully(ui()->messageWindow);
    });
    d.then("its keys", [fig] { fig->introKeysLine = introKeysLine(); });
    clickButton(d, "OK", [] { return testing_game::firstButtonOf(ui()->messageWindow); });
    walkToFloorZero(d, k);
    takeTheStairs(d, k, s.stairsConfirm, 1, fig);
    askTheWingsAndSayNo(d, k, fig, s.azerty ? buildFile(std::string("settings-") + s.name + "-wings.png") : "");
    for (int i = 0; i < 3; ++i) stepOnce(d, k, fig);
    winABattle(d, k, fig);
    stepOnce(d, k, fig);
    openAndCloseTheMenu(d).wait(10).snapshotTo(png);
    ASSERT_EQ(d.play(), "");
    print(s, *fig);

    const int rate = s.fps60 ? 60 : 30;
    EXPECT_EQ(fig->rate, rate);
    EXPECT_EQ(GameData::currentFloor, 1);
    EXPECT_TRUE(GameData::inCave);
    // The keys a window names are the keys that answer or move.
    const std::string yes(1, k.yesLetter);
    EXPECT_EQ(fig->wingsLetter, yes);
    if (s.stairsConfirm) {
        EXPECT_EQ(fig->stairsLetter, yes);
    }
    EXPECT_NE(fig->introKeysLine.find(s.azerty ? "use ZQSD or" : "use WASD or"), std::string::npos) << fig->introKeysLine;
    // A step lasts a fifth of a second at either rate.
    EXPECT_EQ(fig->stepSteps * 60 / rate, 12);
    // The floor change: the bars close in 40 steps at 60 (20 at 30), the floor changes in one and
    // they open in as many: as long in seconds at either rate.
    EXPECT_NEAR(static_cast<double>(fig->floorChangeSteps) / rate, 81.0 / 60, 0.1);
    // The monster swings again after its attack delay, twice as long in slow battles, and its
    // swing: as long in seconds at either rate.
    const double wait = (s.slowSpeed ? 2.0 : 1.0) * fig->monsterAttackDelay / 60;
    EXPECT_GT(fig->monsterAttackDelay, 0);
    EXPECT_GE(static_cast<double>(fig->swingSteps) / rate, wait);
    EXPECT_LT(static_cast<double>(fig->swingSteps) / rate, wait + 1.0);
    if (s.windowWidth != 960) {
        const double scale = s.guiSizeLarge ? 1280.0 / 960 : 1;
        EXPECT_DOUBLE_EQ(fig->scale, scale);
        EXPECT_EQ(fig->gameWidth, s.guiSizeLarge ? 960 : 1280);
        EXPECT_EQ(fig->gameHeight, s.guiSizeLarge ? 540 : 720);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsTable,
    ::testing::Values(Setting{"default"}, Setting{"fps30", false}, Setting{"slow-battles", true, true},
                      Setting{"azerty", true, false, true}, Setting{"stairs-confirm-off", true, false, false, false},
                      Setting{"large-gui-1280x720", true, false, false, true, true, 1280, 720},
                      Setting{"small-gui-1280x720", true, false, false, true, false, 1280, 720}),
    [](const ::testing::TestParamInfo<Setting>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// ---- AZERTY switched mid-run ----

// On floor 0 the player switches to AZERTY in the settings tab: "Quit Run" asks with "A", where Q
// does nothing and E says no; the stairs' question, built at start-up under QWERTY, names "A" and A
// answers it; floor 1 is walked with Z Q S D, the wings' question names "A", and the menu opens.
TEST_F(SettingsPlay, AzertySwitchedMidRunReachesTheQuestionsAlreadyBuilt) {
    const std::string png = buildFile("settings-azerty-mid-run.png");
    std::remove(png.c_str());
    auto fig = std::make_shared<Figures>();
    auto quitLetters = std::make_shared<std::vector<std::string>>();
    GameDriver d("settings-azerty-mid-run");
    testing_game::untilTitle(d).then("seed the dungeon's floors",
                                     [] { game::FloorRandom::setSource(game::FloorRandom::seeded(24)); });
    testing_game::playToTown(d);
    walkToFloorZero(d, QWERTY);
    d.tap(SDLK_ESCAPE).until("the menu is open", [] { return ui()->menuOpen && !ui()->overBlack2->get_parent(); });
    clickButton(d, "the settings tab", [] { return ui()->panel()->settingsButton; });
    d.until("the settings tab is shown", [] { return ui()->settingsOpen && ui()->settingsWin->get_stage(); });
    clickButton(d, "AZERTY", [] { return ui()->settingsDetails()->keyboardAzertyButton; });
    d.until("the layout is AZERTY", [] { return GameData::azerty; });
    clickButton(d, "Quit Run", [] { return ui()->quitButton; });
    d.until("the quit question is shown",
            [] { return ui()->yesNoWinOpen && testing_game::shownFully(ui()->quitYesNoWin); },
            [quitLetters] { *quitLetters = hintLetters(ui()->quitYesNoWin); });
    d.shotTo(buildFile("settings-azerty-mid-run-quit.png"));
    d.tap(SDLK_q).wait(4).then("Q left the question open", [] {
        EXPECT_TRUE(ui()->yesNoWinOpen);
        EXPECT_TRUE(GameData::inCave);
    });
    d.tap(SDLK_e).until("E said no", [] { return !ui()->yesNoWinOpen && !ui()->quitYesNoWin->get_parent(); });
    d.tap(SDLK_ESCAPE).until("the menu has closed", [] { return !ui()->menuOpen && !G::pauseGame; });
    takeTheStairs(d, AZERTY, true, 1, fig);
    askTheWingsAndSayNo(d, AZERTY, fig);
    for (int i = 0; i < 2; ++i) stepOnce(d, AZERTY, fig);
    openAndCloseTheMenu(d).wait(10).snapshotTo(png);
    ASSERT_EQ(d.play(), "");
    EXPECT_EQ(*quitLetters, (std::vector<std::string>{"A", "E"}));
    EXPECT_EQ(fig->stairsLetter, "A");
    EXPECT_EQ(fig->wingsLetter, "A");
    EXPECT_EQ(GameData::currentFloor, 1);
    EXPECT_TRUE(GameData::azerty);
    // The settings tab's close saved the layout.
    EXPECT_TRUE(game::Data::gameData->data->getField("azerty").toBool());
}

// ---- the window resized during a floor change and under a question ----

// The player takes floor 0's stairs and drags the window larger while the bars close in: the
// notice's click leaves the floor change its locks, so Escape opens no menu and the change runs
// on to floor 1 at the new size, where the hero walks and the menu opens. There the wings'
// question is open when the window is dragged again: the question's key pressed under the notice
// answers nothing, the notice goes, the question stays and answers by its key.
TEST_F(SettingsPlay, AResizeDuringAFloorChangeAndUnderAQuestionLeavesBothToFinish) {
    const std::string changePng = buildFile("settings-resize-floor-change.png");
    const std::string png = buildFile("settings-resize-question.png");
    std::remove(changePng.c_str());
    std::remove(png.c_str());
    auto fig = std::make_shared<Figures>();
    struct Seen {
        int progressAtResize = -1, progressAfterEscape = -1;
        bool menuLockHeld = false, movementLockHeld = false, menuOpened = false;
        bool questionAfterNotice = false;
    };
    auto seen = std::make_shared<Seen>();
    GameDriver d("settings-resize-floor-change");
    testing_game::untilTitle(d).then("seed the dungeon's floors",
                                     [] { game::FloorRandom::setSource(game::FloorRandom::seeded(24)); });
    testing_game::playToTown(d);
    walkToFloorZero(d, QWERTY);
    auto walk = std::make_shared<testing_game::TapWalk>();
    d.until("the stairs question is shown",
            [walk] {
                if (ui()->yesNoWinOpen && testing_game::shownFully(game::YesNoWindow::STAIRS_CONFIRMATION)) return true;
                if (heroFree() && !map()->stairsWinOpen)
                    if (Tile* t = firstStairs()) testing_game::tapTowards(*walk, 30, t);
                return false;
            },
            {}, 6000);
    d.tap(SDLK_q).until("the bars are closing in", [] { return map()->mapTransition && ui()->transitionProgress >= 10; });
    d.then("the player drags the window to 1280 x 720", [seen] {
         seen->progressAtResize = ui()->transitionProgress;
         SDL_SetWindowSize(SDL_GetWindowFromID(1), 1280, 720);
     })
        .until("the notice is up", [] { return ui()->resizeScreenOpen; })
        .click(640, 360)
        .until("the notice has gone", [] { return !ui()->resizeScreenOpen; }, [seen] {
            seen->menuLockHeld = G::disableMenu;
            seen->movementLockHeld = map()->disableMovement;
        });
    d.tap(SDLK_ESCAPE).wait(3).then("Escape opened no menu", [seen] {
        seen->menuOpened = ui()->menuOpen;
        seen->progressAfterEscape = ui()->transitionProgress;
    });
    d.until("floor 1 is built, open and free at the new size",
            [] { return onBuiltFloor(1) && !G::disableMenu && Game::screenWidth == 1280; }, {}, 2400);
    for (int i = 0; i < 2; ++i) stepOnce(d, QWERTY, fig);
    openAndCloseTheMenu(d).wait(5).shotTo(changePng);
    // The wings' question, and the window dragged under it.
    openTheWingsQuestion(d);
    d.then("the player drags the window to 1366 x 768", [] { SDL_SetWindowSize(SDL_GetWindowFromID(1), 1366, 768); })
        .until("the notice is up", [] { return ui()->resizeScreenOpen; })
        .tap(SDLK_e)
        .wait(3)
        .click(683, 384)
        .until("the notice has gone", [] { return !ui()->resizeScreenOpen && Game::screenWidth == 1366; },
               [seen] { seen->questionAfterNotice = ui()->yesNoWinOpen; });
    d.wait(5).shotTo(png);
    d.tap(SDLK_e).until("E said no", [] { return !ui()->yesNoWinOpen && !ui()->yesNoWin->get_parent(); });
    stepOnce(d, QWERTY, fig);
    openAndCloseTheMenu(d);
    ASSERT_EQ(d.play(), "");
    std::printf("[figures] resize during the floor change at bar step %d: locks after the notice menu %d movement %d, "
                "menu opened by Escape %d, bars at step %d after Escape\n",
                seen->progressAtResize, seen->menuLockHeld, seen->movementLockHeld, seen->menuOpened,
                seen->progressAfterEscape);
    EXPECT_GE(seen->progressAtResize, 10);
    EXPECT_TRUE(seen->menuLockHeld);
    EXPECT_TRUE(seen->movementLockHeld);
    EXPECT_FALSE(seen->menuOpened);
    EXPECT_GT(seen->progressAfterEscape, seen->progressAtResize);
    EXPECT_TRUE(seen->questionAfterNotice);
    EXPECT_EQ(GameData::currentFloor, 1);
    EXPECT_TRUE(GameData::inCave);
    EXPECT_EQ(Game::screenWidth, 1366);
}

// ---- the interface size switched at the title ----

// In a 1280 x 720 window the player switches the title's options to the small interface and back:
// the loading cover comes and goes, the title keeps the menu shut (Escape closes the options and
// opens nothing), and the game then starts and plays at the size chosen last.
TEST_F(SettingsPlay, TheInterfaceSizeSwitchedAtTheTitleLeavesTheTitleItsLocks) {
    const std::string png = buildFile("settings-gui-switch.png");
    std::remove(png.c_str());
    auto menuAfterSwitch = std::make_shared<std::vector<bool>>();
    auto areas = std::make_shared<std::vector<std::pair<int, int>>>();
    GameDriver d("settings-gui-switch");
    testing_game::untilTitle(d);
    resizeWindow(d, 1280, 720);
    clickButton(d, "Options", [] { return ui()->optionsButton; });
    d.until("the options are shown", [] { return ui()->settingsOpen && testing_game::shownFully(ui()->optionsWindow); });
    for (bool large : {false, true}) {
        testing_game::chooseInterface(d, large);
        d.tap(SDLK_ESCAPE).wait(5).then("Escape at the title", [menuAfterSwitch, areas] {
            menuAfterSwitch->push_back(ui()->menuOpen);
            areas->push_back({Game::gameWidth, Game::gameHeight});
        });
        // Escape closes the title's top window, the options, as it does in the game.
        d.until("Escape closed the options", [] { return !ui()->settingsOpen && !ui()->optionsWindow->get_parent(); })
            .wait(20);
        clickButton(d, "Options again", [] { return ui()->optionsButton; });
        d.until("the options are shown again",
                [] { return ui()->settingsOpen && testing_game::shownFully(ui()->optionsWindow); });
    }
    clickButton(d, "Close", [] { return testing_game::firstButtonOf(ui()->optionsWindow); });
    d.until("the options have gone", [] { return !ui()->settingsOpen && !ui()->optionsWindow->get_parent(); });
    testing_game::playToTown(d);
    walkToFloorZero(d, QWERTY);
    openAndCloseTheMenu(d).wait(10).snapshotTo(png);
    ASSERT_EQ(d.play(), "");
    EXPECT_EQ(*menuAfterSwitch, (std::vector<bool>{false, false}));
    EXPECT_EQ(*areas, (std::vector<std::pair<int, int>>{{1280, 720}, {960, 540}}));
    EXPECT_DOUBLE_EQ(Game::scaleFactor, 1280.0 / 960);
    EXPECT_EQ(GameData::currentFloor, 0);
}

// Escape and I pressed under the loading cover of an interface size switch (the switch's click and
// both keys in one frame) open no menu: at the title's options, which stay, and in the run's
// settings tab, which the switch closes with the menu, leaving the hero free and nothing paused.
// Each time the game then goes on: the hero walks and the menu opens.
TEST_F(SettingsPlay, EscapeAndIUnderTheInterfaceSwitchsCoverOpenNoMenu) {
    struct Row {
        const char* name;
        bool inRun;
    };
    for (const Row& row : {Row{"title", false}, Row{"run", true}}) {
        SCOPED_TRACE(row.name);
        struct Seen {
            bool coverUnderKeys = false;
            bool menuOpen = false, settingsShown = false;
        };
        auto seen = std::make_shared<Seen>();
        auto fig = std::make_shared<Figures>();
        const std::string png = buildFile(std::string("settings-gui-switch-keys-") + row.name + ".png");
        std::remove(png.c_str());
        GameDriver d(std::string("settings-gui-switch-keys-") + row.name);
        testing_game::untilTitle(d);
        resizeWindow(d, 1280, 720);
        if (row.inRun) {
            testing_game::playToTown(d);
            walkToFloorZero(d, QWERTY);
            d.tap(SDLK_i).until("the menu is open", [] { return ui()->menuOpen; }).wait(20);
            clickButton(d, "the settings tab", [] { return ui()->panel()->settingsButton; });
            d.until("the settings tab is shown", [] { return ui()->settingsOpen; }, {}, 60);
        } else {
            clickButton(d, "Options", [] { return ui()->optionsButton; });
            d.until("the options are shown",
                    [] { return ui()->settingsOpen && testing_game::shownFully(ui()->optionsWindow); });
        }
        d.until("the windows stand", GameDriver::windowsStand, {}, 120).then("press Small", [] {
             auto small = ui()->settingsDetails()->GUISizeSmallButton;
             const auto at = testing_game::centreOnStage(small, small->buttonWidth, small->buttonHeight);
             GameDriver::press(static_cast<int>(at.x), static_cast<int>(at.y));
         })
            .until("let Small go, its click with Escape and I going down", [] { return !GameDriver::pressHeld(); }, [] {
                GameDriver::sendKey(SDLK_ESCAPE, true);
                GameDriver::sendKey(SDLK_i, true);
            }, GameDriver::PRESS_FRAMES * 2)
            .then("both going up", [seen] {
                seen->coverUnderKeys = ui()->loadingScreenOpen;
                GameDriver::sendKey(SDLK_ESCAPE, false);
                GameDriver::sendKey(SDLK_i, false);
            })
            .until("the interface is rebuilt small",
                   [] { return !GameData::guiSizeLarge && !ui()->loadingScreenOpen && !map()->changingGUISize; })
            .wait(10)
            .then("what the keys did", [seen] {
                seen->menuOpen = ui()->menuOpen;
                seen->settingsShown = ui()->settingsOpen && ui()->settingsDetails()->get_parent();
            })
            .shotTo(png);
        if (!row.inRun) {
            clickButton(d, "Close", [] { return testing_game::firstButtonOf(ui()->optionsWindow); });
            d.until("the options have gone", [] { return !ui()->settingsOpen && !ui()->optionsWindow->get_parent(); });
            testing_game::playToTown(d);
            walkToFloorZero(d, QWERTY);
        }
        stepOnce(d, QWERTY, fig);
        openAndCloseTheMenu(d);
        ASSERT_EQ(d.play(), "");
        std::printf("[figures] interface switch %s: cover under the keys %d, menu after %d, settings shown %d\n",
                    row.name, seen->coverUnderKeys, seen->menuOpen, seen->settingsShown);
        EXPECT_TRUE(seen->coverUnderKeys);
        EXPECT_FALSE(seen->menuOpen);
        // The title's options stay; the run's menu goes with the interface it was built for.
        EXPECT_EQ(seen->settingsShown, !row.inRun);
        EXPECT_EQ(Game::gameWidth, 1280);
    }
}

}  // namespace settings_play
