/*
 * Declares drawing commands as virtual methods over one table of back end primitives, each held in
 * a static slot that all instances share. The macro list names every slot once and is expanded
 * inside the class into the slot declarations, with initClass as the static set-up step beside
 * them. An instance has a single data member, handle_, so the current fill, line style and pen
 * position are not mirrored here and cannot be read back from the object. Optional enum parameters
 * use nullopt, which keeps "not given" distinct from the enumerator with index 0.
 */
#pragma once
// The vector drawing of a display object: every command goes at once to the back end with the
// object's graphics handle; the back end keeps the commands and draws them with the object.
#include <optional>

#include "CapsStyle.h"
#include "GradientType.h"
#include "GraphicsPathWinding.h"
#include "InterpolationMethod.h"
#include "JointStyle.h"
#include "LineScaleMode.h"
#include "SpreadMethod.h"
#include "TriangleCulling.h"
#include "framework/geom/Matrix.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Primitive.h"

namespace framework {

// Forward declarations are enough because these types appear below only inside Ref parameters.
// Code that creates or reads one of them has to include its own header.
class BitmapData;
class IGraphicsData;
class Tilesheet;

// Slot name (primitive name without "native_"), primitive.
#define FRAMEWORK_GRAPHICS_PRIMITIVES(X)                                  \
    X(media_gfx_clear, media_native_gfx_clear)                            \
    X(media_gfx_begin_fill, media_native_gfx_begin_fill)                  \
    X(media_gfx_begin_bitmap_fill, media_native_gfx_begin_bitmap_fill)    \
    X(media_gfx_line_bitmap_fill, media_native_gfx_line_bitmap_fill)      \
    X(media_gfx_begin_gradient_fill, media_native_gfx_begin_gradient_fill) \
    X(media_gfx_line_gradient_fill, media_native_gfx_line_gradient_fill)  \
    X(media_gfx_end_fill, media_native_gfx_end_fill)                      \
    X(media_gfx_line_style, media_native_gfx_line_style)                  \
    X(media_gfx_move_to, media_native_gfx_move_to)                        \
    X(media_gfx_line_to, media_native_gfx_line_to)                        \
    X(media_gfx_curve_to, media_native_gfx_curve_to)                      \
    X(media_gfx_arc_to, media_native_gfx_arc_to)                          \
    X(media_gfx_draw_ellipse, media_native_gfx_draw_ellipse)              \
    X(media_gfx_draw_data, media_native_gfx_draw_data)                    \
    X(media_gfx_draw_datum, media_native_gfx_draw_datum)                  \
    X(media_gfx_draw_rect, media_native_gfx_draw_rect)                    \
    X(media_gfx_draw_path, media_native_gfx_draw_path)                    \
    X(media_gfx_draw_tiles, media_native_gfx_draw_tiles)                  \
    X(media_gfx_draw_points, media_native_gfx_draw_points)                \
    X(media_gfx_draw_round_rect, media_native_gfx_draw_round_rect)        \
    X(media_gfx_draw_triangles, media_native_gfx_draw_triangles)

class Graphics : public runtime::Object {
    RUNTIME_CLASS(Graphics)
public:
    // Bits of drawTiles' flags, from the back end's list.
#define MEDIA_TILE_FLAG(name, value) static constexpr int name = value;
#include "platform/media/MediaTileFlags.def"

// Only the slot name is used here and the primitive name is dropped: the first entry becomes
// "static inline runtime::Primitive media_gfx_clear;". The inline keyword lets several source
// files include this header and still share one slot. A primitive without an entry in the list
// gets no slot.
#define FRAMEWORK_DECLARE_SLOT(slot, primitive) static inline runtime::Primitive slot;
    FRAMEWORK_GRAPHICS_PRIMITIVES(FRAMEWORK_DECLARE_SLOT)
#undef FRAMEWORK_DECLARE_SLOT
    static void initClass();

    // The constructor is explicit, so a bare runtime value never turns into a Graphics by accident
    // in a call.
    explicit Graphics(const runtime::Value& handle);
    // Leaves handle_ default-constructed, so an instance made this way names no drawing until a
    // handle is assigned to it.
    explicit Graphics(runtime::NoInit) {}

    // rgb | (a << 24) in 32-bit arithmetic; neither is masked.
    static int RGBA(int rgb, int a = 0xFF);

    using ArrayRef = runtime::Ref<runtime::Array>;
    using MatrixRef = runtime::Ref<Matrix>;

    virtual void arcTo(double controlX, double controlY, double x, double y);
    // C++ takes default arguments from the static type of the call, not from the override that
    // runs. An override of this or another method with defaults should therefore repeat the same
    // values, or the result will depend on the pointer type used.
    virtual void beginBitmapFill(const runtime::Ref<BitmapData>& bitmap, const MatrixRef& matrix = nullptr,
                                 bool repeat = true, bool smooth = false);
    // Opacity is a separate double here, whereas RGBA packs it into the top byte of one int.
    virtual void beginFill(int color, double alpha = 1.0);
    // Without a matrix the fill uses a 200 x 200 box centred on the origin.
    virtual void beginGradientFill(GradientType type, const ArrayRef& colors, const ArrayRef& alphas,
                                   const ArrayRef& ratios, const MatrixRef& matrix = nullptr,
                                   std::optional<SpreadMethod> spreadMethod = std::nullopt,
                                   std::optional<InterpolationMethod> interpolationMethod = std::nullopt,
                                   double focalPointRatio = 0.0);
    virtual void clear();
    virtual void copyFrom(const runtime::Ref<Graphics>& source);
    // The slot list has an entry for curveTo but none named for a cubic curve; the two methods
    // also differ in having one control point against two.
    virtual void cubicCurveTo(double controlX1, double controlY1, double controlX2, double controlY2, double anchorX,
                              double anchorY);
    virtual void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    virtual void drawCircle(double x, double y, double radius);
    virtual void drawEllipse(double x, double y, double width, double height);
    // graphicsData: a list of IGraphicsData records.
    virtual void drawGraphicsData(const ArrayRef& graphicsData);
    // Takes a single record, where drawGraphicsData takes a list; the slot list likewise has
    // separate datum and data entries.
    virtual void drawGraphicsDatum(const runtime::Ref<IGraphicsData>& datum);
    // The default colour -1 is 0xFFFFFFFF as a 32-bit int, which in the layout of RGBA is white
    // (0xFFFFFF) with alpha 0xFF.
    virtual void drawPoints(const ArrayRef& xy, const ArrayRef& pointRGBA = nullptr, int defaultRGBA = -1,
                            double size = -1.0);
    virtual void drawRect(double x, double y, double width, double height);
    // An absent ry is not the same as an explicit 0, which is why it is an optional and not a
    // plain double with a default.
    virtual void drawRoundRect(double x, double y, double width, double height, double rx,
                               std::optional<double> ry = std::nullopt);
    virtual void drawRoundRectComplex(double x, double y, double width, double height, double topLeftRadius,
                                      double topRightRadius, double bottomLeftRadius, double bottomRightRadius);
    virtual void drawPath(const ArrayRef& commands, const ArrayRef& data,
                          std::optional<GraphicsPathWinding> winding = std::nullopt);
    // Begins a non-repeating bitmap fill of the sheet's image (left begun), then draws the batch.
    virtual void drawTiles(const runtime::Ref<Tilesheet>& sheet, const ArrayRef& tileData, bool smooth = false,
                           int flags = 0, int count = -1);
    // Only the vertices are required. Indices, uvtData and colors default to null, and culling to
    // nullopt, so a caller can leave out whichever parts the mesh lacks.
    virtual void drawTriangles(const ArrayRef& vertices, const ArrayRef& indices = nullptr,
                               const ArrayRef& uvtData = nullptr,
                               std::optional<TriangleCulling> culling = std::nullopt,
                               const ArrayRef& colors = nullptr, int blendMode = 0);
    // Also needed after drawTiles when later shapes must not use the sheet's image, because that
    // method leaves its bitmap fill begun.
    virtual void endFill();
    virtual void lineBitmapStyle(const runtime::Ref<BitmapData>& bitmap, const MatrixRef& matrix = nullptr,
                                 bool repeat = true, bool smooth = false);
    // Mirrors the parameters and defaults of beginGradientFill, so a change to one signature
    // usually belongs in the other as well.
    virtual void lineGradientStyle(GradientType type, const ArrayRef& colors, const ArrayRef& alphas,
                                   const ArrayRef& ratios, const MatrixRef& matrix = nullptr,
                                   std::optional<SpreadMethod> spreadMethod = std::nullopt,
                                   std::optional<InterpolationMethod> interpolationMethod = std::nullopt,
                                   double focalPointRatio = 0.0);
    // An absent thickness travels as null.
    virtual void lineStyle(std::optional<double> thickness = std::nullopt, int color = 0, double alpha = 1.0,
                           bool pixelHinting = false, std::optional<LineScaleMode> scaleMode = std::nullopt,
                           std::optional<CapsStyle> caps = std::nullopt,
                           std::optional<JointStyle> joints = std::nullopt, double miterLimit = 3.0);
    virtual void lineTo(double x, double y);
    virtual void moveTo(double x, double y);

    // The back end's reference to this drawing and the only per-instance state. Replacing it
    // redirects later commands to another drawing.
    runtime::Value handle_;
};

}  // namespace framework
