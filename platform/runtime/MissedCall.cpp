/*
 * Hands a missed call to the installed handler, or writes a trace line when there is none.
 */
#include "MissedCall.h"

namespace runtime {

namespace {
// A function-local static is built on first use, whatever the initialisation order between files.
MissedCall::Handler& missedCallHandler() {
    static MissedCall::Handler h;
    return h;
}
}  // namespace

void MissedCall::report(const std::string& call, const Trace::Position& pos) {
    if (const Handler& h = missedCallHandler()) {
        h(call, pos);
        return;
    }
    Trace::write(Value("no method answers " + call), pos);
}

void MissedCall::setHandler(Handler h) { missedCallHandler() = std::move(h); }

MissedCall::Handler MissedCall::handler() { return missedCallHandler(); }

}  // namespace runtime
