/*
 * Checks the file layer on real folders: atomic writes, clearing of temporaries, moving files
 * aside, and locks. An atomic write goes through a temporary named after the target and the
 * process id, and two tests depend on that name, one to plant a link there and one to imitate
 * leftovers. Failures arrive as runtime::Thrown, which errorOf turns into text for comparison.
 * Folder names carry the process id and are emptied before use, so an earlier run cannot disturb
 * the results.
 */
#include "platform/system/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/runtime/Thrown.h"
#include "platform/system/FileLock.h"

using sys::FileSystem;

namespace {
// Returns the thrown value as text, or "<no error>" when f returns normally, so a missing throw
// fails the comparison. Exceptions of other types pass through and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const runtime::Thrown& t) {
        return t.value().toText();
    }
    return "<no error>";
}
}  // namespace

TEST(FileSystem, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    std::string dir = ::testing::TempDir() + "glv-fs-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    FileSystem::createDirectory(dir);
    EXPECT_TRUE(FileSystem::isDirectory(dir));
    std::string f = dir + "/save.sol";
    EXPECT_FALSE(FileSystem::readFile(f).has_value());
    // The first text is longer on purpose: writing "second" over it in place would leave "second
    // longer text".
    FileSystem::writeFileAtomic(f, "first, longer text");
    FileSystem::writeFileAtomic(f, "second");
    EXPECT_EQ(FileSystem::readFile(f).value(), "second");
    FileSystem::writeFileAtomic(f, "");
    // An empty file reads as an empty string, unlike the missing file above, which gives no value.
    EXPECT_EQ(FileSystem::readFile(f).value(), "");
    // Counts the folder's entries: one means that save.sol is there and no temporary is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

    EXPECT_EQ(errorOf([&] { FileSystem::createDirectory(dir); }), "Could not create directory:" + dir);
    EXPECT_EQ(errorOf([&] { FileSystem::deleteFile(dir + "/none"); }), "Could not delete file:" + dir + "/none");
    // rfind with position 0 tests for a prefix; the reason after the last colon is left out of the
    // comparison.
    EXPECT_EQ(errorOf([&] { FileSystem::writeFileAtomic(dir + "/no/such", "x"); }).rfind("Could not write file:" + dir + "/no/such: ", 0), 0u);

    // A folder that refuses new files: the old save stays as it was, no temporary is left.
    if (geteuid() != 0) {
        chmod(dir.c_str(), 0500);
        EXPECT_NE(errorOf([&] { FileSystem::writeFileAtomic(f, "third"); }), "<no error>");
        // Write permission has to come back before the file and folder can be deleted below.
        chmod(dir.c_str(), 0700);
        EXPECT_EQ(FileSystem::readFile(f).value(), "");
    }
    FileSystem::deleteFile(f);
    EXPECT_FALSE(FileSystem::exists(f));
    std::filesystem::remove_all(dir);
}

TEST(FileSystem, FullDiskFailsTheWriteAndKeepsTheOldFile) {
    // /dev/full answers every write with "no space left".
    if (!FileSystem::exists("/dev/full")) GTEST_SKIP();
    std::string dir = ::testing::TempDir() + "glv-full-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    FileSystem::createDirectory(dir);
    std::string f = dir + "/save.sol";
    FileSystem::writeFileAtomic(f, "old");
    // The temporary of this process is a link to /dev/full.
    std::string tmp = f + "." + std::to_string(getpid()) + ".tmp";
    // The name must equal the one writeFileAtomic builds from the process id. Otherwise the write
    // would use an ordinary temporary and succeed.
    ASSERT_EQ(symlink("/dev/full", tmp.c_str()), 0);
    std::string e = errorOf([&] { FileSystem::writeFileAtomic(f, std::string(100000, 'x')); });
    EXPECT_EQ(e.rfind("Could not write file:" + f + ": ", 0), 0u) << e;
    EXPECT_EQ(FileSystem::readFile(f).value(), "old");
    EXPECT_FALSE(FileSystem::exists(tmp));
    std::filesystem::remove_all(dir);
}

TEST(FileSystem, RemovingDeadTemporariesTakesOnlyThoseOfEndedWritersOfTheFolderSFiles) {
    std::string dir = ::testing::TempDir() + "glv-stale-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    FileSystem::createDirectory(dir);
    // A process id that no longer runs: a child that has ended and been reaped.
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(waitpid(ended, nullptr, 0), 0);
    const std::string f = dir + "/save.sol";
    const std::string stale = f + "." + std::to_string(ended) + ".tmp";
    const std::string live = f + "." + std::to_string(getppid()) + ".tmp";
    const std::string staleOther = dir + "/other.sol." + std::to_string(ended) + ".tmp";
    const std::string notOurs = dir + "/notes.txt." + std::to_string(ended) + ".tmp";
    // The dead process id follows an "x" here, so that part of the name is no number and the file
    // must stay.
    const std::string odd = f + ".x" + std::to_string(ended) + ".tmp";
    for (const std::string& p : {stale, live, staleOther, notOurs, odd}) FileSystem::writeFileAtomic(p, "half");
    FileSystem::writeFileAtomic(f, "whole");
    EXPECT_TRUE(FileSystem::exists(stale));  // writes leave them to start-up
    // Covers the temporaries of this one file, so other.sol's stays until the call for the whole
    // folder.
    FileSystem::removeDeadTempsOf(f);
    EXPECT_FALSE(FileSystem::exists(stale));
    EXPECT_TRUE(FileSystem::exists(staleOther));
    FileSystem::removeDeadTemps(dir, ".sol");
    EXPECT_FALSE(FileSystem::exists(staleOther));
    // These stay for different reasons: live has a running process, notes.txt lacks the ".sol"
    // ending, and odd has no proper id.
    for (const std::string& p : {live, notOurs, odd}) EXPECT_TRUE(FileSystem::exists(p)) << p;
    EXPECT_EQ(FileSystem::readFile(f).value(), "whole");
    std::filesystem::remove_all(dir);
}

TEST(FileSystem, MoveAsideKeepsEveryKindOfFileUnderAFreeName) {
    std::string dir = ::testing::TempDir() + "glv-aside-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    FileSystem::createDirectory(dir);
    const std::string f = dir + "/save.sol";
    FileSystem::writeFileAtomic(f, "first");
    // Takes the first free name: ".corrupt", then ".corrupt.1", then ".corrupt.2". A file set
    // aside earlier is not overwritten, and f itself becomes free for the next case.
    EXPECT_EQ(FileSystem::moveAside(f, ".corrupt"), f + ".corrupt");
    ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
    // A pipe is refused without waiting for a writer, and moves like a file.
    std::string why;
    EXPECT_FALSE(FileSystem::readFile(f, FileSystem::MAX_READ_BYTES, &why).has_value());
    EXPECT_EQ(why, "not a regular file");
    EXPECT_EQ(FileSystem::moveAside(f, ".corrupt"), f + ".corrupt.1");
    // /dev/zero never reaches an end, so a read that followed the link would not finish by itself.
    ASSERT_EQ(symlink("/dev/zero", f.c_str()), 0);
    EXPECT_FALSE(FileSystem::readFile(f, FileSystem::MAX_READ_BYTES, &why).has_value());
    EXPECT_EQ(FileSystem::moveAside(f, ".corrupt"), f + ".corrupt.2");
    EXPECT_EQ(FileSystem::readFile(f + ".corrupt").value(), "first");
    struct stat st{};
    ASSERT_EQ(lstat((f + ".corrupt.1").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // lstat looks at the link itself; stat would follow it to the device and S_ISLNK would be
    // false.
    ASSERT_EQ(lstat((f + ".corrupt.2").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // The link was moved away above, so nothing is left at f and the move throws.
    EXPECT_EQ(errorOf([&] { FileSystem::moveAside(f, ".corrupt"); }).rfind("Could not move file:" + f + ": ", 0), 0u);
    std::filesystem::remove_all(dir);
}

TEST(FileSystem, AFileLockIsHeldByOneHolderUntilItIsDropped) {
    std::string dir = ::testing::TempDir() + "glv-lock-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    FileSystem::createDirectory(dir);
    const std::string path = dir + "/saves.lock";
    auto first = sys::FileLock::tryLock(path);
    ASSERT_TRUE(first);
    bool held = false;
    // A second attempt is refused even within the same process, and held tells that a holder is
    // the reason.
    EXPECT_FALSE(sys::FileLock::tryLock(path, &held));
    EXPECT_TRUE(held);
    // Another process is refused as well while the holder lives.
    pid_t child = fork();
    // The exit code is 0 when the lock is refused, which is the expected case. _exit skips the
    // exit handlers inherited from the test program.
    if (child == 0) _exit(sys::FileLock::tryLock(path) ? 1 : 0);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    first = nullptr;
    // held is still true from the refusal above, so this also shows that a successful call sets it
    // back to false.
    EXPECT_TRUE(sys::FileLock::tryLock(path, &held));
    EXPECT_FALSE(held);
    // A place where no lock file can be made is no lock held elsewhere.
    EXPECT_FALSE(sys::FileLock::tryLock(dir + "/no/such/lock", &held));
    EXPECT_FALSE(held);
    std::filesystem::remove_all(dir);
}
