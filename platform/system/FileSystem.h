#pragma once
// Files and folders of the host system. Failures throw runtime::Thrown with a text message.
#include <optional>
#include <string>

namespace sys {

class FileSystem {
public:
    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);
    // Creates one folder; throws "Could not create directory:<path>".
    static void createDirectory(const std::string& path);
    // Deletes a file; throws "Could not delete file:<path>".
    static void deleteFile(const std::string& path);
    // Files read whole are at most this large.
    static constexpr std::size_t MAX_READ_BYTES = 16u << 20;
    // The whole content of a regular file (a link to one is followed); nothing when the file is
    // missing, unreadable, not a regular file (a pipe, a device, a folder) or larger than
    // maxBytes. The reason goes to why when given. Anything but a regular file is refused before
    // it is opened, so it never waits for a writer and never reads a device.
    static std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes = MAX_READ_BYTES,
                                               std::string* why = nullptr);
    // Replaces the file's content so that it holds either the old or the new text at every
    // moment, also across a crash or a power cut: the text goes to a temporary file in the same
    // folder, is flushed to the disk and renamed over path. Throws
    // "Could not write file:<path>: <reason>" and leaves the old file untouched on failure.
    // Temporaries left by writers that were killed stay until removeDeadTemps(Of) runs at start-up.
    static void writeFileAtomic(const std::string& path, const std::string& text);
    // writeFileAtomic in two halves, which may run on different threads: beginReplace opens the
    // temporary (throwing as writeFileAtomic does when it cannot; with `error` given, the error
    // text goes there instead, fd stays -1 and no runtime value is made); finishReplace writes it,
    // flushes it, closes it and renames it over the file, and answers "" or the error text
    // "Could not write file:<path>: <reason>" (the temporary is then gone and the file as it was).
    // It touches no runtime value. One replacement of a file at a time: they share the temporary.
    struct Replacement {
        std::string path;
        std::string tmp;
        int fd = -1;
    };
    static Replacement beginReplace(const std::string& path, std::string* error = nullptr);
    static std::string finishReplace(const Replacement& file, const std::string& text);
    // Removes every temporary "<name>.<pid>.tmp" of folder whose name ends in suffix and whose
    // writer no longer runs.
    static void removeDeadTemps(const std::string& folder, const std::string& suffix);
    // Removes the temporaries of the one file path whose writer no longer runs.
    static void removeDeadTempsOf(const std::string& path);
    // Runs at each step of writeFileAtomic: on entry, after the temporary is opened, written,
    // flushed and closed, renamed, and on return (a test stops the process there); the steps
    // of finishReplace run on its thread.
    static inline void (*atWriteStep_)() = nullptr;
    // Renames path (whatever it is: a file, a folder, a link, a pipe) to path + suffix, or to
    // path + suffix + ".1", ".2", ... when that name is taken, never replacing anything; answers
    // the new path. Throws "Could not move file:<path>: <reason>".
    static std::string moveAside(const std::string& path, const std::string& suffix);
    // The process's working directory, and changing it (throws on failure).
    static std::string getCwd();
    static void setCwd(const std::string& path);
};

}  // namespace sys
