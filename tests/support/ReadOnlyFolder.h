#pragma once
// Makes a folder refuse new files for the duration of a test, also for root, whose rights pass
// over the mode bits: the mode goes to read-only and, while files can still be made in it, the
// folder is marked immutable.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace testing_support {

inline bool folderTakesFiles(const std::string& folder) {
    std::string probe = folder + "/.probe";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

inline void setImmutable(const std::string& folder, bool on) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}

// False when the folder still takes files (this system allows neither way).
inline bool makeReadOnly(const std::string& folder) {
    ::chmod(folder.c_str(), 0555);
    if (folderTakesFiles(folder)) setImmutable(folder, true);
    return !folderTakesFiles(folder);
}

inline void makeWritable(const std::string& folder) {
    setImmutable(folder, false);
    ::chmod(folder.c_str(), 0755);
}

}  // namespace testing_support
