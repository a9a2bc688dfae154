#pragma once
// An exclusive advisory lock on a file, held while the object lives. Another process, or another
// FileLock on the same file in this process, cannot take it meanwhile; the system lets go of it
// when the process ends, however it ends.
#include <chrono>
#include <memory>
#include <string>

namespace sys {

class FileLock {
public:
    // Takes the lock on path (the file is created when missing) without waiting. Nothing when it
    // is held elsewhere (heldElsewhere is then set) or the file cannot be opened or locked; the
    // reason goes to why when given.
    static std::unique_ptr<FileLock> tryLock(const std::string& path, bool* heldElsewhere = nullptr,
                                             std::string* why = nullptr);
    // The same, trying again until wait has passed while another holder has it.
    static std::unique_ptr<FileLock> lock(const std::string& path, std::chrono::milliseconds wait,
                                          bool* heldElsewhere = nullptr, std::string* why = nullptr);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const std::string& path() const { return path_; }

private:
    static std::unique_ptr<FileLock> acquire(const std::string& path, std::chrono::milliseconds wait,
                                             bool* heldElsewhere, std::string* why);
    FileLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::string path_;
    int fd_;
};

}  // namespace sys
