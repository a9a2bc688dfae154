// The game started as the executable starts it, driven headless: it reaches its first state and
// draws a picture of it; its first frames count, then show the loading screen, then lay the game
// out under it as it fades; started in full screen, it lays itself out at the screen's size without
// asking, and asks once at the next size change.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "tests/support/StbImage.h"

#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "framework/display/StageDisplayState.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/shell/GameMain.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

TEST(GameStart, ReachesItsFirstStateAndDrawsIt) {
    const std::string png = ::testing::TempDir() + "game-start.png";
    std::remove(png.c_str());
    testing_game::GameDriver driver("game-start");
    driver.until("the map state runs", [] { return game::G::mapState != nullptr && game::G::frameCount > 30; })
        .snapshotTo(png);
    ASSERT_EQ(driver.play(), "");

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << png;
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);
    // A drawn scene, not a cleared frame: many colours.
    std::set<uint32_t> colours;
    for (int i = 0; i < w * h; i += 97) {
        const unsigned char* p = pixels + i * 4;
        colours.insert((uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 20u);
}

// Named: the test programs are built a few files to a unit.
namespace game_start {

using game::G;
using game::Game;
using testing_game::GameDriver;

// One frame of the start as the stage shows it once the frame is made.
struct StartFrame {
    int startupFrames = 0;
    bool loadingShown = false;  // the loading screen on the stage
    double loadingAlpha = 0;
    bool uiShown = false;  // the UI root on the stage
    int frameCount = 0;
};

bool onTheStage(const runtime::Ref<framework::DisplayObject>& o) {
    return o && framework::Lib::get_stage()->contains(o);
}

StartFrame startFrameNow() {
    StartFrame f;
    if (auto* s = G::mapState.get()) f.startupFrames = s->startupFrames;
    const auto& cover = game::GameMain::appLoadingScreen;
    f.loadingShown = onTheStage(cover);
    f.loadingAlpha = f.loadingShown ? cover->get_alpha() : 0;
    f.uiShown = Game::ui && onTheStage(Game::ui);
    f.frameCount = G::frameCount;
    return f;
}

// The first frame of `frames` at which `holds` is true, or -1.
template <class Holds>
int firstFrame(const std::vector<StartFrame>& frames, Holds holds) {
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (holds(frames[i])) return static_cast<int>(i);
    return -1;
}

bool fullScreen() {
    return framework::Lib::get_stage()->get_displayState() != framework::StageDisplayState::NORMAL;
}

// The UI is laid out for the stage as it stands: the size it read is the stage's, and the title's
// Play stands within it.
bool laidOutForTheStage() {
    auto stage = framework::Lib::get_stage();
    if (Game::screenWidth != stage->get_stageWidth() || Game::screenHeight != stage->get_stageHeight()) return false;
    const auto play = testing_game::middleOf(Game::ui->startButton);
    return play.x > 0 && play.y > 0 && play.x < stage->get_stageWidth() && play.y < stage->get_stageHeight();
}

// Three frames only count; the fourth shows the loading screen; the fifth lays the game out under
// it, which then fades over a second; the game's own frame count starts on the sixth. The title
// comes up, and Play leads on to the town.
TEST(GameStart, ItsFirstFramesCountThenShowTheLoadingScreenThenTheGameUnderIt) {
    auto frames = std::make_shared<std::vector<StartFrame>>();
    GameDriver d("game-start-frames");
    d.until("the loading screen has faded away", [frames] {
        if (G::mapState) frames->push_back(startFrameNow());
        return !frames->empty() && frames->back().uiShown && !frames->back().loadingShown;
    }, {}, 300);
    testing_game::playToTown(d);
    testing_game::gameAnswers(d, "after the start");
    ASSERT_EQ(d.play(), "");

    const auto& f = *frames;
    const int shown = firstFrame(f, [](const StartFrame& s) { return s.loadingShown; });
    ASSERT_GE(shown, 3) << "three counting frames before it";
    for (int i = 0; i < 3; ++i) {
        const StartFrame& c = f[static_cast<std::size_t>(shown - 3 + i)];
        EXPECT_EQ(c.startupFrames, i + 1) << i;
        EXPECT_FALSE(c.loadingShown || c.uiShown) << "nothing shown on counting frame " << i + 1;
    }
    EXPECT_FALSE(f[static_cast<std::size_t>(shown)].uiShown) << "the loading screen alone on the fourth";
    const int laid = firstFrame(f, [](const StartFrame& s) { return s.uiShown; });
    EXPECT_EQ(laid, shown + 1) << "the game laid out on the fifth";
    const int counted = firstFrame(f, [](const StartFrame& s) { return s.frameCount > 0; });
    EXPECT_EQ(counted, shown + 2) << "the first full frame is the sixth";
    EXPECT_EQ(f[static_cast<std::size_t>(counted)].frameCount, 1);
    EXPECT_TRUE(f[static_cast<std::size_t>(laid)].loadingShown) << "the loading screen over the game as it is laid";
    const int gone = firstFrame(f, [](const StartFrame& s) { return !s.loadingShown && s.uiShown; });
    EXPECT_NEAR(gone - laid, 60, 2) << "the fade lasts a second";
    for (int i = laid + 1; i < gone; ++i)
        EXPECT_LE(f[static_cast<std::size_t>(i)].loadingAlpha, f[static_cast<std::size_t>(i - 1)].loadingAlpha) << i;
    const StartFrame& half = f[static_cast<std::size_t>(laid + 30)];
    EXPECT_TRUE(half.loadingAlpha > 0 && half.loadingAlpha < 1) << "still fading after half a second";
}

// A first start switched to full screen by Alt+Enter at the title, the game closed; the next start
// comes up in full screen laid out at the screen's size with no "Screen Resized" notice. Back in a
// window by Alt+Enter, the window made 1280 x 720 asks once, for as long as the notice waits, and
// its click lays the game out at that size; Play leads on to the town.
TEST(GameStart, InFullScreenItLaysItselfOutWithoutAskingAndAsksOnceAtTheNextResize) {
    std::string saved;
    {
        GameDriver d("game-start-full-first");
        saved = std::getenv("XDG_DATA_HOME");
        testing_game::untilTitle(d).wait(30).then("Alt+Enter", [] { testing_game::pushAltEnter(); });
        testing_game::expectWithin(d, "the screen is full", [] { return fullScreen() && game::GameData::fullscreen; }, 60)
            .wait(10);
        const std::string first = d.play();
        if (!first.empty()) {
            GameDriver::restoreFreshSettings();
            FAIL() << first;
        }
    }
    auto notices = std::make_shared<int>(0);
    auto noticeWasUp = std::make_shared<bool>(false);
    auto countNotices = [notices, noticeWasUp] {
        const bool up = Game::ui && Game::ui->resizeScreenOpen;
        if (up && !*noticeWasUp) ++*notices;
        *noticeWasUp = up;
    };
    GameDriver d("game-start-full");
    std::filesystem::copy(saved, std::getenv("XDG_DATA_HOME"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    d.until("the title is up", [countNotices] {
        countNotices();
        return Game::ui && Game::ui->titleShowing && G::mapState && !G::mapState->building;
    }, {}, 600);
    testing_game::expectWithin(d, "the start stands still in full screen", [countNotices] {
        countNotices();
        return fullScreen() && !onTheStage(game::GameMain::appLoadingScreen);
    }, 300);
    // A second of play, the notices counted.
    auto aSecond = [&d, countNotices](const std::string& what) {
        auto left = std::make_shared<int>(60);
        d.until(what, [countNotices, left] {
            countNotices();
            return --*left <= 0;
        }, {}, 90);
    };
    aSecond("a second of the title");
    testing_game::expectNow(d, "laid out at the screen's size, nothing asked", [notices] {
        return *notices == 0 && laidOutForTheStage() && !G::mapState->instantResize;
    });
    d.then("Alt+Enter back to a window", [] { testing_game::pushAltEnter(); });
    testing_game::expectWithin(d, "the screen is a window", [] { return !fullScreen() && !game::GameData::fullscreen; }, 60)
        .wait(30)
        .then("a notice the window's own size brought clicked away", [] {
            if (Game::ui->resizeScreenOpen) testing_game::clickAt(testing_game::screenMiddle());
        });
    testing_game::expectWithin(d, "no notice is up", [] { return !Game::ui->resizeScreenOpen; }, 60);
    d.then("the window made 1280 x 720", [notices, noticeWasUp] {
        *notices = 0;
        *noticeWasUp = false;
        SDL_SetWindowSize(SDL_GetWindowFromID(1), 1280, 720);
    });
    testing_game::expectWithin(d, "the notice is up", [countNotices] {
        countNotices();
        return Game::ui->resizeScreenOpen;
    }, 60);
    aSecond("the notice waits a second");
    testing_game::expectNow(d, "the resize asked once", [notices] { return *notices == 1 && Game::ui->resizeScreenOpen; });
    testing_game::clickPoint(d, "the notice", testing_game::screenMiddle);
    testing_game::expectWithin(d, "the click lays the game out at 1280 x 720", [] {
        return !Game::ui->resizeScreenOpen && Game::screenWidth == 1280 && Game::screenHeight == 720 && laidOutForTheStage();
    }, 60);
    testing_game::clickButton(d, "Play", [] { return Game::ui->startButton; });
    d.until("the slot window is in", [] { return Game::ui->slotWinOpen && testing_game::shownFully(Game::ui->slotWindow); });
    testing_game::startSlotZeroInTown(d);
    testing_game::gameAnswers(d, "after the full screen start");
    EXPECT_EQ(d.play(), "");
    GameDriver::restoreFreshSettings();
    EXPECT_EQ(*notices, 1) << "the resize's notice, once";
}

}  // namespace game_start
