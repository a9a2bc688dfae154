// One press, one judgement, in the real game with injected native input, pressed as a player
// presses (the button held 80-200 ms, double clicks a few frames apart). A press whose down falls in
// a window's entrance does nothing, however long it is held and wherever it comes up (a double
// click on Play chooses no slot, at every hold of its second press from 1 to 15 frames and every
// gap from 2 to 20); a press on the slot window after its entrance chooses. A speech's answers take
// no click and no key while they slide in. A click on a cover away from the click that brought its
// window closes the window once it stands whole. A window opened by a key in the map's frame (the
// menu by I or Escape) takes no press that reaches the game as it is first drawn; the menu shown again as the skill tree closes takes
// no second click of a double click on the tree's Back. The hotkey editor opened as a saved run
// resumes from the title ends its entrance, and Escape, its cover and its button close it. The
// found-item notice, fading out as the menu opens, takes no tap meant for the strip under it. The
// menu opened as the HUD fades in after the run summary takes no press until the fade has ended.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/kit/BasicButton.h"
#include "game/kit/ItemIcon.h"
#include "game/kit/ItemTab.h"
#include "game/map/FoundItemWindow.h"
#include "game/map/MapState.h"
#include "game/map/MapTravel.h"
#include "game/map/Speech.h"
#include "game/root/GameWindows.h"
#include "game/root/UI.h"
#include "game/root/UIHud.h"
#include "game/town/SkillTreeMenu.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/ItemInventory.h"
#include "game/ui/MiniMap.h"
#include "game/ui/UIButtonPanel.h"
#include "game/ui/UIEquipment.h"
#include "game/ui/UISlotWindow.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::Game;
using game::GameData;
using game::HudWindow;
using runtime::Ref;
using testing_game::GameDriver;

// Named: the test programs are built a few files to a unit.
namespace one_press {

game::UI* root() { return Game::ui.get(); }

// A player's press at the point where() gives as it goes down, held `hold` frames, given at once
// (the press in an entrance). `at` (if given) keeps the point.
GameDriver& pressFor(GameDriver& d, const std::string& what, std::function<framework::Point()> where, int hold,
                     std::shared_ptr<framework::Point> at = nullptr) {
    return testing_game::pressPoint(d, what, std::move(where), hold, false, std::move(at));
}

// A press of a player's length on what stands.
GameDriver& press(GameDriver& d, const std::string& what, std::function<framework::Point()> where) {
    return testing_game::pressPoint(d, what, std::move(where));
}

// A key held as a player holds it (100 ms).
GameDriver& key(GameDriver& d, testing_game::NativeKey k) {
    d.then("press " + std::string(SDL_GetKeyName(k.sym)), [k] { GameDriver::sendKey(k, true); });
    d.wait(5);
    return d.then("release " + std::string(SDL_GetKeyName(k.sym)), [k] { GameDriver::sendKey(k, false); });
}

framework::Point middleOfButton(const Ref<game::BasicButton>& b) {
    return b ? testing_game::middleOf(b) : framework::Point(-1, -1);
}

Ref<game::BasicButton> slotButton(int slot) {
    auto window = root()->slotWindow.cast<game::UISlotWindow>();
    return window ? window->slotButtons[static_cast<std::size_t>(slot)] : nullptr;
}

// Escape, held as a player holds it, given to what stands until `done` holds (a hint first, then
// its window).
GameDriver& escapeUntil(GameDriver& d, const std::string& what, std::function<bool()> done) {
    auto frame = std::make_shared<int>(0);
    return d.until(what, [frame, done] {
        if (done()) {
            GameDriver::sendKey(SDLK_ESCAPE, false);
            return true;
        }
        const int step = (*frame)++ % 12;
        if (step == 0 && GameDriver::windowsStand()) GameDriver::sendKey(SDLK_ESCAPE, true);
        else if (step == 6) GameDriver::sendKey(SDLK_ESCAPE, false);
        return false;
    }, {}, 600);
}

// Closes the slot window Play brought up until the title stands again.
GameDriver& backToTheTitle(GameDriver& d) {
    return escapeUntil(d, "back at the title", [] {
        return !root()->slotWinOpen && !root()->chooseHeroWinOpen && root()->titleShowing &&
               GameDriver::windowsStand() && !testing_game::cannotBeAimedAt(root()->startButton);
    });
}

// What the player sees of the slot window: the frame it was first drawn on and the last frame its
// place or alpha changed.
struct Watched {
    int shownAt = -1, movedAt = -1;
    double x = 0, y = 0, alpha = 0;
    void look(int frame) {
        auto w = root()->slotWindow;
        const bool shown = root()->slotWinOpen && w && w->get_stage() && w->get_visible() && w->get_alpha() > 0;
        // Once it leaves (a slot chosen), what was seen of it stays.
        if (!shown) return;
        if (shownAt < 0) shownAt = frame;
        if (movedAt < 0 || w->get_x() != x || w->get_y() != y || w->get_alpha() != alpha) movedAt = frame;
        x = w->get_x(), y = w->get_y(), alpha = w->get_alpha();
    }
    // The player can have aimed at it at `frame`: drawn for the reaction time and at rest since.
    int standsFrom() const {
        constexpr int reaction = game::UIHud::REACTION_MS * 60 / 1000;
        return std::max(shownAt + reaction, movedAt + 1);
    }
};

// A double click on Play: the first press (held 5 frames) brings the slot window up; the second
// goes down on slot 0 `gap` frames after the first came up and is held `hold` frames. Judged by what
// was drawn: a second down well inside the slot window's entrance chooses nothing, one well after
// it chooses the slot. Returns how the press fell: -1 inside, 1 after, 0 at the edge.
GameDriver& doubleClickOnPlay(GameDriver& d, int gap, int hold, std::shared_ptr<int> fell) {
    const std::string what = "gap " + std::to_string(gap) + ", hold " + std::to_string(hold);
    auto watched = std::make_shared<Watched>();
    auto downAt = std::make_shared<int>(-1);
    GameDriver* driver = &d;
    auto watch = [watched, driver] { watched->look(driver->frames()); };
    d.until("the title stands before " + what, [] {
        return GameDriver::windowsStand() && !testing_game::cannotBeAimedAt(root()->startButton);
    }, {}, 300);
    pressFor(d, "Play (" + what + ")", [] { return middleOfButton(root()->startButton); }, 5);
    for (int i = 1; i < gap; ++i) d.then("watch", watch);
    d.then("second down on slot 0 (" + what + ")", [watch, driver, downAt] {
        watch();
        *downAt = driver->frames();
        const auto at = middleOfButton(slotButton(0));
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at.x), static_cast<int>(at.y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y));
    });
    for (int i = 1; i < hold; ++i) d.then("watch", watch);
    d.then("second up (" + what + ")", [watch] {
        watch();
        const auto at = middleOfButton(slotButton(0));
        GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y));
    });
    for (int i = 0; i < 30; ++i) d.then("watch", watch);
    return d.then("judge " + what, [watched, downAt, what, fell] {
        ASSERT_GE(watched->shownAt, 0) << what << ": the slot window was never drawn";
        const int stands = watched->standsFrom();
        *fell = *downAt < stands - 1 ? -1 : *downAt > stands ? 1 : 0;
        if (*fell < 0) {
            EXPECT_TRUE(root()->slotWinOpen && !root()->chooseHeroWinOpen)
                << what << ": a press whose down fell " << stands - *downAt
                << " frames before the slot window stood chose a slot";
        } else if (*fell > 0) {
            EXPECT_TRUE(root()->chooseHeroWinOpen)
                << what << ": a press " << *downAt - stands << " frames after the slot window stood chose nothing";
        }
    });
}

TEST(OnePress, ADoubleClickOnPlayChoosesNoSlotAtAnyHoldOrGapWhileItsSecondDownFallsInTheEntrance) {
    // Every hold of the second press from 1 to 15 frames, 3 frames after the first came up; every
    // gap from 2 to 20 frames, the second held 12 (200 ms). Those whose second down falls in the
    // entrance share one play, each back at the title after it.
    struct Case {
        int gap, hold;
    };
    std::vector<Case> inside;
    for (int hold = 1; hold <= 15; ++hold) inside.push_back({3, hold});
    for (int gap = 2; gap <= 12; ++gap) inside.push_back({gap, 12});
    auto fell = std::make_shared<int>(0);
    auto fellInside = std::make_shared<int>(0);
    {
        GameDriver d("one-press-play");
        testing_game::untilTitle(d);
        for (const Case c : inside) {
            doubleClickOnPlay(d, c.gap, c.hold, fell);
            d.then("counted", [fell, fellInside] {
                ASSERT_LE(*fell, 0) << "a case meant to fall in the entrance fell after it";
                *fellInside += *fell < 0;
            });
            backToTheTitle(d);
        }
        EXPECT_EQ(d.play(), "");
        EXPECT_EQ(*fellInside, static_cast<int>(inside.size()));
    }
    // The longer gaps, a play each: a slot chosen starts the game.
    int fellAfter = 0;
    for (int gap = 13; gap <= 20; ++gap) {
        GameDriver d("one-press-play-" + std::to_string(gap));
        testing_game::untilTitle(d);
        doubleClickOnPlay(d, gap, 12, fell);
        d.then("counted", [fell, &fellAfter] { fellAfter += *fell > 0; });
        if (gap == 20) {
            d.until("the hero window is in", [] { return root()->chooseHeroWinOpen && testing_game::shownFully(root()->chooseHeroWin); });
            testing_game::clickButton(d, "the first adventurer", [] { return testing_game::firstButtonOf(root()->chooseHeroWin); });
            d.until("the town intro has ended", [] { return root()->messageWinOpen && testing_game::shownFully(root()->messageWindow); }, {}, 2000);
            testing_game::clickButton(d, "OK of the first-start hint", [] { return testing_game::firstButtonOf(root()->messageWindow); });
            testing_game::gameAnswers(d, "after the double click on Play");
        }
        EXPECT_EQ(d.play(), "") << "gap " << gap;
    }
    EXPECT_GE(fellAfter, 3) << "the later gaps fall after the entrance";
}

// The hotkey editor's button, the minimap: a window comes up at one click; a click on its cover far
// from the first, once the window stands whole, closes it, however soon after the first.
TEST(OnePress, AClickOnACoverAwayFromTheClickThatBroughtItsWindowClosesIt) {
    struct Opener {
        const char* what;
        std::function<framework::Point()> at;
        HudWindow id;
        framework::Point cover;
    };
    const Opener openers[] = {
        {"the hotkey editor's button",
         [] {
             auto b = root()->hotkeys->editButton;
             return testing_game::centreOnStage(b, b->winWidth, b->winHeight);
         },
         HudWindow::HotkeyEditor, framework::Point(480, 170)},
        {"the minimap", [] { return testing_game::middleOf(root()->miniMap->button); }, HudWindow::Map,
         framework::Point(5, 100)},
    };
    GameDriver d("one-press-cover");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    for (const Opener& o : openers)
        // Frames after the window stands whole: 0.05, 0.15, 0.3 and 0.45 s after the click that
        // brought it, the first click's pair still open by time.
        for (int after : {0, 3, 6, 12}) {
            const std::string what = std::string(o.what) + ", the cover clicked " + std::to_string(after) +
                                     " frames after the window stands";
            press(d, o.what, o.at);
            d.untilSeen("the window of " + std::string(o.what) + " stands", o.id, 120);
            if (after) d.wait(after);
            pressFor(d, "the cover (" + what + ")", [c = o.cover] { return c; }, 6);
            testing_game::expectWithin(d, what + ": the window closes",
                                       [id = o.id] { return !game::GameWindows::isOpen(*root(), id) && !G::pauseGame; },
                                       30)
                .wait(31);
        }
    testing_game::gameAnswers(d, "after the covers");
    EXPECT_EQ(d.play(), "");
}

// I or Escape opens the menu in the map's frame; a press in the very next frame on another
// inventory tab (which answers its down) or on the crafting tab (which answers its click) does
// nothing, whether it comes up in that frame or is held as a player holds it.
TEST(OnePress, AWindowOpenedInTheMapsFrameTakesNoPressInTheNextFrame) {
    // Where the targets lie once the menu stands (it opens where it opened before): every inventory
    // tab shown, and the crafting tab.
    struct Places {
        std::vector<std::pair<Ref<game::ItemTab>, framework::Point>> tabs;
        framework::Point crafting;
    };
    auto places = std::make_shared<Places>();
    struct Target {
        const char* what;
        // Where the press goes, chosen before the menu opens.
        std::function<framework::Point()> at;
        // What the press would change.
        std::function<std::string()> state;
    };
    const Target targets[] = {
        {"another inventory tab",
         [places] {
             for (const auto& [tab, point] : places->tabs)
                 if (tab != root()->inventory()->currentTab) return point;
             return framework::Point(-1, -1);
         },
         [] { return std::to_string(reinterpret_cast<std::uintptr_t>(root()->inventory()->currentTab.get())); }},
        {"the crafting tab", [places] { return places->crafting; }, [] { return std::to_string(root()->selectedWindow); }},
    };
    GameDriver d("one-press-next-frame");
    testing_game::playToTown(d);
    d.until("the hero is free", [] { return testing_game::heroFree() && !G::disableMenu; }, {}, 300);
    key(d, SDLK_i);
    d.until("the menu stands", [] { return root()->menuOpen && GameDriver::windowsStand(); }, {}, 120);
    d.then("where the targets lie", [places] {
        for (const auto& tab : root()->inventory()->tabs())
            if (tab->get_visible())
                places->tabs.emplace_back(tab, testing_game::centreOnStage(tab, tab->get_width(), tab->get_height()));
        places->crafting = testing_game::middleOf(root()->panel()->craftingButton);
        ASSERT_GE(places->tabs.size(), 2u) << "the strip shows one tab";
    });
    escapeUntil(d, "the menu closes", [] { return !root()->menuOpen && GameDriver::windowsStand(); });
    for (const Target& target : targets)
        for (SDL_Keycode opener : {SDLK_i, SDLK_ESCAPE})
            for (int hold : {1, 6}) {
                const std::string what = std::string(target.what) + " after " + SDL_GetKeyName(opener) + ", held " +
                                         std::to_string(hold) + " frames";
                auto before = std::make_shared<std::string>();
                auto at = std::make_shared<framework::Point>();
                auto point = [at] { return *at; };
                d.until("the hero is free", [] { return testing_game::heroFree() && !G::disableMenu; }, {}, 300);
                d.then("menu key down", [opener, target, at] {
                    *at = target.at();
                    GameDriver::sendKey(opener, true);
                });
                // The key is read in the map's frame, which opens the menu; the down reaches the game
                // right after that frame, as the menu is first drawn.
                d.then("down as the menu opens, on " + what, [opener, hold, point, before, target] {
                    ASSERT_TRUE(root()->menuOpen) << "the menu opens in the frame its key is read";
                    *before = target.state();
                    GameDriver::sendKey(opener, false);
                    const auto p = point();
                    GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(p.x), static_cast<int>(p.y));
                    GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(p.x), static_cast<int>(p.y));
                    if (hold == 1) GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(p.x), static_cast<int>(p.y));
                });
                if (hold > 1)
                    d.wait(hold - 1).then("up", [point] {
                        const auto p = point();
                        GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(p.x), static_cast<int>(p.y));
                    });
                d.wait(20);
                testing_game::expectNow(d, "the press on " + what + " as the menu appeared changed nothing",
                                        [before, target] { return root()->menuOpen && target.state() == *before; });
                // Once the menu stands, the same press acts.
                press(d, target.what, point);
                testing_game::expectWithin(d, "the press on " + std::string(target.what) + " once the menu stands acts",
                                           [before, target] { return target.state() != *before; }, 20);
                escapeUntil(d, "the menu closes", [] { return !root()->menuOpen && GameDriver::windowsStand(); });
            }
    testing_game::gameAnswers(d, "after the menu opened by a key");
    EXPECT_EQ(d.play(), "");
}

Ref<game::BasicButton> shopAnswer() {
    const auto& speech = G::mapState->currentSpeech;
    return speech ? testing_game::firstButtonOf(speech->option2Sprite) : nullptr;
}

bool treeBuilt() {
    return root()->skillTreeOpen && root()->skillTreeMenu && !root()->skillTreeMenu->building &&
           !root()->loadingScreenOpen && !root()->loadingScreen->get_parent() && GameDriver::windowsStand();
}

// A double click on the skill tree's Back: its second click lands on the menu's close under the
// fading tree, and the menu, shown again, stays open.
TEST(OnePress, TheMenuShownAgainAsTheSkillTreeClosesTakesNoSecondClickOfItsBack) {
    GameDriver d("one-press-skill-tree");
    testing_game::playToTown(d);
    for (int gap : {6, 12, 18}) {
        const std::string what = "Back clicked twice " + std::to_string(gap) + " frames apart";
        d.until("the hero is free", [] { return testing_game::heroFree() && !G::disableMenu; }, {}, 300);
        key(d, SDLK_i);
        d.untilSeen("the menu stands", HudWindow::Menu, 120);
        testing_game::clickButton(d, "the skills button", [] { return root()->equipment()->skillsButton; });
        d.until("the tree is built", treeBuilt, {}, 600);
        // Back sits where the menu's close lies under the tree.
        d.then("Back over the menu's close", [] {
            const auto back = testing_game::middleOf(root()->skillTreeMenu->backButton);
            EXPECT_TRUE(root()->panel()->closeButton->hitTestPoint(back.x, back.y))
                << "Back at " << back.x << "," << back.y << " lies off the menu's close";
        });
        auto at = std::make_shared<framework::Point>();
        pressFor(d, "Back (" + what + ")", [] { return testing_game::middleOf(root()->skillTreeMenu->backButton); }, 5,
                 at);
        d.wait(gap - 5);
        pressFor(d, "Back again (" + what + ")", [at] { return *at; }, 5);
        d.wait(40);
        testing_game::expectNow(d, what + ": the menu stays open", [] { return root()->menuOpen && !root()->skillTreeOpen; });
        key(d, SDLK_ESCAPE);
        d.until("the menu closes", [] { return !root()->menuOpen; }, {}, 60);
    }
    testing_game::gameAnswers(d, "after the skill tree's Back");
    EXPECT_EQ(d.play(), "");
}

// The hotkey editor opened as soon as its button answers while a saved run resumes from the title:
// it ends its entrance, and Escape, a click on its cover and one on its button close it.
TEST(OnePress, TheHotkeyEditorOpenedAsASavedRunResumesClosesByEscapeItsCoverAndItsButton) {
    const std::string saved = testing_game::makeSlotSaveOnFloor("one-press-saved-run", 1, [] {});
    ASSERT_FALSE(saved.empty());
    GameDriver d("one-press-resume");
    auto editorButton = [] {
        auto b = root()->hotkeys->editButton;
        return testing_game::centreOnStage(b, b->winWidth, b->winHeight);
    };
    testing_game::playSlotZeroOf(d, saved);
    // The black slides off the built floor; the editor's button is pressed as it slides and let go
    // as it reaches the far edge, so the editor opens in the slide's last frame, whose end hides
    // the black the editor's cover is.
    auto down = std::make_shared<bool>(false);
    d.until("the editor's button pressed through the black's slide", [down, editorButton] {
        const auto& black = root()->overBlack;
        if (G::disableMenu || !black->get_visible() || black->get_x() <= 0) return false;
        const auto at = editorButton();
        if (!*down && black->get_x() >= Game::gameWidth * 0.5) {
            *down = true;
            GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at.x), static_cast<int>(at.y));
            GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y));
        } else if (*down && black->get_x() >= Game::gameWidth * 0.9) {
            GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y));
            return true;
        }
        return false;
    }, {}, 900);
    d.until("the editor opens", [] { return root()->hotkeysOpen; }, {}, 2);
    testing_game::expectWithin(d, "the slide's end hides the black, the editor's cover", [] {
        return root()->hotkeysOpen && !root()->overBlack->get_visible();
    }, 3);
    d.untilSeen("the editor opened as the run resumed ends its entrance", HudWindow::HotkeyEditor, 90);
    key(d, SDLK_ESCAPE);
    testing_game::expectWithin(d, "Escape closes it", [] { return !root()->hotkeysOpen; }, 30);
    press(d, "the editor's button", editorButton);
    d.untilSeen("the editor stands", HudWindow::HotkeyEditor, 90).wait(31);
    pressFor(d, "its cover", [] { return framework::Point(480, 170); }, 6);
    testing_game::expectWithin(d, "its cover closes it", [] { return !root()->hotkeysOpen; }, 30);
    press(d, "the editor's button", editorButton);
    d.untilSeen("the editor stands again", HudWindow::HotkeyEditor, 90).wait(31);
    press(d, "the editor's button again", editorButton);
    testing_game::expectWithin(d, "its button closes it", [] { return !root()->hotkeysOpen; }, 30);
    testing_game::gameAnswers(d, "after the editor");
    EXPECT_EQ(d.play(), "");
}

// The keeper's answers slide apart from the bubble's middle: a click on "Shop" and its key E while
// they come in choose nothing; once they stand, the click opens the shop.
TEST(OnePress, ASpeechsAnswersTakeNoClickAndNoKeyWhileTheySlideIn) {
    GameDriver d("one-press-answers");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::walkUntil(d, "until the keeper speaks", SDLK_UP, [] { return G::mapState->currentSpeech != nullptr; });
    d.until("the keeper's answers appear", [] {
        const auto& speech = G::mapState->currentSpeech;
        return speech && speech->optionsOpen;
    }, {}, 300);
    pressFor(d, "Shop as it slides in", [] { return middleOfButton(shopAnswer()); }, 6);
    key(d, SDLK_e);
    d.wait(2);
    testing_game::expectNow(d, "neither the click nor E chose while the answers slid in", [] {
        const auto& speech = G::mapState->currentSpeech;
        return speech && speech->optionsOpen && !root()->shopOpen;
    });
    d.until("the answers stand", [] { return shopAnswer() && !testing_game::cannotBeAimedAt(shopAnswer()); }, {}, 60);
    press(d, "Shop", [] { return middleOfButton(shopAnswer()); });
    testing_game::expectWithin(d, "Shop clicked once it stands opens the shop", [] { return root()->shopOpen; }, 120);
    // Escape closes its first hint, then the shop.
    escapeUntil(d, "Escape closes the shop", [] { return !root()->shopOpen; });
    testing_game::gameAnswers(d, "after the keeper's answers");
    EXPECT_EQ(d.play(), "");
}

// The found-item notice fades out for a second once I opens the menu; a tap on the strip's icon
// under it, once the menu stands, chooses that icon, not the found item.
TEST(OnePress, TheFoundItemNoticeFadingOutTakesNoTapMeantForTheStripUnderIt) {
    GameDriver d("one-press-notice");
    auto found = std::make_shared<Ref<game::Item>>();
    auto aimed = std::make_shared<Ref<game::Item>>();
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    for (int after : {6, 24}) {
        const std::string what = std::to_string(after) + " frames after the menu stands";
        d.until("the hero is free", [] { return testing_game::heroFree() && !G::disableMenu; }, {}, 300);
        d.then("a bag full of kinds and a find", [found] {
            for (const auto& data : game::ItemData::CONSUMABLES)
                if (!data->wings && !GameData::findHeldItem(nullptr, data->id))
                    GameData::addItem(runtime::make<game::Item>(data), 1);
            // The notice as a find brings it, by direct call: a chest's find is up to chance.
            runtime::Ref<game::ItemData> last;
            for (const auto& data : game::ItemData::CONSUMABLES)
                if (!data->wings) last = data;
            *found = GameData::addItem(runtime::make<game::Item>(last), 1);
            G::mapState->showFoundItemWindow(*found);
        });
        d.until("the notice stands", [] { return !testing_game::cannotBeAimedAt(G::mapState->foundItemWin); }, {}, 60);
        key(d, SDLK_i);
        d.untilSeen("the menu stands", HudWindow::Menu, 120);
        if (after) d.wait(after);
        d.then("aim at the strip's icon under the fading notice (" + what + ")", [aimed, found] {
            const auto& notice = G::mapState->foundItemWin;
            ASSERT_TRUE(notice->get_parent() && notice->get_alpha() > 0) << "the notice has gone already";
            *aimed = nullptr;
            for (const auto& entry : root()->inventory()->itemScroller->currentItems)
                if (auto icon = entry.cast<game::ItemIcon>()) {
                    const auto at = testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
                    if (icon->item != *found && notice->hitTestPoint(at.x, at.y)) *aimed = icon->item;
                }
            ASSERT_TRUE(*aimed) << "no icon of the strip lies under the notice";
        });
        pressFor(d, "the icon under the notice (" + what + ")", [aimed] {
            for (const auto& entry : root()->inventory()->itemScroller->currentItems)
                if (auto icon = entry.cast<game::ItemIcon>(); icon && icon->item == *aimed)
                    return testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
            return framework::Point(-1, -1);
        }, 6);
        d.wait(2);
        testing_game::expectNow(d, "the tap " + what + " chose the icon aimed at", [aimed] {
            return root()->inventory()->getSelectedItem() == *aimed;
        });
        key(d, SDLK_ESCAPE);
        d.until("the menu closes and the notice is gone", [] {
            return !root()->menuOpen && !G::mapState->foundItemWin->get_parent();
        }, {}, 120);
    }
    testing_game::gameAnswers(d, "after the notice");
    EXPECT_EQ(d.play(), "");
}

// The run summary's Close gives the town back with the HUD fading in for a second; the menu opened
// by I as the fade starts is drawn faded, and a press on another inventory tab (which answers its
// down) does nothing until the fade has ended; then it acts.
TEST(OnePress, TheMenuOpenedAsTheHudFadesInTakesNoPressUntilItStandsWhole) {
    GameDriver d("one-press-hud-fade");
    auto before = std::make_shared<Ref<game::ItemTab>>();
    auto at = std::make_shared<framework::Point>(-1, -1);
    auto tab = [at] { return *at; };
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [] { GameData::confirmUseWings(); });
    d.until("the summary is up in town", [] {
        return root()->escapeLootOpen && testing_game::shownFully(root()->escapeLootWindow) && !GameData::inCave;
    }, {}, 900);
    testing_game::clickButton(d, "Close", [] { return testing_game::firstButtonOf(root()->escapeLootWindow); });
    d.until("the hero is free as the HUD fades in", [] {
        return !root()->escapeLootOpen && testing_game::heroFree() && !G::disableMenu;
    }, {}, 300);
    key(d, SDLK_i);
    d.until("the menu opens", [] { return root()->menuOpen; }, {}, 10);
    // Drawn for longer than the reaction time, faded still.
    d.wait(game::UIHud::REACTION_MS * 60 / 1000 + 4);
    d.then("aim at another inventory tab", [before, at] {
        ASSERT_LT(root()->mainLayer->get_alpha(), 0.9) << "the HUD's fade has ended already";
        *before = root()->inventory()->currentTab;
        for (const auto& t : root()->inventory()->tabs())
            if (t->get_visible() && t != *before) *at = testing_game::centreOnStage(t, t->get_width(), t->get_height());
        ASSERT_GE(at->x, 0) << "the strip shows one tab";
    });
    pressFor(d, "another tab as the HUD fades in", tab, 6);
    d.wait(2);
    testing_game::expectNow(d, "the press on the faded menu changed nothing",
                            [before] { return root()->menuOpen && root()->inventory()->currentTab == *before; });
    d.untilSeen("the menu stands", HudWindow::Menu, 120);
    testing_game::expectNow(d, "the menu stands once the HUD's fade has ended",
                            [] { return root()->mainLayer->get_alpha() >= 1; });
    press(d, "another tab once the menu stands", tab);
    testing_game::expectWithin(d, "the press once the menu stands acts",
                               [before] { return root()->inventory()->currentTab != *before; }, 20);
    escapeUntil(d, "the menu closes", [] { return !root()->menuOpen && GameDriver::windowsStand(); });
    testing_game::gameAnswers(d, "after the menu in the HUD's fade");
    EXPECT_EQ(d.play(), "");
}

}  // namespace one_press
