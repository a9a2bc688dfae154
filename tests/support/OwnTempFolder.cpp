// Every test program works in a folder of its own, made under the system's temporary folder as it
// starts: TMPDIR and TEST_TMPDIR (where the tests write frame files and scratch files) and
// XDG_DATA_HOME (where the game and the store client save) point into it, so the suites of two
// checkouts run at once never touch each other's files. It is removed when the program ends, unless
// a test failed: then it is kept, and named, for the pictures the failure points at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class OwnTempFolder {
public:
    OwnTempFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string root = base && *base == '/' ? base : "/tmp";
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        std::string pattern = root + "/glv-tests-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) {
            std::perror(("cannot make a test folder under " + root).c_str());
            std::exit(1);
        }
        path_ = name.data();
        owner_ = ::getpid();
        const std::string data = path_ + "/data";
        std::filesystem::create_directories(data);
        ::setenv("TMPDIR", path_.c_str(), 1);
        ::setenv("TEST_TMPDIR", path_.c_str(), 1);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        // Whether a test failed is noted as the tests end: gtest may be gone by the time this is.
        ::testing::UnitTest::GetInstance()->listeners().Append(new Outcome(failed_));
    }

    ~OwnTempFolder() {
        // A forked child leaves its parent's folder alone.
        if (::getpid() != owner_) return;
        if (failed_) {
            std::fprintf(stderr, "test files kept in %s\n", path_.c_str());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    class Outcome : public ::testing::EmptyTestEventListener {
    public:
        explicit Outcome(bool& failed) : failed_(failed) {}
        void OnTestProgramEnd(const ::testing::UnitTest& unit) override { failed_ = unit.Failed(); }

    private:
        bool& failed_;
    };

    bool failed_ = false;
    std::string path_;
    pid_t owner_ = 0;
};

OwnTempFolder ownTempFolder;

}  // namespace
