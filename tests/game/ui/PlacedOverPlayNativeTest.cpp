// The real game, headless, at six screens in one play: 960 x 540, 1280 x 1024 and 2560 x 1080 with
// the large interface, 1600 x 900, 1280 x 1024 and 3840 x 2160 with the small one. At each, what
// floats or is placed over another thing stands where what it speaks of stands and on the screen,
// measured on the stage: in the town's rain, the splashes over the whole view and the walk marker
// under the click; on floor 0, "Not enough MP!" over the hero, the transmute window's Back and
// title by its strip and its own "Not enough MP!" at the pointer; at the forge, the refusal under the
// refused entry, "Not enough MP!" over the craft button and "Item Enchanted!" where the button
// stands and a property's tooltip at the pointer; in a fight beside the forge, the damage number
// over the one struck, the gold won by the gold figure and, the level's bonus chosen, "Skill Points"
// over the hero; a chest's found item flying up from over it. Then the "Screen Resized" notice after Alt+Enter from a big window, and after the
// window made small again, is laid out at the new size's scale, its lines inside the screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "game/battle/DamageText.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/SWITCH.h"
#include "game/floor/Chest.h"
#include "game/floor/Monster.h"
#include "game/floor/RainRect.h"
#include "game/map/MapDisplay.h"
#include "game/town/CraftingResultDetails.h"
#include "game/town/UICrafting.h"
#include "game/ui/HotkeySlot.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/StatGemChooseButton.h"
#include "game/root/UILevelUp.h"
#include "game/battle/Hero.h"
#include "game/ui/ItemInventory.h"
#include "game/ui/MenuSize.h"
#include "game/ui/UIResizeScreen.h"
#include "game/ui/UseSpecialWindow.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/BatBeside.h"
#include "tests/game/ForgeWalk.h"
#include "tests/game/MapWalk.h"
#include "tests/game/NativeInput.h"
#include "tests/game/PlayToTown.h"

namespace placed_over_play {

using framework::Point;
using game::Game;
using game::GameData;
using testing_game::GameDriver;

namespace {

constexpr int TRANSMUTE = 10045, SWORD = 1010;
constexpr double T = game::C::TILE_SIZE;

game::UI* ui() { return Game::ui.get(); }
game::MapState* map() { return game::G::mapState.get(); }

struct Screen {
    int width, height;
    bool large;
    std::string name() const {
        return std::to_string(width) + "x" + std::to_string(height) + (large ? " default" : " small");
    }
};

const Screen SCREENS[] = {{960, 540, true},  {1280, 1024, true}, {2560, 1080, true},
                          {1600, 900, false}, {1280, 1024, false}, {3840, 2160, false}};

// What the play found: the rows checked at each screen, and every place found wrong.
struct Table {
    std::string screen;
    std::map<std::string, std::set<std::string>> checked;
    std::vector<std::string> faults;
    void row(const std::string& what, bool right, const std::string& detail) {
        checked[what].insert(screen);
        if (!right) faults.push_back(screen + ": " + what + ": " + detail);
    }
};

Point onStage(const runtime::Ref<framework::DisplayObject>& object, double x, double y) {
    auto p = object->localToGlobal(runtime::make<Point>(x, y));
    return Point(p->x, p->y);
}

Point inside(const runtime::Ref<framework::DisplayObject>& object, const Point& stagePoint) {
    auto p = object->globalToLocal(runtime::make<Point>(stagePoint.x, stagePoint.y));
    return Point(p->x, p->y);
}

std::string at(const Point& p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

bool onScreen(const Point& p) {
    auto stage = framework::Lib::get_stage();
    return p.x >= 0 && p.y >= 0 && p.x <= stage->get_stageWidth() && p.y <= stage->get_stageHeight();
}

// One of the game's pixels on the stage: the UI root's scale.
double gamePixel() { return Game::scaleFactor; }

// The window made that size by the player, its notice clicked, the interface chosen.
GameDriver& toScreen(GameDriver& d, const Screen& s, bool resize, const std::shared_ptr<Table>& table) {
    if (resize) {
        d.then("the window made " + s.name(), [s] { SDL_SetWindowSize(SDL_GetWindowFromID(1), s.width, s.height); });
        testing_game::expectWithin(d, "the notice at " + s.name(), [] { return ui()->resizeScreenOpen; }, 60).wait(10);
        // The notice covers the window: its middle, whatever size the game was laid out for.
        testing_game::clickPoint(d, "the notice", [s] { return Point(s.width / 2, s.height / 2); });
        testing_game::expectWithin(d, "laid out at " + s.name(), [s] {
            return !ui()->resizeScreenOpen && Game::screenWidth == s.width && Game::screenHeight == s.height;
        }, 60);
    }
    d.then("the interface made " + std::string(s.large ? "large" : "small"), [s, table] {
        table->screen = s.name();
        if (GameData::guiSizeLarge == s.large) return;
        GameData::guiSizeLarge = s.large;
        map()->changeGUISize();
    });
    return testing_game::expectWithin(d, "the game stands at " + s.name(), [s] {
        return Game::screenWidth == s.width && !map()->changingGUISize && !ui()->loadingScreenOpen &&
               GameData::guiSizeLarge == s.large;
    }, 120).wait(10);
}

// The town's rain: every splash placed over 40 frames lies inside the game area, and they fall over
// the whole of the rain's areas that the view shows, its left and right and top and bottom quarters.
GameDriver& rainFalls(GameDriver& d, const std::shared_ptr<Table>& table) {
    auto splashes = std::make_shared<std::vector<Point>>();
    auto frames = std::make_shared<int>(0);
    return d.until("the rain falls for 40 frames", [splashes, frames] {
        for (const auto& s : map()->display().rainSplashes)
            if (s->get_parent().get() == map()->overSprite.get()) splashes->push_back(Point(s->get_x(), s->get_y()));
        return ++*frames >= 40;
    }, [splashes, table] {
        const auto& over = map()->overSprite;
        auto stage = framework::Lib::get_stage();
        const Point a = inside(over, Point(0, 0)), b = inside(over, Point(stage->get_stageWidth(), stage->get_stageHeight()));
        double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
        for (const auto& r : map()->mapData->rainRects) {
            const double l = std::max(a.x, r->x), rr = std::min(b.x, r->x + r->width);
            const double t = std::max(a.y, r->y), bb = std::min(b.y, r->y + r->height);
            if (l >= rr || t >= bb) continue;
            left = std::min(left, l), right = std::max(right, rr), top = std::min(top, t), bottom = std::max(bottom, bb);
        }
        double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
        int outside = 0;
        for (const Point& p : *splashes) {
            if (!onScreen(onStage(over, p.x, p.y))) ++outside;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        const double w = right - left, h = bottom - top;
        std::ostringstream s;
        s << splashes->size() << " splashes over x " << minX << ".." << maxX << ", y " << minY << ".." << maxY
          << " of the rain shown over x " << left << ".." << right << ", y " << top << ".." << bottom << "; "
          << outside << " off the screen";
        table->row("rain splashes", splashes->size() > 100 && outside == 0 && w > 0 && minX < left + w * 0.25 &&
                                        maxX > right - w * 0.25 && minY < top + h * 0.25 && maxY > bottom - h * 0.25,
                   s.str());
    }, 60);
}

// A click on a free cell beside the hero: the walk marker flashes under the click.
GameDriver& walkMarker(GameDriver& d, const std::shared_ptr<Table>& table) {
    auto clicked = std::make_shared<Point>();
    auto from = std::make_shared<Point>();
    auto back = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    testing_game::clickPoint(d, "a free cell beside the hero", [clicked, from, back] {
        const testing_game::Beside beside = testing_game::freeBesideHero();
        *from = Point(map()->hero->lev_x, map()->hero->lev_y);
        *back = beside.key == SDLK_LEFT ? SDLK_RIGHT : beside.key == SDLK_RIGHT ? SDLK_LEFT
              : beside.key == SDLK_UP ? SDLK_DOWN : SDLK_UP;
        EXPECT_TRUE(beside.tile) << "no free cell beside the hero";
        if (!beside.tile) return Point();
        *clicked = onStage(map()->objectsSprite, (beside.tile->lev_x + 0.5) * T, (beside.tile->lev_y + 0.5) * T);
        return *clicked;
    });
    d.wait(2).then("the walk marker under the click", [clicked, table] {
        const auto& flash = map()->tileFlash;
        const bool shown = flash && testing_game::onStage(flash);
        const Point p = shown ? inside(flash, *clicked) : Point(-1, -1);
        table->row("walk marker", shown && onScreen(*clicked) && p.x >= 0 && p.x <= T && p.y >= 0 && p.y <= T,
                   "the click at " + at(*clicked) + " lands at " + at(p) + " in the marker" +
                       (shown ? "" : " (not shown)"));
    });
    d.until("the hero stops", testing_game::heroFree, {}, 300);
    // Back where he stood: the play goes on from there.
    d.then("hold the way back", [back] { GameDriver::sendKey(*back, true); });
    d.until("the hero is back", [from] { return map()->hero->lev_x == from->x && map()->hero->lev_y == from->y; },
            [back] { GameDriver::sendKey(*back, false); }, 300);
    return d.until("the hero stops again", testing_game::heroFree, {}, 300);
}

// A text that floats now, read the frame it comes: its place on the stage when `test` says it is up.
GameDriver& whenUp(GameDriver& d, const std::string& what, std::function<runtime::Ref<framework::DisplayObject>()> text,
                   std::function<void(const Point&)> check, int budget = 60) {
    auto waited = std::make_shared<int>(0);
    return d.until(what, [=] {
        auto t = text();
        if (t && testing_game::onStage(t) && t->get_alpha() > 0.5) {
            check(onStage(t, 0, 0));
            return true;
        }
        if (++*waited == budget) check(Point(NAN, NAN));
        return *waited >= budget;
    }, {}, budget + 1);
}

// Key 3 with too little MP for the spell it holds: "Not enough MP!" over the hero.
GameDriver& heroRefusal(GameDriver& d, const std::shared_ptr<Table>& table) {
    d.then("no MP", [] { GameData::mp = 0; });
    d.until("the windows stand before key 3", GameDriver::windowsStand, {}, 120);
    d.then("press 3", [] { GameDriver::sendKey(SDLK_3, true); });
    whenUp(d, "Not enough MP! over the hero",
                  [] { return map()->sharedText(GameData::notEnoughMPText); },
                  [table](const Point& p) {
                      const Point h = inside(map()->hero, p);
                      table->row("\"Not enough MP!\" over the hero",
                                 onScreen(p) && std::abs(h.x - T * 0.5) <= 2 && h.y <= 0 && h.y >= -40,
                                 "at " + at(h) + " of the hero");
                  });
    return d.then("release 3", [] { GameDriver::sendKey(SDLK_3, false); });
}

// The transmute window opened by key 3: Back at its strip's right end, the title over the strip;
// with no MP, the sword used gives "Not enough MP!" above the pointer. Back closes it.
GameDriver& transmuteWindow(GameDriver& d, const std::shared_ptr<Table>& table) {
    d.then("MP for the spell", [] { GameData::mp = 100; });
    d.tap(SDLK_3);
    testing_game::expectWithin(d, "the transmute window stands", [] {
        return GameDriver::seenOpen(game::HudWindow::UseSpecial) && testing_game::shownFully(ui()->useSpecialWin);
    }, 120);
    d.then("Back and the title by the strip", [table] {
        const auto& w = ui()->useSpecialWin;
        const auto strip = ui()->inventory();
        const double px = gamePixel();
        const Point stripLeft = onStage(strip, 0, 0), stripRight = onStage(strip, game::MenuSize::MAX_WIDTH, 0);
        const Point backRight = onStage(w->backButton, w->backButton->buttonWidth, 0);
        const Point backLeft = onStage(w->backButton, 0, w->backButton->buttonHeight);
        table->row("transmute window's Back", onScreen(backLeft) && onScreen(backRight) &&
                                                  std::abs(backRight.x - stripRight.x) <= 2 * px,
                   "Back's right edge at " + at(backRight) + ", the strip's at " + at(stripRight));
        const Point title = onStage(w->titleText, 0, 0);
        table->row("transmute window's title", onScreen(title) && title.x > stripLeft.x && title.x < stripRight.x &&
                                                   std::abs(title.x - (stripLeft.x + (stripRight.x - stripLeft.x) * 0.6)) <= 2 * px,
                   "at " + at(title) + " over the strip " + at(stripLeft) + ".." + at(stripRight));
    });
    auto pointer = std::make_shared<Point>();
    d.then("no MP", [] { GameData::mp = 0; });
    for (const char* tap : {"choose", "use"}) {
        testing_game::clickPoint(d, std::string(tap) + " the sword", [pointer] {
            for (const auto& entry : ui()->inventory()->itemScroller->currentItems)
                if (auto icon = entry.cast<game::ItemIcon>(); icon && icon->item->data->id == SWORD && !icon->item->artifact)
                    return *pointer = testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
            ADD_FAILURE() << "no sword in the strip";
            return Point();
        });
    }
    whenUp(d, "Not enough MP! at the pointer", [] { return ui()->useSpecialWin->refusalText; },
           [pointer, table](const Point& p) {
               const double px = gamePixel();
               const double above = pointer->y - p.y;
               table->row("transmute's \"Not enough MP!\"",
                          onScreen(p) && std::abs(p.x - pointer->x) <= 2 && above >= 40 * px - 2 && above <= 48 * px,
                          "at " + at(p) + ", the pointer at " + at(*pointer));
           });
    testing_game::clickButton(d, "Back", [] { return ui()->useSpecialWin->backButton; });
    return d.until("the transmute window has closed", [] { return !ui()->useSpecialOpen && testing_game::heroFree(); },
                   {}, 120);
}

runtime::Ref<game::CraftingResultDetails> panel() { return ui()->crafting()->resultsDetails; }

runtime::Ref<game::ItemData> crafting(const char* name) {
    for (const auto& data : game::ItemData::CRAFTINGS)
        if (data->name == name) return data;
    return nullptr;
}

// The root's own text that reads `text`.
runtime::Ref<game::TextSprite> onTheRoot(const std::string& text) {
    for (int i = ui()->get_numChildren() - 1; i >= 0; --i)
        if (auto t = ui()->getChildAt(i).cast<game::TextSprite>(); t && t->get_text().str() == text) return t;
    return nullptr;
}

// At the forge, a weapon, White Morels (HP alone) and Loganite (MP and attack) in the slots with no
// MP: the Morels' HP refused under its entry; ENCHANT ITEM refused over the button; with MP, the
// enchantment said where the button stands. Escape closes the menu.
GameDriver& atTheForge(GameDriver& d, const std::shared_ptr<Table>& table) {
    testing_game::openForgeHintClosed(d);
    auto held = std::make_shared<std::vector<runtime::Ref<game::Item>>>();
    d.then("a weapon, two White Morels and a Loganite, no MP", [held] {
        *held = {GameData::addItem(runtime::make<game::Item>(game::ItemData::WEAPONS.front())),
                 GameData::addItem(runtime::make<game::Item>(crafting("White Morels")), 2),
                 GameData::addItem(runtime::make<game::Item>(crafting("Loganite")))};
        GameData::mp = 0;
        ui()->inventory()->updateItems();
    });
    // The menu's entrance over first: a tap in it is spent.
    d.until("the menu stands", GameDriver::windowsStand, {}, 120);
    testing_game::putIntoCraftingSlots(d, held, 3);
    d.until("the result panel offers the enchantment", [] {
        return panel()->get_visible() && panel()->equipment && panel()->enchants1.size() == 1 &&
               panel()->enchants2.size() == 2 && testing_game::onStage(panel()->craftButton);
    });
    testing_game::clickPoint(d, "the Morels' HP", [] {
        auto entry = panel()->enchants1[0];
        return testing_game::centreOnStage(entry, entry->winWidth, entry->winHeight);
    });
    whenUp(d, "the refusal", [] { return panel()->cantEnchantItemsText; }, [table](const Point& p) {
        auto entry = panel()->enchants1[0];
        const Point e = inside(entry, p);
        table->row("forge's refusal", onScreen(p) && std::abs(e.x - entry->winWidth * 0.5) <= 2 &&
                                          std::abs(e.y - entry->winHeight) <= 3,
                   "at " + at(e) + " of the refused entry, " + at(Point(entry->winWidth * 0.5, entry->winHeight)) +
                       " its bottom's middle");
    });
    // The pointer held over the chosen attack: its tooltip comes over the pointer.
    auto pointer = std::make_shared<Point>();
    d.then("the pointer over the chosen attack", [pointer] {
        auto entry = panel()->enchants2[1];
        *pointer = testing_game::centreOnStage(entry, entry->winWidth, entry->winHeight);
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(pointer->x), static_cast<int>(pointer->y));
    });
    whenUp(d, "the attack's tooltip", [] { return panel()->enchants2[1]->labelText; }, [pointer, table](const Point& p) {
        const double px = gamePixel();
        table->row("property's tooltip", onScreen(p) && std::abs(p.x - pointer->x) <= 2 &&
                                             std::abs(pointer->y - p.y - 20 * px) <= 2,
                   "at " + at(p) + ", the pointer at " + at(*pointer));
    });
    testing_game::clickPoint(d, "the refused ENCHANT ITEM", [] { return testing_game::middleOf(panel()->craftButton); });
    whenUp(d, "Not enough MP! over the craft button",
           [] { return map()->sharedText(GameData::notEnoughMPText); },
           [table](const Point& p) {
               const auto& b = panel()->craftButton;
               const Point e = inside(b, p);
               table->row("forge's \"Not enough MP!\"",
                          onScreen(p) && std::abs(e.x - b->buttonWidth * 0.5) <= 2 && e.y <= -8 && e.y >= -20,
                          "at " + at(e) + " of the craft button");
           });
    d.then("MP for the enchantment", [] { GameData::mp = 20; });
    testing_game::clickPoint(d, "the chosen attack again", [] {
        auto entry = panel()->enchants2[1];
        return testing_game::centreOnStage(entry, entry->winWidth, entry->winHeight);
    });
    auto button = std::make_shared<Point>();
    d.until("ENCHANT ITEM enabled", [] { return !panel()->craftButton->disabled; }, {}, 30);
    testing_game::clickPoint(d, "ENCHANT ITEM", [button] {
        *button = onStage(panel()->craftButton, panel()->craftButton->buttonWidth * 0.5, 0);
        return testing_game::middleOf(panel()->craftButton);
    });
    whenUp(d, "Item Enchanted!", [] { return onTheRoot("Item Enchanted!"); }, [button, table](const Point& p) {
        const double px = gamePixel();
        table->row("forge's \"Item Enchanted!\"",
                   onScreen(p) && std::abs(p.x - button->x) <= 2 && button->y - p.y >= -2 && button->y - p.y <= 8 * px,
                   "at " + at(p) + ", the craft button's top middle at " + at(*button));
    });
    return d.tap(SDLK_ESCAPE).until("the menu has closed", [] { return !ui()->menuOpen && testing_game::heroFree(); },
                                    {}, 120);
}

// A bat of 1 HP beside the hero, walked into: the hero's strike floats its number over the bat,
// and the gold it leaves floats by the gold figure.
GameDriver& fight(GameDriver& d, const std::shared_ptr<Table>& table) {
    auto bat = std::make_shared<runtime::Ref<game::Monster>>();
    auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    d.then("a bat beside the hero, worth a level", [bat, key] {
        *key = testing_game::batBeside(1, bat.get());
        GameData::nextLevelAt = GameData::exp + 1;
    });
    d.then("walk into the bat", [key] { GameDriver::sendKey(*key, true); })
        .until("the fight begins", [] { return map()->inBattle; }, [key] { GameDriver::sendKey(*key, false); }, 120);
    auto damage = [] () -> runtime::Ref<framework::DisplayObject> {
        const auto& over = map()->overSprite;
        for (int i = 0; over && i < over->get_numChildren(); ++i)
            if (auto t = over->getChildAt(i).cast<game::DamageText>()) return t;
        return nullptr;
    };
    // Over the one struck (the bat, or the hero when the bat strikes first): near his foot, above it.
    whenUp(d, "the damage number", damage, [bat, table](const Point& p) {
        auto near = [&p](const runtime::Ref<framework::DisplayObject>& who, const Point& ground) {
            const Point g = inside(who, p);
            return std::abs(g.x - ground.x) <= 12 && g.y <= ground.y + 4 && g.y >= ground.y - 60;
        };
        const auto& hero = map()->hero;
        const Point batGround((*bat)->groundPoint->x, (*bat)->groundPoint->y);
        const Point heroGround(hero->groundPoint->x, hero->groundPoint->y);
        table->row("damage number", onScreen(p) && (near(*bat, batGround) || near(hero, heroGround)),
                   "at " + at(inside(*bat, p)) + " of the bat, its foot at " + at(batGround) + "; at " +
                       at(inside(hero, p)) + " of the hero, his foot at " + at(heroGround));
    }, 600);
    auto gold = [] () -> runtime::Ref<framework::DisplayObject> {
        const auto& holder = ui()->goldSprite;
        for (int i = 0; i < holder->get_numChildren(); ++i)
            if (auto t = holder->getChildAt(i).cast<game::TextSprite>(); t && t != ui()->goldText && t->get_text().str() == "+1")
                return t;
        return nullptr;
    };
    whenUp(d, "the gold won", gold, [table](const Point& p) {
        const auto& figure = ui()->goldText;
        const Point right = onStage(figure, figure->textWidth, figure->textHeight);
        const double px = gamePixel();
        table->row("gold won", onScreen(p) && p.x < right.x && p.x > right.x - 40 * px && std::abs(p.y - right.y) <= 12 * px,
                   "at " + at(p) + ", the gold figure's lower right at " + at(right));
    }, 600);
    // The level's ring: a bonus chosen, "Skill Points + n" floats over the hero.
    d.until("the level-up ring stands", [] {
        if (!GameDriver::seenOpen(game::HudWindow::LevelUp)) return false;
        for (const auto& b : ui()->levelUp().chooseIcons)
            if (b->get_x() != b->targetPoint->x || b->get_y() != b->targetPoint->y) return false;
        return true;
    }, [] { GameData::nextLevelAt = 1 << 30; }, 600);
    testing_game::clickPoint(d, "a bonus of the ring",
                             [] { return testing_game::middleOf(ui()->levelUp().chooseIcons.front()); });
    auto skillPoints = [] () -> runtime::Ref<framework::DisplayObject> {
        const auto& canvas = map()->mapCanvas;
        for (int i = canvas->get_numChildren() - 1; i >= 0; --i)
            if (auto t = canvas->getChildAt(i).cast<game::TextSprite>(); t && t->get_text().str().rfind("Skill Points", 0) == 0)
                return t;
        return nullptr;
    };
    // Read a frame after it came: the hero may be a step's few pixels on, back from the fight.
    whenUp(d, "Skill Points over the hero", skillPoints, [table](const Point& p) {
        const Point h = inside(map()->hero, p);
        table->row("level-up's \"Skill Points\"", onScreen(p) && std::abs(h.x - game::Hero::IDLE_DOWN->width * 0.5) <= 8 &&
                                                     h.y <= 0 && h.y >= -60,
                   "at " + at(h) + " of the hero");
    });
    return d.until("the fight is over", [] { return !map()->inBattle && testing_game::heroFree(); }, {}, 600);
}

// A chest beside the hero, walked into: the found item's icon starts its flight over the chest.
// A click on the hero's own cell then sends the found-item notice away.
GameDriver& chestOpened(GameDriver& d, const std::shared_ptr<Table>& table) {
    auto chest = std::make_shared<runtime::Ref<game::Chest>>();
    auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    d.then("a chest beside the hero", [chest, key] {
        const testing_game::Beside beside = testing_game::freeBesideHero();
        ASSERT_TRUE(beside.tile) << "no free cell beside the hero";
        *chest = runtime::make<game::Chest>(beside.tile, game::Chest::TYPE_NORMAL, SWORD);
        (*chest)->mapState = map();
        beside.tile->tObj = *chest;
        map()->mapData->tileObjects.push_back(*chest);
        map()->addToObjectRow(beside.tile->lev_y, *chest);
        *key = beside.key;
        GameDriver::sendKey(*key, true);
    });
    d.until("the found item flies", [] { return !map()->animatedItemIcons.empty(); }, [chest, key, table] {
        GameDriver::sendKey(*key, false);
        const Point p = onStage(map()->animatedItemIcons.back(), 0, 0);
        const Point c = inside(*chest, p);
        table->row("found item's flying icon", onScreen(p) && c.x >= -T * 0.5 && c.x <= T && c.y <= 0 && c.y >= -40,
                   "at " + at(c) + " of the chest");
    }, 120);
    d.until("the notice is in", [] { return testing_game::shownFully(map()->foundItemWin); }, {}, 120);
    testing_game::clickPoint(d, "the hero's own cell",
                             [] { return testing_game::cellOnStage(map()->hero->lev_x, map()->hero->lev_y); });
    d.until("the notice fades", [] { return !map()->foundItemWinShowing && testing_game::heroFree(); }, {}, 300).wait(40);
    // The opened chest taken off again: six of them would wall the hero in beside the forge.
    return d.then("the chest taken away", [chest] {
        game::Tile* tile = (*chest)->tile;
        if (tile && tile->tObj.get() == chest->get()) tile->tObj = nullptr;
        auto& objects = map()->mapData->tileObjects;
        objects.erase(std::remove(objects.begin(), objects.end(), runtime::Ref<game::TileObject>(*chest)), objects.end());
        if (auto parent = (*chest)->get_parent()) parent->removeChild(*chest);
    });
}

}  // namespace

// Every row of the table at each of the six screens, in one play.
TEST(PlacedOverPlay, WhatFloatsOrIsPlacedOverStandsWhereItSpeaksAtSixScreens) {
    auto table = std::make_shared<Table>();
    GameDriver d("placed-over");
    testing_game::playToTown(d);
    d.then("the story's rain and Transmute on key 3 with a sword", [] {
        GameData::setSwitch(game::SWITCH::SORCERER_DEAD, true);
        GameData::storyProgress = 9;
        map()->raining = true;
        ui()->rainLayer->set_visible(true);
        if (!ui()->rainCreated) ui()->createRain(true);
        auto spell = GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(TRANSMUTE)));
        GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(SWORD)));
        ui()->hotkeys.cast<game::HotkeyWindow>()->slots[2]->setItem(spell);
        GameData::maxMP = std::max(GameData::maxMP, 100);
        // No level-up ring comes in the fights.
        GameData::nextLevelAt = 1 << 30;
    });
    for (const Screen& s : SCREENS) {
        toScreen(d, s, &s != SCREENS, table);
        rainFalls(d, table);
        walkMarker(d, table);
    }
    d.then("the rain stops", [] { map()->raining = false; });
    testing_game::walkToFloorZero(d);
    for (const Screen& s : SCREENS) {
        toScreen(d, s, true, table);
        heroRefusal(d, table).wait(30);
        transmuteWindow(d, table);
        atTheForge(d, table);
        fight(d, table);
        chestOpened(d, table);
    }
    testing_game::gameAnswers(d, "after the six screens");
    EXPECT_EQ(d.play(), "");

    std::string faults;
    for (const auto& f : table->faults) faults += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults;
    const char* rows[] = {"rain splashes", "walk marker", "\"Not enough MP!\" over the hero",
                          "transmute window's Back", "transmute window's title", "transmute's \"Not enough MP!\"",
                          "forge's refusal", "forge's \"Not enough MP!\"", "forge's \"Item Enchanted!\"",
                          "property's tooltip", "damage number", "gold won", "level-up's \"Skill Points\"",
                          "found item's flying icon"};
    for (const char* row : rows) EXPECT_EQ(table->checked[row].size(), std::size(SCREENS)) << row;
}

namespace {

// The notice's two lines: laid out at `scale` on the stage and inside the screen.
void noticeLaidOut(const std::string& when, double scale) {
    const auto& notice = ui()->resizeScreen;
    auto stage = framework::Lib::get_stage();
    for (const auto& line : {notice->label, notice->label2}) {
        auto box = line->getBounds(stage);
        const Point a = onStage(line, 0, 0), b = onStage(line, 1, 0);
        EXPECT_NEAR(b.x - a.x, scale, 0.01) << when << ": \"" << line->get_text().str() << "\" drawn at that scale";
        EXPECT_GE(box->x, 0) << when << ": \"" << line->get_text().str() << "\" cut at the left";
        EXPECT_LE(box->x + box->width, stage->get_stageWidth()) << when << ": cut at the right";
        EXPECT_GE(box->y, 0) << when;
        EXPECT_LE(box->y + box->height, stage->get_stageHeight()) << when;
        EXPECT_NEAR(box->x + box->width * 0.5, stage->get_stageWidth() * 0.5, 2) << when << ": centred";
    }
}

}  // namespace

// Laid out in a big window (3840 x 2160, the large interface: x4), Alt+Enter makes the display full
// (the headless screen's size): the notice is laid out at the full screen's scale, its lines inside
// it. Clicked, then Alt+Enter back to a window, the big window again, and the window made 960 x 540:
// the notice at x1.
TEST(PlacedOverPlay, TheResizeNoticeIsLaidOutAtTheNewSizesScale) {
    GameDriver d("placed-over-notice");
    testing_game::untilTitle(d);
    testing_game::resizeAndClickTheNotice(d, 3840, 2160);
    d.then("Alt+Enter to full screen", testing_game::pushAltEnter);
    testing_game::expectWithin(d, "the full screen brings the notice", [] { return ui()->resizeScreenOpen; }, 60).wait(10);
    d.then("the notice over the full screen", [] {
        auto stage = framework::Lib::get_stage();
        noticeLaidOut("full screen", Game::scaleFor(stage->get_stageWidth(), stage->get_stageHeight(), true));
    });
    testing_game::clickPoint(d, "the notice", testing_game::screenMiddle);
    testing_game::expectWithin(d, "the notice takes the click", [] { return !ui()->resizeScreenOpen; }, 60);
    d.then("Alt+Enter to a window", testing_game::pushAltEnter).wait(10);
    d.then("click the notice if the size changed", [] {
        if (ui()->resizeScreenOpen) testing_game::clickAt(testing_game::screenMiddle());
    });
    testing_game::expectWithin(d, "no notice is left", [] { return !ui()->resizeScreenOpen; }, 60);
    testing_game::resizeAndClickTheNotice(d, 3840, 2160);
    d.then("the window made 960 x 540", [] { SDL_SetWindowSize(SDL_GetWindowFromID(1), 960, 540); });
    testing_game::expectWithin(d, "the notice is up", [] { return ui()->resizeScreenOpen; }, 60).wait(10);
    d.then("the notice over the small window", [] { noticeLaidOut("960 x 540 after 3840 x 2160", 1); });
    testing_game::clickPoint(d, "the notice", testing_game::screenMiddle);
    testing_game::expectWithin(d, "the notice takes the click", [] { return !ui()->resizeScreenOpen; }, 60);
    ASSERT_EQ(d.play(), "");
}

}  // namespace placed_over_play
