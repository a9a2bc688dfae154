/*
 * Creates the interface's class record once, on first use, and registers it.
 */
#include "IEventDispatcher.h"

namespace framework {

const runtime::ClassInfo& IEventDispatcher::staticClass() {
    static const runtime::ClassInfo* info = [] {
        auto* ci = new runtime::ClassInfo("framework._native.events.IEventDispatcher", nullptr);
        runtime::ClassInfo::registerClass(ci);
        return ci;
    }();
    return *info;
}

namespace {
// Forces the registration during static initialisation, even if nothing else calls staticClass.
[[maybe_unused]] const bool dispatcherRegistered = (IEventDispatcher::staticClass(), true);
}

}  // namespace framework
