// The real game, headless, from a fresh save folder, on floor 0: a bag of gold beside the hero, an
// arrow steps him onto it. It opens as he reaches it: the gold is his, "goldBag" plays, its amount
// rises half size over the bag 15 pixels as it fades over two seconds, and the bag comes to its
// last picture. He stands on it, and steps off and on again for nothing. Saved, then Exit To Title
// and the same slot again: the floor comes back with the bag opened, drawn open from the first
// frame, and stepping onto it still gives nothing. The game answers after.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngG.h"
#include "engine/system/EngSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "framework/geom/Rectangle.h"
#include "game/core/Audio.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/floor/GoldBag.h"
#include "game/floor/MapData.h"
#include "game/floor/Tile.h"
#include "game/kit/TextSprite.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using game::GoldBag;
using testing_game::GameDriver;

// Named: the test programs are built a few files to a unit.
namespace gold_bag_play {

game::MapState* scene() { return G::mapState.get(); }

// Whether the sound front end plays the "goldBag" sound now.
bool goldBagSounds() {
    auto& front = engine::EngG::sound;
    if (!front || !front->list) return false;
    const auto wanted = front->cache(game::Audio::resolvePath("goldBag"));
    bool playing = false;
    front->list->forEach([&](engine::EngBasic* member) {
        if (auto* s = dynamic_cast<engine::EngSound*>(member); s && s->_sound.get() == wanted.get() && s->get_playing())
            playing = true;
    });
    return playing;
}

// The amount text over the map reading `text`, or null.
runtime::Ref<game::TextSprite> floatingText(const std::string& text) {
    const auto& canvas = scene()->mapCanvas;
    for (int i = 0; i < canvas->get_numChildren(); ++i)
        if (auto t = canvas->getChildAt(i).cast<game::TextSprite>(); t && t->get_text().str() == text) return t;
    return nullptr;
}

// The cell of the bag's sheet shown: its left and top in the sheet.
std::pair<double, double> cellShown(const runtime::Ref<GoldBag>& bag) {
    auto rect = bag && bag->bag->bitmap ? bag->bag->bitmap->get_scrollRect() : nullptr;
    return rect ? std::pair{rect->x, rect->y} : std::pair{-1.0, -1.0};
}

runtime::Ref<GoldBag> bagAt(int x, int y) {
    auto* tile = scene()->mapData->tileAt(x, y);
    return tile ? tile->tObj.cast<GoldBag>() : nullptr;
}

struct Seen {
    int x = -1, y = -1;
    SDL_Keycode key = SDLK_UNKNOWN, back = SDLK_UNKNOWN;
    int amount = 0, goldBefore = 0, goldOpened = -1, goldAfterAgain = -1, goldRestoredAgain = -1, goldRestored = -1;
    bool sounded = false, onTheBag = false, openedRestored = false, soundedAgain = false, textGone = false, onTheBagRestored = false;
    double textStartY = 0, textScale = 0, textRise = 0, textAlphaLate = 1;
    std::pair<double, double> cellOpened, cellRestored;
};

// An arrow held until the hero stands on the bag's cell (`onto`), or off it, then let go.
GameDriver& stepTo(GameDriver& d, const std::string& what, std::shared_ptr<Seen> s, bool onto) {
    d.then("hold the arrow " + what, [s, onto] { GameDriver::sendKey(onto ? s->key : s->back, true); });
    return d.until(what, [s, onto] {
        const auto& hero = scene()->hero;
        return (hero->lev_x == s->x && hero->lev_y == s->y) == onto;
    }, [s, onto] { GameDriver::sendKey(onto ? s->key : s->back, false); }, 120)
        .until("the step ends " + what, testing_game::heroFree, {}, 120);
}

SDL_Keycode opposite(SDL_Keycode key) {
    return key == SDLK_LEFT ? SDLK_RIGHT : key == SDLK_RIGHT ? SDLK_LEFT : key == SDLK_UP ? SDLK_DOWN : SDLK_UP;
}

TEST(GoldBagPlay, ABagOpensOnceWithItsGoldSoundAndTextAndComesBackOpenedFromTheSave) {
    auto s = std::make_shared<Seen>();
    GameDriver d("gold-bag-play");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::expectWithin(d, "the hero is free on floor 0", testing_game::heroFree, 300);
    d.then("a bag of 37 gold beside the hero", [s] {
        const auto beside = testing_game::freeBesideHero();
        ASSERT_TRUE(beside.tile) << "no free cell beside the hero";
        s->x = beside.tile->lev_x;
        s->y = beside.tile->lev_y;
        s->key = beside.key;
        s->back = opposite(beside.key);
        auto bag = runtime::make<GoldBag>(beside.tile, 37);
        s->amount = bag->amount;
        beside.tile->tObj = bag;
        scene()->mapData->tileObjects.push_back(bag);
        scene()->addToObjectRow(beside.tile->lev_y, bag);
        s->goldBefore = GameData::gold;
    });
    d.then("hold the arrow onto the bag", [s] { GameDriver::sendKey(s->key, true); });
    d.until("the bag opens", [s] { return bagAt(s->x, s->y) && bagAt(s->x, s->y)->activated; }, [s] {
        GameDriver::sendKey(s->key, false);
        s->goldOpened = GameData::gold;
        s->sounded = goldBagSounds();
    }, 120);
    d.until("its amount floats", [] { return floatingText("+37 Gold") != nullptr; }, [s] {
        auto t = floatingText("+37 Gold");
        s->textStartY = t->get_y();
        s->textScale = t->get_scaleX();
    }, 10);
    d.wait(110).then("the text near the end of its two seconds", [s] {
        if (auto t = floatingText("+37 Gold")) {
            s->textRise = s->textStartY - t->get_y();
            s->textAlphaLate = t->get_alpha();
        }
    });
    d.wait(30).then("the text after its two seconds", [s] {
        auto t = floatingText("+37 Gold");
        s->textGone = !t || t->get_alpha() == 0;
    });
    d.until("the hero stands on the opened bag", testing_game::heroFree, [s] {
        s->onTheBag = scene()->hero->lev_x == s->x && scene()->hero->lev_y == s->y;
        s->cellOpened = cellShown(bagAt(s->x, s->y));
    }, 120);
    stepTo(d, "off the bag", s, false);
    stepTo(d, "onto the bag again", s, true);
    d.wait(30).then("the gold after the second step", [s] { s->goldAfterAgain = GameData::gold; });
    // Saved, then back to the title and into the same slot.
    testing_game::openSettingsTab(d);
    testing_game::clickButton(d, "Save Game", [] { return game::Game::ui->saveButton; });
    d.wait(30);
    testing_game::clickButton(d, "Exit To Title", [] { return game::Game::ui->settingsExitButton; });
    d.until("the question of Exit To Title is in", [] { return testing_game::questionShown(game::Game::ui->exitYesNoWin); },
            {}, 60);
    testing_game::clickButton(d, "Yes", [] { return testing_game::answerButton(game::Game::ui->exitYesNoWin, true); });
    d.until("the title is back", [] {
        return game::Game::ui->startButton && testing_game::shownFully(game::Game::ui->startButton) &&
               GameDriver::windowsStand();
    }, {}, 600).wait(40);
    testing_game::clickButton(d, "Play", [] { return game::Game::ui->startButton; });
    d.until("the slot window is in", [] { return game::Game::ui->slotWinOpen && testing_game::shownFully(game::Game::ui->slotWindow); });
    testing_game::clickButton(d, "slot 0", [] {
        auto window = game::Game::ui->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
    d.until("floor 0 comes back from the save", [s] { return GameData::inCave && scene()->mapData && !scene()->building &&
                                                        scene()->mapData->tileAt(s->x, s->y); }, [s] {
        auto bag = bagAt(s->x, s->y);
        s->openedRestored = bag && bag->activated;
        s->cellRestored = cellShown(bag);
        s->goldRestored = GameData::gold;
    }, 900);
    testing_game::expectWithin(d, "the hero is free on the restored floor", [] { return testing_game::onBuiltFloor(0); }, 600);
    d.then("where the hero came back", [s] {
        s->onTheBagRestored = scene()->hero->lev_x == s->x && scene()->hero->lev_y == s->y;
    });
    stepTo(d, "off the restored bag", s, false);
    stepTo(d, "onto the restored bag", s, true);
    d.wait(30).then("the gold after stepping onto it", [s] {
        s->goldRestoredAgain = GameData::gold;
        s->soundedAgain = goldBagSounds();
    });
    testing_game::gameAnswers(d, "after the bag");
    ASSERT_EQ(d.play(), "");

    EXPECT_EQ(s->goldOpened - s->goldBefore, 37) << "a bag made with 37 gives 37";
    EXPECT_TRUE(s->sounded) << "\"goldBag\" plays as it opens";
    EXPECT_DOUBLE_EQ(s->textScale, 0.5) << "the amount at half size";
    EXPECT_NEAR(s->textRise, 15, 0.1) << "risen 15 pixels";
    EXPECT_LT(s->textAlphaLate, 0.01) << "faded out by the end of two seconds";
    EXPECT_TRUE(s->textGone);
    EXPECT_TRUE(s->onTheBag) << "the hero stands on the opened bag";
    EXPECT_EQ(s->cellOpened, (std::pair<double, double>{40, 20})) << "the last picture of the sheet";
    EXPECT_EQ(s->goldAfterAgain, s->goldOpened) << "walking onto it again gives nothing";
    EXPECT_TRUE(s->openedRestored) << "restored opened";
    EXPECT_EQ(s->cellRestored, (std::pair<double, double>{40, 20})) << "drawn open at once";
    EXPECT_EQ(s->goldRestored, s->goldOpened) << "the gold was saved with it";
    EXPECT_TRUE(s->onTheBagRestored) << "the hero comes back where he was saved, on the bag";
    EXPECT_EQ(s->goldRestoredAgain, s->goldOpened) << "nothing from the restored bag";
    EXPECT_FALSE(s->soundedAgain);
}

}  // namespace gold_bag_play
