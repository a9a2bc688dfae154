/*
 * Creates the reading interface's class record on first use and registers it once; the
 * namespace-scope constant triggers that during static initialization.
 */
#include "IDataInput.h"

namespace framework {

const runtime::ClassInfo& IDataInput::staticClass() {
    static const runtime::ClassInfo* info = [] {
        auto* ci = new runtime::ClassInfo("framework._native.utils.IDataInput", nullptr);
        runtime::ClassInfo::registerClass(ci);
        return ci;
    }();
    return *info;
}

namespace {
[[maybe_unused]] const bool dataInputRegistered = (IDataInput::staticClass(), true);
}

}  // namespace framework
