// The whole game played by random input as a player gives it, seeded and at the fixed step: from
// the title (Play, a slot, a new game, another slot) through the town and its shops, the stairs and
// the floors, battles won and lost, the wings, the map, the menu and its tabs, level-ups, Exit To
// Title and Quit Run, with window resizes now and then (the first time each window opens, in it),
// the shop's junk window, a key and a click in one frame, and presses in a window's first and last
// frames: double clicks on what opens a window, Escape or I as a window opens, clicks on the title's
// buttons and the tile choice's Cancel as they go away, a resize in a slot's start; and series of 3
// to 6 clicks within a second on what stands (the OKs of hints handed over one to the next, Buy One,
// a gem of the gem shop, a skill node, the stairs' Yes, the level-up ring come back for level after
// level), whose effects are counted. It knows the game's windows by the
// game's own table (GameWindows). Its presses last as a player's (5 to 12 frames, double clicks
// with a gap after the first comes up). Every frame the play checks what must always hold (each
// press on a window judged at its down by the window's entrance as the play has seen it drawn: on
// a window it has seen standing whole and at rest it reaches its control, on one in its entrance
// it acts on nothing, nor do its up and its click however long it is held); every few hundred
// frames it stops its random input and does what a player does to get back
// to plain play (OK, Close, Back, Escape, No, a click through the death text or the run summary),
// then checks that the game answers: Escape opens and shuts the menu and an arrow walks the hero
// (at the title, Play opens the slots).
//
// Where random input cannot get somewhere in time, a set-up makes it by a direct call, chosen by
// the seed: low HP, wings in the inventory and the hotkey bar, gold, start floors to choose from,
// a deep floor and its scene, new game plus, the gem shop, the skill tree, a diary entry, junk to
// sell, a character's speech with answers (pressed as they slide apart), a monster that drops the
// first wings
// while the hero ends the battle under a fifth of his HP, and a speech up (the guard's first stop, a
// character's, the sorcerer's column speech) as the run is left by the menu's Exit To Title or Quit
// Run.
//
// GLV_WHOLE_PLAY_SEED=<n> plays that seed alone (the failure message gives the command line);
// GLV_WHOLE_PLAY_SEEDS=<count> plays that many seeds from GLV_WHOLE_PLAY_FIRST (1 by default);
// GLV_WHOLE_PLAY_FRAMES=<n> plays n frames a seed; GLV_WHOLE_PLAY_JOBS=<n> plays n seeds at a time;
// GLV_WHOLE_PLAY_DIGESTS=<folder> writes each seed's frames digested there (tests/game/play-digests.sh
// compares two runs). GLV_WHOLE_PLAY_WINDOW=<w>x<h> and GLV_WHOLE_PLAY_GUI=large|small start each
// seed at that size with that interface (set at the title as a player sets them); started at a
// million pixels or more, its resizes go to sizes of a million pixels or more.
// GLV_WHOLE_PLAY_FRAME_CHECK=1 draws every frame whole a second time (MEDIA_NATIVE_FRAME_CHECK): a
// frame that differs fails its seed.
// Each seed of a run of several plays in a process of its own (the game's random sources are seeded
// once a process), so that it replays alone as it played; a failure ends its seed's play and the
// run goes on with the next seed; each seed prints one line of what it reached and found.
#include <gtest/gtest.h>

#include <typeinfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "framework/display/Sprite.h"
#include "framework/display/InteractiveObject.h"
#include "framework/events/MouseEvent.h"
#include "game/battle/Battle.h"
#include "game/data/Data.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/data/SWITCH.h"
#include "game/floor/Forge.h"
#include "game/floor/SpecialFloors.h"
#include "game/floor/Monster.h"
#include "game/data/NPCData.h"
#include "game/floor/NPC.h"
#include "game/floor/Stairs.h"
#include "game/floor/StatGem.h"
#include "game/floor/Tile.h"
#include "game/floor/TileObject.h"
#include "game/core/AppInfo.h"
#include "game/core/C.h"
#include "game/kit/BaseScroller.h"
#include "game/kit/ItemDetails.h"
#include "game/kit/ItemIcon.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/TextSprite.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/MapState.h"
#include "game/map/MapTravel.h"
#include "game/map/Speech.h"
#include "game/root/GameWindows.h"
#include "game/root/UIHud.h"
#include "game/root/UILevelUp.h"
#include "game/root/UIModals.h"
#include "game/ui/MiniMap.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/StatGemChooseButton.h"
#include "game/town/SkillNode.h"
#include "game/town/SkillTreeMenu.h"
#include "game/town/UIGemShop.h"
#include "game/town/UIShop.h"
#include "game/ui/UISlotWindow.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/DeclaredWindows.h"
#include "tests/game/FrameDigests.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/SavedEnv.h"
#include "tween/Tweener.h"
#include "tween/actuators/GenericActuator.h"

// Its own namespace: the unity batches put other plays' helpers of the same names beside it.
namespace {
namespace whole_play {

using game::G;
using game::Game;
using game::GameData;
using Holder = game::Lock::Holder;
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

using game::GameWindows;

// The menu's tabs' own flags, beside the table's windows: a tab open says the menu (or a window
// that borrows a tab, as the museum borrows the inventory) is up.
std::vector<std::pair<bool UI::*, const char*>> tabFlags() {
    return {{&UI::inventoryOpen, "inventory"}, {&UI::equipmentOpen, "equipment"}, {&UI::craftingOpen, "crafting"},
            {&UI::settingsOpen, "settings"},   {&UI::bestiaryOpen, "bestiary"},   {&UI::currentLootOpen, "loot"}};
}

bool screenIsFull() {
    SDL_Window* w = SDL_GetWindowFromID(1);
    return w && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
}

// The state a failure prints: the locks, the pause, what is open and on the stage, the covers and
// the map's own state.
std::string describeState() {
    std::ostringstream s;
    const Locks locks = readLocks();
    s << "  locks: " << locks.text() << "; pauseGame " << (G::pauseGame ? "on" : "off") << "\n";
    if (ui()) {
        s << "  open:" << (ui()->titleShowing ? " title;" : "");
        for (const auto& w : GameWindows::all())
            if (w.open(*ui())) s << " " << w.name << ";";
        for (const auto& [flag, name] : tabFlags())
            if (ui()->*flag) s << " (" << name << ")";
        s << "; pause held by: " << G::pauseGame.holders();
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
        if (auto b = ui()->titleButtons; b && b->get_stage())
            s << "\n  the title's buttons: alpha " << b->get_alpha() << ", open to the pointer "
              << b->get_mouseChildren() << ", waiting to be seen " << ui()->hud().inEntrance(b.get()) << ", "
              << (tweenRunsOn(b) ? "sliding" : "at rest");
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
        s << "  walk: midMove " << m->midMove << ", forcedMove " << m->forcedMove << ", noMoveThisFrame "
          << m->noMoveThisFrame << ", findingPath " << m->findingPath << ", path " << m->movePath.size()
          << " steps; beside the hero:";
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const game::Tile* t = m->mapData && m->hero ? m->mapData->tileAt(m->hero->lev_x + dx, m->hero->lev_y + dy)
                                                        : nullptr;
            s << " " << (!t ? "none" : t->wall ? "wall" : t->hole ? "hole" : t->tObj ? "object" : "free");
        }
        s << "\n";
    }
    s << "  stage " << framework::Lib::get_stage()->get_stageWidth() << "x" << framework::Lib::get_stage()->get_stageHeight()
      << ", slot " << GameData::currentSlot << "; Display setting " << (GameData::fullscreen ? "Fullscreen" : "Windowed")
      << ", the screen " << (screenIsFull() ? "full screen" : "windowed");
    return s.str();
}

// ---- the state's kinds ----

bool atTitle() { return ui() && ui()->titleShowing; }

// A window a player closes is open, or a scene holds the game.
bool anythingOpen() {
    for (const auto& w : GameWindows::all())
        if (w.id != game::HudWindow::TileChoice && w.open(*ui())) return true;
    for (const auto& [flag, name] : tabFlags())
        if (ui()->*flag) return true;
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
        static const std::size_t kept = [] {
            const char* v = std::getenv("GLV_WHOLE_PLAY_LOG");
            return v && std::atoi(v) > 0 ? static_cast<std::size_t>(std::atoi(v)) : std::size_t{30};
        }();
        while (log_.size() > kept) log_.pop_front();
    }
    void keyDown(SDL_Keycode key) {
        if (onKey) onKey(key);
        GameDriver::sendKey(key, true);
        note(std::string("key down ") + SDL_GetKeyName(key));
    }
    // Alt+Enter: Return down and up with Alt held.
    void altEnter() {
        if (onKey) onKey(SDLK_RETURN);
        testing_game::pushAltEnter();
        note("Alt+Enter");
    }
    // What the play checks of a key or a click it gives, told before it is sent.
    std::function<void(SDL_Keycode)> onKey;
    std::function<void(int, int)> onClick;
    void keyUp(SDL_Keycode key) { GameDriver::sendKey(key, false); }
    // A player's press lasts 80 to 200 ms: 5 to 12 frames at the fixed step, the short ones more
    // often, as a quick player's.
    static constexpr int HOLDS[] = {5, 5, 6, 6, 6, 7, 7, 8, 9, 10, 11, 12};
    // Down now; up `hold` frames later (one of HOLDS when none is given) by letGoWhenDue. A press
    // still held comes up first. Returns the hold.
    int click(int x, int y, const std::string& what, int hold = 0) {
        releaseClick();
        if (hold <= 0) hold = HOLDS[std::uniform_int_distribution<std::size_t>(0, std::size(HOLDS) - 1)(holds_)];
        if (onClick) onClick(x, y);
        GameDriver::sendPointer(SDL_MOUSEMOTION, x, y);
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, x, y);
        upX_ = x;
        upY_ = y;
        up_ = true;
        upAt_ = frame_ + hold;
        note("click at " + std::to_string(x) + "," + std::to_string(y) + " " + what + ", held " + std::to_string(hold) +
             " frames");
        return hold;
    }
    // A press is down.
    bool holding() const { return up_; }
    // Lets the press held go once its hold is over; true in that frame.
    bool letGoWhenDue() { return up_ && frame_ >= upAt_ && releaseClick(); }
    // Lets go of a pending click now; true when there was one.
    bool releaseClick() {
        if (!up_) return false;
        GameDriver::sendPointer(SDL_MOUSEBUTTONUP, upX_, upY_);
        up_ = false;
        return true;
    }
    void seed(unsigned seed) { holds_.seed(seed * 747796405u + 7u); }

private:
    std::deque<Action>& log_;
    const int& frame_;
    bool up_ = false;
    int upX_ = 0, upY_ = 0, upAt_ = 0;
    std::mt19937 holds_;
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
    runtime::Ref<framework::DisplayObject> object;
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
            if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h) out.push_back({p, captionOf(button), child});
        }
        if (auto inner = child.cast<framework::DisplayObjectContainer>()) shownButtons(inner, out, w, h);
    }
}

// Shown objects other than buttons that listen for a click themselves (the stage-wide covers
// and the map's own canvas left out: cell clicks and the covers' clicks come otherwise).
void clickables(const runtime::Ref<framework::DisplayObjectContainer>& c,
                std::vector<std::pair<runtime::Ref<framework::DisplayObject>, std::string>>& out) {
    for (int i = 0; i < c->get_numChildren(); ++i) {
        auto child = c->getChildAt(i);
        if (!child->get_visible() || child->get_alpha() <= 0) continue;
        if (child.cast<game::ButtonTemplate>()) continue;
        const bool cover = ui() && (child == ui()->overBlack || child == ui()->overBlack2 || child == ui()->overWhite);
        auto* m = map();
        const bool canvas = m && (child == m->baseSprite);
        if (!cover && !canvas && (child->hasEventListener("click") || child->hasEventListener("mouseDown")))
            out.push_back({child, "clickable " + std::string(child->get_name().str())});
        if (canvas) continue;
        if (auto inner = child.cast<framework::DisplayObjectContainer>())
            if (inner->get_mouseChildren()) clickables(inner, out);
    }
}

std::vector<Shown> buttonsOnStage() {
    auto stage = framework::Lib::get_stage();
    std::vector<Shown> out;
    shownButtons(stage, out, stage->get_stageWidth(), stage->get_stageHeight());
    // What else takes a click though it is no button: the minimap (the map opens), the
    // active-effects row (their window opens), the found-item notice (the menu opens), and any
    // other object shown with a click listener of its own.
    if (ui()) {
        std::vector<std::pair<runtime::Ref<framework::DisplayObject>, std::string>> others = {
            {ui()->miniMap, "minimap"}, {ui()->activeEffectsHUD, "active effects"}};
        if (map() && map()->foundItemWin) others.push_back({map()->foundItemWin, "found-item notice"});
        clickables(stage, others);
        for (const auto& [o, name] : others) {
            if (!o || !o->get_parent() || !shownChain(o) || o->get_width() <= 0 || o->get_height() <= 0) continue;
            if (std::any_of(out.begin(), out.end(), [&o = o](const Shown& s) { return s.object == o; })) continue;
            auto p = testing_game::centreOnStage(o, o->get_width() / o->get_scaleX(), o->get_height() / o->get_scaleY());
            if (p.x >= 0 && p.y >= 0 && p.x < stage->get_stageWidth() && p.y < stage->get_stageHeight())
                out.push_back({p, name, o});
        }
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

// ---- the windows as the checks see them ----

// A window of the game's table (GameWindows), and the speech beside them: whether it is open,
// drawn (on the stage, every ancestor shown), taking input (drawn, and no ancestor nor itself shut
// to the pointer, as a window fading out is) and where it lies in the stage's drawing order.
// `pauses`: the game is meant to stand still while it is drawn; `escape`: one Escape (or I) is
// meant to close it when it is the topmost.
struct WinView {
    std::string name;
    std::optional<game::HudWindow> id;  // none for the speech
    bool open = false, drawn = false, input = false, pauses = false, escape = false;
    // Open and on the stage but not shown to the player yet (its fade in just begun, still clear,
    // or shut to the pointer until it has been seen): the game already counts it as the window on
    // top for keys.
    bool fadingIn = false;
    const void* identity = nullptr;
    runtime::Ref<framework::DisplayObject> sprite;
    std::vector<int> depth;  // child indices from the stage down: a later one is drawn over
};

bool onStage(const runtime::Ref<framework::DisplayObject>& o) { return o && o->get_stage(); }

// `o` is `ancestor` or lies in it.
bool isWithin(const runtime::Ref<framework::DisplayObject>& o, const runtime::Ref<framework::DisplayObject>& ancestor) {
    if (!ancestor) return false;
    for (auto p = o; p; p = p->get_parent())
        if (p.get() == ancestor.get()) return true;
    return false;
}

bool takesPointer(const runtime::Ref<framework::DisplayObject>& o) {
    for (auto p = o; p; p = p->get_parent())
        if (auto c = p.cast<framework::DisplayObjectContainer>(); c && !c->get_mouseChildren()) return false;
    return true;
}

std::vector<int> depthOf(const runtime::Ref<framework::DisplayObject>& o) {
    std::vector<int> path;
    for (auto p = o; p && p->get_parent(); p = p->get_parent()) path.push_back(p->get_parent()->getChildIndex(p));
    std::reverse(path.begin(), path.end());
    return path;
}

// The table's window of that name; null for none.
const GameWindows::Window* declared(const std::string& name) {
    for (const auto& w : GameWindows::all())
        if (name == w.name) return &w;
    return nullptr;
}

// Windows that hold no pause of their own but stand where the game stands still: a hint holds the
// map's movement, compare and more stats stand over the menu or the shop.
bool standsStill(game::HudWindow id) {
    using W = game::HudWindow;
    return id == W::Message || id == W::Compare || id == W::MoreStats;
}

std::vector<WinView> windowsNow() {
    std::vector<WinView> out;
    auto* u = ui();
    if (!u) return out;
    auto add = [&](const std::string& name, bool open, const runtime::Ref<framework::DisplayObject>& sprite, bool pauses,
                   bool escape) {
        WinView w;
        w.name = name;
        w.open = open;
        w.sprite = sprite;
        w.identity = sprite.get();
        w.drawn = open && (!sprite || (onStage(sprite) && shownChain(sprite)));
        w.input = w.drawn && (!sprite || takesPointer(sprite));
        const bool shownParent = sprite && onStage(sprite) && shownChain(sprite->get_parent()) && sprite->get_visible();
        w.fadingIn = open && shownParent && ((!w.drawn && sprite->get_alpha() <= 0 && takesPointer(sprite)) ||
                                             u->hud().inEntrance(sprite.get()));
        w.pauses = pauses;
        w.escape = escape;
        if (sprite && onStage(sprite)) w.depth = depthOf(sprite);
        out.push_back(std::move(w));
    };
    using K = GameWindows::Keys;
    for (const auto& w : GameWindows::all()) {
        add(w.name, w.open(*u), w.drawn(*u), w.pause.has_value() || standsStill(w.id),
            w.keys == K::Close || w.keys == K::EndChoice || w.keys == K::Question);
        out.back().id = w.id;
        // A window with no keys of its own (the tree's loading cover) passes them, and its click,
        // to the window under it.
        if (w.keys == K::Pass) out.back().input = out.back().fadingIn = false;
    }
    if (auto* m = map()) {
        // A speech waits, and takes no input, behind the menu, a pausing window or any window that
        // takes the keys over it (the adventurers the settings tab opened, left by a re-layout that
        // closed the menu); the tile choice leaves it its keys.
        add("speech", static_cast<bool>(m->currentSpeech), runtime::Ref<framework::DisplayObject>(m->currentSpeech), false,
            false);
        const GameWindows::Window* top = GameWindows::top(*u);
        if (G::pauseGame || (top && top->keys != K::EndChoice)) out.back().input = false;
    }
    return out;
}

// The shown objects that take the pointer outside every open window of the table and every fixed
// part of the screen, said; "" when none.
std::string undeclaredText() {
    const auto found = testing_game::undeclaredPointerTargets();
    return found.empty() ? "" : "shown objects take the pointer outside every open declared window:" + testing_game::joined(found);
}

const WinView* findWin(const std::vector<WinView>& ws, const std::string& name) {
    for (const auto& w : ws)
        if (w.name == name) return &w;
    return nullptr;
}

// Whether the window `name` that was `identity` is no longer open.
bool closedSince(const std::string& name, const void* identity) {
    const auto now = windowsNow();
    const auto* w = findWin(now, name);
    return !w || !w->open || w->identity != identity;
}

// A first-time hint marked as not seen yet, so that its moment brings it again.
void hintNotSeen(int id) {
    auto& seen = GameData::messageWins;
    if (id >= 0 && static_cast<std::size_t>(id) < seen.size()) seen[static_cast<std::size_t>(id)] = false;
}

// What of the floor the hero was on is still there: a speech, a tile choice, a walk under way, a
// battle, and holders of the movement lock other than `allowed`; "" when nothing.
std::string floorLeft(std::initializer_list<Holder> allowed, bool speech = true, bool tileChoice = true) {
    auto* m = map();
    if (!m) return "";
    std::string s;
    auto add = [&](const std::string& what) { s += (s.empty() ? "" : ", ") + what; };
    if (speech && m->currentSpeech) add("a speech");
    if (tileChoice && m->choosingTile) add("a tile choice");
    if (!m->movePath.empty() || m->moving || m->midMove)
        add("a walk (" + std::to_string(m->movePath.size()) + " steps to go" + (m->moving ? ", moving" : "") +
            (m->midMove ? ", mid-step" : "") + ")");
    if (m->inBattle) add("a battle");
    std::string holders;
    for (unsigned i = 0; i < static_cast<unsigned>(game::Lock::Holder::Count); ++i) {
        const auto h = static_cast<Holder>(i);
        if (m->disableMovement.heldBy(h) && std::find(allowed.begin(), allowed.end(), h) == allowed.end())
            holders += (holders.empty() ? "" : ", ") + std::string(game::Lock::name(h));
    }
    if (!holders.empty()) add("the movement lock held by " + holders);
    return s;
}

// The windows taking input, the topmost first.
std::vector<const WinView*> inputStack(const std::vector<WinView>& ws, bool withFadingIn = false) {
    std::vector<const WinView*> out;
    for (const auto& w : ws)
        if (w.input || (withFadingIn && w.fadingIn)) out.push_back(&w);
    std::stable_sort(out.begin(), out.end(), [](const WinView* a, const WinView* b) { return a->depth > b->depth; });
    return out;
}

std::string namesOf(const std::vector<const WinView*>& ws) {
    std::string s;
    for (const auto* w : ws) s += (s.empty() ? "" : ", ") + w->name;
    return s.empty() ? "none" : s;
}

// Which question is up, by name. A question whose window was made again (a re-layout makes the
// slot window's questions anew) keeps the name it was seen with.
std::string questionName(const runtime::Ref<game::YesNoWindow>& q) {
    static std::vector<std::pair<runtime::Ref<game::YesNoWindow>, std::string>> seen;
    auto* u = ui();
    if (!q || !u) return "none";
    std::string name = "other";
    if (q == game::YesNoWindow::STAIRS_CONFIRMATION) name = "stairs";
    else if (q == game::YesNoWindow::ESCAPE_WINGS_CONFIRMATION) name = "wings";
    else if (q == u->exitYesNoWin) name = "exit to title";
    else if (q == u->quitYesNoWin) name = "quit run";
    else if (q == u->clearDataYesNoWin) name = "clear data";
    else if (q == game::UISlotWindow::DELETE_SLOT_CONFIRMATION) name = "delete slot";
    else if (q == game::UISlotWindow::NG_PLUS_CONFIRMATION) name = "new game plus";
    for (const auto& [window, known] : seen)
        if (window == q) return name == "other" ? known + " (of a window made again since)" : name;
    if (name != "other") seen.push_back({q, name});
    return name;
}

// Pairs of windows meant to take input together, the upper one first, and why.
struct MeantPair {
    const char* upper;
    const char* lower;
    const char* upperDetail;  // a message's or question's name, "" for any
    const char* why;
};
const MeantPair MEANT_PAIRS[] = {
    {"resize notice", "*", "", "the notice stands over whatever was open; its click closes it alone"},
    {"message", "shop", "lotsa items", "the first shop's hint is shown over the shop it explains"},
    {"message", "museum", "museum", "the first visit's hint is shown over the museum"},
    {"message", "menu", "crafting", "the crafting tab's first hint is shown over the menu"},
    {"message", "slots", "ngp finish run first", "the slot window's New Game+ of a slot still in a run explains why"},
    {"message", "slots", "save set aside", "a save set aside is told over the slots it was read for"},
    {"message", "slots", "save left in place", "a save left in place is told over the slots it was read for"},
    {"question", "menu", "exit to title", "the settings tab asks before Exit To Title"},
    {"question", "menu", "quit run", "the settings tab asks before Quit Run"},
    {"question", "menu", "clear data", "the settings tab asks before clearing the data"},
    {"question", "options", "clear data", "the title's options ask before clearing the data"},
    {"question", "slots", "delete slot", "the slot window asks before deleting a save"},
    {"question", "slots", "new game plus", "the slot window asks before a New Game+"},
    {"compare", "menu", "", "the compare screen opens from the menu's items, over it"},
    {"compare", "shop", "", "the compare screen opens from the shop's stock, over it; its cover takes the clicks beside it"},
    {"junk to sell", "shop", "", "the shop's Quick Sell Junk opens its list over the shop; its tint covers the shop"},
    {"skill tree", "menu", "", "the equipment tab's skill button opens the tree over the menu"},
    {"more stats", "menu", "", "more stats opens from the equipment tab, over the menu"},
    {"use special", "menu", "", "a special item used from the menu's strip asks over the menu"},
    {"question", "menu", "wings", "the wings used from the menu's strip ask over the menu"},
    {"adventurers", "menu", "", "the settings tab's Change Character opens the adventurers over the menu"},
    {"message", "level-up ring", "", "a hint of a battle's end (a first find, low health) stands over the level-up the "
                                     "battle brought; the ring waits under the hint's cover"},
};

// A hand-over stands for the message it leads to: it holds the keys for it under the same cover.
std::string pairName(const WinView& w) { return w.name == "message hand-over" ? "message" : w.name; }

std::string detailOf(const WinView& w) {
    if (w.name == "message" && ui()) return messageName(ui()->messageWindow);
    if (w.name == "message hand-over" && ui()) return messageName(ui()->modals().messageComingIn());
    if (w.name == "question" && ui()) return questionName(ui()->yesNoWin);
    return "";
}

bool meantTogether(const WinView& a, const WinView& b) {
    for (const auto& p : MEANT_PAIRS)
        for (const auto& [upper, lower] : {std::pair{&a, &b}, std::pair{&b, &a}})
            if (pairName(*upper) == p.upper && (std::string(p.lower) == "*" || lower->name == p.lower) &&
                (!*p.upperDetail || detailOf(*upper) == p.upperDetail))
                return true;
    return false;
}

// ---- the set-ups ----

runtime::Ref<game::ItemData> wingsData() {
    for (const auto& data : game::ItemData::CONSUMABLES)
        if (data->wings) return data;
    return nullptr;
}

// What a level-up's skill points are clicked beside, an arrow held towards it.
constexpr const char* BESIDE[] = {"the stairs", "a stat gem of choice", "a monster", "a forge"};

// What is up on the floor as the run is left by the menu's settings tab.
constexpr const char* LEAVE_OVER[] = {"the guard's first stop", "a character's speech", "the sorcerer's column speech",
                                      "a walk", "plain play"};

// The set-ups a seed makes, each once, when its moment comes.
struct SetUps {
    bool lowHp = false, wings = false, gold = false, startFloors = false, deep = false, newGamePlus = false,
         gemShop = false, wingsDrop = false, beside = false, museum = false, pickaxes = false, exitToTitle = false,
         shop = false, foundItem = false, leave = false, floorChoiceKeys = false, shopCompare = false, junk = false,
         skillTree = false, diary = false, transmute = false, desk = false, messages = false, levels = false,
         answers = false;
    int deepFloor = 0;
    // Leaving the run (LEAVE_OVER[]) by Quit Run rather than Exit To Title where the run allows it,
    // the menu opened by the items button rather than Escape, a resize and an arrow held in the fade.
    int leaveOver = 0;
    bool leaveQuit = false, leaveByItems = false, leaveResize = false, leaveArrow = false, leaveClick = false;
    int besideKind = 0;  // what the level-up's "Skill Points Available!" is clicked beside: BESIDE[]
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
        add(beside, std::string("a level-up beside ") + BESIDE[besideKind]);
        add(museum, "the museum's first visit");
        add(pickaxes, "pickaxes in hotkey 3");
        add(exitToTitle, "Exit To Title, then Options");
        add(shop, "the first shop");
        add(foundItem, "the found-item notice at the bars and the hotkey editor");
        add(leave, std::string(leaveQuit ? "Quit Run" : "Exit To Title") + " over " + LEAVE_OVER[leaveOver] + " (the menu by " +
                       (leaveByItems ? "its items button" : "Escape") + (leaveResize ? ", a resize in the fade" : "") +
                       (leaveArrow ? ", an arrow held in the fade" : "") +
                       (leaveClick && !leaveQuit ? ", a click on the title's Exit as the black completes" : "") + ")");
        add(floorChoiceKeys, "Escape or I over the start-floor choice");
        add(shopCompare, "the shop's Compare");
        add(junk, "the shop's junk window");
        add(skillTree, "the skill tree opened");
        add(diary, "the diary opened");
        add(transmute, "the Transmute spell in hotkey 4");
        add(desk, "a diary's desk beside the hero, double-clicked");
        add(messages, "hints one after another, their OKs clicked in a series");
        add(levels, "experience for several levels, the ring clicked in a series");
        add(answers, "a character's answers, pressed as they slide apart");
        return s.empty() ? "none" : s;
    }
};

// ---- the play ----

struct Options {
    unsigned seed = 1;
    int frames = 6000;
    // Where each frame's digest goes (FrameDigests); none when empty. The frames from dumpFirst to
    // dumpLast are written out whole beside it.
    std::string digests;
    int dumpFirst = 0, dumpLast = -1;
    // The window's size the play starts at (0: the game's own) and the interface.
    int width = 0, height = 0;
    bool large = true;
    bool big() const { return int64_t{width} * height >= int64_t{1} << 20; }
};

// The screen knobs of o as they are set on a command line ("" for the game's own size, large).
std::string screenKnobs(const Options& o) {
    std::string knobs;
    if (o.width > 0) knobs += " GLV_WHOLE_PLAY_WINDOW=" + std::to_string(o.width) + "x" + std::to_string(o.height);
    if (!o.large) knobs += " GLV_WHOLE_PLAY_GUI=small";
    if (const char* check = std::getenv("GLV_WHOLE_PLAY_FRAME_CHECK"); check && *check)
        knobs += std::string(" GLV_WHOLE_PLAY_FRAME_CHECK=") + check;
    return knobs;
}

class WholePlay {
public:
    explicit WholePlay(const Options& o)
        : options_(o), random_(o.seed), wide_(o.seed * 2246822519u + 3u), input_(log_, played_),
          digests_(o.digests, o.seed, o.dumpFirst, o.dumpLast) {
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
        setUps_.beside = coin(50);
        setUps_.besideKind = pick(0, 3);
        setUps_.museum = coin(25);
        setUps_.pickaxes = coin(40);
        setUps_.exitToTitle = coin(30);
        setUps_.shop = coin(30);
        setUps_.foundItem = coin(35);
        setUps_.from = pick(300, 1500);
        // The later set-ups are drawn apart, so that a seed with none of them plays as it did before them.
        std::mt19937 later(o.seed * 2654435761u + 1u);
        auto laterCoin = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(later) < percent; };
        setUps_.leave = laterCoin(45);
        setUps_.leaveOver = std::uniform_int_distribution<int>(0, 4)(later);
        setUps_.leaveQuit = laterCoin(50);
        setUps_.leaveByItems = laterCoin(50);
        setUps_.leaveResize = laterCoin(50);
        setUps_.leaveArrow = laterCoin(60);
        // The menu opens over a speech by its items button: Escape is the speech's.
        if (setUps_.leave && setUps_.leaveOver < 3) setUps_.leaveByItems = true;
        // The guard and the townsfolk speak in town, where no run is quit.
        if (setUps_.leave && setUps_.leaveOver < 2) setUps_.leaveQuit = false;
        // The sorcerer's columns stand on floor 80.
        if (setUps_.leave && setUps_.leaveOver == 2) {
            setUps_.deep = true;
            setUps_.deepFloor = 80;
        }
        setUps_.floorChoiceKeys = laterCoin(50);
        if (setUps_.floorChoiceKeys) setUps_.startFloors = true;
        setUps_.shopCompare = laterCoin(35);
        if (setUps_.shopCompare) setUps_.shop = true;
        setUps_.leaveClick = laterCoin(50);
        setUps_.junk = laterCoin(40);
        if (setUps_.junk) setUps_.shop = true;
        setUps_.skillTree = laterCoin(30);
        setUps_.diary = laterCoin(30);
        // The openers' double clicks, keys in a window's first frames, clicks on a window going
        // away and resizes in a slot's start draw from a generator of their own as well.
        setUps_.transmute = wpick(0, 99) < 40;
        setUps_.desk = wpick(0, 99) < 30;
        // The series of quick clicks and their set-ups draw from a generator of their own too.
        seriesRandom_.seed(o.seed * 2246822519u + 11u);
        input_.seed(o.seed);
        setUps_.messages = spick(0, 99) < 35;
        setUps_.levels = spick(0, 99) < 35;
        setUps_.answers = spick(0, 99) < 40;
        input_.onKey = [this](SDL_Keycode key) { keyGiven(key); };
        input_.onClick = [this](int x, int y) { clickGiven(x, y); };
        nextCheck_ = pick(CHECK_MIN, CHECK_MAX);
    }

    ~WholePlay() {
        *alive_ = false;
        if (droppedBy_) {
            droppedBy_->drops = oldDrops_;
            droppedBy_->dropChances = oldChances_;
        }
    }

    // One frame; true when the play is over (its frames played, or a failure).
    bool frame() {
        ++frame_;
        digests_.write(frame_);
        if (!started_) {
            if (!testing_game::townReady() || !atTitle()) return false;
            started_ = true;
            watchClicks();
            input_.note("the title is up");
        }
        if (checkInvariants()) return true;
        restoreDrops();
        clickAsBlackCompletes();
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
          << options_.frames << screenKnobs(options_) << " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./game_kit_tests --gtest_filter='WholeGamePlay.*'";
        return s.str();
    }
    // What the game's end during the play follows, when the play knows: the title's Exit pressed
    // before the title was shown.
    std::string endedBy() const {
        if (unseenClickAt_ < 0 || played_ - unseenClickAt_ > 3) return "";
        return "[unseen-click] the game closed: the click where the title's Exit stands, given at frame " +
               std::to_string(unseenClickAt_) + " as the exit fade's black completed, reached Exit before the title was shown";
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
    // The windows a resize is given in, the first time each opens.
    static constexpr const char* RESIZED_IN[] = {"museum", "gem shop", "shop", "skill tree", "diary", "compare",
                                                "hotkey editor", "junk to sell", "menu", "map"};
    // The display tree is walked for undeclared windows every this many frames.
    static constexpr int UNDECLARED_EVERY = 15;

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    // A point drawn x first, then y: two draws in one call's arguments come in the order the
    // compiler chooses, and a seed would play otherwise in the release build (GCC) than in the
    // test build (clang).
    framework::Point pickPoint(int x0, int x1, int y0, int y1) {
        const int x = pick(x0, x1);
        return framework::Point(x, pick(y0, y1));
    }
    int wpick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(wide_); }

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
                failAs("menu-over-map", ui()->menuOpen ? "the menu is open while the map runs"
                                                       : "the settings' question is open while the map runs");
        } else {
            menuUnpaused_ = 0;
        }
        // At most one message window (one fading out beside the next one for a moment).
        const auto messages = messageWindowsShown();
        if (messages.size() > 1) {
            if (++twoMessages_ > 30) failAs("one-message", "two message windows on the stage");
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
            if (++twoQuestions_ > 30) failAs("one-question", "two questions on the stage");
        } else {
            twoQuestions_ = 0;
        }
        // The active-effects window darkens the game like the others: no battle nor flight goes on
        // under it.
        if (ui()->activeEffectsOpen && map() && (map()->inBattle || heroFlying()) && !G::pauseGame) {
            if (++effectsOverPlay_ > 30)
                failAs("effects-over-play", std::string("the active-effects window is open while ") + (heroFlying() ? "the wings fly" : "a battle goes on"));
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
            if (ui()->yesNoWinOpen && ui()->yesNoWin != ui()->clearDataYesNoWin && ui()->yesNoWin != ui()->ngPlusYesNoWin &&
                ui()->yesNoWin != game::UISlotWindow::DELETE_SLOT_CONFIRMATION &&
                ui()->yesNoWin != game::UISlotWindow::NG_PLUS_CONFIRMATION)
                gameWindow = true;
            if (gameWindow) {
                if (++gameAtTitle_ > 60) failAs("title", "a game window is on the stage at the title");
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
            failAs("death-text", "the hero fell " + std::to_string(played_ - fellAt_) + " frames ago and the death text never came");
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
            failAs("run-summary", "the wings flew " + std::to_string(played_ - flewAt_) + " frames ago and the run summary never came");
        // A cover's fade ends; a cover left dark with nothing to show over plain play.
        const runtime::Ref<framework::DisplayObject> covers[] = {ui()->overBlack, ui()->overBlack2, ui()->overWhite};
        for (int i = 0; i < 3; ++i) {
            const auto& cover = covers[i];
            if (cover && tweenRunsOn(cover)) {
                if (++coverTween_[i] > 1800) failAs("cover-fade", "a fade of a cover has run for 1800 frames");
            } else {
                coverTween_[i] = 0;
            }
            // (A cover slid aside, as a saved run's slide leaves it, darkens nothing.)
            const bool dark = cover && cover->get_parent() && cover->get_visible() && cover->get_alpha() > 0.05 &&
                              std::abs(cover->get_x()) < Game::gameWidth * 0.5 && !tweenRunsOn(cover);
            if (dark && plainPlay()) {
                if (++coverDark_[i] > 120) failAs("cover-dark", "a cover stays dark over plain play with nothing open");
            } else {
                coverDark_[i] = 0;
            }
        }
        if (failure_.empty()) checkWindows();
        if (failure_.empty()) checkPause();
        if (failure_.empty() && played_ % UNDECLARED_EVERY == 0) checkUndeclared();
        if (failure_.empty()) checkHudLayout();
        if (failure_.empty()) checkDoubleClick();
        if (failure_.empty()) checkPresses();
        if (failure_.empty()) seeDrawn();
        if (failure_.empty() && series_) countSeries();
        if (failure_.empty()) checkPlaced();
        return !failure_.empty();
    }

    // Every holder of the pause is an open window's declared pause or one the table names outside
    // the windows, but for a few frames around a fade.
    void checkPause() {
        std::string stray;
        for (unsigned i = 0; i < static_cast<unsigned>(Holder::Count); ++i) {
            const auto h = static_cast<Holder>(i);
            if (!G::pauseGame.heldBy(h)) continue;
            const auto& outside = GameWindows::pausesOutsideWindows();
            if (std::find(outside.begin(), outside.end(), h) != outside.end()) continue;
            const auto& all = GameWindows::all();
            if (std::any_of(all.begin(), all.end(), [&](const auto& w) { return w.pause == h && w.open(*ui()); })) continue;
            stray += (stray.empty() ? "" : ", ") + std::string(game::Lock::name(h));
        }
        if (!stray.empty() && stray == strayPause_) {
            if (++strayPauseFrames_ > 10)
                failAs("pause-holders", "the pause is held by " + stray + ", no open window's pause nor one outside the windows");
        } else {
            strayPause_ = stray;
            strayPauseFrames_ = 0;
        }
    }

    // No shown object that takes the pointer lies outside every open declared window and the
    // fixed parts of the HUD and the scene, twice in a row.
    void checkUndeclared() {
        const std::string found = undeclaredText();
        if (!found.empty() && found == undeclared_) failAs("undeclared", found);
        undeclared_ = found;
    }

    // With nothing open over plain play the floor label stands centred and the gold at the top
    // right, as a re-layout with nothing open puts them (UIHud::updateFloorPosition and
    // updateGoldPosition).
    void checkHudLayout() {
        auto& u = *ui();
        if (!plainPlay() || u.resizeScreenOpen || !u.floorText || !u.goldSprite || !u.goldText || !Game::gameCenter) {
            plainFrames_ = 0;
            return;
        }
        if (++plainFrames_ < 3) return;
        const double floorX = Game::gameCenter->x;
        const double goldX = Game::gameWidth - u.goldText->textWidth - u.goldText->get_x() - 10 - game::MiniMap::MAP_WIDTH;
        const double fx = u.floorText->get_x(), gx = u.goldSprite->get_x(), gy = u.goldSprite->get_y();
        if (std::abs(fx - floorX) > 0.5 || std::abs(gx - goldX) > 0.5 || std::abs(gy - 5) > 0.5) {
            std::ostringstream s;
            s << "with nothing open the floor label stands at x " << fx << " (centre " << floorX << ") and the gold at " << gx
              << "," << gy << " (" << goldX << ",5)" << (resizedInWindow_.empty() ? "" : "; after a resize in the " + resizedInWindow_);
            failAs("hud-layout", s.str());
            return;
        }
        if (!resizedInWindow_.empty()) reach("the HUD laid out after a resize in the " + resizedInWindow_);
        resizedInWindow_.clear();
    }

    // ---- what runs under the windows, which take input, whose they are ----

    // What the previous frame's check saw.
    struct Seen {
        bool valid = false;
        std::vector<std::string> pausing, open;
        const void* hero = nullptr;
        const void* mapData = nullptr;
        const void* battle = nullptr;
        int heroX = 0, heroY = 0, heroTime = 0, monsterTime = 0, runAway = 0, floor = 0;
        bool building = false, transition = false, inBattle = false, ending = false, menuLock = false, title = false;
        std::string lockHolders;
        // The fade leaving the run that runs ("" when none); the title's and the intro's hold on the hero.
        std::string leaving;
        bool titleHoldsHero = false, introHoldsHero = false;
    };

    static Seen see(const std::vector<WinView>& ws) {
        Seen s;
        s.valid = true;
        for (const auto& w : ws) {
            if (w.open) s.open.push_back(w.name);
            if (w.pauses && w.drawn) s.pausing.push_back(w.name);
        }
        s.menuLock = static_cast<bool>(G::disableMenu);
        s.lockHolders = G::disableMenu.holders();
        s.title = atTitle();
        s.floor = GameData::currentFloor;
        if (G::disableMenu.heldBy(Holder::QuitOrExit)) s.leaving = "the black fade of Quit Run or Exit To Title";
        else if (G::disableMenu.heldBy(Holder::Death)) s.leaving = "the fall";
        if (auto* m = map()) {
            if (s.leaving.empty() && m->disableMovement.heldBy(Holder::Wings) && ui() && !ui()->escapeLootOpen)
                s.leaving = "the wings' flight";
            s.titleHoldsHero = m->disableMovement.heldBy(Holder::Title);
            s.introHoldsHero = m->disableMovement.heldBy(Holder::TownIntro) || m->disableMovement.heldBy(Holder::SavedRunSlide);
            s.hero = m->hero.get();
            s.mapData = m->mapData.get();
            if (m->hero) {
                s.heroX = m->hero->lev_x;
                s.heroY = m->hero->lev_y;
            }
            s.building = m->building;
            s.transition = m->mapTransition;
            s.inBattle = m->inBattle;
            if (m->battle) {
                s.battle = m->battle.get();
                s.heroTime = m->battle->heroTime;
                s.monsterTime = m->battle->monsterTime;
                s.runAway = m->battle->runAwayTime;
                s.ending = m->battle->battleEnding || m->battle->dieing;
            }
        }
        return s;
    }

    static bool has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // A check owed some frames after an input: `met` must hold by frame `until` (and is first asked
    // at `from`); a lasting one must hold on every frame from `from` to `until`.
    struct Expect {
        int from, until;
        std::string invariant, what;
        std::function<bool()> met;
        bool lasting = false;
        int given = 0;
    };

    void expect(int after, int within, const std::string& invariant, const std::string& what, std::function<bool()> met,
                bool lasting = false) {
        expects_.push_back({played_ + after, played_ + within, invariant, what, std::move(met), lasting, played_});
    }

    // A check's failure, named; one named in GLV_WHOLE_PLAY_IGNORE (comma separated) is only
    // counted in the seed's line, so that a long run looks past a fault it already knows.
    void failAs(const std::string& invariant, const std::string& what) {
        const char* ignored = std::getenv("GLV_WHOLE_PLAY_IGNORE");
        if (ignored && ("," + std::string(ignored) + ",").find("," + invariant + ",") != std::string::npos) {
            // Said once for each kind of failure (its text before the first figure), up to 8 a seed.
            const std::string kind = invariant + what.substr(0, what.find_first_of("0123456789\n"));
            if (ignoredKinds_.size() < 8 && ignoredKinds_.insert(kind).second)
                reach("ignored " + invariant + " (frame " + std::to_string(played_) + ": " +
                      what.substr(0, std::min(what.find('\n'), std::size_t{160})) + ")");
            return;
        }
        fail("[" + invariant + "] " + what);
    }

    void checkWindows() {
        const auto ws = windowsNow();
        const Seen now = see(ws);
        const auto stack = inputStack(ws);
        auto* m = map();
        // What the inputs of the last frames owe.
        for (std::size_t i = 0; i < expects_.size();) {
            auto& e = expects_[i];
            if (played_ < e.from) {
                ++i;
                continue;
            }
            const bool met = e.met();
            if (e.lasting ? met && played_ >= e.until : met) {
                expects_.erase(expects_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (e.lasting ? !met : played_ >= e.until) {
                failAs(e.invariant, e.what + " (the input at frame " + std::to_string(e.given) + ")");
                if (!failure_.empty()) return;
                // An ignored check's failure is counted once; the play goes on.
                expects_.erase(expects_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            ++i;
        }
        // Nothing runs under a pausing window drawn in this frame and the one before (one opening in
        // the frame a step ends, or closing as the next step starts, is not over the map yet).
        if (before_.valid && m) {
            std::string under;
            for (const auto& name : now.pausing)
                if (has(before_.pausing, name)) under += (under.empty() ? "" : ", ") + name;
            if (!under.empty()) {
                const bool stepped = now.hero == before_.hero && now.mapData == before_.mapData && !now.building &&
                                     !before_.building && (now.heroX != before_.heroX || now.heroY != before_.heroY);
                if (stepped && stepInProgress_) {
                    // The step under way when the first window opened ends; the next may not start.
                    stepInProgress_ = false;
                } else if (stepped)
                    failAs("paused", "the hero stepped from " + std::to_string(before_.heroX) + "," +
                                         std::to_string(before_.heroY) + " to " + std::to_string(now.heroX) + "," +
                                         std::to_string(now.heroY) + " under " + under);
                else if (now.battle && now.battle == before_.battle && now.inBattle && before_.inBattle && !now.ending &&
                         !before_.ending &&
                         (now.heroTime != before_.heroTime || now.monsterTime != before_.monsterTime ||
                          now.runAway != before_.runAway))
                    failAs("paused", "a battle turn ran under " + under);
                else if (now.inBattle && !before_.inBattle && now.mapData == before_.mapData)
                    failAs("paused", "a battle started under " + under);
                else if ((now.transition && !before_.transition) || (now.building && !before_.building && !before_.transition))
                    failAs("paused", "a floor change started under " + under);
            }
        }
        // A fade that leaves the run holds the hero on his cell from its first frame (a floor built
        // meanwhile places him anew).
        if (before_.valid && m && !now.leaving.empty() && !before_.leaving.empty() && now.hero == before_.hero &&
            now.mapData == before_.mapData && !now.building && !before_.building &&
            (now.heroX != before_.heroX || now.heroY != before_.heroY))
            failAs("leave-fade", "the hero stepped from " + std::to_string(before_.heroX) + "," + std::to_string(before_.heroY) +
                                     " to " + std::to_string(now.heroX) + "," + std::to_string(now.heroY) + " during " + now.leaving);
        // Nothing of the floor left is there at the title, nor when the title hands the hero to the
        // run taken up (the slot chosen), nor when play resumes (the intro or the saved run's slide
        // ends); the movement lock is held by nobody but the title and its intro.
        if (m && now.title && !m->building)
            if (const std::string left = floorLeft({Holder::Title, Holder::TownIntro}); !left.empty())
                failAs("title-floor", "at the title, left of the floor: " + left);
        if (before_.valid && m && before_.titleHoldsHero && !now.titleHoldsHero && !now.title) {
            resumePending_ = true;
            if (const std::string left = floorLeft({Holder::TownIntro, Holder::SavedRunSlide, Holder::FloorChange}); !left.empty())
                failAs("title-floor", "as the slot's run is taken up, left of the floor: " + left);
        }
        if (resumePending_ && m && !now.titleHoldsHero && !now.introHoldsHero && !m->building && !now.title && !now.transition) {
            resumePending_ = false;
            // (A scene of the floor built again speaks and holds the hero itself; a hotkey may begin a
            // tile choice during the intro.)
            const std::string left = floorLeft({Holder::Message, Holder::Scene, Holder::ChooseTile},
                                               !m->disableMovement.heldBy(Holder::Scene), false);
            if (!left.empty()) failAs("title-floor", "as play resumes after the title, left of the floor: " + left);
        }
        if (now.pausing.empty()) stepInProgress_ = false;
        else if (before_.valid && before_.pausing.empty()) stepInProgress_ = m && (m->moving || m->midMove);
        // The menu, the map and the hotkey editor stay shut while the menu lock is held.
        if (before_.valid && before_.menuLock && now.menuLock && !now.title)
            for (const char* name : {"menu", "map", "hotkey editor"})
                if (has(now.open, name) && !has(before_.open, name))
                    failAs("menu-lock", std::string("the ") + name + " opened while the menu lock is held (" +
                                            now.lockHolders + ")");
        // No two windows take input at once unless one is meant to stand over the other.
        std::string pair;
        for (std::size_t i = 0; i < stack.size() && pair.empty(); ++i)
            for (std::size_t j = i + 1; j < stack.size() && pair.empty(); ++j)
                if (!meantTogether(*stack[i], *stack[j])) {
                    const std::string a = detailOf(*stack[i]), b = detailOf(*stack[j]);
                    pair = stack[i]->name + (a.empty() ? "" : " (" + a + ")") + " over " + stack[j]->name +
                           (b.empty() ? "" : " (" + b + ")");
                }
        if (!pair.empty() && pair == pairText_) {
            if (++pairFrames_ > 8) failAs("one-input", "two windows take input at once: " + pair + "; all: " + namesOf(stack));
        } else {
            pairText_ = pair;
            pairFrames_ = 0;
        }
        // Every question and message open belongs to a window or state still open.
        const std::string orphan = orphanText(ws);
        if (!orphan.empty() && orphan == orphanText_) {
            if (++orphanFrames_ > 6) failAs("owner", orphan);
        } else {
            orphanText_ = orphan;
            orphanFrames_ = 0;
        }
        // "Skill Points Available!" at rest lies on the screen laid out (the resize notice stands
        // over the old layout until its click lays the screen out again).
        if (auto b = ui()->skillPointsButton; b && ui()->skillPointsShowTime > 0 && onStage(b) && shownChain(b) &&
                                              !tweenRunsOn(b) && !ui()->resizeScreenOpen) {
            const auto c = testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight);
            const double w = framework::Lib::get_stage()->get_stageWidth();
            if (c.x + b->buttonWidth * 0.5 > w + 1 || c.x - b->buttonWidth * 0.5 < -1) {
                if (++offScreen_ > 30)
                    failAs("on-screen", "\"Skill Points Available!\" at rest spans x " + std::to_string(c.x - b->buttonWidth * 0.5) +
                                            " to " + std::to_string(c.x + b->buttonWidth * 0.5) + " on a stage " +
                                            std::to_string(w) + " wide");
            } else {
                offScreen_ = 0;
            }
        } else {
            offScreen_ = 0;
        }
        // The found-item notice as the bars start or the hotkey editor opens (a chest opened on the step
        // before shows it then), clicked a few frames later.
        if (setUps_.foundItem && foundShown_ < 3 && before_.valid && m && m->foundItemWin && !now.title &&
            ((now.transition && !before_.transition) || (has(now.open, "hotkey editor") && !has(before_.open, "hotkey editor")))) {
            // An item with no hint of its own (the first wings found would bring theirs).
            runtime::Ref<game::ItemData> data;
            for (const auto& d : game::ItemData::CONSUMABLES)
                if (!d->wings && d->specialType == game::ItemData::SPECIAL_NONE) {
                    data = d;
                    break;
                }
            if (data) {
                ++foundShown_;
                m->travel().showFoundItemWindow(runtime::make<game::Item>(data));
                noticeAt_ = played_ + pick(1, 10);
                input_.note(std::string("set-up: the found-item notice shown as ") +
                            (now.transition ? "the bars start" : "the hotkey editor opens"));
            }
        }
        // Inputs timed by what opened: a resize as a window opens, Options at once at the title's return.
        // (The first time each window that moves the HUD's figures, or lays out its own, opens, a
        // resize comes while it is up.)
        for (const auto& name : now.open) {
            if (!before_.valid || has(before_.open, name) || name == "speech") continue;
            const bool firstTime = std::find(std::begin(RESIZED_IN), std::end(RESIZED_IN), name) != std::end(RESIZED_IN) &&
                                   resizedOnce_.insert(name).second;
            if (firstTime) resizeAt_ = played_ + pick(5, 30);
            else if (resizeAt_ < 0 && pick(0, 5) < (name == "shop" || name == "question" || name == "message" ? 3 : 1))
                resizeAt_ = played_ + pick(0, 12);
        }
        if (before_.valid && now.title && !before_.title && played_ > 0 && (optionsAfterExit_ || pick(0, 9) < 4)) {
            optionsAt_ = played_ + pick(0, 9);
            optionsAfterExit_ = false;
        }
        watchWindows(ws, now);
        before_ = now;
    }

    // A window of the table open while the window that owns it (its `owner`) is not, said; the
    // stairs' and the wings' questions, which no window owns, belong to their state; "" when none.
    std::string orphanText(const std::vector<WinView>& ws) {
        auto& u = *ui();
        auto* m = map();
        for (const auto& w : GameWindows::all()) {
            if (!w.owner || !w.open(u)) continue;
            const auto owner = w.owner(u);
            if (!owner || GameWindows::isOpen(u, *owner)) continue;
            const WinView* view = findWin(ws, w.name);
            const std::string detail = view ? detailOf(*view) : "";
            return std::string("the ") + w.name + (detail.empty() ? "" : " (" + detail + ")") + " is open without its owner, the " +
                   GameWindows::of(*owner).name;
        }
        if (u.yesNoWinOpen && u.yesNoWin) {
            const std::string q = questionName(u.yesNoWin);
            bool owned = true;
            if (q == "stairs") owned = m && m->stairsWinOpen && !atTitle();
            else if (q == "wings") owned = m && GameData::inCave && !atTitle();
            else if (q.find("made again") != std::string::npos) owned = false;
            if (!owned) return "the " + q + " question is open without its window or state";
        }
        return "";
    }


    // ---- a window's first and last frames, a double click on its opener, a resize in it ----

    // The windows a key, a double click or a re-layout is not checked on: the notices, the cover
    // between two messages, the speech.
    static bool aside(const std::string& name) {
        return name == "resize notice" || name == "loading" || name == "message hand-over" || name == "speech";
    }

    // A window no press opens: one that came up between the two presses of a double click came by
    // itself (the death text, at the end of a fall), and its own click may end it once seen.
    static bool openedByNoPress(const std::string& name) { return name == "death text"; }

    // Drawn in this frame: on the stage, every ancestor shown.
    static bool shownNow(const WinView& w) { return w.sprite && onStage(w.sprite) && shownChain(w.sprite); }

    // Not drawn once since it opened: the player has not seen it when a key given now comes in.
    bool unseen(const WinView& w) const {
        const auto at = shownOnce_.find(w.name);
        return w.open && w.sprite && !shownNow(w) && (at == shownOnce_.end() || at->second != w.identity);
    }

    // At rest: fully shown and no tween on it.
    static bool atRest(const runtime::Ref<framework::DisplayObject>& o) {
        return o && onStage(o) && shownChain(o) && o->get_alpha() >= 1 && !tweenRunsOn(o);
    }

    // Whether a window standing at rest is centred on the stage (a BasicWindow, by its frame); none
    // for another kind.
    static std::optional<bool> centred(const runtime::Ref<framework::DisplayObject>& o, std::string* where = nullptr) {
        auto window = o.cast<game::BasicWindow>();
        if (!window || window->winWidth <= 0 || window->winHeight <= 0) return std::nullopt;
        const auto c = testing_game::centreOnStage(o, window->winWidth, window->winHeight);
        auto stage = framework::Lib::get_stage();
        const double w = stage->get_stageWidth(), h = stage->get_stageHeight();
        if (where) {
            std::ostringstream s;
            s << "its middle at " << c.x << "," << c.y << ", the stage's " << w * 0.5 << "," << h * 0.5;
            *where = s.str();
        }
        return std::abs(c.x - w * 0.5) <= 1.5 && std::abs(c.y - h * 0.5) <= 1.5;
    }

    // What the frame's windows bring about: a window's first drawn frame, whether it opened
    // centred, the re-layout's check owed once the resize notice is clicked, keys in a window's first
    // frames, clicks on a window going away, a slot's start (a resize in it, the title kept off).
    void watchWindows(const std::vector<WinView>& ws, const Seen& now) {
        auto& u = *ui();
        for (const auto& w : ws) {
            if (!w.open) {
                shownOnce_.erase(w.name);
                centredAtOpen_.erase(w.name);
                resizedWhileOpen_.erase(w.name);
                continue;
            }
            if (shownNow(w)) shownOnce_[w.name] = w.identity;
            else if (auto at = shownOnce_.find(w.name); at != shownOnce_.end() && at->second != w.identity) shownOnce_.erase(at);
            if (auto at = centredAtOpen_.find(w.name); at != centredAtOpen_.end() && at->second.first != w.identity)
                centredAtOpen_.erase(at);
            if (auto at = resizedWhileOpen_.find(w.name); at != resizedWhileOpen_.end() && at->second != w.identity)
                resizedWhileOpen_.erase(at);
            if (u.resizeScreenOpen) {
                if (!aside(w.name)) resizedWhileOpen_[w.name] = w.identity;
                continue;
            }
            // Where it stands the first time it is at rest, opened at the stage's present size.
            if (!aside(w.name) && !centredAtOpen_.count(w.name) && !resizedWhileOpen_.count(w.name) && atRest(w.sprite))
                if (const auto c = centred(w.sprite)) centredAtOpen_[w.name] = {w.identity, *c};
        }
        // The resize notice clicked with windows open: they are checked once they stand still.
        if (before_.valid && has(before_.open, "resize notice") && !has(now.open, "resize notice")) {
            placing_ = Placing{played_ + 2, played_ + 150, {}};
            for (const auto& w : ws)
                if (w.open && !aside(w.name) && w.sprite) placing_.windows.push_back({w.name, w.identity});
            if (placing_.windows.empty()) placing_.from = -1;
        }
        // Escape or I in one of a window's first frames, now and then.
        for (const auto& w : ws)
            if (w.open && !aside(w.name) && before_.valid && !has(before_.open, w.name) && keyAt_ < 0 && wpick(0, 3) == 0) {
                keyAt_ = played_ + wpick(0, 3);
                keyFor_ = w.name;
            }
        // The title's buttons as they slide away after Play, and the tile choice's Cancel as it fades
        // out: clicked now and then.
        // (Or a slot chosen as soon as the slots take the pointer, and the title's buttons clicked as
        // the start uncovers them still sliding away.)
        static constexpr const char* TITLE[] = {"Play", "Options", "Credits"};
        if (before_.valid && before_.title && !now.title && u.titleButtons && onStage(u.titleButtons) && leavingAt_ < 0) {
            if (wpick(0, 1) == 0) {
                leavingAt_ = played_ + wpick(1, 20);
                leavingWhat_ = TITLE[wpick(0, 2)];
            } else {
                hurrySlotUntil_ = played_ + 40;
            }
        }
        if (before_.valid && has(before_.open, "tile choice") && !has(now.open, "tile choice") && onStage(u.chooseTileCancel) &&
            leavingAt_ < 0 && wpick(0, 1) == 0) {
            leavingAt_ = played_ + wpick(0, 10);
            leavingWhat_ = "Cancel";
        }
        // A slot's start (a slot's click lets the title's pause go): a resize in one of its frames now
        // and then, and the title never back over the run until the run is left by the title's own
        // way (the movement lock taken by it).
        const bool chosen = !G::pauseGame.heldBy(Holder::Title);
        if (chosen && !slotChosen_) {
            runFromSlot_ = played_;
            titleOverRun_ = 0;
            if (wpick(0, 1) == 0) slotResizeAt_ = played_ + wpick(0, 24);
            if (u.titleButtons && onStage(u.titleButtons) && tweenRunsOn(u.titleButtons) && leavingAt_ < 0) {
                leavingAt_ = played_ + wpick(1, 4);
                leavingWhat_ = TITLE[wpick(0, 2)];
            }
        }
        slotChosen_ = chosen;
        auto* m = map();
        const bool titleHold = m && m->disableMovement.heldBy(Holder::Title);
        if (titleHold && !titleHeld_) runFromSlot_ = -1;
        titleHeld_ = titleHold;
        if (runFromSlot_ >= 0 && (atTitle() || (u.titleButtons && onStage(u.titleButtons) && !tweenRunsOn(u.titleButtons)))) {
            if (++titleOverRun_ > 2)
                failAs("title-over-run", "the title is back over the run started from slot " +
                                             std::to_string(GameData::currentSlot) + " at frame " + std::to_string(runFromSlot_) +
                                             (atTitle() ? " (the title showing)" : " (the title's buttons standing on the stage)"));
        } else {
            titleOverRun_ = 0;
        }
    }

    // Every press the game gets (down, up, click) is watched where it lands: none reaches what a
    // window on its way out (closed and fading, or the title's buttons sliding away after Play)
    // would do with it, and each is judged by a window's entrance (judgePress).
    void watchClicks() {
        auto alive = alive_;
        clickWatch_ = runtime::Function::of([this, alive](runtime::Value v) {
            if (*alive) clickLanded(v, "click");
        });
        pressWatch_ = runtime::Function::of([this, alive](runtime::Value v) {
            if (*alive) clickLanded(v, "mouseDown");
        });
        releaseWatch_ = runtime::Function::of([this, alive](runtime::Value v) {
            if (*alive) clickLanded(v, "mouseUp");
        });
        // Every down and click is counted as the desktop counts them, spent or not: heard before
        // the UI's own hearing, which stops a press spent in an entrance short of the watch above
        // (a spent second press still closes its pair, and the press after it starts a new one).
        countWatch_ = runtime::Function::of([this, alive](runtime::Value v) {
            auto* event = v.as<framework::Event>();
            if (!*alive || !event) return;
            if (event->get_type() == framework::MouseEvent::MOUSE_DOWN) pressCounted(event);
            else lastPress_.clickAt = framework::Lib::getTimer();
        });
        framework::Lib::get_stage()->addEventListener("mouseDown", countWatch_, true, INT_MAX);
        framework::Lib::get_stage()->addEventListener("click", countWatch_, true, INT_MAX);
        // (In the capture phase: the state the press meets, before any window's own listener runs;
        // after the UI's own hearing of a click on the stage, which counts it.)
        framework::Lib::get_stage()->addEventListener("click", clickWatch_, true, -1);
        framework::Lib::get_stage()->addEventListener("mouseDown", pressWatch_, true, -1);
        framework::Lib::get_stage()->addEventListener("mouseUp", releaseWatch_, true, -1);
        // A window closed by a press and opened again by the map's update in the same frame (the
        // menu at a forge the hero still walks into) is a new entrance: the play looks at the
        // windows between the input and the game's frame too, from an empty sprite the stage
        // gives its frame before the game's.
        beforeTheFrame_ = runtime::make<framework::Sprite>();
        beforeTheFrame_->set_mouseEnabled(false);
        beforeTheFrame_->addEventListener("enterFrame", runtime::Function::of([this, alive](runtime::Value) {
            if (*alive) forgetClosedWindows();
        }));
        framework::Lib::get_stage()->addChildAt(beforeTheFrame_, 0);
    }

    // What the play has seen drawn of each window is forgotten once it is no longer drawn, before
    // the game's frame too: a window closed by a press and opened again by the map's update in the
    // same frame (the menu at a forge the hero still walks into) is a new entrance.
    void forgetClosedWindows() {
        if (!ui()) return;
        std::set<std::string> drawnNow;
        for (const auto& v : seenWindows()) drawnNow.insert(v.name);
        std::erase_if(seen_, [&](const auto& kv) { return !drawnNow.count(kv.first); });
    }

    void clickLanded(const runtime::Value& v, const char* type) {
        auto* event = v.as<framework::Event>();
        if (!event || !ui()) return;
        auto target = event->get_target().cast<framework::DisplayObject>();
        if (!target) return;
        judgePress(runtime::Ref<framework::Event>(event), target, type);
        if (type == std::string("mouseUp")) return;
        auto& u = *ui();
        std::vector<runtime::Ref<framework::DisplayObject>> open;
        for (const auto& w : GameWindows::all())
            if (w.open(u)) {
                open.push_back(w.drawn(u));
                if (w.alsoDraws)
                    for (const auto& o : w.alsoDraws(u)) open.push_back(o);
            }
        std::vector<std::pair<runtime::Ref<framework::DisplayObject>, std::string>> leaving;
        if (!u.titleShowing && u.titleButtons) leaving.push_back({u.titleButtons, "title's buttons"});
        for (const auto& w : GameWindows::all()) {
            auto drawn = w.drawn(u);
            // (The shared covers answer for the window they cover, open or not.)
            const bool cover = drawn == u.overBlack || drawn == u.overBlack2 || drawn == u.overWhite || drawn == u.UIWinBG;
            if (!w.open(u) && drawn && onStage(drawn) && !cover && !testing_game::within(drawn, open))
                leaving.push_back({drawn, w.name});
        }
        for (const auto& [root, name] : leaving) {
            bool acts = false;
            for (auto o = target; o; o = o->get_parent()) {
                acts = acts || o->hasEventListener(type);
                if (o.get() != root.get()) continue;
                if (acts)
                    failAs("leaving-click", std::string(type == std::string("click") ? "a click" : "a press") + " reached " +
                                                testing_game::pathOf(target) + " of the " + name + " on its way out");
                break;
            }
        }
    }

    // ---- presses paired as a double click ----

    // Two presses whose downs are less than the UI's interval apart at one place are a double click,
    // as the desktop counts one (a third starts a new pair). The play does not hold the UI to a
    // distance of its own: presses within a few pixels of each other are at one place, presses more
    // than 64 px apart are not, and between the two the pairing is not known (nor that of the press
    // after).
    enum class Pairing { Alone, Second, Unknown };
    static constexpr double SAME_PLACE = 4, ELSEWHERE = 64;

    void pressCounted(framework::Event* event) {
        const int now = framework::Lib::getTimer();
        auto* mouse = dynamic_cast<framework::MouseEvent*>(event);
        const double x = mouse ? mouse->stageX : 0, y = mouse ? mouse->stageY : 0;
        const double apart = std::hypot(x - lastPress_.x, y - lastPress_.y);
        Pairing pairing = Pairing::Alone;
        if (lastPress_.downAt >= 0 && now - lastPress_.downAt < game::UIHud::DOUBLE_CLICK_MS &&
            lastPress_.pairing != Pairing::Second && apart <= ELSEWHERE)
            pairing = apart <= SAME_PLACE && lastPress_.pairing == Pairing::Alone ? Pairing::Second : Pairing::Unknown;
        if (double_) {
            (double_->given ? double_->secondAt : double_->firstAt) = now;
            if (!double_->given) double_->firstPairing = pairing;
        }
        previousPress_ = lastPress_;
        lastPress_ = {now, -1, x, y, pairing};
    }

    // The windows the first press of a double click on an opener opened are open still after its
    // second press.
    void checkDoubleClick() {
        if (!double_) return;
        auto& d = *double_;
        if (played_ <= d.second + 1)
            for (const auto& w : windowsNow()) {
                const std::pair<std::string, const void*> seen{w.name, w.identity};
                if (w.open && !aside(w.name) && !openedByNoPress(w.name) &&
                    std::find(d.before.begin(), d.before.end(), seen) == d.before.end() &&
                    std::find(d.opened.begin(), d.opened.end(), seen) == d.opened.end())
                    d.opened.push_back(seen);
            }
        if (played_ < d.checkAt) return;
        // Two presses the UI does not count as one (their downs half a second apart or more, or the
        // first the second of an earlier pair) are two: the second may close what the first opened.
        const bool two = d.firstAt >= 0 && d.secondAt >= 0 &&
                         (d.secondAt - d.firstAt >= game::UIHud::DOUBLE_CLICK_MS || d.firstPairing != Pairing::Alone);
        if (two) reach(d.firstPairing == Pairing::Second ? "a double click on an opener whose first press closed an earlier pair"
                                                          : "two clicks half a second apart on an opener");
        for (const auto& [name, identity] : d.opened)
            if (!two && closedSince(name, identity)) {
                failAs("double-click", "the " + name + " the first press of a double click " + d.what + " opened closed after " +
                                           "its second press, " + std::to_string(d.gap) + " frame(s) after the first came up");
                break;
            }
        if (!d.opened.empty()) reach("a double click on an opener (" + d.opener + ")");
        double_.reset();
    }

    // ---- a window's entrance, as the player sees it drawn ----
    //
    // The play keeps its own record of every window it judges (the table's, a speech's answers and
    // the title's buttons) as it sees it drawn after each of the game's frames: since when it has
    // been shown (on the stage, every ancestor visible and not clear; hidden and shown again, as the
    // menu under the skill tree, it starts anew), a print of its drawing (the place, scale, turn,
    // alpha and visibility of everything shown in it and in its shown cover), since when that print
    // has not changed, and whether each of its controls (what listens for a press itself) has stood
    // still once since the window showed. A press is judged by that record at its down, with two
    // frames' margin round the reaction time:
    // - in its entrance: shown for less than the reaction time (or not seen drawn yet: opened since
    //   the play last looked, as a window the map's frame opens), or on a control that has moved in
    //   every frame since its window showed and moves on in the frame of the press (a speech's
    //   answers sliding apart, a window fading in): the press acts on nothing, nor do its up and
    //   its click, however long it is held. A control whose last frame drawn brought it to rest
    //   (it stands in the press's frame where the player saw it: a slide that ended as the press
    //   came) is where the player aimed, and the press is not judged by its motion;
    // - standing whole: shown for the reaction time and at rest, its print unchanged, as long: the
    //   press, its up and its click reach their control;
    // - in between the press is not judged.
    enum class Side { None, Whole, Entrance, Unsure, CoverShut };
    static constexpr int FRAME_MS = 17;

    struct SeenDrawn {
        const void* identity = nullptr;
        int shownAt = -1, stillSince = -1;
        // Found shown at the play's first look: since when it has been shown is not known.
        bool fromStart = false;
        std::size_t print = 0;
        struct Control {
            std::size_t print = 0;
            bool fromShowing = false, stood = false;
        };
        std::map<const framework::DisplayObject*, Control> controls;
    };

    // A window as the play judges it: what it draws (its parts), its cover, whether a press on it
    // closes it through its cover.
    struct Judged {
        std::string name;
        const void* identity = nullptr;
        std::vector<runtime::Ref<framework::DisplayObject>> parts;
        runtime::Ref<framework::DisplayObject> cover;
        std::optional<game::HudWindow> id;
    };

    // The windows drawn now that the play judges presses on.
    std::vector<Judged> seenWindows() const {
        std::vector<Judged> out;
        auto* u = ui();
        if (!u) return out;
        for (const auto& w : GameWindows::all()) {
            auto drawn = w.open(*u) ? w.drawn(*u) : nullptr;
            if (!drawn || !onStage(drawn) || aside(w.name) || w.keys == GameWindows::Keys::Pass) continue;
            // (A window that is a shared cover is judged as the cover of the window over it.)
            if (drawn == u->overBlack || drawn == u->overBlack2 || drawn == u->overWhite || drawn == u->UIWinBG) continue;
            Judged j{w.name, drawn.get(), {drawn}, w.cover ? w.cover(*u) : nullptr, w.id};
            if (w.alsoDraws)
                for (const auto& o : w.alsoDraws(*u))
                    if (o && onStage(o)) j.parts.push_back(o);
            out.push_back(std::move(j));
        }
        if (auto* m = map(); m && m->currentSpeech && m->currentSpeech->optionsOpen) {
            Judged j{"speech's answers", m->currentSpeech->option1Sprite.get(), {}, nullptr, std::nullopt};
            for (const auto& o : {m->currentSpeech->option1Sprite, m->currentSpeech->option2Sprite})
                if (o && onStage(o)) j.parts.push_back(o);
            if (!j.parts.empty()) out.push_back(std::move(j));
        }
        if (u->titleShowing && u->titleButtons && onStage(u->titleButtons))
            out.push_back({"title's buttons", u->titleButtons.get(), {u->titleButtons}, nullptr, std::nullopt});
        return out;
    }

    static void mix(std::size_t& h, double v) { h ^= std::hash<double>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

    // Where `o` stands on the stage and how clear it is drawn.
    static void mixPlaced(std::size_t& h, const runtime::Ref<framework::DisplayObject>& o) {
        auto at = o->localToGlobal(runtime::make<framework::Point>(0, 0));
        double alpha = 1;
        for (auto p = o; p; p = p->get_parent()) alpha *= p->get_visible() ? p->get_alpha() : 0;
        mix(h, at->x);
        mix(h, at->y);
        mix(h, alpha);
    }

    static bool listensForPress(framework::DisplayObject& o) {
        return o.hasEventListener("click") || o.hasEventListener("mouseDown") || o.hasEventListener("mouseUp");
    }

    // The print of everything shown in `o`, and the controls found in it with their own prints.
    static void printOf(const runtime::Ref<framework::DisplayObject>& o, std::size_t& h,
                        std::vector<std::pair<const framework::DisplayObject*, std::size_t>>& controls) {
        mix(h, o->get_visible() ? 1 : 0);
        if (!o->get_visible()) return;
        for (double v : {o->get_x(), o->get_y(), o->get_scaleX(), o->get_scaleY(), o->get_rotation(), o->get_alpha()}) mix(h, v);
        if (listensForPress(*o)) {
            std::size_t c = 0;
            mixPlaced(c, o);
            controls.push_back({o.get(), c});
        }
        if (auto c = o.cast<framework::DisplayObjectContainer>())
            for (int i = 0; i < c->get_numChildren(); ++i) printOf(c->getChildAt(i), h, controls);
    }

    // After the game's frame: the record of every window judged, as drawn in this frame.
    void seeDrawn() {
        const int now = framework::Lib::getTimer();
        std::set<std::string> judged;
        for (const auto& w : seenWindows()) {
            judged.insert(w.name);
            auto& seen = seen_[w.name];
            bool shown = false;
            for (const auto& p : w.parts) shown = shown || shownChain(p);
            if (seen.identity != w.identity || !shown) {
                seen = SeenDrawn{};
                seen.identity = w.identity;
            }
            if (!shown) continue;
            std::size_t print = 0;
            std::vector<std::pair<const framework::DisplayObject*, std::size_t>> controls;
            for (const auto& p : w.parts) {
                mixPlaced(print, p);
                printOf(p, print, controls);
            }
            if (w.cover && onStage(w.cover) && shownChain(w.cover)) {
                mixPlaced(print, w.cover);
                printOf(w.cover, print, controls);
            }
            const bool first = seen.shownAt < 0;
            if (first) {
                seen.shownAt = now;
                seen.fromStart = !looked_;
            }
            if (first || print != seen.print) seen.stillSince = now;
            seen.print = print;
            std::map<const framework::DisplayObject*, SeenDrawn::Control> next;
            for (const auto& [control, p] : controls) {
                auto& c = next[control];
                c.print = p;
                if (const auto before = seen.controls.find(control); before != seen.controls.end()) {
                    c.fromShowing = before->second.fromShowing;
                    c.stood = before->second.stood || before->second.print == p;
                } else {
                    c.fromShowing = first;
                }
            }
            seen.controls = std::move(next);
        }
        std::erase_if(seen_, [&](const auto& kv) { return !judged.count(kv.first); });
        looked_ = true;
    }

    // Why a press on a control on the move is in its entrance.
    static constexpr const char* MOVED = "its control has moved in every frame since the window showed";

    // The side of the entrance window `w` stands on for a press given now on `control` (null for
    // none), as the play has seen it drawn; `why` says why it is in its entrance.
    Side sideOf(const Judged& w, const framework::DisplayObject* control, std::string* why = nullptr) const {
        const int now = framework::Lib::getTimer();
        constexpr int REACTION = game::UIHud::REACTION_MS;
        const auto at = seen_.find(w.name);
        if (at == seen_.end() || at->second.identity != w.identity || at->second.shownAt < 0) {
            if (why) *why = "not drawn yet when the play last looked";
            return Side::Entrance;
        }
        const auto& seen = at->second;
        if (seen.fromStart) return now - seen.stillSince >= REACTION + 2 * FRAME_MS ? Side::Whole : Side::Unsure;
        if (now - seen.shownAt < REACTION - FRAME_MS) {
            if (why) *why = "drawn " + std::to_string(now - seen.shownAt) + " ms ago";
            return Side::Entrance;
        }
        if (control)
            if (const auto c = seen.controls.find(control); c != seen.controls.end() && c->second.fromShowing && !c->second.stood) {
                if (why) *why = MOVED;
                return Side::Entrance;
            }
        if (now - seen.shownAt >= REACTION + 2 * FRAME_MS && now - seen.stillSince >= REACTION + 2 * FRAME_MS) return Side::Whole;
        return Side::Unsure;
    }

    // The side of the window named `name` with that identity for a key given now: Whole, Entrance,
    // or Unsure (not judged by the play: Unsure for a window it does not judge).
    Side keySide(const std::string& name, const void* identity) const {
        for (const auto& w : seenWindows())
            if (w.name == name && w.identity == identity) return sideOf(w, nullptr);
        return Side::Unsure;
    }

    // A press judged as it came, to be read once its dispatch is over.
    struct Press {
        runtime::Ref<framework::Event> event;
        runtime::Ref<framework::DisplayObject> target, control;
        Side side = Side::None;
        std::string type, window, why;
        // An up or a click spent for its down, on a window the play no longer sees in its entrance.
        bool heldOut = false;
        // In its entrance by the motion of its down's control: that control and its placement as
        // the play last saw it drawn before the down.
        runtime::Ref<framework::DisplayObject> moving;
        std::size_t movingAt = 0;
    };

    // The press's down, as judged: its side, window and reason, which its up and its click take.
    struct Down {
        Side side = Side::None;
        std::string window, why;
        // In its entrance by its control's motion, until the frame of the down shows whether the
        // control moved on in it.
        runtime::Ref<framework::DisplayObject> moving;
        std::size_t movingAt = 0;
    };

    // Which side of a window's entrance a press came on, as the play has seen the window drawn.
    Side judgePress(const runtime::Ref<framework::Event>& event, const runtime::Ref<framework::DisplayObject>& target,
                    const char* type) {
        auto* u = ui();
        if (!u) return Side::None;
        // The object a press is for: the innermost on its way that listens for a press itself.
        runtime::Ref<framework::DisplayObject> pressed;
        for (auto o = target; o && !pressed; o = o->get_parent())
            if (listensForPress(*o)) pressed = o;
        Side own = Side::None;
        std::string window, why;
        runtime::Ref<framework::DisplayObject> moving;
        std::size_t movingAt = 0;
        // What the press's control is looked for in: the window it lies in (its parts and cover).
        std::vector<runtime::Ref<framework::DisplayObject>> within;
        for (const auto& w : seenWindows()) {
            const bool in = w.id ? GameWindows::shows(*u, *w.id, *target)
                                 : std::any_of(w.parts.begin(), w.parts.end(), [&](const auto& p) { return isWithin(target, p); });
            if (!in) continue;
            for (const auto& p : w.parts) within.push_back(p);
            if (w.cover) within.push_back(w.cover);
            std::string reason;
            Side side = sideOf(w, pressed.get(), &reason);
            // A press that may be the second of a double click whose first brought the window up
            // (within the UI's interval of that click, not far from it, the window first seen
            // after it) is not judged: the double click is the UI's to count. The second click at
            // the place of the first acts on nothing of the window's cover; a click elsewhere is
            // a click of its own, judged by the entrance.
            if (side != Side::Entrance && lastPress_.pairing != Pairing::Alone) {
                const int firstClick = previousPress_.clickAt >= 0 ? previousPress_.clickAt : previousPress_.downAt;
                const auto at = seen_.find(w.name);
                const int opened = at != seen_.end() && at->second.identity == w.identity ? at->second.shownAt : -1;
                if (opened >= firstClick) {
                    side = Side::Unsure;
                    if (type == std::string("click") && w.cover && w.cover.get() == target.get() &&
                        lastPress_.pairing == Pairing::Second && opened <= firstClick + 2 * FRAME_MS)
                        side = Side::CoverShut;
                }
            }
            // (Of the windows it lies in, the one in its entrance first, then one not judged.)
            auto rank = [](Side s) { return s == Side::Entrance ? 3 : s == Side::CoverShut ? 2 : s == Side::Unsure ? 1 : 0; };
            if (own == Side::None || rank(side) > rank(own)) {
                own = side;
                window = w.name;
                why = reason;
                moving = nullptr;
                if (side == Side::Entrance && reason == MOVED) {
                    moving = pressed;
                    movingAt = seen_.at(w.name).controls.at(pressed.get()).print;
                }
            }
        }
        Side side = own;
        if (type == std::string("mouseDown")) {
            down_ = {own, window, why, moving, movingAt};
        } else if (down_.side == Side::Entrance) {
            // A press is one thing: one whose down fell in an entrance is spent, its up and its click too.
            side = Side::Entrance;
            window = down_.window;
            why = "its down fell in the entrance of the " + down_.window + ", " + down_.why;
            moving = down_.moving;
            movingAt = down_.movingAt;
        } else if (own != Side::CoverShut && !(own == Side::Whole && down_.side == Side::Whole)) {
            // (Judged at its down: an up or a click whose down stood whole is held to act only
            // where it stands whole too; one whose down fell on nothing judged is not judged.)
            side = Side::Unsure;
        }
        if (side == Side::None) return side;
        // The control: the innermost object on the press's way, within its window (or under the UI
        // root when it lies in none), that listens for it; the root's and the stage's own hearing
        // of every press is no control.
        runtime::Ref<framework::DisplayObject> control;
        for (auto o = target; o && !control && o.get() != static_cast<framework::DisplayObject*>(Game::ui.get());
             o = o->get_parent()) {
            if (o->hasEventListener(type)) control = o;
            if (std::any_of(within.begin(), within.end(), [&](const auto& r) { return r.get() == o.get(); })) break;
        }
        if (series_ && type == std::string("click")) seriesPress(target, side);
        if (!control || side == Side::Unsure) return side;
        presses_.push_back({event, target, control, side, type, window, why,
                            type != std::string("mouseDown") && down_.side == Side::Entrance && own != Side::Entrance,
                            moving, movingAt});
        return side;
    }

    // Whether the press reached its control's listeners: it was not stopped on its way there.
    static bool reachedControl(const Press& p) {
        auto& e = *p.event;
        if (!e.getIsCancelled_()) return true;
        switch (e.get_eventPhase()) {
            case framework::EventPhase::CAPTURING_PHASE: return false;
            case framework::EventPhase::AT_TARGET: return p.control.get() == p.target.get();
            default: {
                auto at = e.get_currentTarget().cast<framework::DisplayObject>();
                return !at || at.get() == p.control.get() || !isWithin(at, p.control);
            }
        }
    }

    // Every press judged since the last frame, its dispatch over: on a window standing whole it
    // reached its control, on a window in its entrance or a cover shut to it, it did not.
    void checkPresses() {
        const auto presses = std::move(presses_);
        presses_.clear();
        // A down judged by its control's motion: the control standing after the down's frame where
        // the play last saw it drawn had come to rest before the press, and the press (its up and
        // its click too) is not judged.
        auto cameToRest = [](const runtime::Ref<framework::DisplayObject>& control, std::size_t at) {
            std::size_t now = 0;
            mixPlaced(now, control);
            return now == at;
        };
        if (down_.moving) {
            if (cameToRest(down_.moving, down_.movingAt)) down_.side = Side::Unsure;
            down_.moving = nullptr;
        }
        for (const auto& p : presses) {
            if (p.moving && cameToRest(p.moving, p.movingAt)) continue;
            const bool acted = reachedControl(p);
            // (The window first: an ignored failure is told once for each kind, its text before the
            // first figure.)
            const std::string on = "a " + p.type + " on the " + p.window + " (" + testing_game::pathOf(p.target) + ")";
            if (p.side == Side::Whole && !acted) {
                failAs("press-whole", on + ", which the player has seen standing whole and at rest for the reaction time, " +
                                          "was spent before its control " + testing_game::pathOf(p.control));
                return;
            }
            if (p.side == Side::Entrance && acted) {
                failAs("press-entrance", on + ", in its entrance (" + p.why + "), reached its control " +
                                             testing_game::pathOf(p.control));
                return;
            }
            if (p.side == Side::CoverShut && acted) {
                failAs("double-click", on + "'s cover, the second click of the double click that brought the window up, " +
                                           "reached the cover's listener");
                return;
            }
            if (acted && p.side == Side::Whole && p.type == "click") reach("a click on a window standing whole");
            if (!acted && p.side == Side::Entrance) {
                reach("a press spent on a window in its entrance");
                if (p.heldOut) reach("a press held past an entrance spent");
            }
            if (p.window == "speech's answers" && p.side == Side::Entrance) reach("a press on a speech's answers sliding apart");
        }
    }

    // After a resize in windows, once its notice is clicked and they stand still: every object of
    // theirs that takes the pointer lies on the stage (some of it), a window that opened centred stands centred,
    // and the level-up ring's choices stand around its texts as opening at this size puts them.
    void checkPlaced() {
        if (placing_.from < 0 || played_ < placing_.from) return;
        auto& u = *ui();
        if (u.resizeScreenOpen) {
            placing_.from = -1;
            return;
        }
        const auto ws = windowsNow();
        std::vector<const WinView*> still;
        bool moving = false;
        for (const auto& [name, identity] : placing_.windows) {
            const WinView* w = findWin(ws, name);
            if (!w || !w->open || w->identity != identity) continue;
            still.push_back(w);
            moving = moving || !atRest(w->sprite);
        }
        const bool ring = u.chooseMenuOpen && u.statChooseMenu && onStage(u.statChooseMenu);
        if (ring)
            for (const auto& b : u.levelUp().chooseIcons) moving = moving || tweenRunsOn(b);
        if (moving && played_ < placing_.until) return;
        placing_.from = -1;
        if (moving || still.empty()) return;
        auto stage = framework::Lib::get_stage();
        const double sw = stage->get_stageWidth(), sh = stage->get_stageHeight();
        const std::string size = std::to_string(static_cast<int>(sw)) + "x" + std::to_string(static_cast<int>(sh));
        std::string found, names;
        for (const WinView* w : still) {
            names += (names.empty() ? "" : ", ") + w->name;
            std::vector<runtime::Ref<framework::DisplayObject>> roots{w->sprite};
            if (w->id)
                if (const auto& declared = GameWindows::of(*w->id); declared.alsoDraws)
                    for (const auto& o : declared.alsoDraws(u)) roots.push_back(o);
            for (const auto& root : roots)
                for (const auto& o : pointerTargets(root)) {
                    auto r = o->getBounds(stage);
                    if (r->x + r->width < 1 || r->y + r->height < 1 || r->x > sw - 1 || r->y > sh - 1) {
                        std::ostringstream s;
                        s << "; the " << w->name << "'s " << testing_game::pathOf(o) << ": at " << r->x << "," << r->y << " ("
                          << r->width << "x" << r->height << "), off the stage";
                        found += s.str();
                    }
                }
            if (auto at = centredAtOpen_.find(w->name); at != centredAtOpen_.end() && at->second.first == w->identity &&
                                                          at->second.second) {
                std::string where;
                if (!centred(w->sprite, &where).value_or(true)) found += "; the " + w->name + " opened centred, now " + where;
            }
        }
        if (ring && !u.levelUp().chooseIcons.empty() && u.chooseMenuInstructions) {
            // The half circle stands around a point half a tile above the middle its texts stand on,
            // measured in the ring's own units: the UI is scaled to the stage, so its top is the
            // instructions' place less those units, then taken to the stage.
            double sumX = 0;
            for (const auto& b : u.levelUp().chooseIcons) sumX += testing_game::middleOf(b).x;
            const auto& icons = u.levelUp().chooseIcons;
            const double meanX = sumX / static_cast<double>(icons.size());
            const auto& text = u.chooseMenuInstructions;
            const auto want = text->get_parent()->localToGlobal(runtime::make<framework::Point>(
                text->get_x(), text->get_y() - 30 - game::C::TILE_SIZE * 0.5 - 100));
            const double topY = testing_game::middleOf(icons[icons.size() / 2]).y;
            if (std::abs(meanX - want->x) > 1 || std::abs(topY - want->y) > 1) {
                std::ostringstream s;
                s << "; the level-up ring's choices stand " << meanX - want->x << "," << topY - want->y
                  << " px from where its texts put them";
                found += s.str();
            }
        }
        if (!found.empty()) {
            failAs("placed", "after a resize to " + size + " in the " + names + ", not where opening at this size puts them" + found);
            return;
        }
        reach("placed after a resize in the " + names);
    }

    // The shown objects under `root` that take the pointer; a scroller's entries are left to the
    // scroller, which places them by its own scroll.
    static std::vector<runtime::Ref<framework::DisplayObject>> pointerTargets(const runtime::Ref<framework::DisplayObject>& root) {
        std::vector<runtime::Ref<framework::DisplayObject>> out;
        std::function<void(const runtime::Ref<framework::DisplayObject>&)> walk = [&](const runtime::Ref<framework::DisplayObject>& o) {
            if (!o->get_visible() || o->get_alpha() <= 0 || o.cast<game::BaseScroller>()) return;
            if (testing_game::takesThePointer(o)) out.push_back(o);
            auto c = o.cast<framework::DisplayObjectContainer>();
            if (!c || !c->get_mouseChildren()) return;
            for (int i = 0; i < c->get_numChildren(); ++i) walk(c->getChildAt(i));
        };
        if (root && onStage(root) && shownChain(root)) walk(root);
        return out;
    }

    // What opens a window by a click: the minimap, the hotkey slots, the hotkey editor's button and
    // the items button; "" for anything else.
    std::string openerName(const runtime::Ref<framework::DisplayObject>& o) const {
        auto* u = ui();
        if (!u || !o) return "";
        const void* p = o.get();
        if (u->miniMap && (p == u->miniMap.get() || p == u->miniMap->button.get())) return "the minimap";
        if (p == u->itemsButton.get()) return "the items button";
        if (u->hotkeys) {
            if (p == u->hotkeys->editButton.get()) return "the hotkey editor's button";
            for (std::size_t i = 0; i < u->hotkeys->slots.size(); ++i)
                if (p == u->hotkeys->slots[i].get())
                    return "hotkey slot " + std::to_string(i + 1) + (done_.transmute && i == 3 ? " (Transmute)" : "");
        }
        return "";
    }

    // The first press of a double click on an opener; its second goes down 1 to 24 frames after the
    // first comes up.
    void doubleOn(const framework::Point& p, const std::string& opener, const std::string& what) {
        if (onExitButton(p)) return;
        DoubleClick d;
        d.x = static_cast<int>(p.x);
        d.y = static_cast<int>(p.y);
        d.gap = wpick(1, 24);
        d.opener = opener;
        d.what = what;
        for (const auto& w : windowsNow())
            if (w.open) d.before.push_back({w.name, w.identity});
        const int hold = input_.click(d.x, d.y, what + " (a double click, its second press " + std::to_string(d.gap) +
                                                    " frame(s) after the first comes up)");
        d.second = played_ + hold + d.gap;
        // (Set again when the second press is given, by its hold.)
        d.checkAt = d.second + Input::HOLDS[std::size(Input::HOLDS) - 1] + 12;
        quietUntil_ = std::max(quietUntil_, d.checkAt + 1);
        nextCheck_ = std::max(nextCheck_, d.checkAt - played_ + 4);
        double_ = d;
    }

    // Inputs timed by a window's first or last frames and by a slot's start, given before the
    // play's other input; true when one was given this frame.
    bool timed() {
        auto& u = *ui();
        auto stage = framework::Lib::get_stage();
        if (double_ && !double_->given && played_ >= double_->second) {
            if (doubleClick_) return false;
            double_->given = true;
            const int hold = input_.click(double_->x, double_->y, "(the second press of the double click " + double_->what + ")");
            double_->checkAt = played_ + hold + 12;
            return true;
        }
        // From the first press of its own double click until the check 12 frames after the second,
        // the play gives no other click or key: the timed inputs wait (one of its own clicks could
        // close what the first press opened). So do they through a series of clicks.
        if (double_ || series_) return false;
        if (hurrySlotUntil_ >= 0 && played_ > hurrySlotUntil_) hurrySlotUntil_ = -1;
        if (hurrySlotUntil_ >= 0 && !doubleClick_ && u.slotWinOpen && u.slotWindow && onStage(u.slotWindow) &&
            takesPointer(u.slotWindow) && u.slotWindow->get_mouseChildren() && !u.hud().inEntrance(u.slotWindow.get()) &&
            !u.yesNoWinOpen && !u.messageWinOpen) {
            // A slot with a save first: its start leaves the title's buttons uncovered at once.
            std::vector<runtime::Ref<game::BasicButton>> slots;
            for (std::size_t i = 0; i < u.slotWindow->slotButtons.size(); ++i)
                if (i < GameData::slotExists.size() && GameData::slotExists[i]) slots.push_back(u.slotWindow->slotButtons[i]);
            if (slots.empty()) slots = {u.slotWindow->slotButtons.begin(), u.slotWindow->slotButtons.end()};
            std::erase_if(slots, [](const auto& b) { return !b || !onStage(b) || !shownChain(b); });
            hurrySlotUntil_ = -1;
            if (!slots.empty()) {
                const auto& b = slots[static_cast<std::size_t>(wpick(0, static_cast<int>(slots.size()) - 1))];
                input_.releaseClick();
                input_.click(static_cast<int>(testing_game::middleOf(b).x), static_cast<int>(testing_game::middleOf(b).y),
                             "on a slot as soon as the slots take the pointer '" + captionOf(b) + "'");
                reach("a slot chosen as soon as the slots take the pointer");
                return true;
            }
        }
        if (slotResizeAt_ >= 0 && played_ >= slotResizeAt_) {
            slotResizeAt_ = -1;
            resize("in a slot's start");
            reach("a resize in a slot's start");
            slotNoticeAt_ = played_ + wpick(1, 6);
            return true;
        }
        if (slotNoticeAt_ >= 0 && played_ >= slotNoticeAt_ && !doubleClick_) {
            slotNoticeAt_ = -1;
            if (u.resizeScreenOpen) {
                input_.releaseClick();
                input_.click(static_cast<int>(stage->get_stageWidth() / 2), static_cast<int>(stage->get_stageHeight() / 2),
                             "(the resize notice in a slot's start)");
                reach("the resize notice clicked in a slot's start");
                return true;
            }
        }
        if (leavingAt_ >= 0 && played_ >= leavingAt_ && !doubleClick_) {
            leavingAt_ = -1;
            runtime::Ref<game::BasicButton> button = leavingWhat_ == "Play"      ? u.startButton
                                                     : leavingWhat_ == "Options" ? u.optionsButton
                                                     : leavingWhat_ == "Credits" ? u.creditsButton
                                                                                 : u.chooseTileCancel;
            if (button && onStage(button) && shownChain(button)) {
                const auto p = testing_game::middleOf(button);
                if (p.x >= 0 && p.y >= 0 && p.x < stage->get_stageWidth() && p.y < stage->get_stageHeight() && !onExitButton(p)) {
                    input_.releaseClick();
                    input_.click(static_cast<int>(p.x), static_cast<int>(p.y), "on " + leavingWhat_ + " as it goes away");
                    reach(leavingWhat_ == "Cancel" ? "the tile choice's Cancel clicked as it fades out"
                                                   : "the title's " + leavingWhat_ + " clicked as it slides away");
                    return true;
                }
            }
        }
        // A speech's answers, pressed or their keys tapped 0 to 14 frames after they come up (now and then).
        if (auto* m = map(); m && m->currentSpeech && m->currentSpeech->optionsOpen &&
                             m->currentSpeech->option1Sprite.get() != answersSeen_) {
            answersSeen_ = m->currentSpeech->option1Sprite.get();
            if (wpick(0, 2) != 0) answersAt_ = played_ + wpick(0, 14);
        }
        if (answersAt_ >= 0 && played_ >= answersAt_ && !doubleClick_) {
            answersAt_ = -1;
            auto* m = map();
            const int how = wpick(0, 3);
            if (m && m->currentSpeech && m->currentSpeech->optionsOpen && m->currentSpeech->option1Sprite.get() == answersSeen_) {
                if (how < 2) {
                    const auto& holder = how == 0 ? m->currentSpeech->option1Sprite : m->currentSpeech->option2Sprite;
                    for (int i = 0; holder && i < holder->get_numChildren(); ++i)
                        if (auto b = holder->getChildAt(i).cast<game::BasicButton>(); b && onStage(b) && shownChain(b)) {
                            const auto p = testing_game::middleOf(b);
                            input_.click(static_cast<int>(p.x), static_cast<int>(p.y),
                                         std::string("on a speech's ") + (how == 0 ? "first" : "second") + " answer as it comes");
                            reach("a speech's answer pressed as it comes");
                            return true;
                        }
                } else if (release_ == 0) {
                    held_ = how == 2 ? (GameData::azerty ? SDLK_a : SDLK_q) : SDLK_e;
                    release_ = 2;
                    input_.keyDown(held_);
                    input_.note("(an answer's key as a speech's answers come)");
                    return true;
                }
            }
        }
        if (keyAt_ >= 0 && played_ >= keyAt_) {
            const bool late = played_ > keyAt_ + 3 || (keyAtFirst_ >= 0 && played_ > keyAtFirst_ + 3);
            if (late) keyAtFirst_ = -1;
            const std::string what = keyFor_;
            keyAt_ = -1;
            if (late || played_ < quietUntil_ || leave_ != Leave::None || scenario_ > 0 || double_) return false;
            // (A key let go and pressed again in one frame is no new press: one held waits.)
            if (release_ > 0) {
                keyAt_ = played_ + 1;
                keyAtFirst_ = keyAtFirst_ < 0 ? played_ : keyAtFirst_;
                return false;
            }
            keyAtFirst_ = -1;
            held_ = wpick(0, 1) ? SDLK_ESCAPE : SDLK_i;
            release_ = 2;
            input_.keyDown(held_);
            reach("a key in a window's first frames");
            input_.note("(in the first frames of the " + what + ")");
            return true;
        }
        return false;
    }

    // ---- what a key or a click the play gives owes ----

    // The walk under way ends by a forge (it opens the menu at its crafting tab when met).
    static bool walkEndsAtForge() {
        auto* m = map();
        if (!m || m->movePath.empty() || !m->mapData) return false;
        const auto& end = m->movePath.back();
        const game::Tile* tile = m->mapData->tileAt(static_cast<int>(end->x), static_cast<int>(end->y));
        return tile && tile->tObj && tile->tObj->objType == game::TileObject::TYPE_FORGE;
    }

    void keyGiven(SDL_Keycode key) {
        if (!ui()) return;
        const auto ws = windowsNow();
        // A key goes to the window on top even in the frame its fade in starts.
        const auto stack = inputStack(ws, true);
        const bool notice = ui()->resizeScreenOpen || ui()->loadingScreenOpen;
        auto* m = map();
        if (key == SDLK_RETURN) {
            displayCheck("Alt+Enter");
            return;
        }
        // A question answered by key: Q (A on AZERTY) is yes, E and Escape no; Q on AZERTY answers
        // nothing.
        const SDL_Keycode yesKey = GameData::azerty ? SDLK_a : SDLK_q;
        if ((key == yesKey || key == SDLK_e || key == SDLK_ESCAPE) && ui()->yesNoWinOpen && !notice && stack.size() &&
            stack[0]->name == "question" && !(m && m->building)) {
            // (A question not seen yet takes the key and does nothing: unseen-key; one in its
            // entrance as the player sees it neither.)
            const WinView& q = *stack[0];
            const Side side = keySide(q.name, q.identity);
            if (!unseen(q) && side == Side::Whole) answered(key == yesKey);
            else if (side == Side::Entrance) keyInEntrance(key, q);
            return;
        }
        // A speech's answers take their keys (Q, A on AZERTY, and E) once they stand whole, and
        // nothing while they slide apart.
        if ((key == yesKey || key == SDLK_e) && !notice && stack.size() && stack[0]->name == "speech" && stack[0]->input && m &&
            m->currentSpeech && m->currentSpeech->optionsOpen && !m->building) {
            const runtime::Ref<framework::DisplayObject> answers = m->currentSpeech->option1Sprite;
            const Side side = keySide("speech's answers", answers.get());
            if (side == Side::Entrance) {
                reach("an answer's key while a speech's answers slide apart");
                expect(0, 3, "key-entrance", std::string(SDL_GetKeyName(key)) + " answered a speech while its answers slid apart",
                       [answers] { return map() && map()->currentSpeech && map()->currentSpeech->option1Sprite == answers; }, true);
            } else if (side == Side::Whole && key == yesKey) {
                expect(0, 8, "answer", std::string(SDL_GetKeyName(key)) + " did not answer a speech whose answers stand whole",
                       [answers] { return !map() || !map()->currentSpeech || map()->currentSpeech->option1Sprite != answers; });
            }
            return;
        }
        // A window the player has not seen yet (not drawn once since it opened) takes no key.
        if ((key == SDLK_ESCAPE || key == SDLK_i) && !notice)
            for (const auto& w : ws)
                if (w.id && !aside(w.name) && unseen(w)) {
                    const std::string name = w.name;
                    const void* identity = w.identity;
                    expect(0, 3, "unseen-key", std::string(SDL_GetKeyName(key)) + " closed the " + name +
                                                   " before it was drawn once", [name, identity] {
                        return !closedSince(name, identity);
                    }, true);
                }
        if ((key != SDLK_ESCAPE && key != SDLK_i) || stack.empty() || notice || (m && (m->building || m->recreatingUI)))
            return;
        const WinView* top = stack[0];
        if (top->name == "speech" || top->name == "resize notice") return;
        // One Escape closes the topmost window alone.
        // (What the top window owns closes with it.)
        auto ownedByTop = [&](const WinView& w) {
            if (!w.id || !top->id) return false;
            const auto& declared = GameWindows::of(*w.id);
            return declared.owner && declared.owner(*ui()) == top->id;
        };
        std::vector<std::pair<std::string, const void*>> others;
        for (const auto& w : ws)
            if (w.open && w.name != top->name && w.name != "speech" && !ownedByTop(w)) others.push_back({w.name, w.identity});
        quietUntil_ = played_ + 9;
        const std::string topName = top->name, key_ = SDL_GetKeyName(key);
        // At the title the check has its own name: the title's windows answer Escape and I there.
        const std::string invariant =
            atTitle() || ui()->slotWinOpen || ui()->chooseHeroWinOpen || ui()->creditsOpen || onStage(ui()->optionsWindow)
                ? "title-escape"
                : "escape";
        std::string otherNames;
        for (const auto& o : others) otherNames += (otherNames.empty() ? "" : ", ") + o.first;
        expect(0, 8, invariant, key_ + " closed a window under the topmost (" + topName + "; under it: " + otherNames + ")", [others, topName] {
            const auto now = windowsNow();
            for (const auto& [name, identity] : others) {
                const auto* w = findWin(now, name);
                if (!w || !w->open || w->identity != identity) return false;
            }
            return true;
        }, true);
        // (I answers no question: Q, E and Escape do. The options wait for a window fading out
        // before they close, by the title's own rule. A walk the menu stopped on its way into a
        // forge goes on once the menu closes, and the forge opens the menu again at once.)
        const bool optionsWait = top->name == "options" && ui()->tweeningOutWindow();
        const bool forgeReopens = top->name == "menu" && walkEndsAtForge();
        // (A window not seen yet is the topmost, but the key is not its: unseen-key; nor is it one
        // the player has not seen standing whole: key-entrance when he has seen it in its entrance.)
        const Side side = keySide(topName, top->identity);
        const bool notSeenYet = unseen(*top) || side != Side::Whole;
        if (side == Side::Entrance && top->escape) keyInEntrance(key, *top);
        if (top->escape && !(key == SDLK_i && top->name == "question") && !optionsWait && !forgeReopens && !notSeenYet) {
            const void* identity = top->identity;
            expect(0, 8, invariant, key_ + " did not close the topmost window (" + topName + ")", [topName, identity] {
                return closedSince(topName, identity);
            });
        }
    }

    // A key given while the window on top is in its entrance as the player sees it: it stays open.
    void keyInEntrance(SDL_Keycode key, const WinView& w) {
        const std::string name = w.name;
        const void* identity = w.identity;
        reach("a key on a window in its entrance");
        expect(0, 3, "key-entrance", std::string(SDL_GetKeyName(key)) + " closed the " + name + " in its entrance",
               [name, identity] { return !closedSince(name, identity); }, true);
    }

    void clickGiven(int x, int y) {
        if (!ui()) return;
        // A click may close a window itself (a slot chosen closes the slots): a key's unseen-key
        // check has held in every frame before it, and ends with it.
        std::erase_if(expects_, [](const Expect& e) { return e.invariant == "unseen-key" || e.invariant == "key-entrance"; });
        const Shown* hit = nullptr;
        const auto buttons = buttonsOnStage();
        for (const auto& b : buttons)
            if (static_cast<int>(b.at.x) == x && static_cast<int>(b.at.y) == y) hit = &b;
        if (!hit || !hit->object || !takesPointer(hit->object)) return;
        const auto ws = windowsNow();
        const auto stack = inputStack(ws);
        if (stack.empty() || ui()->resizeScreenOpen || ui()->loadingScreenOpen) return;
        // The window the button is in: it must be the topmost.
        const WinView* owner = nullptr;
        for (auto p = hit->object->get_parent(); p && !owner; p = p->get_parent())
            for (const auto& w : ws)
                if (w.input && w.sprite && w.sprite.get() == p.get()) owner = &w;
        const std::string& c = hit->caption;
        if (c == "Fullscreen" || c == "Windowed") displayCheck("the Display row's " + c);
        if (!owner || owner != stack[0]) return;
        if (owner->name == "question" && (c == "Yes" || c == "No")) {
            answered(c == "Yes");
            return;
        }
        if (c == "Close" || c == "Back" || c == "OK") {
            quietUntil_ = played_ + 11;
            const std::string name = owner->name;
            const void* identity = owner->identity;
            expect(0, 10, "close", "its " + c + " did not close the " + name, [name, identity] {
                return closedSince(name, identity);
            });
        }
    }

    // A question answered: it closes, and its yes does what it says.
    void answered(bool yes) {
        auto q = ui()->yesNoWin;
        const std::string name = questionName(q);
        const std::string how = yes ? "yes" : "no";
        quietUntil_ = played_ + 21;
        expect(0, 20, "answer", "the " + name + " question stayed open after its " + how, [q] {
            return !ui() || !ui()->yesNoWinOpen || ui()->yesNoWin != q;
        });
        if (!yes) return;
        auto* m = map();
        if (name == "delete slot" && ui()->slotWindow) {
            const int slot = ui()->slotWindow->chosenSlot;
            if (slot >= 0 && slot < static_cast<int>(GameData::slotExists.size()))
                expect(0, 30, "answer", "the delete slot question's yes deleted nothing (slot " + std::to_string(slot) + ")",
                       [slot] { return !GameData::slotExists[static_cast<std::size_t>(slot)]; });
        } else if (name == "new game plus") {
            expect(0, 120, "answer", "the new game plus question's yes started nothing",
                   [] { return !ui() || !ui()->slotWinOpen || !atTitle(); });
        } else if (name == "exit to title") {
            expect(0, 600, "answer", "Exit To Title's yes did not reach the title", [] { return atTitle(); });
        } else if (name == "quit run") {
            expect(0, 600, "answer", "Quit Run's yes did not end the run", [] { return !GameData::inCave || atTitle(); });
        } else if (name == "stairs" && m) {
            const int floor = GameData::currentFloor;
            expect(0, 120, "answer", "the stairs' yes started no floor change", [floor] {
                auto* m = map();
                return !m || m->mapTransition || m->building || GameData::currentFloor != floor;
            });
        } else if (name == "wings") {
            expect(0, 300, "answer", "the wings' yes did not fly", [] {
                auto* m = map();
                return !m || m->usingWings || ui()->escapeLootOpen || !GameData::inCave;
            });
        }
    }

    // The Display setting follows whether the screen is full screen.
    void displayCheck(const std::string& what) {
        expects_.erase(std::remove_if(expects_.begin(), expects_.end(), [](const Expect& e) { return e.invariant == "display"; }),
                       expects_.end());
        expect(90, 90, "display", "90 frames after " + what + " the Display setting does not follow the screen",
               [] { return GameData::fullscreen == screenIsFull(); });
    }


    // ---- random play ----
    void random() {
        if (release_ > 0 && --release_ == 0) input_.keyUp(held_);
        // While a press is held the hand gives nothing else; the second press of a double click
        // comes 2 to 8 frames after the first comes up.
        if (input_.holding()) {
            if (input_.letGoWhenDue() && doubleClick_) doubleAt_ = played_ + pick(2, 8);
            return;
        }
        if (doubleClick_ && doubleAt_ >= 0 && played_ >= doubleAt_) {
            doubleClick_ = false;
            doubleAt_ = -1;
            input_.click(doubleX_, doubleY_, "(second of a double click)");
            return;
        }
        if (timed()) return;
        if (double_) return;
        if (series_) {
            seriesStep();
            return;
        }
        if (seriesStart()) return;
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
        // The fade leaving the run gets its inputs on time, whatever the answer owes.
        if (leave_ == Leave::Fade) {
            leaveRun();
            return;
        }
        // What an Escape, a Close or an answer owes is seen before the next input.
        if (played_ < quietUntil_) return;
        if (leave_ != Leave::None) {
            leaveRun();
            return;
        }
        if (scenario_ > 0) {
            scenario();
            return;
        }
        // Inputs timed by what opened (checkWindows): a resize, Options at the title's return.
        if (resizeAt_ >= 0 && played_ >= resizeAt_) {
            resizeAt_ = -1;
            resize("as a window opens");
            return;
        }
        if (noticeAt_ >= 0 && played_ >= noticeAt_) {
            noticeAt_ = -1;
            auto* m = map();
            if (m && m->foundItemWinShowing && clickObject(m->foundItemWin, "on the found-item notice")) {
                reach(std::string("the found-item notice clicked during ") +
                      (m->mapTransition ? "the bars" : ui()->hotkeysOpen ? "the hotkey editor" : "play"));
                return;
            }
        }
        if (optionsAt_ >= 0 && played_ >= optionsAt_) {
            optionsAt_ = -1;
            if (atTitle() && clickObject(ui()->optionsButton, "on Options at once after the title's return")) {
                reach("Options at the title's return");
                return;
            }
        }
        if (choiceKeys()) return;
        if (shopCompare()) return;
        if (junk()) return;
        if (keyAndClick()) return;
        if (guided_ > 0) {
            --guided_;
            guide();
            return;
        }
        if (--pause_ > 0) return;
        pause_ = pick(3, 30);
        auto* m = map();
        // At the title's windows, Escape or I now and then.
        if (atTitle() && release_ == 0 && (onStage(ui()->optionsWindow) || ui()->creditsOpen || ui()->slotWinOpen) &&
            pick(0, 5) == 0) {
            held_ = pick(0, 1) ? SDLK_ESCAPE : SDLK_i;
            release_ = 2;
            input_.keyDown(held_);
            reach("Escape or I at the title");
            return;
        }
        // While the menu lock is held (a flight, the bars, a scene, a speech): the minimap, the
        // hotkey editor's button, the found-item notice, the items button, a hotkey.
        if (m && !atTitle() && (G::disableMenu || m->usingWings || m->mapTransition || m->currentSpeech) && pick(0, 2) == 0) {
            const int what = pick(0, 4);
            const bool scene = m->usingWings || m->mapTransition || m->currentSpeech || m->sorcererWounded ||
                               m->sorcererDieing || m->demonRising || m->demonHoleExpanding || m->demonDieing;
            const std::string during = m->usingWings ? "the flight" : m->mapTransition ? "the bars" : m->currentSpeech ? "a speech"
                                       : scene ? "a scene" : "the menu lock";
            if (what == 0 && ui()->miniMap && clickObject(ui()->miniMap->button, "on the minimap under the menu lock")) {
                reach("the minimap clicked during " + during);
                return;
            }
            if (what == 1 && ui()->hotkeys && clickObject(ui()->hotkeys->editButton, "on the hotkey editor's button under the menu lock")) {
                reach("the hotkey editor clicked during " + during);
                return;
            }
            if (what == 2 && m->foundItemWinShowing && clickObject(m->foundItemWin, "on the found-item notice under the menu lock")) {
                reach("the found-item notice clicked during " + during);
                return;
            }
            if (what == 3 && clickObject(ui()->itemsButton, "on the items button under the menu lock")) return;
            if (what == 4 && release_ == 0) {
                held_ = SDLK_1 + pick(0, 3);
                release_ = 2;
                input_.keyDown(held_);
                reach("a hotkey during " + during);
                return;
            }
        }
        // The found-item notice, while it shows.
        if (m && m->foundItemWinShowing && pick(0, 3) == 0 && clickObject(m->foundItemWin, "on the found-item notice")) {
            reach("the found-item notice clicked");
            return;
        }
        // The slot window's Delete... and a slot's delete or New Game+, and a resize over their question.
        if (ui()->slotWinOpen && ui()->slotWindow && pick(0, 2) == 0) {
            auto& w = *ui()->slotWindow;
            const std::string q = ui()->yesNoWinOpen ? questionName(ui()->yesNoWin) : "";
            if ((q == "delete slot" || q == "new game plus") && pick(0, 1) == 0) {
                resize("over the slot window's question");
                return;
            }
            if (!w.deleteShowing) {
                if (auto toggle = buttonOf(ui()->slotWindow, {"Delete..."})) {
                    input_.click(static_cast<int>(toggle->x), static_cast<int>(toggle->y), "on Delete...");
                    return;
                }
            }
            std::vector<runtime::Ref<framework::DisplayObject>> ways;
            if (w.deleteShowing && w.deleteButtonHolder)
                for (int i = 0; i < w.deleteButtonHolder->get_numChildren(); ++i) ways.push_back(w.deleteButtonHolder->getChildAt(i));
            for (const auto& b : w.ngpButtons) ways.push_back(b);
            std::erase_if(ways, [](const auto& b) { return !b.template cast<game::ButtonTemplate>() || !onStage(b) || !shownChain(b); });
            if (!ways.empty() && clickObject(ways[static_cast<std::size_t>(pick(0, static_cast<int>(ways.size()) - 1))],
                                             "on a slot's delete or New Game+"))
                return;
        }
        // Over plain play now and then a double click on an opener: the minimap, a hotkey slot (the
        // one holding Transmute when the seed put it there), the hotkey editor's button, the items button.
        if (plainPlay() && !double_ && wpick(0, 59) == 0) {
            std::vector<runtime::Ref<framework::DisplayObject>> openers;
            if (ui()->miniMap) openers.push_back(ui()->miniMap->button);
            if (ui()->hotkeys) {
                openers.push_back(ui()->hotkeys->editButton);
                if (ui()->hotkeys->slots.size() > 3) openers.push_back(ui()->hotkeys->slots[done_.transmute ? 3 : wpick(0, 3)]);
            }
            openers.push_back(ui()->itemsButton);
            const auto& o = openers[static_cast<std::size_t>(wpick(0, static_cast<int>(openers.size()) - 1))];
            if (o && onStage(o) && shownChain(o)) {
                double w = o->get_width() / std::max(1e-6, o->get_scaleX()), h = o->get_height() / std::max(1e-6, o->get_scaleY());
                if (auto b = o.cast<game::ButtonTemplate>()) {
                    w = b->buttonWidth;
                    h = b->buttonHeight;
                }
                doubleOn(testing_game::centreOnStage(o, w, h), openerName(o), "on " + openerName(o));
                return;
            }
        }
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
            if (const std::string opener = openerName(b.object); !opener.empty() && wpick(0, 2) == 0) {
                doubleOn(b.at, opener, "on " + opener);
                return;
            }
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
            clickAt(pickPoint(0, static_cast<int>(stage->get_stageWidth()) - 1, 0,
                              static_cast<int>(stage->get_stageHeight()) - 1),
                    "anywhere", false);
        } else if (roll < 998) {
            resize("");
        } else {
            input_.altEnter();
            reach("Alt+Enter");
        }
    }

    // The window's size changed to another of a few.
    void resize(const std::string& why) {
        static constexpr int SMALL[][2] = {{1024, 640}, {1280, 720}, {960, 540}, {1366, 768}, {1100, 700}};
        // A play started on a big screen stays on big ones (a million pixels or more).
        static constexpr int BIG[][2] = {{1920, 1080}, {2560, 1440}, {3840, 2160}, {1600, 900}, {1280, 1024}};
        const auto& SIZES = options_.big() ? BIG : SMALL;
        // Now and then a tall window, or a tall one made wide.
        static constexpr int SMALL_FAR[][2] = {{960, 1000}, {1600, 540}};
        static constexpr int BIG_FAR[][2] = {{1200, 1600}, {2560, 1080}};
        const auto& FAR = options_.big() ? BIG_FAR : SMALL_FAR;
        const int tall = options_.big() ? 1600 : 1000;
        auto stage = framework::Lib::get_stage();
        const auto* s = &SIZES[pick(0, 4)];
        if ((*s)[0] == static_cast<int>(stage->get_stageWidth())) s = &SIZES[(s - SIZES + 1) % 5];
        if (wpick(0, 3) == 0) s = &FAR[stage->get_stageHeight() >= tall ? 1 : 0];
        SDL_SetWindowSize(SDL_GetWindowFromID(1), (*s)[0], (*s)[1]);
        input_.note("window resized to " + std::to_string((*s)[0]) + "x" + std::to_string((*s)[1]) +
                    (why.empty() ? "" : " " + why));
        if (!why.empty()) reach("a resize as a window opens");
        auto& u = *ui();
        const std::string q = u.yesNoWinOpen ? questionName(u.yesNoWin) : "";
        if (q == "delete slot" || q == "new game plus") reach("a resize over the slot window's " + q + " question");
        for (const char* name : RESIZED_IN)
            if (const auto* w = declared(name); w && w->open(u)) {
                reach(std::string("a resize in the ") + name);
                resizedInWindow_ = name;
            }
        if (u.skillPointsShowTime > 0) reach("a resize while the skill points show");
    }

    // A click at the centre of a shown object; false when it is not shown.
    bool clickObject(const runtime::Ref<framework::DisplayObject>& o, const std::string& what) {
        if (!o || !onStage(o) || !shownChain(o)) return false;
        double w = o->get_width() / std::max(1e-6, o->get_scaleX()), h = o->get_height() / std::max(1e-6, o->get_scaleY());
        if (auto b = o.cast<game::ButtonTemplate>()) {
            w = b->buttonWidth;
            h = b->buttonHeight;
        }
        const auto p = testing_game::centreOnStage(o, w, h);
        auto stage = framework::Lib::get_stage();
        if (p.x < 0 || p.y < 0 || p.x >= stage->get_stageWidth() || p.y >= stage->get_stageHeight() || onExitButton(p)) return false;
        input_.click(static_cast<int>(p.x), static_cast<int>(p.y), what);
        return true;
    }

    // "Skill Points Available!" clicked with an arrow held towards what the set-up put beside
    // the hero: the level-up's ring answered first, then the button once it is in place.
    void scenario() {
        auto& u = *ui();
        ++scenarioFrames_;
        if (scenarioFrames_ > 400 || atTitle()) {
            input_.note("skill points scenario given up");
            scenario_ = 0;
            return;
        }
        switch (scenario_) {
            case 1:
                if (u.chooseMenuOpen && u.statChooseMenu && u.statChooseMenu->get_alpha() >= 1 && takesPointer(u.statChooseMenu))
                    for (int i = 0; i < u.statChooseMenu->get_numChildren(); ++i)
                        if (auto b = u.statChooseMenu->getChildAt(i).cast<game::StatGemChooseButton>()) {
                            input_.click(static_cast<int>(testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight).x),
                                         static_cast<int>(testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight).y),
                                         "(a stat of the set-up's level-up)");
                            scenario_ = 2;
                            break;
                        }
                break;
            case 2:
                if (auto b = u.skillPointsButton; b && u.skillPointsShowTime > 0 && onStage(b) && shownChain(b) && !tweenRunsOn(b) &&
                                                  release_ == 0 && !u.chooseMenuOpen) {
                    // The arrow first and the click 0 to 8 frames later, or the other way round.
                    gap_ = pick(0, 8);
                    if (pick(0, 1) == 0) {
                        held_ = besideKey_;
                        release_ = 50;
                        input_.keyDown(held_);
                        scenario_ = 3;
                    } else {
                        if (clickObject(u.skillPointsButton, "on \"Skill Points Available!\", an arrow towards " +
                                                                 std::string(BESIDE[setUps_.besideKind]) + " to come"))
                            reach(std::string("skill points clicked beside ") + BESIDE[setUps_.besideKind]);
                        scenario_ = 4;
                    }
                }
                break;
            case 3:
                if (--gap_ >= 0) break;
                if (clickObject(u.skillPointsButton, "on \"Skill Points Available!\", an arrow held towards " +
                                                         std::string(BESIDE[setUps_.besideKind])))
                    reach(std::string("skill points clicked beside ") + BESIDE[setUps_.besideKind]);
                scenario_ = 0;
                break;
            case 4:
                if (--gap_ >= 0) break;
                held_ = besideKey_;
                release_ = 50;
                input_.keyDown(held_);
                scenario_ = 0;
                break;
            case 10:
                held_ = SDLK_ESCAPE;
                release_ = 2;
                input_.keyDown(held_);
                scenario_ = 11;
                break;
            case 11:
                if (!u.menuOpen) break;
                // The settings tab by a direct call: its tab button is a picture the play does not tell.
                u.openWindow(game::UI::WIN_SETTINGS);
                input_.note("the settings tab opened as its tab button opens it");
                scenario_ = 12;
                break;
            case 12:
                if (u.settingsExitButton && clickObject(u.settingsExitButton, "on Exit To Title")) scenario_ = 13;
                break;
            case 13:
                if (u.yesNoWinOpen && u.yesNoWin == u.exitYesNoWin && u.yesNoWin->get_alpha() >= 1) {
                    if (auto yes = buttonOf(u.yesNoWin, {"Yes"})) {
                        input_.click(static_cast<int>(yes->x), static_cast<int>(yes->y), "(Yes to Exit To Title)");
                        optionsAfterExit_ = true;
                        scenario_ = 0;
                    }
                }
                break;
            default: scenario_ = 0;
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
        // The title's buttons sliding in may bring Exit under the pointer by its release.
        if (onExitButton(p) || (ui() && ui()->titleButtons && tweenRunsOn(ui()->titleButtons))) return;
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
            // On to the way down, where the choice opens.
            if (setUps_.floorChoiceKeys) guided_ = pick(300, 600);
        }
        if (setUps_.gemShop && !done_.gemShop && inTown && played_ > setUps_.from + 600) {
            // The gem salesman's "yes": the gem shop opens.
            done_.gemShop = true;
            ui()->openGemShop();
            reach("the gem shop");
            input_.note("set-up: the gem shop opened as the salesman's yes opens it");
            return;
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
            return;
        }
        if (setUps_.pickaxes && !done_.pickaxes && free) {
            // Three pickaxes in the hotkey bar's third slot (key 3): a tile choice a key arms.
            for (const auto& data : game::ItemData::CONSUMABLES)
                if (data->specialType == game::ItemData::SPECIAL_PICKAXE) {
                    done_.pickaxes = true;
                    auto item = GameData::addItem(runtime::make<game::Item>(data), 3);
                    if (auto bar = ui()->hotkeys.cast<game::HotkeyWindow>(); bar && bar->slots.size() > 2)
                        bar->slots[2]->setItem(item);
                    input_.note("set-up: three pickaxes, in hotkey 3");
                    break;
                }
        }
        if (setUps_.transmute && !done_.transmute && onFloor) {
            // The Transmute spell in the hotkey bar's fourth slot (key 4), and the MP for it: in the
            // dungeon its click opens the special item's window.
            for (const auto& data : game::ItemData::ALL_ITEMS)
                if (data->specialType == game::ItemData::SPECIAL_TRANSMUTATION) {
                    done_.transmute = true;
                    auto item = GameData::addItem(runtime::make<game::Item>(data), 1);
                    if (auto bar = ui()->hotkeys; bar && bar->slots.size() > 3) bar->slots[3]->setItem(item);
                    GameData::maxMP = std::max(GameData::maxMP, 500);
                    GameData::mp = GameData::maxMP;
                    ui()->updateHPMPExp();
                    input_.note("set-up: the Transmute spell in hotkey 4, MP for it");
                    break;
                }
        }
        if (setUps_.desk && !done_.desk && onFloor && release_ == 0 && !double_ && played_ > setUps_.from + 300 && deskBeside())
            return;
        if (setUps_.answers && answersMade_ < 3 && free && release_ == 0 && played_ > answersMadeAt_ + 900 &&
            played_ > setUps_.from + 400) {
            // A character whose speech offers answers (a keeper's Talk and Shop), as a step into him
            // starts it: its answers are pressed, or their keys tapped, as they slide apart.
            runtime::Ref<game::NPC> speaker;
            for (const auto& o : m->mapData->tileObjects)
                if (auto npc = o.cast<game::NPC>(); npc && npc->npcData && !npc->npcData->decor && o != m->townGuard)
                    for (const auto& speech : npc->npcData->speechDatas)
                        if (!speech->option1Text.isNull()) speaker = npc;
            answersMadeAt_ = played_;
            if (speaker) {
                ++answersMade_;
                speaker->activate();
                input_.note("set-up: a character's speech with answers, as a step into him starts it");
                return;
            }
        }
        if (setUps_.messages && !done_.messages && free && release_ == 0 && played_ > setUps_.from + 200) {
            // Hints one after another, as the game gives several that come at once: each waits
            // for the one before it and is handed over under the same cover. (Those of no window
            // of their own: the shop's, the museum's and the crafting tab's are owned by them.)
            done_.messages = true;
            using M = game::MessageWindow;
            std::vector<runtime::Ref<M>> hints = {M::WIN_BATTLE_SPEED(), M::WIN_ENEMY_DETAILS(), M::WIN_RUN_AWAY(),
                                                  M::WIN_NEW_SHOP(),     M::WIN_LOW_HEALTH(),    M::WIN_WINGS()};
            std::shuffle(hints.begin(), hints.end(), seriesRandom_);
            const int count = spick(3, 6);
            for (int i = 0; i < count; ++i) ui()->openMessageWin(hints[static_cast<std::size_t>(i)]);
            input_.note("set-up: " + std::to_string(count) + " hints one after another, as the game gives them");
            startSeries(Aim::Messages, spick(0, 20));
            return;
        }
        if (setUps_.levels && !done_.levels && onFloor && release_ == 0 && scenario_ == 0 && played_ > setUps_.from + 100) {
            // The experience of several levels at once, as a battle's end gives it: the ring comes
            // back in place for each.
            done_.levels = true;
            const int levels = spick(2, 5), base = GameData::level;
            long long need = 0;
            double next = GameData::nextLevelAt;
            for (int i = 0; i < levels; ++i) {
                need += static_cast<long long>(next);
                next = std::min(std::trunc(next * GameData::EXP_CURVE) + 20, static_cast<double>(INT_MAX));
            }
            GameData::exp = static_cast<int>(std::min<long long>(need, INT_MAX));
            GameData::checkForLevelUp();
            ui()->updateHPMPExp();
            input_.note("set-up: the experience of " + std::to_string(levels) + " levels");
            startSeries(Aim::Ring, spick(0, 30), base);
            return;
        }
        if (setUps_.museum && !done_.museum && inTown && played_ > setUps_.from + 300) {
            // The museum's first visit, opened as its door opens it, its hint not seen yet.
            done_.museum = true;
            hintNotSeen(game::MessageWindow::ID_MUSEUM);
            ui()->openMuseum();
            reach("the museum's first visit");
            input_.note("set-up: the museum opened as its door opens it, first visit");
            return;
        }
        if (setUps_.shop && !done_.shop && inTown && played_ > setUps_.from + 900) {
            // The first shop, opened as the keeper's "Shop" opens it, its hint not seen yet.
            done_.shop = true;
            hintNotSeen(game::MessageWindow::ID_LOTSA_ITEMS);
            ui()->openShop();
            reach("the first shop");
            input_.note("set-up: the shop opened as its keeper's Shop opens it, first visit");
            return;
        }
        if (setUps_.skillTree && !done_.skillTree && free && played_ > setUps_.from + 700) {
            // The skill tree, opened as "Skill Points Available!" opens it.
            done_.skillTree = true;
            ui()->openSkillTree();
            input_.note("set-up: the skill tree opened as the skill points' button opens it");
            return;
        }
        if (setUps_.diary && !done_.diary && inTown && played_ > setUps_.from + 500) {
            // A diary entry, opened as the diary on the house's table opens it.
            done_.diary = true;
            ui()->showDiaryEntry();
            input_.note("set-up: the diary opened as its table opens it");
            return;
        }
        if (setUps_.exitToTitle && !done_.exitToTitle && free && release_ == 0 && scenario_ == 0 &&
            played_ > setUps_.from + 1500) {
            // Exit To Title as a player gives it (Escape, the settings tab, Exit To Title, Yes);
            // Options is clicked within 9 frames of the title's return.
            done_.exitToTitle = true;
            scenario_ = 10;
            scenarioFrames_ = 0;
            nextCheck_ = std::max(nextCheck_, 700);
            input_.note("set-up: Exit To Title by input, then Options at once");
            return;
        }
        if (setUps_.leave && !done_.leave && free && release_ == 0 && scenario_ == 0 && leave_ == Leave::None &&
            played_ > setUps_.from + 400 && leaveSetUp())
            return;
        if (setUps_.beside && !done_.beside && onFloor && release_ == 0 && played_ > setUps_.from + 200) {
            // What the skill points are clicked beside, on a free cell next to the hero, and the
            // experience of a level (its ring opens; the scenario answers it).
            static constexpr std::tuple<SDL_Keycode, int, int> DIRS[] = {
                {SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_UP, 0, -1}};
            for (auto [key, dx, dy] : DIRS) {
                game::Tile* t = m->mapData->tileAt(m->hero->lev_x + dx, m->hero->lev_y + dy);
                if (!t || t->wall || t->hole || t->hidden || t->fakeWall || t->tObj) continue;
                // No stairs beside stairs: a floor never has them, and each No of one's question
                // would step the hero onto the other.
                auto stairsBeside = [m](const game::Tile& at) {
                    for (auto [ex, ey] : {std::pair{-1, 0}, {1, 0}, {0, 1}, {0, -1}}) {
                        const game::Tile* n = m->mapData->tileAt(at.lev_x + ex, at.lev_y + ey);
                        if (n && n->tObj && n->tObj->objType == game::TileObject::TYPE_STAIRS) return true;
                    }
                    return false;
                };
                if (setUps_.besideKind == 0 && stairsBeside(*t)) continue;
                runtime::Ref<game::TileObject> object;
                switch (setUps_.besideKind) {
                    case 0: object = runtime::make<game::Stairs>(t); break;
                    case 1: object = runtime::make<game::StatGem>(t, game::StatGem::TYPE_CHOOSE); break;
                    case 2: {
                        auto bat = runtime::make<game::Monster>(t, 100);
                        bat->data = runtime::make<game::MonsterData>(*bat->data);
                        bat->data->exp = bat->data->gold = 1;
                        bat->hp = 1;
                        object = bat;
                        break;
                    }
                    default: object = runtime::make<game::Forge>(t); break;
                }
                t->tObj = object;
                m->mapData->tileObjects.push_back(object);
                m->addToObjectRow(t->lev_y, object);
                done_.beside = true;
                besideKey_ = key;
                GameData::exp = GameData::nextLevelAt;
                GameData::checkForLevelUp();
                scenario_ = 1;
                scenarioFrames_ = 0;
                nextCheck_ = std::max(nextCheck_, 500);
                input_.note(std::string("set-up: ") + BESIDE[setUps_.besideKind] + " beside the hero, a level's experience");
                return;
            }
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
                hintNotSeen(game::MessageWindow::ID_WINGS);
                hintNotSeen(game::MessageWindow::ID_LOW_HEALTH);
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

    // A secret room's desk put on a free cell beside the hero, as a floor's build puts one, and
    // double-clicked: the step towards it opens the diary. False while no cell is free.
    bool deskBeside() {
        auto* m = map();
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, 1}, {0, -1}}) {
            game::Tile* t = m->mapData->tileAt(m->hero->lev_x + dx, m->hero->lev_y + dy);
            if (!t || t->wall || t->hole || t->hidden || t->fakeWall || t->tObj) continue;
            auto desk = game::SpecialFloors(*m->mapData).makeDesk(t);
            t->tObj = desk;
            m->mapData->tileObjects.push_back(desk);
            m->addToObjectRow(t->lev_y, desk);
            desk->mapState = m;
            desk->activationFunction = [m](game::TileObject&) { m->activateDiary(); };
            done_.desk = true;
            input_.note("set-up: a desk beside the hero at " + std::to_string(t->lev_x) + "," + std::to_string(t->lev_y));
            doubleOn(testing_game::cellOnStage(t->lev_x, t->lev_y), "the diary's desk", "on the diary's desk");
            return true;
        }
        return false;
    }

    // Leaving the run with something of the floor up (LEAVE_OVER[]): a speech made by a direct
    // call as its trigger makes it, a walk begun by a click, or nothing; the leaving itself comes by
    // input (leaveRun). False while its moment has not come.
    bool leaveSetUp() {
        auto* m = map();
        const int over = setUps_.leaveOver;
        runtime::Ref<game::NPC> speaker;
        runtime::Ref<game::TileObject> column;
        if (over == 0 && (GameData::inCave || !m->townGuard.cast<game::NPC>())) return false;
        if (over == 1) {
            if (GameData::inCave) return false;
            for (const auto& o : m->mapData->tileObjects)
                if (auto npc = o.cast<game::NPC>(); npc && npc->npcData && !npc->npcData->decor && o != m->townGuard)
                    speaker = npc;
            if (!speaker) return false;
        }
        if (over == 2) {
            if (!GameData::inCave || GameData::currentFloor != 80 || m->sorcererPhase != 0 || !m->mapData->sorcererNPC)
                return false;
            for (const auto& o : m->mapData->tileObjects)
                if (o->objType == game::TileObject::TYPE_SORCEROR_TRIGGER_1) column = o;
            if (!column) return false;
        }
        done_.leave = true;
        leaveFrames_ = 0;
        nextCheck_ = std::max(nextCheck_, 1600);
        leave_ = Leave::OpenMenu;
        switch (over) {
            case 0:
                GameData::setSwitch(game::SWITCH::GUARD_FIRST_STOPPED, false);
                m->guardStop();
                input_.note("set-up: the guard's first stop, as his post tile starts it");
                break;
            case 1:
                speaker->activate();
                input_.note("set-up: a character's speech, as a step into him starts it");
                break;
            case 2:
                m->sorcerorFirstTrigger(*column);
                input_.note("set-up: the sorcerer's first column speech, as its trigger starts it");
                break;
            case 3: {
                // A walk of 5 to 9 steps, as a click on its end starts it.
                std::vector<game::Tile*> ends;
                for (int dy = -6; dy <= 6; ++dy)
                    for (int dx = -8; dx <= 8; ++dx) {
                        game::Tile* t = m->mapData->tileAt(m->hero->lev_x + dx, m->hero->lev_y + dy);
                        if (!t || t->hole || t->hidden || t->tObj || !t->isAGoodPath()) continue;
                        const auto way = testing_game::wayTo(t);
                        if (way.size() >= 6 && way.size() <= 10) ends.push_back(t);
                    }
                if (!ends.empty()) {
                    game::Tile* end = ends[static_cast<std::size_t>(pick(0, static_cast<int>(ends.size()) - 1))];
                    m->tryToMoveToTile(end);
                    input_.note("set-up: a walk to " + std::to_string(end->lev_x) + "," + std::to_string(end->lev_y) +
                                ", as a click there starts it");
                } else {
                    reach("no walk of 5 to 9 steps to leave the run in");
                }
                leave_ = Leave::Walking;
                break;
            }
            default: input_.note("set-up: the run left from plain play"); break;
        }
        return true;
    }

    // The run left by the settings tab with what the set-up put up: the menu opened (by its items
    // button or Escape), the settings tab, Exit To Title or Quit Run, Yes; in the black fade a
    // resize and an arrow held; after Exit To Title, Play and the same slot.
    void leaveRun() {
        auto& u = *ui();
        auto* m = map();
        ++leaveFrames_;
        ++leaveStep_;
        auto next = [&](Leave state) {
            leave_ = state;
            leaveStep_ = 0;
        };
        auto giveUp = [&](const std::string& why) {
            input_.note("leaving the run given up: " + why);
            next(Leave::None);
        };
        if (leaveFrames_ > 1800) {
            giveUp("it took 1800 frames");
            return;
        }
        switch (leave_) {
            case Leave::None: break;
            case Leave::Walking:
                if (!m || atTitle()) return giveUp("no map");
                if (m->moving && m->movePath.size() >= 2) {
                    next(Leave::OpenMenu);
                } else if (leaveStep_ > 40) {
                    reach("no walk under way to leave the run in (moving " + std::to_string(m->moving) + ", " +
                          std::to_string(m->movePath.size()) + " steps to go, finding a path " + std::to_string(m->findingPath) + ")");
                    next(Leave::OpenMenu);
                }
                break;
            case Leave::OpenMenu: {
                if (!m || atTitle()) return giveUp("no map");
                leaveWhat_ = m->currentSpeech ? (setUps_.leaveOver < 3 ? LEAVE_OVER[setUps_.leaveOver] : "a speech")
                             : (m->moving || !m->movePath.empty()) ? "a walk"
                                                                   : "plain play";
                if (setUps_.leaveByItems) {
                    if (clickObject(u.itemsButton, "on the items button (to leave the run)")) next(Leave::Settings);
                    else if (leaveStep_ > 60) giveUp("the items button not shown");
                } else {
                    if (release_ > 0) input_.keyUp(held_);
                    held_ = SDLK_ESCAPE;
                    release_ = 2;
                    input_.keyDown(held_);
                    next(Leave::Settings);
                }
                break;
            }
            case Leave::Settings:
                if (u.menuOpen) {
                    // The settings tab by a direct call: its tab button is a picture the play does not tell.
                    u.openWindow(game::UI::WIN_SETTINGS);
                    input_.note("the settings tab opened as its tab button opens it");
                    next(Leave::Choose);
                } else if (leaveStep_ > 60) {
                    giveUp("the menu did not open");
                }
                break;
            case Leave::Choose: {
                if (!u.menuOpen) return giveUp("the menu closed");
                leavingQuit_ = setUps_.leaveQuit && u.quitButton && !u.quitButton->disabled;
                const auto& button = leavingQuit_ ? u.quitButton : u.settingsExitButton;
                if (button && clickObject(button, leavingQuit_ ? "on Quit Run" : "on Exit To Title")) next(Leave::Answer);
                else if (leaveStep_ > 60) giveUp("no Exit To Title nor Quit Run shown");
                break;
            }
            case Leave::Answer:
                if (u.yesNoWinOpen && (u.yesNoWin == u.exitYesNoWin || u.yesNoWin == u.quitYesNoWin) &&
                    u.yesNoWin->get_alpha() >= 1) {
                    if (auto yes = buttonOf(u.yesNoWin, {"Yes"})) {
                        input_.click(static_cast<int>(yes->x), static_cast<int>(yes->y), "(Yes to leave the run)");
                        reach(std::string(leavingQuit_ ? "Quit Run" : "Exit To Title") + " over " + leaveWhat_);
                        resizeIn_ = setUps_.leaveResize ? pick(1, 6) : -1;
                        noticeIn_ = -1;
                        arrowIn_ = setUps_.leaveArrow ? pick(1, 8) : -1;
                        next(Leave::Fade);
                    }
                } else if (leaveStep_ > 90) {
                    giveUp("the question did not come");
                }
                break;
            case Leave::Fade: {
                const std::string fade = leavingQuit_ ? "the quit fade" : "the exit fade";
                if (leaveStep_ == resizeIn_) {
                    resize("in " + fade);
                    reach("a resize in " + fade);
                    noticeIn_ = leaveStep_ + pick(2, 6);
                }
                // The notice clicked while the black still fades in: the screen is laid out again.
                if (leaveStep_ == noticeIn_ && u.resizeScreenOpen) {
                    auto stage = framework::Lib::get_stage();
                    input_.click(static_cast<int>(stage->get_stageWidth() / 2), static_cast<int>(stage->get_stageHeight() / 2),
                                 "(the resize notice in " + fade + ")");
                    reach("the resize notice clicked in " + fade);
                }
                if (leaveStep_ == arrowIn_) {
                    static constexpr SDL_Keycode ARROWS[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
                    if (release_ > 0) input_.keyUp(held_);
                    held_ = ARROWS[pick(0, 3)];
                    release_ = 45;
                    input_.keyDown(held_);
                    reach("an arrow held in " + fade);
                }
                if (leaveStep_ > 12 && !G::disableMenu.heldBy(Holder::QuitOrExit))
                    next(leavingQuit_ ? Leave::None : Leave::Title);
                break;
            }
            case Leave::Title:
                // The notice a resize left is clicked first; then Play.
                if (u.resizeScreenOpen) {
                    if (leaveStep_ % 20 == 0) {
                        auto stage = framework::Lib::get_stage();
                        input_.click(static_cast<int>(stage->get_stageWidth() / 2), static_cast<int>(stage->get_stageHeight() / 2),
                                     "(the resize notice at the title)");
                    }
                } else if (plainTitle() && release_ == 0 && clickObject(u.startButton, "(Play, to take the run up again)")) {
                    next(Leave::Slot);
                } else if (leaveStep_ > 900) {
                    giveUp("no plain title");
                }
                break;
            case Leave::Slot: {
                const auto slot = static_cast<std::size_t>(std::max(0, GameData::currentSlot));
                if (u.slotWinOpen && u.slotWindow && testing_game::shownFully(u.slotWindow) &&
                    slot < u.slotWindow->slotButtons.size()) {
                    if (clickObject(u.slotWindow->slotButtons[slot], "(the same slot, to take the run up again)")) {
                        reach("the same slot taken up after Exit To Title");
                        next(Leave::None);
                    }
                } else if (leaveStep_ > 300) {
                    giveUp("the slots did not open");
                }
                break;
            }
        }
    }

    // In the frame the exit fade's black completes the title's buttons are up, not yet drawn: a
    // click where the title's Exit stands now (and Escape or I with it) reaches the game before the
    // player has seen them. Watched every frame, whatever else the play does in it.
    void clickAsBlackCompletes() {
        auto& u = *ui();
        if (leave_ != Leave::Fade || leavingQuit_ || !setUps_.leaveClick) return;
        if (G::disableMenu.heldBy(Holder::QuitOrExit)) {
            blackHeld_ = true;
            return;
        }
        if (!blackHeld_) return;
        blackHeld_ = false;
        if (!u.exitButton || !onStage(u.exitButton)) return;
        const auto at = testing_game::centreOnStage(u.exitButton, u.exitButton->buttonWidth, u.exitButton->buttonHeight);
        // (A press still held keeps the hand: no click now.)
        if (input_.holding()) return;
        if (release_ > 0) input_.keyUp(held_);
        held_ = pick(0, 1) ? SDLK_ESCAPE : SDLK_i;
        release_ = 2;
        input_.keyDown(held_);
        input_.click(static_cast<int>(at.x), static_cast<int>(at.y),
                     "where the title's Exit stands, in the frame the exit fade's black completes");
        reach("a key and a click on the title's Exit as the black completes");
        unseenClickAt_ = played_;
    }


    // Escape or I over the start-floor choice, 0 to 20 frames after it is fully in, twice a seed.
    bool choiceKeys() {
        auto& u = *ui();
        const auto& choice = u.chooseFloorWin_;
        if (!setUps_.floorChoiceKeys || choiceKeys_ >= 2 || release_ > 0 || !choice || !onStage(choice) ||
            !takesPointer(choice) || !testing_game::shownFully(choice)) {
            if (!choice || !onStage(choice)) choiceKeyAt_ = -1;
            return false;
        }
        guided_ = 0;
        if (choiceKeyAt_ < 0) choiceKeyAt_ = played_ + pick(0, 20);
        if (played_ < choiceKeyAt_) return true;
        choiceKeyAt_ = -1;
        ++choiceKeys_;
        held_ = pick(0, 1) ? SDLK_ESCAPE : SDLK_i;
        release_ = 2;
        input_.keyDown(held_);
        reach(std::string(held_ == SDLK_ESCAPE ? "Escape" : "I") + " over the start-floor choice");
        return true;
    }

    // In the shop, a piece of equipment of the stock selected and its Compare clicked, three times a seed.
    bool shopCompare() {
        auto& u = *ui();
        auto shop = u.shop_;
        if (!setUps_.shopCompare || compares_ >= 3 || !u.shopOpen || !shop || u.compareOpen || u.messageWinOpen ||
            u.resizeScreenOpen || !testing_game::shownFully(shop) || !takesPointer(shop) || pick(0, 3) != 0)
            return false;
        const auto& details = shop->itemDetails;
        if (shop->shopItemSelected && details && details->item && details->item->data->slot != -1 && details->compareButton &&
            clickObject(details->compareButton, "on the shop's Compare")) {
            ++compares_;
            reach("the shop's Compare");
            return true;
        }
        if (!shop->shopScroller) return false;
        auto stage = framework::Lib::get_stage();
        for (const auto& entry : shop->shopScroller->currentItems) {
            auto icon = entry.cast<game::ItemIcon>();
            if (!icon || !icon->item || icon->item->data->slot == -1 || !onStage(icon) || !shownChain(icon)) continue;
            const auto p = testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
            if (p.x < 0 || p.y < 0 || p.x >= stage->get_stageWidth() || p.y >= stage->get_stageHeight()) continue;
            input_.click(static_cast<int>(p.x), static_cast<int>(p.y), "on a piece of equipment in the shop's stock");
            return true;
        }
        return false;
    }

    // In the shop, Quick Sell Junk clicked (two pieces of equipment in the inventory first, so that
    // its list has some), then over the junk window Escape, I, Sell Junk, Cancel, an item of its
    // list, a click beside it, the shop's Back under it, a resize, or Escape with a click on the
    // shop's Buy One in the same frame; ten turns a seed.
    bool junk() {
        auto& u = *ui();
        auto shop = u.shop_;
        if (!setUps_.junk || junkTurns_ >= 10 || !u.shopOpen || !shop || u.compareOpen || u.messageWinOpen ||
            u.resizeScreenOpen || release_ > 0 || !testing_game::shownFully(shop) || pick(0, 2) != 0)
            return false;
        if (!shop->junkWindowOpen) {
            if (!takesPointer(shop)) return false;
            if (!junkStocked_) {
                junkStocked_ = true;
                for (const auto* kind : {&game::ItemData::WEAPONS, &game::ItemData::HELMETS})
                    if (!kind->empty()) GameData::addItem(runtime::make<game::Item>(kind->front()), 1);
                if (auto inventory = u.inventory()) inventory->updateItems();
                input_.note("set-up: two pieces of equipment in the inventory, junk to sell");
            }
            if (!clickObject(shop->sellJunkButton, "on the shop's Quick Sell Junk")) return false;
            ++junkTurns_;
            return true;
        }
        const auto& window = shop->junkWindow;
        if (!window || !onStage(window) || !shownChain(window) || !takesPointer(window)) return false;
        reach("the junk window");
        ++junkTurns_;
        auto key = [&](SDL_Keycode k) {
            held_ = k;
            release_ = 2;
            input_.keyDown(held_);
        };
        switch (pick(0, 8)) {
            case 0:
                key(SDLK_ESCAPE);
                reach("Escape over the junk window");
                break;
            case 1:
                key(SDLK_i);
                reach("I over the junk window");
                break;
            case 2:
                if (clickObject(shop->junkSellButton, "on the junk window's Sell Junk")) reach("Sell Junk");
                break;
            case 3:
                if (clickObject(shop->junkCancelButton, "on the junk window's Cancel")) reach("the junk window's Cancel");
                break;
            case 4:
                if (shop->junkScroller)
                    for (const auto& entry : shop->junkScroller->currentItems)
                        if (onStage(entry) && shownChain(entry)) {
                            const auto p = testing_game::centreOnStage(entry, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
                            clickAt(p, "on an item of the junk list", pick(0, 1) == 0);
                            reach("an item of the junk list clicked");
                            break;
                        }
                break;
            case 5: {
                // Beside the window, over the shop under its tint.
                const auto top = testing_game::centreOnStage(window, window->get_width(), 0);
                if (top.y > 20) {
                    clickAt(pickPoint(10, static_cast<int>(framework::Lib::get_stage()->get_stageWidth()) - 10, 5,
                                      static_cast<int>(top.y) - 5),
                            "beside the junk window", false);
                    reach("a click beside the junk window");
                }
                break;
            }
            case 6:
                if (clickObject(shop->backButton, "on the shop's Back under the junk window"))
                    reach("the shop's Back under the junk window");
                break;
            case 7:
                resize("");
                reach("a resize over the junk window");
                break;
            default:
                key(SDLK_ESCAPE);
                if (clickObject(shop->buyOneButton, "on the shop's Buy One, with Escape in the same frame")) {
                    reach("Escape and a click on Buy One over the junk window");
                    noWalkAfterShopPress();
                }
        }
        return true;
    }

    // Now and then Escape or I and a click on a shown button in the same frame; over the shop, on
    // its Buy One.
    bool keyAndClick() {
        // (Not amid taps towards a goal: their presses would walk the hero themselves.)
        if (release_ > 0 || guided_ > 0 || pick(0, 199) != 0) return false;
        auto& u = *ui();
        std::optional<Shown> target;
        if (u.shopOpen && u.shop_ && u.shop_->buyOneButton && onStage(u.shop_->buyOneButton) && shownChain(u.shop_->buyOneButton))
            target = Shown{testing_game::centreOnStage(u.shop_->buyOneButton, u.shop_->buyOneButton->buttonWidth,
                                                       u.shop_->buyOneButton->buttonHeight),
                           "Buy One", u.shop_->buyOneButton};
        if (!target) {
            const auto buttons = buttonsOnStage();
            if (buttons.empty()) return false;
            target = buttons[static_cast<std::size_t>(pick(0, static_cast<int>(buttons.size()) - 1))];
        }
        if (onExitButton(target->at)) return false;
        held_ = pick(0, 1) ? SDLK_ESCAPE : SDLK_i;
        release_ = 2;
        input_.keyDown(held_);
        clickAt(target->at, "on button '" + target->caption + "' with " + SDL_GetKeyName(held_) + " in the same frame", false);
        // What the click does (a Yes, a Close) closes windows too: the key's own escape check is
        // left out.
        std::erase_if(expects_, [this](const Expect& e) {
            return e.given == played_ && (e.invariant == "escape" || e.invariant == "title-escape" || e.invariant == "unseen-key");
        });
        reach(target->caption == "Buy One" ? "a key and a click on the shop's Buy One in one frame" : "a key and a click in one frame");
        if (target->caption == "Buy One") noWalkAfterShopPress();
        return true;
    }

    // A press on the shop's Buy One goes to the shop it was given over, whatever the key in its
    // frame closes: no walk starts towards the cell under the pointer (a walk asked before the shop
    // opened goes on when it closes, towards its own end).
    void noWalkAfterShopPress() {
        auto* m = map();
        auto button = ui() && ui()->shop_ ? ui()->shop_->buyOneButton : nullptr;
        if (!m || !m->hero || !m->mapCanvas || !button || m->moving || !m->movePath.empty() || guided_ > 0) return;
        const auto at = testing_game::centreOnStage(button, button->buttonWidth, button->buttonHeight);
        const auto local = m->mapCanvas->globalToLocal(runtime::make<framework::Point>(at.x, at.y));
        const int cellX = static_cast<int>(std::floor(local->x / game::C::TILE_SIZE));
        const int cellY = static_cast<int>(std::floor(local->y / game::C::TILE_SIZE));
        expect(0, 10, "click-through", "a press on the shop's Buy One, with a key in its frame, walked the hero towards the cell under it", [cellX, cellY] {
            auto* m = map();
            if (!m || m->movePath.empty()) return true;
            const auto& end = m->movePath.back();
            return static_cast<int>(end->x) != cellX || static_cast<int>(end->y) != cellY;
        }, true);
    }

    // ---- series of quick clicks on what stands on the screen ----

    // 3 to 6 clicks within a second, each aimed where its target stands as it is given (a window
    // coming in, a choice flying out): those that land on the target standing whole each act once,
    // those that land on it in its entrance act on nothing. What the game did is counted: messages
    // closed, purchases, skill nodes bought, floors gone down, levels chosen.
    enum class Aim { Messages, BuyOne, Gem, SkillNode, StairsYes, Ring };
    static constexpr const char* AIMS[] = {"the OK of a chain of messages", "the shop's Buy One", "a gem of the gem shop",
                                           "a skill node", "the stairs' Yes", "the level-up ring's choices"};
    static constexpr const char* DONE[] = {"messages closed", "purchases", "gems bought", "nodes bought", "floors gone down",
                                           "levels chosen"};
    struct Series {
        Aim aim = Aim::Messages;
        std::vector<int> at, holds;  // the frames its presses go down, and how long each is held
        int given = 0, settleUntil = -1, gem = 0;
        runtime::Ref<game::SkillNode> node;
        // What the last click was aimed at, and where.
        runtime::Ref<framework::DisplayObject> aimed;
        framework::Point where;
        bool placed = false;
        // Clicks that landed on the target standing whole and in its entrance; what the whole ones
        // owe, and what those the play does not judge would.
        int whole = 0, entrance = 0, owed = 0, maybe = 0;
        // What the game did, counted frame by frame from where it stood at the start.
        int done = 0, gold = 0, level = 0, floor = 0;
        bool messageOpen = false, nodeBought = false;
    };

    int spick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(seriesRandom_); }

    void startSeries(Aim aim, int firstIn, int level = GameData::level) {
        Series s;
        s.aim = aim;
        // (Quick presses, 5 to 7 frames, each 2 or more frames after the one before comes up.)
        const int n = spick(3, 6), room = 58 / (n - 1);
        for (int i = 0, t = played_ + firstIn; i < n; ++i) {
            s.at.push_back(t);
            s.holds.push_back(spick(5, 7));
            t += s.holds.back() + spick(2, std::max(2, room - s.holds.back()));
        }
        s.gold = GameData::gold;
        s.level = level;
        s.floor = GameData::currentFloor;
        s.messageOpen = ui()->messageWinOpen;
        guided_ = 0;
        ++seriesCount_[static_cast<int>(aim)];
        nextCheck_ = std::max(nextCheck_, firstIn + 60 + 900);
        input_.note("a series of " + std::to_string(n) + " clicks within a second on " + AIMS[static_cast<int>(aim)] + " from frame " +
                    std::to_string(s.at.front()));
        series_ = std::move(s);
    }

    // Where the series' target stands now, when it is shown.
    std::optional<Shown> seriesTarget() {
        auto& u = *ui();
        auto& s = *series_;
        auto stage = framework::Lib::get_stage();
        auto shownIn = [&](const runtime::Ref<framework::DisplayObjectContainer>& window, const char* caption) -> std::optional<Shown> {
            if (!window || !onStage(window) || !shownChain(window)) return std::nullopt;
            std::vector<Shown> out;
            shownButtons(window, out, stage->get_stageWidth(), stage->get_stageHeight());
            for (const auto& b : out)
                if (b.caption == caption) return b;
            return std::nullopt;
        };
        auto button = [&](const runtime::Ref<game::ButtonTemplate>& b, const std::string& caption) -> std::optional<Shown> {
            if (!b || !onStage(b) || !shownChain(b)) return std::nullopt;
            return Shown{testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight), caption, b};
        };
        switch (s.aim) {
            case Aim::Messages: return shownIn(u.messageWindow, "OK");
            case Aim::BuyOne: return u.shop_ ? button(u.shop_->buyOneButton, "Buy One") : std::nullopt;
            case Aim::Gem:
                if (u.gemShop_)
                    for (int i = 0; i < u.gemShop_->get_numChildren(); ++i)
                        if (auto b = u.gemShop_->getChildAt(i).cast<game::ButtonTemplate>(); b && b->get_name().str() == std::to_string(s.gem))
                            return button(b, "gem " + std::to_string(s.gem));
                return std::nullopt;
            case Aim::SkillNode:
                if (!s.node || !onStage(s.node) || !shownChain(s.node)) return std::nullopt;
                return Shown{testing_game::centreOnStage(s.node, s.node->nodeSize, s.node->nodeSize), "node", s.node};
            case Aim::StairsYes:
                if (!u.yesNoWinOpen || u.yesNoWin != game::YesNoWindow::STAIRS_CONFIRMATION) return std::nullopt;
                return shownIn(u.yesNoWin, "Yes");
            case Aim::Ring: {
                const auto& icons = u.levelUp().chooseIcons;
                if (!u.chooseMenuOpen || icons.empty()) return std::nullopt;
                auto b = icons[static_cast<std::size_t>(spick(0, static_cast<int>(icons.size()) - 1))];
                return button(b, "a stat");
            }
        }
        return std::nullopt;
    }

    // A click of the series heard on its way: on its target, standing whole or in its entrance, as
    // the player has seen it drawn; a whole one owes what the target does, by the game's state
    // before it.
    void seriesPress(const runtime::Ref<framework::DisplayObject>& target, Side side) {
        auto& s = *series_;
        // (A click on the ring lands on whichever of its choices stands under it.)
        bool on = s.aimed && isWithin(target, s.aimed);
        if (s.aim == Aim::Ring && ui())
            for (const auto& icon : ui()->levelUp().chooseIcons) on = on || isWithin(target, icon);
        if (!on) return;
        if (side == Side::Entrance) ++s.entrance;
        if (side != Side::Whole && side != Side::Unsure) return;
        // (One the play does not judge may or may not act: what it would owe is counted apart.)
        int& count = side == Side::Whole ? s.owed : s.maybe;
        if (side == Side::Whole) ++s.whole;
        auto& u = *ui();
        bool owes = false;
        switch (s.aim) {
            case Aim::Messages: owes = u.messageWinOpen; break;
            case Aim::BuyOne: {
                auto item = u.shop_ && u.shop_->itemDetails ? u.shop_->itemDetails->item : nullptr;
                owes = item && !u.shop_->buyOneButton->disabled && item->amount > 0 && GameData::gold >= item->data->value;
                break;
            }
            case Aim::Gem: {
                const int* price = game::UIGemShop::priceOf(s.gem);
                owes = price && GameData::gold >= *price;
                break;
            }
            case Aim::SkillNode:
                owes = u.skillTreeMenu && u.skillTreeMenu->selectedNode == s.node && !s.node->activated && s.node->enabled &&
                       GameData::skillPoints > 0;
                break;
            case Aim::StairsYes: owes = u.yesNoWinOpen && u.yesNoWin == game::YesNoWindow::STAIRS_CONFIRMATION; break;
            case Aim::Ring: owes = u.chooseMenuOpen && !u.chooseGem; break;
        }
        if (owes) ++count;
    }

    // What the game did, frame by frame.
    void countSeries() {
        auto& s = *series_;
        auto& u = *ui();
        switch (s.aim) {
            case Aim::Messages:
                if (s.messageOpen && !u.messageWinOpen) ++s.done;
                s.messageOpen = u.messageWinOpen;
                break;
            case Aim::BuyOne:
            case Aim::Gem:
                if (GameData::gold < s.gold) ++s.done;
                s.gold = GameData::gold;
                break;
            case Aim::SkillNode:
                if (s.node && s.node->activated && !s.nodeBought) ++s.done;
                s.nodeBought = s.node && s.node->activated;
                break;
            case Aim::StairsYes:
                if (GameData::currentFloor != s.floor) ++s.done;
                s.floor = GameData::currentFloor;
                break;
            case Aim::Ring: s.done = (GameData::level - s.level) - (u.chooseMenuOpen ? 1 : 0); break;
        }
    }

    // One frame of the series: its next click when its frame comes, then the count once the last
    // has had its effect (a floor change under way ends first).
    void seriesStep() {
        auto& s = *series_;
        const int n = static_cast<int>(s.at.size());
        const char* what = AIMS[static_cast<int>(s.aim)];
        if (s.given < n) {
            if (played_ < s.at[static_cast<std::size_t>(s.given)]) return;
            if (auto target = seriesTarget()) {
                s.aimed = target->object;
                s.where = target->at;
                s.placed = true;
            }
            ++s.given;
            auto stage = framework::Lib::get_stage();
            // (Where the target stood last when it is not shown now: where the player's eye left it.)
            if (s.placed && !onExitButton(s.where) && s.where.x >= 0 && s.where.y >= 0 && s.where.x < stage->get_stageWidth() &&
                s.where.y < stage->get_stageHeight())
                input_.click(static_cast<int>(s.where.x), static_cast<int>(s.where.y),
                             "(click " + std::to_string(s.given) + " of " + std::to_string(n) + " of a series on " + what + ")",
                             s.holds[static_cast<std::size_t>(s.given - 1)]);
            if (s.given == n) s.settleUntil = played_ + (s.aim == Aim::StairsYes ? 240 : 40);
            return;
        }
        auto* m = map();
        if (played_ < s.settleUntil ||
            (s.aim == Aim::StairsYes && m && (m->mapTransition || m->building) && played_ < s.settleUntil + 900))
            return;
        const std::string counts = std::to_string(s.whole) + " of " + std::to_string(n) + " clicks landed on it standing whole (" +
                                   std::to_string(s.owed) + " owing an effect, " + std::to_string(s.maybe) +
                                   " more that may), " + std::to_string(s.entrance) +
                                   " in its entrance; " + DONE[static_cast<int>(s.aim)] + ": " + std::to_string(s.done);
        if (s.done < s.owed || s.done > s.owed + s.maybe) {
            failAs("series", std::string("a series of clicks within a second on ") + what + ": " + counts);
            return;
        }
        reach(std::string("a series on ") + what + (s.whole && s.entrance ? " (whole and in its entrance)" : ""));
        input_.note("the series on " + std::string(what) + ": " + counts);
        series_.reset();
    }

    // A series begun now and then on what stands: Buy One in the shop (an item of its stock chosen
    // first), a gem of the gem shop, a skill node that can be bought, the stairs' Yes as its question
    // opens. The gold and the skill points they take are given as the seed's gold set-up gives gold.
    // None begins while a press of the play's is down: a tap towards the goal, held, would click
    // into the series (on the gem shop, a gem bought the series does not count).
    bool seriesStart() {
        auto& u = *ui();
        if (atTitle() || release_ > 0 || GameDriver::pressHeld() || doubleClick_ || double_ || played_ < quietUntil_ ||
            leave_ != Leave::None || scenario_ > 0 || u.resizeScreenOpen)
            return false;
        auto count = [&](Aim aim) { return seriesCount_[static_cast<int>(aim)]; };
        const bool stairs = u.yesNoWinOpen && u.yesNoWin == game::YesNoWindow::STAIRS_CONFIRMATION;
        if (!stairs) stairsSeen_ = false;
        if (stairs && !stairsSeen_) {
            stairsSeen_ = true;
            if (count(Aim::StairsYes) < 3 && spick(0, 1) == 0) {
                startSeries(Aim::StairsYes, spick(0, 8));
                return true;
            }
        }
        using W = game::HudWindow;
        auto shop = u.shop_;
        if (u.shopOpen && shop && GameWindows::entered(u, W::Shop) && !u.compareOpen && !u.messageWinOpen && !shop->junkWindowOpen &&
            takesPointer(shop) && count(Aim::BuyOne) < 3 && spick(0, 29) == 0) {
            auto item = shop->itemDetails ? shop->itemDetails->item : nullptr;
            if (shop->shopItemSelected && item && item->amount > 0) {
                if (GameData::gold < item->data->value * 8) {
                    GameData::gold += item->data->value * 8 + 100;
                    u.updateGold();
                    input_.note("set-up: gold for eight of the item chosen");
                }
                startSeries(Aim::BuyOne, 0);
                return true;
            }
            if (shop->shopScroller) {
                auto stage = framework::Lib::get_stage();
                for (const auto& entry : shop->shopScroller->currentItems) {
                    auto icon = entry.cast<game::ItemIcon>();
                    if (!icon || !icon->item || !onStage(icon) || !shownChain(icon)) continue;
                    const auto p = testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
                    if (p.x < 0 || p.y < 0 || p.x >= stage->get_stageWidth() || p.y >= stage->get_stageHeight()) continue;
                    input_.click(static_cast<int>(p.x), static_cast<int>(p.y), "on an item of the shop's stock");
                    return true;
                }
            }
        }
        if (u.gemShopOpen && u.gemShop_ && GameWindows::entered(u, W::GemShop) && !u.messageWinOpen && count(Aim::Gem) < 3 &&
            spick(0, 59) == 0) {
            const int gem = spick(0, 4);
            if (const int* price = game::UIGemShop::priceOf(gem); price && GameData::gold < *price * 25) {
                GameData::gold += *price * 25;
                u.updateGold();
                input_.note("set-up: gold for gems");
            }
            startSeries(Aim::Gem, 0);
            series_->gem = gem;
            return true;
        }
        auto tree = u.skillTreeMenu;
        if (u.skillTreeOpen && tree && !tree->building && !u.loadingScreenOpen && GameWindows::entered(u, W::SkillTree) &&
            count(Aim::SkillNode) < 3 && spick(0, 59) == 0) {
            auto stage = framework::Lib::get_stage();
            std::vector<runtime::Ref<game::SkillNode>> nodes;
            for (const auto& node : tree->nodes) {
                if (!node->enabled || node->activated || node->isCenter() || !onStage(node) || !shownChain(node)) continue;
                const auto at = testing_game::centreOnStage(node, node->nodeSize, node->nodeSize);
                if (at.x > 40 && at.x < stage->get_stageWidth() - 40 && at.y > 100 && at.y < stage->get_stageHeight() - 60)
                    nodes.push_back(node);
            }
            if (!nodes.empty()) {
                if (GameData::skillPoints < 2) {
                    GameData::skillPoints = 2;
                    tree->updateSkillPoints();
                    input_.note("set-up: two skill points");
                }
                startSeries(Aim::SkillNode, 0);
                series_->node = nodes[static_cast<std::size_t>(spick(0, static_cast<int>(nodes.size()) - 1))];
                return true;
            }
        }
        return false;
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
        if (release_ > 0 && --release_ == 0) input_.keyUp(held_);
        // (A press held comes up before anything else is given.)
        if (input_.holding()) {
            input_.letGoWhenDue();
            return;
        }
        // A key the recovery gave is let go and answered first: an Escape that found its window
        // already gone opens the menu, and the check's own Escape would meet it.
        if (release_ == 0 && (atTitle() ? plainTitle() : plainPlay())) {
            mode_ = Mode::Probe;
            modeFrame_ = 0;
            probeStep_ = 0;
            probeTitle_ = atTitle();
            input_.note(atTitle() ? "plain title: Play must open the slots" : "plain play: Escape, Escape, an arrow");
            return;
        }
        if (modeFrame_ > RECOVER_BUDGET) {
            failAs("recover", "no way back to plain play in " + std::to_string(RECOVER_BUDGET) + " frames");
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
            // Not the Back of a window fading out (shut to the pointer): the click would land on
            // what lies under it (the title's Credits under the credits' Back).
            auto takesPointer = [](runtime::Ref<framework::DisplayObject> o) {
                for (auto p = o->get_parent(); p; p = p->get_parent())
                    if (!p->get_mouseChildren()) return false;
                return true;
            };
            for (const auto& b : buttonsOnStage())
                if ((b.caption == "Back" || b.caption == "Close" || b.caption == "Cancel") && takesPointer(b.object))
                    back = b.at;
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
        if (release_ > 0 && --release_ == 0) input_.keyUp(held_);
        // (A press held comes up before anything else is given.)
        if (input_.holding()) {
            input_.letGoWhenDue();
            return;
        }
        auto done = [&] {
            ++checks_;
            mode_ = Mode::Random;
            nextCheck_ = pick(CHECK_MIN, CHECK_MAX);
        };
        if (probeTitle_) {
            if (probeStep_ == 0) {
                // Pressed and let go a frame apart, Play must stand still between: the title's
                // buttons may still slide in. Put up at once (Exit To Title's black), they take a
                // press only once their entrance is over, as a player first sees them.
                if (tweenRunsOn(ui()->titleButtons) || ui()->hud().inEntrance(ui()->titleButtons.get())) return;
                auto b = ui()->startButton;
                const auto p = testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight);
                input_.click(static_cast<int>(p.x), static_cast<int>(p.y), "(Play)");
                probeStep_ = 1;
                modeFrame_ = 0;
            } else if (ui()->slotWinOpen) {
                reach("the title's slots");
                done();
            } else if (modeFrame_ > 60) {
                failAs("answers", "Play at the title did not open the slots in 60 frames");
            }
            return;
        }
        auto* m = map();
        if (!m || !m->hero) {
            failAs("answers", "the map went away during the answer check");
            return;
        }
        switch (probeStep_) {
            case 0:
                // The Escape is given in plain play as the game stands once it has had every input
                // given before the look: a tap let go in that frame walks the hero on its release,
                // and the step may end on a speech or a window, which would take the key. What came
                // is answered first.
                if (!plainPlay()) {
                    input_.note("plain play gone before the Escape: back to plain play");
                    mode_ = Mode::Recover;
                    modeFrame_ = 0;
                    break;
                }
                input_.keyDown(SDLK_ESCAPE);
                held_ = SDLK_ESCAPE;
                release_ = 2;
                probeStep_ = 1;
                modeFrame_ = 0;
                break;
            case 1:
                // Escape again once the player can have aimed at the menu: its entrance over (the
                // HUD fading in after the town's intro or a run's summary holds it up to a second).
                if (ui()->menuOpen && modeFrame_ > 20 && GameWindows::entered(*ui(), game::HudWindow::Menu)) {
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
                    failAs("answers", "Escape in plain play did not open the menu in 40 frames");
                } else if (modeFrame_ > 120) {
                    failAs("answers", "the menu Escape opened in plain play was still in its entrance after 120 frames");
                }
                break;
            case 2:
                if (!ui()->menuOpen && !G::pauseGame && modeFrame_ > 10) {
                    probeStep_ = 3;
                    modeFrame_ = 0;
                    startX_ = m->hero->lev_x;
                    startY_ = m->hero->lev_y;
                } else if (modeFrame_ > 40) {
                    failAs("answers", "Escape did not shut the menu in 40 frames");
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
                        failAs("answers", "no arrow walked the hero in plain play");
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
    std::mt19937 random_, wide_;
    std::deque<Action> log_;
    int frame_ = 0;
    int played_ = 0;
    Input input_;
    testing_game::FrameDigests digests_;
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
    int doubleX_ = 0, doubleY_ = 0, doubleAt_ = -1;
    bool wasDying_ = false, wasFlying_ = false;
    int twoQuestions_ = 0, effectsOverPlay_ = 0, deepest_ = -1;
    int menuUnpaused_ = 0, twoMessages_ = 0, gameAtTitle_ = 0, fellAt_ = -1, flewAt_ = -1;
    int coverTween_[3] = {0, 0, 0}, coverDark_[3] = {0, 0, 0};
    std::string failure_, reached_;
    // The window checks.
    Seen before_;
    std::vector<Expect> expects_;
    std::string pairText_, orphanText_;
    int pairFrames_ = 0, orphanFrames_ = 0, offScreen_ = 0;
    std::string strayPause_, undeclared_;
    int strayPauseFrames_ = 0, plainFrames_ = 0;
    // The window a resize came in, until the HUD is checked over plain play after it.
    std::string resizedInWindow_;
    std::set<std::string> resizedOnce_;
    bool stepInProgress_ = false, optionsAfterExit_ = false, resumePending_ = false;
    int foundShown_ = 0, noticeAt_ = -1;
    int quietUntil_ = 0, resizeAt_ = -1, optionsAt_ = -1;
    int scenario_ = 0, scenarioFrames_ = 0, gap_ = 0;
    // Leaving the run (leaveRun).
    enum class Leave { None, Walking, OpenMenu, Settings, Choose, Answer, Fade, Title, Slot };
    Leave leave_ = Leave::None;
    int leaveFrames_ = 0, leaveStep_ = 0, resizeIn_ = -1, arrowIn_ = -1, noticeIn_ = -1;
    bool leavingQuit_ = false, blackHeld_ = false;
    int unseenClickAt_ = -1;
    std::string leaveWhat_;
    int choiceKeys_ = 0, choiceKeyAt_ = -1, compares_ = 0, junkTurns_ = 0;
    bool junkStocked_ = false;
    SDL_Keycode besideKey_ = SDLK_UNKNOWN;
    runtime::Ref<game::MonsterData> droppedBy_;
    std::vector<int> oldDrops_, oldChances_;
    // A window's first drawn frame (by name, the window then drawn), whether it stood centred when
    // it first stood still, and the windows a resize came in.
    std::map<std::string, const void*> shownOnce_, resizedWhileOpen_;
    std::map<std::string, std::pair<const void*, bool>> centredAtOpen_;
    std::set<std::string> ignoredKinds_;
    // The windows a re-layout is checked on, from frame `from` once they stand still, until `until`.
    struct Placing {
        int from = -1, until = -1;
        std::vector<std::pair<std::string, const void*>> windows;
    };
    Placing placing_;
    // A double click on an opener: its second press at frame `second`, checked at `checkAt`.
    struct DoubleClick {
        int x = 0, y = 0, gap = 0, second = -1, checkAt = -1;
        // The game's time of each press's click, as the stage counts a double click by it.
        int firstAt = -1, secondAt = -1;
        // The first press's click closed a pair of clicks begun before it.
        Pairing firstPairing = Pairing::Alone;
        bool given = false;
        std::string opener, what;
        std::vector<std::pair<std::string, const void*>> before, opened;
    };
    std::optional<DoubleClick> double_;
    int hurrySlotUntil_ = -1, keyAt_ = -1, keyAtFirst_ = -1, leavingAt_ = -1, slotResizeAt_ = -1, slotNoticeAt_ = -1, runFromSlot_ = -1, titleOverRun_ = 0;
    std::string keyFor_, leavingWhat_;
    bool slotChosen_ = true, titleHeld_ = false;
    // The watch on every click the game gets, alive while this play is.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    runtime::Ref<runtime::Function> clickWatch_, pressWatch_, releaseWatch_, countWatch_;
    runtime::Ref<framework::Sprite> beforeTheFrame_;
    std::vector<Press> presses_;
    // The last press counted and the one before (the times of their down and click, where, and
    // their pairing), and the down of the press under way.
    struct PressSeen {
        int downAt = -1, clickAt = -1;
        double x = 0, y = 0;
        Pairing pairing = Pairing::Alone;
    };
    PressSeen lastPress_, previousPress_;
    Down down_;
    std::optional<Series> series_;
    int seriesCount_[6] = {};
    bool stairsSeen_ = false;
    std::mt19937 seriesRandom_;
    std::map<std::string, SeenDrawn> seen_;
    // The character's answers made by the set-up, the last frame one was tried, and the answers last
    // seen coming up, with the frame they are pressed at.
    int answersMade_ = 0, answersMadeAt_ = -10000, answersAt_ = -1;
    const void* answersSeen_ = nullptr;
    bool looked_ = false;
};

int envInt(const char* name, int otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : otherwise;
}

// The seeds CTest plays, and the frames of each: seeds whose play meets, within these frames, the
// museum's first visit, a click on the title's Play as it slides away, a hotkey and the hotkey
// editor clicked during the menu lock and double clicks on the items button and the hotkey
// editor's button (170); a resize in a slot's start and its notice's click, Escape and I over the
// start-floor choice, double clicks on the hotkey editor's button and a hotkey slot, a battle, a
// wings drop at low HP, the wings and the run summary (86); Exit To Title over the guard's first
// stop with a key and a click on the title's Exit as its black completes, a level-up and double
// clicks on the minimap and the hotkey editor's button (1); Quit Run from plain play with a resize,
// its notice's click and an arrow held in the quit fade, the found-item notice clicked during the
// bars, the shop's Compare and a key and a click on its Buy One in one frame, a level-up and
// Alt+Enter (50). Each also meets resizes in windows it opens, checked once they stand still (the
// menu, the museum, the gem shop, the diary, the shop and the hotkey editor in 170; the menu, the
// hotkey editor, the start-floor choice, the skill tree, the map and the diary in 86; the shop, the
// hotkey editor and the map in 1; the menu, the gem shop, the skill tree, the shop and the compare
// screen in 50), a key and a click in one frame and a key in a window's first frames. Each also has
// presses judged on both sides of a window's entrance (spent in it, acting once it stands whole);
// 86 meets series of clicks on a skill node, on the OKs of hints handed over one to the next and on
// the level-up ring come back for level after level, and an opener double click whose first press
// closed an earlier pair (as 1 and 50 do); 1 a series on the hints and on a skill node; 50 one on a
// gem of the gem shop.
constexpr unsigned CI_SEEDS[] = {170, 86, 1, 50};
constexpr int CI_FRAMES = 6000;

// Plays one seed in this process; the failure's text, or "".
std::string playSeed(unsigned seed, int frames) {
    setenv("MEDIA_NATIVE_FIXED_STEP", "1", 1);
    SavedEnv seedKept("GLV_SEED");
    setenv("GLV_SEED", std::to_string(seed).c_str(), 1);
    // GLV_WHOLE_PLAY_DIGESTS=<folder>: the seed's frames digested to <folder>/seed-<n>.frames (the
    // display list and the clocks, FrameDigests) and <folder>/seed-<n>.pixels (the back end's digest
    // of every frame's pixels).
    SavedEnv pixelsKept("MEDIA_NATIVE_FRAME_DIGEST");
    std::string digests;
    if (const char* folder = std::getenv("GLV_WHOLE_PLAY_DIGESTS"); folder && *folder) {
        const std::string base = std::string(folder) + "/seed-" + std::to_string(seed);
        digests = base + ".frames";
        std::remove((base + ".pixels").c_str());
        setenv("MEDIA_NATIVE_FRAME_DIGEST", (base + ".pixels").c_str(), 1);
    }
    // GLV_WHOLE_PLAY_FRAME_CHECK: the back end's counts of frames differing from the frame drawn whole.
    SavedEnv checkKept("MEDIA_NATIVE_FRAME_CHECK");
    const char* checking = std::getenv("GLV_WHOLE_PLAY_FRAME_CHECK");
    const std::string checkPath = ::testing::TempDir() + "whole-play-frame-check-" + std::to_string(seed) + ".txt";
    if (checking && *checking && std::string(checking) != "0") {
        std::remove(checkPath.c_str());
        setenv("MEDIA_NATIVE_FRAME_CHECK", checkPath.c_str(), 1);
    }
    GameDriver d("whole-play-" + std::to_string(seed));
    // GLV_WHOLE_PLAY_DUMP=<first>-<last>: those frames written out whole beside the digests.
    int dumpFirst = 0, dumpLast = -1;
    if (const char* range = std::getenv("GLV_WHOLE_PLAY_DUMP"); range && *range)
        std::sscanf(range, "%d-%d", &dumpFirst, &dumpLast);
    Options options{seed, frames, digests, dumpFirst, dumpLast};
    if (const char* window = std::getenv("GLV_WHOLE_PLAY_WINDOW"); window && *window &&
        (std::sscanf(window, "%dx%d", &options.width, &options.height) != 2 || options.width < 960 ||
         options.height < 540))
        return "GLV_WHOLE_PLAY_WINDOW=" + std::string(window) + " is not <width>x<height> of 960x540 or more";
    if (const char* gui = std::getenv("GLV_WHOLE_PLAY_GUI"); gui && *gui) {
        if (std::string(gui) != "large" && std::string(gui) != "small")
            return "GLV_WHOLE_PLAY_GUI=" + std::string(gui) + " is neither large nor small";
        options.large = std::string(gui) == "large";
    }
    if (options.width > 0 || !options.large)
        testing_game::fitTheScreen(d, options.width > 0 ? options.width : game::AppInfo::WIDTH,
                                   options.width > 0 ? options.height : game::AppInfo::HEIGHT, options.large);
    auto play = std::make_shared<WholePlay>(options);
    d.until("the whole game played", [play] { return play->frame(); }, {}, frames * 4 + 5000);
    const auto start = std::chrono::steady_clock::now();
    const std::string outcome = d.play();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    unsetenv("MEDIA_NATIVE_FIXED_STEP");
    std::string failure = !play->failure().empty() ? play->failure()
                          : outcome.empty()        ? std::string()
                                                   : "seed " + std::to_string(seed) + ", frame " +
                                                         std::to_string(play->played()) + ": " +
                                                         (play->endedBy().empty() ? outcome : play->endedBy()) + "\n" +
                                                         play->lastActions();
    std::string checked;
    if (checking && *checking && std::string(checking) != "0") {
        std::ifstream in(checkPath);
        std::string counts;
        std::getline(in, counts);
        unsigned long long checkedFrames = 0, differing = 0;
        if (std::sscanf(counts.c_str(), "frames %llu resumed %*u kept %*u differing %llu", &checkedFrames, &differing) != 2)
            counts = "no frame check counts";
        checked = "; frame check: " + counts;
        if (failure.empty() && (differing > 0 || checkedFrames == 0))
            failure = "seed " + std::to_string(seed) + ", frame " + std::to_string(play->played()) +
                      ": [frame-check] frames that differ from the frame drawn whole: " + counts + "\n" +
                      play->lastActions();
    }
    std::printf("[whole-play] seed %u: %d frames, %d answer checks, %.0f frames/s; set-ups: %s; reached: %s%s; %s\n", seed,
                play->played(), play->checks(), play->played() / std::max(seconds, 1e-3), play->setUps().text().c_str(),
                play->reached().c_str(), checked.c_str(), failure.empty() ? "answered throughout" : "FAILED");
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
