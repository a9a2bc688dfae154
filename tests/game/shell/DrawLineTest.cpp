// The thick line helper: written in runs where it has an outline, else the line brush over every point.
#include "GameFixture.h"
#include "framework/geom/Point.h"
#include "game/core/F.h"

using runtime::Value;

class DrawLineTest : public GameFixture {
protected:
    // (x, y, merge) of every brush copy into the target, in order.
    std::vector<std::tuple<double, double, bool>> stamps(const runtime::Ref<framework::BitmapData>& target) {
        std::vector<std::tuple<double, double, bool>> out;
        for (auto& c : media::FakeMediaModule::get().callsTo("media_native_bitmap_data_copy"))
            if (c.args[2].object() == target->handle_.object())
                out.emplace_back(c.args[3].field("x").toFloat(), c.args[3].field("y").toFloat(), c.args[4].toBool());
        return out;
    }
};

TEST_F(DrawLineTest, AnOutlinedLineIsWrittenARowOrAColumnAtATimeAlongItsLength) {
    // Its pixels are known without its brushes (DrawLineNative compares them): a run each row
    // across a shallow line, each column across a steep one, nothing copied into the target.
    struct Case {
        double px, py, qx, qy;
        std::size_t runs;
    };
    for (const Case& c : {Case{4, 6, 14, 6, 3}, Case{6, 2, 6, 17, 3}, Case{2, 3, 12, 7, 6}, Case{3, 2, 8, 16, 7}}) {
        media::FakeMediaModule::get().reset();
        media::FakeMediaModule::get().returns("media_native_bitmap_data_width", runtime::Value(20));
        media::FakeMediaModule::get().returns("media_native_bitmap_data_height", runtime::Value(20));
        auto target = runtime::make<framework::BitmapData>(20, 20, true, 0);
        game::F::drawLine(target, runtime::make<framework::Point>(c.px, c.py), runtime::make<framework::Point>(c.qx, c.qy),
                          static_cast<int>(0xFFFFFFFF), static_cast<int>(0x88FFFFFF));
        std::size_t brushes = 0;
        for (auto& call : media::FakeMediaModule::get().callsTo("media_native_bitmap_data_copy"))
            if (call.args[1].field("width").toInt() == 3) ++brushes;
        EXPECT_EQ(brushes, 0u);
        std::size_t runs = 0;
        for (auto& call : media::FakeMediaModule::get().callsTo("media_native_bitmap_data_set_bytes"))
            if (call.args[0].object() == target->handle_.object()) ++runs;
        EXPECT_EQ(runs, c.runs) << c.px << "," << c.py << " to " << c.qx << "," << c.qy;
    }
}

TEST_F(DrawLineTest, EqualPointsOrNoOutlineStampOnlyTheLineBrush) {
    auto target = runtime::make<framework::BitmapData>(20, 20, true, 0);
    game::F::drawLine(target, runtime::make<framework::Point>(5, 5), runtime::make<framework::Point>(5, 5),
                      static_cast<int>(0xFFFFFFFF), static_cast<int>(0x88FFFFFF));
    auto s = stamps(target);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0], std::make_tuple(3.0, 3.0, true));

    auto other = runtime::make<framework::BitmapData>(20, 20, true, 0);
    game::F::drawLine(other, runtime::make<framework::Point>(0, 0), runtime::make<framework::Point>(0, 4),
                      static_cast<int>(0xFFFFFFFF), 0);
    s = stamps(other);
    ASSERT_EQ(s.size(), 5u);
    for (auto& st : s) EXPECT_TRUE(std::get<2>(st));
}
