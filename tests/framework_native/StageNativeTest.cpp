// The stage over the real back end, headless: frame rate, the written frame, quitting.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/StbImage.h"

#include "framework/Lib.h"
#include "framework/display/ManagedStage.h"
#include "framework/utils/Timer.h"
#include "platform/runtime/DynamicObject.h"

using framework::Lib;
using runtime::Value;

// Runs the stage against the real back end and checks its pacing, its written picture, the ways
// its loop ends and how a managed stage is driven from outside. The first three tests go through
// Lib::create, which returns when the loop is over, so their checks come after it. The managed
// stage has no such loop: each resize call pumps one record, and the results can be checked at
// once. Lib keeps static state across the tests in this process.
TEST(StageNative, SixtyFramesASecondAndTheStageColourReachesTheFrame) {
    std::string png = ::testing::TempDir() + "stage-red.png";
    std::remove(png.c_str());
    // Tells the back end where to write the frame; cleared after create so that later tests write
    // none there.
    setenv("MEDIA_NATIVE_SNAPSHOT", png.c_str(), 1);
    int frames = 0;
    double first = -1, last = -1;
    auto onLoaded = runtime::Function::of([&] {
        auto stage = Lib::get_stage();
        stage->set_color(0xFF0000);
        stage->addEventListener("enterFrame", runtime::Function::of([&](Value) {
            double now = framework::Timer::stamp();
            // Timing starts at the first frame, so the time spent on start-up does not lower the
            // count.
            if (first < 0) first = now;
            last = now;
            ++frames;
            if (now - first >= 2.0) Lib::close();
        }));
    });
    Lib::create(onLoaded, 960, 540, 60, 0xFFFFFF, Lib::RESIZABLE, "Stage test");
    unsetenv("MEDIA_NATIVE_SNAPSHOT");
    // About 121 frames in two seconds; a loaded machine may drop a few, never add any.
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 125);
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);
    // Counts the pixels that differ, which gives one failure with a total instead of one for each
    // pixel. Alpha is not compared.
    int notRed = 0;
    for (int i = 0; i < w * h; ++i)
        if (pixels[i * 4] != 255 || pixels[i * 4 + 1] != 0 || pixels[i * 4 + 2] != 0) ++notRed;
    stbi_image_free(pixels);
    EXPECT_EQ(notRed, 0);
}

TEST(StageNative, AQuitRecordEndsTheLoop) {
    bool quitSeen = false;
    auto onLoaded = runtime::Function::of([&] {
        auto stage = Lib::get_stage();
        auto rec = runtime::make<runtime::DynamicObject>();
        rec->setField("type", Value(10));
        quitSeen = true;
        // The record goes straight to the stage's event entry. Nothing here calls Lib::close, so
        // create returns only if the record itself ends the loop.
        stage->doProcessStageEvent_(Value(rec));
    });
    Lib::create(onLoaded, 320, 200, 60, 0, 0, "quit");
    EXPECT_TRUE(quitSeen);
    EXPECT_TRUE(framework::Stage::exiting_);
}

TEST(StageNative, ASecondCreateFailsUnlessSilent) {
    auto onLoaded = runtime::Function::of([] { Lib::close(); });
    Lib::create(onLoaded, 100, 100);
    try {
        Lib::create(onLoaded, 100, 100);
        // Reached when the second create does not throw.
        FAIL();
    } catch (const runtime::Thrown& t) {
        EXPECT_EQ(t.value().toText(),
                  "flash.Lib.create called multiple times. This function is automatically called by the project code.");
    }
    int again = 0;
    Lib::silentRecreate = true;
    // With silentRecreate set, the same repeated call runs its callback once and throws nothing.
    Lib::create(runtime::Function::of([&again] { ++again; }), 100, 100);
    EXPECT_EQ(again, 1);
}

TEST(StageNative, AManagedStageRunsThePollBeforeEachEventAndReportsItsWake) {
    auto stage = Lib::createManagedStage(800, 600, 0);
    std::vector<double> wakes;
    int renders = 0;
    // Collects the wake times that the stage reports; one resize must give exactly one.
    stage->setNextWake = runtime::Function::of([&wakes](double w) { wakes.push_back(w); });
    stage->beginRender = runtime::Function::of([&renders] { ++renders; });
    int resized = 0;
    stage->addEventListener("resize", runtime::Function::of([&resized](Value) { ++resized; }));
    stage->resize(640, 480);  // pumps a resize record; no window is involved
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(stage->get_stageWidth(), 640);
    EXPECT_EQ(wakes.size(), 1u);
    EXPECT_GE(renders, 1);
    // With no function to call, the next resize fails inside the stage, and the error must reach
    // the uncaught exception handler rather than this test.
    stage->setNextWake = nullptr;
    std::string failure;
    Lib::setUncaughtExceptionHandler(runtime::Function::of([&failure](Value e) {
        failure = e.field("error").toText();
        return true;
    }));
    stage->resize(10, 10);
    // The handler captures a local by reference, so it is removed before that local goes away.
    Lib::setUncaughtExceptionHandler(nullptr);
    EXPECT_EQ(failure, "Null Function Pointer");
    // Gives the stage a callable wake function again, so that a further event would not fail in
    // the same way.
    stage->setNextWake = runtime::Function::of([](double) {});
    // Leaves no current stage behind for the tests that follow.
    Lib::setCurrentStage_(nullptr);
}
