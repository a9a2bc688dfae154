// The whole game played by random input as a player gives it, seeded and at the fixed step: from
// the title (Play, a slot, a new game, another slot) through the town and its shops, the stairs and
// the floors, battles won and lost, the wings, the map, the menu and its tabs, level-ups, Exit To
// Title and Quit Run, with window resizes now and then. Every frame the play checks what must always
// hold; every few hundred frames it stops its random input and does what a player does to get back
// to plain play (OK, Close, Back, Escape, No, a click through the death text or the run summary),
// then checks that the game answers: Escape opens and shuts the menu and an arrow walks the hero
// (at the title, Play opens the slots).
//
// Where random input cannot get somewhere in time, a set-up makes it by a direct call, chosen by
// the seed: low HP, wings in the inventory and the hotkey bar, gold, start floors to choose from,
// a deep floor and its scene, new game plus, the gem shop, and a monster that drops the first wings
// while the hero ends the battle under a fifth of his HP.
//
// GLV_WHOLE_PLAY_SEED=<n> plays that seed alone (the failure message gives the command line);
// GLV_WHOLE_PLAY_SEEDS=<count> plays that many seeds from GLV_WHOLE_PLAY_FIRST (1 by default);
// GLV_WHOLE_PLAY_FRAMES=<n> plays n frames a seed; GLV_WHOLE_PLAY_JOBS=<n> plays n seeds at a time.
// Each seed of a run of several plays in a process of its own (the game's random sources are seeded
// once a process), so that it replays alone as it played; a failure ends its seed's play and the
// run goes on with the next seed; each seed prints one line of what it reached and found.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "game/battle/Battle.h"
#include "game/data/Data.h"
#include "game/data/ItemData.h"
#include "game/data/SWITCH.h"
#include "game/floor/Monster.h"
#include "game/floor/TileObject.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/TextSprite.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/MapState.h"
#include "game/map/MapTravel.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/StatGemChooseButton.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"
#include "tween/Tweener.h"

// Its own namespace: the unity batches put other plays' helpers of the same names beside it.
namespace {
namespace whole_play {

using game::G;
using game::Game;
using game::GameData;
using game::UI;
using testing_game::GameDriver;

// ---- what is read of the game's state ----

game::UI* ui() { return Game::ui.get(); }
game::MapState* map() { return G::mapState.get(); }

// The two locks, read here alone: the menu's (G::disableMenu) and the map's movement, with
// their holders.
struct Locks {
    bool menu = false, movement = false;
    std::string menuHolders, movementHolders;
    std::string text() const {
        return std::string("disableMenu ") + (menu ? "on (" + menuHolders + ")" : "off") + ", disableMovement " +
               (movement ? "on (" + movementHolders + ")" : "off");
    }
};
Locks readLocks() {
    const bool moveLock = map() && map()->disableMovement;
    return {static_cast<bool>(G::disableMenu), moveLock, G::disableMenu.holders(),
            map() ? map()->disableMovement.holders() : std::string()};
}

// A sprite's stage state: on the stage or not, visible, alpha, a tween running on it.
std::string coverText(const char* name, const runtime::Ref<framework::DisplayObject>& cover) {
    std::ostringstream s;
    s << name << ": ";
    if (!cover) return s.str() + "none";
    auto library = tween::Tweener::getLibrary(cover, false);
    s << (cover->get_parent() ? "on stage" : "off stage") << (cover->get_visible() ? ", visible" : ", hidden")
      << ", alpha " << cover->get_alpha() << ", " << (library ? library->length() : 0) << " tween(s)"
      << (cover->hasEventListener("click") ? ", click listener(s)" : "");
    return s.str();
}

bool tweenRunsOn(const runtime::Ref<framework::DisplayObject>& o) {
    auto library = o ? tween::Tweener::getLibrary(o, false) : nullptr;
    return library && library->length() > 0;
}

// Every message window and question on the stage, in the UI root's tree.
template <class T>
void collect(const runtime::Ref<framework::DisplayObjectContainer>& c, std::vector<runtime::Ref<T>>& out) {
    if (!c) return;
    for (int i = 0; i < c->get_numChildren(); ++i) {
        auto child = c->getChildAt(i);
        if (auto found = child.template cast<T>()) {
            if (found->get_visible() && found->get_alpha() > 0) out.push_back(found);
            continue;
        }
        if (child.template cast<game::BasicWindow>()) continue;
        if (auto inner = child.template cast<framework::DisplayObjectContainer>()) collect(inner, out);
    }
}
std::vector<runtime::Ref<game::MessageWindow>> messageWindowsShown() {
    std::vector<runtime::Ref<game::MessageWindow>> out;
    collect<game::MessageWindow>(Game::ui, out);
    return out;
}

// The names of the static message windows, to tell which one is up.
std::string messageName(const runtime::Ref<game::MessageWindow>& w) {
    using M = game::MessageWindow;
    static const std::pair<const runtime::Ref<M>& (*)(), const char*> NAMES[] = {
        {&M::WIN_INTRO, "intro"},           {&M::WIN_WINGS, "wings hint"},
        {&M::WIN_LOW_HEALTH, "low health"}, {&M::WIN_NEW_SHOP, "new shop"},
        {&M::WIN_LOTSA_ITEMS, "lotsa items"}, {&M::WIN_BATTLE_SPEED, "battle speed"},
        {&M::WIN_CRAFTING, "crafting"},     {&M::WIN_BEAT_THE_SORCEROR, "beat the sorcerer"},
        {&M::WIN_BEAT_THE_DEMON, "beat the demon"}, {&M::WIN_MUSEUM, "museum"},
        {&M::WIN_ENEMY_DETAILS, "enemy details"}, {&M::WIN_RUN_AWAY, "run away"},
        {&M::WIN_NEW_GAME_PLUS, "new game plus"}, {&M::WIN_NEW_GAME_PLUS_FINISH_RUN_FIRST, "ngp finish run first"},
        {&M::WIN_SAVE_SET_ASIDE, "save set aside"}, {&M::WIN_SAVE_LEFT_IN_PLACE, "save left in place"}};
    for (const auto& [get, name] : NAMES)
        if (get() == w) return name;
    return "other";
}

bool deathTextShown() { return ui() && ui()->deathText && ui()->deathText->get_parent(); }
bool heroDying() { return map() && map()->battle && map()->battle->dieing; }
bool heroFlying() { return map() && map()->usingWings && map()->wingsTarget && map()->wingsTarget == map()->hero; }

// The UI root's open flags, by name.
std::vector<std::pair<bool UI::*, const char*>> windowFlags() {
    return {{&UI::titleShowing, "title"},      {&UI::creditsOpen, "credits"},       {&UI::slotWinOpen, "slots"},
            {&UI::chooseHeroWinOpen, "adventurers"}, {&UI::menuOpen, "menu"},   {&UI::inventoryOpen, "inventory"},
            {&UI::equipmentOpen, "equipment"}, {&UI::craftingOpen, "crafting"},  {&UI::settingsOpen, "settings"},
            {&UI::bestiaryOpen, "bestiary"},   {&UI::moreStatsOpen, "stats"},    {&UI::currentLootOpen, "loot"},
            {&UI::shopOpen, "shop"},           {&UI::gemShopOpen, "gem shop"},   {&UI::museumOpen, "museum"},
            {&UI::mapOpen, "map"},             {&UI::chooseMenuOpen, "level-up ring"}, {&UI::yesNoWinOpen, "yes/no"},
            {&UI::messageWinOpen, "message"},  {&UI::loadingScreenOpen, "loading"}, {&UI::escapeLootOpen, "run summary"},
            {&UI::skillTreeOpen, "skill tree"}, {&UI::hotkeysOpen, "hotkey editor"}, {&UI::useSpecialOpen, "use special"},
            {&UI::activeEffectsOpen, "active effects"}, {&UI::resizeScreenOpen, "resize notice"},
            {&UI::diaryOpen, "diary"},         {&UI::compareOpen, "compare"}};
}

// The state a failure prints: the locks, the pause, what is open and on the stage, the covers and
// the map's own state.
std::string describeState() {
    std::ostringstream s;
    const Locks locks = readLocks();
    s << "  locks: " << locks.text() << "; pauseGame " << (G::pauseGame ? "on" : "off") << "\n";
    if (ui()) {
        s << "  open:";
        for (const auto& [flag, name] : windowFlags())
            if (ui()->*flag) s << " " << name << ";";
        s << (ui()->modalWindowOpen() ? " (a modal window)" : "") << (ui()->exitingToTitle ? " exitingToTitle;" : "") << "\n";
        s << "  message windows on the stage:";
        for (const auto& w : messageWindowsShown()) s << " " << messageName(w) << ";";
        if (ui()->yesNoWin && ui()->yesNoWin->get_parent()) {
            s << " question on the stage: ";
            s << (ui()->yesNoWin == game::YesNoWindow::STAIRS_CONFIRMATION         ? "stairs"
                  : ui()->yesNoWin == game::YesNoWindow::ESCAPE_WINGS_CONFIRMATION ? "wings"
                  : ui()->yesNoWin == ui()->exitYesNoWin                          ? "exit to title"
                  : ui()->yesNoWin == ui()->quitYesNoWin                          ? "quit run"
                                                                                   : "other");
        }
        s << "\n  " << coverText("overBlack", ui()->overBlack) << "\n  " << coverText("overBlack2", ui()->overBlack2)
          << "\n  " << coverText("overWhite", ui()->overWhite) << "\n";
        s << "  death text " << (deathTextShown() ? "shown" : "not shown") << "; HUD "
          << (ui()->mainLayer && ui()->mainLayer->get_visible() ? "visible" : "hidden") << "; menu layer alpha "
          << (ui()->mainLayer ? ui()->mainLayer->get_alpha() : -1) << "\n";
    }
    if (auto* m = map()) {
        s << "  map: floor " << GameData::currentFloor << (GameData::inCave ? " (in the dungeon)" : " (town)")
          << ", mapTransition " << m->mapTransition << ", building " << m->building << ", inBattle " << m->inBattle
          << ", dying " << heroDying() << ", usingWings " << m->usingWings << ", stairsWinOpen " << m->stairsWinOpen
          << ", speech " << (m->currentSpeech ? "up" : "none") << ", choosingTile " << m->choosingTile
          << ", moving " << m->moving << ", hero " << (m->hero ? (m->hero->get_visible() ? "visible" : "hidden") : "none")
          << " at (" << (m->hero ? m->hero->lev_x : -1) << "," << (m->hero ? m->hero->lev_y : -1) << ") alpha "
          << (m->hero ? m->hero->get_alpha() : -1) << ", HP " << GameData::hp << "/" << GameData::maxHP << "\n";
    }
    s << "  stage " << framework::Lib::get_stage()->get_stageWidth() << "x" << framework::Lib::get_stage()->get_stageHeight()
      << ", slot " << GameData::currentSlot;
    return s.str();
}

// ---- the state's kinds ----

bool atTitle() { return ui() && ui()->titleShowing; }

// A window a player closes is open, or a scene holds the game.
bool anythingOpen() {
    for (const auto& [flag, name] : windowFlags())
        if (flag != &UI::titleShowing && ui()->*flag) return true;
    return ui()->modalWindowOpen() || deathTextShown() || (ui()->chooseFloorWin_ && ui()->chooseFloorWin_->get_parent()) ||
           (ui()->optionsWindow && ui()->optionsWindow->get_parent()) || (ui()->creditsScreen && ui()->creditsScreen->get_parent());
}

// The map runs and the keys are the hero's: nothing open, no scene, no lock.
bool plainPlay() {
    auto* m = map();
    if (!ui() || !m || !m->mapData || !m->hero || atTitle()) return false;
    const Locks locks = readLocks();
    return !locks.menu && !locks.movement && !G::pauseGame && !anythingOpen() && !m->building && !m->mapTransition &&
           !m->inBattle && !m->usingWings && !m->currentSpeech && !m->choosingTile && !m->stairsWinOpen &&
           m->hero->get_visible() && !m->moving && !m->midMove && !m->titleIntroPlaying && !m->openStatChooseMenu;
}

// The title with its buttons, nothing over it.
bool plainTitle() {
    return atTitle() && !anythingOpen() && ui()->startButton && testing_game::shownFully(ui()->titleButtons) &&
           ui()->startButton->get_visible() && !(game::GameMain::appLoadingScreen && game::GameMain::appLoadingScreen->get_parent());
}

// ---- input ----

struct Action {
    int frame;
    std::string what;
};

class Input {
public:
    explicit Input(std::deque<Action>& log, const int& frame) : log_(log), frame_(frame) {}

    void note(const std::string& what) {
        log_.push_back({frame_, what});
        while (log_.size() > 30) log_.pop_front();
    }
    void keyDown(SDL_Keycode key) {
        GameDriver::sendKey(key, true);
        note(std::string("key down ") + SDL_GetKeyName(key));
    }
    void keyUp(SDL_Keycode key) { GameDriver::sendKey(key, false); }
    // Down now; up on the frame after (release()).
    void click(int x, int y, const std::string& what) {
        GameDriver::sendPointer(SDL_MOUSEMOTION, x, y);
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, x, y);
        upX_ = x;
        upY_ = y;
        up_ = true;
        note("click at " + std::to_string(x) + "," + std::to_string(y) + " " + what);
    }
    // Lets go of a pending click; true when there was one.
    bool releaseClick() {
        if (!up_) return false;
        GameDriver::sendPointer(SDL_MOUSEBUTTONUP, upX_, upY_);
        up_ = false;
        return true;
    }

private:
    std::deque<Action>& log_;
    const int& frame_;
    bool up_ = false;
    int upX_ = 0, upY_ = 0;
};

// The caption of a button, when it has one.
std::string captionOf(const runtime::Ref<framework::DisplayObjectContainer>& c) {
    for (int i = 0; i < c->get_numChildren(); ++i) {
        auto child = c->getChildAt(i);
        if (auto t = child.cast<game::TextSprite>()) return t->text.str();
        if (auto inner = child.cast<framework::DisplayObjectContainer>())
            if (auto text = captionOf(inner); !text.empty()) return text;
    }
    return "";
}

struct Shown {
    framework::Point at;
    std::string caption;
};

bool shownChain(const runtime::Ref<framework::DisplayObject>& o) {
    for (auto p = o; p; p = p->get_parent())
        if (!p->get_visible() || p->get_alpha() <= 0) return false;
    return true;
}

// The buttons the player sees now, on the stage within its bounds: every ancestor visible and not
// clear. The title's Exit, which would end the game, is left out.
void shownButtons(const runtime::Ref<framework::DisplayObjectContainer>& c, std::vector<Shown>& out, double w, double h) {
    for (int i = 0; i < c->get_numChildren(); ++i) {
        auto child = c->getChildAt(i);
        if (!child->get_visible() || child->get_alpha() <= 0) continue;
        if (auto button = child.cast<game::ButtonTemplate>(); button && button != ui()->exitButton) {
            auto p = testing_game::centreOnStage(child, button->buttonWidth, button->buttonHeight);
            if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h) out.push_back({p, captionOf(button)});
        }
        if (auto inner = child.cast<framework::DisplayObjectContainer>()) shownButtons(inner, out, w, h);
    }
}

std::vector<Shown> buttonsOnStage() {
    auto stage = framework::Lib::get_stage();
    std::vector<Shown> out;
    shownButtons(stage, out, stage->get_stageWidth(), stage->get_stageHeight());
    // What else takes a click though it is no button: the minimap (the map opens), the
    // active-effects row (their window opens).
    if (ui())
        for (const auto& [o, name] : {std::pair<runtime::Ref<framework::DisplayObject>, const char*>{ui()->miniMap, "minimap"},
                                      {ui()->activeEffectsHUD, "active effects"}})
            if (o && o->get_parent() && shownChain(o) && o->get_width() > 0) {
                auto p = testing_game::centreOnStage(o, o->get_width() / o->get_scaleX(), o->get_height() / o->get_scaleY());
                if (p.x >= 0 && p.y >= 0 && p.x < stage->get_stageWidth() && p.y < stage->get_stageHeight())
                    out.push_back({p, name});
            }
    return out;
}

// The centre of a shown button of `window`, whose caption is one of `captions` (any when empty).
std::optional<framework::Point> buttonOf(const runtime::Ref<framework::DisplayObjectContainer>& window,
                                         std::initializer_list<const char*> captions) {
    if (!window || !window->get_parent() || !shownChain(window)) return std::nullopt;
    auto stage = framework::Lib::get_stage();
    std::vector<Shown> out;
    shownButtons(window, out, stage->get_stageWidth(), stage->get_stageHeight());
    for (const auto& b : out) {
        if (captions.size() == 0) return b.at;
        for (const char* c : captions)
            if (b.caption == c) return b.at;
    }
    return std::nullopt;
}

// Whether a click at p would land on the title's Exit, which ends the game (with its hit margin).
bool onExitButton(const framework::Point& p) {
    auto b = ui() ? ui()->exitButton : nullptr;
    if (!b || !b->get_parent() || !shownChain(b)) return false;
    const auto c = testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight);
    return std::abs(p.x - c.x) <= b->buttonWidth * 0.5 + 12 && std::abs(p.y - c.y) <= b->buttonHeight * 0.5 + 12;
}

// ---- the set-ups ----

runtime::Ref<game::ItemData> wingsData() {
    for (const auto& data : game::ItemData::CONSUMABLES)
        if (data->wings) return data;
    return nullptr;
}

// The set-ups a seed makes, each once, when its moment comes.
struct SetUps {
    bool lowHp = false, wings = false, gold = false, startFloors = false, deep = false, newGamePlus = false,
         gemShop = false, wingsDrop = false;
    int deepFloor = 0;
    int from = 0;  // no set-up before this frame
    std::string text() const {
        std::string s;
        auto add = [&](bool on, const std::string& n) { if (on) s += (s.empty() ? "" : ", ") + n; };
        add(lowHp, "low HP");
        add(wings, "wings");
        add(gold, "gold");
        add(startFloors, "start floors");
        add(deep, "deep floor " + std::to_string(deepFloor));
        add(newGamePlus, "new game plus");
        add(gemShop, "gem shop");
        add(wingsDrop, "wings drop at low HP");
        return s.empty() ? "none" : s;
    }
};

// ---- the play ----

struct Options {
    unsigned seed = 1;
    int frames = 6000;
};

class WholePlay {
public:
    explicit WholePlay(const Options& o) : options_(o), random_(o.seed), input_(log_, played_) {
        auto coin = [&](int percent) { return pick(0, 99) < percent; };
        setUps_.lowHp = coin(40);
        setUps_.wings = coin(60);
        setUps_.gold = coin(50);
        setUps_.startFloors = coin(40);
        setUps_.deep = coin(35);
        static constexpr int DEEP[] = {5, 25, 50, 80, 99, 100};
        setUps_.deepFloor = DEEP[pick(0, 5)];
        setUps_.newGamePlus = coin(25);
        setUps_.gemShop = coin(30);
        setUps_.wingsDrop = coin(40);
        setUps_.from = pick(300, 1500);
        nextCheck_ = pick(CHECK_MIN, CHECK_MAX);
    }

    ~WholePlay() {
        if (droppedBy_) {
            droppedBy_->drops = oldDrops_;
            droppedBy_->dropChances = oldChances_;
        }
    }

    // One frame; true when the play is over (its frames played, or a failure).
    bool frame() {
        ++frame_;
        if (!started_) {
            if (!testing_game::townReady() || !atTitle()) return false;
            started_ = true;
            input_.note("the title is up");
        }
        if (checkInvariants()) return true;
        restoreDrops();
        if (played_ >= options_.frames && mode_ == Mode::Random) return true;
        ++played_;
        switch (mode_) {
            case Mode::Random: random(); break;
            case Mode::Recover: recover(); break;
            case Mode::Probe: probe(); break;
        }
        return !failure_.empty();
    }

    const std::string& failure() const { return failure_; }
    int played() const { return played_; }
    std::string lastActions() const {
        std::ostringstream s;
        s << "  last actions:\n";
        for (const auto& a : log_) s << "    " << a.frame << ": " << a.what << "\n";
        s << "  replay: cd build/test/bin && GLV_WHOLE_PLAY_SEED=" << options_.seed << " GLV_WHOLE_PLAY_FRAMES="
          << options_.frames << " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./game_kit_tests --gtest_filter='WholeGamePlay.*'";
        return s.str();
    }
    int checks() const { return checks_; }
    const SetUps& setUps() const { return setUps_; }
    std::string reached() const {
        return (deepest_ >= 0 ? "deepest floor " + std::to_string(deepest_) + ", " : std::string()) +
               (reached_.empty() ? "-" : reached_);
    }

private:
    enum class Mode { Random, Recover, Probe };
    static constexpr int CHECK_MIN = 300, CHECK_MAX = 700;
    // Frames the way back to plain play may take: a battle to its end, a floor change, a flight.
    static constexpr int RECOVER_BUDGET = 3600;
    static constexpr int DEATH_TEXT_BUDGET = 600;
    static constexpr int RUN_SUMMARY_BUDGET = 900;

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    void fail(const std::string& what) {
        if (!failure_.empty()) return;
        std::ostringstream s;
        s << "seed " << options_.seed << ", frame " << played_ << ": " << what << "\n" << describeState()
          << "\n  set-ups: " << setUps_.text() << "\n" << lastActions();
        failure_ = s.str();
    }

    void reach(const std::string& what) {
        if (reached_.find(what) == std::string::npos) reached_ += (reached_.empty() ? "" : ", ") + what;
    }

    // ---- invariants, every frame ----
    bool checkInvariants() {
        if (!ui()) return false;
        // The menu, or a question of the settings tab, open while the map runs.
        const bool menuQuestion = ui()->yesNoWinOpen && ui()->yesNoWin &&
                                  (ui()->yesNoWin == ui()->exitYesNoWin || ui()->yesNoWin == ui()->quitYesNoWin);
        if ((ui()->menuOpen || menuQuestion) && !G::pauseGame && !atTitle()) {
            if (++menuUnpaused_ > 3)
                fail(ui()->menuOpen ? "the menu is open while the map runs" : "the settings' question is open while the map runs");
        } else {
            menuUnpaused_ = 0;
        }
        // At most one message window (one fading out beside the next one for a moment).
        const auto messages = messageWindowsShown();
        if (messages.size() > 1) {
            if (++twoMessages_ > 30) fail("two message windows on the stage");
        } else {
            twoMessages_ = 0;
        }
        // What the play has been through, for its line.
        {
            auto& u = *ui();
            if (map() && map()->inBattle) reach("a battle");
            if (GameData::inCave && map() && !map()->building) deepest_ = std::max(deepest_, GameData::currentFloor);
            if (u.menuOpen) reach("the menu");
            if (u.mapOpen) reach("the map");
            if (u.shopOpen) reach("a shop");
            if (u.gemShopOpen) reach("the gem shop");
            if (u.skillTreeOpen) reach("the skill tree");
            if (u.chooseMenuOpen) reach("a level-up");
            if (u.resizeScreenOpen) reach("a resize");
            if (u.yesNoWinOpen && u.yesNoWin == u.exitYesNoWin) reach("Exit To Title asked");
            if (u.yesNoWinOpen && u.yesNoWin == u.quitYesNoWin) reach("Quit Run asked");
            if (u.titleShowing && deepest_ >= 0) reach("back at the title");
        }
        // At most one question.
        std::vector<runtime::Ref<game::YesNoWindow>> questions;
        collect<game::YesNoWindow>(Game::ui, questions);
        if (questions.size() > 1) {
            if (++twoQuestions_ > 30) fail("two questions on the stage");
        } else {
            twoQuestions_ = 0;
        }
        // The active-effects window darkens the game like the others: no battle nor flight goes on
        // under it.
        if (ui()->activeEffectsOpen && map() && (map()->inBattle || heroFlying()) && !G::pauseGame) {
            if (++effectsOverPlay_ > 30)
                fail(std::string("the active-effects window is open while ") + (heroFlying() ? "the wings fly" : "a battle goes on"));
        } else {
            effectsOverPlay_ = 0;
        }
        // Nothing of a game at the title.
        if (atTitle()) {
            bool gameWindow = ui()->menuOpen || ui()->mapOpen || ui()->shopOpen || ui()->gemShopOpen ||
                              ui()->escapeLootOpen || ui()->skillTreeOpen || ui()->chooseMenuOpen || ui()->hotkeysOpen ||
                              ui()->activeEffectsOpen || ui()->useSpecialOpen || ui()->museumOpen || ui()->moreStatsOpen;
            for (const auto& w : messages) {
                const std::string name = messageName(w);
                if (name != "ngp finish run first" && name != "new game plus" && name != "save set aside" &&
                    name != "save left in place")
                    gameWindow = true;
            }
            if (ui()->yesNoWinOpen && ui()->yesNoWin != ui()->clearDataYesNoWin && ui()->yesNoWin != ui()->ngPlusYesNoWin)
                gameWindow = true;
            if (gameWindow) {
                if (++gameAtTitle_ > 60) fail("a game window is on the stage at the title");
            } else {
                gameAtTitle_ = 0;
            }
        } else {
            gameAtTitle_ = 0;
        }
        // The fall brings the death text; the wings bring the run summary.
        const bool dying = heroDying(), flying = heroFlying();
        if (dying && !wasDying_) {
            fellAt_ = played_;
            reach("a fall");
        }
        wasDying_ = dying;
        // A click in the very frame the death text shows ends the death screen before this check
        // sees it: the town is back (only the death screen leaves the dungeon after a fall).
        if (deathTextShown() || (fellAt_ >= 0 && !game::GameData::inCave)) {
            if (fellAt_ >= 0) reach("the death text");
            fellAt_ = -1;
        }
        if (fellAt_ >= 0 && played_ - fellAt_ > DEATH_TEXT_BUDGET)
            fail("the hero fell " + std::to_string(played_ - fellAt_) + " frames ago and the death text never came");
        if (flying && !wasFlying_) {
            flewAt_ = played_;
            reach("the wings");
        }
        wasFlying_ = flying;
        if (ui()->escapeLootOpen) {
            if (flewAt_ >= 0) reach("a run summary");
            flewAt_ = -1;
        }
        if (flewAt_ >= 0 && played_ - flewAt_ > RUN_SUMMARY_BUDGET)
            fail("the wings flew " + std::to_string(played_ - flewAt_) + " frames ago and the run summary never came");
        // A cover's fade ends; a cover left dark with nothing to show over plain play.
        const runtime::Ref<framework::DisplayObject> covers[] = {ui()->overBlack, ui()->overBlack2, ui()->overWhite};
        for (int i = 0; i < 3; ++i) {
            const auto& cover = covers[i];
            if (cover && tweenRunsOn(cover)) {
                if (++coverTween_[i] > 1800) fail("a fade of a cover has run for 1800 frames");
            } else {
                coverTween_[i] = 0;
            }
            // (A cover slid aside, as a saved run's slide leaves it, darkens nothing.)
            const bool dark = cover && cover->get_parent() && cover->get_visible() && cover->get_alpha() > 0.05 &&
                              std::abs(cover->get_x()) < Game::gameWidth * 0.5 && !tweenRunsOn(cover);
            if (dark && plainPlay()) {
                if (++coverDark_[i] > 120) fail("a cover stays dark over plain play with nothing open");
            } else {
                coverDark_[i] = 0;
            }
        }
        return !failure_.empty();
    }

    // ---- random play ----
    void random() {
        if (input_.releaseClick()) {
            if (doubleClick_) {
                doubleClick_ = false;
                input_.click(doubleX_, doubleY_, "(second of a double click)");
            }
            return;
        }
        if (release_ > 0 && --release_ == 0) input_.keyUp(held_);
        setUp();
        if (--nextCheck_ <= 0) {
            if (release_ > 0) {
                input_.keyUp(held_);
                release_ = 0;
            }
            mode_ = Mode::Recover;
            modeFrame_ = 0;
            input_.note("answer check: back to plain play");
            return;
        }
        if (guided_ > 0) {
            --guided_;
            guide();
            return;
        }
        if (--pause_ > 0) return;
        pause_ = pick(3, 30);
        // At the title a player mostly goes on towards a game: Play, a slot, an adventurer.
        if ((atTitle() || ui()->slotWinOpen || ui()->chooseHeroWinOpen) && pick(0, 1) == 0 && forward()) return;
        const int roll = pick(0, 999);
        if (roll < 330) {
            if (release_ > 0) return;
            static constexpr SDL_Keycode ARROWS[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
            held_ = ARROWS[pick(0, 3)];
            release_ = pick(4, 60);
            input_.keyDown(held_);
        } else if (roll < 480) {
            if (release_ > 0) return;
            static constexpr SDL_Keycode KEYS[] = {SDLK_ESCAPE, SDLK_ESCAPE, SDLK_i, SDLK_i, SDLK_q, SDLK_e,
                                                   SDLK_1,      SDLK_2,      SDLK_3, SDLK_4, SDLK_5, SDLK_6,
                                                   SDLK_7,      SDLK_8,      SDLK_9, SDLK_0, SDLK_SPACE, SDLK_m};
            held_ = KEYS[pick(0, static_cast<int>(std::size(KEYS)) - 1)];
            release_ = 2;
            input_.keyDown(held_);
        } else if (roll < 800) {
            auto buttons = buttonsOnStage();
            if (buttons.empty()) return;
            const auto& b = buttons[static_cast<std::size_t>(pick(0, static_cast<int>(buttons.size()) - 1))];
            const bool twice = pick(0, 9) == 0;
            clickAt(b.at, "on button '" + b.caption + "'" + (twice ? " (double)" : ""), twice);
        } else if (roll < 930) {
            if (!map() || !map()->hero || atTitle()) return;
            const int x = map()->hero->lev_x + pick(-6, 6), y = map()->hero->lev_y + pick(-5, 5);
            const bool twice = pick(0, 5) == 0;
            clickAt(testing_game::cellOnStage(x, y),
                    "on cell " + std::to_string(x) + "," + std::to_string(y) + (twice ? " (double)" : ""), twice);
        } else if (roll < 960) {
            // A walk towards a goal by taps: the stairs on a floor, the way down in town.
            if (!map() || atTitle()) return;
            guided_ = pick(200, 600);
            input_.note("taps towards " + std::string(GameData::inCave ? "the stairs" : "the dungeon"));
        } else if (roll < 995) {
            auto stage = framework::Lib::get_stage();
            clickAt(framework::Point(pick(0, static_cast<int>(stage->get_stageWidth()) - 1),
                                     pick(0, static_cast<int>(stage->get_stageHeight()) - 1)),
                    "anywhere", false);
        } else {
            static constexpr int SIZES[][2] = {{1024, 640}, {1280, 720}, {960, 540}, {1366, 768}, {1100, 700}};
            const auto& s = SIZES[pick(0, 4)];
            SDL_SetWindowSize(SDL_GetWindowFromID(1), s[0], s[1]);
            input_.note("window resized to " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
        }
    }

    // A click on the title's way into a game, when one is shown.
    bool forward() {
        auto& u = *ui();
        std::vector<runtime::Ref<game::BasicButton>> ways;
        if (u.chooseHeroWinOpen && u.chooseHeroWin) {
            for (int i = 0; i < u.chooseHeroWin->get_numChildren(); ++i)
                if (auto b = u.chooseHeroWin->getChildAt(i).cast<game::BasicButton>()) ways.push_back(b);
        } else if (u.slotWinOpen && u.slotWindow) {
            for (const auto& b : u.slotWindow->slotButtons) ways.push_back(b);
            for (const auto& b : u.slotWindow->ngpButtons) ways.push_back(b);
        } else if (u.startButton) {
            ways.push_back(u.startButton);
        }
        std::erase_if(ways, [](const auto& b) { return !b || !b->get_parent() || !shownChain(b); });
        if (ways.empty()) return false;
        const auto& b = ways[static_cast<std::size_t>(pick(0, static_cast<int>(ways.size()) - 1))];
        clickAt(testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight), "on the way into a game '" + captionOf(b) + "'",
                false);
        return true;
    }

    void clickAt(const framework::Point& p, const std::string& what, bool twice) {
        if (onExitButton(p)) return;
        input_.click(static_cast<int>(p.x), static_cast<int>(p.y), what);
        doubleClick_ = twice;
        doubleX_ = static_cast<int>(p.x);
        doubleY_ = static_cast<int>(p.y);
    }

    // One frame of taps towards the floor's stairs or the town's way down.
    void guide() {
        auto* m = map();
        if (!m || !m->mapData || !m->hero || m->building) return;
        game::Tile* target = nullptr;
        if (GameData::inCave) {
            for (const auto& o : m->mapData->tileObjects)
                if (o->objType == game::TileObject::TYPE_STAIRS) target = o->tile;
        } else if (m->mapData->tiles.size() > 10 && m->mapData->tiles[10].size() > 8) {
            target = m->mapData->tiles[10][8].get();
        }
        if (!target) return;
        const int before = walk_.frame;
        testing_game::tapTowards(walk_, 30, target);
        if (before % 30 == 0) input_.note("tap towards the goal at " + std::to_string(static_cast<int>(walk_.at.x)) + "," +
                                          std::to_string(static_cast<int>(walk_.at.y)));
    }

    // The seed's set-ups, each when its moment comes.
    void setUp() {
        if (played_ < setUps_.from || !ui() || atTitle()) return;
        auto* m = map();
        if (!m || !m->mapData || !m->hero) return;
        const bool free = plainPlay();
        const bool onFloor = GameData::inCave && free;
        const bool inTown = !GameData::inCave && free;
        if (setUps_.gold && !done_.gold && free) {
            // Gold for the shops, which random play would take hours to earn.
            done_.gold = true;
            GameData::gold += 20000;
            ui()->updateGold();
            input_.note("set-up: 20000 gold");
        }
        if (setUps_.wings && !done_.wings && free) {
            // Escape wings in the inventory and in the hotkey bar's first slot (key 1).
            if (auto data = wingsData()) {
                done_.wings = true;
                auto item = GameData::addItem(runtime::make<game::Item>(data), 2);
                if (auto bar = ui()->hotkeys.cast<game::HotkeyWindow>(); bar && !bar->slots.empty())
                    bar->slots[0]->setItem(item);
                input_.note("set-up: two escape wings, in hotkey 1");
            }
        }
        if (setUps_.startFloors && !done_.startFloors && inTown) {
            // Start floors to choose from at the way down.
            done_.startFloors = true;
            auto& open = GameData::shopsUnlocked;
            if (open.size() < 4) open.resize(4, false);
            for (int i = 0; i < 4; ++i) open[static_cast<std::size_t>(i)] = true;
            GameData::deepestFloor = std::max(GameData::deepestFloor, 30);
            input_.note("set-up: start floors unlocked");
        }
        if (setUps_.gemShop && !done_.gemShop && inTown && played_ > setUps_.from + 600) {
            // The gem salesman's "yes": the gem shop opens.
            done_.gemShop = true;
            ui()->openGemShop();
            reach("the gem shop");
            input_.note("set-up: the gem shop opened as the salesman's yes opens it");
        }
        if (setUps_.newGamePlus && !done_.newGamePlus && inTown) {
            // The demon beaten in this slot: new game plus is offered at the title.
            done_.newGamePlus = true;
            GameData::setSwitch(game::SWITCH::DEMON_KILLED, true);
            game::Data::saveAllData(false);
            input_.note("set-up: the demon beaten (new game plus offered)");
        }
        if (setUps_.deep && !done_.deep && onFloor) {
            // A deep floor and its scene: the hero made fit for it, sent on from here.
            done_.deep = true;
            testing_game::makeHeroStrong();
            GameData::currentFloor = setUps_.deepFloor - 1;
            GameData::deepestFloor = std::max(GameData::deepestFloor, setUps_.deepFloor - 1);
            m->goToNextFloor();
            reach("floor " + std::to_string(setUps_.deepFloor));
            input_.note("set-up: on to floor " + std::to_string(setUps_.deepFloor));
        }
        if (setUps_.lowHp && GameData::inCave && free && !done_.lowHp && played_ > setUps_.from + 1200) {
            // Low HP, so battles are lost.
            done_.lowHp = true;
            GameData::hp = std::max(1, GameData::maxHP / 10);
            ui()->updateHPMPExp();
            input_.note("set-up: HP to a tenth");
        }
        if (setUps_.wingsDrop && !done_.wingsDrop && m->inBattle && m->battle && m->battle->monster &&
            !m->battle->battleEnding && !m->battle->dieing) {
            // The monster drops the first wings and the hero ends the battle under a fifth of his
            // HP, in a slot that has not shown either hint.
            if (auto data = wingsData()) {
                done_.wingsDrop = true;
                auto monster = m->battle->monster;
                // The monster's kind drops the wings for this battle only.
                droppedBy_ = monster->data;
                oldDrops_ = droppedBy_->drops;
                oldChances_ = droppedBy_->dropChances;
                droppedBy_->drops = {data->id};
                droppedBy_->dropChances = {100};
                monster->hp = 1;
                auto& seen = GameData::messageWins;
                for (int id : {game::MessageWindow::ID_WINGS, game::MessageWindow::ID_LOW_HEALTH})
                    if (static_cast<int>(seen.size()) > id) seen[static_cast<std::size_t>(id)] = false;
                GameData::hp = std::max(1, GameData::maxHP / 8);
                for (auto& item : GameData::items)
                    if (item->data->wings) item->amount = 0;
                std::erase_if(GameData::items, [](const auto& item) { return item->amount <= 0; });
                ui()->updateHPMPExp();
                reach("a wings drop at low HP");
                input_.note("set-up: the monster drops the first wings, the hero at an eighth of his HP");
            }
        }
    }

    // The monster kind's own drops back once its battle is over.
    void restoreDrops() {
        if (!droppedBy_ || (map() && map()->inBattle)) return;
        droppedBy_->drops = oldDrops_;
        droppedBy_->dropChances = oldChances_;
        droppedBy_ = nullptr;
    }

    // ---- the way back to plain play ----
    void recover() {
        ++modeFrame_;
        input_.releaseClick();
        if (release_ > 0 && --release_ == 0) input_.keyUp(held_);
        if (atTitle() ? plainTitle() : plainPlay()) {
            mode_ = Mode::Probe;
            modeFrame_ = 0;
            probeStep_ = 0;
            probeTitle_ = atTitle();
            input_.note(atTitle() ? "plain title: Play must open the slots" : "plain play: Escape, Escape, an arrow");
            return;
        }
        if (modeFrame_ > RECOVER_BUDGET) {
            fail("no way back to plain play in " + std::to_string(RECOVER_BUDGET) + " frames");
            return;
        }
        if (modeFrame_ % 10 != 0) return;
        const int turn = modeFrame_ / 10;
        auto stage = framework::Lib::get_stage();
        const framework::Point centre(stage->get_stageWidth() / 2, stage->get_stageHeight() / 2);
        auto clickOn = [&](std::optional<framework::Point> p, const std::string& what) {
            if (!p) return false;
            input_.click(static_cast<int>(p->x), static_cast<int>(p->y), what);
            return true;
        };
        auto tap = [&](SDL_Keycode key) {
            input_.keyDown(key);
            held_ = key;
            release_ = 2;
        };
        auto& u = *ui();
        if (u.resizeScreenOpen) {
            // The notice, or a window over it first.
            if (turn % 2 == 1 && u.messageWinOpen && clickOn(buttonOf(u.messageWindow, {"OK"}), "(OK over the notice)")) return;
            if (turn % 2 == 1 && u.escapeLootOpen && clickOn(buttonOf(u.escapeLootWindow, {"Close", "OK"}), "(Close over the notice)"))
                return;
            clickOn(centre, "(the resize notice)");
        } else if (deathTextShown()) {
            clickOn(centre, "(through the death text)");
        } else if (u.escapeLootOpen) {
            if (!clickOn(buttonOf(u.escapeLootWindow, {"Close", "OK"}), "(Close of the run summary)"))
                clickOn(buttonOf(u.escapeLootWindow, {}), "(a button of the run summary)");
        } else if (u.chooseMenuOpen && !(u.messageWinOpen && turn % 2 == 0)) {
            if (u.statChooseMenu)
                for (int i = 0; i < u.statChooseMenu->get_numChildren(); ++i)
                    if (auto b = u.statChooseMenu->getChildAt(i).cast<game::StatGemChooseButton>()) {
                        clickOn(testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight), "(a stat of the level-up)");
                        break;
                    }
        } else if (u.yesNoWinOpen) {
            if (turn % 2 == 0 || !clickOn(buttonOf(u.yesNoWin, {"No"}), "(No)")) tap(SDLK_e);
        } else if (u.messageWinOpen) {
            if (turn % 3 == 2 || !clickOn(buttonOf(u.messageWindow, {"OK"}), "(OK)")) tap(SDLK_ESCAPE);
        } else if (u.skillTreeOpen) {
            if (turn % 2 == 0 || !clickOn(buttonOf(u.skillTreeMenu, {"Back"}), "(Back of the skill tree)")) tap(SDLK_ESCAPE);
        } else if (u.chooseFloorWin_ && u.chooseFloorWin_->get_parent() && u.chooseFloorWin_->get_visible()) {
            // A start floor: any shown button of the choice.
            std::vector<Shown> out;
            shownButtons(u.chooseFloorWin_, out, stage->get_stageWidth(), stage->get_stageHeight());
            if (!out.empty()) clickOn(out[static_cast<std::size_t>(turn) % out.size()].at, "(a button of the start-floor choice)");
            else tap(SDLK_ESCAPE);
            reach("the start-floor choice");
        } else if (u.chooseHeroWinOpen) {
            // The adventurers have no way back but one of them.
            clickOn(buttonOf(u.chooseHeroWin, {}), "(an adventurer)");
        } else if (map() && map()->currentSpeech) {
            if (turn % 2 == 0) clickOn(centre, "(on through the speech)");
            else tap(SDLK_ESCAPE);
        } else if (anythingOpen() || (map() && map()->choosingTile)) {
            // The menu and its tabs, the map, the shops, the side windows, the title's windows:
            // Back, Close or Escape.
            std::optional<framework::Point> back;
            for (const auto& b : buttonsOnStage())
                if (b.caption == "Back" || b.caption == "Close" || b.caption == "Cancel") back = b.at;
            if (turn % 2 == 1 && back) clickOn(back, "(Back/Close/Cancel)");
            else tap(SDLK_ESCAPE);
        } else if (turn % 30 == 29) {
            // Nothing to close and still no plain play (a scene, a floor change, a battle): a
            // player's click now and then.
            clickOn(centre, "(a waiting player's click)");
        }
    }

    // ---- the game answers ----
    void probe() {
        ++modeFrame_;
        input_.releaseClick();
        if (release_ > 0 && --release_ == 0) input_.keyUp(held_);
        auto done = [&] {
            ++checks_;
            mode_ = Mode::Random;
            nextCheck_ = pick(CHECK_MIN, CHECK_MAX);
        };
        if (probeTitle_) {
            if (probeStep_ == 0) {
                auto b = ui()->startButton;
                const auto p = testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight);
                input_.click(static_cast<int>(p.x), static_cast<int>(p.y), "(Play)");
                probeStep_ = 1;
                modeFrame_ = 0;
            } else if (ui()->slotWinOpen) {
                reach("the title's slots");
                done();
            } else if (modeFrame_ > 60) {
                fail("Play at the title did not open the slots in 60 frames");
            }
            return;
        }
        auto* m = map();
        if (!m || !m->hero) {
            fail("the map went away during the answer check");
            return;
        }
        switch (probeStep_) {
            case 0:
                input_.keyDown(SDLK_ESCAPE);
                held_ = SDLK_ESCAPE;
                release_ = 2;
                probeStep_ = 1;
                modeFrame_ = 0;
                break;
            case 1:
                if (ui()->menuOpen && modeFrame_ > 20) {
                    input_.keyDown(SDLK_ESCAPE);
                    held_ = SDLK_ESCAPE;
                    release_ = 2;
                    probeStep_ = 2;
                    modeFrame_ = 0;
                } else if (!ui()->menuOpen && (anythingOpen() || m->inBattle || m->currentSpeech)) {
                    // The game opened something of its own meanwhile (a level-up, a hint): back to
                    // plain play first.
                    input_.note("something opened before the menu: back to plain play");
                    mode_ = Mode::Recover;
                    modeFrame_ = 0;
                } else if (modeFrame_ > 40 && !ui()->menuOpen) {
                    fail("Escape in plain play did not open the menu in 40 frames");
                }
                break;
            case 2:
                if (!ui()->menuOpen && !G::pauseGame && modeFrame_ > 10) {
                    probeStep_ = 3;
                    modeFrame_ = 0;
                    startX_ = m->hero->lev_x;
                    startY_ = m->hero->lev_y;
                } else if (modeFrame_ > 40) {
                    fail("Escape did not shut the menu in 40 frames");
                }
                break;
            default: {
                // An arrow a time, held 24 frames, until the hero answers (a step, or what the step
                // leads to: a battle, a question, a speech, a floor change).
                const bool answered = m->hero->lev_x != startX_ || m->hero->lev_y != startY_ || m->moving || m->midMove ||
                                      m->inBattle || m->stairsWinOpen || m->currentSpeech || m->mapTransition ||
                                      anythingOpen();
                if (answered) {
                    if (release_ > 0) {
                        input_.keyUp(held_);
                        release_ = 0;
                    }
                    done();
                    return;
                }
                static constexpr SDL_Keycode ARROWS[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
                if (modeFrame_ % 30 == 1) {
                    const int i = (modeFrame_ / 30);
                    if (i >= 4) {
                        fail("no arrow walked the hero in plain play");
                        return;
                    }
                    held_ = ARROWS[i];
                    release_ = 24;
                    input_.keyDown(held_);
                }
            }
        }
    }

    Options options_;
    std::mt19937 random_;
    std::deque<Action> log_;
    int frame_ = 0;
    int played_ = 0;
    Input input_;
    SetUps setUps_, done_;
    bool started_ = false;
    Mode mode_ = Mode::Random;
    int modeFrame_ = 0, probeStep_ = 0, nextCheck_ = 0, checks_ = 0;
    int startX_ = 0, startY_ = 0;
    bool probeTitle_ = false;
    SDL_Keycode held_ = SDLK_UNKNOWN;
    int release_ = 0, pause_ = 1, guided_ = 0;
    testing_game::TapWalk walk_;
    bool doubleClick_ = false;
    int doubleX_ = 0, doubleY_ = 0;
    bool wasDying_ = false, wasFlying_ = false;
    int twoQuestions_ = 0, effectsOverPlay_ = 0, deepest_ = -1;
    int menuUnpaused_ = 0, twoMessages_ = 0, gameAtTitle_ = 0, fellAt_ = -1, flewAt_ = -1;
    int coverTween_[3] = {0, 0, 0}, coverDark_[3] = {0, 0, 0};
    std::string failure_, reached_;
    runtime::Ref<game::MonsterData> droppedBy_;
    std::vector<int> oldDrops_, oldChances_;
};

int envInt(const char* name, int otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : otherwise;
}

// The seeds CTest plays, and the frames of each: seeds whose play meets, within these frames, two
// hints at one battle's end (8), a new adventurer chosen from the settings tab (22) and a fall
// after the map was opened from the minimap (163).
constexpr unsigned CI_SEEDS[] = {8, 22, 163};
constexpr int CI_FRAMES = 6000;

// Plays one seed in this process; the failure's text, or "".
std::string playSeed(unsigned seed, int frames) {
    setenv("MEDIA_NATIVE_FIXED_STEP", "1", 1);
    setenv("GLV_SEED", std::to_string(seed).c_str(), 1);
    GameDriver d("whole-play-" + std::to_string(seed));
    auto play = std::make_shared<WholePlay>(Options{seed, frames});
    d.until("the whole game played", [play] { return play->frame(); }, {}, frames * 4 + 5000);
    const auto start = std::chrono::steady_clock::now();
    const std::string outcome = d.play();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    unsetenv("MEDIA_NATIVE_FIXED_STEP");
    unsetenv("GLV_SEED");
    const std::string failure = !play->failure().empty() ? play->failure()
                                : outcome.empty()        ? std::string()
                                                         : "seed " + std::to_string(seed) + ", frame " +
                                                               std::to_string(play->played()) + ": " + outcome +
                                                               "\n" + play->lastActions();
    std::printf("[whole-play] seed %u: %d frames, %d answer checks, %.0f frames/s; set-ups: %s; reached: %s; %s\n", seed,
                play->played(), play->checks(), play->played() / std::max(seconds, 1e-3), play->setUps().text().c_str(),
                play->reached().c_str(), failure.empty() ? "answered throughout" : "FAILED");
    std::fflush(stdout);
    return failure;
}

// What a seed's own process printed, and whether it passed.
struct SeedRun {
    unsigned seed = 0;
    std::string output;
    bool passed = false;
};

// Plays a seed in a process of its own (the game's random sources are seeded once a process, so a
// seed replays alone as it played here).
SeedRun runSeedProcess(unsigned seed, int frames) {
    SeedRun run{seed, "", false};
    const std::string command = "GLV_WHOLE_PLAY_SEED=" + std::to_string(seed) + " GLV_WHOLE_PLAY_FRAMES=" +
                                std::to_string(frames) + " /proc/" + std::to_string(getpid()) +
                                "/exe --gtest_filter='WholeGamePlay.*' 2>&1";
    if (std::FILE* out = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) run.output.append(buffer, n);
        run.passed = pclose(out) == 0;
    }
    return run;
}

// The lines of `text` from the first that starts with `from` up to the first after it that holds
// `to`.
std::string linesBetween(const std::string& text, const std::string& from, const std::string& to) {
    const auto a = text.find(from);
    if (a == std::string::npos) return "";
    const auto b = text.find(to, a);
    const auto end = b == std::string::npos ? text.size() : text.find('\n', b);
    return text.substr(a, (end == std::string::npos ? text.size() : end) - a);
}

TEST(WholeGamePlay, SeededRandomPlayOfTheWholeGameAlwaysGetsAnAnswer) {
    const int frames = envInt("GLV_WHOLE_PLAY_FRAMES", CI_FRAMES);
    if (const int one = envInt("GLV_WHOLE_PLAY_SEED", 0); one > 0) {
        const std::string failure = playSeed(static_cast<unsigned>(one), frames);
        if (!failure.empty()) ADD_FAILURE() << failure;
        return;
    }
    std::vector<unsigned> seeds;
    if (const int count = envInt("GLV_WHOLE_PLAY_SEEDS", 0); count > 0) {
        const int first = envInt("GLV_WHOLE_PLAY_FIRST", 1);
        for (int i = 0; i < count; ++i) seeds.push_back(static_cast<unsigned>(first + i));
    } else {
        seeds.assign(std::begin(CI_SEEDS), std::end(CI_SEEDS));
    }
    // GLV_WHOLE_PLAY_JOBS seeds at a time, each in its own process.
    const int jobs = std::max(1, envInt("GLV_WHOLE_PLAY_JOBS", 1));
    std::vector<SeedRun> runs(seeds.size());
    std::atomic<std::size_t> next{0};
    std::mutex printing;
    const auto began = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (std::size_t i; (i = next++) < seeds.size();) {
                runs[i] = runSeedProcess(seeds[i], frames);
                const std::lock_guard<std::mutex> lock(printing);
                const std::string line = linesBetween(runs[i].output, "[whole-play] seed", "\n");
                std::printf("%s\n", line.empty() ? ("[whole-play] seed " + std::to_string(seeds[i]) + ": no report").c_str()
                                                  : line.c_str());
                std::fflush(stdout);
            }
        });
    for (auto& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    long totalFrames = 0;
    int failed = 0;
    for (const auto& run : runs) {
        const auto at = run.output.find("[whole-play] seed ");
        if (at != std::string::npos) {
            const auto colon = run.output.find(": ", at);
            if (colon != std::string::npos) totalFrames += std::atol(run.output.c_str() + colon + 2);
        }
        if (run.passed) continue;
        ++failed;
        std::string failure = linesBetween(run.output, "seed " + std::to_string(run.seed) + ", frame", "replay:");
        if (failure.empty()) failure = run.output;
        ADD_FAILURE() << failure;
    }
    std::printf("[whole-play] %zu seeds, %ld frames, %d failed, %.0f frames/s in all\n", seeds.size(), totalFrames, failed,
                totalFrames / std::max(seconds, 1e-3));
}

}  // namespace whole_play
}  // namespace
