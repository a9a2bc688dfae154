// Golden frames: the title's frame and floor 1's frame, played from a fresh save folder at the
// fixed step with fixed seeds, written as PNG and reduced to a digest each, compared with
// golden-frames.txt. They guard changes meant to leave every pixel as it was (moved code, faster
// drawing). Floor 1 draws as recorded also after picture choices an earlier test in the process
// drew. The suite runs with pixman's portable paths only (see tests/CMakeLists.txt), so the
// digests do not follow the processor's vector units.
//
// To record the digests again on purpose (a change meant to alter these frames):
//   GLV_WRITE_GOLDEN_FRAMES=1 build/test/bin/game_kit_tests --gtest_filter='GoldenFrames.*'
// and look at the PNGs the failure message names before committing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "game/data/GameData.h"
#include "game/floor/FloorRandom.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "game/core/PictureRandom.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/FileText.h"
#include "tests/support/SavedEnv.h"

namespace {

const std::string GOLDEN = std::string(GLV_GOLDEN_FRAMES_DIR) + "golden-frames.txt";

std::string digestOf(const std::string& bytes) {
    uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::map<std::string, std::string> recorded() {
    std::map<std::string, std::string> digests;
    std::istringstream golden(fileText(GOLDEN));
    for (std::string line; std::getline(golden, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, digest;
        if (fields >> name >> digest) digests[name] = digest;
    }
    return digests;
}

// Plays `script` at the fixed step with the run's seeds fixed and returns the last frame's PNG path.
std::string framePlayed(const std::string& name, const std::function<void(testing_game::GameDriver&)>& script) {
    const std::string png = ::testing::TempDir() + "golden-frame-" + name + ".png";
    std::remove(png.c_str());
    setenv("MEDIA_NATIVE_FIXED_STEP", "1", 1);
    SavedEnv seedKept("GLV_SEED");
    setenv("GLV_SEED", "52", 1);
    testing_game::GameDriver d("golden-frame-" + name);
    script(d);
    d.snapshotTo(png);
    const std::string failure = d.play();
    unsetenv("MEDIA_NATIVE_FIXED_STEP");
    EXPECT_EQ(failure, "") << name;
    return png;
}

void compareOrWrite(const std::map<std::string, std::string>& frames) {
    std::map<std::string, std::string> now;
    for (const auto& [name, png] : frames) {
        const std::string bytes = fileText(png);
        ASSERT_FALSE(bytes.empty()) << "no snapshot at " << png;
        now[name] = digestOf(bytes);
    }
    if (const char* write = std::getenv("GLV_WRITE_GOLDEN_FRAMES"); write && *write) {
        std::map<std::string, std::string> all = recorded();
        for (const auto& [name, digest] : now) all[name] = digest;
        std::ofstream out(GOLDEN);
        out << "# frame, then the digest of its PNG (tests/game/shell/GoldenFramesNativeTest.cpp)\n";
        for (const auto& [name, digest] : all) out << name << ' ' << digest << '\n';
        GTEST_SKIP() << "wrote " << GOLDEN;
    }
    const auto golden = recorded();
    for (const auto& [name, digest] : now) {
        const auto it = golden.find(name);
        ASSERT_NE(it, golden.end()) << GOLDEN << " has no digest of " << name;
        EXPECT_EQ(digest, it->second) << "the frame " << name << " differs from the recorded one: see "
                                      << frames.at(name);
    }
}

// Floor 1 reached from a new game by the stairs of floor 0, 30 frames after it is built.
void floorOneScript(testing_game::GameDriver& d) {
    testing_game::untilTitle(d).then("seed the floors",
                                     [] { game::FloorRandom::setSource(game::FloorRandom::seeded(24)); });
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    d.then("the stairs' yes", [] {
        game::GameData::currentFloor = 0;
        game::G::mapState->startMapTransition();
    });
    d.until("floor 1 is built and the hero free", [] { return testing_game::onBuiltFloor(1) && !game::G::disableMenu; });
    d.wait(30);
}

// The window made w x h at the title (the "Screen Resized" notice clicked away), then `script`.
std::function<void(testing_game::GameDriver&)> at(int w, int h, std::function<void(testing_game::GameDriver&)> script) {
    return [w, h, script](testing_game::GameDriver& d) {
        testing_game::untilTitle(d);
        testing_game::resizeAndClickTheNotice(d, w, h);
        script(d);
    };
}

}  // namespace

TEST(GoldenFrames, TheTitleAndFloorOneDrawAsRecorded) {
    using testing_game::GameDriver;
    const std::string title = framePlayed("title", [](GameDriver& d) { testing_game::untilTitle(d).wait(30); });
    const std::string floor1 = framePlayed("floor1", floorOneScript);
    compareOrWrite({{"title", title}, {"floor1", floor1}});
}

// On big screens, with the large interface: the game enlarged twice and four times.
TEST(GoldenFrames, TheTitleAndFloorOneDrawAsRecordedOnBigScreens) {
    using testing_game::GameDriver;
    auto title = [](GameDriver& d) { testing_game::untilTitle(d).wait(30); };
    std::map<std::string, std::string> frames;
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        frames["title-" + size] = framePlayed("title-" + size, at(w, h, title));
        frames["floor1-" + size] = framePlayed("floor1-" + size, at(w, h, floorOneScript));
    }
    compareOrWrite(frames);
}

// Picture choices drawn before the play, unseeded, as a floor built by an earlier test in the
// same process draws them: the play starts its own from the run's seed and draws as recorded.
TEST(GoldenFrames, FloorOneDrawsAsRecordedAfterEarlierPictureChoices) {
    for (int i = 0; i < 1000; ++i) game::PictureRandom::source();
    compareOrWrite({{"floor1", framePlayed("floor1-after-draws", floorOneScript)}});
}
