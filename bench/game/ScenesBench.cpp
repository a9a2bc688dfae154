// The real game's scenes as a player meets them: the game plays in-process over the real back end at
// the fixed step (SDL's dummy drivers, the tests' game driver and native input), and every frame's
// CPU time on the main thread is put down to the scene or the scene change under way. Printed: for
// each steady scene the median, p95 and worst frame as ratios to a plain 960×540 fill timed in the
// same process (beside each steady scene; the median of them all); for each scene change its worst
// frame in ms and in 60 fps frame budgets.
//
//   SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy taskset -c 2 scenes_bench [runs]
//
// To profile scenes: SCENES_BENCH_SKIP_FIRST=1 leaves out the first play (the town, floors 0 and 1,
// the menu), and under `valgrind --tool=callgrind` (collecting from the start, its default)
// SCENES_BENCH_COLLECT=<names> (separated by '|') zeroes the counts as the first frame of each scene
// named begins and dumps them as its last ends ("Client Request: <name>"), so a dump holds the
// scene's frames alone. Callgrind's client requests act on the calling thread's counts only when
// threads are kept apart: with --separate-threads=yes each dump holds the main thread's
// instructions (the frame's work), without it those of every thread. Besides the main thread the
// process runs SDL's audio thread, which decodes the music and mixes the sounds at the rate they
// play (a buffer's duration between calls, under the dummy driver too), not per frame: under
// valgrind's slowdown it does most of the instructions and varies run to run, so compare the
// main thread's. The per-frame times read the main thread's CPU clock for the same reason. Under
// perf, the same names with SCENES_BENCH_PERF_CTL=<fifo> sample those scenes alone:
//   mkfifo ctl; SCENES_BENCH_PERF_CTL=ctl SCENES_BENCH_COLLECT='the shop' \
//     perf record -D -1 --control=fifo:ctl -g scenes_bench
// and with SCENES_BENCH_PERF_FRAME=<n> only the n-th frame of each (a scene change's worst), with
// SCENES_BENCH_PERF_FRAME=<m>-<n> its frames m to n.
//
// Each run is a process of its own (so every first opening is a first); with several runs each
// figure is the median of the runs' figures. Each floor's first arrival in a process is a process
// of its own too; `scenes_bench <runs> <floor>...` measures only those floors' first arrivals.
// GLV_SCENES_FRAMES=1 prints every frame of a scene change (2: of every scene); under callgrind
// each frame of a change is a dump of its own.
//
// SCENES_BENCH_WINDOW=<w>x<h> and SCENES_BENCH_GUI=large|small play every scene in a window of that
// size with that interface (960x540 and large by default), set as a player sets them: the window
// dragged to its size at the title and the notice clicked away, the small interface chosen in the
// title's options. A second table gives each frame in ms of the process's CPU time (all its
// threads) without SDL's part, the back end's handing of the frame to SDL (the texture's upload,
// the copy and the present, which a graphics card does on a player's machine), given apart.
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define GLV_SCENES_CALLGRIND
#endif
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/display/BitmapData.h"
#include "framework/geom/Rectangle.h"
#include "game/floor/Monster.h"
#include "game/core/AppInfo.h"
#include "game/data/Data.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/SWITCH.h"
#include "game/floor/FloorRandom.h"
#include "game/town/SkillTreeMenu.h"
#include "game/ui/UIButtonPanel.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/PlayToTown.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/town/UISettingsDetails.h"

namespace {

using game::Game;
using game::GameData;
using game::G;
using testing_game::GameDriver;

constexpr double BUDGET_MS = 1000.0 / 60.0;
// Frames a steady scene is measured over, and frames let pass after it came up before that.
constexpr int STEADY_FRAMES = 300;
constexpr int SETTLE_FRAMES = 30;

double clockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double cpuMs() { return clockMs(CLOCK_THREAD_CPUTIME_ID); }

// The back end's ms of handing frames to SDL so far (counted from the first call).
double presentMs() {
    static const runtime::Primitive seconds = MEDIA_LOAD(media_native_get_present_seconds);
    return seconds().toFloat() * 1e3;
}

// The window and the interface a player plays with.
struct Screen {
    int width = 960, height = 540;
    bool large = true;
};

const Screen& screen() {
    static const Screen s = [] {
        Screen s;
        if (const char* window = std::getenv("SCENES_BENCH_WINDOW"); window && *window &&
            (std::sscanf(window, "%dx%d", &s.width, &s.height) != 2 || s.width < 960 || s.height < 540)) {
            std::fprintf(stderr, "scenes_bench: SCENES_BENCH_WINDOW=%s is not <width>x<height> of 960x540 or more\n",
                         window);
            std::exit(2);
        }
        if (const char* gui = std::getenv("SCENES_BENCH_GUI"); gui && *gui) {
            if (std::string(gui) != "large" && std::string(gui) != "small") {
                std::fprintf(stderr, "scenes_bench: SCENES_BENCH_GUI=%s is neither large nor small\n", gui);
                std::exit(2);
            }
            s.large = std::string(gui) == "large";
        }
        return s;
    }();
    return s;
}

// A plain fill of a 960×540 bitmap, the unit of the steady scenes: the median of 100, in ms.
double fillMs() {
    auto frame = runtime::make<framework::BitmapData>(960, 540, false, static_cast<int>(0xFF000000));
    auto rect = runtime::make<framework::Rectangle>(0, 0, 960, 540);
    std::vector<double> ms;
    for (int i = 0; i < 100; ++i) {
        const double start = cpuMs();
        frame->fillRect(rect, static_cast<int>(0xFF000000) | (i & 0xFF));
        ms.push_back(cpuMs() - start);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The scenes named by SCENES_BENCH_COLLECT: dumped one by one under callgrind, the only ones perf
// samples under SCENES_BENCH_PERF_CTL.
bool collecting() {
    static const char* names = std::getenv("SCENES_BENCH_COLLECT");
    return names && *names;
}

bool wanted(const std::string& name) {
    static const std::string names = collecting() ? "|" + std::string(std::getenv("SCENES_BENCH_COLLECT")) + "|" : "";
    return !name.empty() && names.find("|" + name + "|") != std::string::npos;
}

// Under `perf record -D -1 --control=fifo:<fifo>` with SCENES_BENCH_PERF_CTL=<fifo>, perf samples the
// frames of the scenes named by SCENES_BENCH_COLLECT alone.
void perfControl(const char* command) {
    static std::FILE* fifo = [] {
        const char* path = std::getenv("SCENES_BENCH_PERF_CTL");
        return path && *path ? std::fopen(path, "w") : nullptr;
    }();
    if (!fifo) return;
    std::fputs(command, fifo);
    std::fflush(fifo);
}

// Each frame's CPU time, put down to the label in force when the frame began.
struct Frames {
    std::string label;
    std::vector<std::string> order;  // labels as first met
    std::map<std::string, std::vector<double>> ms;
    // Each frame's CPU time of the whole process without SDL's part, and SDL's part.
    std::map<std::string, std::vector<double>> gameMs, sdlMs;
    std::map<std::string, bool> isChange;
    std::vector<double> fills;
    int play = 0;

    void add(const std::string& name, double frameMs, double processMs, double presentMs) {
        if (!ms.count(name)) order.push_back(name);
        ms[name].push_back(frameMs);
        gameMs[name].push_back(processMs - presentMs);
        sdlMs[name].push_back(presentMs);
    }
};

Frames& frames() {
    static Frames f;
    return f;
}

// Times every frame of this play from now on.
GameDriver& timeFrames(GameDriver& d) {
    return d.then("time the frames", [] {
        Frames& f = frames();
        const int play = ++f.play;
        struct Mark {
            double thread, process, present;
        };
        auto mark = [] { return Mark{cpuMs(), clockMs(CLOCK_PROCESS_CPUTIME_ID), presentMs()}; };
        auto lastMark = std::make_shared<Mark>(mark());
        auto lastLabel = std::make_shared<std::string>();
        framework::Lib::get_stage()->addEventListener(
            "enterFrame", runtime::Function::of([play, lastMark, lastLabel, mark](runtime::Value) {
                Frames& f = frames();
                if (f.play != play) return;
                const Mark nowMark = mark();
                const double now = nowMark.thread;
                if (!lastLabel->empty()) {
                    f.add(*lastLabel, now - lastMark->thread, nowMark.process - lastMark->process,
                          nowMark.present - lastMark->present);
                    if (const char* each = std::getenv("GLV_SCENES_FRAMES"); each && (f.isChange[*lastLabel] || std::atoi(each) > 1)) {
                        rusage use{};
                        getrusage(RUSAGE_THREAD, &use);
                        static long faults = 0;
                        static double sys = 0;
                        const double sysNow = static_cast<double>(use.ru_stime.tv_sec) * 1e3 + static_cast<double>(use.ru_stime.tv_usec) * 1e-3;
                        std::fprintf(stderr, "%s, frame %zu: %.3f ms (all threads %.3f ms, system %.3f ms, %ld page faults)\n",
                                     lastLabel->c_str(), f.ms[*lastLabel].size(), now - lastMark->thread,
                                     f.gameMs[*lastLabel].back(), sysNow - sys, use.ru_minflt - faults);
                        faults = use.ru_minflt;
                        sys = sysNow;
                    }
                }
                if (const char* pf = std::getenv("SCENES_BENCH_PERF_FRAME")) {
                    // A frame's number, or the first and last of a run of frames ("33-54").
                    char* end = nullptr;
                    const size_t first = std::strtoul(pf, &end, 10);
                    const size_t last = end && *end == '-' ? std::strtoul(end + 1, nullptr, 10) : first;
                    if (wanted(*lastLabel) && f.ms[*lastLabel].size() == last) perfControl("disable\n");
                    if (wanted(f.label) && f.ms[f.label].size() + 1 == first) perfControl("enable\n");
                } else if (collecting() && *lastLabel != f.label) {
                    if (wanted(*lastLabel)) perfControl("disable\n");
                    if (wanted(f.label)) perfControl("enable\n");
                }
#ifdef GLV_SCENES_CALLGRIND
                if (collecting()) {
                    // The named scenes' frames, each scene a dump of its own.
                    if (*lastLabel != f.label) {
                        if (wanted(*lastLabel)) CALLGRIND_DUMP_STATS_AT(lastLabel->c_str());
                        if (wanted(f.label)) CALLGRIND_ZERO_STATS;
                    }
                } else {
                    // Every frame of a scene change is a dump of its own.
                    if (!lastLabel->empty() && f.isChange[*lastLabel]) CALLGRIND_DUMP_STATS_AT(lastLabel->c_str());
                    else CALLGRIND_ZERO_STATS;
                }
#endif
                *lastMark = nowMark;
                *lastLabel = f.label;
            }));
    });
}

void setLabel(const std::string& name) { frames().label = name; }

GameDriver& label(GameDriver& d, const std::string& name) {
    return d.then("measure " + (name.empty() ? std::string("nothing") : name), [name] { setLabel(name); });
}

// A scene held still: settled first, then measured, with a fill timed beside it.
GameDriver& steady(GameDriver& d, const std::string& name) {
    d.wait(SETTLE_FRAMES).then("time a fill", [] { frames().fills.push_back(fillMs()); });
    label(d, name).wait(STEADY_FRAMES);
    return label(d, "");
}

// A scene change: `start` begins it on a frame measured as the change, which lasts until `done`
// holds and `after` frames more have passed.
GameDriver& change(GameDriver& d, const std::string& name, std::function<void()> start, std::function<bool()> done,
                   int after = 10, int budget = GameDriver::DEFAULT_BUDGET) {
    d.then("begin " + name, [name, start] {
        setLabel(name);
        if (!name.empty()) frames().isChange[name] = true;
        start();
    });
    d.until(name + " done", std::move(done), {}, budget).wait(after);
    return label(d, "");
}

game::UI* ui() { return Game::ui.get(); }
game::MapState* map() { return G::mapState.get(); }

// At the title, the screen() a player has: the window dragged to its size and the notice clicked
// away; the small interface chosen in the options unless `chosen` (a save that holds the choice).
GameDriver& fitTheScreen(GameDriver& d, bool chosen = false) {
    const Screen& s = screen();
    testing_game::fitTheScreen(d, s.width, s.height, s.large, chosen);
    return d.then("the screen is the player's", [] {
        const Screen& s = screen();
        if (Game::screenWidth != s.width || Game::screenHeight != s.height || GameData::guiSizeLarge != s.large)
            std::fprintf(stderr, "scenes_bench: the game is laid out for %dx%d, %s interface, not the screen asked for\n",
                         Game::screenWidth, Game::screenHeight, GameData::guiSizeLarge ? "large" : "small");
    });
}

// The open message window (a first-time hint) closed with its OK, if there is one.
GameDriver& closeHint(GameDriver& d) {
    auto frame = std::make_shared<int>(0);
    return d.until("no hint is open", [frame] {
        if (++*frame <= 20) return false;
        if (!ui()->messageWinOpen) return true;
        auto ok = testing_game::firstButtonOf(ui()->messageWindow);
        if (ok && testing_game::shownFully(ui()->messageWindow)) {
            const auto at = testing_game::centreOnStage(ok, ok->buttonWidth, ok->buttonHeight);
            static int taps = 0;
            testing_game::tapEvery(taps, 30, static_cast<int>(at.x), static_cast<int>(at.y));
        }
        return false;
    });
}

// The stairs' yes: the transition to floor `floor`, measured until it is built and the hero free.
GameDriver& stairsTo(GameDriver& d, const std::string& name, int floor) {
    return change(d, name, [floor] {
        GameData::currentFloor = floor - 1;
        map()->startMapTransition();
    }, [floor] { return testing_game::onBuiltFloor(floor) && !G::disableMenu; });
}

// Every artifact of the museum's tabs donated.
void fillTheMuseum() {
    GameData::museumItems.clear();
    for (const auto* list : {&game::ItemData::WEAPONS, &game::ItemData::SHIELDS, &game::ItemData::HELMETS,
                             &game::ItemData::BODIES, &game::ItemData::LEGS, &game::ItemData::BOOTS,
                             &game::ItemData::HANDS, &game::ItemData::ACCESSORIES})
        for (const auto& data : *list)
            if (data->artifact) GameData::museumItems.push_back(runtime::make<game::Item>(data));
}

struct Dir {
    SDL_Keycode key;
    int dx, dy;
};
constexpr Dir DIRS[] = {{SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_UP, 0, -1}};

// An ordinary battle: a monster of the floor's kinds set beside the hero, who walks into it; the
// frames of the fight are measured until it hands back.
GameDriver& ordinaryBattle(GameDriver& d, const std::string& name) {
    auto key = std::make_shared<SDL_Keycode>(0);
    d.then("a monster beside the hero", [key] {
        int kind = -1;
        for (const auto& o : map()->mapData->tileObjects)
            if (auto m = o.cast<game::Monster>()) kind = m->data->id;
        const int x = map()->hero->lev_x, y = map()->hero->lev_y;
        for (const Dir& dir : DIRS) {
            game::Tile* t = map()->mapData->tileAt(x + dir.dx, y + dir.dy);
            if (kind < 0 || !t || t->wall || t->hole || t->hidden || t->fakeWall || t->tObj) continue;
            auto monster = runtime::make<game::Monster>(t, kind);
            t->tObj = monster;
            map()->mapData->tileObjects.push_back(monster);
            map()->addToObjectRow(t->lev_y, monster);
            *key = dir.key;
            GameDriver::sendKey(dir.key, true);
            return;
        }
    });
    d.until("the hero walks into the monster", [] { return map()->inBattle; },
            [key] {
                GameDriver::sendKey(*key, false);
                setLabel("an ordinary battle");
            },
            300);
    d.until("the battle hands back", [] { return !map()->inBattle; }, [] { setLabel(""); }, 4000);
    return d.until("the hero is free after the battle", [] { return testing_game::heroFree(); });
}

// A fresh play: the town, floor 0, the stairs to floor 1, a battle there, the menu and its tabs,
// the skill tree.
void firstPlay() {
    GameDriver d("scenes-first");
    timeFrames(d);
    testing_game::untilTitle(d).then("seed the floors",
                                     [] { game::FloorRandom::setSource(game::FloorRandom::seeded(24)); });
    fitTheScreen(d);
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    steady(d, "floor 0 standing");
    stairsTo(d, "stairs to floor 1", 1);
    steady(d, "floor 1 standing");
    ordinaryBattle(d, "an ordinary battle");

    change(d, "the menu's first opening", [] { GameDriver::sendKey(SDLK_ESCAPE, true); },
           [] { return ui()->menuOpen; });
    d.then("release Escape", [] { GameDriver::sendKey(SDLK_ESCAPE, false); });
    steady(d, "the menu over the map: equipment");
    struct Tab {
        const char* name;
        runtime::Ref<game::BasicButton> game::UIButtonPanel::*button;
    };
    for (const Tab& tab : {Tab{"the menu: crafting", &game::UIButtonPanel::craftingButton},
                           Tab{"the menu: stats", &game::UIButtonPanel::statsButton},
                           Tab{"the menu: bestiary", &game::UIButtonPanel::bestiaryButton},
                           Tab{"the menu: settings", &game::UIButtonPanel::settingsButton}}) {
        testing_game::clickButton(d, tab.name, [tab] { return (ui()->panel().get()->*tab.button); });
        closeHint(d);
        steady(d, tab.name);
    }
    d.tap(SDLK_ESCAPE).until("the menu is closed", [] { return !ui()->menuOpen; });

    change(d, "the skill tree's opening", [] { ui()->openSkillTree(false); }, [] {
        return ui()->skillTreeOpen && ui()->skillTreeMenu && !ui()->skillTreeMenu->building &&
               !ui()->loadingScreenOpen && !ui()->loadingScreen->get_parent();
    });
    steady(d, "the skill tree");
    d.tap(SDLK_ESCAPE).until("the tree is closed", [] { return !ui()->skillTreeOpen; });
    d.wait(10);
    const std::string outcome = d.play();
    if (!outcome.empty()) std::fprintf(stderr, "scenes_bench: the first play stopped: %s\n", outcome.c_str());
}

// Deep floors from a fresh play: floors 25, 50, 80 and 100 reached by their stairs, the floor-100
// save kept for the demon's play; the wings home to the town in the rain, its shop, gem shop and
// museum. Returns the kept save folder.
std::string deepPlay() {
    const std::string kept = std::filesystem::temp_directory_path().string() + "/glv-scenes-demon-" +
                             std::to_string(getpid());
    GameDriver d("scenes-deep");
    timeFrames(d);
    testing_game::untilTitle(d).then("seed the floors",
                                     [] { game::FloorRandom::setSource(game::FloorRandom::seeded(24)); });
    fitTheScreen(d);
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [] {
        testing_game::makeHeroStrong();
        // Escape wings on the hotkey bar.
        GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(0)), 1, true);
    });
    stairsTo(d, "stairs to floor 25", 25);
    steady(d, "floor 25 standing");
    stairsTo(d, "", 50);
    steady(d, "floor 50 standing");
    stairsTo(d, "stairs to floor 80", 80);
    steady(d, "floor 80 standing");
    d.then("the sorcerer beaten", [] {
        GameData::setSwitch(game::SWITCH::SORCERER_DEAD, true);
        GameData::storyProgress = 9;
    });
    stairsTo(d, "stairs to floor 100", 100);
    d.then("the save kept for the demon's play", [kept] {
        game::Data::saveAllData(false);
        sys::FileWriter::get().waitFor();
        std::filesystem::remove_all(kept);
        std::filesystem::copy(std::getenv("XDG_DATA_HOME"), kept, std::filesystem::copy_options::recursive);
    });
    steady(d, "floor 100 standing (the demon's room)");

    // Q answers the question once the player has seen it.
    d.tap(SDLK_1).untilSeen("the wings are asked about", game::HudWindow::Question);
    change(d, "wings to the town", [] { GameDriver::sendKey(SDLK_q, true); },
           [] {
               return ui()->escapeLootOpen && testing_game::shownFully(ui()->escapeLootWindow) && !GameData::inCave;
           }, 10, 2000);
    d.then("release Q", [] { GameDriver::sendKey(SDLK_q, false); });
    testing_game::clickButton(d, "Close of the summary",
                              [] { return testing_game::firstButtonOf(ui()->escapeLootWindow); });
    d.until("the town is back", [] {
        return !ui()->escapeLootOpen && testing_game::heroFree() && !G::disableMenu && map()->raining;
    });
    steady(d, "the town in the rain");

    change(d, "the shop's opening", [] { ui()->openShop(); }, [] { return ui()->shopOpen; });
    closeHint(d);
    steady(d, "the shop");
    d.then("close the shop", [] { ui()->closeShop(); });

    change(d, "the gem shop's opening", [] { ui()->openGemShop(); }, [] { return ui()->gemShopOpen; });
    closeHint(d);
    steady(d, "the gem shop");
    d.then("close the gem shop", [] { ui()->closeGemShop(); }).wait(30);

    change(d, "the museum's opening", [] {
        fillTheMuseum();
        ui()->openMuseum();
    }, [] { return ui()->museumOpen && ui()->messageWinOpen; });
    steady(d, "the museum full, with its first-time hint");
    closeHint(d);
    steady(d, "the museum full, hint closed");
    d.then("close the museum", [] { ui()->closeMuseum(); }).wait(10);
    const std::string outcome = d.play();
    if (!outcome.empty()) {
        std::fprintf(stderr, "scenes_bench: the deep play stopped: %s\n", outcome.c_str());
        return "";
    }
    return kept;
}

// From the floor-100 save: the demon's speech, the hole widening, the rising, the final battle
// and the death storm, each measured while it lasts.
void demonPlay(const std::string& saved) {
    GameDriver d("scenes-demon");
    timeFrames(d);
    // The save holds the interface chosen in the deep play; the window is the player's again.
    fitTheScreen(d, true);
    testing_game::playSlotZeroOf(d, saved);
    d.until("floor 100 is rebuilt from the save with the demon", [] {
        return testing_game::onBuiltFloor(100) && !G::disableMenu && map()->mapData->demonNPC;
    });
    d.then("a hero who needs a few blows for the demon; walk up", [] {
        GameData::attack = 1500;
        GameDriver::sendKey(SDLK_UP, true);
    });
    d.until("the demon speaks", [] { return map()->currentSpeech != nullptr; },
            [] { GameDriver::sendKey(SDLK_UP, false); }, 600);
    auto frame = std::make_shared<int>(0);
    d.until("the speech ends in the collapse", [frame] {
        if (map()->demonHoleExpanding) return true;
        const int step = (*frame)++ % 20;
        if (step == 0) GameDriver::sendKey(SDLK_SPACE, true);
        else if (step == 2) GameDriver::sendKey(SDLK_SPACE, false);
        return false;
    }, [] { GameDriver::sendKey(SDLK_SPACE, false); }, 900);
    d.until("the victory message after the death", [] {
        const auto* s = map();
        setLabel(s->demonDieing            ? "the demon: the death storm"
                 : s->inBattle             ? "the demon: the final battle"
                 : s->demonRising          ? "the demon: the rising"
                 : s->demonHoleExpanding   ? "the demon: the hole widening"
                                           : "");
        if (ui()->messageWinOpen && ui()->messageWindow == game::MessageWindow::WIN_BEAT_THE_DEMON()) {
            setLabel("");
            return true;
        }
        return false;
    }, {}, 9000);
    d.wait(2);
    const std::string outcome = d.play();
    if (!outcome.empty()) std::fprintf(stderr, "scenes_bench: the demon's play stopped: %s\n", outcome.c_str());
}

// The floors whose first arrival in a process is measured, each in a process of its own.
constexpr int ARRIVAL_FLOORS[] = {1, 25, 50, 80, 100};

std::string arrivalName(int floor) { return "the first stairs of a process, to floor " + std::to_string(floor); }

// A fresh play to floor 0 and down the stairs to `floor`: the first floor change of its process
// after floor 0 (floor 100 with the sorcerer beaten, as a player comes to it).
void arrivalPlay(int floor) {
    GameDriver d("scenes-arrival");
    timeFrames(d);
    testing_game::untilTitle(d).then("seed the floors",
                                     [] { game::FloorRandom::setSource(game::FloorRandom::seeded(24)); });
    fitTheScreen(d);
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [floor] {
        testing_game::makeHeroStrong();
        if (floor > 80) {
            GameData::setSwitch(game::SWITCH::SORCERER_DEAD, true);
            GameData::storyProgress = 9;
        }
    });
    d.wait(SETTLE_FRAMES);
    stairsTo(d, arrivalName(floor), floor);
    const std::string outcome = d.play();
    if (!outcome.empty()) std::fprintf(stderr, "scenes_bench: the play to floor %d stopped: %s\n", floor, outcome.c_str());
}

// The median and p95 of some figures.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double p95(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * 95 / 100)];
}

// One run in a process of its own, as a player starts the game: its figures written to `out`, a
// line a scene ("fill <ms>", then "<change> <median> <p95> <worst> <worst ms> <frames> <game
// median ms> <game p95 ms> <game worst ms> <SDL's median ms> <name>"; the first four ÷ the fill).
// With `arrival` the run is that floor's first arrival alone.
void runOnce(std::FILE* out, int arrival) {
    if (arrival) {
        arrivalPlay(arrival);
    } else {
        if (const char* skip = std::getenv("SCENES_BENCH_SKIP_FIRST"); !skip || !*skip) firstPlay();
        const std::string saved = deepPlay();
        if (!saved.empty()) {
            demonPlay(saved);
            std::filesystem::remove_all(saved);
        }
    }
    Frames& f = frames();
    std::sort(f.fills.begin(), f.fills.end());
    const double fill = f.fills.empty() ? 1 : f.fills[f.fills.size() / 2];
    if (!f.fills.empty()) std::fprintf(out, "fill %.6f\n", fill);
    for (const std::string& name : f.order) {
        std::vector<double> ms = f.ms[name];
        std::sort(ms.begin(), ms.end());
        const std::vector<double>& game = f.gameMs[name];
        std::fprintf(out, "%d %.6f %.6f %.6f %.6f %zu %.6f %.6f %.6f %.6f %s\n", f.isChange[name] ? 1 : 0,
                     ms[ms.size() / 2] / fill, ms[std::min(ms.size() - 1, ms.size() * 95 / 100)] / fill,
                     ms.back() / fill, ms.back(), ms.size(), median(game), p95(game),
                     *std::max_element(game.begin(), game.end()), median(f.sdlMs[name]), name.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    // Floors named after the runs: only their first arrivals are measured.
    std::vector<int> arrivals;
    for (int i = 2; i < argc; ++i) arrivals.push_back(std::atoi(argv[i]));
    const bool whole = arrivals.empty();
    if (whole) arrivals.assign(std::begin(ARRIVAL_FLOORS), std::end(ARRIVAL_FLOORS));
    setenv("MEDIA_NATIVE_FIXED_STEP", "1", 1);
    // Every run the same play: the battles' and the pictures' random numbers seeded alike.
    setenv("GLV_SEED", "24", 0);
    screen();  // a wrong window or interface stops here

    struct Figures {
        bool change = false;
        std::vector<double> median, p95, worst, worstMs, count;
        std::vector<double> gameMedian, gameP95, gameWorst, sdlMedian;
    };
    std::map<std::string, Figures> figures;
    std::vector<std::string> order;
    std::vector<double> fills;
    // One run of the scenes (arrival 0) or of a floor's first arrival, in a process of its own.
    auto runChild = [&](int run, int arrival) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) std::exit(1);
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) std::exit(1);
        if (child == 0) {
            close(pipeEnds[0]);
            std::FILE* out = fdopen(pipeEnds[1], "w");
            runOnce(out, arrival);
            std::fclose(out);
            std::fflush(nullptr);
            testing_game::OwnSaveFolders::get().removeMine();
            _exit(0);
        }
        close(pipeEnds[1]);
        std::FILE* in = fdopen(pipeEnds[0], "r");
        char line[512];
        while (std::fgets(line, sizeof line, in)) {
            double fill = 0, median = 0, p95 = 0, worst = 0, worstMs = 0;
            double gameMedian = 0, gameP95 = 0, gameWorst = 0, sdlMedian = 0;
            int change = 0, used = 0;
            std::size_t count = 0;
            if (std::sscanf(line, "fill %lf", &fill) == 1) {
                fills.push_back(fill);
            } else if (std::sscanf(line, "%d %lf %lf %lf %lf %zu %lf %lf %lf %lf %n", &change, &median, &p95, &worst,
                                   &worstMs, &count, &gameMedian, &gameP95, &gameWorst, &sdlMedian, &used) == 10) {
                std::string name(line + used);
                if (!name.empty() && name.back() == '\n') name.pop_back();
                if (!figures.count(name)) order.push_back(name);
                Figures& out = figures[name];
                out.change = change != 0;
                out.median.push_back(median);
                out.p95.push_back(p95);
                out.worst.push_back(worst);
                out.worstMs.push_back(worstMs);
                out.count.push_back(static_cast<double>(count));
                out.gameMedian.push_back(gameMedian);
                out.gameP95.push_back(gameP95);
                out.gameWorst.push_back(gameWorst);
                out.sdlMedian.push_back(sdlMedian);
            }
        }
        std::fclose(in);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "scenes_bench: run %d failed\n", run + 1);
    };
    for (int run = 0; run < runs; ++run) {
        if (whole) runChild(run, 0);
        for (int floor : arrivals) runChild(run, floor);
    }
    std::printf("A plain 960x540 fill: %.3f ms of CPU (the median of %d run%s, each a process of its own)\n\n",
                median(fills), runs, runs > 1 ? "s" : "");
    std::printf("| scene | median ÷ fill | p95 ÷ fill | worst frame | frames |\n|---|---|---|---|---|\n");
    for (const std::string& name : order) {
        const Figures& s = figures[name];
        if (s.change)
            std::printf("| change: %s | | | %.1f ms, %.2f frame budgets | %.0f |\n", name.c_str(), median(s.worstMs),
                        median(s.worstMs) / BUDGET_MS, median(s.count));
        else
            std::printf("| %s | %.1f× | %.1f× | %.1f× (%.1f ms) | %.0f |\n", name.c_str(), median(s.median),
                        median(s.p95), median(s.worst), median(s.worstMs), median(s.count));
    }
    std::printf("\nIn a %dx%d window, %s interface: each frame's CPU time of the whole process (all its threads) "
                "without SDL's part, and SDL's part apart (the texture's upload, the copy and the present), in ms\n\n",
                screen().width, screen().height, screen().large ? "large" : "small");
    std::printf("| scene | median | p95 | worst frame | SDL's part, median |\n|---|---|---|---|---|\n");
    for (const std::string& name : order) {
        const Figures& s = figures[name];
        if (s.change)
            std::printf("| change: %s | | | %.2f | %.2f |\n", name.c_str(), median(s.gameWorst), median(s.sdlMedian));
        else
            std::printf("| %s | %.2f | %.2f | %.2f | %.2f |\n", name.c_str(), median(s.gameMedian), median(s.gameP95),
                        median(s.gameWorst), median(s.sdlMedian));
    }
    return 0;
}
