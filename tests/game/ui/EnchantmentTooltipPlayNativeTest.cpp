// The real game, headless, from a fresh save folder, in a window the player made larger (and at
// 30 fps, picked in the title's options): a sword with two enchantment lines, chosen in the menu's
// inventory strip, shows them in the equipment tab. The pointer rests on the first line: its name
// shows on the fifteenth frame, drawn whole over both lines and everything around them, follows the
// pointer 20 pixels above it while it moves on the line and is gone once the pointer leaves the
// line. Escape shuts the menu and the hero walks on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/Lib.h"
#include "framework/display/BitmapData.h"
#include "framework/display/Stage.h"
#include "framework/geom/Point.h"
#include "framework/geom/Rectangle.h"
#include "framework/geom/Transform.h"
#include "platform/runtime/ClassInfo.h"
#include "game/data/Enchantment.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/kit/EnchantmentDetailsWindow.h"
#include "game/kit/ItemDetails.h"
#include "game/town/UISettingsDetails.h"
#include "game/ui/UIEquipment.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/ItemNameRoom.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/TestPictures.h"

namespace enchantment_tooltip_play {

// A namespace of its own: the unity build puts this file beside others with helpers of the same names.
namespace enchantment_tooltip_play {

using game::Game;
using game::GameData;
using runtime::make;
using runtime::Ref;
using testing_game::GameDriver;

Ref<game::ItemDetails> details() { return Game::ui->equipment()->itemDetails; }
Ref<game::EnchantmentDetailsWindow> line(int i) { return details()->enchantWins[static_cast<std::size_t>(i)]; }
Ref<game::TextSprite> tooltip() { return line(0)->labelText; }

framework::Point onStage(const Ref<framework::DisplayObject>& object, double x, double y) {
    auto p = object->localToGlobal(make<framework::Point>(x, y));
    return framework::Point(p->x, p->y);
}

void pointerTo(const framework::Point& at) {
    GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
}

GameDriver& pressHeld(GameDriver& d, const std::string& what, std::function<framework::Point()> where) {
    return testing_game::pressPoint(d, what, std::move(where));
}

GameDriver& pressButton(GameDriver& d, const std::string& what, std::function<Ref<game::BasicButton>()> pick) {
    return pressHeld(d, what, [pick] { return testing_game::middleOf(pick()); });
}

// A key held about 100 ms once every window stands.
GameDriver& keyHeld(GameDriver& d, SDL_Keycode key) {
    return d.until("the windows stand before a key", GameDriver::windowsStand, {}, 120).hold(key, 6);
}

// The tooltip against the stage as drawn: its pixels drawn alone where it stands, how many of the
// opaque ones the stage shows otherwise (something drawn over them), and what of its panel is
// drawn after its line and reaches into its box.
struct Cover {
    int opaque = 0, covered = 0;
    std::string over;
};

Cover coverOf(const Ref<game::TextSprite>& label) {
    auto stage = framework::Lib::get_stage();
    auto shot = GameDriver::drawStage();
    auto alone = make<framework::BitmapData>(shot->get_width(), shot->get_height(), true, 0);
    alone->draw(label, label->get_transform()->get_concatenatedMatrix());
    auto box = label->getBounds(stage);
    Cover c;
    const int x0 = std::max(0, static_cast<int>(std::floor(box->x))), y0 = std::max(0, static_cast<int>(std::floor(box->y)));
    const int x1 = std::min(shot->get_width(), static_cast<int>(std::ceil(box->x + box->width)));
    const int y1 = std::min(shot->get_height(), static_cast<int>(std::ceil(box->y + box->height)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto a = static_cast<uint32_t>(alone->getPixel32(x, y));
            if ((a >> 24) != 0xFF) continue;
            ++c.opaque;
            const auto s = static_cast<uint32_t>(shot->getPixel32(x, y));
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((s >> shift) & 0xFF)) > 8) {
                    ++c.covered;
                    break;
                }
        }
    auto panel = details();
    for (int i = panel->getChildIndex(line(0)) + 1; i < panel->get_numChildren(); ++i) {
        auto child = panel->getChildAt(i);
        if (!child->get_visible() || child->get_alpha() <= 0) continue;
        if (child->getBounds(stage)->intersects(box)) c.over += (child->classInfo() ? child->classInfo()->name() : std::string("?")) + " ";
    }
    return c;
}

// The stage in the tooltip's box drawn as it stands and with the tooltip taken away: the pixels
// that differ (what of it the player still sees).
int tooltipPixelsSeen(const Ref<game::TextSprite>& label) {
    auto stage = framework::Lib::get_stage();
    auto box = label->getBounds(stage);
    auto shot = GameDriver::drawStage();
    label->set_visible(false);
    auto without = GameDriver::drawStage();
    label->set_visible(true);
    int seen = 0;
    for (int y = std::max(0, static_cast<int>(box->y)); y < std::min(shot->get_height(), static_cast<int>(box->y + box->height) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(box->x)); x < std::min(shot->get_width(), static_cast<int>(box->x + box->width) + 1); ++x)
            if (shot->getPixel32(x, y) != without->getPixel32(x, y)) ++seen;
    return seen;
}

struct Case {
    const char* name;
    int width, height;
    bool fps30;
};

struct Seen {
    int rate = 0;
    double scale = 0;
    std::vector<bool> shown;  // the tooltip shown, a frame a record from the pointer's arrival
    std::string label;
    bool reachesSecondLine = false;
    Cover atRest, followed;
    framework::Point pointer, tooltipAt;  // after the pointer moved on the line
    bool followingAfterLeaving = true;
    double alphaGone = -1;
    int pixelsLeft = -1;
};

}  // namespace enchantment_tooltip_play

using namespace enchantment_tooltip_play;

TEST(EnchantmentTooltipPlay, TheFirstLinesNameStandsOverTheLinesFollowsThePointerAndGoes) {
    const Case cases[] = {{"1600x900-60fps", 1600, 900, false}, {"1280x1024-30fps", 1280, 1024, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto seen = std::make_shared<Seen>();
        GameDriver d(std::string("enchant-tooltip-") + c.name);
        testing_game::untilTitle(d).then("the player makes the window " + std::string(c.name), [c] {
            SDL_SetWindowSize(SDL_GetWindowFromID(1), c.width, c.height);
        });
        testing_game::expectWithin(d, "the notice is up", [] { return Game::ui->resizeScreenOpen; }, 60);
        pressHeld(d, "the notice", testing_game::screenMiddle);
        testing_game::expectWithin(d, "the game is laid out anew", [c] {
            return !Game::ui->resizeScreenOpen && Game::screenWidth == c.width;
        }, 60);
        if (c.fps30) {
            pressButton(d, "Options", [] { return Game::ui->optionsButton; });
            testing_game::expectWithin(d, "the options are in", [] { return Game::ui->settingsOpen; }, 60);
            pressButton(d, "30", [] { return Game::ui->settingsDetails()->fps30Button; });
            testing_game::expectWithin(d, "the game runs at 30 fps", [] { return Game::frameRate == 30; }, 30);
            pressButton(d, "Close", [] { return testing_game::firstButtonOf(Game::ui->optionsWindow); });
            testing_game::expectWithin(d, "the options have gone", [] {
                return !Game::ui->settingsOpen && !Game::ui->optionsWindow->get_parent();
            }, 60);
        }
        testing_game::playToTown(d);
        auto sword = std::make_shared<Ref<game::ItemData>>();
        d.then("a sword with two enchantments in the bag", [sword] {
            *sword = testing_game::itemNamed("Rusty Iron Sword");
            ASSERT_TRUE(*sword);
            auto item = make<game::Item>(*sword);
            item->enchantments.push_back(make<game::Enchantment>("crit", 5));
            item->enchantments.push_back(make<game::Enchantment>("att", 4));
            item->createEffectiveData();
            GameData::addItem(item);
        });
        keyHeld(d, SDLK_i);
        testing_game::expectWithin(d, "the menu is open", [] { return Game::ui->menuOpen; }, 60);
        pressHeld(d, "the sword in the strip", [sword] {
            auto icon = testing_game::stripIconOfKind(*sword);
            return icon ? testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE) : framework::Point(0, 0);
        });
        testing_game::expectWithin(d, "the equipment tab shows the sword with both lines", [sword] {
            return details()->item && details()->item->data.get() == sword->get() && line(0)->get_visible() &&
                   line(1)->get_visible() && line(0)->get_alpha() >= 1 && line(1)->get_alpha() >= 1;
        }, 60);

        // The pointer comes to rest on the first line, right of its middle.
        auto rest = std::make_shared<framework::Point>();
        d.until("the windows stand before the pointer comes", GameDriver::windowsStand, {}, 120)
            .then("the pointer over the first line", [rest, seen] {
                seen->rate = Game::frameRate;
                seen->scale = Game::scaleFactor;
                *rest = onStage(line(0), 70, 18);
                pointerTo(*rest);
            });
        d.until("the tooltip is drawn whole", [seen] {
            seen->shown.push_back(tooltip()->get_visible());
            return seen->shown.size() >= 15 && tooltip()->get_alpha() >= 1;
        }, {}, 60);
        d.then("the tooltip at rest against what is drawn", [seen] {
            seen->label = tooltip()->get_text().str();
            auto stage = framework::Lib::get_stage();
            seen->reachesSecondLine = tooltip()->getBounds(stage)->intersects(line(1)->getBounds(stage));
            seen->atRest = coverOf(tooltip());
            GameDriver::writePng(GameDriver::drawStage(), testing_support::pictureFile(
                                                              std::string("enchant-tooltip-") + std::to_string(seen->rate) + ".png"));
        });

        // It moves on the line: the name follows, 20 pixels above it.
        d.then("the pointer moves on the line", [rest] {
            *rest = onStage(line(0), 58, 26);
            pointerTo(*rest);
        });
        d.wait(2).then("the tooltip where the pointer is", [seen, rest] {
            seen->pointer = *rest;
            seen->tooltipAt = onStage(tooltip(), 0, 0);
            seen->followed = coverOf(tooltip());
        });

        // It leaves the line, downwards.
        d.then("the pointer leaves the line", [] { pointerTo(onStage(line(0), 45, 33 + 30)); });
        d.wait(12).then("the tooltip after the pointer left", [seen] {
            seen->followingAfterLeaving = line(0)->mouseIsOver;
            seen->alphaGone = tooltip()->get_alpha();
            seen->pixelsLeft = tooltipPixelsSeen(tooltip());
        });
        keyHeld(d, SDLK_ESCAPE);
        testing_game::expectWithin(d, "Escape shuts the menu", [] { return !Game::ui->menuOpen && !game::G::pauseGame; }, 60);
        auto row = std::make_shared<int>(0);
        d.then("note the hero's row", [row] { *row = game::G::mapState->hero->lev_y; });
        testing_game::walkUntil(d, "a step down", SDLK_DOWN, [row] { return game::G::mapState->hero->lev_y == *row + 1; });
        ASSERT_EQ(d.play(), "");
        GameDriver::restoreFreshSettings();

        EXPECT_EQ(seen->rate, c.fps30 ? 30 : 60);
        EXPECT_GT(seen->scale, 1.3) << "a window larger than the base size";
        // Nothing for 14 frames of rest, the name on the 15th, at either rate.
        std::vector<bool> fifteenth(15, false);
        fifteenth.back() = true;
        ASSERT_GE(seen->shown.size(), 15u);
        EXPECT_EQ(std::vector<bool>(seen->shown.begin(), seen->shown.begin() + 15), fifteenth);
        EXPECT_EQ(seen->label, "Critical Hit Chance");
        EXPECT_TRUE(seen->reachesSecondLine) << "the name reaches over the second line's box";
        EXPECT_GT(seen->atRest.opaque, 100);
        EXPECT_EQ(seen->atRest.covered, 0) << "of " << seen->atRest.opaque << " pixels; drawn over it: " << seen->atRest.over;
        EXPECT_EQ(seen->atRest.over, "");
        EXPECT_NEAR(seen->tooltipAt.x, seen->pointer.x, 1.5);
        EXPECT_NEAR(seen->tooltipAt.y, seen->pointer.y - 20 * seen->scale, 1.5);
        EXPECT_EQ(seen->followed.covered, 0) << "of " << seen->followed.opaque << "; drawn over it: " << seen->followed.over;
        EXPECT_FALSE(seen->followingAfterLeaving);
        EXPECT_EQ(seen->alphaGone, 0);
        EXPECT_EQ(seen->pixelsLeft, 0);
    }
}

}  // namespace enchantment_tooltip_play
