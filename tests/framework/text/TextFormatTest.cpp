/*
 * Pins down the positions and names that callers and the back end depend on: constructor argument
 * order, which fields start as null or 0, and the index of each enumeration value. Formats are
 * built through the class object with argument lists of varying length, then read by field name,
 * so the same checks cover both the positional constructor and access by name.
 */
#include "framework/text/TextFormat.h"

#include <gtest/gtest.h>

#include "framework/text/AntiAliasType.h"
#include "framework/text/GridFitType.h"
#include "framework/text/TextFieldAutoSize.h"
#include "framework/text/TextFieldType.h"
#include "framework/text/TextFormatAlign.h"
#include "framework/text/TextLineMetrics.h"

using namespace framework;
using runtime::Value;

namespace {
// The names are in alphabetical order and setFields reports in this order, so expected lists must
// be alphabetical too, not in constructor order.
const char* const FIELDS[] = {"align",   "blockIndent", "bold",         "bullet",     "color",
                              "display", "font",        "indent",       "italic",     "kerning",
                              "leading", "leftMargin",  "letterSpacing", "rightMargin", "size",
                              "tabStops", "target",     "underline",    "url"};

// The names of the fields that are not null.
std::vector<std::string> setFields(const Value& format) {
    std::vector<std::string> out;
    for (const char* f : FIELDS)
        if (!format.field(f).isNull()) out.push_back(f);
    return out;
}

// Builds through the class object, so a short list leaves the remaining parameters to their
// defaults.
Value makeFormat(std::initializer_list<Value> args) {
    std::vector<Value> v(args);
    return Value(TextFormat::staticClass().create(v.data(), static_cast<int>(v.size())));
}
}  // namespace

TEST(TextFormat, ConstructorFillsItsThirteenFieldsInOrder) {
    EXPECT_TRUE(setFields(Value(runtime::make<TextFormat>())).empty());
    // Thirteen of the nineteen fields are constructor parameters; the other six, such as kerning
    // and tabStops, can only be set afterwards.
    EXPECT_EQ(TextFormat::staticClass().instanceFieldNames().size(), 19u);

    Value f = makeFormat({"Sans", 12, 0xFF0000});
    EXPECT_EQ(setFields(f), (std::vector<std::string>{"color", "font", "size"}));
    EXPECT_EQ(f.field("font").toText(), "Sans");
    EXPECT_EQ(f.field("size").toFloat(), 12);
    EXPECT_EQ(f.field("color").toInt(), 0xFF0000);

    // Alignment is the ninth parameter, so eight nulls stand before it, and passing null leaves
    // those fields unset.
    Value centered = makeFormat({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "center"});
    EXPECT_EQ(setFields(centered), std::vector<std::string>{"align"});

    Value all = makeFormat({"F", 1, 2, true, false, true, "u", "t", "right", 3, 4, 5, 6});
    // Italic is passed as false and still counts among the thirteen: false is a set value,
    // distinct from null.
    EXPECT_EQ(setFields(all).size(), 13u);
    auto* t = all.as<TextFormat>();
    EXPECT_EQ(t->italic, false);
    EXPECT_EQ(t->target.str(), "t");
    EXPECT_EQ(t->leftMargin, 3);
    EXPECT_EQ(t->rightMargin, 4);
    EXPECT_EQ(t->indent, 5);
    EXPECT_EQ(t->leading, 6);
}

TEST(TextFormat, LineMetricsTakeTheirArgumentsInConstructorOrder) {
    auto empty = runtime::make<TextLineMetrics>();
    for (double v : {empty->x, empty->width, empty->height, empty->ascent, empty->descent, empty->leading})
        EXPECT_EQ(v, 0);
    // Missing metrics become 0, unlike the fields of a format, which stay null.
    const Value args[] = {1, 2};
    Value m(TextLineMetrics::staticClass().create(args, 2));
    EXPECT_EQ(m.field("x").toFloat(), 1);
    EXPECT_EQ(m.field("width").toFloat(), 2);
    for (const char* f : {"height", "ascent", "descent", "leading"}) EXPECT_EQ(m.field(f).toFloat(), 0) << f;
}

TEST(TextFormat, AlignmentTextsAndEnumerationIndices) {
    EXPECT_EQ(TextFormatAlign::CENTER.str(), "center");
    const runtime::ClassInfo& align = TextFormatAlign::staticClass();
    // The alignments are static text fields, not enumeration values, so no instance is needed to
    // read them.
    EXPECT_EQ(align.findStatic("JUSTIFY")->get(nullptr).toText(), "justify");

    // These numbers must not shift when values are added or reordered: TextField sends the auto
    // size as its index and rebuilds it from one.
    EXPECT_EQ(static_cast<int>(TextFieldAutoSize::NONE), 2);
    EXPECT_EQ(static_cast<int>(GridFitType::PIXEL), 1);
    EXPECT_EQ(static_cast<int>(AntiAliasType::ADVANCED), 0);
    EXPECT_EQ(static_cast<int>(TextFieldType::INPUT), 1);
    // From an index: the same shared value as by name.
    const runtime::EnumInfo& autoSize = runtime::EnumTraits<TextFieldAutoSize>::info();
    EXPECT_EQ(autoSize.byIndex(3), autoSize.byName("RIGHT"));
    EXPECT_EQ(autoSize.byIndex(3)->name(), "RIGHT");
}
