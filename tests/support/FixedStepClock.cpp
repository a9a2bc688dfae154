// Test programs over the real back end: every test runs on the fixed step's clock.
#include "tests/support/FixedStepClock.h"

#include <gtest/gtest.h>

namespace {

class FixedStepEnvironment : public ::testing::Environment {
public:
    void SetUp() override { FixedStepClock::restart(); }
    void TearDown() override { FixedStepClock::letGo(); }
};

const bool fixedStepHeld = [] {
    ::testing::AddGlobalTestEnvironment(new FixedStepEnvironment);
    return true;
}();

}  // namespace
