#pragma once
// The engine's handle on one named save entry: binds a shared object, exposes its data and
// writes it on request, reporting the outcome by return value and an optional callback.
#include "framework/net/SharedObject.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Function.h"

namespace engine {

class EngSave : public runtime::Object {
    RUNTIME_CLASS(EngSave)
public:
    static constexpr int SUCCESS = 0;
    static constexpr int PENDING = 1;
    static constexpr int ERROR = 2;

    EngSave();
    explicit EngSave(runtime::NoInit) {}

    // The bound shared object's data (the same object); null while unbound.
    runtime::Ref<runtime::Object> data;
    runtime::String name;
    runtime::Ref<framework::SharedObject> _sharedObject;
    runtime::Ref<runtime::Function> _onComplete;  // called with true on success
    bool _closeRequested = false;

    // Forgets the binding; nothing is written or deleted.
    virtual void destroy();
    // Opens the entry (always with no local path). A missing or unreadable file still binds,
    // with an empty data object.
    virtual bool bind(const runtime::String& name);
    // Writes data, then unbinds.
    virtual bool close(int minFileSize = 0, runtime::Ref<runtime::Function> onComplete = nullptr);
    // Writes data. Answers false (and calls back with false at once) when the write fails before
    // the file's writing begins: the serializer, a folder, the file's temporary. Otherwise answers
    // true and leaves the writing to the writer thread: the callback runs at the stage's poll once
    // the file is written, with true, or with false when the file layer failed (the reason in the
    // trace). The old file stays intact on any failure. An unreadable file in place is never
    // written over: the flush fails.
    virtual bool flush(int minFileSize = 0, runtime::Ref<runtime::Function> onComplete = nullptr);
    // Deletes the entry's file; false when unbound or when the file cannot be deleted.
    virtual bool erase();
    virtual bool onDone(int result);
    virtual bool checkBinding() { return _sharedObject != nullptr; }
    // Whether the bound entry's file exists, did not read and is still in place (its data is
    // then empty and no flush replaces it).
    virtual bool unreadable() { return _sharedObject && _sharedObject->unreadable; }
    // Moves the entry's file aside (to "<file>.corrupt", numbered when taken) so that no flush
    // replaces it; answers the new path, or null (with the reason in the trace) when unbound or
    // when it cannot be moved.
    virtual runtime::String moveAside();
};

}  // namespace engine
