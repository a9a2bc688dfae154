#pragma once
// The vector drawing of one display-object node: its commands in call order, and the bounds of
// what they cover in the node's own space (worked out when first asked for after commands were
// added, so a batch drawn every frame and never measured costs nothing here). A drawing cleared
// and made again command for command as it was keeps its revision, so what draws it again every
// frame unchanged reads as unchanged.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "Rect2D.h"
#include "Surface.h"
#include "TileSheet.h"

namespace media {

class GraphicsList {
public:
    enum class Op : uint8_t {
        BeginFill,         // v: rgb, alpha
        BeginBitmapFill,   // surface; v: a b c d tx ty (bitmap → shape); flags: 1 matrix, 2 repeat, 4 smooth
        BeginGradientFill, // v: a b c d tx ty, focal; ints: type, spread, interpolation; colors, data: alphas, ratios
        LineStyle,         // v: thickness, rgb, alpha, miter; ints: hinting, scale, caps, joints; flags: 1 has thickness
        LineBitmapStyle,   // as BeginBitmapFill
        LineGradientStyle, // as BeginGradientFill
        EndFill,
        MoveTo,            // v: x y
        LineTo,            // v: x y
        CurveTo,           // v: cx cy x y (quadratic)
        Rect,              // v: x y w h
        RoundRect,         // v: x y w h rx ry (ellipse diameters of the corners)
        Ellipse,           // v: x y w h
        Path,              // ints: commands; data: coordinates; flags: 1 even-odd
        Tiles,             // sheet; data: tile values; flags: tile flags
        Points,            // data: xy; colors; v: default rgba, size; flags: 1 has colors
        Triangles,         // data: vertices, uvt (after nv); ints: indices; colors; v: culling; flags: sizes
    };

    struct Command {
        Op op;
        int flags = 0;
        double v[7] = {};
        runtime::Ref<Surface> surface;
        runtime::Ref<TileSheet> sheet;
        std::vector<double> data;
        std::vector<int> ints;
        std::vector<uint32_t> colors;
        // The same command; data's numbers compared as stored (0 and -0 differ, a NaN equals
        // itself), in one pass (a map's tile batch, thousands of values, repeated every frame).
        bool operator==(const Command& o) const;
    };

    bool empty() const { return count_ == 0; }
    std::span<const Command> commands() const { return {commands_.data(), count_}; }
    void clear();
    // Appends a command; the bounds grow by what it covers.
    void add(Command c);
    // Raised whenever the commands differ from those before the last clear() (the commands
    // with this revision and count are the same as when they were last read).
    uint64_t revision() const { return revision_; }
    const Rect2D& bounds() const {
        settle();
        return bounds_;
    }
    // Raised when a tile sheet gained tiles since a batch naming a tile it lacked was covered:
    // the bounds are then worked out again from the first command.
    uint64_t growth() const;

    // Whether the content at local (x, y) has alpha of at least 1/255.
    bool hits(double x, double y) const;

private:
    // Grows the bounds by the commands not yet covered, in order.
    void settle() const;
    void coverCommand(const Command& c) const;
    void cover(double x, double y) const;
    void coverRect(double x, double y, double w, double h) const;
    // Forgets the bounds: worked out again from the first command.
    void uncover() const;
    // A batch covered named a tile sheet lacked.
    void lacks(const TileSheet& sheet) const;

    // commands_[count_…] are the commands before the last clear(), compared with those added
    // again until one differs.
    std::vector<Command> commands_;
    std::size_t count_ = 0;
    bool diverged_ = false;
    uint64_t revision_ = 0;
    mutable std::size_t covered_ = 0;  // the commands the bounds cover
    // The sheets of covered batches that named a tile the sheet lacked, with its tile count then
    // (the commands hold the sheets).
    mutable std::vector<std::pair<const TileSheet*, std::size_t>> lacking_;
    mutable uint64_t growth_ = 0;
    mutable Rect2D bounds_;
    mutable bool hasBounds_ = false;
    mutable double penX_ = 0, penY_ = 0;
    mutable double halfLine_ = 0;
};

}  // namespace media
