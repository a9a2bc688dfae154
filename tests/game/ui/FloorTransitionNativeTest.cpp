// The UI root's floor transition (bars closing, the held midpoint, bars opening) and the 30/60
// frames-per-second switch.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/battle/Battle.h"
#include "game/battle/DemonOrb.h"
#include "game/core/BMDCache.h"
#include "game/core/FrameTiming.h"
#include "game/floor/SecretTile.h"
#include "game/floor/SoulCrystal.h"
#include "game/floor/StatGem.h"
#include "game/kit/BaseScroller.h"
#include "game/floor/ItemIconAnimated.h"
#include "game/map/MapState.h"
#include "game/floor/NPC.h"
#include "game/root/UI.h"
#include "game/town/UICredits.h"
#include "game/map/Speech.h"
#include "tests/game/GameTables.h"
#include "tests/game/kit/KitFixture.h"

using game::Game;
using game::UI;
using runtime::make;

// Steps the UI root's transition frame by frame, and flips the frame rate to compare each timing
// with a table that is itself matched against the registered timings. SetUp fills the static Game
// and GameData state that building a floor needs. TearDown puts the static rate back to 60, so a
// test may start from 60 and end at 30.
class FloorTransitionTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        // The midpoint builds the next floor: the tables, a save folder and a game stage.
        testing_game::useOwnSaveFolder("glv-transition");
        testing_game::loadGameTablesOnce();
        game::GameData::initializeGameStuff();
        Game::gameStage = make<game::BitmapSprite>();
        Game::gameCenter = make<framework::Point>(480, 270);
        Game::screenWidth = Game::gameWidth = 960;
        Game::screenHeight = Game::gameHeight = 540;
    }
    void TearDown() override {
        // The timings are static and outlive a test. Two tests here finish at 30, and the
        // transition test counts on starting at 60.
        UI::adjustConstantsFor60FPS();
        game::G::mapState = nullptr;
        KitFixture::TearDown();
    }
};

namespace {

// Every frame timing of the game with its values at 60 and at 30 frames per second, read through
// its own class.
struct TimingRow {
    std::string name;
    // Reads the static when called, not when the table is built, so one row serves for both rates.
    std::function<double()> read;
    double at60, at30;
};

// The name is built from the tokens, such as "Battle.RUN_AWAY_FRAMES", and has to equal what the
// timing's name() returns, or the coverage test fails. The cast lets int and double timings share
// one reader type.
#define TIMING(C, X, at60, at30) {#C "." #X, [] { return static_cast<double>(game::C::X); }, at60, at30}

const std::vector<TimingRow>& timingTable() {
    static const std::vector<TimingRow> rows{
        TIMING(BaseScroller, SCROLL_SPEED_MAX, 100, 200),
        TIMING(Battle, BLEED_DRAIN_FRAMES, 40, 20),
        TIMING(Battle, RUN_AWAY_FRAMES, 80, 40),
        TIMING(DemonOrb, BIG_TIME, 60, 30),
        TIMING(BitmapSprite, GRAVITY, 0.4, 0.4 * 3),
        TIMING(ItemIconAnimated, ITEM_ANIM_FRAMES, 45, 22),
        TIMING(ItemIconAnimated, VELOCITY, 200, 300),
        TIMING(MapState, INFO_HOLD_TIME, 30, 15),
        TIMING(MapState, WALK_TIME, 12, 6),
        TIMING(MapState, WALK_Y_SORT_FRAME, 4, 2),
        TIMING(MapState, END_SPEECH_TIME, 10, 5),
        TIMING(MapState, THUNDER_TIME, 300, 150),
        TIMING(MapState, THUNDER_TIME_VARIATION, 800, 400),
        TIMING(MapState, GEM_GIVE_TIME, 30, 15),
        TIMING(MapState, CRYSTAL_DOT_MOVE_FACTOR, 100, 50),
        TIMING(MapState, CRYSTAL_CHARGE_TIME, 320, 160),
        TIMING(MapState, CRYSTAL_CHARGE_END_FRAMES, 10, 5),
        TIMING(MapState, CRYSTAL_HOLE_APPEAR_FRAMES, 4, 2),
        TIMING(MapState, CRYSTAL_FALL_TIME, 400, 200),
        TIMING(MapState, DEMON_HOLE_FRAMES, 400, 200),
        TIMING(MapState, DEMON_RISING_FRAMES, 960, 480),
        TIMING(MapState, DEMON_DEATH_FRAMES, 600, 300),
        TIMING(NPC, SORCEROR_HOVER_PERIOD, 10, 5),
        TIMING(SecretTile, REVEAL_TIME, 60, 30),
        TIMING(SoulCrystal, HOVER_PERIOD, 60, 30),
        TIMING(Speech, OPEN_FRAMES, 8, 4),
        TIMING(StatGem, HOVER_PERIOD, 10, 5),
        TIMING(UI, SKILL_POINTS_BUTTON_TIME, 600, 300),
        TIMING(UI, NUM_TRANSITION_BARS, 40, 20),
        // The credits move as far in a second at both rates: speeds doubled, the speed's return
        // step (a change a frame, each frame) four times as large.
        TIMING(UICredits, SCROLL_SPEED_MAX, 50, 100),
        TIMING(UICredits, SCROLL_SPEED_AUTO, 1, 2),
        TIMING(UICredits, SCROLL_DAMP, 0.5, 2),
    };
    return rows;
}

#undef TIMING

void expectEveryTimingAt(int rate) {
    EXPECT_EQ(Game::frameRate, rate);
    for (const TimingRow& row : timingTable())
        EXPECT_DOUBLE_EQ(row.read(), rate == 30 ? row.at30 : row.at60) << row.name << " at " << rate;
    // Checked apart because it is a function and has no row. It does not follow the bar count: 40
    // bars go to 20, while the thickness goes from 36 to 100.
    EXPECT_EQ(UI::barThickness(), rate == 30 ? 100 : 36);
}

}  // namespace

TEST_F(FloorTransitionTest, FrameRateSwitchIsIdempotentAndReversible) {
    // Each switch is made twice in a row, so one that scaled the current value would show: 40
    // would go to 20 and then 10. The second round catches loss on the way back, as 45 becomes 22
    // and doubling that gives 44.
    for (int round = 0; round < 2; ++round) {
        UI::adjustConstantsFor30FPS();
        UI::adjustConstantsFor30FPS();
        expectEveryTimingAt(30);
        UI::adjustConstantsFor60FPS();
        UI::adjustConstantsFor60FPS();
        expectEveryTimingAt(60);
    }
    UI::adjustConstantsFor30FPS();
    expectEveryTimingAt(30);
}

// A timing of the game without a row in the table above (or a row naming no timing) fails here.
TEST_F(FloorTransitionTest, TheTimingTableCoversEveryTimingOfTheGame) {
    // Multisets keep duplicates, so a name declared or listed twice counts as 2 instead of
    // vanishing.
    std::multiset<std::string> declared;
    for (const auto* t : game::FrameTiming<int>::all()) declared.insert(t->name());
    for (const auto* t : game::FrameTiming<double>::all()) declared.insert(t->name());
    std::multiset<std::string> rows;
    for (const TimingRow& row : timingTable()) rows.insert(row.name);
    for (const std::string& name : declared)
        EXPECT_EQ(rows.count(name), 1u) << name << " declared " << declared.count(name) << " times, rows " << rows.count(name);
    // The reverse direction finds rows without a timing. It also catches two timings sharing a
    // name, which the loop above lets through when they have one row.
    for (const std::string& name : rows)
        EXPECT_EQ(declared.count(name), 1u) << "the row " << name << " names no single timing";
}

TEST_F(FloorTransitionTest, BarsCloseHoldWhileWalkingThenOpen) {
    for (int rate : {60, 30}) {
        // Only the second round switches; the first relies on the 60 left by the fixture.
        if (rate == 30) UI::adjustConstantsFor30FPS();
        auto state = make<game::MapState>();
        game::G::mapState = state;
        auto root = make<UI>();
        root->transitionBarThickness = UI::barThickness();
        state->mapTransition = true;
        state->moving = true;
        const int n = UI::NUM_TRANSITION_BARS;
        for (int i = 0; i < n; ++i) root->updateFloorTransition();
        // Four bars for each closing frame: 160 at 60 frames per second, 80 at 30.
        EXPECT_EQ(root->transitionLayer->get_numChildren(), 4 * n) << rate;
        // The last frame of bars meets in the middle.
        auto left = root->transitionLayer->getChildAt(4 * n - 4);
        // Index 4n - 4 is the first of the last four bars, 156 of 160 at the higher rate; its
        // right edge must reach the middle of the 960 wide screen.
        EXPECT_DOUBLE_EQ(left->get_x() + left->get_width(), 480) << rate;
        // Held black while the hero still walks.
        for (int i = 0; i < 5; ++i) root->updateFloorTransition();
        // Five extra calls with moving still set leave the count at n, 40 and not 45.
        EXPECT_EQ(root->transitionProgress, n) << rate;
        state->moving = false;
        root->updateFloorTransition();
        EXPECT_EQ(root->transitionProgress, n + 1) << rate;
        int opening = 0;
        // The cap of 100 ends the loop should the bars never go; at most 40 calls are expected.
        while (root->transitionLayer->get_numChildren() > 0 && opening < 100) {
            root->updateFloorTransition();
            ++opening;
        }
        EXPECT_EQ(opening, n) << rate;
        EXPECT_TRUE(state->mapTransition);
        // The flag falls one call after the last bar has gone, not on the call that removes it.
        root->updateFloorTransition();
        EXPECT_FALSE(state->mapTransition) << rate;
        EXPECT_FALSE(game::G::disableMenu);
        game::G::mapState = nullptr;
    }
}
