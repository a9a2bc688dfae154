/*
 * Exercises records whose fields are added and removed at run time, watching three things: field
 * order, the layout number and the lifetime of held values. A slot pointer from fieldSlot is tied
 * to the layout, so the tests compare layout numbers and addresses around each change. The last
 * test follows a class-wide counter that tells holders of slot pointers that some record has
 * moved.
 */
#include "platform/runtime/DynamicObject.h"

#include <gtest/gtest.h>

using runtime::DynamicObject;
using runtime::Value;

namespace {
// A record with fields f0 .. f(n-1) holding 0 .. n-1.
runtime::Ref<DynamicObject> numbered(int n) {
    auto rec = runtime::make<DynamicObject>();
    for (int i = 0; i < n; ++i) rec->setField("f" + std::to_string(i), Value(i));
    return rec;
}
}  // namespace

// Removing any field of records of several sizes keeps the others' order and values.
TEST(DynamicObject, RemovingAFieldKeepsTheOthersInOrder) {
    // Runs through 21 combinations, from the sole field of a one-field record to each position
    // among six.
    for (int n = 1; n <= 6; ++n) {
        for (int gone = 0; gone < n; ++gone) {
            auto rec = numbered(n);
            uint32_t layout = rec->layout();
            ASSERT_TRUE(rec->removeField("f" + std::to_string(gone)));
            EXPECT_NE(rec->layout(), layout);
            // A second removal finds nothing and reports false.
            EXPECT_FALSE(rec->removeField("f" + std::to_string(gone)));
            std::vector<std::string> names;
            // The expected text is built beside the names: for n = 3 and gone = 1 it becomes "{ f0
            // : 0, f2 : 2 }", and for n = 1 no name is left, so "{}" is expected.
            std::string text = "{ ";
            for (int i = 0; i < n; ++i) {
                if (i == gone) continue;
                std::string name = "f" + std::to_string(i);
                EXPECT_EQ(rec->getField(name).toInt(), i) << n << " " << gone;
                if (!names.empty()) text += ", ";
                text += name + " : " + std::to_string(i);
                names.push_back(name);
            }
            EXPECT_EQ(rec->fieldNames(), names) << n << " " << gone;
            EXPECT_EQ(rec->toString(), names.empty() ? "{}" : text + " }");
            EXPECT_EQ(rec->size(), static_cast<std::size_t>(n - 1));
            // A field written again goes to the end.
            rec->setField("f" + std::to_string(gone), Value("back"));
            EXPECT_EQ(rec->fieldNames().back(), "f" + std::to_string(gone));
            EXPECT_EQ(rec->getField("f" + std::to_string(gone)).toText(), "back");
        }
    }
}

// A removed field's object is released, and a field's storage stays put while the layout does.
TEST(DynamicObject, RemovedValuesAreReleasedAndSlotsLastWithTheLayout) {
    auto rec = numbered(5);
    runtime::Weak<DynamicObject> weak;
    {
        auto held = runtime::make<DynamicObject>();
        weak = held;
        // Two fields share one object. Once the block ends they are its last owners, so removing
        // f4 must leave it alive and removing f1 must release it.
        rec->setField("f1", Value(held));
        rec->setField("f4", Value(held));
    }
    Value* slot = rec->fieldSlot("f2");
    uint32_t layout = rec->layout();
    // Overwriting an existing field, even with another kind of number, changes neither the layout
    // nor the address of its neighbour.
    rec->setField("f3", Value(7.5));
    EXPECT_EQ(rec->layout(), layout);
    EXPECT_EQ(rec->fieldSlot("f2"), slot);
    EXPECT_EQ(rec->fieldSlot("none"), nullptr);
    EXPECT_TRUE(rec->removeField("f4"));
    EXPECT_TRUE(weak);
    EXPECT_TRUE(rec->removeField("f1"));
    EXPECT_FALSE(weak);
    EXPECT_EQ(rec->toString(), "{ f0 : 0, f2 : 2, f3 : 7.5 }");
}

// Only the moves of records whose slots were handed out advance watchedMoves.
TEST(DynamicObject, WatchedMovesCountTheMovesOfRecordsWithSlotsHandedOut) {
    auto plain = numbered(2);
    auto watched = numbered(2);
    // The counter is shared by the whole process, so the test measures from its current value
    // instead of expecting 0.
    uint32_t moves = DynamicObject::watchedMoves();
    plain->setField("more", Value(1));
    plain->removeField("f0");
    EXPECT_EQ(DynamicObject::watchedMoves(), moves);
    ASSERT_NE(watched->fieldSlot("f1"), nullptr);
    // Writing to a field that exists moves nothing and is not counted.
    watched->setField("f1", Value(5));
    EXPECT_EQ(DynamicObject::watchedMoves(), moves);
    watched->setField("more", Value(1));
    EXPECT_EQ(DynamicObject::watchedMoves(), moves + 1);
    // A failed removal leaves the count alone, so the total of 2 comes from adding "more" and
    // removing f0. The record stays watched after its first move, without another fieldSlot call.
    EXPECT_FALSE(watched->removeField("none"));
    EXPECT_TRUE(watched->removeField("f0"));
    EXPECT_EQ(DynamicObject::watchedMoves(), moves + 2);
}
