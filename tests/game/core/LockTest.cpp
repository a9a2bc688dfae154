// A lock stays shut while any holder holds it; each holder gives back only its own hold.
#include <gtest/gtest.h>

#include "game/core/Lock.h"

namespace {

using game::Lock;
using Holder = game::Lock::Holder;

TEST(Lock, StaysShutUntilEveryHolderHasLetGo) {
    Lock lock;
    EXPECT_FALSE(lock);
    EXPECT_EQ(lock.holders(), "");
    // A floor change takes it, a message opens over the change, the change ends first.
    lock.hold(Holder::FloorChange);
    lock.hold(Holder::Message);
    EXPECT_TRUE(lock);
    EXPECT_EQ(lock.holders(), "floor change, message");
    lock.release(Holder::FloorChange);
    EXPECT_TRUE(lock) << "the message still holds it";
    EXPECT_TRUE(lock.heldBy(Holder::Message));
    EXPECT_FALSE(lock.heldBy(Holder::FloorChange));
    // Letting go twice, or letting go what one never held, changes nothing for the others.
    lock.release(Holder::FloorChange);
    lock.release(Holder::Death);
    EXPECT_EQ(lock.holders(), "message");
    // Taking it twice is one hold.
    lock.hold(Holder::Message);
    lock.release(Holder::Message);
    EXPECT_FALSE(lock);
}

TEST(Lock, SetTakesOrGivesBackAndClearDropsEveryHold) {
    Lock lock;
    lock.set(Holder::Wings, true);
    lock.set(Holder::Scene, true);
    lock.set(Holder::Wings, false);
    EXPECT_EQ(lock.holders(), "scene");
    lock.hold(Holder::Title);
    lock.clear();
    EXPECT_FALSE(lock);
    // Every holder has a name of its own.
    for (unsigned i = 0; i < static_cast<unsigned>(Holder::Count); ++i) {
        lock.hold(static_cast<Holder>(i));
        EXPECT_EQ(lock.holders(), Lock::name(static_cast<Holder>(i)));
        EXPECT_STRNE(Lock::name(static_cast<Holder>(i)), "?");
        lock.clear();
    }
}

}  // namespace
