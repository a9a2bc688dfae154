/*
 * Checks the runtime's variant type: its kinds, conversions, equality, access to fields and
 * elements, and ownership of objects. One table runs each sample through the conversions, and the
 * later tests put records and arrays behind a Value and read them back by name. Weak references
 * reveal when a held object is released.
 */
#include "platform/runtime/Value.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Array.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Function.h"

using runtime::Value;

TEST(Value, KindsAndConversions) {
    struct Case {
        Value v;
        Value::Kind kind;
        bool b;
        int32_t i;
        double f;
        const char* text;
    } cases[] = {
        {Value(), Value::Kind::Null, false, 0, 0, "null"},
        {Value(true), Value::Kind::Bool, true, 1, 1, "true"},
        {Value(-3), Value::Kind::Int, true, -3, -3, "-3"},
        {Value(0), Value::Kind::Int, false, 0, 0, "0"},
        {Value(2.75), Value::Kind::Float, true, 2, 2.75, "2.75"},
        {Value(-2.75), Value::Kind::Float, true, -2, -2.75, "-2.75"},
        {Value(5e9), Value::Kind::Float, true, 705032704, 5e9, "5000000000"},
        {Value("hi"), Value::Kind::String, false, 0, 0, "hi"},
        {Value(runtime::String()), Value::Kind::Null, false, 0, 0, "null"},
        {Value(static_cast<const char*>(nullptr)), Value::Kind::Null, false, 0, 0, "null"},
    };
    // 5e9 does not fit in 32 bits, so toInt wraps it: 5000000000 - 4294967296 = 705032704. A
    // string converts to false and 0 here, and null text pointers or null Strings become the Null
    // kind rather than an empty string.
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.kind(), c.kind) << c.text;
        EXPECT_EQ(c.v.toBool(), c.b) << c.text;
        EXPECT_EQ(c.v.toInt(), c.i) << c.text;
        EXPECT_DOUBLE_EQ(c.v.toFloat(), c.f) << c.text;
        EXPECT_EQ(c.v.toText(), c.text);
    }
    // toText spells null out as "null", whereas toStringValue keeps it as a null String.
    EXPECT_TRUE(Value().toStringValue().isNull());
    EXPECT_EQ(Value(1.5).toStringValue(), runtime::String("1.5"));
}

TEST(Value, EqualityIsByNumberTextOrIdentity) {
    EXPECT_EQ(Value(2), Value(2.0));
    EXPECT_NE(Value(2), Value(2.5));
    EXPECT_EQ(Value("a"), Value(std::string("a")));
    // Text and numbers are not converted to each other for a comparison, and null does not equal
    // 0.
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(), Value(nullptr));
    EXPECT_NE(Value(), Value(0));
    auto a = runtime::make<runtime::DynamicObject>();
    auto b = runtime::make<runtime::DynamicObject>();
    EXPECT_EQ(Value(a), Value(a));
    EXPECT_NE(Value(a), Value(b));
}

TEST(Value, RecordsReadMissingFieldsAsNullAndKeepFieldOrder) {
    auto rec = runtime::make<runtime::DynamicObject>();
    Value v(rec);
    v.setField("type", Value(9));
    v.setField("x", Value(3.5));
    // Writing an existing field again replaces the value but keeps its place, so type still comes
    // before x.
    v.setField("type", Value(4));
    EXPECT_EQ(v.field("type").toInt(), 4);
    EXPECT_TRUE(v.field("missing").isNull());
    EXPECT_EQ(v.field("missing").toInt(), 0);
    EXPECT_EQ(rec->fieldNames(), (std::vector<std::string>{"type", "x"}));
    EXPECT_EQ(v.toText(), "{ type : 4, x : 3.5 }");
    // A value that is not an object answers a field read with null instead of throwing.
    EXPECT_TRUE(Value(3).field("x").isNull());
}

TEST(Value, ArraysGrowWithNulls) {
    auto arr = runtime::make<runtime::Array>();
    // Setting index 2 of an empty array makes the length 3 and fills 0 and 1 with null.
    arr->set(2, Value("x"));
    EXPECT_EQ(arr->length(), 3);
    EXPECT_TRUE(arr->at(0).isNull());
    // Reading past the end gives null without growing the array, as the length of 3 below
    // confirms.
    EXPECT_TRUE(arr->at(7).isNull());
    EXPECT_EQ(Value(arr).field("length").toInt(), 3);
    EXPECT_EQ(arr->toString(), "[null,null,x]");
}

TEST(Value, ObjectsAreReleasedWithTheirLastReference) {
    runtime::Weak<runtime::DynamicObject> weak;
    {
        auto rec = runtime::make<runtime::DynamicObject>();
        weak = rec;
        Value copy(rec);
        // The count covers rec and the copy; the weak reference adds nothing to it.
        EXPECT_EQ(rec->refCount(), 2);
        EXPECT_TRUE(weak);
    }
    EXPECT_FALSE(weak);
}

TEST(Value, SetFloatMakesAFloatOfAnyValueAndLetsGoOfWhatItHeld) {
    runtime::Weak<runtime::DynamicObject> weak;
    std::vector<Value> slots;
    {
        auto rec = runtime::make<runtime::DynamicObject>();
        weak = rec;
        // One slot for each kind of content. After this block the last slot is the sole owner of
        // the record.
        slots = {Value(), Value(true), Value(7), Value(2.5), Value("text"), Value(rec)};
    }
    for (Value& v : slots) {
        v.setFloat(-0.75);
        EXPECT_EQ(v.kind(), Value::Kind::Float);
        EXPECT_EQ(v.toFloat(), -0.75);
        // No trace of the earlier object may remain once the value is a float.
        EXPECT_EQ(v.object(), nullptr);
        EXPECT_EQ(v, Value(-0.75));
    }
    // The vector is still alive here, so it was setFloat that released the record and not the
    // destruction of the slots.
    EXPECT_FALSE(weak);
}
