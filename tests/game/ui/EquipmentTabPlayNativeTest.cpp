// The real game, headless, from a fresh save folder: in the town the menu opens by I and rings are
// pressed in the inventory strip as a player presses them (held 6 frames). A ring chosen goes to the
// first free accessory slot, whatever others are worn, or is weighed against the third when all
// three are full; a second press wears it there. The stats panel shows each figure the exchange
// changes at its would-be value, drawn green where it rises and red where it falls; the marker
// frame is drawn in the third slot. Escape shuts the menu and the hero walks on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Lib.h"
#include "framework/display/BitmapData.h"
#include "framework/geom/Point.h"
#include "framework/geom/Rectangle.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/kit/TextSprite.h"
#include "game/root/UI.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/UIEquipment.h"
#include "game/ui/UIStatsDetails.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/ItemNameRoom.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/TestPictures.h"

using game::EquipmentSlot;
using game::Game;
using game::GameData;
using game::TextSprite;
using testing_game::GameDriver;
using runtime::Ref;

namespace {

constexpr int PRESS_FRAMES = 6;
constexpr int ACCESSORIES[] = {EquipmentSlot::SLOT_ACCESSORY1, EquipmentSlot::SLOT_ACCESSORY2,
                               EquipmentSlot::SLOT_ACCESSORY3};

// A player's press at the point where() gives, once every open window stands: down, held
// PRESS_FRAMES frames, up.
GameDriver& press(GameDriver& d, const std::string& what, std::function<framework::Point()> where) {
    auto at = std::make_shared<framework::Point>();
    d.until("the windows stand before the press on " + what, GameDriver::windowsStand, {}, 120);
    d.then("pointer down on " + what, [at, where] {
        *at = where();
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x), static_cast<int>(at->y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
    });
    d.wait(PRESS_FRAMES);
    return d.then("pointer up on " + what, [at] {
        GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at->x), static_cast<int>(at->y));
    });
}

// A key held PRESS_FRAMES frames once every open window stands.
GameDriver& pressKey(GameDriver& d, SDL_Keycode key) {
    d.until("the windows stand before a key", GameDriver::windowsStand, {}, 120);
    return d.hold(key, PRESS_FRAMES);
}

GameDriver& openMenuByI(GameDriver& d, const std::string& at) {
    pressKey(d, SDLK_i);
    return d.untilSeen("I opens the menu" + at, game::HudWindow::Menu, 120);
}

GameDriver& shutMenuByEscape(GameDriver& d, const std::string& at) {
    pressKey(d, SDLK_ESCAPE);
    return d.until("Escape shuts the menu" + at, [] { return !Game::ui->menuOpen && !game::G::pauseGame; }, {}, 120);
}

// The ring of that name pressed in the inventory strip, once its icon is there.
GameDriver& pressInStrip(GameDriver& d, const char* name, const std::string& at) {
    d.until(std::string(name) + " is in the strip" + at,
            [name] { return testing_game::stripIconOfKind(testing_game::itemNamed(name)) != nullptr; }, {}, 60);
    return press(d, std::string(name) + " in the strip" + at, [name] {
        auto icon = testing_game::stripIconOfKind(testing_game::itemNamed(name));
        return testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
    });
}

// Every accessory taken off (kept out of the bag), then `worn` put on and the rings `bag` put in
// the bag, and the whole UI refreshed as a loaded save refreshes it: a set-up no player makes.
void wearRings(const std::vector<std::pair<int, const char*>>& worn, const std::vector<const char*>& bag) {
    for (int slot : ACCESSORIES) GameData::equipItem(nullptr, slot, false, false);
    for (const auto& [slot, name] : worn) {
        auto data = testing_game::itemNamed(name);
        ASSERT_TRUE(data) << name;
        GameData::equipItem(runtime::make<game::Item>(data), slot, false);
    }
    for (const char* name : bag) {
        auto data = testing_game::itemNamed(name);
        ASSERT_TRUE(data) << name;
        GameData::addItem(runtime::make<game::Item>(data));
    }
    GameData::updateEverything();
}

int ringsHeld(const char* name) { return testing_game::heldOfKind(testing_game::itemNamed(name)); }

// The slot whose item holder holds the marker frame, or -1.
int markedSlot() {
    auto tab = Game::ui->equipment();
    for (const auto& slot : tab->slots)
        if (tab->selectBox->get_parent().get() == slot->mainHolder.get()) return slot->slot;
    return -1;
}

// The stats panel's fifteen figures: name, its text, the stored figure.
struct FigureRow {
    const char* name;
    Ref<TextSprite> game::UIStatsDetails::*text;
    int* stored;
    bool main;
};
const FigureRow FIGURE_ROWS[] = {
    {"attack", &game::UIStatsDetails::attackText, &GameData::attack, true},
    {"defence", &game::UIStatsDetails::defenseText, &GameData::defense, true},
    {"magic", &game::UIStatsDetails::magicText, &GameData::magic, true},
    {"fire attack", &game::UIStatsDetails::fireAttackText, &GameData::attFire, false},
    {"ice attack", &game::UIStatsDetails::iceAttackText, &GameData::attIce, false},
    {"earth attack", &game::UIStatsDetails::earthAttackText, &GameData::attEarth, false},
    {"wind attack", &game::UIStatsDetails::windAttackText, &GameData::attWind, false},
    {"darkness attack", &game::UIStatsDetails::darknessAttackText, &GameData::attDark, false},
    {"light attack", &game::UIStatsDetails::lightAttackText, &GameData::attLight, false},
    {"fire defence", &game::UIStatsDetails::fireDefenseText, &GameData::defFire, false},
    {"ice defence", &game::UIStatsDetails::iceDefenseText, &GameData::defIce, false},
    {"earth defence", &game::UIStatsDetails::earthDefenseText, &GameData::defEarth, false},
    {"wind defence", &game::UIStatsDetails::windDefenseText, &GameData::defWind, false},
    {"darkness defence", &game::UIStatsDetails::darknessDefenseText, &GameData::defDark, false},
    {"light defence", &game::UIStatsDetails::lightDefenseText, &GameData::defLight, false},
};
constexpr std::size_t FIGURES = std::size(FIGURE_ROWS);

// A figure's change by an exchange: the row's name and how much it would move.
using Changes = std::vector<std::pair<const char*, int>>;

// 'p' plain, 'g' rising, 'r' falling: the font's colour, the font matched to the figure's size.
char fontTint(const FigureRow& row, const Ref<TextSprite>& text) {
    const auto& f = text->font;
    if (f == (row.main ? TextSprite::MEDIEVAL_SANS_20_OUTLINE : TextSprite::MEDIEVAL_SANS_14_OUTLINE)) return 'p';
    if (f == (row.main ? TextSprite::MEDIEVAL_SANS_20_OUTLINE_GREEN : TextSprite::MEDIEVAL_SANS_14_OUTLINE_GREEN))
        return 'g';
    if (f == (row.main ? TextSprite::MEDIEVAL_SANS_20_OUTLINE_RED : TextSprite::MEDIEVAL_SANS_14_OUTLINE_RED))
        return 'r';
    return '?';
}

// The colour the text's glyphs are drawn in on `shot`: 'g' green, 'r' red, 'p' white, '?' none of
// them (or nothing drawn).
char drawnTint(const Ref<framework::BitmapData>& shot, const Ref<TextSprite>& text) {
    auto box = text->getBounds(framework::Lib::get_stage());
    int green = 0, red = 0, white = 0;
    for (int y = static_cast<int>(box->y); y < static_cast<int>(box->y + box->height); ++y)
        for (int x = static_cast<int>(box->x); x < static_cast<int>(box->x + box->width); ++x) {
            if (x < 0 || y < 0 || x >= shot->get_width() || y >= shot->get_height()) continue;
            const auto argb = static_cast<uint32_t>(shot->getPixel32(x, y));
            const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
            if (g >= 160 && r <= 96 && b <= 96) ++green;
            else if (r >= 160 && g <= 96 && b <= 96) ++red;
            else if (r >= 200 && g >= 200 && b >= 200) ++white;
        }
    const int most = std::max({green, red, white});
    if (most < 4) return '?';
    return most == green ? 'g' : most == red ? 'r' : 'p';
}

// What the panel shows: per figure its text, the tint of its font and of its drawn glyphs; and
// what it should show with `changes` over the stored figures.
struct Shown {
    std::array<std::string, FIGURES> values, expected;
    std::string fonts, drawn, expectedTints;
};

Shown panelAsShown(const Changes& changes, const Ref<framework::BitmapData>& shot) {
    Shown s;
    auto panel = Game::ui->equipment()->statsDetails;
    for (std::size_t i = 0; i < FIGURES; ++i) {
        const FigureRow& row = FIGURE_ROWS[i];
        const Ref<TextSprite>& text = (*panel).*row.text;
        int change = 0;
        for (const auto& [name, by] : changes)
            if (std::string(name) == row.name) change = by;
        s.values[i] = text->text.str();
        s.expected[i] = std::to_string(*row.stored + change);
        s.fonts += fontTint(row, text);
        if (shot) s.drawn += drawnTint(shot, text);
        s.expectedTints += change > 0 ? 'g' : change < 0 ? 'r' : 'p';
    }
    return s;
}

void expectShown(const Shown& s) {
    for (std::size_t i = 0; i < FIGURES; ++i) EXPECT_EQ(s.values[i], s.expected[i]) << FIGURE_ROWS[i].name;
    EXPECT_EQ(s.fonts, s.expectedTints) << "fonts, in the order attack, defence, magic, elemental attacks, defences";
}

struct FirstFree {
    const char* what;
    std::vector<std::pair<int, const char*>> worn;
    int marked;       // the slot the choice marks and is worn in
    Changes changes;  // against what that slot holds
};

struct FirstFreeSeen {
    int marked = -2, selected = -2, frameShown = 0;
    Shown shown;
    int markedAfter = -2;
    std::vector<std::string> wornAfter;
    std::string tabShowsAfter;
    int chosenHeld = -1, replacedHeld = -1;
};

}  // namespace

// Rings worn in every pattern of the three accessory slots; Frost Ring (ice attack 22, ice defence
// 15) chosen in the strip marks the first free slot, or the third when all are full, where it is
// weighed against Shiny Steel Ring (defence 4). Its second press wears it in the marked slot, the
// others keep theirs, and a ring it replaces goes back to the bag.
TEST(EquipmentTabPlay, AChosenRingGoesToTheFirstFreeAccessorySlotOrTheThird) {
    constexpr int A1 = EquipmentSlot::SLOT_ACCESSORY1, A2 = EquipmentSlot::SLOT_ACCESSORY2,
                  A3 = EquipmentSlot::SLOT_ACCESSORY3;
    const char* const metal = "Metal Ring";
    const char* const bronze = "Bronze Ring";
    const char* const steel = "Shiny Steel Ring";
    const char* const chosen = "Frost Ring";
    const Changes ice = {{"ice attack", 22}, {"ice defence", 15}};
    const FirstFree cases[] = {
        {"none worn", {}, A1, ice},
        {"the first worn", {{A1, metal}}, A2, ice},
        {"the second worn", {{A2, bronze}}, A1, ice},
        {"the third worn", {{A3, steel}}, A1, ice},
        {"the first and third worn", {{A3, steel}, {A1, metal}}, A2, ice},
        {"the second and third worn", {{A2, bronze}, {A3, steel}}, A1, ice},
        {"the first and second worn", {{A2, bronze}, {A1, metal}}, A3, ice},
        {"all three worn", {{A1, metal}, {A2, bronze}, {A3, steel}}, A3,
         {{"ice attack", 22}, {"ice defence", 15}, {"defence", -4}}},
    };
    std::vector<std::shared_ptr<FirstFreeSeen>> seen;
    GameDriver d("equipment-first-free-accessory");
    testing_game::playToTown(d);
    for (const FirstFree& c : cases) {
        auto s = seen.emplace_back(std::make_shared<FirstFreeSeen>());
        const std::string at = std::string(" (") + c.what + ")";
        d.then("the rings worn and the chosen one in the bag" + at, [&c, chosen] { wearRings(c.worn, {chosen}); });
        openMenuByI(d, at);
        pressInStrip(d, chosen, at);
        d.until("the tab shows the chosen ring" + at, [chosen] {
            const auto& item = Game::ui->equipment()->itemDetails->item;
            return item && item->data == testing_game::itemNamed(chosen);
        }, {}, 30);
        d.then("the mark and the figures" + at, [s, &c] {
            auto tab = Game::ui->equipment();
            s->marked = markedSlot();
            s->selected = tab->selectedSlot ? tab->selectedSlot->slot : -1;
            s->frameShown = testing_game::onStage(tab->selectBox);
            s->shown = panelAsShown(c.changes, nullptr);
        });
        // Past the double-click time, as a player who looked at the figures first.
        d.wait(40);
        pressInStrip(d, chosen, at);
        d.until("the chosen ring is worn" + at,
                [chosen] {
                    return std::any_of(std::begin(ACCESSORIES), std::end(ACCESSORIES),
                                       [chosen](int slot) { return testing_game::wornIn(slot) == chosen; });
                },
                {}, 30)
            .then("what is worn and held" + at, [s, &c, chosen] {
                s->markedAfter = markedSlot();
                for (int slot : ACCESSORIES) s->wornAfter.push_back(testing_game::wornIn(slot));
                auto shownItem = Game::ui->equipment()->slots[static_cast<std::size_t>(c.marked)]->item();
                s->tabShowsAfter = shownItem ? shownItem->data->name.str() : "";
                s->chosenHeld = ringsHeld(chosen);
                for (const auto& [slot, name] : c.worn)
                    if (slot == c.marked) s->replacedHeld = ringsHeld(name);
            });
        shutMenuByEscape(d, at);
    }
    testing_game::gameAnswers(d, "after the rings");
    ASSERT_EQ(d.play(), "");

    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const FirstFree& c = cases[i];
        const FirstFreeSeen& s = *seen[i];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(s.marked, c.marked) << "the frame in the slot";
        EXPECT_EQ(s.selected, c.marked);
        EXPECT_TRUE(s.frameShown) << "the frame is shown";
        expectShown(s.shown);
        EXPECT_EQ(s.markedAfter, -1) << "no mark once worn";
        ASSERT_EQ(s.wornAfter.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            std::string want;
            if (ACCESSORIES[k] == c.marked) want = chosen;
            else
                for (const auto& [slot, name] : c.worn)
                    if (slot == ACCESSORIES[k]) want = name;
            EXPECT_EQ(s.wornAfter[static_cast<std::size_t>(k)], want) << "slot " << ACCESSORIES[k];
        }
        EXPECT_EQ(s.tabShowsAfter, chosen) << "the tab's slot shows it";
        EXPECT_EQ(s.chosenHeld, 0) << "out of the bag";
        if (std::any_of(c.worn.begin(), c.worn.end(), [&c](const auto& w) { return w.first == c.marked; })) {
            EXPECT_EQ(s.replacedHeld, 1) << "the ring it replaced is back in the bag";
        }
    }
}

namespace {

// How much of the marker frame's picture is drawn on `shot` where the frame would stand in that
// slot's item holder: the share of its opaque pixels matched in colour.
double frameDrawnIn(const Ref<framework::BitmapData>& shot, int slot) {
    auto tab = Game::ui->equipment();
    const auto& frame = tab->selectBox->get_bmd();
    const auto& holder = tab->slots[static_cast<std::size_t>(slot)]->mainHolder;
    int opaque = 0, matched = 0;
    for (int y = 0; y < frame->get_height(); ++y)
        for (int x = 0; x < frame->get_width(); ++x) {
            const auto want = static_cast<uint32_t>(frame->getPixel32(x, y));
            if ((want >> 24) != 0xFF) continue;
            ++opaque;
            auto p = holder->localToGlobal(runtime::make<framework::Point>(tab->selectBox->get_x() + x + 0.5,
                                                                           tab->selectBox->get_y() + y + 0.5));
            const int sx = static_cast<int>(p->x), sy = static_cast<int>(p->y);
            if (sx < 0 || sy < 0 || sx >= shot->get_width() || sy >= shot->get_height()) continue;
            const auto got = static_cast<uint32_t>(shot->getPixel32(sx, sy));
            bool same = true;
            for (int shift : {16, 8, 0})
                same = same && std::abs(static_cast<int>((want >> shift) & 0xFF) -
                                        static_cast<int>((got >> shift) & 0xFF)) <= 24;
            matched += same;
        }
    return opaque ? static_cast<double>(matched) / opaque : 0;
}

// "Frost Ring" as "frost-ring".
std::string fileWord(std::string name) {
    for (char& ch : name) ch = ch == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name;
}

struct FullSeen {
    std::string chosen;
    int marked = -2;
    std::array<double, 3> frameDrawn{};
    Shown shown;
};

}  // namespace

// All three accessory slots full, the third holding Silver Sapphire Ring (magic 11, ice defence
// 12): Frost Ring (ice attack 22, ice defence 15), then Titan Ring (attack 8, defence 8), chosen
// in the strip. The frame is drawn in the third slot only, and each figure the exchange moves
// shows its would-be total, drawn green where it rises and red where it falls; the others stay
// white (equipment-full-accessories-*.png in the build folder).
TEST(EquipmentTabPlay, AllAccessoriesFullTheThirdIsMarkedAndTheFiguresDrawnInTheirColours) {
    const std::pair<const char*, Changes> choices[] = {
        {"Frost Ring", {{"magic", -11}, {"ice attack", 22}, {"ice defence", 15 - 12}}},
        {"Titan Ring", {{"attack", 8}, {"defence", 8}, {"magic", -11}, {"ice defence", -12}}},
    };
    std::vector<std::shared_ptr<FullSeen>> seen;
    GameDriver d("equipment-full-accessories");
    testing_game::playToTown(d);
    d.then("three rings worn, two more in the bag", [] {
        wearRings({{EquipmentSlot::SLOT_ACCESSORY1, "Metal Ring"},
                   {EquipmentSlot::SLOT_ACCESSORY2, "Bronze Ring"},
                   {EquipmentSlot::SLOT_ACCESSORY3, "Silver Sapphire Ring"}},
                  {"Frost Ring", "Titan Ring"});
    });
    openMenuByI(d, "");
    for (const auto& [name, changes] : choices) {
        auto s = seen.emplace_back(std::make_shared<FullSeen>());
        s->chosen = name;
        const std::string at = std::string(" (") + name + ")";
        pressInStrip(d, name, at);
        d.until("the tab shows the ring" + at, [name = name] {
            const auto& item = Game::ui->equipment()->itemDetails->item;
            return item && item->data == testing_game::itemNamed(name);
        }, {}, 30)
            .wait(10)
            .then("the stage drawn" + at, [s, &changes = changes] {
                auto shot = GameDriver::drawStage();
                GameDriver::writePng(
                    shot, testing_support::pictureFile("equipment-full-accessories-" + fileWord(s->chosen) + ".png"));
                s->marked = markedSlot();
                for (std::size_t k = 0; k < 3; ++k) s->frameDrawn[k] = frameDrawnIn(shot, ACCESSORIES[k]);
                s->shown = panelAsShown(changes, shot);
            })
            .wait(40);
    }
    shutMenuByEscape(d, "");
    testing_game::gameAnswers(d, "after the full accessory slots");
    ASSERT_EQ(d.play(), "");

    ASSERT_EQ(seen.size(), std::size(choices));
    for (const auto& s : seen) {
        SCOPED_TRACE(s->chosen);
        EXPECT_EQ(s->marked, EquipmentSlot::SLOT_ACCESSORY3);
        EXPECT_GE(s->frameDrawn[2], 0.9) << "the frame drawn in the third slot";
        EXPECT_LT(s->frameDrawn[0], 0.5) << "and not in the first";
        EXPECT_LT(s->frameDrawn[1], 0.5) << "nor in the second";
        expectShown(s->shown);
        EXPECT_EQ(s->shown.drawn, s->shown.expectedTints)
            << "drawn colours, in the order attack, defence, magic, elemental attacks, defences";
    }
}
