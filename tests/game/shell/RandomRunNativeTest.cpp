// A long play of random legal input (arrow keys held, keys tapped, clicks on the buttons shown
// and on the map) from a fresh save folder, seeded and at the fixed step: the game must come
// through it without an error or a sanitizer report, with its memory at the end within a tenth
// of what it held once every window had been made, and with every save file it wrote still
// readable.
//
// The play starts on floor 1 (floor 0's stairs taken by script). After its first frames of random
// play a warm-up makes what the play makes at its first use, in both window sizes the play can
// reach: it switches to the other size (full screen or windowed), makes every window and opens
// and closes the skill tree, measures, then does the same back in the first size. Until then the
// heap grows by what the back end keeps beside each picture it draws for the first time (the
// decoded pixels, a premultiplied copy, one faded copy), freed with the picture, and full screen
// has larger frame buffers; the larger of the two measures is the one the play is held to.
// Each sample is printed as a change from the measure as it is, and beside the map's pictures (the
// ground, roofs and fog of the map the hero stands in, sized by that map: the town's are larger
// than floor 1's), which tells growth from standing in a larger map.
// GLV_HEAP_PROFILE=1 prints the sanitizer's live heap by allocation stack at the measures and at
// the end; GLV_HEAP_PROFILE=<frame>,<frame>,... at those frames of random play as well. GLV_RANDOM_RUN_FRAMES=<n> plays n frames instead (216000 is an hour at the fixed step; a
// release build for that). Past the warm-up the heap, resident and peak memory are printed every
// 2,000 frames, or every 21,600 when more than 20,000 are played (GLV_RANDOM_RUN_EVERY=<n>: every
// n), and at the end the heap and the highest sample against
// the measure.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "framework/assets/AssetCache.h"
#include "framework/assets/Assets.h"
#include "framework/net/SharedObject.h"
#include "game/data/Data.h"
#include "game/floor/TileObject.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/TextSprite.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "game/ui/UIChooseHeroWindow.h"
#include "tests/support/HeapBytes.h"
#include "tests/support/SavedEnv.h"
#include "tests/game/PlayToTown.h"
#include "game/map/MapState.h"

#if defined(GLV_ADDRESS_SANITIZER)
extern "C" void __sanitizer_print_memory_profile(std::size_t top_percent, std::size_t max_contexts);
#endif

namespace {

using testing_game::GameDriver;

constexpr int FRAMES = 20000;
// Frames of random play on floor 1 before the measure.
constexpr int WARM_UP = 6000;
constexpr unsigned SEED = 39;

int framesToPlay() {
    const char* frames = std::getenv("GLV_RANDOM_RUN_FRAMES");
    return frames ? std::max(WARM_UP + 1, std::atoi(frames)) : FRAMES;
}

int sampleEvery(int frames) {
    if (const char* every = std::getenv("GLV_RANDOM_RUN_EVERY")) return std::max(1, std::atoi(every));
    return frames > FRAMES ? 21600 : 2000;
}

using testing_support::liveHeapBytes;

// A line of /proc/self/status in kB (VmRSS: resident now, VmHWM: the peak).
long statusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
    std::fclose(f);
    return kb;
}

// The pixels of the map the hero stands in (its ground, its roofs, its fog): their size follows
// the map, the town's being larger than a floor's, not the length of the play.
std::size_t mapPictureBytes() {
    std::size_t bytes = 0;
    if (auto map = game::G::mapState)
        for (const auto& picture : {map->baseBMD, map->overBMD, map->fogData})
            if (picture) bytes += static_cast<std::size_t>(picture->get_width()) * picture->get_height() * 4;
    return bytes;
}

// A heap measure and the map pictures within it.
struct Measure {
    std::size_t heap = 0, map = 0;
};

// The change of heap from against, in per cent.
double percentFrom(std::size_t heap, std::size_t against) {
    return (static_cast<double>(heap) / static_cast<double>(against) - 1) * 100;
}

// The change from against beside the map's pictures (each side without its own), in per cent.
double besideMapFrom(const Measure& now, const Measure& against) {
    return percentFrom(now.heap - now.map, against.heap - against.map);
}

// against: the heap measured after every window was opened once, to print each sample's change
// from it, as it is and beside the map's pictures. The stage's size is printed (the frame buffers
// follow it), an open skill tree is named (it holds its nodes' pictures until it closes) and the
// windows open.
void printMemory(const std::string& when, const Measure& against = {}) {
    const std::size_t heap = liveHeapBytes();
    const Measure now{heap, mapPictureBytes()};
    auto stage = framework::Lib::get_stage();
    std::printf("%s: heap %zu kB, resident %ld kB, peak %ld kB, floor %d, stage %gx%g", when.c_str(), heap / 1024,
                statusKb("VmRSS"), statusKb("VmHWM"), game::GameData::currentFloor,
                static_cast<double>(stage->get_stageWidth()), static_cast<double>(stage->get_stageHeight()));
    std::printf(", map pictures %zu kB", now.map / 1024);
    if (against.heap > 0)
        std::printf(", %+.1f %% (%+.1f %% beside the map)", percentFrom(heap, against.heap), besideMapFrom(now, against));
    // The texts' shared pictures: one per distinct text, kept for good (with the premultiplied
    // copy the back end makes of each once drawn).
    double textBytes = 0;
    for (const auto& [text, picture] : game::TextSprite::STATIC_BMD_CACHE)
        textBytes += static_cast<double>(picture->get_width()) * picture->get_height() * 4;
    std::printf(", %zu text pictures %.0f kB", game::TextSprite::STATIC_BMD_CACHE.size(), textBytes / 1024);
    // The stacks the slot holds in the inventory and the shop: each is kept in the save and shown
    // by an icon of its own.
    std::printf(", item icons %zu + %zu in the shop", game::GameData::itemIcons.size(), game::GameData::shopIcons.size());
    // The asset cache: the pictures it keeps (one copy of their pixels each) and the sounds.
    if (auto cache = framework::Assets::get_cache().cast<framework::AssetCache>()) {
        double pictureBytes = 0;
        for (const auto& [id, picture] : cache->bitmapData)
            if (picture) pictureBytes += static_cast<double>(picture->get_width()) * picture->get_height() * 4;
        std::printf(", cached %zu pictures %.0f kB, %zu sounds", cache->bitmapData.size(), pictureBytes / 1024,
                    cache->sound.size());
    }
    if (game::Game::ui && game::Game::ui->skillTreeOpen) std::printf(", skill tree open");
    // What is open, to tie each step to what the play did.
    if (game::Game::ui) {
        using game::UI;
        static constexpr std::pair<bool UI::*, const char*> OPEN[] = {
            {&UI::titleShowing, "title"},         {&UI::creditsOpen, "credits"},
            {&UI::slotWinOpen, "slots"},          {&UI::chooseHeroWinOpen, "adventurers"},
            {&UI::menuOpen, "menu"},              {&UI::equipmentOpen, "equipment"},
            {&UI::craftingOpen, "crafting"},      {&UI::settingsOpen, "settings"},
            {&UI::bestiaryOpen, "bestiary"},      {&UI::moreStatsOpen, "stats"},
            {&UI::currentLootOpen, "loot"},       {&UI::shopOpen, "shop"},
            {&UI::gemShopOpen, "gem shop"},       {&UI::museumOpen, "museum"},
            {&UI::mapOpen, "map"},                {&UI::chooseMenuOpen, "choice ring"},
            {&UI::yesNoWinOpen, "yes/no"},        {&UI::messageWinOpen, "message"},
            {&UI::loadingScreenOpen, "loading"},  {&UI::escapeLootOpen, "escape loot"}};
        std::string open;
        for (const auto& [flag, name] : OPEN)
            if ((*game::Game::ui).*flag) open += std::string(open.empty() ? "" : ", ") + name;
        if (!open.empty()) std::printf("; open: %s", open.c_str());
    }
    std::printf(", %s", game::GameData::fullscreen ? "full screen" : "windowed");
    std::printf("\n");
    std::fflush(stdout);
}

// Whether GLV_HEAP_PROFILE names this frame of random play.
bool profiledAt(int frame) {
    const char* at = std::getenv("GLV_HEAP_PROFILE");
    if (!at) return false;
    for (const char* p = at; *p;) {
        char* end = nullptr;
        const long f = std::strtol(p, &end, 10);
        if (end == p) return false;
        if (f == frame) return true;
        p = *end == ',' ? end + 1 : end;
    }
    return false;
}

// The sanitizer's live heap by allocation stack, when GLV_HEAP_PROFILE asks for it.
void printHeapProfile() {
#if defined(GLV_ADDRESS_SANITIZER)
    if (std::getenv("GLV_HEAP_PROFILE")) __sanitizer_print_memory_profile(100, 1000);
#endif
}

Measure measure() {
    printHeapProfile();
    return {liveHeapBytes(), mapPictureBytes()};
}

// Makes what the game makes at its first use (the UI root's windows, the hint windows, the
// coloured fonts' atlases), so that the heap measured after it grows only by what the play
// keeps.
void makeWhatIsMadeAtFirstUse() {
    using game::MessageWindow;
    auto& ui = *game::Game::ui;
    ui.panel();
    ui.shop();
    ui.compareScreen();
    ui.settingsDetails();
    ui.activeEffectsWindow();
    ui.chooseFloorWin();
    ui.gemShop();
    if (!ui.settingsWin)
        ui.createSettingsWin(std::min(game::Game::gameWidth, game::UI::UI_WIN_MAX_WIDTH) - game::UI::PANEL_WIDTH,
                             std::min(game::Game::gameHeight, game::UI::UI_WIN_MAX_HEIGHT) - game::UI::INVENTORY_HEIGHT,
                             true);
    if (!ui.statChooseMenu) ui.createStatChooseMenu(true);
    // The title's adventurer window (its portraits stay in the asset cache).
    runtime::make<game::UIChooseHeroWindow>();
    for (auto window : {&MessageWindow::WIN_INTRO, &MessageWindow::WIN_WINGS, &MessageWindow::WIN_LOW_HEALTH,
                        &MessageWindow::WIN_NEW_SHOP, &MessageWindow::WIN_LOTSA_ITEMS, &MessageWindow::WIN_BATTLE_SPEED,
                        &MessageWindow::WIN_CRAFTING, &MessageWindow::WIN_BEAT_THE_SORCEROR,
                        &MessageWindow::WIN_BEAT_THE_DEMON, &MessageWindow::WIN_MUSEUM, &MessageWindow::WIN_ENEMY_DETAILS,
                        &MessageWindow::WIN_RUN_AWAY, &MessageWindow::WIN_NEW_GAME_PLUS,
                        &MessageWindow::WIN_NEW_GAME_PLUS_FINISH_RUN_FIRST, &MessageWindow::WIN_SAVE_SET_ASIDE})
        window();
    using game::TextSprite;
    for (const auto& font :
         {TextSprite::MEDIEVAL_SANS_14_OUTLINE_RED, TextSprite::MEDIEVAL_SANS_14_OUTLINE_GREEN,
          TextSprite::MEDIEVAL_SANS_14_OUTLINE_ORANGE, TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW,
          TextSprite::MEDIEVAL_SANS_14_OUTLINE_PURPLE, TextSprite::MEDIEVAL_SANS_14_OUTLINE_CYAN,
          TextSprite::MEDIEVAL_SANS_20_OUTLINE_ORANGE, TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW,
          TextSprite::MEDIEVAL_SANS_20_OUTLINE_PURPLE, TextSprite::MEDIEVAL_SANS_20_OUTLINE_RED,
          TextSprite::MEDIEVAL_SANS_20_OUTLINE_GREEN})
        font->atlas();
}

// The warm-up, one step a frame with random input paused: in the other window size and then back
// in the first, every window made and the skill tree opened until built and closed, then a measure.
// Steps wait a few frames so that the frame buffers and the tree's pictures are made.
class WarmUp {
public:
    // Plays the next frame of the warm-up; false once it is over.
    bool frame() {
        using game::GameData;
        auto& ui = *game::Game::ui;
        const int step = frame_++;
        const int size = step / SIZE_FRAMES, at = step % SIZE_FRAMES;
        if (size == 2) return false;
        if (at == 0) {
            if (GameData::fullscreen) GameData::goWindowed();
            else GameData::goFullscreen();
        } else if (at == 30) {
            makeWhatIsMadeAtFirstUse();
            ui.openSkillTree(!game::G::pauseGame);
        } else if (at == 60) {
            ui.closeSkillTree();
        } else if (at == SIZE_FRAMES - 1) {
            const Measure now = measure();
            if (now.heap > measured_.heap) measured_ = now;
            printMemory(std::string("warm-up, every window made, ") + (GameData::fullscreen ? "full screen" : "windowed"));
        }
        return true;
    }

    // The larger of the two sizes' measures.
    Measure measured() const { return measured_; }

private:
    static constexpr int SIZE_FRAMES = 90;
    int frame_ = 0;
    Measure measured_;
};

// The buttons the player can see now: on the stage, every ancestor visible and not clear. The
// title's Exit, which would end the play, is left out.
void shownButtons(const runtime::Ref<framework::DisplayObjectContainer>& c, std::vector<framework::Point>& out,
                  double w, double h) {
    for (int i = 0; i < c->get_numChildren(); ++i) {
        auto child = c->getChildAt(i);
        if (!child->get_visible() || child->get_alpha() <= 0) continue;
        if (auto button = child.cast<game::BasicButton>(); button && button != game::Game::ui->exitButton) {
            auto p = testing_game::centreOnStage(child, button->buttonWidth, button->buttonHeight);
            if (p.x >= 0 && p.y >= 0 && p.x < w && p.y < h) out.push_back(p);
        }
        if (auto inner = child.cast<framework::DisplayObjectContainer>()) shownButtons(inner, out, w, h);
    }
}

// One frame of random input: at most one key held and one click at a time.
class RandomPlayer {
public:
    explicit RandomPlayer(unsigned seed) : random_(seed) {}

    void frame() {
        if (release_ > 0 && --release_ == 0) GameDriver::sendKey(held_, false);
        // A click is held 5 to 12 frames, as a player's press lasts.
        if (upIn_ > 0 && --upIn_ == 0) GameDriver::sendPointer(SDL_MOUSEBUTTONUP, clickX_, clickY_);
        if (--pause_ > 0) return;
        pause_ = pick(3, 30);
        const int roll = pick(0, 99);
        if (roll < 40) {
            if (release_ > 0) return;
            static constexpr SDL_Keycode ARROWS[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
            held_ = ARROWS[pick(0, 3)];
            release_ = pick(4, 40);
            GameDriver::sendKey(held_, true);
        } else if (roll < 55) {
            if (release_ > 0) return;
            static constexpr SDL_Keycode KEYS[] = {SDLK_ESCAPE, SDLK_SPACE, SDLK_RETURN, SDLK_m,
                                                   SDLK_1,      SDLK_2,     SDLK_3,      SDLK_4};
            held_ = KEYS[pick(0, 7)];
            release_ = 2;
            GameDriver::sendKey(held_, true);
        } else {
            if (upIn_ > 0) return;
            auto stage = framework::Lib::get_stage();
            const double w = stage->get_stageWidth(), h = stage->get_stageHeight();
            std::vector<framework::Point> buttons;
            if (roll < 85) shownButtons(stage, buttons, w, h);
            framework::Point at = buttons.empty() ? framework::Point(pick(0, static_cast<int>(w) - 1),
                                                                     pick(0, static_cast<int>(h) - 1))
                                                  : buttons[static_cast<std::size_t>(pick(0, static_cast<int>(buttons.size()) - 1))];
            clickX_ = static_cast<int>(at.x);
            clickY_ = static_cast<int>(at.y);
            GameDriver::sendPointer(SDL_MOUSEMOTION, clickX_, clickY_);
            GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, clickX_, clickY_);
            upIn_ = pick(5, 12);
        }
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    std::mt19937 random_;
    SDL_Keycode held_ = SDLK_UNKNOWN;
    int release_ = 0;
    int pause_ = 1;
    int upIn_ = 0;
    int clickX_ = 0, clickY_ = 0;
};

TEST(RandomRun, TwentyThousandFramesOfRandomInputLeaveTheGameWholeAndItsSavesReadable) {
    setenv("MEDIA_NATIVE_FIXED_STEP", "1", 1);
    SavedEnv seedKept("GLV_SEED");
    setenv("GLV_SEED", std::to_string(SEED).c_str(), 1);
    const int frames = framesToPlay();
    GameDriver d("random-run");
    auto afterWarmUp = std::make_shared<Measure>();
    auto atEnd = std::make_shared<Measure>();
    auto player = std::make_shared<RandomPlayer>(SEED);
    auto played = std::make_shared<int>(0);
    testing_game::playToTown(d);
    d.then("measure in town", [] { printMemory("in town"); });
    testing_game::walkToFloorZero(d);
    d.until("the hero reaches floor 0's stairs",
            [] {
                auto& map = *game::G::mapState;
                if (map.stairsWinOpen) return true;
                if (!map.moving && !map.midMove && !map.findingPath && !map.disableMovement)
                    for (const auto& o : map.mapData->tileObjects)
                        if (o->objType == game::TileObject::TYPE_STAIRS) map.tryToMoveToTile(o->tile, true);
                return false;
            });
    testing_game::answerTheStairs(d, SDLK_q)
        .until("floor 1 is built and the hero free", [] {
            auto& map = *game::G::mapState;
            return game::GameData::currentFloor == 1 && map.mapData && !map.building && !map.mapTransition &&
                   !map.moving && !map.disableMovement;
        });
    auto warmUp = std::make_shared<WarmUp>();
    // The highest sample, and the highest without the skill tree or the credits made (they hold
    // their pictures while open, the credits while the title is up), beside the map's pictures:
    // per cent and frame.
    auto highest = std::make_shared<std::array<std::pair<double, int>, 2>>();
    (*highest)[0].first = (*highest)[1].first = -100;
    const int every = sampleEvery(frames);
    d.until("random input played", [=] {
        if (*played == 0) printMemory("floor 1, before random play");
        if (*played == WARM_UP && warmUp->frame()) return false;
        if (*played == WARM_UP && afterWarmUp->heap == 0) *afterWarmUp = warmUp->measured();
        player->frame();
        if (profiledAt(*played)) {
            printMemory("profile at frame " + std::to_string(*played), *afterWarmUp);
            printHeapProfile();
        }
        if (++*played > WARM_UP && *played % every == 0) {
            const double change = besideMapFrom({liveHeapBytes(), mapPictureBytes()}, *afterWarmUp);
            printMemory("frame " + std::to_string(*played), *afterWarmUp);
            const bool bigWindows = game::Game::ui->skillTreeOpen || game::Game::ui->creditsScreen;
            for (int i = 0; i < 2; ++i)
                if (change > (*highest)[i].first && (i == 0 || !bigWindows)) (*highest)[i] = {change, *played};
        }
        return *played >= frames;
    }, [=] { *atEnd = measure(); printMemory("end", *afterWarmUp); }, frames + 1000);
    const std::string failure = d.play();
    unsetenv("MEDIA_NATIVE_FIXED_STEP");
    EXPECT_EQ(failure, "");
    ASSERT_GT(afterWarmUp->heap, 0u);
    std::printf("heap after the warm-up %zu kB (map pictures %zu kB); at the end %zu kB (%+.1f %%, %+.1f %% beside the "
                "map); highest sample beside the map %+.1f %% at frame %d, with the skill tree and the credits closed "
                "%+.1f %% at frame %d; deepest floor %d\n",
                afterWarmUp->heap / 1024, afterWarmUp->map / 1024, atEnd->heap / 1024,
                percentFrom(atEnd->heap, afterWarmUp->heap), besideMapFrom(*atEnd, *afterWarmUp), (*highest)[0].first,
                (*highest)[0].second, (*highest)[1].first, (*highest)[1].second, game::GameData::deepestFloor);
    EXPECT_LE(static_cast<double>(atEnd->heap), static_cast<double>(afterWarmUp->heap) * 1.10);

    auto settings = framework::SharedObject::getLocal(game::Data::GAME_DATA_NAME);
    EXPECT_FALSE(settings->unreadable);
    EXPECT_FALSE(settings->data->fieldNames().empty()) << "the settings were never written";
    for (int slot = 0; slot < 4; ++slot) {
        auto entry = framework::SharedObject::getLocal(std::string(game::Data::SLOT_PREFIX) + std::to_string(slot));
        EXPECT_FALSE(entry->unreadable) << "slot " << slot;
    }
}

}  // namespace
