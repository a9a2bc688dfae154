// Temporary probe: frames at big sizes drawn small and enlarged, against drawn whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/data/GameData.h"
#include "game/floor/FloorRandom.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "tests/game/PlayToTown.h"
#include "tests/game/AnswerCheck.h"

namespace {

// Queues a new game's way to the town, a resize to w by h and the move to floor 1, then a snapshot
// there. Nothing is played until play() runs the queue, and the last line of the scale check's
// text file is printed after it.
void probe(int w, int h, const std::string& what) {
    using testing_game::GameDriver;
    setenv("MEDIA_NATIVE_FIXED_STEP", "1", 1);
    const std::string out = "/tmp/scale-probe.txt";
    if (std::getenv("PROBE_CHECK")) setenv("MEDIA_NATIVE_SCALE_CHECK", out.c_str(), 1);
    GameDriver d("scale-probe-" + what);
    testing_game::untilTitle(d);
    testing_game::playToTown(d);
    testing_game::resizeAndClickTheNotice(d, w, h);
    d.wait(60);
    testing_game::walkToFloorZero(d);
    // Starts the floor change directly, without answering the stairs' window; the next step waits
    // for floor 1.
    d.then("the stairs' yes", [] {
        game::GameData::currentFloor = 0;
        game::G::mapState->startMapTransition();
    });
    d.until("floor 1 is built and the hero free", [] { return testing_game::onBuiltFloor(1) && !game::G::disableMenu; });
    d.wait(30);
    testing_game::gameAnswers(d, "probe");
    d.snapshotTo("/tmp/scale-probe-" + what + ".png");
    EXPECT_EQ(d.play(), "");
    unsetenv("MEDIA_NATIVE_SCALE_CHECK");
    std::printf("%s: ", what.c_str());
    // tail writes from its own process, so an unflushed label could land after its line.
    std::fflush(stdout);
    std::system(("tail -1 " + out).c_str());
}

}  // namespace

TEST(ScaleProbe, Frames) {
    const char* size = std::getenv("PROBE_SIZE");
    int w = 1920, h = 1080;
    // A partly parsed size keeps the remaining default: "1280x" gives 1280 by 1080.
    if (size) std::sscanf(size, "%dx%d", &w, &h);
    probe(w, h, "floor");
}
