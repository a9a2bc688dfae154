#include "EngSave.h"

#include "framework/errors/Error.h"

#include "platform/runtime/Thrown.h"
#include "platform/runtime/Trace.h"

namespace engine {

EngSave::EngSave() { destroy(); }

void EngSave::destroy() {
    _sharedObject = nullptr;
    name = nullptr;
    data = nullptr;
    _onComplete = nullptr;
    _closeRequested = false;
}

bool EngSave::bind(const runtime::String& name_) {
    destroy();
    name = name_;
    try {
        _sharedObject = framework::SharedObject::getLocal(name_, nullptr);
    } catch (const runtime::Thrown& t) {
        // Only the framework's error objects mean "the storage failed"; anything else passes.
        if (!t.value().as<framework::Error>()) throw;
        destroy();
        return false;
    }
    data = _sharedObject->data;
    return true;
}

bool EngSave::close(int minFileSize, runtime::Ref<runtime::Function> onComplete) {
    _closeRequested = true;
    return flush(minFileSize, std::move(onComplete));
}

bool EngSave::flush(int minFileSize, runtime::Ref<runtime::Function> onComplete) {
    if (!checkBinding()) return false;
    _onComplete = std::move(onComplete);
    if (unreadable()) {
        // Kept for the player to recover: a file that did not read is never written over.
        RUNTIME_TRACE(runtime::Value("Could not flush save " + name.toText() + ": its file does not read"));
        return onDone(ERROR);
    }
    framework::SharedObjectFlushStatus status;
    // The file is written by the writer thread; its outcome comes back at a later poll. A full
    // disk or a folder that cannot be made must not end the game: the save fails, the old file
    // stays, and the reason shows in the trace.
    auto written = [label = name.toText(), onComplete = _onComplete](const std::string& error) {
        if (!error.empty()) RUNTIME_TRACE(runtime::Value("Could not flush save " + label + ": " + error));
        if (onComplete) (*onComplete)(error.empty());
    };
    try {
        status = _sharedObject->flush(minFileSize, std::move(written));
    } catch (const runtime::Thrown& t) {
        RUNTIME_TRACE(runtime::Value("Could not flush save " + name.toText() + ": " + t.value().toText()));
        return onDone(ERROR);
    }
    return onDone(status == framework::SharedObjectFlushStatus::FLUSHED ? SUCCESS : PENDING);
}

bool EngSave::onDone(int result) {
    if (_onComplete && result != PENDING) {
        runtime::Ref<runtime::Function> cb = _onComplete;
        (*cb)(result == SUCCESS);
    }
    if (_closeRequested) destroy();
    return result != ERROR;
}

bool EngSave::erase() {
    if (!checkBinding()) return false;
    try {
        _sharedObject->clear();
    } catch (const runtime::Thrown& t) {
        RUNTIME_TRACE(runtime::Value("Could not erase save " + name.toText() + ": " + t.value().toText()));
        return false;
    }
    return true;
}

runtime::String EngSave::moveAside() {
    if (!checkBinding()) return nullptr;
    try {
        return runtime::String(_sharedObject->moveAside());
    } catch (const runtime::Thrown& t) {
        RUNTIME_TRACE(runtime::Value("Could not move save " + name.toText() + " aside: " + t.value().toText()));
        return nullptr;
    }
}

}  // namespace engine

using engine::EngSave;

RUNTIME_DEFINE_CLASS(EngSave, "engine.util.EngSave", runtime::Object, (auto& b) {
    b.template field<&EngSave::data>("data").template field<&EngSave::name>("name").emptyInstance();
})
