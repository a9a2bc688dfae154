/*
 * Feeds short texts in a one-letter-tagged format to Unserializer and checks the values built, the
 * errors thrown and the limits applied. Successful reads mostly go through Unserializer::run and
 * are compared as native values, as toText output, or by writing them back with Serializer.
 * Failing reads go through a helper that sets a resolver and returns the thrown value as text, so
 * messages and positions are compared exactly. The last test derives its sizes from the reader's
 * own MAX_BUILT_BYTES, VALUE_BYTES and CONTAINER_BYTES, so it follows changes to those constants.
 */
#include "framework/serialization/Unserializer.h"

#include <gtest/gtest.h>

#include "platform/runtime/Thrown.h"

#include <cmath>
#include <cstring>

#include "framework/net/SharedObjectFlushStatus.h"
#include "framework/serialization/Serializer.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Bytes.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/IntMap.h"
#include "platform/runtime/List.h"
#include "platform/runtime/ObjectMap.h"
#include "platform/runtime/StringMap.h"

using framework::Unserializer;
using runtime::Value;

namespace {
// Only runtime::Thrown is turned into text; another exception type would escape and fail the
// calling test. A read that succeeds gives "<no error>", which matches none of the expected
// messages.
std::string errorOf(const std::string& text, framework::Resolver resolver = framework::Resolver::registry()) {
    try {
        Unserializer u(text);
        u.setResolver(resolver);
        u.unserialize();
    } catch (const runtime::Thrown& t) {
        return t.value().toText();
    }
    return "<no error>";
}

// Reads the text and writes the value again.
std::string reread(const std::string& text) { return framework::Serializer::run(Unserializer::run(text)); }
}  // namespace

TEST(Unserializer, ReadsScalars) {
    EXPECT_TRUE(Unserializer::run("n").isNull());
    EXPECT_EQ(Unserializer::run("t"), Value(true));
    EXPECT_EQ(Unserializer::run("f"), Value(false));
    // The edge cases are a missing number, which reads as 0, trailing characters, which end the
    // number, and overflow, which wraps to 32 bits: 4294967297 is 2^32 + 1 and gives 1.
    struct IntCase {
        const char* text;
        int32_t v;
    } ints[] = {{"z", 0}, {"i42", 42}, {"i-7", -7}, {"i", 0}, {"i12x", 12}, {"i4294967297", 1},
                {"d1", 1}, {"d0", 0}, {"d255", 255}, {"d-1", -1}, {"d1.0", 1}, {"d1e2", 100}};
    for (const auto& c : ints) {
        Value v = Unserializer::run(c.text);
        EXPECT_TRUE(v.isInt()) << c.text;  // whole floats from -1 to 255 come back as integers
        EXPECT_EQ(v.toInt(), c.v) << c.text;
    }
    // These values stay floats because they have a fraction or lie outside -1 to 255: 256 and -2
    // are the nearest whole numbers on either side. Exponents too large for a double give an
    // infinity.
    struct FloatCase {
        const char* text;
        double v;
    } floats[] = {{"d2.5", 2.5}, {"d256", 256}, {"d-2", -2}, {"d1000", 1000},
                  {"d1e+20", 1e20}, {"d-1.5E-3", -1.5e-3}, {"d2.5.7", 2.5}, {"d1e999", INFINITY},
                  {"d-1e999", -INFINITY}, {"d1e-999", 0.0}};
    for (const auto& c : floats) {
        Value v = Unserializer::run(c.text);
        // The zero exception is for d1e-999, which underflows to 0.0, a whole number in the small
        // range, and so may come back as an integer.
        EXPECT_TRUE(v.isFloat() || c.v == 0.0) << c.text;
        EXPECT_EQ(v.toFloat(), c.v) << c.text;
    }
    // A "d" without digits reads as NaN, unlike a bare "i", which reads as 0.
    EXPECT_TRUE(std::isnan(Unserializer::run("k").toFloat()));
    EXPECT_TRUE(std::isnan(Unserializer::run("d").toFloat()));
    EXPECT_EQ(Unserializer::run("m").toFloat(), -INFINITY);
    EXPECT_EQ(Unserializer::run("p").toFloat(), INFINITY);
}

TEST(Unserializer, ReadsStringsWithPercentDecodingAndTheCache) {
    // The length before the colon counts encoded characters, not decoded ones: in y5:a%20b it is 5
    // although the result has 3 characters.
    struct Case {
        const char* text;
        const char* v;
    } cases[] = {
        {"y0:", ""},
        {"y5:a%20b", "a b"},
        {"y3:a+b", "a b"},
        {"y3:%2B", "+"},
        {"y13:%C3%A9t%C3%A9", "\xC3\xA9t\xC3\xA9"},
        {"y3:%zz", "\x00"},  // hex digits outside the range count as 0
        {"y2:a%", "a%"},     // too short to be an escape
        {"y3:a%4", "a%4"},
        {"y4:abcdEXTRA", "abcd"},  // text after the value is ignored
    };
    // The expected value for y3:%zz is a single zero byte, where strlen would stop at 0, so its
    // length of 1 is given by hand.
    for (const auto& c : cases)
        EXPECT_EQ(Unserializer::run(c.text).str(), std::string(c.v, c.text == std::string("y3:%zz") ? 1 : std::strlen(c.v)))
            << c.text;
    // Strings are numbered from 0 in the order they are read, so R0 gives x and R1 gives y.
    Value a = Unserializer::run("ay1:xy1:yR0R1h");
    EXPECT_EQ(a.toText(), "[x,y,x,y]");
}

TEST(Unserializer, ReadsContainersAndNullRuns) {
    auto text = [](const std::string& t) { return Unserializer::run(t).toText(); };
    EXPECT_EQ(text("ah"), "[]");
    EXPECT_EQ(text("anh"), "[null]");
    EXPECT_EQ(text("au3h"), "[null,null,null]");
    // A run and a single null mix freely with other items: u2 adds two nulls between 1 and 2, and
    // the final n adds one more.
    EXPECT_EQ(text("ai1u2i2nh"), "[1,null,null,2,null]");
    EXPECT_EQ(text("aly1:ai1hh"), "[{a, 1}]");
    // The text gives k before a, but the map prints its keys in sorted order; the integer map
    // below likewise puts -5 before 1.
    EXPECT_EQ(text("by1:ki2y1:ai1h"), "{a => 1, k => 2}");
    EXPECT_EQ(text("q:1y1:x:-5nh"), "{-5 => null, 1 => x}");
    EXPECT_EQ(text("oy1:ai1y1:bay1:xhg"), "{ a : 1, b : [x] }");
    EXPECT_EQ(text("oy1:ai1R0i2g"), "{ a : 2 }");  // a later pair replaces the earlier value

    // The keys here are objects: the empty object maps to 1, and the object with field k maps to
    // null, which still counts as an entry.
    Value m = Unserializer::run("Mogi1oy1:kzgnh");
    auto* om = m.as<runtime::ObjectMap>();
    ASSERT_TRUE(om);
    EXPECT_EQ(om->size(), 2);

    Value d = Unserializer::run("v2001-02-03 04:05:06");
    ASSERT_TRUE(d.as<runtime::Date>());
    EXPECT_EQ(d.toText(), "2001-02-03 04:05:06");

    auto bytes = [](const std::string& t) { return Unserializer::run(t).as<runtime::Bytes>()->data(); };
    EXPECT_EQ(bytes("s0:"), std::vector<uint8_t>{});
    // Each character carries six bits, so a tail of two characters yields one byte and a tail of
    // three yields two. The six characters of AQIDBA are one full group of three bytes plus a tail
    // of two, four bytes in total.
    EXPECT_EQ(bytes("s2:AQ"), (std::vector<uint8_t>{1}));
    EXPECT_EQ(bytes("s3:AQI"), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(bytes("s6:AQIDBA"), (std::vector<uint8_t>{1, 2, 3, 4}));
    // The first colon ends the length and the next two are data. FF FE FD splits into the six-bit
    // groups 63, 63, 59 and 61, written as two colons, 7 and 9.
    EXPECT_EQ(bytes("s4:::79"), (std::vector<uint8_t>{0xFF, 0xFE, 0xFD}));
    EXPECT_EQ(bytes("s1:Q"), std::vector<uint8_t>{});  // a lone character makes no byte
    EXPECT_EQ(bytes("s4:!!!!"), (std::vector<uint8_t>{0, 0, 0}));  // outside the alphabet counts as 0
}

TEST(Unserializer, ReadsEnumsInstancesAndReferences) {
    // "w" names the constructor while "j" gives its index after a colon; in both, the last number
    // is the count of arguments that follow.
    Value w = Unserializer::run("wy37:framework.net.SharedObjectFlushStatusy7:PENDING:0");
    EXPECT_EQ(w.toText(), "SharedObjectFlushStatus.PENDING");
    Value j = Unserializer::run("jy37:framework.net.SharedObjectFlushStatus:0:0");
    EXPECT_EQ(j.toText(), "SharedObjectFlushStatus.FLUSHED");

    // An instance is its class name followed by name and value pairs up to the closing g; here the
    // resolver finds the class in the registry.
    Value c = Unserializer::run("cy19:tests.save.Championy5:titled0.5y4:namey1:xy3:lvli4g");
    ASSERT_TRUE(c.isObject());
    EXPECT_EQ(c.object()->classInfo()->name(), "tests.save.Champion");
    EXPECT_EQ(c.field("title").toFloat(), 0.5);
    EXPECT_EQ(c.field("name").toText(), "x");
    EXPECT_EQ(c.field("lvl").toInt(), 4);

    // "r" counts arrays, objects, instances and enum values in creation order.
    Value r = Unserializer::run("aoy1:ai1gr1ar1hr2h");
    auto* a = r.as<runtime::Array>();
    ASSERT_TRUE(a);
    // The outer array is number 0, the object 1 and the inner array 2. The references between them
    // take no number of their own, otherwise r2 would not reach the inner array.
    EXPECT_EQ(a->at(0).object(), a->at(1).object());
    EXPECT_EQ(a->at(2).object(), a->at(3).object());
}

TEST(Unserializer, RoundTripsEveryKind) {
    const char* texts[] = {
        "oy4:namey5:a%20by3:lvli3y2:hpd2.5y2:okty4:tagsay1:xu2R6hy4:noneng",
        "anzi-7d2.5d1e+20kmptfh",
        "ay0:y5:a%20by7:%C3%A9xR0R1h",
        "as6:AQIDBAs4:::79s0:h",
        "ali1y1:ahby1:bi2hq:1y1:x:-5nhMogi1hv2001-02-03 04:05:06h",
        "awy37:framework.net.SharedObjectFlushStatusy7:FLUSHED:0h",
        "cy19:tests.save.Championy5:titled0.5y4:nameny3:lvli4g",
    };
    // The first pass may change the spelling of a text, so the check is that the writer's own
    // output survives a second pass unchanged.
    for (const char* t : texts) {
        std::string once = reread(t);
        EXPECT_EQ(reread(once), once) << t;
    }
    // This text is already in the writer's form and must come back identical. R6 is x because
    // name, a b, lvl, hp, ok and tags take numbers 0 to 5.
    EXPECT_EQ(reread("oy4:namey5:a%20by3:lvli3y2:hpd2.5y2:okty4:tagsay1:xu2R6hy4:noneng"),
              "oy4:namey5:a%20by3:lvli3y2:hpd2.5y2:okty4:tagsay1:xu2R6hy4:noneng");
    // A plus sign reads as a space but is written as %20, so the encoded length grows from 3 to 5.
    EXPECT_EQ(reread("ay3:a+bh"), "ay5:a%20bh");
}

TEST(Unserializer, ErrorMessagesWordForWord) {
    // Positions count from 0, and running out of text reports an empty character at the text's
    // length, as ai1 does at position 3. The "x" tag is different: it throws the value that
    // follows it, so the message is that value's own text.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"h", "Invalid char h at position 0"},
        {"", "Invalid char  at position 0"},
        {"ai1", "Invalid char  at position 3"},
        {"a?h", "Invalid char ? at position 1"},
        {"oy1:ai1", "Invalid object"},
        {"o", "Invalid object"},
        {"oi1i2g", "Invalid object key"},
        {"y5:abc", "Invalid string length"},
        {"y3abc", "Invalid string length"},
        {"y-1:abc", "Invalid string length"},
        {"s5:AQ", "Invalid bytes length"},
        {"s2AQ", "Invalid bytes length"},
        {"s-2:AQ", "Invalid bytes length"},
        {"R0", "Invalid string reference"},
        {"ay1:aR1h", "Invalid string reference"},
        {"aR-1h", "Invalid string reference"},
        {"r0", "Invalid reference"},
        {"ar1h", "Invalid reference"},
        {"q:1i2x", "Invalid IntMap format"},
        {"q", "Invalid IntMap format"},
        {"wy37:framework.net.SharedObjectFlushStatusy7:FLUSHED0", "Invalid enum format"},
        {"jy37:framework.net.SharedObjectFlushStatus:7:0", "Unknown enum index framework.net.SharedObjectFlushStatus@7"},
        {"wy37:framework.net.SharedObjectFlushStatusy4:GONE:0", "No such constructor GONE"},
        {"wy5:a.b.Cy1:X:0", "Enum not found a.b.C"},
        {"jy5:a.b.C:0:0", "Enum not found a.b.C"},
        {"cy9:no.Such.Xg", "Class not found no.Such.X"},
        {"Cy9:no.Such.Xg", "Class not found no.Such.X"},
        {"Cy19:tests.save.Championg", "Invalid custom data"},
        {"v2001/02/03 04:05:06", "Invalid date format : 2001/02/03 04:05:06"},
        {"v12:00", "Invalid date format : 12:00"},
        {"xy4:boom", "boom"},
        {"xi5", "5"},
        {"cy15:tests.save.Heroy4:goldi1g", "tests.save.Hero has no field gold"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text;
    // Without a resolver no class or enumeration is known.
    EXPECT_EQ(errorOf("cy15:tests.save.Herog", framework::Resolver()), "Class not found tests.save.Hero");
    EXPECT_EQ(errorOf("wy37:framework.net.SharedObjectFlushStatusy7:FLUSHED:0", framework::Resolver()),
              "Enum not found framework.net.SharedObjectFlushStatus");
}

TEST(Unserializer, DateFormsAtTheEndOfTheText) {
    // "v" always takes 19 bytes; the shorter forms only fit at the end.
    Value day = Unserializer::run("v2001-02-03");
    // A date without a time means midnight.
    EXPECT_EQ(day.toText(), "2001-02-03 00:00:00");
    EXPECT_TRUE(Unserializer::run("v04:05:06").as<runtime::Date>());
}

TEST(Unserializer, HostileTextEndsInAReaderError) {
    // Cycles through references to containers still being read.
    EXPECT_EQ(errorOf("oy1:ar0g"), "Cyclic reference at position 5");
    // r0 names the outer array, which is still open when the reference at position 2 is read. In
    // the next case r1 names the object being filled, not the array around it.
    EXPECT_EQ(errorOf("aar0hh"), "Cyclic reference at position 2");
    EXPECT_EQ(errorOf("aoy1:ar1gh"), "Cyclic reference at position 6");
    // Deep nesting.
    std::string deep(100000, 'a');
    // The error comes at position 1000 of 100,000 characters, so the reader gives up long before
    // the nesting could exhaust the call stack.
    EXPECT_EQ(errorOf(deep), "Nesting too deep at position 1000");
    std::string deepObjects;
    for (int i = 0; i < 5000; ++i) deepObjects += "oy1:a";
    // rfind with start 0 tests for a prefix. The position is left open, as each object level takes
    // five characters instead of one.
    EXPECT_EQ(errorOf(deepObjects).rfind("Nesting too deep at position ", 0), 0u);
    // One level below MAX_DEPTH, with each array closed again, must still be readable.
    std::string okDepth = std::string(Unserializer::MAX_DEPTH - 1, 'a') + std::string(Unserializer::MAX_DEPTH - 1, 'h');
    EXPECT_TRUE(Unserializer::run(okDepth).as<runtime::Array>());
    // Null runs that are empty, negative or would take unbounded memory.
    EXPECT_EQ(errorOf("au0h"), "Invalid null run");
    EXPECT_EQ(errorOf("au-3h"), "Invalid null run");
    EXPECT_EQ(errorOf("au2147483647h"), "Invalid null run");
    std::string manyRuns = "a";
    for (int i = 0; i < 3; ++i) manyRuns += "u500000";
    EXPECT_EQ(errorOf(manyRuns + "h"), "Invalid null run");
    // Enum arguments for constructors that take none, and huge counts that run out of text.
    EXPECT_EQ(errorOf("wy37:framework.net.SharedObjectFlushStatusy7:FLUSHED:1z"),
              "Enum constructor FLUSHED takes no arguments");
    // The text is 63 characters long, so the failure comes from trying to read the first argument
    // at its end, before the count of two billion matters. In the case above the argument z is
    // present, and the complaint is about the constructor.
    EXPECT_EQ(errorOf("wy37:framework.net.SharedObjectFlushStatusy7:FLUSHED:2000000000"),
              "Invalid char  at position 63");
    // Non-object keys of an object map.
    EXPECT_EQ(errorOf("Mi1i2h"), "Invalid object map key");
}

TEST(Unserializer, WhatOneTextMayBuildIsBoundedAndRefusedBeforeItIsBuilt) {
    using U = Unserializer;
    // References share the string they name: a text of references builds no more than one copy.
    std::string refs = "ay1024:" + std::string(1024, 'a');
    // Half the number of values that would fill the bound, which leaves room for the array and the
    // string itself.
    const std::size_t count = static_cast<std::size_t>(U::MAX_BUILT_BYTES / U::VALUE_BYTES / 2);
    for (std::size_t i = 0; i < count; ++i) refs += "R0";
    const runtime::Value read = Unserializer::run(refs + "h");
    auto* shared = read.as<runtime::Array>();
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->length(), static_cast<int>(count + 1));
    EXPECT_EQ(shared->at(static_cast<int>(count)).str(), std::string(1024, 'a'));
    // Comparing the objects, not just the text, shows that the last reference shares the first
    // element's string.
    EXPECT_EQ(shared->at(static_cast<int>(count)).object(), shared->at(0).object());
    // Distinct strings count their bytes; the one that would pass the bound is refused before
    // it is decoded.
    const std::string mebi = "y1048576:" + std::string(1u << 20, 'b');
    // One less than the whole mebibytes in the bound, so at least one mebibyte is left for the
    // array and the string values. One more string uses that up.
    const std::size_t fit = static_cast<std::size_t>(U::MAX_BUILT_BYTES >> 20) - 1;
    std::string strings = "a";
    for (std::size_t i = 0; i < fit; ++i) strings += mebi;
    EXPECT_TRUE(Unserializer::run(strings + "h").as<runtime::Array>());
    // The position is where the refused string starts: one character for the opening a, plus the
    // strings that fit.
    EXPECT_EQ(errorOf(strings + mebi + "h"), "Strings too long at position " + std::to_string(1 + fit * mebi.size()));

    // Values, however small: the outer array is one of them.
    const std::size_t values = static_cast<std::size_t>((U::MAX_BUILT_BYTES - 2 * U::VALUE_BYTES - U::CONTAINER_BYTES) /
                                                        U::VALUE_BYTES);
    // This count fills the budget as far as whole values go. With one more, the refused z stands
    // at values + 1, since the opening a is at position 0.
    EXPECT_EQ(Unserializer::run("a" + std::string(values, 'z') + "h").as<runtime::Array>()->length(),
              static_cast<int>(values));
    EXPECT_EQ(errorOf("a" + std::string(values + 1, 'z') + "h"),
              "Too many values at position " + std::to_string(values + 1));
    // Empty objects cost more than nulls: far fewer of them are made.
    std::string objects = "a";
    // A quarter as many empty objects already goes over, so each is charged more than about four
    // plain values.
    for (std::size_t i = 0; i < values / 4; ++i) objects += "og";
    EXPECT_EQ(errorOf(objects + "h").rfind("Too many values at position ", 0), 0u);

    // A run of nulls is refused before any of it is made, alone or after others: the two runs
    // of 999,999 of a 44-byte file never build the first.
    const std::size_t nulls = static_cast<std::size_t>((U::MAX_BUILT_BYTES - 2 * U::VALUE_BYTES - U::CONTAINER_BYTES) /
                                                       U::VALUE_BYTES);
    EXPECT_EQ(Unserializer::run("au" + std::to_string(nulls) + "h").as<runtime::Array>()->length(),
              static_cast<int>(nulls));
    // The budget belongs to the whole text, not to one container or run: the third text spreads
    // its runs over two arrays, and in the last each run would fit alone but together they exceed
    // nulls.
    for (const std::string& text : {"au" + std::to_string(nulls + 1) + "h", std::string("au999999u999999h"),
                                   std::string("oy4:fullau999999hy4:moreau999999hg"),
                                   "au" + std::to_string(nulls / 2 + 1) + "zu" + std::to_string(nulls / 2 + 1) + "h"})
        EXPECT_EQ(errorOf(text), "Invalid null run") << text;
}
