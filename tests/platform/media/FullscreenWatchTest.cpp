// Whether a full-screen request was carried out, from SDL's size and the window's real one.
#include <gtest/gtest.h>

#include <vector>

#include "platform/media/native/FullscreenWatch.h"

using media::FullscreenWatch;

namespace {
// One call of refused: the time and sizes passed in, then the answer expected and the state left
// behind.
struct Look {
    double at;
    int sdlW, sdlH;
    bool known;
    int realW, realH;
    bool refused;
    bool watching;  // after the look
};
}  // namespace

TEST(FullscreenWatch, RefusesOnceWhenTheWindowKeepsItsSizePastTheGrace) {
    // The looks are placed around GRACE, so its length may change, but it has to stay above 0.1
    // for the early looks to fall inside it.
    const double g = FullscreenWatch::GRACE;
    const struct Case {
        const char* what;
        std::vector<Look> looks;
    } cases[] = {
        {"no window manager: still 960x540 after the grace",
         {{0.1, 1280, 720, true, 960, 540, false, true},
          {g - 0.01, 1280, 720, true, 960, 540, false, true},
          {g + 0.01, 1280, 720, true, 960, 540, true, false},
          {g + 1, 1280, 720, true, 960, 540, false, false}}},
        {"a window manager that takes its time",
         {{0.1, 1280, 720, true, 960, 540, false, true}, {0.3, 1280, 720, true, 1280, 720, false, false},
          {g + 1, 1280, 720, true, 960, 540, false, false}}},
        {"granted at once", {{0.0, 1280, 720, true, 1280, 720, false, false}}},
        {"a window whose real size cannot be read", {{g + 1, 1280, 720, false, 0, 0, false, false}}},
    };
    for (const Case& c : cases) {
        FullscreenWatch w;
        EXPECT_FALSE(w.watching());
        w.requested(0);
        // The looks of a case share one watch and run in order. Once it has refused or seen the
        // sizes agree it stops watching, so the look at g + 1 gives false although the sizes
        // differ.
        for (const Look& l : c.looks) {
            EXPECT_EQ(w.refused(l.at, l.sdlW, l.sdlH, l.known, l.realW, l.realH), l.refused) << c.what << " at " << l.at;
            EXPECT_EQ(w.watching(), l.watching) << c.what << " at " << l.at;
        }
    }
    // A request made anew counts from then; leaving full screen ends the watch.
    FullscreenWatch w;
    w.requested(0);
    w.requested(10);
    EXPECT_FALSE(w.refused(10 + g - 0.01, 1280, 720, true, 960, 540));
    // The grace is over at exactly its length. Counted from the first request at 0, the look just
    // before would have been refused too.
    EXPECT_TRUE(w.refused(10 + g, 1280, 720, true, 960, 540));
    w.requested(20);
    w.stop();
    EXPECT_FALSE(w.refused(30, 1280, 720, true, 960, 540));
}
