// The recorded run: tests/game/runs/first-run.tape holds the input of one short play (the title's
// Play, a new slot, the first adventurer, the first-start hint, the guard's rules, floor 0's
// keeper and stairs, on floor 1 a fight, a chest and the stairs past two more fights, on floor 2
// the chest with the escape wings and the flight home, then "Save Game" from the settings; its
// commands are first-run.xdo) and first-run.state the state it must end in. The tape is played back into the
// real game headless with its seed and fixed step; any change of behaviour shows here as a
// different end state.
//
// To re-record on purpose (after a change meant to alter the run): run
// tests/game/runs/record-run.sh <build>/bin/glintvault2, which plays first-run.xdo in a window
// under Xvfb with xdotool and writes the tape, then run this test once with GLV_WRITE_RUN_STATE=1,
// which writes first-run.state from the replay; look over both diffs before committing them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/game/TapePlayer.h"
#include "tests/support/FileText.h"

namespace {

const std::string RUNS = GLV_RUNS_DIR;

TEST(RecordedRun, TheFirstRunReplaysToTheStateItWasRecordedIn) {
    std::string failure;
    const std::string report = testing_game::playTape(RUNS + "first-run.tape", "recorded-run", failure);
    EXPECT_EQ(failure, "");
    if (const char* write = std::getenv("GLV_WRITE_RUN_STATE"); write && *write) {
        std::ofstream(RUNS + "first-run.state") << report;
        GTEST_SKIP() << "wrote " << RUNS << "first-run.state";
    }
    EXPECT_EQ(report, fileText(RUNS + "first-run.state"));
}

}  // namespace
