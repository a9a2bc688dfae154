// libFuzzer entry for the input tape reader and the stage that takes its records, over the
// recording fake back end (also run by the smoke driver).
#include "InputTapeFuzzTarget.h"
#include "platform/media/fake/FakeMediaModule.h"
#include "platform/runtime/DynamicObject.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    media::FakeMediaModule::install();
    auto& fake = media::FakeMediaModule::get();
    // Every node a handle of its own, as the back end's node store gives.
    auto node = [id = 1](const std::vector<runtime::Value>&) mutable {
        auto h = runtime::make<runtime::DynamicObject>();
        h->setField("id", runtime::Value(++id));
        return runtime::Value(h);
    };
    fake.on("media_native_create_display_object", node);
    fake.on("media_native_create_display_object_container", node);
    fake.on("media_native_display_object_get_id", [](const std::vector<runtime::Value>& a) { return a[0].field("id"); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The fake records every call; over millions of runs that alone would fill the memory.
    media::FakeMediaModule::get().forgetCalls();
    return fuzzInputTape(data, size);
}
