#pragma once
// A named, persistent bag of values: one save file under the storage folder holding `data` in
// the serialization text format. Every getLocal reads the file again; every flush rewrites it
// whole (atomically: the file always holds the old or the new text). A flush may hand the file's
// writing to the process's file writer thread; the file is then read, deleted or moved only after
// that write has finished.
#include <functional>

#include "SharedObjectFlushStatus.h"
#include "framework/events/EventDispatcher.h"
#include "platform/runtime/ClassBuilder.h"

namespace framework {

class SharedObject : public EventDispatcher {
    RUNTIME_CLASS(SharedObject)
public:
    SharedObject(const runtime::String& name, const runtime::String& localPath, runtime::Ref<runtime::Object> data);
    explicit SharedObject(runtime::NoInit n) : EventDispatcher(n) {}

    // The largest save file read or written, in bytes.
    static constexpr std::size_t MAX_FILE_BYTES = 4u << 20;

    // The saved values (field names are the keys); shared by reference with its holders.
    runtime::Ref<runtime::Object> data;
    runtime::String localPath;
    runtime::String name;

    // Whether the file exists, did not read (refused by the file layer or by the reader) and is
    // still in place; data is then empty.
    bool unreadable = false;

    // Opens the entry: a missing or empty file gives an empty data object; a file the reader
    // rejects traces "Could not unserialize SharedObject: <message>", gives an empty one and
    // marks the entry unreadable.
    static runtime::Ref<SharedObject> getLocal(const runtime::String& name, runtime::String localPath = nullptr,
                                               bool secure = false);
    // Storage folder + "/" + localPath + "/" + name + ".sol" (a null localPath reads "null").
    static std::string getFilePath(const runtime::String& name, const runtime::String& localPath);
    // Creates every missing folder of a path; throws "Could not create directory:<path>".
    static void mkdir(const std::string& directory);
    // Class lookup for save files, rewriting older package names.
    static const runtime::ClassInfo* resolveClass(const runtime::String& name);

    // Deletes the file when it exists; data stays as it is.
    virtual void clear();
    // Renames the entry's file, whatever it is, to the first free name of "<file>.corrupt",
    // "<file>.corrupt.1", ... so that no flush can replace it; answers the new path. The entry
    // is then no longer unreadable. Throws "Could not move file:<path>: <reason>".
    virtual std::string moveAside();
    virtual void close() {}
    // Writes data whole. Errors of the writer ("Cannot serialize ...") and of the file layer
    // ("Could not create directory:...", "Could not write file:...", also for a text larger than
    // MAX_FILE_BYTES) reach the caller; the old file is then untouched.
    virtual SharedObjectFlushStatus flush(int minDiskSpace = 0);
    // The same, with the file's writing left to the writer thread: answers PENDING once the text
    // is made and the file's temporary is open (the errors up to there are thrown as above), and
    // `written` runs later, on this thread at the stage's poll (pollWrites_), with "" or the
    // error text of the file layer.
    virtual SharedObjectFlushStatus flush(int minDiskSpace, std::function<void(const std::string& error)> written);
    // Runs the `written` of every finished write. While the back end's clock is the fixed step's,
    // those of the writes given before the last poll instead, waited for: each outcome comes at the
    // poll after its write's, however loaded the machine is.
    static void pollWrites_();
    virtual void setProperty(const std::string& propertyName, const runtime::Value& value = nullptr);
    virtual int get_size() { return 0; }
};

}  // namespace framework
