// The plays' random sources start from a known seed when GLV_SEED is not given, so a failure of a
// plain run replays as it failed; a run that gives one (the loaded plays, a replay) keeps it.
// Each program says the seed it plays.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* DEFAULT_SEED = "1";

class SeedEnvironment : public ::testing::Environment {
public:
    void SetUp() override { std::printf("GLV_SEED=%s\n", std::getenv("GLV_SEED")); }
};

const bool seeded = [] {
    ::setenv("GLV_SEED", DEFAULT_SEED, 0);
    ::testing::AddGlobalTestEnvironment(new SeedEnvironment);
    return true;
}();

}  // namespace
