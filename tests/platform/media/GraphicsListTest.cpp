// A node's drawing made again command for command keeps its revision (what draws it reads it
// as unchanged); a command with any number changed raises it.
#include "platform/media/native/GraphicsList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace graphics_list {
using media::GraphicsList;

// A tile batch of a map's size whose last number is last.
GraphicsList::Command batch(double last, std::size_t size = 4000) {
    GraphicsList::Command c;
    c.op = GraphicsList::Op::Tiles;
    c.flags = 3;
    c.data.assign(size, 1.5);
    c.data.back() = last;
    return c;
}

TEST(GraphicsList, ABatchDrawnAgainKeepsTheRevisionUnlessANumberOrItsLengthChanged) {
    const double nan = std::nan("");
    const struct {
        double before, after;
        std::size_t size;
        bool kept;
    } cases[] = {
        {1.5, 1.5, 4000, true},     {1.5, 1.25, 4000, false}, {0.0, -0.0, 4000, false},
        {nan, nan, 4000, true},     {1.5, 1.5, 3999, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.before) + " then " + std::to_string(k.after) + ", " + std::to_string(k.size));
        GraphicsList g;
        g.add(batch(k.before));
        const uint64_t drawn = g.revision();
        g.clear();
        g.add(batch(k.after, k.size));
        EXPECT_EQ(g.revision() == drawn, k.kept);
        ASSERT_EQ(g.commands().size(), 1u);
        EXPECT_EQ(g.commands()[0].data.size(), k.size);
        EXPECT_EQ(std::signbit(g.commands()[0].data.back()), std::signbit(k.after));
    }
}

}  // namespace graphics_list
