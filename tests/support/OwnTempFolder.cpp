// Every test program works in a folder of its own, made under the system's temporary folder as it
// starts: TMPDIR and TEST_TMPDIR (where the tests write frame files and scratch files) and
// XDG_DATA_HOME (where the game and the store client save) point into it, so the suites of two
// checkouts (or two copies of one program) run at once never touch each other's files. It is
// removed when the program ends, unless a test failed: then it is kept, and named, for the pictures
// the failure points at. The pictures meant to be looked at (tests/support/TestPictures.h, under
// its "pictures" folder) are first copied beside the program, into <program>-pictures/, each file
// replaced whole, so a developer finds the last ones made. A death test's child started anew
// (the "threadsafe" style) works in its parent's folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace {

class OwnTempFolder {
public:
    OwnTempFolder() {
        const char* base = std::getenv("TMPDIR");
        if (deathTestChild() && base && *base == '/') {
            path_ = base;
            return;
        }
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
        publishPictures();
        if (failed_) {
            std::fprintf(stderr, "test files kept in %s\n", path_.c_str());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    // Whether this process is a death test's child that gtest started anew with its parent's
    // environment.
    static bool deathTestChild() {
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return line.find("--gtest_internal_run_death_test") != std::string::npos;
    }

    // Copies every file under pictures/ to <program>-pictures/ beside the program: written under a
    // name of this process's, then renamed over the last copy.
    void publishPictures() const {
        namespace fs = std::filesystem;
        std::error_code e;
        const fs::path from = fs::path(path_) / "pictures";
        if (!fs::is_directory(from, e)) return;
        const fs::path program = fs::read_symlink("/proc/self/exe", e);
        if (e) return;
        const fs::path to = program.parent_path() / (program.filename().string() + "-pictures");
        int copied = 0;
        for (auto it = fs::recursive_directory_iterator(from, e); !e && it != fs::recursive_directory_iterator();
             it.increment(e)) {
            std::error_code f;
            if (!it->is_regular_file(f)) continue;
            const fs::path target = to / fs::relative(it->path(), from, f);
            const fs::path part = target.string() + ".part-" + std::to_string(::getpid());
            fs::create_directories(target.parent_path(), f);
            if (fs::copy_file(it->path(), part, fs::copy_options::overwrite_existing, f)) fs::rename(part, target, f);
            if (f) fs::remove(part, f);
            else ++copied;
        }
        if (copied) std::fprintf(stderr, "pictures to look at in %s\n", to.c_str());
    }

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
