#pragma once
// A call made by name that reached no method. Without a handler it is traced; test programs
// install one that fails the test that made the call.
#include <functional>
#include <string>

#include "Trace.h"

namespace runtime {

class MissedCall {
public:
    using Handler = std::function<void(const std::string& call, const Trace::Position& pos)>;

    static void report(const std::string& call, const Trace::Position& pos);
    // Replaces the handler; an empty handler restores the default (a trace line).
    static void setHandler(Handler h);
    // The installed handler; empty while the default is in use.
    static Handler handler();
};

}  // namespace runtime

#define RUNTIME_MISSED_CALL(call) \
    ::runtime::MissedCall::report((call), ::runtime::Trace::Position{::runtime::Trace::baseName(__FILE__), __LINE__})
