/*
 * Gives display tests a scripted back end and a way to read what was sent to it. SetUp prepares
 * the shared fake, makeStage builds a stage on a handle numbered by the same counter as the nodes,
 * and mark with calls isolates the calls made by one step: take mark first, act, then pass it to
 * calls.
 */
#pragma once
// The fake back end scripted as a minimal node store: every created node is a distinct handle
// with its own id; calls are recorded.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "framework/display/DisplayObjectContainer.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Shape.h"
#include "framework/display/Sprite.h"
#include "framework/display/Stage.h"
#include "framework/Lib.h"
#include "platform/media/fake/FakeMediaModule.h"
#include "platform/runtime/DynamicObject.h"

class DisplayFixture : public ::testing::Test {
protected:
    // A derived fixture has to run this before adding its own answers, as the reset comes first
    // here.
    void SetUp() override {
        auto& fake = media::FakeMediaModule::get();
        fake.reset();
        // Captures this to advance nextId, so the answer is usable only while the fixture lives.
        auto node = [this](const std::vector<runtime::Value>&) {
            auto h = runtime::make<runtime::DynamicObject>();
            h->setField("id", runtime::Value(++nextId));
            return runtime::Value(h);
        };
        fake.on("media_native_create_display_object", node);
        fake.on("media_native_create_display_object_container", node);
        fake.on("media_native_display_object_get_id",
                [](const std::vector<runtime::Value>& a) { return a[0].field("id"); });
        fake.on("media_native_display_object_set_name", [](const std::vector<runtime::Value>& a) {
            a[0].setField("name", a[1]);
            return runtime::Value();
        });
        fake.on("media_native_display_object_get_name",
                [](const std::vector<runtime::Value>& a) { return a[0].field("name"); });
    }

    runtime::Ref<framework::Stage> makeStage() {
        auto h = runtime::make<runtime::DynamicObject>();
        h->setField("id", runtime::Value(++nextId));
        return runtime::make<framework::Stage>(runtime::Value(h), 960, 540);
    }

    // Names of the recorded calls, from index `from`, without the fake's get_id/set_name noise.
    std::vector<std::string> calls(std::size_t from = 0) const {
        std::vector<std::string> out;
        const auto& all = media::FakeMediaModule::get().calls();
        for (std::size_t i = from; i < all.size(); ++i) {
            const std::string_view n = all[i].name;
            // Matches substrings, so both set_name and get_name are dropped.
            if (n.find("get_id") != std::string_view::npos || n.find("_name") != std::string_view::npos) continue;
            // Cuts the 13-character prefix: media_native_doc_add_child becomes doc_add_child. A
            // name shorter than the prefix would make substr throw.
            out.emplace_back(n.substr(std::string_view("media_native_").size()));
        }
        return out;
    }
    std::size_t mark() const { return media::FakeMediaModule::get().calls().size(); }

    // Incremented before use, so the first handle gets id 1.
    int nextId = 0;
};
