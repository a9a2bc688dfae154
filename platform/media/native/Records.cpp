/*
 * Copies numbers between runtime values and the plain native structs, one named field at a time.
 * Reading converts each field with toFloat; writing wraps each number in a Value and sets it on
 * the target. Rectangles and points go through a reader that remembers the members of one class,
 * while matrices and colour transforms look their fields up by name on each call.
 */
#include "Records.h"

#include <array>
#include <string_view>

#include "platform/runtime/ClassInfo.h"
#include "platform/runtime/Member.h"

namespace media {

using runtime::Value;

namespace {
// Same order as colorSlots, since the two are paired by index: 4 is redOffset in both.
constexpr const char* COLOR_FIELDS[8] = {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
                                         "redOffset",     "greenOffset",     "blueOffset",     "alphaOffset"};

// A template so that a const transform gives const pointers for writing out and a mutable one
// gives slots to fill. The pointers lead into ct, which must outlive the array.
template <class CT>
auto colorSlots(CT& ct) {
    return std::array{&ct.redMultiplier, &ct.greenMultiplier, &ct.blueMultiplier, &ct.alphaMultiplier,
                      &ct.redOffset,     &ct.greenOffset,     &ct.blueOffset,     &ct.alphaOffset};
}
// Numeric fields read by name, their members looked up once for the class last read (a
// drawing reads thousands of rectangles of one class). Any other object reads by name.
template <std::size_t N>
class FieldReader {
public:
    explicit FieldReader(std::array<std::string_view, N> names) : names_(names) {}

    std::array<double, N> read(const Value& v) {
        std::array<double, N> out{};
        const runtime::ClassInfo* ci = v.isObject() ? v.object()->classInfo() : nullptr;
        if (ci && ci != class_) {
            class_ = ci;
            complete_ = true;
            // &= does not stop at the first miss, so no entry is left over from the previous
            // class. One missing name sends the whole class to the lookup by name.
            for (std::size_t i = 0; i < N; ++i) complete_ &= (members_[i] = ci->findMember(names_[i])) != nullptr;
        }
        if (ci && complete_) {
            for (std::size_t i = 0; i < N; ++i) out[i] = members_[i]->read(v.object(), true).toFloat();
        } else {
            // Also taken by a value that is no object or has no class info; the remembered class
            // then stays as it was.
            for (std::size_t i = 0; i < N; ++i) out[i] = v.field(names_[i]).toFloat();
        }
        return out;
    }

private:
    std::array<std::string_view, N> names_;
    const runtime::ClassInfo* class_ = nullptr;
    std::array<const runtime::Member*, N> members_{};
    bool complete_ = false;
};
}  // namespace

Rect2D Records::rect(const Value& v) {
    // One reader per thread, so its cache needs no lock; point has its own, so alternating the two
    // does not evict either's class.
    thread_local FieldReader<4> reader({"x", "y", "width", "height"});
    auto [x, y, width, height] = reader.read(v);
    return {x, y, width, height};
}

std::array<double, 2> Records::point(const Value& v) {
    thread_local FieldReader<2> reader({"x", "y"});
    return reader.read(v);
}

void Records::writeRect(const Value& target, const Rect2D& r) {
    target.setField("x", Value(r.x));
    target.setField("y", Value(r.y));
    target.setField("width", Value(r.width));
    target.setField("height", Value(r.height));
}

Matrix2D Records::matrix(const Value& m) {
    if (m.isNull()) return {};
    return {m.field("a").toFloat(), m.field("b").toFloat(), m.field("c").toFloat(),
            m.field("d").toFloat(), m.field("tx").toFloat(), m.field("ty").toFloat()};
}

void Records::writeMatrix(const Value& target, const Matrix2D& m) {
    target.setField("a", Value(m.a));
    target.setField("b", Value(m.b));
    target.setField("c", Value(m.c));
    target.setField("d", Value(m.d));
    target.setField("tx", Value(m.tx));
    target.setField("ty", Value(m.ty));
}

ColorTransform8 Records::colorTransform(const Value& v) {
    ColorTransform8 ct;
    if (v.isNull()) return ct;
    auto slots = colorSlots(ct);
    for (int i = 0; i < 8; ++i) *slots[static_cast<std::size_t>(i)] = v.field(COLOR_FIELDS[i]).toFloat();
    return ct;
}

void Records::writeColorTransform(const Value& target, const ColorTransform8& ct) {
    auto slots = colorSlots(ct);
    for (int i = 0; i < 8; ++i) target.setField(COLOR_FIELDS[i], Value(*slots[static_cast<std::size_t>(i)]));
}

}  // namespace media
