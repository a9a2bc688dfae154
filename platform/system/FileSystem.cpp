#include "FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/runtime/Thrown.h"

namespace sys {

namespace {
std::string writeError(const std::string& path, int err) {
    return "Could not write file:" + path + ": " + std::strerror(err);
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The process id of a temporary "<file name>.<pid>.tmp" of the file, or 0 for any other name.
pid_t tempOwner(const std::string& entry, const std::string& fileName) {
    static constexpr std::string_view TMP = ".tmp";
    if (entry.size() <= fileName.size() + 1 + TMP.size() || entry.compare(0, fileName.size(), fileName) != 0 ||
        entry[fileName.size()] != '.' || entry.compare(entry.size() - TMP.size(), TMP.size(), TMP) != 0)
        return 0;
    std::string digits = entry.substr(fileName.size() + 1, entry.size() - fileName.size() - 1 - TMP.size());
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<pid_t>(std::stol(digits));
}

// Removes the temporaries in folder whose writer has ended (killed in mid-write): those of
// fileName, or, with fileName empty, those of every file of the folder ending in suffix.
void removeStaleTemps(const std::string& folder, const std::string& fileName, const std::string& suffix = "") {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* e = ::readdir(dir)) {
        std::string entry = e->d_name;
        std::string of = fileName;
        if (of.empty()) {
            // "<name><suffix>.<pid>.tmp": the name is all before the last two dots.
            auto tmpDot = entry.rfind('.');
            auto pidDot = tmpDot == std::string::npos || tmpDot == 0 ? std::string::npos : entry.rfind('.', tmpDot - 1);
            if (pidDot == std::string::npos) continue;
            of = entry.substr(0, pidDot);
            if (of.size() <= suffix.size() || of.compare(of.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        }
        pid_t owner = tempOwner(entry, of);
        if (owner <= 0 || owner == ::getpid()) continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        ::unlink((folder + "/" + entry).c_str());
    }
    ::closedir(dir);
}

void step() {
    if (FileSystem::atWriteStep_) FileSystem::atWriteStep_();
}
}  // namespace

bool FileSystem::exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool FileSystem::isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void FileSystem::createDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0) runtime::Thrown::text("Could not create directory:" + path);
}

void FileSystem::deleteFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) runtime::Thrown::text("Could not delete file:" + path);
}

std::optional<std::string> FileSystem::readFile(const std::string& path, std::size_t maxBytes, std::string* why) {
    auto refuse = [&](const std::string& reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // Only a regular file is opened at all; the open is non-blocking and checked again, so a file
    // swapped for a pipe in between cannot hold it either.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return refuse(std::strerror(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("not a regular file");
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return refuse("larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    while (true) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return refuse(std::strerror(err));
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return refuse("larger than " + std::to_string(maxBytes) + " bytes");
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

void FileSystem::writeFileAtomic(const std::string& path, const std::string& text) {
    std::string error = finishReplace(beginReplace(path), text);
    if (!error.empty()) runtime::Thrown::text(error);
}

FileSystem::Replacement FileSystem::beginReplace(const std::string& path, std::string* error) {
    // One temporary name per process: a crash leaves at most one such file, reused next time.
    step();
    Replacement file{path, path + "." + std::to_string(::getpid()) + ".tmp"};
    file.fd = ::open(file.tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file.fd < 0) {
        if (!error) runtime::Thrown::text(writeError(path, errno));
        *error = writeError(path, errno);
        return file;
    }
    step();
    return file;
}

std::string FileSystem::finishReplace(const Replacement& file, const std::string& text) {
    auto failed = [&](int err) {
        ::unlink(file.tmp.c_str());
        return writeError(file.path, err);
    };
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(file.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(file.fd);
            return failed(err);
        }
        done += static_cast<std::size_t>(n);
    }
    step();
    if (::fsync(file.fd) != 0) {
        int err = errno;
        ::close(file.fd);
        return failed(err);
    }
    if (::close(file.fd) != 0) return failed(errno);
    step();
    if (::rename(file.tmp.c_str(), file.path.c_str()) != 0) return failed(errno);
    step();
    // Makes the rename itself durable; a folder that cannot be synced changes nothing above.
    int dir = ::open(folderOf(file.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    step();
    return {};
}

void FileSystem::removeDeadTemps(const std::string& folder, const std::string& suffix) {
    removeStaleTemps(folder, "", suffix);
}

void FileSystem::removeDeadTempsOf(const std::string& path) {
    auto slash = path.rfind('/');
    removeStaleTemps(folderOf(path), slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string FileSystem::moveAside(const std::string& path, const std::string& suffix) {
    for (int n = 0; n < 10000; ++n) {
        std::string to = path + suffix;
        if (n > 0) to.append(".").append(std::to_string(n));
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return to;
        if (errno != EEXIST) break;
    }
    runtime::Thrown::text("Could not move file:" + path + ": " + std::strerror(errno));
}

std::string FileSystem::getCwd() {
    char buf[4096];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

void FileSystem::setCwd(const std::string& path) {
    if (::chdir(path.c_str()) != 0) runtime::Thrown::text("Could not change directory:" + path);
}

}  // namespace sys
