// A call by name that reached no method: traced by default, handed to an installed handler
// otherwise.
#include "platform/runtime/MissedCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using runtime::MissedCall;
using runtime::Trace;

TEST(MissedCallTest, TracedWithoutAHandlerAndHandedToOneOtherwise) {
    std::vector<std::string> traced;
    // The handler captures a local vector by reference, so it has to be uninstalled before the
    // test returns.
    Trace::setHandler([&](const runtime::Value& v, const Trace::Position& pos) { traced.push_back(Trace::format(v, pos)); });
    MissedCall::setHandler(nullptr);
    EXPECT_FALSE(MissedCall::handler());
    RUNTIME_MISSED_CALL("the operation open");
    ASSERT_EQ(traced.size(), 1u);
    // The formatted line starts with the bare file name up to the first colon, and the message
    // follows the last ": ".
    EXPECT_EQ(traced[0].substr(0, traced[0].find(':')), "MissedCallTest.cpp");
    EXPECT_EQ(traced[0].substr(traced[0].rfind(": ") + 2), "no method answers the operation open");

    std::vector<std::string> reported;
    MissedCall::setHandler([&](const std::string& call, const Trace::Position& pos) {
        reported.push_back(std::string(pos.file) + " " + call);
    });
    RUNTIME_MISSED_CALL("the operation close");
    EXPECT_EQ(reported, std::vector<std::string>{"MissedCallTest.cpp the operation close"});
    EXPECT_EQ(traced.size(), 1u) << "a handler takes the place of the trace";

    // Both handlers are process-wide and refer to locals of this test, so each is cleared here.
    MissedCall::setHandler(nullptr);
    Trace::setHandler(nullptr);
}
