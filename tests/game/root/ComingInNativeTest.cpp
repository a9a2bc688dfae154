// Controls that slide in or away of their own, pressed while they move as a player presses them,
// in the real game with injected native input. "Skill Points Available!" slides in at the right
// edge after a level-up on floor 0: taps aimed where it comes to stand, 200 and 367 ms after it first shows
// and held 9 and 13 frames, land on it as drawn and open nothing; sliding away after its time, it
// takes no shortest tap (5 frames) on its middle; slid in again and standing, a tap opens the tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/display/Stage.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/kit/BasicButton.h"
#include "game/root/UI.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::Game;
using runtime::Ref;
using testing_game::GameDriver;

// Named: the test programs are built a few files to a unit.
namespace coming_in {

const Ref<game::BasicButton>& skillPoints() { return Game::ui->skillPointsButton; }

// Where the button stands once in: its place at rest on the right edge.
double restingX() { return Game::gameWidth - skillPoints()->buttonWidth; }

// The skill tree is on its way: the black that leads to it has begun, or it is open.
bool treeComing() {
    return Game::ui->skillTreeOpen || G::pauseGame.heldBy(game::Lock::Holder::SkillTreeFade);
}

// A player's tap at the point where() gives as it goes down, held `hold` frames. At the down the
// frame shows the button under the point: the tap lands on it as drawn.
GameDriver& tapOnTheButton(GameDriver& d, const std::string& what, std::function<framework::Point()> where,
                           int hold) {
    auto at = std::make_shared<framework::Point>();
    d.then("down " + what, [at, where, what] {
        *at = where();
        const auto& b = skillPoints();
        EXPECT_TRUE(testing_game::onStage(b) && b->getBounds(b->get_stage())->contains(at->x, at->y))
            << what << ": the button as drawn is not under the tap";
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x), static_cast<int>(at->y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
    });
    d.wait(hold - 1);
    return d.then("up " + what, [at] {
        GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at->x), static_cast<int>(at->y));
    });
}

}  // namespace coming_in

TEST(ComingIn, SkillPointsAvailableTakesNoTapWhileItSlidesInOrAway) {
    using namespace coming_in;
    GameDriver d("coming-in-skill-points");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::hpChosenOnALevelUp(d);
    d.until("the button first shows", [] { return skillPoints()->get_x() < Game::gameWidth; }, {}, 60);
    // Where it comes to stand, its middle.
    auto aimed = [] {
        const auto& b = skillPoints();
        auto p = b->get_parent()->localToGlobal(
            runtime::make<framework::Point>(restingX() + b->buttonWidth * 0.5, b->get_y() + b->buttonHeight * 0.5));
        return framework::Point(p->x, p->y);
    };
    // 200 ms after it first shows, held 150 ms; then 367 ms after, held 217 ms.
    d.wait(11);
    tapOnTheButton(d, "200 ms after it shows", aimed, 9);
    tapOnTheButton(d, "367 ms after it shows", aimed, 13);
    d.wait(2);
    testing_game::expectNow(d, "no tap on the button sliding in led to the tree", [] { return !treeComing(); });
    d.until("the button stands", [] {
        return skillPoints()->get_x() == restingX() && !testing_game::cannotBeAimedAt(skillPoints());
    }, {}, 60);

    // Its time over, it slides away: the shortest tap on its middle as it has just moved.
    d.until("the button slides away", [] { return skillPoints()->get_x() > restingX(); }, {}, 700);
    tapOnTheButton(d, "as it slides away", [] { return testing_game::middleOf(skillPoints()); }, 5);
    d.wait(2);
    testing_game::expectNow(d, "the tap on the button sliding away led to no tree", [] { return !treeComing(); });
    d.until("the button has gone and the hero stands", [] {
        return skillPoints()->get_x() == Game::gameWidth && testing_game::mapStill() && !treeComing();
    }, {}, 300);

    // In again and standing, it takes a tap.
    testing_game::hpChosenOnALevelUp(d);
    testing_game::clickButton(d, "Skill Points Available!", [] { return skillPoints(); });
    testing_game::expectWithin(d, "the tree opens", testing_game::skillTreeUp, 300);
    EXPECT_EQ(d.play(), "");
}
