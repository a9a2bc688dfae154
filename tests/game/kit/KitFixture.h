#pragma once
// The widget kit over the real back end: the generated assets, the shared bitmaps, the palette
// and the fifteen fonts made fresh for each test, kit caches emptied, 60 frames per second.
// onStage runs steps on a real stage, one per frame. The clock is the fixed step's, from zero at
// each test: tweens advance a step a frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "framework/events/Event.h"
#include "framework/geom/Point.h"
#include "framework/geom/Rectangle.h"
#include "game/data/GameData.h"
#include "game/kit/BasicWindow.h"
#include "game/kit/Scale9BitmapSprite.h"
#include "game/kit/SpriteFont.h"
#include "game/kit/TextSprite.h"
#include "game/kit/UIColor.h"
#include "game/core/BMDCache.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "tween/Tweener.h"
#include "tween/actuators/SimpleActuator.h"
#include "tests/game/NativeInput.h"
#include "tests/game/kit/KitHooks.h"
#include "tests/support/FixedStepClock.h"
#include "tests/support/MainFrameRound.h"
#include "game/root/UI.h"
#include "game/root/GameWindows.h"
#include "game/root/UIHud.h"

class KitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FixedStepClock::restart();
        fakeHooks.emplace();
        // No UI root or locks left by an earlier play in this process.
        game::Game::ui = nullptr;
        game::G::pauseGame.clear();
        game::G::disableMenu.clear();
        game::Game::frameRate = 60;
        game::Game::mobile = false;
        game::G::frameCount = 0;
        game::TextSprite::STATIC_BMD_CACHE.clear();
        game::Scale9BitmapSprite::BUTTON_BMD_CACHE.clear();
        game::Scale9BitmapSprite::MAP_IDS.clear();
        game::Scale9BitmapSprite::mapPiecesCache.clear();
        game::SpriteFont::LAST_ID = 0;
        game::BMDCache::load();
        game::UIColor::createColors();
        // The palette start-up chooses; the UI root's equipment slots read it.
        game::GameData::uiColor = game::UIColor::DARK_PURPLE_GRAY;
        game::SpriteFont::createFonts();
    }

    void TearDown() override {
        tween::Tweener::reset();
        game::Game::ui = nullptr;
        game::Game::frameRate = 60;
        game::Game::mobile = false;
        fakeHooks.reset();
    }

    // The recording fakes answering the game's hooks until a test installs its own.
    std::optional<InstalledHooks> fakeHooks;

    // The screen and game area at w x h (no scaling), centred.
    static void gameArea(int w, int h) {
        game::Game::screenWidth = game::Game::gameWidth = w;
        game::Game::screenHeight = game::Game::gameHeight = h;
        game::Game::gameCenter = runtime::make<framework::Point>(w / 2, h / 2);
    }

    // Runs each step on its own frame of a real w x h stage, then closes it.
    // `keepTweens`: the tweens in flight before go on through the stage and after it.
    static void onStage(std::vector<std::function<void()>> steps, int w = 960, int h = 540, bool keepTweens = false) {
        std::size_t next = 0;
        auto onLoaded = runtime::Function::of([&] {
            framework::Lib::get_stage()->addEventListener("enterFrame", runtime::Function::of([&](runtime::Value) {
                if (next < steps.size()) steps[next++]();
                else framework::Lib::close();
            }));
        });
        MainFrameRound round(keepTweens);
        framework::Lib::create(onLoaded, w, h, 60, 0x000000, 0, "kit");
    }

    // Queues a real pointer event at (x, y) on the window: motion, or a left-button press or release.
    static void pointer(Uint32 type, int x, int y) { testing_game::pushPointer(type, x, y); }

    // A player's click at (x, y) on the window: the pointer moves there, goes down and comes up.
    static void clickScreenAt(int x, int y) {
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) pointer(type, x, y);
    }

    // Queues a real pointer event at the point (x, y) of `o`'s own space, where it stands on the stage.
    static void pointerOn(const runtime::Ref<framework::DisplayObject>& o, Uint32 type, double x, double y) {
        const auto at = o->localToGlobal(runtime::make<framework::Point>(x, y));
        pointer(type, static_cast<int>(at->x), static_cast<int>(at->y));
    }

    // A player's click at the point (x, y) of `o`'s own space: motion, down and up.
    static void clickOn(const runtime::Ref<framework::DisplayObject>& o, double x, double y) {
        for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) pointerOn(o, type, x, y);
    }

    // A player's click in the middle of a button (any with buttonWidth and buttonHeight): the
    // pointer moves there, goes down and comes up, heard on the next frame.
    template <class Button>
    static void clickMiddleOf(const runtime::Ref<Button>& b) {
        clickOn(b, b->buttonWidth * 0.5, b->buttonHeight * 0.5);
    }

    // Runs `steps` on a real stage, one a frame, with `root` standing on it, then puts `root` back
    // where it stood: for a display tree built off the stage, pressed through the stage's own
    // dispatch. Presses pushed in a step are heard before the next one; tweens in flight go on.
    static void withRootOnStage(const runtime::Ref<framework::DisplayObject>& root, std::vector<std::function<void()>> steps) {
        const auto parent = root->get_parent();
        const int index = parent ? parent->getChildIndex(root) : -1;
        steps.insert(steps.begin(), [&] { framework::Lib::get_stage()->addChild(root); });
        steps.push_back([&] {
            framework::Lib::get_stage()->removeChild(root);
            if (parent) parent->addChildAt(root, index);
        });
        const int w = game::Game::screenWidth > 0 ? game::Game::screenWidth : 960;
        const int h = game::Game::screenHeight > 0 ? game::Game::screenHeight : 540;
        onStage(std::move(steps), w, h, true);
    }

    // Where a player presses the middle of `o`, in its own space: a window's frame (its hidden
    // parts, a label not shown yet or an unused icon sheet, stretch its bounds), else its bounds.
    static framework::Point middleOf(const runtime::Ref<framework::DisplayObject>& o) {
        if (const auto window = o.cast<game::BasicWindow>())
            return framework::Point(window->winWidth * 0.5, window->winHeight * 0.5);
        const auto b = o->getBounds(o);
        return framework::Point(b->x + b->width * 0.5, b->y + b->height * 0.5);
    }

    // A player's press on the middle of `o`: the pointer moves there and gives each of `types`.
    static void pressMiddleOf(const runtime::Ref<framework::DisplayObject>& o,
                              std::initializer_list<Uint32> types = {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN,
                                                                     SDL_MOUSEBUTTONUP}) {
        const auto m = middleOf(o);
        for (Uint32 type : types) pointerOn(o, type, m.x, m.y);
    }

    // Whether a press on `o` would be spent now: it is in something the UI root holds in its
    // entrance, or in a part of a declared window in its entrance.
    static bool waitsToBeSeen(const runtime::Ref<framework::DisplayObject>& o) {
        if (!game::Game::ui) return false;
        if (game::Game::ui->hud().pressSpent(o.get())) return true;
        for (auto at = o; at; at = at->get_parent())
            if (game::Game::ui->hud().inEntrance(at.get())) return true;
        return false;
    }

    // Frames of the game (uiFrame) while `o` is in its entrance: a window just put up takes presses
    // once it stands whole and has been drawn for the reaction time.
    static std::vector<std::function<void()>> letTheUISee(const runtime::Ref<framework::DisplayObject>& o) {
        auto see = [o] {
            if (waitsToBeSeen(o)) uiFrame();
        };
        std::vector<std::function<void()>> steps(ENTRANCE_FRAMES, see);
        steps.insert(steps.begin(), [] { uiLooks(); });
        return steps;
    }

    // Plays frames (uiFrame) until a press on `o` would act: its window's entrance has ended.
    static bool untilAimable(const runtime::Ref<framework::DisplayObject>& o) {
        uiLooks();
        for (int i = 0; i < ENTRANCE_FRAMES && waitsToBeSeen(o); ++i) uiFrame();
        return !waitsToBeSeen(o);
    }

    // The UI root's frame drive without moving the clock: what opened since its last frame, as a
    // frame drawn before a player's press finds it, starts its entrance.
    static void uiLooks() {
        if (game::Game::ui) game::Game::ui->update();
    }

    // One frame of the game as the map plays it: the clock a fixed step on, the tweens with it and
    // the UI root's frame drive.
    static void uiFrame() {
        FixedStepClock::step(1);
        tween::SimpleActuator::stage_onEnterFrame(runtime::make<framework::Event>("enterFrame"));
        game::Game::ui->update();
    }

    // Whether the player has seen window `id` (what the keys, its children and its cover wait for).
    static bool hasSeen(game::HudWindow id) { return game::GameWindows::entered(*game::Game::ui, id); }

    // Plays frames (uiFrame) until the player has seen window `id`, faded in far enough to show,
    // with the UI root on the stage: a key or a click for a window waits for that, as a player's
    // does. False if it is still not seen within `frames`.
    static bool untilSeen(game::HudWindow id, int frames = TWEEN_FRAMES) {
        uiLooks();
        for (int played = 0; !hasSeen(id); ++played) {
            if (played >= frames) return false;
            uiFrame();
        }
        return true;
    }

    // untilSeen for a UI root built off the stage: it stands on a real stage, a frame at a time.
    static bool seenOnStage(game::HudWindow id, int frames = ENTRANCE_FRAMES) {
        auto see = [id] {
            if (!hasSeen(id)) uiFrame();
        };
        std::vector<std::function<void()>> steps(frames, see);
        steps.insert(steps.begin(), [] { uiLooks(); });
        withRootOnStage(game::Game::ui, std::move(steps));
        return hasSeen(id);
    }

    // A player's click on the middle of `target`, which `root` holds, through a real stage's
    // dispatch (see withRootOnStage), once the UI root has seen its window.
    static void clickOnStage(const runtime::Ref<framework::DisplayObject>& root,
                             const runtime::Ref<framework::DisplayObject>& target) {
        auto steps = letTheUISee(target);
        steps.push_back([&] { pressMiddleOf(target); });
        withRootOnStage(root, std::move(steps));
    }

    // A player's click at (x, y) on the window, with `root` on a real stage, once the UI root has
    // seen `seen` (what the click is for where it shows, such as a cover clear of the window over it).
    static void clickOnStageAt(const runtime::Ref<framework::DisplayObject>& root,
                               const runtime::Ref<framework::DisplayObject>& seen, int x, int y) {
        auto steps = letTheUISee(seen);
        steps.push_back([x, y] { clickScreenAt(x, y); });
        withRootOnStage(root, std::move(steps));
    }

    // Frames runTweensUntil plays at most: three seconds at the fixed step.
    static constexpr int TWEEN_FRAMES = 180;
    // Enough frames for a window's entrance: its fade and the reaction time after its first frame.
    static constexpr int ENTRANCE_FRAMES = 60;

    // Advances the clock a fixed step at a time and every tween with it until done() holds, for at
    // most `frames` steps.
    template <class Done>
    static bool runTweensUntil(Done done, int frames = TWEEN_FRAMES) {
        for (int played = 0; !done(); ++played) {
            if (played >= frames) return false;
            FixedStepClock::step(1);
            tween::SimpleActuator::stage_onEnterFrame(runtime::make<framework::Event>("enterFrame"));
        }
        return true;
    }

    // Steps runTweensUntil played until done() held (-1: it never did within `frames`).
    template <class Done>
    static int framesUntil(Done done, int frames = TWEEN_FRAMES) {
        int played = 0;
        const bool met = runTweensUntil([&] { return done() || (++played, false); }, frames);
        return met ? played : -1;
    }
};
