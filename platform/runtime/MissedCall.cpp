#include "MissedCall.h"

namespace runtime {

namespace {
MissedCall::Handler& installed() {
    static MissedCall::Handler h;
    return h;
}
}  // namespace

void MissedCall::report(const std::string& call, const Trace::Position& pos) {
    if (const Handler& h = installed()) {
        h(call, pos);
        return;
    }
    Trace::write(Value("no method answers " + call), pos);
}

void MissedCall::setHandler(Handler h) { installed() = std::move(h); }

MissedCall::Handler MissedCall::handler() { return installed(); }

}  // namespace runtime
