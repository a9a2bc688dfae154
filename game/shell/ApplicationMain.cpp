#include "ApplicationMain.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "DocumentClass.h"
#include "Main.h"
#include "framework/Lib.h"
#include "framework/display/Loader.h"
#include "framework/display/LoaderInfo.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Stage.h"
#include "game/data/Data.h"
#include "platform/runtime/Heap.h"
#include "platform/runtime/Thrown.h"
#include "platform/system/FileSystem.h"

namespace game {

using framework::Lib;

void ApplicationMain::main() { open(runtime::Function::of<&ApplicationMain::onLoaded>()); }

void ApplicationMain::open(const runtime::Ref<runtime::Function>& onLoaded) {
    // onLoaded runs inside the back end's frame callback, whose errors would go to the framework's
    // uncaught-error policy (the call stack on standard error, exit status 1). A start-up error
    // ends the back end's loop instead and leaves open once the loop has returned, for the
    // entry's guard.
    std::exception_ptr failure;
    auto start = runtime::Function::of([&failure, onLoaded] {
        try {
            runtime::call(onLoaded);
        } catch (...) {
            failure = std::current_exception();
            Lib::close();
        }
    });
    // Scene changes make and drop large bitmaps; their pages are kept for the next ones.
    runtime::Heap::keepFreedMemory();
    Lib::setPackage(COMPANY, FILE, PACKAGE, RELEASE);
    // A second game on the same saves stops here, before its window opens.
    Data::holdSaveFolder();
    Lib::create(start, WIDTH, HEIGHT, FRAME_RATE, COLOR,
                Lib::RESIZABLE | Lib::HARDWARE | Lib::VSYNC | Lib::ALLOW_SHADERS | Lib::STENCIL_BUFFER, TITLE);
    if (failure) std::rethrow_exception(failure);
}

int ApplicationMain::runGuarded(void (*entry)()) {
    std::string message;
    try {
        entry();
        return 0;
    } catch (const runtime::Thrown& e) {
        message = e.value().toText();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown exception";
    }
    std::fprintf(stderr, "Error: %s\n", message.c_str());
    try {
        Lib::showErrorBox("Error", message);
    } catch (...) {
    }
    return -1;
}

void ApplicationMain::onLoaded() {
    auto current = Lib::get_current();
    auto stage = current->get_stage();
    stage->set_align(framework::StageAlign::TOP_LEFT);
    stage->set_scaleMode(framework::StageScaleMode::NO_SCALE);
    current->loaderInfo = framework::LoaderInfo::create(nullptr);
    enterExecutableFolder();

    const runtime::ClassInfo& mainClass = Main::staticClass();
    for (const std::string& name : mainClass.staticNames()) {
        if (name != "main") continue;
        runtime::Value fn = mainClass.findStatic(name)->get(nullptr);
        if (auto* f = fn.function()) (*f)();
        return;
    }
    auto document = runtime::make<DocumentClass>();
    current->addChild(document);
}

void ApplicationMain::enterExecutableFolder() {
    try {
        std::error_code ec;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return;
        sys::FileSystem::setCwd(exe.has_parent_path() ? exe.parent_path().string() : std::string());
    } catch (...) {
    }
}

}  // namespace game
