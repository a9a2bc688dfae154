#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sys {

std::unique_ptr<FileLock> FileLock::acquire(const std::string& path, bool wait, bool* heldElsewhere, std::string* why) {
    if (heldElsewhere) *heldElsewhere = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return nullptr;
    }
    int result;
    while ((result = ::flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        bool held = errno == EWOULDBLOCK;
        if (heldElsewhere) *heldElsewhere = held;
        if (why) *why = held ? "held elsewhere" : std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileLock>(new FileLock(path, fd));
}

std::unique_ptr<FileLock> FileLock::tryLock(const std::string& path, bool* heldElsewhere, std::string* why) {
    return acquire(path, false, heldElsewhere, why);
}

std::unique_ptr<FileLock> FileLock::lock(const std::string& path) { return acquire(path, true, nullptr, nullptr); }

FileLock::~FileLock() { ::close(fd_); }

}  // namespace sys
