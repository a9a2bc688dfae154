#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace sys {

std::unique_ptr<FileLock> FileLock::acquire(const std::string& path, std::chrono::milliseconds wait,
                                            bool* heldElsewhere, std::string* why) {
    if (heldElsewhere) *heldElsewhere = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return nullptr;
    }
    // A blocking flock has no deadline: the lock is tried without blocking until the wait is over.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    int result;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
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
    return acquire(path, std::chrono::milliseconds(0), heldElsewhere, why);
}

std::unique_ptr<FileLock> FileLock::lock(const std::string& path, std::chrono::milliseconds wait, bool* heldElsewhere,
                                         std::string* why) {
    return acquire(path, wait, heldElsewhere, why);
}

FileLock::~FileLock() { ::close(fd_); }

}  // namespace sys
