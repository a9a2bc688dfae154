#pragma once
// Plays the real game in-process over the real back end, started as the executable starts it,
// with a save folder of its own. A script of steps runs one check a frame: each step waits until
// its condition holds, then acts; a step that waits past its frame budget ends the game and the
// play reports what it was waiting for. Input is injected as native events into SDL's queue.
// The game runs at the fixed step from a clock at zero, as fast as frames are made: its tweens and
// timers move a step a frame, so a play's outcome does not follow the machine's load.
//
//   GameDriver d("walk");
//   d.until("the town is up", [] { return game::G::mapState != nullptr; })
//    .hold(SDLK_LEFT, 48)
//    .wait(30);
//   EXPECT_EQ(d.play(), "");
#include <SDL.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "framework/Lib.h"
#include "framework/display/BitmapData.h"
#include "framework/display/Stage.h"
#include "engine/EngG.h"
#include "game/shell/GameMain.h"
#include "game/data/Data.h"
#include "game/floor/FloorRandom.h"
#include "game/data/GameData.h"
#include "game/data/SaveFields.h"
#include "game/core/Audio.h"
#include "game/shell/ApplicationMain.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "platform/runtime/Thrown.h"
#include "platform/system/FileWriter.h"
#include "tests/game/GameTables.h"
#include "tests/game/NativeInput.h"
#include "tests/support/FixedStepClock.h"
#include "tests/support/MainFrameRound.h"
#include "game/map/MapState.h"
#include "game/root/GameWindows.h"
#include "game/root/UI.h"

namespace testing_game {

class GameDriver {
public:
    // Frames a step may wait by default: twenty seconds of play.
    static constexpr int DEFAULT_BUDGET = 1200;

    // Saves and settings of this play go to a fresh folder named after `name`.
    explicit GameDriver(const std::string& name) : name_(name) {
        (void)freshValuesTaken_;
        (void)forksWatched_;
        if (forkedAfterTheGameStarted_) {
            // SDL's state came over, its threads did not: the child would hang as it ends.
            std::fprintf(stderr, "GameDriver %s: a play in a process forked after the game started in its parent; "
                                 "start it afresh (a \"threadsafe\" death test)\n", name.c_str());
            std::abort();
        }
        useOwnSaveFolder(name);
    }

    // Waits until `done` holds, then runs `then` (if any) in the same frame.
    GameDriver& until(std::string what, std::function<bool()> done, std::function<void()> then = {},
                      int budget = DEFAULT_BUDGET) {
        steps_.push_back({std::move(what), std::move(done), std::move(then), budget});
        return *this;
    }

    // Runs `action` on the next frame.
    GameDriver& then(std::string what, std::function<void()> action) {
        return until(std::move(what), [] { return true; }, std::move(action), 1);
    }

    // Waits until window `id` is open and has ended its entrance: a player presses on a window, or
    // its keys, once he can have aimed at it.
    GameDriver& untilSeen(std::string what, game::HudWindow id, int budget = DEFAULT_BUDGET) {
        return until(std::move(what), [id] { return seenOpen(id); }, {}, budget);
    }

    // Window `id` is open and has ended its entrance.
    static bool seenOpen(game::HudWindow id) {
        const game::UI* ui = game::Game::ui.get();
        return ui && game::GameWindows::isOpen(*ui, id) && game::GameWindows::entered(*ui, id);
    }

    // Every open window has ended its entrance: the player can aim at any of them.
    static bool windowsStand() {
        const game::UI* ui = game::Game::ui.get();
        if (!ui) return true;
        for (const auto& w : game::GameWindows::all())
            if (w.open(*ui) && !game::GameWindows::entered(*ui, w.id)) return false;
        return true;
    }

    // Lets `frames` frames pass.
    GameDriver& wait(int frames) {
        auto left = std::make_shared<int>(frames);
        return until("wait " + std::to_string(frames) + " frames", [left] { return --*left <= 0; }, {},
                     frames + 1);
    }

    // Holds `key` down for `frames` frames, then lets it go.
    GameDriver& hold(NativeKey key, int frames) {
        then("press " + std::string(SDL_GetKeyName(key.sym)), [key] { sendKey(key, true); });
        wait(frames);
        return then("release " + std::string(SDL_GetKeyName(key.sym)), [key] { sendKey(key, false); });
    }

    // Presses and releases `key` two frames apart.
    // A player presses a key for what stands: the tap waits for every open window's entrance to end
    // (a test of a key given in an entrance sends it itself).
    GameDriver& tap(NativeKey key) {
        until("the windows stand before a key", windowsStand, {}, 120);
        return hold(key, 2);
    }

    // A player's press lasts 80 to 200 ms: the button stays down this many frames (100 ms at the
    // fixed step) between its down and its up, unless a caller gives another hold.
    static constexpr int PRESS_FRAMES = 6;

    // Moves the pointer to (x, y) in stage pixels and clicks there: down, then up `holdFrames`
    // frames later.
    GameDriver& click(int x, int y, int holdFrames = PRESS_FRAMES) {
        const std::string at = std::to_string(x) + "," + std::to_string(y);
        until("the windows stand before the click at " + at, windowsStand, {}, 120);
        then("pointer down at " + at, [x, y, holdFrames] { press(x, y, holdFrames); });
        return untilLetGo("pointer up at " + at);
    }

    // Waits until the press held (press()) has come up.
    GameDriver& untilLetGo(std::string what) {
        return until(std::move(what), [] { return !held().has_value(); }, {}, PRESS_FRAMES * 10);
    }

    // The pointer moves to (x, y) and goes down now; it comes up `holdFrames` frames later while
    // the script goes on (a press still held comes up first: no hand presses twice at once).
    static void press(int x, int y, int holdFrames = PRESS_FRAMES) {
        letGo();
        sendPointer(SDL_MOUSEMOTION, x, y);
        sendPointer(SDL_MOUSEBUTTONDOWN, x, y);
        held() = Held{x, y, holdFrames};
    }

    // The press held comes up now, where it went down.
    static void letGo() {
        if (auto& h = held()) {
            sendPointer(SDL_MOUSEBUTTONUP, h->x, h->y);
            h.reset();
        }
    }

    // Whether a press of press() is still down.
    static bool pressHeld() { return held().has_value(); }

    // The stage as it stands on the next frame is drawn and written to `path` as PNG; the play goes on.
    GameDriver& shotTo(const std::string& path) {
        return then("the stage drawn to " + path, [path] { writePng(drawStage(), path); });
    }

    // The stage as it stands, drawn into a bitmap of its size.
    static runtime::Ref<framework::BitmapData> drawStage() {
        auto stage = framework::Lib::get_stage();
        auto shot = runtime::make<framework::BitmapData>(stage->get_stageWidth(), stage->get_stageHeight(), false,
                                                         0xFF000000);
        shot->draw(stage);
        return shot;
    }

    static void writePng(const runtime::Ref<framework::BitmapData>& picture, const std::string& path) {
        auto png = picture->encode(runtime::Value("png"));
        const std::vector<uint8_t> bytes = png ? png->data() : std::vector<uint8_t>{};
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The last frame the game draws before the script ends is written to `path` as PNG.
    GameDriver& snapshotTo(const std::string& path) {
        snapshot_ = path;
        return *this;
    }

    // Starts the game, plays the script and closes the game when it ends. Returns "" when every
    // step was met, else what the failing step waited for (or the error that escaped the game).
    std::string play() {
        if (!snapshot_.empty()) setenv("MEDIA_NATIVE_SNAPSHOT", snapshot_.c_str(), 1);
        std::string failure;
        std::size_t next = 0;
        int waited = 0;
        PlayTimes times;
        auto onLoaded = runtime::Function::of([&] {
            game::ApplicationMain::onLoaded();
            framework::Lib::get_stage()->addEventListener(
                "enterFrame", runtime::Function::of([&](runtime::Value) {
                    ++frames_;
                    if (times.on) times.frame(frames_);
                    if (auto& h = held(); h && --h->left <= 0) letGo();
                    if (next >= steps_.size() || !failure.empty()) return;
                    Step& s = steps_[next];
                    if (s.done()) {
                        if (s.then) s.then();
                        ++next;
                        waited = 0;
                        if (next == steps_.size()) framework::Lib::close();
                    } else if (++waited > s.budget) {
                        failure = "timed out after " + std::to_string(s.budget) + " frames waiting for: " + s.what;
                        framework::Lib::close();
                    }
                }));
        });
        startFresh();
        held().reset();
        FixedStepClock::restart();
        MainFrameRound round;
        try {
            game::ApplicationMain::open(onLoaded);
        } catch (const runtime::Thrown& e) {
            failure = "the game threw: " + e.value().toText();
        } catch (const std::exception& e) {
            failure = std::string("the game threw: ") + e.what();
        }
        if (!snapshot_.empty()) unsetenv("MEDIA_NATIVE_SNAPSHOT");
        held().reset();
        // As the process's exit would: the saves handed to the writer thread are finished.
        sys::FileWriter::get().waitFor();
        if (times.on) times.write(name_, frames_);
        if (failure.empty() && next < steps_.size()) failure = "the game ended while waiting for: " + steps_[next].what;
        return failure;
    }

    // Frames drawn since the play began.
    int frames() const { return frames_; }

    static void sendKey(const NativeKey& key, bool down) { pushKey(key, down); }
    static void sendPointer(Uint32 type, int x, int y) { pushPointer(type, x, y); }

    // The settings as a fresh process holds them, the frame constants at 60 frames a second (a play
    // at 30 leaves them halved).
    static void restoreFreshSettings() {
        putBack(freshSettings());
        game::GameData::fps60 = true;
        game::UI::adjustConstantsFor60FPS();
    }

private:
    // Puts back what a fresh process holds before the game starts: the engine's globals, no game
    // tables, windows or map state, no save bound (nor the save folder held), and the hero, run,
    // settings, slot summaries and music of a game never played, whatever an earlier play or test
    // left.
    static void startFresh() {
        engine::EngG::staticInit();
        game::Game::ui = nullptr;
        game::Game::gameStage = nullptr;
        game::GameMain::appLoadingScreen = nullptr;
        game::Game::splashPlaying = false;
        game::G::mapState = nullptr;
        game::G::frameCount = 0;
        game::G::pauseGame.clear();
        game::G::disableMenu.clear();
        game::Data::reset_();
        using game::GameData;
        putBack(freshValues());
        restoreFreshSettings();
        GameData::firstPlay = false;
        GameData::inCave = false;
        GameData::floorSaveExists = false;
        // The picture choices and the floors start from the run's seed again, whatever an earlier
        // test drew: a play meets the floors it meets alone in its process.
        game::PictureRandom::source = game::PictureRandom::seeded();
        game::FloorRandom::setSource({});
        GameData::currentSlot = -1;
        for (auto* slots : {&GameData::slotExists, &GameData::slotInCave, &GameData::slotNgpAvailable}) slots->clear();
        for (auto* slots : {&GameData::slotHeroType, &GameData::slotDeepestFloor, &GameData::slotCurrentFloor,
                            &GameData::slotLevel, &GameData::slotSuccessfulRuns, &GameData::slotNgpNum,
                            &GameData::slotGameMode})
            slots->clear();
        for (auto* items : {&GameData::items, &GameData::equippedItems, &GameData::hotkeySlotItems,
                            &GameData::shopItems, &GameData::museumItems})
            items->clear();
        GameData::itemIcons.clear();
        GameData::shopIcons.clear();
        GameData::skillNodesUnlocked.clear();
        GameData::artifactsThisRun.clear();
        GameData::activeEffects.clear();
        GameData::gameSwitches.clear();
        GameData::bestiaryMonsterIDs.clear();
        GameData::shopsUnlocked.clear();
        GameData::beforeRunSnapshot = nullptr;
        GameData::wingsItemRef = nullptr;
        using game::Audio;
        Audio::introSound = nullptr;
        Audio::musicPlaying = runtime::String();
        Audio::loopToPlay = "";
        Audio::musicVolume = 1.0;
        Audio::loopMusic = true;
        Audio::fading = false;
        Audio::fadeFrame = Audio::totalFadeFrames = 0;
        Audio::globalMusicVolumeTemp = 0;
        Audio::globalMusicVolume = Audio::globalSoundVolume = 1.0;
    }

    // Plain values the saves keep, with what they held when taken.
    using FreshValue = std::pair<std::variant<int*, bool*, double*>, std::variant<int, bool, double>>;
    static std::vector<FreshValue> valuesNow(std::initializer_list<const std::vector<game::SaveFields::Field>*> lists) {
        std::vector<FreshValue> out;
        for (const auto* fields : lists)
            for (const auto& f : *fields) std::visit([&](auto* t) { out.push_back({t, *t}); }, f.target);
        return out;
    }
    static void putBack(const std::vector<FreshValue>& values) {
        for (const auto& [target, value] : values)
            std::visit([&value = value](auto* t) { *t = std::get<std::remove_pointer_t<decltype(t)>>(value); }, target);
    }
    // The hero's and the run's, and the settings, as the process began with them.
    static const std::vector<FreshValue>& freshValues() {
        static const auto values = valuesNow({&game::SaveFields::slotScalars(), &game::SaveFields::slotTail()});
        return values;
    }
    static const std::vector<FreshValue>& freshSettings() {
        static const auto values = valuesNow({&game::SaveFields::settingsFlags()});
        return values;
    }
    // Taken as the process starts, before any test changes them.
    static inline const bool freshValuesTaken_ = (freshValues(), freshSettings(), true);

    // Whether this process was forked from one in which the game had started SDL.
    static inline bool forkedAfterTheGameStarted_ = false;
    static void noteFork() { forkedAfterTheGameStarted_ = forkedAfterTheGameStarted_ || SDL_WasInit(0) != 0; }
    static inline const bool forksWatched_ = (::pthread_atfork(nullptr, nullptr, &noteFork), true);

    // GLV_PLAY_TIMES=<file>: each play adds a line to the file, the processor seconds (every thread
    // of the process) and frames until the title stands (the start-up every play makes again), until
    // the title has left with the map built, and in all (`make test-times` reads them).
    struct PlayTimes {
        bool on = std::getenv("GLV_PLAY_TIMES") != nullptr;
        double began = on ? now() : 0, title = -1, map = -1;
        int titleFrame = -1, mapFrame = -1;
        static double now() {
            timespec t{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
        }
        void frame(int n) {
            const game::UI* ui = game::Game::ui.get();
            if (title < 0 && ui && ui->titleShowing) {
                title = now() - began;
                titleFrame = n;
            } else if (title >= 0 && map < 0 && ui && !ui->titleShowing && game::G::mapState &&
                       !game::G::mapState->building) {
                map = now() - began;
                mapFrame = n;
            }
        }
        void write(const std::string& name, int frames) const {
            if (std::FILE* f = std::fopen(std::getenv("GLV_PLAY_TIMES"), "a")) {
                std::fprintf(f, "%s %.3f %d %.3f %d %.3f %d\n", name.c_str(), title, titleFrame, map, mapFrame,
                             now() - began, frames);
                std::fclose(f);
            }
        }
    };

    // The press of press() still down: where, and the frames until it comes up.
    struct Held {
        int x, y, left;
    };
    static std::optional<Held>& held() {
        static std::optional<Held> down;
        return down;
    }

    struct Step {
        std::string what;
        std::function<bool()> done;
        std::function<void()> then;
        int budget;
    };
    std::string name_;
    std::vector<Step> steps_;
    std::string snapshot_;
    int frames_ = 0;
};

}  // namespace testing_game
