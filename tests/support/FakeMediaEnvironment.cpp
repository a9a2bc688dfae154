// Test entry for framework tests: every module lookup of "media-native" reaches the recording
// fake back end.
#include <gtest/gtest.h>

#include "platform/media/fake/FakeMediaModule.h"

int main(int argc, char** argv) {
    media::FakeMediaModule::install();
    ::testing::InitGoogleTest(&argc, argv);
    int failed = RUN_ALL_TESTS();
    // Answers the last test scripted may reach into its fixture, which is gone: statics that hold
    // display objects release their nodes at exit.
    media::FakeMediaModule::get().reset();
    return failed;
}
