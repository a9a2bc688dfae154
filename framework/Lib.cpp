/*
 * Connects the application to the native media back end. Primitives are looked up by library and
 * name, and the path that worked is remembered for later lookups. create asks the back end for a
 * window and builds the stage in its callback, while the root clip may be made before or after
 * that; whichever comes second joins the two. Errors thrown in that callback go to rethrow, which
 * offers them to handlers before it ends the process. The root clip and stage live in
 * function-local statics, shared by all of these calls.
 */
#include "Lib.h"

#include <cstdio>
#include <cstdlib>

#include "framework/display/ManagedStage.h"
#include "framework/display/MovieClip.h"
#include "framework/events/UncaughtErrorEvent.h"
#include "framework/utils/Timer.h"
#include "platform/runtime/Numbers.h"
#include "framework/display/Stage.h"
#include "framework/net/URLRequest.h"
#include "framework/utils/ByteArray.h"
#include "platform/runtime/Trace.h"
#include "platform/system/FileWriter.h"
#include "platform/system/ModuleLoader.h"

namespace framework {

namespace {
// A function-local static is built on the first call, so it is ready even when other static
// initialisers ask for it.
runtime::Ref<MovieClip>& current() {
    static runtime::Ref<MovieClip> c;
    return c;
}

runtime::Ref<Stage>& stage() {
    static runtime::Ref<Stage> s;
    return s;
}

std::set<std::string>& sentWarnings() {
    static std::set<std::string> s;
    return s;
}
}  // namespace

void Lib::initClass() {
    // The initialiser of a local static runs once, also with several threads; later calls find it
    // done and load nothing.
    static const bool done = [] {
        media_set_package = MEDIA_LOAD(media_native_set_package);
        media_get_frame_stage = MEDIA_LOAD(media_native_get_frame_stage);
        media_get_url = MEDIA_LOAD(media_native_get_url);
        media_pause_animation = MEDIA_LOAD(media_native_pause_animation);
        media_resume_animation = MEDIA_LOAD(media_native_resume_animation);
        media_show_error_box = MEDIA_LOAD(media_native_show_error_box);
        // The back end makes byte arrays through callbacks registered here.
        ByteArray::initClass();
        return true;
    }();
    (void)done;
}

runtime::Primitive Lib::load(const std::string& libraryName, const std::string& name, int argCount) {
    std::string library = libraryName == "media" ? std::string("media-native") : libraryName;
    // A library seen for the first time is entered under its own name before any attempt, and
    // tryLoad replaces that with the path that worked. If all attempts fail the plain name stays,
    // so the next lookup makes a single direct try with it.
    if (!moduleNames_) moduleNames_.emplace();
    if (auto it = moduleNames_->find(library); it != moduleNames_->end()) {
        // The library's path is fixed after its first lookup; loader failures are not caught here.
        return runtime::Primitive(sys::ModuleLoader::find(it->second, name, argCount));
    }
    (*moduleNames_)[library] = library;
    // The plain name first: the module loader looks beside the executable before the system's
    // paths. The current folder comes after it, so a module dropped there cannot replace ours.
    runtime::Primitive result = tryLoad(library, library, name, argCount);
    if (!result) result = tryLoad("./" + library, library, name, argCount);
    if (!result) result = tryLoad(".\\" + library, library, name, argCount);
    if (!result) {
        std::string folder = devPackageFolder();
        // Entered only for a non-empty folder. With "/sdk" the tries would be
        // "/sdk/legacy/bin/Linux/media-native" and then "/sdk/legacy/bin/Linux64/media-native".
        if (!folder.empty()) {
            std::string sep = sysName().str().substr(0, 7) == "windows" ? "\\" : "/";
            std::string base = folder + sep + "legacy" + sep + "bin" + sep + sysName().str();
            result = tryLoad(base + sep + library, library, name, argCount);
            if (!result) result = tryLoad(base + "64" + sep + library, library, name, argCount);
        }
    }
    loaderTrace("Result : " + result.toString());
    return result;
}

runtime::Primitive Lib::tryLoad(const std::string& path, const std::string& library, const std::string& name,
                                int argCount) {
    runtime::PrimitiveFn fn = nullptr;
    // A loader exception counts as a failed attempt, so that load can go on to its next path.
    try {
        fn = sys::ModuleLoader::find(path, name, argCount);
    } catch (...) {
        loaderTrace("Failed to load : " + path);
        return {};
    }
    // A module that gives no function is also a failure, and the remembered path is left as it
    // was.
    if (!fn) return {};
    loaderTrace("Got result " + path);
    (*moduleNames_)[library] = path;
    return runtime::Primitive(fn);
}

void Lib::loaderTrace(const std::string& message) {
    // Only the presence of the variable counts: an empty value also turns the trace on.
    if (std::getenv("FRAMEWORK_LOAD_DEBUG") == nullptr) return;
    std::string line = message + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

runtime::String Lib::sysName() { return runtime::String("Linux"); }

// This platform has no development library manager: the fallback folder is always empty.
std::string Lib::devPackageFolder() { return ""; }

void Lib::setPackage(const runtime::String& company_, const runtime::String& file_,
                     const runtime::String& packageName_, const runtime::String& version_) {
    initClass();
    company = company_;
    file = file_;
    packageName = packageName_;
    version = version_;
    media_set_package(company, file, packageName, version);
}

bool Lib::showErrorBox(const runtime::String& title, const runtime::String& message) {
    initClass();
    if (!media_show_error_box) return false;
    return media_show_error_box(title, message).toBool();
}

void Lib::getURL(const runtime::Ref<URLRequest>& request, const runtime::String&) {
    initClass();
    media_get_url(request ? request->url : runtime::String());
}

void Lib::pause() {
    initClass();
    media_pause_animation();
}

void Lib::resume() {
    initClass();
    media_resume_animation();
}

void Lib::close() {
    // Set before the primitive runs, so code reached from it already sees that the application is
    // exiting.
    Stage::exiting_ = true;
    runtime::Primitive close = load("media-native", "media_native_close", 0);
    close();
}

void Lib::create(const runtime::Ref<runtime::Function>& onLoaded, int width, int height, double frameRate, int color,
                 int flags, const runtime::String& title, const runtime::Value& icon,
                 const runtime::ClassInfo* stageClass) {
    initClass();
    // With silentRecreate set, a second call only runs onLoaded; the window and stage stay and the
    // other arguments are ignored. Without it the call throws before the stored size changes.
    if (isInit_) {
        if (silentRecreate) {
            runtime::call(onLoaded);
            return;
        }
        runtime::Thrown::text(
            "flash.Lib.create called multiple times. This function is automatically called by the project code.");
    }
    isInit_ = true;
    initWidth = width;
    initHeight = height;
    // Captured by value, so onLoaded and the sizes remain valid whenever the back end makes the
    // call.
    auto onFrameCreated = runtime::Function::of([=](runtime::Value frameHandle) {
        // Errors from building the stage or from onLoaded stop here instead of travelling into the
        // back end. rethrow returns when a handler or listener took the error, and otherwise ends
        // the process.
        try {
            mainFrame_ = frameHandle;
            runtime::Value stageHandle = media_get_frame_stage(frameHandle);
            runtime::Ref<Stage> stage;
            if (stageClass) {
                runtime::Value args[] = {stageHandle, runtime::Value(width), runtime::Value(height)};
                stage = stageClass->create(args, 3).cast<Stage>();
            }
            // Covers both a missing stageClass and one whose create yields no stage.
            if (!stage) stage = runtime::make<Stage>(stageHandle, width, height);
            // Must come before onLoaded, which may call get_stage.
            setCurrentStage_(stage);
            stage->set_frameRate(frameRate);
            stage->set_opaqueBackground(runtime::Value(color));
            stage->onQuit = runtime::Function::of([] { close(); });
            // Adds a root clip that was asked for before the window existed. One made later is
            // added by get_current.
            if (current()) stage->addChild(current());
            runtime::call(onLoaded);
        } catch (const runtime::Thrown& t) {
            runtime::Thrown::Scope scope(std::current_exception());
            rethrow(t.value());
        } catch (const std::exception& e) {
            rethrow(runtime::Value(std::string(e.what())));
        }
    });
    runtime::Primitive createMainFrame = load("media-native", "media_native_create_main_frame", -1);
    runtime::String windowTitle = title.isNull() ? runtime::String("Application") : title;
    // The back end gets the icon's "__handle" field, or null when there is no icon.
    createMainFrame(onFrameCreated, width, height, flags, windowTitle, icon.isNull() ? runtime::Value() : icon.field("__handle"));
}

// Does not touch isInit_, so a later create is still accepted and would replace this stage.
runtime::Ref<ManagedStage> Lib::createManagedStage(int width, int height, int flags) {
    initWidth = width;
    initHeight = height;
    auto stage = runtime::make<ManagedStage>(width, height, flags);
    setCurrentStage_(stage);
    return stage;
}

runtime::Ref<MovieClip> Lib::attach(const runtime::String&) { return runtime::make<MovieClip>(); }

// A stamp of 1.5 gives 1500.
int Lib::getTimer() { return runtime::Numbers::floatToInt(Timer::stamp() * 1000.0); }

// Runs whatever onQuit the stage holds, which is close for a stage built by create. Before a stage
// exists get_stage throws.
void Lib::exit() {
    runtime::Ref<Stage> s = get_stage();
    if (s->onQuit) (*s->onQuit)();
}

void Lib::forceClose() {
    // Waits for the writer thread first, since terminating could cut off saves still queued.
    sys::FileWriter::get().waitFor();
    runtime::Primitive terminate = load("media-native", "media_native_terminate", 0);
    terminate();
}

void Lib::setIcon(const runtime::String& path) {
    runtime::Primitive setIcon = load("media-native", "media_native_set_icon", 1);
    setIcon(path);
}

void Lib::rethrow(const runtime::Value& error) {
    auto event = runtime::make<UncaughtErrorEvent>(UncaughtErrorEvent::UNCAUGHT_ERROR, true, true, error);
    // A true result from the handler settles the error, and the listeners are not asked.
    if (uncaughtExceptionHandler_ && (*uncaughtExceptionHandler_)(runtime::Value(event)).toBool()) return;
    runtime::Ref<MovieClip> root = get_current();
    // Without a loader info (before the game shell gives the root clip one) nobody can listen.
    runtime::Value dispatcher = runtime::Value(root->loaderInfo).field("uncaughtErrorEvents");
    if (auto* events = dispatcher.as<EventDispatcher>()) {
        events->dispatchEvent(event);
        // A listener that cancels the event keeps the application running.
        if (event->getIsCancelled_()) return;
    }
    // The error "boom" with one stack frame "main" prints "boom", then "Called from main". A null
    // error leaves the first part empty.
    std::string report = !error.isNull() && !error.toText().empty() ? error.toText() : std::string();
    const auto& stack = runtime::Thrown::currentCallStack();
    if (!stack.empty()) {
        for (const std::string& frame : stack) report += "\nCalled from " + frame;
        report += "\n";
    } else {
        report += "\n";
    }
    // Both streams are flushed by hand because _Exit runs no exit handlers or static destructors
    // and leaves buffered output unwritten.
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::fflush(stderr);
    std::fflush(stdout);
    // The saves handed to the writer thread are finished first.
    sys::FileWriter::get().waitFor();
    std::_Exit(1);
}

void Lib::notImplemented(const std::string& api) {
    // insert reports false for a name already in the set, which limits each api to one warning.
    if (!sentWarnings().insert(api).second) return;
    RUNTIME_TRACE(runtime::Value("Warning: " + api + " is not implemented"));
}

void Lib::trace(const runtime::Value& value) { RUNTIME_TRACE(value); }


runtime::Ref<MovieClip> Lib::get_current() {
    if (!current()) {
        // Stored before addChild, so code run by the adding that asks for the root clip gets this
        // one instead of making another.
        current() = runtime::make<MovieClip>();
        if (stage()) stage()->addChild(current());
    }
    return current();
}

runtime::Ref<Stage> Lib::get_stage() {
    if (!stage()) runtime::Thrown::text("Error : stage can't be accessed until init is called");
    return stage();
}

void Lib::setCurrentStage_(const runtime::Ref<Stage>& s) { stage() = s; }

}  // namespace framework
