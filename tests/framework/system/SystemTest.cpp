/*
 * Tests System against a fake media back end, then the ScreenMode record and the PixelFormat
 * enumeration. The System tests script the fake's answers by function name and read back the calls
 * it recorded. Several of them change process-wide statics, which they put back themselves, since
 * the fixture resets only the fake.
 */
#include "framework/system/System.h"

#include <gtest/gtest.h>

#include "framework/display/Stage.h"
#include "framework/system/PixelFormat.h"
#include "framework/system/ScreenMode.h"
#include "platform/media/fake/FakeMediaModule.h"
#include "platform/runtime/Array.h"

using framework::PixelFormat;
using framework::ScreenMode;
using framework::System;
using media::FakeMediaModule;
using runtime::Value;

namespace {

class SystemTest : public ::testing::Test {
protected:
    // Resetting before and after each test keeps scripted answers and recorded calls from leaking
    // into other tests, in either direction.
    void SetUp() override { FakeMediaModule::get().reset(); }
    void TearDown() override { FakeMediaModule::get().reset(); }
};

TEST_F(SystemTest, DeviceIdIsAskedOnEveryRead) {
    auto& fake = FakeMediaModule::get();
    int n = 0;
    // The counter makes each answer different, so a cached identifier would show up as a repeated
    // device-1.
    fake.on("media_native_get_unique_device_identifier",
            [&](const std::vector<Value>&) { return Value("device-" + std::to_string(++n)); });
    EXPECT_EQ(System::get_deviceID(), "device-1");
    EXPECT_EQ(System::get_deviceID(), "device-2");
    EXPECT_EQ(fake.count("media_native_get_unique_device_identifier"), 2);

    // A fixed answer replaces the handler. Null stays null instead of becoming text, while the
    // integer 1234 is converted to a string.
    fake.returns("media_native_get_unique_device_identifier", Value());
    EXPECT_TRUE(System::get_deviceID().isNull());
    fake.returns("media_native_get_unique_device_identifier", Value(1234));
    EXPECT_EQ(System::get_deviceID(), "1234");
}

TEST_F(SystemTest, AnEmptyDeviceIdSlotFailsOnlyThatRead) {
    // Class set-up runs before the slot is saved, so the saved value is the one to restore.
    // Emptying the slot must make the identifier read throw while memory reads and gc keep
    // working.
    System::initClass();
    runtime::Primitive saved = System::media_get_unique_device_identifier;
    System::media_get_unique_device_identifier = nullptr;
    EXPECT_THROW(System::get_deviceID(), runtime::Thrown);
    EXPECT_GE(System::get_totalMemory(), 0);
    System::gc();
    System::media_get_unique_device_identifier = saved;
}

TEST_F(SystemTest, ExitClosesTheMainFrameWhateverTheCode) {
    System::exit(0);
    System::exit(3);
    auto closes = FakeMediaModule::get().callsTo("media_native_close");
    // This has to be an ASSERT, because the lines below index into the list. The empty argument
    // lists show that the exit code is not passed to the back end.
    ASSERT_EQ(closes.size(), 2u);
    EXPECT_TRUE(closes[0].args.empty());
    EXPECT_TRUE(closes[1].args.empty());
    framework::Stage::exiting_ = false;  // the stage tests of this program tick on
}

TEST_F(SystemTest, TotalMemoryIsAPositiveByteCountAndFollowsAllocation) {
    int32_t before = System::get_totalMemory();
    EXPECT_GT(before, 0);
    // 64 MiB touched: resident memory grows by most of it.
    auto big = runtime::make<runtime::Array>();
    // Dividing by sizeof(Value) turns 64 MiB into an element count, and filling the elements
    // writes to the pages so that they become resident. Asking for only 32 MiB of growth leaves
    // room for memory reused or released meanwhile.
    big->items.resize(64 * 1024 * 1024 / sizeof(Value), Value(1));
    EXPECT_GT(System::get_totalMemory(), before + 32 * 1024 * 1024);
    System::gc();
}

TEST_F(SystemTest, ByNamePropertiesReadTheGettersAndWritesLandInPlainStatics) {
    const runtime::ClassInfo* ci = runtime::ClassInfo::find("framework._native.system.System");
    ASSERT_NE(ci, nullptr);
    FakeMediaModule::get().returns("media_native_get_unique_device_identifier", Value("abc"));
    const runtime::Member* id = ci->findStatic("deviceID");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->read(nullptr, true).str(), "abc");
    // There is no setter behind this property, so a write lands in the plain static. Reading with
    // true goes through the getter and with false reads that static, which is why the two reads
    // below differ.
    id->write(nullptr, Value("written"), true);
    EXPECT_EQ(System::deviceID, "written");
    EXPECT_EQ(id->read(nullptr, true).str(), "abc");  // the getter still asks the back end
    EXPECT_EQ(id->read(nullptr, false).str(), "written");

    const runtime::Member* mem = ci->findStatic("totalMemory");
    mem->write(nullptr, Value(-5), true);
    EXPECT_EQ(System::totalMemory, -5);
    EXPECT_GT(mem->read(nullptr, true).toInt(), 0);
    // Puts the statics back for tests that run later in the same process.
    System::deviceID = nullptr;
    System::totalMemory = 0;
}

TEST(ScreenMode, UnfilledFieldsReadMinusOneAndNullFormat) {
    auto mode = runtime::make<ScreenMode>();
    EXPECT_FALSE(mode->format.has_value());
    EXPECT_EQ(mode->width, -1);
    EXPECT_EQ(mode->height, -1);
    EXPECT_EQ(mode->refreshRate, -1);

    Value v(mode);
    EXPECT_TRUE(v.field("format").isNull());
    EXPECT_EQ(v.field("refreshRate").toInt(), -1);
    // Writing by name converts the constructor's name to the enum value, and writing null empties
    // the optional again.
    v.setField("format", Value("RGB565"));
    EXPECT_EQ(mode->format, PixelFormat::RGB565);
    EXPECT_EQ(v.field("format").toText(), "PixelFormat.RGB565");
    v.setField("format", Value());
    EXPECT_FALSE(mode->format.has_value());
    EXPECT_EQ(mode->staticClass().name(), "framework._native.system.ScreenMode");
}

TEST(PixelFormat, IndicesAndNames) {
    const runtime::EnumInfo& e = runtime::EnumTraits<PixelFormat>::info();
    EXPECT_EQ(&e, runtime::EnumInfo::find("framework._native.system.PixelFormat"));
    // With 36 formats the valid indices are 0 to 35, so byIndex(36) below is the first one that
    // must throw.
    EXPECT_EQ(e.size(), 36);
    EXPECT_EQ(e.nameOf(0), "UNKNOWN");
    EXPECT_EQ(e.nameOf(18), "RGB565");
    EXPECT_EQ(e.nameOf(35), "YVYU");
    EXPECT_EQ(runtime::enumFromName<PixelFormat>("RGB888"), PixelFormat::RGB888);
    EXPECT_EQ(static_cast<int>(PixelFormat::RGB888), 22);
    EXPECT_EQ(e.byName("ARGB2101010")->index(), 30);
    EXPECT_EQ(e.byIndex(30), e.byIndex(30));  // one shared value
    EXPECT_EQ(runtime::enumText(PixelFormat::BGRA8888), "PixelFormat.BGRA8888");
    EXPECT_THROW(e.byIndex(36), runtime::Thrown);
    EXPECT_THROW(e.byName("RGBA"), runtime::Thrown);
}

}  // namespace
