// Vector-drawing, tile-sheet and draw-to-surface primitives. Each drawing command is appended
// to the node's list at once; the node's content bounds follow the list.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Records.h"
#include "GraphicsHandle.h"
#include "NodeHandle.h"
#include "Renderer.h"
#include "TileSheet.h"
#include "platform/media/MediaExport.h"
#include "platform/runtime/Array.h"

using media::GraphicsList;
using media::NodeStore;
using runtime::Value;
using Op = media::GraphicsList::Op;

namespace {
// The first limit values of the list v (all of them by default) as numbers.
void numbers(const Value& v, std::vector<double>& out, std::size_t limit = SIZE_MAX) {
    out.clear();
    if (auto* a = v.as<runtime::Array>()) {
        // Converted a chunk at a time and appended: tile batches hand over thousands of values a
        // frame, and the list is written once, not cleared first.
        using Kind = Value::Kind;
        const std::size_t n = std::min(a->items.size(), limit);
        out.reserve(n);
        const Value* from = a->items.data();
        double chunk[64];
        // The list goes through the buffer in pieces of up to 64: 150 values are copied as 64, 64
        // and 22.
        for (std::size_t at = 0; at < n;) {
            const std::size_t count = std::min<std::size_t>(64, n - at);
            const Value* q = from + at;
            std::size_t i = 0;
            // Four at a time while all four are Floats (a batch's usual values).
            for (; i + 4 <= count; i += 4) {
                // One test of the four kinds at once, without a branch for each.
                const unsigned floats = unsigned(q[i].kind() == Kind::Float) &
                                        unsigned(q[i + 1].kind() == Kind::Float) &
                                        unsigned(q[i + 2].kind() == Kind::Float) &
                                        unsigned(q[i + 3].kind() == Kind::Float);
                // The first group that holds another kind sends the rest of this chunk to the loop
                // below; the next chunk tries four at a time again.
                if (!floats)
                    break;
                chunk[i] = q[i].toFloat();
                chunk[i + 1] = q[i + 1].toFloat();
                chunk[i + 2] = q[i + 2].toFloat();
                chunk[i + 3] = q[i + 3].toFloat();
            }
            for (; i < count; ++i) chunk[i] = q[i].toFloat();
            out.insert(out.end(), chunk, chunk + count);
            at += count;
        }
    }
}

void integers(const Value& v, std::vector<int>& out) {
    out.clear();
    if (auto* a = v.as<runtime::Array>()) {
        out.reserve(a->items.size());
        for (const Value& x : a->items) out.push_back(x.toInt());
    }
}

void colors(const Value& v, std::vector<uint32_t>& out) {
    out.clear();
    if (auto* a = v.as<runtime::Array>()) {
        out.reserve(a->items.size());
        // The cast keeps the 32 bits as they are, so -1 becomes 0xFFFFFFFF and a colour with its
        // top bit set survives.
        for (const Value& x : a->items) out.push_back(static_cast<uint32_t>(x.toInt()));
    }
}

// Writes six numbers in the order a, b, c, d, tx, ty. On null, v keeps what it held and the false
// answer leaves the default to the caller: bitmapFill leaves flag 1 off, gradientFill fills in a
// matrix.
bool matrixInto(const Value& m, double* v) {
    if (m.isNull()) return false;
    media::Matrix2D r = media::Records::matrix(m);
    v[0] = r.a;
    v[1] = r.b;
    v[2] = r.c;
    v[3] = r.d;
    v[4] = r.tx;
    v[5] = r.ty;
    return true;
}

// Appends c to the list of the graphics handle g.
void append(const Value& g, GraphicsList::Command c) {
    // The handle is resolved at each append, because the node can be released between two drawing
    // calls; a command for a node that is gone is dropped without an error.
    auto* h = g.as<media::GraphicsHandle>();
    int n = h ? h->node() : -1;
    if (n < 0) return;
    NodeStore::Node& node = NodeStore::get().at(n);
    node.graphics.add(std::move(c));
    // Without text the bounds are only marked as pending, so a frame of many commands is not
    // measured command by command. With text they are worked out at once and joined with the text
    // box, which runs from (0, 0) to its width and height.
    if (!node.text) {
        node.contentPending = true;
        return;
    }
    node.contentBounds = node.graphics.bounds().united({0, 0, node.text->width(), node.text->height()});
    node.contentPending = false;
}

GraphicsList::Command command(Op op) {
    GraphicsList::Command c;
    c.op = op;
    return c;
}

GraphicsList::Command bitmapFill(Op op, const Value* args, int argc) {
    GraphicsList::Command c = command(op);
    c.surface = runtime::Ref<media::Surface>(MEDIA_ARG(1).as<media::Surface>());
    if (matrixInto(MEDIA_ARG(2), c.v)) c.flags |= 1;
    if (MEDIA_ARG(3).toBool()) c.flags |= 2;
    if (MEDIA_ARG(4).toBool()) c.flags |= 4;
    return c;
}

GraphicsList::Command gradientFill(Op op, const Value* args, int argc) {
    GraphicsList::Command c = command(op);
    c.ints = {MEDIA_ARG(1).toInt(), MEDIA_ARG(6).toInt(), MEDIA_ARG(7).toInt()};
    colors(MEDIA_ARG(2), c.colors);
    std::size_t n = c.colors.size();
    std::vector<double> alphas, ratios;
    numbers(MEDIA_ARG(3), alphas);
    numbers(MEDIA_ARG(4), ratios);
    // n alphas (1 where missing), then n ratios (spread evenly where missing).
    c.data.resize(2 * n);
    // The colours decide n, and surplus alphas or ratios are ignored. Three colours without ratios
    // get 0, 127.5 and 255 in data[3] to data[5]; a single colour gets 0, which also avoids
    // dividing by n - 1 = 0.
    for (std::size_t i = 0; i < n; ++i) {
        c.data[i] = i < alphas.size() ? alphas[i] : 1.0;
        c.data[n + i] = i < ratios.size() ? ratios[i] : (n > 1 ? 255.0 * static_cast<double>(i) / static_cast<double>(n - 1) : 0);
    }
    if (!matrixInto(MEDIA_ARG(5), c.v)) {
        // The 200 × 200 box centred on the origin.
        c.v[0] = c.v[3] = 200 / 1638.4;
        c.v[4] = c.v[5] = 0;
    }
    c.v[6] = MEDIA_ARG(8).toFloat();
    return c;
}
}  // namespace

// The handle takes the node's present id along with its slot, which is how GraphicsHandle::node
// later tells this node from another in the same slot. A call makes a new handle even for the same
// node.
MEDIA_EXPORT(media_native_display_object_get_graphics, 1) {
    auto* h = MEDIA_ARG(0).as<media::NodeHandle>();
    if (!h || !NodeStore::get().valid(h->index)) return {};
    return Value(runtime::make<media::GraphicsHandle>(h->index, NodeStore::get().at(h->index).id));
}

MEDIA_EXPORT(media_native_gfx_clear, 1) {
    auto* h = MEDIA_ARG(0).as<media::GraphicsHandle>();
    int n = h ? h->node() : -1;
    if (n < 0) return {};
    NodeStore::Node& node = NodeStore::get().at(n);
    node.graphics.clear();
    // With the commands gone the bounds are known without measuring: the text box if there is
    // text, otherwise an empty rectangle. Nothing stays pending from earlier appends.
    node.contentBounds = node.text ? media::Rect2D{0, 0, node.text->width(), node.text->height()} : media::Rect2D{};
    node.contentPending = false;
    return {};
}

MEDIA_EXPORT(media_native_gfx_begin_fill, 3) {
    GraphicsList::Command c = command(Op::BeginFill);
    // The mask drops the top byte, so 0xFF112233 is kept as 0x112233; alpha travels separately in
    // v[1]. A double holds 32-bit integers exactly.
    c.v[0] = static_cast<double>(static_cast<uint32_t>(MEDIA_ARG(1).toInt()) & 0xFFFFFFu);
    c.v[1] = MEDIA_ARG(2).isNull() ? 1.0 : MEDIA_ARG(2).toFloat();
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

MEDIA_EXPORT(media_native_gfx_begin_bitmap_fill, 5) {
    append(MEDIA_ARG(0), bitmapFill(Op::BeginBitmapFill, args, argc));
    return {};
}

MEDIA_EXPORT(media_native_gfx_line_bitmap_fill, 5) {
    append(MEDIA_ARG(0), bitmapFill(Op::LineBitmapStyle, args, argc));
    return {};
}

MEDIA_EXPORT(media_native_gfx_begin_gradient_fill, MULT) {
    append(MEDIA_ARG(0), gradientFill(Op::BeginGradientFill, args, argc));
    return {};
}

MEDIA_EXPORT(media_native_gfx_line_gradient_fill, MULT) {
    append(MEDIA_ARG(0), gradientFill(Op::LineGradientStyle, args, argc));
    return {};
}

MEDIA_EXPORT(media_native_gfx_end_fill, 1) {
    append(MEDIA_ARG(0), command(Op::EndFill));
    return {};
}

// An absent thickness ends lines; 0 is a hairline of one pixel.
MEDIA_EXPORT(media_native_gfx_line_style, MULT) {
    GraphicsList::Command c = command(Op::LineStyle);
    // The flag keeps an absent thickness apart from 0, since v[0] is 0 in both cases. A negative
    // thickness is raised to 0 and so counts as a hairline.
    if (!MEDIA_ARG(1).isNull()) {
        c.flags = 1;
        c.v[0] = std::max(MEDIA_ARG(1).toFloat(), 0.0);
    }
    c.v[1] = static_cast<double>(static_cast<uint32_t>(MEDIA_ARG(2).toInt()) & 0xFFFFFFu);
    c.v[2] = MEDIA_ARG(3).isNull() ? 1.0 : MEDIA_ARG(3).toFloat();
    c.v[3] = MEDIA_ARG(8).isNull() ? 3.0 : MEDIA_ARG(8).toFloat();
    // These are hinting, scale, caps and joints, in the order Op::LineStyle lays down. The miter
    // comes last among the arguments but goes into v[3], as 3 where absent.
    c.ints = {MEDIA_ARG(4).toBool() ? 1 : 0, MEDIA_ARG(5).toInt(), MEDIA_ARG(6).toInt(), MEDIA_ARG(7).toInt()};
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

MEDIA_EXPORT(media_native_gfx_move_to, 3) {
    GraphicsList::Command c = command(Op::MoveTo);
    c.v[0] = MEDIA_ARG(1).toFloat();
    c.v[1] = MEDIA_ARG(2).toFloat();
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

MEDIA_EXPORT(media_native_gfx_line_to, 3) {
    GraphicsList::Command c = command(Op::LineTo);
    c.v[0] = MEDIA_ARG(1).toFloat();
    c.v[1] = MEDIA_ARG(2).toFloat();
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

MEDIA_EXPORT(media_native_gfx_curve_to, 5) {
    GraphicsList::Command c = command(Op::CurveTo);
    // Arguments 1 to 4 become control x, control y, end x and end y; the start is the pen position
    // left by the commands before.
    for (int i = 0; i < 4; ++i) c.v[i] = MEDIA_ARG(i + 1).toFloat();
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

// A curve through the control point, as curve_to.
MEDIA_EXPORT(media_native_gfx_arc_to, 5) {
    GraphicsList::Command c = command(Op::CurveTo);
    for (int i = 0; i < 4; ++i) c.v[i] = MEDIA_ARG(i + 1).toFloat();
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

MEDIA_EXPORT(media_native_gfx_draw_ellipse, 5) {
    GraphicsList::Command c = command(Op::Ellipse);
    for (int i = 0; i < 4; ++i) c.v[i] = MEDIA_ARG(i + 1).toFloat();
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

MEDIA_EXPORT(media_native_gfx_draw_rect, 5) {
    GraphicsList::Command c = command(Op::Rect);
    for (int i = 0; i < 4; ++i) c.v[i] = MEDIA_ARG(i + 1).toFloat();
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

// Corner sizes are the width and height of the corner ellipses.
MEDIA_EXPORT(media_native_gfx_draw_round_rect, MULT) {
    GraphicsList::Command c = command(Op::RoundRect);
    for (int i = 0; i < 5; ++i) c.v[i] = MEDIA_ARG(i + 1).toFloat();
    // v[4] must be set first, as an absent corner height takes the corner width: 20 alone gives
    // corners of 20 by 20.
    c.v[5] = MEDIA_ARG(6).isNull() ? c.v[4] : MEDIA_ARG(6).toFloat();
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

MEDIA_EXPORT(media_native_gfx_draw_path, 4) {
    GraphicsList::Command c = command(Op::Path);
    // The two lists need not match in length: when the bounds are worked out, GraphicsList stops
    // at the first command that the coordinates cannot fill.
    integers(MEDIA_ARG(1), c.ints);
    numbers(MEDIA_ARG(2), c.data);
    c.flags = MEDIA_ARG(3).toBool() ? 1 : 0;
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

MEDIA_EXPORT(media_native_gfx_draw_tiles, 5) {
    auto* sheet = MEDIA_ARG(1).as<media::TileSheet>();
    if (!sheet) return {};
    GraphicsList::Command c = command(Op::Tiles);
    c.sheet = runtime::Ref<media::TileSheet>(sheet);
    c.flags = MEDIA_ARG(3).toInt();
    // This count limits the numbers read, not the tiles: with 7 numbers a tile, 14 keeps two
    // tiles. An absent or negative count takes the whole list.
    int count = MEDIA_ARG(4).isNull() ? -1 : MEDIA_ARG(4).toInt();
    numbers(MEDIA_ARG(2), c.data, count >= 0 ? static_cast<std::size_t>(count) : SIZE_MAX);
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

MEDIA_EXPORT(media_native_gfx_draw_points, MULT) {
    GraphicsList::Command c = command(Op::Points);
    numbers(MEDIA_ARG(1), c.data);
    if (!MEDIA_ARG(2).isNull()) {
        colors(MEDIA_ARG(2), c.colors);
        c.flags = 1;
    }
    c.v[0] = static_cast<double>(static_cast<uint32_t>(MEDIA_ARG(3).toInt()));
    // An absent size is stored as -1, which keeps it apart from a given 0; for the bounds
    // GraphicsList treats both as 1.
    c.v[1] = MEDIA_ARG(5).isNull() ? -1.0 : MEDIA_ARG(5).toFloat();
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

MEDIA_EXPORT(media_native_gfx_draw_triangles, MULT) {
    GraphicsList::Command c = command(Op::Triangles);
    numbers(MEDIA_ARG(1), c.data);
    // Taken before the uvt values are added, as it marks where they begin. Three vertices with
    // three uvt numbers each give flags 6, v[1] 9 and 15 numbers in data.
    c.flags = static_cast<int>(c.data.size());
    integers(MEDIA_ARG(2), c.ints);
    std::vector<double> uvt;
    numbers(MEDIA_ARG(3), uvt);
    c.v[1] = static_cast<double>(uvt.size());
    c.data.insert(c.data.end(), uvt.begin(), uvt.end());
    c.v[0] = MEDIA_ARG(4).toInt();
    colors(MEDIA_ARG(5), c.colors);
    append(MEDIA_ARG(0), std::move(c));
    return {};
}

// Prepared drawing records are never made: nothing to draw.
MEDIA_EXPORT(media_native_gfx_draw_data, 2) { return {}; }
MEDIA_EXPORT(media_native_gfx_draw_datum, 2) { return {}; }

MEDIA_EXPORT(media_native_tilesheet_create, 1) {
    return Value(runtime::make<media::TileSheet>(runtime::Ref<media::Surface>(MEDIA_ARG(0).as<media::Surface>())));
}

MEDIA_EXPORT(media_native_tilesheet_add_rect, 3) {
    auto* sheet = MEDIA_ARG(0).as<media::TileSheet>();
    if (!sheet || MEDIA_ARG(1).isNull()) return {};
    // The point is optional and falls back to (0, 0), while the rectangle is required. A drawing
    // that named a tile this sheet lacked is measured again once GraphicsList::growth sees a
    // changed tile count.
    const Value& p = MEDIA_ARG(2);
    return Value(sheet->addTile(media::Records::rect(MEDIA_ARG(1)), p.isNull() ? 0.0 : p.field("x").toFloat(),
                                p.isNull() ? 0.0 : p.field("y").toFloat()));
}

MEDIA_EXPORT(media_native_display_object_draw_to_surface, MULT) {
    auto* h = MEDIA_ARG(0).as<media::NodeHandle>();
    auto* target = MEDIA_ARG(1).as<media::Surface>();
    if (!h || !NodeStore::get().valid(h->index) || !target || target->empty()) return {};
    media::Matrix2D m = media::Records::matrix(MEDIA_ARG(2));
    media::ColorTransform8 ct = media::Records::colorTransform(MEDIA_ARG(3));
    std::string blend = MEDIA_ARG(4).isNull() ? std::string() : MEDIA_ARG(4).toText();
    media::Rect2D clip;
    bool hasClip = !MEDIA_ARG(5).isNull();
    if (hasClip) clip = media::Records::rect(MEDIA_ARG(5));
    // Made on the first call that gets this far and never deleted, so later calls reuse it and no
    // destructor runs for it at exit.
    static media::Renderer* renderer = new media::Renderer();
    // The clip is passed by address only when one was given, and a null pointer stands for none;
    // clip is declared outside the if so that it outlives this call.
    renderer->drawTree(NodeStore::get(), h->index, *target, m, ct,
                       media::Renderer::blendModeOf(blend), hasClip ? &clip : nullptr);
    return {};
}
