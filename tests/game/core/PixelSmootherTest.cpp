// The picture lookup's colour interpolation and filter switch.
#include "tests/game/shell/GameFixture.h"
#include "game/core/FilterChangeLink.h"
#include "game/core/PixelSmoother.h"

using game::PixelSmoother;

namespace {

// Keeps the reported fractions in order and counts the endings apart, so a test can tell a
// progress report from the final one.
class RecordingFilterLink : public game::FilterChangeLink {
public:
    void filterProgress(double done) override { progress.push_back(done); }
    void filterChangeFinished() override { ++finished; }
    std::vector<double> progress;
    int finished = 0;
};

}  // namespace

class PixelSmootherTest : public GameFixture {};

TEST_F(PixelSmootherTest, LerpTruncatesEachChannel) {
    // Halfway from 0 to 255 is 127.5, which truncates to 0x7F; rounding would give 0x80.
    EXPECT_EQ(static_cast<uint32_t>(PixelSmoother::lerp(static_cast<int>(0xFF000000), static_cast<int>(0xFFFFFFFF), 0.5)),
              0xFF7F7F7Fu);
    // The two ends must come back exactly. Alpha is interpolated like the colours, here from 0x00
    // to 0x80.
    EXPECT_EQ(static_cast<uint32_t>(PixelSmoother::lerp(0x00102030, static_cast<int>(0x80FF0030), 0.0)), 0x00102030u);
    EXPECT_EQ(static_cast<uint32_t>(PixelSmoother::lerp(0x00102030, static_cast<int>(0x80FF0030), 1.0)), 0x80FF0030u);
}

TEST_F(PixelSmootherTest, SwitchingTheFilterTouchesNoBitmap) {
    // Any value but 0 will do: it makes the reset by setPixelFilter visible.
    PixelSmoother::filterChangeProgress = 5;
    PixelSmoother::setPixelFilter(true);
    EXPECT_TRUE(PixelSmoother::smoothed);
    EXPECT_EQ(PixelSmoother::filterChangeProgress, 0);
    for (auto& call : media::FakeMediaModule::get().calls())
        EXPECT_EQ(call.name.find("media_native_bitmap_data"), std::string::npos) << call.name;
    PixelSmoother::setPixelFilter(false);
    EXPECT_FALSE(PixelSmoother::smoothed);

    auto source = runtime::make<framework::BitmapData>(3, 2, true, 0);
    // With the filter off, these arguments hand back the same bitmap object, while the default
    // ones below still double 3 by 2 to 6 by 4.
    EXPECT_EQ(PixelSmoother::smoothBMD(source, -1, false).get(), source.get());
    EXPECT_FALSE(PixelSmoother::smoothBMD(nullptr));
    auto big = PixelSmoother::smoothBMD(source);
    EXPECT_EQ(big->get_width(), 6);
    EXPECT_EQ(big->get_height(), 4);
}

TEST_F(PixelSmootherTest, AFilterChangeRendersTwoPicturesAFrameAndReportsItsProgressAndItsEnd) {
    // The key list is static and replaced below, so a copy is kept to put back at the end.
    const auto keys = PixelSmoother::keys;
    auto link = std::make_shared<RecordingFilterLink>();
    game::FilterChangeLink::install(link);
    PixelSmoother::keys = {"missing/a.png", "missing/b.png", "missing/c.png"};
    PixelSmoother::filterChangeProgress = 0;
    PixelSmoother::updateFilterChange();
    EXPECT_EQ(PixelSmoother::filterChangeProgress, 2);
    // Two of three keys are done after the first call, hence 2/3. The second call has one key
    // left, stops at 3 and reports the end instead of a progress of 1.
    EXPECT_EQ(link->progress, std::vector<double>{2.0 / 3});
    EXPECT_EQ(link->finished, 0);
    PixelSmoother::updateFilterChange();
    EXPECT_EQ(PixelSmoother::filterChangeProgress, 3);
    EXPECT_EQ(link->progress.size(), 1u);
    EXPECT_EQ(link->finished, 1);
    // Without an answer installed the change still runs to its end, unreported.
    game::FilterChangeLink::install(nullptr);
    PixelSmoother::filterChangeProgress = 0;
    PixelSmoother::updateFilterChange();
    PixelSmoother::updateFilterChange();
    EXPECT_EQ(PixelSmoother::filterChangeProgress, 3);
    // Still 1 from the first run: the removed link was not called again.
    EXPECT_EQ(link->finished, 1);
    PixelSmoother::keys = keys;
    PixelSmoother::filterChangeProgress = 0;
}
