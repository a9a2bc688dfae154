/*
 * Keeps named objects on disk, one text file each. getLocal reads a file into `data`, callers
 * change `data` in memory, and one of the two flush methods serializes it and writes it back, at
 * once or through the shared file writer. Reading, deleting, moving and the immediate flush all
 * wait for a write still pending on the same path, so they act on its result. Failure to read is
 * remembered in `unreadable`, which moveAside resets once the file has been renamed.
 */
#include "SharedObject.h"

#include "framework/filesystem/File.h"
#include "framework/serialization/Serializer.h"
#include "framework/serialization/Unserializer.h"
#include "framework/utils/Timer.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Thrown.h"
#include "platform/runtime/Trace.h"
#include "platform/system/FileSystem.h"
#include "platform/system/FileWriter.h"

namespace framework {

namespace {
// Replaces every occurrence, going on after the inserted text. That matters when `to` contains
// `from`: "framework." becoming "framework._native." would otherwise match its own result again
// and never end. `from` must not be empty, since an empty text is found at every position.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// A text shorter than the prefix compares unequal, so it needs no length check.
bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// A value that can hold saved fields: a plain object or a class instance.
bool holdsFields(const runtime::Value& v) {
    // The pointer is used only once isObject() has answered true, so the order of the tests below
    // matters.
    runtime::Object* o = v.object();
    return v.isObject() && (dynamic_cast<runtime::DynamicObject*>(o) || o->classInfo());
}
}  // namespace

SharedObject::SharedObject(const runtime::String& name_, const runtime::String& localPath_,
                           runtime::Ref<runtime::Object> data_)
    : EventDispatcher(nullptr), data(std::move(data_)), localPath(localPath_), name(name_) {}

// The parts are joined as they are. With an empty localPath the path holds a double slash,
// "<storage>//<name>.sol", which mkdir copes with by skipping empty parts; a slash inside the name
// adds a folder level.
std::string SharedObject::getFilePath(const runtime::String& name, const runtime::String& localPath) {
    return File::get_applicationStorageDirectory()->nativePath.toText() + "/" + localPath.toText() + "/" +
           name.toText() + ".sol";
}

runtime::Ref<SharedObject> SharedObject::getLocal(const runtime::String& name, runtime::String localPath, bool) {
    // Done before the path is built and before the entry is made: the entry keeps the empty text,
    // so a later flush arrives at the same file that was read here.
    if (localPath.isNull()) localPath = runtime::String("");
    std::string path = getFilePath(name, localPath);
    std::string raw;
    std::string refused;
    // A flush given to the writer thread may still be under way; without the wait this would read
    // the save before it.
    sys::FileWriter::get().waitFor(path);
    if (sys::FileSystem::exists(path)) {
        // A save that is no regular file or is too large reads as a corrupt one.
        if (auto text = sys::FileSystem::readFile(path, MAX_FILE_BYTES, &refused)) raw = std::move(*text);
    }
    // The fallback for every failure below. It is replaced only after the value read has passed
    // its check, so an exception halfway leaves an empty object and no half-read one.
    runtime::Ref<runtime::Object> loaded = runtime::make<runtime::DynamicObject>();
    // A refusal by the file layer leaves `raw` empty, so it must be told apart here from a missing
    // or empty file, which is no error.
    bool unreadable = !refused.empty();
    if (unreadable) {
        RUNTIME_TRACE(runtime::Value("Could not unserialize SharedObject: " + refused));
    } else if (!raw.empty()) {
        try {
            Unserializer u(std::move(raw));
            // Classes go through resolveClass, so saves with older package names still find their
            // types; enum names are looked up unchanged.
            u.setResolver(Resolver([](const std::string& n) { return resolveClass(runtime::String(n)); },
                                   [](const std::string& n) { return runtime::EnumInfo::find(n); }));
            runtime::Value v = u.unserialize();
            // Saved fields need an object to live in; anything else counts as unreadable.
            if (!holdsFields(v)) runtime::Thrown::text("Invalid object");
            loaded = v.ref();
        } catch (const runtime::Thrown& e) {
            unreadable = true;
            RUNTIME_TRACE(runtime::Value("Could not unserialize SharedObject: " + e.value().toText()));
        } catch (const std::exception& e) {
            unreadable = true;
            RUNTIME_TRACE(runtime::Value(std::string("Could not unserialize SharedObject: ") + e.what()));
        }
    }
    auto shared = runtime::make<SharedObject>(name, localPath, loaded);
    shared->unreadable = unreadable;
    return shared;
}

// Walks the path from its root and creates what is missing. "/a//b" splits into "", "a", "", "b";
// the empty parts are skipped and `total` grows from "/" to "/a" to "/a/b", each tested before it
// is created.
void SharedObject::mkdir(const std::string& directory) {
    std::string path = directory;
    replaceAll(path, "\\", "/");
    std::string total = !path.empty() && path[0] == '/' ? "/" : "";
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        auto slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // A path such as "C:/x/y" is made relative to its drive: the working directory moves to "C:\",
    // part 0 is skipped, and "x" and "x/y" are created from there. The working directory belongs
    // to the whole process, so it is put back at the end; an empty oldCwd means it was never
    // changed.
    std::string oldCwd;
    std::size_t first = 0;
    if (!parts.empty() && parts[0].find(':') != std::string::npos) {
        oldCwd = sys::FileSystem::getCwd();
        sys::FileSystem::setCwd(parts[0] + "\\");
        first = 1;
    }
    for (std::size_t i = first; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part == "." || part.empty()) continue;
        // No separator at the very start of a relative path, and none after the root "/", which
        // already is one.
        if (total != "" && total != "/") total += "/";
        total += part;
        if (!sys::FileSystem::exists(total)) sys::FileSystem::createDirectory(total);
    }
    if (!oldCwd.empty()) sys::FileSystem::setCwd(oldCwd);
}

// Tries the rewritten name first and the "_native" package second: "flash.net.X" is looked up as
// "framework.net.X", then as "framework._native.net.X". A null name, or one found under neither,
// gives null.
const runtime::ClassInfo* SharedObject::resolveClass(const runtime::String& className) {
    if (className.isNull()) return nullptr;
    std::string n = className.str();
    static const std::pair<std::string_view, std::string_view> ROWS[] = {
        {"classic.", "framework."},
        {"native.", "framework."},
        {"flash.", "framework."},
        {"framework._old.", "framework._native."},
    };
    // The rows run in order on the same text, so one can feed a later one: "native._old.X" becomes
    // "framework._old.X", and the last row turns that into "framework._native.X". Moving the last
    // row up would break such chains.
    for (const auto& [prefix, to] : ROWS)
        if (startsWith(n, prefix)) replaceAll(n, prefix, to);
    if (const runtime::ClassInfo* ci = runtime::ClassInfo::find(n)) return ci;
    replaceAll(n, "framework.", "framework._native.");
    return runtime::ClassInfo::find(n);
}

void SharedObject::clear() {
    std::string path = getFilePath(name, localPath);
    // A write still pending would otherwise put the file back after it was deleted.
    sys::FileWriter::get().waitFor(path);
    if (sys::FileSystem::exists(path)) sys::FileSystem::deleteFile(path);
}

std::string SharedObject::moveAside() {
    std::string path = getFilePath(name, localPath);
    sys::FileWriter::get().waitFor(path);
    std::string to = sys::FileSystem::moveAside(path, ".corrupt");
    // Reached only when the move did not throw; after a failed move the entry still counts as
    // unreadable.
    unreadable = false;
    return to;
}

namespace {
// The text of data and the file path, with the folder made; throws what flush documents.
std::pair<std::string, std::string> prepareFlush(SharedObject& so) {
    // Serializing comes first, and the size check before the folder is made, so data that cannot
    // be saved fails without touching the disk.
    std::string text = Serializer::run(runtime::Value(so.data));
    std::string path = SharedObject::getFilePath(so.name, so.localPath);
    // A file that getLocal would refuse is never written over a readable one.
    if (text.size() > SharedObject::MAX_FILE_BYTES)
        runtime::Thrown::text("Could not write file:" + path + ": larger than " +
                              std::to_string(SharedObject::MAX_FILE_BYTES) + " bytes");
    // The storage folder's own path may use either separator, so the last of both kinds ends the
    // folder.
    auto cut = path.find_last_of("/\\");
    std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut);
    if (!sys::FileSystem::isDirectory(folder)) SharedObject::mkdir(folder);
    return {std::move(text), std::move(path)};
}
}  // namespace

SharedObjectFlushStatus SharedObject::flush(int) {
    auto [text, path] = prepareFlush(*this);
    // An older text still with the writer thread could otherwise land after this one and replace
    // it.
    sys::FileWriter::get().waitFor(path);
    sys::FileSystem::writeFileAtomic(path, text);
    return SharedObjectFlushStatus::FLUSHED;
}

SharedObjectFlushStatus SharedObject::flush(int, std::function<void(const std::string& error)> written) {
    auto [text, path] = prepareFlush(*this);
    // The text is moved out and the path copied; `data` may change from here on without affecting
    // this write, since the text is already made.
    sys::FileWriter::get().write(path, std::move(text), std::move(written));
    return SharedObjectFlushStatus::PENDING;
}

void SharedObject::pollWrites_() {
    sys::FileWriter& writer = sys::FileWriter::get();
    if (Timer::fixedStep()) writer.deliverEarlier();
    else writer.deliver();
}

void SharedObject::setProperty(const std::string& propertyName, const runtime::Value& value) {
    // Changes memory only, and does nothing when there is no data object; a flush is what saves
    // it.
    if (data) data->setField(propertyName, value);
}

}  // namespace framework

using framework::SharedObject;

RUNTIME_DEFINE_CLASS(SharedObject, "framework.net.SharedObject", EventDispatcher, (auto& b) {
    b.template field<&SharedObject::data>("data")
        .template property<&SharedObject::get_size>("size")
        .template field<&SharedObject::localPath>("localPath")
        .template field<&SharedObject::name>("name")
        .emptyInstance();
})
