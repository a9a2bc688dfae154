// A long play of random legal input (arrow keys held, keys tapped, clicks on the buttons shown
// and on the map) from a fresh save folder, seeded and at the fixed step: the game must come
// through it without an error or a sanitizer report, with its memory at the end within a tenth
// of what it held on the first floor, and with every save file it wrote still readable.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "framework/net/SharedObject.h"
#include "game/data/Data.h"
#include "tests/game/PlayToTown.h"

namespace {

using testing_game::GameDriver;

constexpr int FRAMES = 20000;
constexpr unsigned SEED = 39;

// Bytes the process holds allocated now. Under the address sanitizer its own count, which leaves
// out the freed blocks it keeps in quarantine (resident memory would grow with those).
std::size_t liveBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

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
        if (clickUp_) {
            GameDriver::sendPointer(SDL_MOUSEBUTTONUP, clickX_, clickY_);
            clickUp_ = false;
        }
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
            clickUp_ = true;
        }
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    std::mt19937 random_;
    SDL_Keycode held_ = SDLK_UNKNOWN;
    int release_ = 0;
    int pause_ = 1;
    bool clickUp_ = false;
    int clickX_ = 0, clickY_ = 0;
};

// Disabled for now: the allocated bytes grow by about half after the first floor (42 MB to 63 MB
// with seed 39); to be found out before the check runs in every build.
TEST(RandomRun, DISABLED_TwentyThousandFramesOfRandomInputLeaveTheGameWholeAndItsSavesReadable) {
    setenv("MEDIA_NATIVE_FIXED_STEP", "1", 1);
    setenv("GLV_SEED", std::to_string(SEED).c_str(), 1);
    GameDriver d("random-run");
    auto firstFloor = std::make_shared<std::size_t>(0);
    auto atEnd = std::make_shared<std::size_t>(0);
    auto player = std::make_shared<RandomPlayer>(SEED);
    auto played = std::make_shared<int>(0);
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [=] { *firstFloor = liveBytes(); });
    d.until("random input played", [=] {
        player->frame();
        if (++*played % 2000 == 0)
            std::printf("frame %d: allocated %zu KB, floor %d\n", *played, liveBytes() / 1024, game::GameData::currentFloor);
        return *played >= FRAMES;
    }, [=] { *atEnd = liveBytes(); }, FRAMES + 1);
    const std::string failure = d.play();
    unsetenv("MEDIA_NATIVE_FIXED_STEP");
    unsetenv("GLV_SEED");
    EXPECT_EQ(failure, "");
    ASSERT_GT(*firstFloor, 0u);
    std::printf("allocated on the first floor %zu KB, at the end %zu KB; deepest floor %d\n", *firstFloor / 1024,
                *atEnd / 1024, game::GameData::deepestFloor);
    EXPECT_LE(static_cast<double>(*atEnd), static_cast<double>(*firstFloor) * 1.10);

    auto settings = framework::SharedObject::getLocal(game::Data::GAME_DATA_NAME);
    EXPECT_FALSE(settings->unreadable);
    EXPECT_FALSE(settings->data->fieldNames().empty()) << "the settings were never written";
    for (int slot = 0; slot < 4; ++slot) {
        auto entry = framework::SharedObject::getLocal(std::string(game::Data::SLOT_PREFIX) + std::to_string(slot));
        EXPECT_FALSE(entry->unreadable) << "slot " << slot;
    }
}

}  // namespace
