// A resize is opening at that size: every declared window a player can bring up is opened in the
// real game by its native input, the window made wide and then tall with the "Screen Resized"
// notice clicked, and each shown object of the window (what it draws and what else it shows) is
// compared with the same window opened again at that size: the same places within a pixel, every
// object taking the pointer on the screen. A window the re-layout closes is gone, nothing of it
// left. The death text showed the notice's click going on to the stage, where it took the hero to
// town under the notice. Beside it, the three faults a resize showed: the level-up ring's choices
// left where the old size put them, the diary's Close below the window's edge, and the title
// brought back over a run a slot's start was under way to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "framework/geom/Point.h"
#include "framework/geom/Rectangle.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/Enchantment.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/SWITCH.h"
#include "game/floor/MapData.h"
#include "game/floor/SpecialFloors.h"
#include "game/floor/StatGem.h"
#include "game/floor/Tile.h"
#include "game/floor/TileObject.h"
#include "game/kit/BasicButton.h"
#include "game/kit/BasicWindow.h"
#include "game/kit/ItemDetails.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/TextSprite.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/MapState.h"
#include "game/map/Speech.h"
#include "game/town/UIShop.h"
#include "game/ui/UIEquipment.h"
#include "game/root/GameWindows.h"
#include "game/root/UI.h"
#include "game/root/UILevelUp.h"
#include "game/root/UIModals.h"
#include "game/town/UICredits.h"
#include "game/town/UIGemShop.h"
#include "game/ui/ActiveEffectsWindow.h"
#include "game/ui/HotkeySlot.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/MiniMap.h"
#include "game/ui/StatGemChooseButton.h"
#include "game/ui/UIActiveEffectsHUD.h"
#include "game/ui/UIButtonPanel.h"
#include "game/ui/UICompareEquipped.h"
#include "game/ui/UIEscapeLoot.h"
#include "game/ui/UISlotWindow.h"
#include "tween/Tweener.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/BatBeside.h"
#include "tests/game/DeclaredWindows.h"
#include "tests/game/GameDriver.h"
#include "tests/game/ItemNameRoom.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using game::GameWindows;
using game::HudWindow;
using runtime::Ref;
using testing_game::clickButton;
using testing_game::clickPoint;
using testing_game::expectNow;
using testing_game::expectWithin;
using testing_game::GameDriver;
using testing_game::onStage;
using testing_game::shownFully;

// Named: the test programs are built a few files to a unit.
namespace windows_resize {

using Relayout = GameWindows::Placement::Relayout;
using DisplayRef = runtime::Ref<framework::DisplayObject>;

game::UI* root() { return game::Game::ui.get(); }
game::MapState* scene() { return G::mapState.get(); }

// The two sizes every window is resized to: wider than the game's shape, then taller.
constexpr int WIDE_W = 1600, WIDE_H = 540, TALL_W = 960, TALL_H = 1000;
// Frames a window is given after it opens or after a re-layout to stand at rest.
constexpr int SETTLE = 60;

// One shown object of a window: where its origin stands on the stage; for one that takes the
// pointer, the middle of its bounds.
struct Shown {
    double x = 0, y = 0;
    bool target = false;
    // Its bounds on the stage, for one that takes the pointer.
    double left = 0, top = 0, width = 0, height = 0;
    std::string what;
};
// By the path of child indices from the window's objects.
using Shot = std::map<std::string, Shown>;

// What a window shows now, left out the objects `skip` names (content that moves by itself).
Shot shotOf(HudWindow id, std::function<std::vector<DisplayRef>()> skip = {}) {
    Shot shot;
    auto* u = root();
    const auto& w = GameWindows::of(id);
    std::vector<DisplayRef> roots{w.drawn(*u)};
    if (w.alsoDraws)
        for (const auto& o : w.alsoDraws(*u)) roots.push_back(o);
    const std::vector<DisplayRef> skipped = skip ? skip() : std::vector<DisplayRef>{};
    auto stage = framework::Lib::get_stage();
    std::function<void(const DisplayRef&, const std::string&)> walk = [&](const DisplayRef& o, const std::string& path) {
        if (!o->get_visible() || o->get_alpha() <= 0) return;
        for (const auto& s : skipped)
            if (s.get() == o.get()) return;
        Shown s;
        const auto at = o->localToGlobal(runtime::make<framework::Point>(0, 0));
        s.x = at->x;
        s.y = at->y;
        s.target = testing_game::takesThePointer(o);
        s.what = testing_game::pathOf(o);
        if (s.target) {
            const auto b = o->getBounds(stage);
            s.left = b->x;
            s.top = b->y;
            s.width = b->width;
            s.height = b->height;
        }
        shot[path] = s;
        // A text lays its own letters out.
        if (o.cast<game::TextSprite>()) return;
        if (auto c = o.cast<framework::DisplayObjectContainer>())
            for (int i = 0; i < c->get_numChildren(); ++i) walk(c->getChildAt(i), path + "/" + std::to_string(i));
    };
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (onStage(roots[i])) walk(roots[i], std::to_string(i));
    return shot;
}

// Whether an object taking the pointer can be pressed on the screen: its top left corner on it, and
// its middle too unless it is larger than the screen (a cover, the credits' scrolling pages).
bool onTheScreen(const Shown& s) {
    const double w = game::Game::gameWidth, h = game::Game::gameHeight;
    auto within = [](double at, double size, double edge) { return at >= -1 && at <= edge && (size >= edge || at + size * 0.5 <= edge); };
    return within(s.left, s.width, w) && within(s.top, s.height, h);
}

// What differs between the window as the resize left it and as opening it at that size puts it.
std::string differences(const Shot& resized, const Shot& opened) {
    std::ostringstream out;
    int lines = 0;
    auto say = [&](const std::string& line) {
        if (++lines <= 12) out << "\n  " << line;
    };
    if (opened.empty()) say("nothing shown when opened at this size");
    for (const auto& [path, o] : opened) {
        auto it = resized.find(path);
        if (it == resized.end()) {
            if (o.target) say(path + " takes the pointer when opened, but is not shown after the resize");
            continue;
        }
        const Shown& r = it->second;
        if (std::abs(r.x - o.x) > 1 || std::abs(r.y - o.y) > 1)
            say(r.what + " (" + path + ") at " + std::to_string(r.x) + "," + std::to_string(r.y) + " after the resize, " +
                std::to_string(o.x) + "," + std::to_string(o.y) + " when opened");
    }
    for (const auto& [path, r] : resized) {
        if (!r.target) continue;
        if (!opened.count(path)) say(path + " takes the pointer after the resize only");
        if (!onTheScreen(r))
            say(r.what + " (" + path + ") takes the pointer off the screen, at " + std::to_string(r.left) + "," +
                std::to_string(r.top));
    }
    if (lines > 12) out << "\n  ... " << lines - 12 << " more";
    return out.str();
}

// A window as the test brings it up and puts it away, by the player's input where he has any.
struct Case {
    std::string name;
    // The windows compared: the first is the one opened, the others stand over or in it.
    std::vector<HudWindow> windows;
    // What the re-layout does with the first, as the case opens it (the declaration must say so).
    Relayout relayout;
    std::function<void(GameDriver&)> open;
    std::function<void(GameDriver&)> close;
    // Content that moves by itself, left out of the comparison.
    std::function<std::vector<DisplayRef>()> skip = {};
};

// Opens the case's window, then for the wide and the tall size: the resize and the notice's click,
// and either the window gone with nothing of it left (the re-layout closes it) or the comparison
// with the window closed and opened again at that size. Ends with the window closed.
GameDriver& resizeIsOpening(GameDriver& d, const Case& c) {
    c.open(d);
    d.wait(SETTLE);
    for (auto [w, h] : {std::pair{WIDE_W, WIDE_H}, std::pair{TALL_W, TALL_H}}) {
        const std::string at = c.name + " at " + std::to_string(w) + " x " + std::to_string(h);
        auto resized = std::make_shared<std::vector<Shot>>();
        expectNow(d, "the declaration says what the re-layout does with " + c.name, [c] {
            return GameWindows::of(c.windows.front()).placement.relayout(*root()) == c.relayout;
        });
        testing_game::resizeAndClickTheNotice(d, w, h);
        d.wait(SETTLE);
        if (c.relayout == Relayout::Closed) {
            // What stands in the window closes with it.
            expectNow(d, "the re-layout closed " + at + " and left nothing of it", [c] {
                for (HudWindow id : c.windows) {
                    const auto& w = GameWindows::of(id);
                    if (w.open(*root()) || onStage(w.drawn(*root()))) return false;
                }
                return true;
            });
            c.open(d);
            d.wait(SETTLE);
            continue;
        }
        d.then("the windows after the resize to " + at, [c, resized, at] {
            for (HudWindow id : c.windows) {
                EXPECT_TRUE(GameWindows::isOpen(*root(), id)) << at << ": " << GameWindows::of(id).name << " is not open";
                resized->push_back(shotOf(id, c.skip));
            }
        });
        c.close(d);
        d.wait(20);
        c.open(d);
        d.wait(SETTLE);
        d.then("the windows opened at " + at, [c, resized, at] {
            for (std::size_t i = 0; i < c.windows.size() && i < resized->size(); ++i) {
                const HudWindow id = c.windows[i];
                EXPECT_EQ(differences((*resized)[i], shotOf(id, c.skip)), "")
                    << at << ": " << GameWindows::of(id).name << " after the resize is not as opened at that size";
            }
        });
    }
    c.close(d);
    return d.wait(20);
}

// Set-ups by direct call, as input cannot make them in time.

// `count` of the first consumable whose special kind is `special` on the bar's slot `slot`.
void specialOnTheBar(int special, int slot, int count) {
    runtime::Ref<game::ItemData> data;
    for (const auto* table : {&game::ItemData::CONSUMABLES, &game::ItemData::MAGICS})
        for (const auto& d : *table)
            if (!data && d->specialType == special) data = d;
    ASSERT_TRUE(data);
    root()->hotkeys->slots[static_cast<std::size_t>(slot)]->setItem(
        GameData::addItem(runtime::make<game::Item>(data), count));
}

// A level's experience, as a won battle gives it.
void experienceForALevel() {
    GameData::nextLevelAt = GameData::exp + 1;
    GameData::exp += 5;
    GameData::checkForLevelUp();
}

// The museum's hint not seen yet in this slot.
void museumHintUnseen() {
    auto& seen = GameData::messageWins;
    if (static_cast<int>(seen.size()) > game::MessageWindow::ID_MUSEUM) seen[game::MessageWindow::ID_MUSEUM] = false;
}

// A desk of the secret room's on a free cell beside the hero; the key that steps onto it and the
// one that steps back.
std::pair<SDL_Keycode, SDL_Keycode> deskBeside() {
    auto* s = scene();
    static constexpr std::tuple<SDL_Keycode, SDL_Keycode, int, int> dirs[] = {
        {SDLK_LEFT, SDLK_RIGHT, -1, 0}, {SDLK_RIGHT, SDLK_LEFT, 1, 0}, {SDLK_DOWN, SDLK_UP, 0, 1}, {SDLK_UP, SDLK_DOWN, 0, -1}};
    for (auto [to, back, dx, dy] : dirs) {
        game::Tile* tile = s->mapData->tileAt(s->hero->lev_x + dx, s->hero->lev_y + dy);
        if (!tile || tile->wall || tile->hole || tile->hidden || tile->fakeWall || tile->tObj) continue;
        auto desk = game::SpecialFloors(*s->mapData).makeDesk(tile);
        tile->tObj = desk;
        desk->mapState = s;
        game::MapState* state = s;
        desk->activationFunction = [state](game::TileObject&) { state->activateDiary(); };
        s->mapData->tileObjects.push_back(desk);
        s->addToObjectRow(tile->lev_y, desk);
        return {to, back};
    }
    ADD_FAILURE() << "no free cell beside the hero";
    return {SDLK_UNKNOWN, SDLK_UNKNOWN};
}

// Where the ring's choice of stat `type` rests when the ring opens at the present size.
framework::Point choiceAtRest(int type) {
    const auto& b = root()->levelUp().chooseIcons[static_cast<std::size_t>(type)];
    const double a = std::numbers::pi + type * std::numbers::pi / 4;
    const double x = game::Game::gameCenter->x + 100 * std::cos(a) - b->buttonWidth * 0.5;
    const double y = game::Game::gameCenter->y + 100 * std::sin(a) - b->buttonHeight * 0.5 - game::C::TILE_SIZE * 0.5;
    const auto at = root()->localToGlobal(runtime::make<framework::Point>(x + b->buttonWidth * 0.5, y + b->buttonHeight * 0.5));
    return framework::Point(at->x, at->y);
}

// One step by the key `key` gives when the step comes.
GameDriver& stepBy(GameDriver& d, const std::string& what, std::function<SDL_Keycode()> key) {
    auto held = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    d.then(what, [key, held] {
        *held = key();
        GameDriver::sendKey(*held, true);
    });
    return d.wait(2).then("let go " + what, [held] { GameDriver::sendKey(*held, false); });
}

GameDriver& clickAway(GameDriver& d, const std::string& what, std::function<bool()> gone) {
    return expectWithin(d, what, std::move(gone), 90).wait(10);
}

// The title's windows: the options, the credits (their scrolling pages left out) and the slots,
// which the re-layout closes back to the title while no slot is chosen.
TEST(WindowsResize, TheTitlesWindowsStandAsOpenedAtEachSize) {
    GameDriver d("windows-resize-title");
    testing_game::untilTitle(d).wait(40);
    const std::vector<Case> cases = {
        {"the options", {HudWindow::Options}, Relayout::PlacedAgain,
         [](GameDriver& d) {
             clickButton(d, "Options", [] { return root()->optionsButton; });
             d.until("the options are in", [] { return shownFully(root()->optionsWindow); }, {}, 60);
         },
         [](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape closes the options", [] { return !onStage(root()->optionsWindow); });
         }},
        {"the credits", {HudWindow::Credits}, Relayout::MadeAgain,
         [](GameDriver& d) {
             clickButton(d, "Credits", [] { return root()->creditsButton; });
             d.until("the credits are in", [] { return root()->creditsOpen && shownFully(root()->creditsScreen); }, {}, 60);
         },
         [](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape closes the credits", [] { return !root()->creditsOpen && !onStage(root()->creditsScreen); });
         },
         [] { return std::vector<DisplayRef>{root()->creditsScreen->scrollSprite}; }},
        {"the slots", {HudWindow::Slot}, Relayout::Closed,
         [](GameDriver& d) {
             d.until("the title's buttons stand", [] { return root()->titleShowing && onStage(root()->startButton); }, {}, 120)
                 .wait(40);
             clickButton(d, "Play", [] { return root()->startButton; });
             d.until("the slots are in", [] { return root()->slotWinOpen && shownFully(root()->slotWindow); }, {}, 120);
         },
         [](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape closes the slots", [] { return !root()->slotWinOpen && root()->titleShowing; });
         }},
    };
    for (const Case& c : cases) resizeIsOpening(d, c);
    testing_game::titleAnswers(d, "after the title's windows");
    EXPECT_EQ(d.play(), "");
}

// In town: the adventurer choice (the settings tab's Change Character), the museum with its first
// hint over it, and the menu, which the re-layout closes.
TEST(WindowsResize, TheTownsWindowsStandAsOpenedAtEachSize) {
    GameDriver d("windows-resize-town");
    testing_game::playToTown(d);
    const std::vector<Case> cases = {
        {"the adventurer choice", {HudWindow::ChooseHero}, Relayout::PlacedAgain,
         [](GameDriver& d) {
             d.then("the menu shut", [] {
                 if (root()->menuOpen) GameDriver::sendKey(SDLK_ESCAPE, true);
             }).then("", [] { GameDriver::sendKey(SDLK_ESCAPE, false); }).wait(20);
             testing_game::openSettingsTab(d);
             clickButton(d, "Change Character", [] { return root()->changeCharButton; });
             d.until("the adventurers are in", [] { return root()->chooseHeroWinOpen && shownFully(root()->chooseHeroWin); },
                     {}, 60);
         },
         [](GameDriver& d) {
             clickButton(d, "the first adventurer", [] { return testing_game::firstButtonOf(root()->chooseHeroWin); });
             clickAway(d, "an adventurer chosen", [] { return !root()->chooseHeroWinOpen && !onStage(root()->chooseHeroWin); });
             d.then("the menu shut", [] {
                 if (root()->menuOpen) GameDriver::sendKey(SDLK_ESCAPE, true);
             }).then("", [] { GameDriver::sendKey(SDLK_ESCAPE, false); });
             clickAway(d, "the menu shut", [] { return !root()->menuOpen && !G::pauseGame; });
         }},
        {"the museum and its hint", {HudWindow::Museum, HudWindow::Message}, Relayout::PlacedAgain,
         [](GameDriver& d) {
             d.then("the museum's hint unseen", museumHintUnseen);
             testing_game::walkIntoTheMuseum(d);
             d.until("the hint is in over the museum",
                     [] { return root()->messageWinOpen && shownFully(root()->messageWindow); }, {}, 90);
         },
         [](GameDriver& d) {
             clickButton(d, "OK of the hint", [] { return testing_game::firstButtonOf(root()->messageWindow); });
             clickAway(d, "the hint goes", [] { return !root()->messageWinOpen && testing_game::messagesUp().empty(); });
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape closes the museum", [] { return !root()->museumOpen && testing_game::mapStill(); });
         }},
        {"the menu", {HudWindow::Menu}, Relayout::Closed,
         [](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             d.until("the menu is in", [] { return root()->menuOpen && shownFully(root()->panel()); }, {}, 60);
         },
         [](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape shuts the menu", [] { return !root()->menuOpen && !G::pauseGame; });
         }},
    };
    for (const Case& c : cases) resizeIsOpening(d, c);
    testing_game::gameAnswers(d, "after the town's windows");
    EXPECT_EQ(d.play(), "");
}

// On floor 0: the map, the level-up ring, a diary page, the wings' question, the tile choice of a
// pickaxe; the hotkey editor and the special item's window, which the re-layout closes.
TEST(WindowsResize, TheFloorsWindowsStandAsOpenedAtEachSize) {
    auto keys = std::make_shared<std::pair<SDL_Keycode, SDL_Keycode>>();
    GameDriver d("windows-resize-floor");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    d.then("escape wings, pickaxes and a transmutation on the bar", [] {
        testing_game::wingsOnTheBar();
        specialOnTheBar(game::ItemData::SPECIAL_PICKAXE, 2, 9);
        specialOnTheBar(game::ItemData::SPECIAL_TRANSMUTATION, 3, 9);
    });
    d.then("a desk beside the hero", [keys] { *keys = deskBeside(); });
    const std::vector<Case> cases = {
        {"the diary", {HudWindow::Diary}, Relayout::PlacedAgain,
         [keys](GameDriver& d) {
             stepBy(d, "onto the desk", [keys] { return keys->first; });
             d.until("the diary is in", [] { return root()->diaryOpen && shownFully(root()->diaryEntry); }, {}, 90);
         },
         [keys](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape closes the diary", [] { return !root()->diaryOpen && !onStage(root()->diaryEntry); });
             stepBy(d, "off the desk", [keys] { return keys->second; });
             d.until("the hero stands off the desk", testing_game::mapStill, {}, 90).wait(10);
         }},
        {"the level-up ring", {HudWindow::LevelUp}, Relayout::PlacedAgain,
         [](GameDriver& d) {
             d.then("a level's experience", experienceForALevel);
             d.until("the ring is up", [] { return root()->chooseMenuOpen; }, {}, 60);
         },
         [](GameDriver& d) {
             clickPoint(d, "HP + 10 where it rests", [] { return choiceAtRest(game::StatGem::TYPE_HP); });
             clickAway(d, "the ring takes HP", [] { return !root()->chooseMenuOpen && !onStage(root()->statChooseMenu); });
         }},
        {"the map", {HudWindow::Map}, Relayout::PlacedAgain,
         [](GameDriver& d) {
             clickButton(d, "the minimap", [] { return root()->miniMap->button; });
             d.until("the map is in", [] { return root()->mapOpen && shownFully(root()->mapWindow); }, {}, 60);
         },
         [](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape shuts the map", [] { return !root()->mapOpen && !onStage(root()->mapWindow); });
         }},
        {"the wings' question", {HudWindow::Question}, Relayout::PlacedAgain,
         [](GameDriver& d) {
             d.tap(SDLK_1);
             d.until("the wings ask", [] { return testing_game::questionShown(game::YesNoWindow::ESCAPE_WINGS_CONFIRMATION); },
                     {}, 60);
         },
         [](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape answers No", [] { return !root()->yesNoWinOpen && testing_game::questionsUp().empty(); });
         }},
        {"the pickaxe's tile choice", {HudWindow::TileChoice}, Relayout::PlacedAgain,
         [](GameDriver& d) {
             d.tap(SDLK_3);
             d.until("a tile is to choose", [] { return scene()->choosingTile && shownFully(root()->chooseTileCancel); }, {},
                     60);
         },
         [](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape ends the choice", [] { return !scene()->choosingTile && !onStage(root()->chooseTileCancel); });
         }},
        {"the hotkey editor", {HudWindow::HotkeyEditor}, Relayout::Closed,
         [](GameDriver& d) {
             clickPoint(d, "the hotkey editor's button", [] {
                 const auto& b = root()->hotkeys->editButton;
                 return testing_game::centreOnStage(b, b->winWidth, b->winHeight);
             });
             d.until("the editor is up", [] { return root()->hotkeysOpen; }, {}, 60);
         },
         [](GameDriver& d) {
             d.tap(SDLK_i);
             clickAway(d, "I shuts the editor", [] { return !root()->hotkeysOpen && !G::pauseGame; });
         }},
        {"more stats", {HudWindow::MoreStats}, Relayout::Closed,
         [](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             d.until("the menu is in", [] { return root()->menuOpen && shownFully(root()->panel()); }, {}, 60);
             clickButton(d, "More Stats", [] { return root()->equipment()->moreStatsButton; });
             d.until("more stats are in", [] { return root()->moreStatsOpen && shownFully(root()->moreStatsWindow); }, {},
                     60);
         },
         [](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape closes more stats", [] { return !root()->moreStatsOpen; });
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape shuts the menu", [] { return !root()->menuOpen && !G::pauseGame; });
         }},
        {"the skill tree", {HudWindow::SkillTree}, Relayout::Closed,
         [](GameDriver& d) {
             testing_game::skillPointsOffered(d);
             clickButton(d, "Skill Points Available!", [] { return root()->skillPointsButton; });
             d.until("the tree is up", testing_game::skillTreeUp, {}, 300);
             // At each size its flattened drawing, the game area's size, covers all under it.
             d.until("the opaque tree hides the map under it", [] {
                 return !game::Game::gameStage->get_visible() && !root()->modals().hiddenUnderSkillTree.empty();
             }, {}, 10);
         },
         [](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape closes the tree", [] { return !root()->skillTreeOpen && !G::pauseGame; });
         }},
        {"the transmutation", {HudWindow::UseSpecial}, Relayout::Closed,
         [](GameDriver& d) {
             d.tap(SDLK_4);
             d.until("the transmutation is up", [] { return root()->useSpecialOpen && shownFully(root()->useSpecialWin); },
                     {}, 60);
         },
         [](GameDriver& d) {
             d.tap(SDLK_ESCAPE);
             clickAway(d, "Escape shuts it", [] { return !root()->useSpecialOpen && !G::pauseGame; });
         }},
    };
    for (const Case& c : cases) resizeIsOpening(d, c);
    // The hero's last free neighbour is the desk's cell.
    d.then("the desk taken away", [] {
        for (const auto& o : scene()->mapData->tileObjects)
            if (o->objType == game::TileObject::TYPE_DESK && o->tile && o->tile->tObj == o) {
                o->tile->tObj = nullptr;
                if (auto parent = o->get_parent()) parent->removeChild(o);
            }
    });
    testing_game::gameAnswers(d, "after the floor's windows");
    EXPECT_EQ(d.play(), "");
}

// A consumable whose use leaves an effect on the hero, on the bar's slot `slot`.
void effectPotionOnTheBar(int slot) {
    for (const auto& data : game::ItemData::CONSUMABLES) {
        if (data->duration <= 0 || data->wings || data->specialType != game::ItemData::SPECIAL_NONE) continue;
        auto item = runtime::make<game::Item>(data);
        for (const auto& e : item->enchantments)
            if (!(e->type == game::Enchantment::HP) && !(e->type == game::Enchantment::MP)) {
                root()->hotkeys->slots[static_cast<std::size_t>(slot)]->setItem(GameData::addItem(item, 3));
                return;
            }
    }
    ADD_FAILURE() << "no consumable leaves an effect";
}

// The start-floor choice's button of floor `floor`.
runtime::Ref<game::BasicButton> floorButton(const char* floor) {
    return root()->chooseFloorWin()->getChildByName(floor).cast<game::BasicButton>();
}

// Clicks on the way to the town's way down, until the hero takes it or the start floors are
// offered.
GameDriver& clickToTheWayDown(GameDriver& d) {
    d.until("the hero is free in town", [] { return !GameData::inCave && testing_game::heroFree(); }, {}, 600);
    auto walk = std::make_shared<testing_game::TapWalk>();
    return d.until("clicks on the way take the hero down", [walk] {
        if (GameData::inCave || scene()->mapTransition || shownFully(root()->chooseFloorWin())) return true;
        testing_game::tapTowards(*walk, 45, scene()->mapData->tileAt(10, 8));
        return false;
    }, {}, 1800);
}

// Back in town after a run's end, the way down taken again (the townsfolk a run brings stand on
// the first run's keyed walk), floor 0 chosen if the start floors are offered, until it is built.
GameDriver& backOnFloorZero(GameDriver& d) {
    clickToTheWayDown(d);
    // Offered, the choice is clicked once it stands, as a player aims.
    d.until("the start floors stand if offered", [] {
        return !root()->chooseFloorOpen ||
               (floorButton("0") && !testing_game::cannotBeAimedAt(floorButton("0")) && GameDriver::windowsStand());
    }, {}, 120);
    d.then("0 of the start floors", [] {
        if (root()->chooseFloorOpen) testing_game::clickAt(testing_game::middleOf(floorButton("0")));
    });
    return d.until("floor 0 is built and the hero free", [] {
        return GameData::inCave && GameData::currentFloor == 0 && !scene()->building && !scene()->mapTransition &&
               testing_game::heroFree();
    }, {}, 900).wait(20);
}

// A run's windows: the start-floor choice at the town's way down, then on floor 0 the gem shop
// of its salesman, the active effects from the HUD's row, the menu's Compare, the death text of a
// fall and the run's summary after escape wings; each run's end is followed by a walk back down.
TEST(WindowsResize, TheRunsWindowsStandAsOpenedAtEachSize) {
    auto shield = std::make_shared<runtime::Ref<game::ItemData>>();
    GameDriver d("windows-resize-run");
    testing_game::playToTown(d);
    // Start floors unlocked, as a run to floor 10 leaves them, and the guard's first stop heard:
    // a cancelled choice steps the hero back onto his cell.
    d.then("start floors unlocked, the guard heard", [] {
        GameData::shopsUnlocked = {true, true};
        GameData::setSwitch(game::SWITCH::GUARD_FIRST_STOPPED, true);
    });
    auto heroX = [] { return scene()->hero->lev_x; };
    auto heroY = [] { return scene()->hero->lev_y; };
    resizeIsOpening(d, {"the start-floor choice", {HudWindow::ChooseFloor}, Relayout::PlacedAgain,
                        [](GameDriver& d) {
                            clickToTheWayDown(d);
                            d.until("the start floors are offered", [] { return shownFully(root()->chooseFloorWin()); },
                                    {}, 60);
                        },
                        [](GameDriver& d) {
                            d.tap(SDLK_ESCAPE);
                            clickAway(d, "Escape cancels the choice", [] { return !root()->chooseFloorOpen && !G::pauseGame; });
                            d.until("the hero has stepped back", testing_game::mapStill, {}, 120);
                        }});
    clickToTheWayDown(d);
    // The gem salesman stands on the shop floors once the hero has been deep.
    d.then("deep floors reached", [] { GameData::deepestFloor = std::max(GameData::deepestFloor, 51); });
    clickButton(d, "0", [] { return floorButton("0"); });
    d.until("floor 0 is built and the hero free", [] {
        return GameData::inCave && GameData::currentFloor == 0 && !scene()->building && !scene()->mapTransition &&
               testing_game::heroFree();
    }, {}, 900);
    constexpr int c = game::C::MAP_SIZE / 2;
    testing_game::walkUntil(d, "below the keeper", SDLK_UP, [=] { return heroY() == c + 1; });
    testing_game::walkUntil(d, "below the gem salesman", SDLK_LEFT, [=] { return heroX() == c - 2; });
    resizeIsOpening(d, {"the gem shop", {HudWindow::GemShop}, Relayout::PlacedAgain,
                        [](GameDriver& d) {
                            testing_game::walkUntil(d, "until the salesman speaks", SDLK_UP,
                                                    [] { return scene()->currentSpeech != nullptr; });
                            d.until("his options are up",
                                    [] { return scene()->currentSpeech && scene()->currentSpeech->optionsOpen; }, {}, 300)
                                .wait(30);
                            clickButton(d, "Yes", [] { return testing_game::firstButtonOf(scene()->currentSpeech->option1Sprite); });
                            d.until("the gem shop is in", [] { return root()->gemShopOpen && shownFully(root()->gemShop()); },
                                    {}, 120);
                        },
                        [](GameDriver& d) {
                            d.tap(SDLK_ESCAPE);
                            clickAway(d, "Escape closes the gem shop", [] { return !root()->gemShopOpen && testing_game::heroFree(); });
                        }});
    d.then("a potion with an effect on the bar", [] { effectPotionOnTheBar(1); });
    d.tap(SDLK_2).until("its effect is on the HUD", [] { return root()->activeEffectsHUD->get_numChildren() > 0; }, {}, 60);
    resizeIsOpening(d, {"the active effects", {HudWindow::ActiveEffects}, Relayout::Closed,
                        [](GameDriver& d) {
                            clickPoint(d, "the effect's icon on the HUD", [] {
                                auto icon = root()->activeEffectsHUD->getChildAt(0);
                                return testing_game::centreOnStage(icon, icon->get_width(), icon->get_height());
                            });
                            d.until("the effects are in",
                                    [] { return root()->activeEffectsOpen && shownFully(root()->activeEffectsWindow()); }, {}, 60);
                        },
                        [](GameDriver& d) {
                            d.tap(SDLK_ESCAPE);
                            clickAway(d, "Escape closes the effects", [] { return !root()->activeEffectsOpen && !G::pauseGame; });
                        }});
    d.then("a shield in the bag", [shield] {
        *shield = testing_game::itemNamed("Lunar Shield");
        ASSERT_TRUE(*shield);
        GameData::addItem(runtime::make<game::Item>(*shield));
    });
    resizeIsOpening(d, {"the menu's compare", {HudWindow::Menu, HudWindow::Compare}, Relayout::Closed,
                        [shield](GameDriver& d) {
                            d.tap(SDLK_i).until("the menu is in", [] { return root()->menuOpen && shownFully(root()->panel()); },
                                                {}, 60);
                            auto frame = std::make_shared<int>(0);
                            d.until("a tap on the shield in the strip shows it", [shield, frame] {
                                auto details = root()->equipment()->itemDetails;
                                if (details->item && details->item->data.get() == shield->get()) return true;
                                auto icon = testing_game::stripIconOfKind(*shield);
                                if (!icon) return false;
                                const auto at = testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
                                testing_game::tapEvery(*frame, 30, static_cast<int>(at.x), static_cast<int>(at.y));
                                return false;
                            }, {}, 300).wait(10);
                            clickButton(d, "Compare", [] { return root()->equipment()->itemDetails->compareButton; });
                            d.until("the comparison is in", [] { return root()->compareOpen && shownFully(root()->compareScreen()); },
                                    {}, 120);
                        },
                        [](GameDriver& d) {
                            d.tap(SDLK_ESCAPE);
                            clickAway(d, "Escape closes the comparison", [] { return !root()->compareOpen && root()->menuOpen; });
                            d.tap(SDLK_ESCAPE);
                            clickAway(d, "Escape shuts the menu", [] { return !root()->menuOpen && !G::pauseGame; });
                        }});
    resizeIsOpening(d, {"the death text", {HudWindow::DeathText}, Relayout::PlacedAgain,
                        [](GameDriver& d) {
                            testing_game::fallToAKillerBat(d);
                            d.until("the death text is in",
                                    [] { return onStage(root()->deathText) && root()->deathText->get_alpha() >= 1; }, {}, 600);
                        },
                        [](GameDriver& d) {
                            clickPoint(d, "the death text", testing_game::screenMiddle);
                            backOnFloorZero(d);
                        }});
    resizeIsOpening(d, {"the run's summary", {HudWindow::EscapeLoot}, Relayout::MadeAgain,
                        [](GameDriver& d) {
                            testing_game::flyTheWings(d);
                            d.until("the summary is in",
                                    [] { return root()->escapeLootOpen && shownFully(root()->escapeLootWindow); }, {}, 600);
                        },
                        [](GameDriver& d) {
                            clickButton(d, "Close", [] { return testing_game::firstButtonOf(root()->escapeLootWindow); });
                            backOnFloorZero(d);
                        }});
    testing_game::gameAnswers(d, "after the run's windows");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// The shop of floor 0 (made again at the new size, its first hint over it) and its junk window, which
// goes with the old shop.
TEST(WindowsResize, TheShopStandsAsOpenedAtEachSize) {
    GameDriver d("windows-resize-shop");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    auto openShop = [](GameDriver& d) {
        testing_game::walkUntil(d, "until the keeper speaks", SDLK_UP, [] { return scene()->currentSpeech != nullptr; });
        d.until("the keeper's options are up", [] { return scene()->currentSpeech && scene()->currentSpeech->optionsOpen; },
                {}, 300)
            .wait(30);
        clickButton(d, "Shop", [] { return testing_game::firstButtonOf(scene()->currentSpeech->option2Sprite); });
        d.until("the shop is in", [] { return root()->shopOpen && shownFully(root()->shop()); }, {}, 120);
        testing_game::okEveryMessage(d, "over the shop");
        d.wait(30);
    };
    auto closeShop = [](GameDriver& d) {
        d.tap(SDLK_ESCAPE);
        clickAway(d, "Escape closes the shop", [] { return !root()->shopOpen && !G::pauseGame; });
        d.wait(60);
    };
    resizeIsOpening(d, {"the shop", {HudWindow::Shop}, Relayout::MadeAgain, openShop, closeShop});
    openShop(d);
    d.then("junk in the pack", [] {
        for (const auto& data : {game::ItemData::WEAPONS.front(), game::ItemData::HELMETS.front()})
            GameData::addItem(runtime::make<game::Item>(data), 1);
        root()->shop()->updateShopItems();
        if (root()->inventory()) root()->inventory()->updateItems();
    });
    resizeIsOpening(d, {"the junk window", {HudWindow::Junk}, Relayout::Closed,
                        [](GameDriver& d) {
                            clickButton(d, "Quick Sell Junk", [] { return root()->shop()->sellJunkButton; });
                            d.until("the junk window is up", [] { return root()->shop_->junkWindowOpen; }, {}, 60);
                        },
                        [](GameDriver& d) {
                            d.tap(SDLK_ESCAPE);
                            clickAway(d, "Escape closes the junk window",
                                      [] { return !root()->shop_->junkWindowOpen && root()->shopOpen; });
                        }});
    closeShop(d);
    testing_game::gameAnswers(d, "after the shop");
    EXPECT_EQ(d.play(), "");
}

// The level-up ring through a re-layout at each moment of its life, at sizes that scale the game
// area: the ring up after it stands whole, its choices where the ring opened at the new size rests
// them, ATK + 1 takes its click there, and the game answers after.
struct RingMoment {
    const char* name;
    int w, h;
    // From the ring's opening to the moment the window is resized.
    std::function<void(GameDriver&)> reach;
    // Frames between the notice coming up and its click (the re-layout).
    int noticeFor;
    // From the re-layout to a ring up again, if the moment took it down.
    std::function<void(GameDriver&)> after = {};
};

bool ringStill() {
    if (!root()->chooseMenuOpen) return false;
    for (const auto& b : root()->levelUp().chooseIcons)
        if (auto library = tween::Tweener::getLibrary(b, false); library && library->length() > 0) return false;
    return true;
}

TEST(WindowsResize, TheRingsChoicesStandWhereTheNewSizePutsThem) {
    auto attack = std::make_shared<int>(0);
    GameDriver d("windows-resize-ring");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::resizeAndClickTheNotice(d, TALL_W, TALL_H);
    auto levelUp = [attack] {
        *attack = GameData::attack;
        experienceForALevel();
    };
    auto atRest = [](GameDriver& d) { d.until("the ring is at rest", testing_game::ringAtRest, {}, 90); };
    const std::vector<RingMoment> moments = {
        {"at rest", WIDE_W, WIDE_H, atRest, 10},
        {"in its fly-out", 1366, 768, [](GameDriver& d) { d.wait(3); }, 2},
        {"a choice hovered", 1024, 640,
         [atRest](GameDriver& d) {
             atRest(d);
             d.then("the pointer over ATK + 1", [] {
                   const auto at = choiceAtRest(game::StatGem::TYPE_ATTACK);
                   GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at.x), static_cast<int>(at.y));
               }).wait(5);
         },
         10},
        // A choice fades the ring out; the re-layout comes in the fade, the next level's ring after it.
        {"fading away", 1280, 800,
         [atRest](GameDriver& d) {
             atRest(d);
             clickPoint(d, "HP + 10 where it rests", [] { return choiceAtRest(game::StatGem::TYPE_HP); });
             d.until("the ring fades after its choice", [] { return !root()->chooseMenuOpen; }, {}, 10);
         },
         2,
         [levelUp](GameDriver& d) {
             expectWithin(d, "the faded ring is gone", [] { return !onStage(root()->statChooseMenu) && !G::pauseGame; }, 30);
             d.then("the next level", levelUp);
         }},
    };
    for (const RingMoment& m : moments) {
        const std::string at = std::string(" (") + m.name + ")";
        d.then("a level" + at, levelUp);
        d.until("the ring is up" + at, [] { return root()->chooseMenuOpen && onStage(root()->statChooseMenu); }, {}, 60);
        m.reach(d);
        d.then("the window made " + std::to_string(m.w) + " x " + std::to_string(m.h) + at,
               [m] { SDL_SetWindowSize(SDL_GetWindowFromID(1), m.w, m.h); });
        expectWithin(d, "the notice is up" + at, [] { return root()->resizeScreenOpen; }, 60).wait(m.noticeFor);
        clickPoint(d, "the notice" + at, testing_game::screenMiddle);
        expectWithin(d, "the notice takes the click" + at, [] { return !root()->resizeScreenOpen; }, 60);
        if (m.after) m.after(d);
        expectWithin(d, "the ring is up and still" + at, ringStill, 60);
        expectNow(d, "the ring stands whole where it rests at this size" + at, [] {
            const auto& ring = root()->statChooseMenu;
            const bool whole = onStage(ring) && ring->get_visible() && ring->get_alpha() == 1 && ring->get_mouseChildren();
            EXPECT_TRUE(whole) << "the ring's alpha " << ring->get_alpha();
            bool all = whole;
            for (int type = game::StatGem::TYPE_HP; type <= game::StatGem::TYPE_MAGIC; ++type) {
                const auto& b = root()->levelUp().chooseIcons[static_cast<std::size_t>(type)];
                const auto shown = testing_game::middleOf(b);
                const auto rest = choiceAtRest(type);
                const bool there = std::abs(shown.x - rest.x) <= 1 && std::abs(shown.y - rest.y) <= 1;
                EXPECT_TRUE(there) << "choice " << type << " at " << shown.x << "," << shown.y << ", rests at " << rest.x
                                   << "," << rest.y;
                all = all && there;
            }
            return all;
        });
        clickPoint(d, "ATK + 1 where it rests" + at, [] { return choiceAtRest(game::StatGem::TYPE_ATTACK); });
        expectWithin(d, "the ring takes ATK" + at,
                     [attack] { return !root()->chooseMenuOpen && GameData::attack == *attack + 1; }, 60);
        d.until("the ring is gone" + at, [] { return !onStage(root()->statChooseMenu) && !G::pauseGame; }, {}, 60);
    }
    testing_game::gameAnswers(d, "after the ring");
    EXPECT_EQ(d.play(), "");
}

// A diary page up in a tall window made wide: it stands at the new middle, its Close on the screen,
// and a click there closes it.
TEST(WindowsResize, TheDiaryIsPlacedAgainItsCloseOnTheScreen) {
    auto keys = std::make_shared<std::pair<SDL_Keycode, SDL_Keycode>>();
    GameDriver d("windows-resize-diary");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::resizeAndClickTheNotice(d, TALL_W, TALL_H);
    d.then("a desk beside the hero", [keys] { *keys = deskBeside(); });
    stepBy(d, "onto the desk", [keys] { return keys->first; });
    d.until("the diary is in", [] { return root()->diaryOpen && shownFully(root()->diaryEntry); }, {}, 90);
    testing_game::resizeAndClickTheNotice(d, WIDE_W, WIDE_H);
    d.wait(10);
    expectNow(d, "the page stands at the new middle with its Close on the screen", [] {
        const auto& page = root()->diaryEntry;
        const auto close = testing_game::middleOf(testing_game::firstButtonOf(page));
        const bool middle = page->get_x() == std::trunc((game::Game::gameWidth - page->winWidth) * 0.5) &&
                            page->get_y() == std::trunc((game::Game::gameHeight - page->winHeight) * 0.5);
        EXPECT_TRUE(middle) << "the page at " << page->get_x() << "," << page->get_y();
        EXPECT_LT(close.y, game::Game::gameHeight) << "Close at " << close.x << "," << close.y;
        return middle && close.y < game::Game::gameHeight;
    });
    clickButton(d, "Close", [] { return testing_game::firstButtonOf(root()->diaryEntry); });
    expectWithin(d, "Close closes the page", [] { return !root()->diaryOpen && !G::pauseGame; }, 60);
    testing_game::gameAnswers(d, "after the diary");
    EXPECT_EQ(d.play(), "");
}

// An empty slot chosen, then the window resized and the notice clicked in the frames its start
// fades: the title never comes back over the run, the adventurer choice stands at the new size,
// and after the town's intro Escape opens the menu.
TEST(WindowsResize, AResizeAsASlotStartsBringsNoTitleBack) {
    auto titleSeen = std::make_shared<bool>(false);
    GameDriver d("windows-resize-slot-start");
    testing_game::untilTitle(d);
    clickButton(d, "Play", [] { return root()->startButton; });
    d.until("the slot window is in", [] { return root()->slotWinOpen && shownFully(root()->slotWindow); }, {}, 120);
    clickButton(d, "slot 0", [] {
        auto window = root()->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
    d.then("the window made wide as the start begins", [] { SDL_SetWindowSize(SDL_GetWindowFromID(1), WIDE_W, WIDE_H); });
    d.until("the notice is up", [] { return root()->resizeScreenOpen; }, {}, 10);
    clickPoint(d, "the notice", testing_game::screenMiddle);
    auto watchTitle = [titleSeen] {
        if (root()->titleShowing) *titleSeen = true;
    };
    d.until("the adventurer choice is in", [watchTitle] {
        watchTitle();
        return root()->chooseHeroWinOpen && shownFully(root()->chooseHeroWin);
    }, {}, 120);
    expectNow(d, "the title stayed away, the choice at the new middle", [titleSeen] {
        const auto& w = root()->chooseHeroWin;
        const bool middle = std::abs(w->get_x() - std::trunc(game::Game::gameWidth * 0.5 - w->winWidth * 0.5)) <= 1;
        EXPECT_FALSE(*titleSeen) << "the title came back over the start";
        EXPECT_TRUE(middle) << "the choice at x " << w->get_x() << " on a " << game::Game::gameWidth << " wide game";
        return !*titleSeen && middle;
    });
    clickButton(d, "the first adventurer", [] { return testing_game::firstButtonOf(root()->chooseHeroWin); });
    d.until("the town intro has ended", [watchTitle] {
        watchTitle();
        return scene() && !scene()->titleIntroPlaying && scene()->hero && scene()->hero->get_visible() &&
               root()->messageWinOpen && shownFully(root()->messageWindow);
    }, {}, 1200);
    clickButton(d, "OK of the first-start hint", [] { return testing_game::firstButtonOf(root()->messageWindow); });
    expectWithin(d, "the hero is free", [] { return !root()->messageWinOpen && !G::disableMenu && !G::pauseGame; }, 60);
    expectNow(d, "the title never came back", [titleSeen] { return !*titleSeen; });
    testing_game::gameAnswers(d, "after a start under a resize");
    EXPECT_EQ(d.play(), "");
}

// Each declared window is named here: opened by a case above, or said why a test cannot open it.
TEST(WindowsResize, EveryDeclaredWindowIsNamed) {
    const std::set<HudWindow> opened = {
        HudWindow::Options,      HudWindow::Credits,    HudWindow::Slot,        HudWindow::ChooseHero,
        HudWindow::Museum,       HudWindow::Message,    HudWindow::Menu,        HudWindow::Diary,
        HudWindow::LevelUp,      HudWindow::Map,        HudWindow::Question,    HudWindow::TileChoice,
        HudWindow::HotkeyEditor, HudWindow::UseSpecial, HudWindow::MoreStats,   HudWindow::SkillTree,
        HudWindow::Shop,         HudWindow::Junk,       HudWindow::ChooseFloor, HudWindow::GemShop,
        HudWindow::ActiveEffects, HudWindow::Compare,   HudWindow::DeathText,   HudWindow::EscapeLoot};
    const std::map<HudWindow, std::string> notOpened = {
        {HudWindow::Resize, "the notice itself: its click is the re-layout"},
        {HudWindow::MessageHandOver, "the cover alone between two messages, for the next one's fade"},
        {HudWindow::Loading, "up only while the skill tree builds; the re-layout closes the tree and it"},
        {HudWindow::FloorSkip, "the developer's floor list: no player's input opens it"},
    };
    for (const auto& w : GameWindows::all())
        EXPECT_TRUE(opened.count(w.id) || notOpened.count(w.id))
            << w.name << " is declared but the resize test neither opens it nor says why it cannot";
}

}  // namespace windows_resize
