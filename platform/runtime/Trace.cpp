/*
 * Sends each traced value to the installed handler, or formats it as a line on standard output
 * when there is none. The handler is one shared static without a lock, and flushing makes each
 * default line appear at once.
 */
#include "Trace.h"

#include <cstdio>

namespace runtime {

namespace {
Trace::Handler& traceHandler() {
    static Trace::Handler h;
    return h;
}
}  // namespace

std::string Trace::format(const Value& value, const Position& pos) {
    return std::string(pos.file) + ":" + std::to_string(pos.line) + ": " + value.toText();
}

void Trace::write(const Value& value, const Position& pos) {
    if (const Handler& h = traceHandler()) {
        h(value, pos);
        return;
    }
    std::string line = format(value, pos) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void Trace::setHandler(Handler h) { traceHandler() = std::move(h); }

Trace::Handler Trace::handler() { return traceHandler(); }

}  // namespace runtime
