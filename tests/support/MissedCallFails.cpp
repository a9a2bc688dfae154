// Test programs of the game: a call made by name that reaches no method fails the running test.
#include <gtest/gtest.h>

#include "platform/runtime/MissedCall.h"

namespace {

const bool installed = [] {
    runtime::MissedCall::setHandler([](const std::string& call, const runtime::Trace::Position& pos) {
        ADD_FAILURE_AT(pos.file, pos.line) << "no method answers " << call;
    });
    return true;
}();

}  // namespace
