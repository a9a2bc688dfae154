/*
 * Binds, flushes, closes and erases saves against real files in a folder of each test's own. A
 * save has data only while bound, and that data is written out as serialized text by flush and
 * close. A value that cannot be serialized fails at once, but the file itself is written on a
 * writer thread, so a true answer only means the write was accepted. Its outcome reaches the
 * callback when settle delivers it, and the tests call settle before they look at results or at
 * written text.
 */
#include "engine/util/EngSave.h"

#include <gtest/gtest.h>

#include "platform/runtime/Thrown.h"

#include "platform/media/fake/FakeMediaModule.h"
#include "platform/runtime/Function.h"
#include "platform/runtime/Trace.h"
#include "platform/system/FileSystem.h"
#include "platform/system/FileWriter.h"

using engine::EngSave;
using runtime::Value;

class EngSaveTest : public ::testing::Test {
protected:
    // The fake is reset first because a reset after returns would drop the folder set below.
    // Process id and test name keep parallel runs apart, and the folder is deleted beforehand in
    // case an earlier run left it behind.
    void SetUp() override {
        media::FakeMediaModule::get().reset();
        storage = ::testing::TempDir() + "glv-engsave-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::system(("rm -rf '" + storage + "'").c_str());
        // Saves ask the platform for their folder, and this answer sends them to the test's own.
        media::FakeMediaModule::get().returns("media_native_filesystem_get_special_dir", Value(storage));
    }
    void TearDown() override { std::system(("rm -rf '" + storage + "'").c_str()); }
    std::string file(const std::string& name) { return storage + "//" + name + ".sol"; }
    // What the next frame's poll finds: the writes finished and their outcomes called back.
    static void settle() {
        // The order matters: deliver passes on outcomes that are ready, so the writes have to be
        // finished first.
        sys::FileWriter::get().waitFor();
        sys::FileWriter::get().deliver();
    }
    runtime::Ref<runtime::Function> recorder() {
        // The callback writes into the fixture, so it must not be called after the test has ended.
        return runtime::Function::of([this](bool ok) { results.push_back(ok); });
    }

    std::string storage;
    std::vector<bool> results;
};

TEST_F(EngSaveTest, BindsEngineWithEmptyDataWhenNoFileExists) {
    auto save = runtime::make<EngSave>();
    EXPECT_FALSE(save->checkBinding());
    EXPECT_TRUE(save->data == nullptr);
    EXPECT_TRUE(save->bind("engine"));
    EXPECT_TRUE(save->checkBinding());
    EXPECT_EQ(save->name, runtime::String("engine"));
    // An ASSERT, since the following lines dereference data.
    ASSERT_TRUE(save->data);
    EXPECT_TRUE(save->data->getField("volume").isNull());
    // One object with the shared object's data.
    EXPECT_EQ(save->data.get(), save->_sharedObject->data.get());
}

TEST_F(EngSaveTest, FlushWritesAndCallsBackOnce) {
    auto save = runtime::make<EngSave>();
    EXPECT_FALSE(save->flush(0, recorder()));  // unbound: no callback
    EXPECT_TRUE(results.empty());
    save->bind("GLV2GameData");
    save->data->setField("volume", 0.5);
    EXPECT_TRUE(save->flush(0, recorder()));
    EXPECT_TRUE(results.empty()) << "called back once the file is written";
    settle();
    EXPECT_EQ(results, std::vector<bool>{true});
    // The text is an object with one field: the name with its length of 6, then the float 0.5,
    // then the end mark.
    EXPECT_EQ(sys::FileSystem::readFile(file("GLV2GameData")).value(), "oy6:volumed0.5g");
    EXPECT_TRUE(save->flush());  // a null callback replaces the earlier one
    settle();
    EXPECT_EQ(results.size(), 1u);

    // A second save bound to the same name finds the value that the first one stored.
    auto again = runtime::make<EngSave>();
    again->bind("GLV2GameData");
    EXPECT_EQ(again->data->getField("volume").toFloat(), 0.5);
}

TEST_F(EngSaveTest, CloseWritesThenUnbinds) {
    auto save = runtime::make<EngSave>();
    save->bind("GLV2Slot1");
    save->data->setField("floor", 3);
    EXPECT_TRUE(save->close(0, recorder()));
    // The binding is gone as soon as close returns, although the write may still be under way.
    EXPECT_FALSE(save->checkBinding());
    settle();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(save->data == nullptr);
    EXPECT_TRUE(save->name.isNull());
    EXPECT_FALSE(save->flush());
    EXPECT_EQ(sys::FileSystem::readFile(file("GLV2Slot1")).value(), "oy5:floori3g");
    // Closing an unbound save answers false and keeps the request until the next bind.
    EXPECT_FALSE(save->close());
    EXPECT_TRUE(save->_closeRequested);
    // Binding clears the leftover request, so a later flush is not taken for a close.
    save->bind("GLV2Slot1");
    EXPECT_FALSE(save->_closeRequested);
}

TEST_F(EngSaveTest, EraseThenFlushWritesTheOldDataBack) {
    auto save = runtime::make<EngSave>();
    EXPECT_FALSE(save->erase());
    save->bind("GLV2Slot2");
    save->data->setField("gold", 10);
    save->flush();
    // There is no settle before this, so the flush may still be queued when erase runs. The file
    // must be gone all the same.
    EXPECT_TRUE(save->erase());
    EXPECT_FALSE(sys::FileSystem::exists(file("GLV2Slot2")));
    // Erasing removes the file but leaves the data in memory, which is why the next flush brings
    // it back.
    EXPECT_EQ(save->data->getField("gold").toInt(), 10);
    save->flush();
    settle();
    EXPECT_EQ(sys::FileSystem::readFile(file("GLV2Slot2")).value(), "oy4:goldi10g");
}

TEST_F(EngSaveTest, FailedWriteAnswersFalseAndKeepsTheOldFile) {
    std::vector<std::string> traces;
    runtime::Trace::setHandler([&](const Value& v, const runtime::Trace::Position&) { traces.push_back(v.toText()); });
    auto save = runtime::make<EngSave>();
    save->bind("GLV2Slot3");
    save->data->setField("hp", 5);
    save->flush();
    // A value the serializer refuses fails at once.
    save->data->setField("cb", Value(runtime::Function::of([] {})));
    // Serializing fails before any write is queued, so the callback has run by the time flush
    // returns. The file keeps hp 5 from the flush before.
    EXPECT_FALSE(save->flush(0, recorder()));
    EXPECT_EQ(results, std::vector<bool>{false});
    settle();
    EXPECT_EQ(sys::FileSystem::readFile(file("GLV2Slot3")).value(), "oy2:hpi5g");

    // A save file whose path is taken by a folder fails on the writer thread, at its rename: the
    // flush was answered, the failure comes back at the next poll.
    auto blocked = runtime::make<EngSave>();
    blocked->bind("blocked");
    // The folder is created after binding, so only the write meets it.
    sys::FileSystem::createDirectory(file("blocked"));
    EXPECT_TRUE(blocked->close(0, recorder()));
    EXPECT_FALSE(blocked->checkBinding());  // a pending close still unbinds
    EXPECT_EQ(results, (std::vector<bool>{false}));
    settle();
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_TRUE(sys::FileSystem::isDirectory(file("blocked")));
    // Data goes to a temporary file named after the process first, and a failed rename must not
    // leave that behind.
    EXPECT_FALSE(sys::FileSystem::exists(file("blocked") + "." + std::to_string(getpid()) + ".tmp"));
    // The handler refers to the local traces, so it has to go before the test returns, and the
    // ASSERT below can return early.
    runtime::Trace::setHandler(nullptr);
    ASSERT_EQ(traces.size(), 2u);
    // rfind with position 0 tests for a prefix, leaving the cause after it open.
    EXPECT_EQ(traces[0].rfind("Could not flush save GLV2Slot3: ", 0), 0u) << traces[0];
    EXPECT_EQ(traces[1].rfind("Could not flush save blocked: ", 0), 0u) << traces[1];
}
