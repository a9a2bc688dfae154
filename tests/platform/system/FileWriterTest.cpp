#include "platform/system/FileWriter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/runtime/Thrown.h"

using sys::FileSystem;
using sys::FileWriter;

namespace {

// Holds the writer's thread at its first step until opened; the caller's steps pass.
struct Gate {
    static inline std::atomic<bool> open{true};
    static inline std::thread::id caller;

    Gate() {
        open = false;
        caller = std::this_thread::get_id();
        FileSystem::atWriteStep_ = [] {
            while (!open && std::this_thread::get_id() != caller) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
    }
    ~Gate() {
        open = true;
        FileWriter::get().waitFor();
        FileSystem::atWriteStep_ = nullptr;
    }
};

}  // namespace

class FileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's own folder: a death test's child started anew works in its parent's.
        dir = ::testing::TempDir() + "glv-writer-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        FileWriter::get().waitFor();
        FileWriter::get().deliver();
        std::filesystem::remove_all(dir);
    }
    std::string text(const std::string& name) { return FileSystem::readFile(dir + "/" + name).value_or("<none>"); }
    std::vector<std::string> temporaries() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ".tmp") names.push_back(e.path().filename());
        return names;
    }
    FileWriter::Done record(const std::string& name) {
        return [this, name](const std::string& error) { outcomes.push_back(name + ":" + error); };
    }

    std::string dir;
    std::vector<std::string> outcomes;
};

// Writes wait in line behind the writer without holding up the caller: nothing is in place before
// the thread runs, a later write of a file never lands before an earlier one, the files are
// finished in the order given, and the outcomes come back at deliver, in that order, on the
// caller's thread.
TEST_F(FileWriterTest, WritesFinishInTheOrderGivenAndReportAtDeliver) {
    FileSystem::writeFileAtomic(dir + "/a", "a0");
    {
        Gate gate;
        FileWriter::get().write(dir + "/a", std::string(200000, '1'), record("a1"));
        FileWriter::get().write(dir + "/b", "b1", record("b1"));
        // Its temporary is a1's: opened by the thread once a1 is renamed.
        FileWriter::get().write(dir + "/a", "a2", record("a2"));
        EXPECT_FALSE(FileWriter::get().idle());
        EXPECT_EQ(text("a"), "a0");
        EXPECT_EQ(text("b"), "<none>");
        EXPECT_EQ(FileWriter::get().deliver(), 0u);
        Gate::open = true;
        // b was given after a1: once b is written, a1 is too.
        FileWriter::get().waitFor(dir + "/b");
        const std::string a = text("a");
        EXPECT_TRUE(a == std::string(200000, '1') || a == "a2");
        EXPECT_EQ(text("b"), "b1");
        FileWriter::get().waitFor(dir + "/a");
        EXPECT_EQ(text("a"), "a2");
    }
    EXPECT_TRUE(outcomes.empty()) << "outcomes wait for deliver";
    EXPECT_EQ(FileWriter::get().deliver(), 3u);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"a1:", "b1:", "a2:"}));
    EXPECT_TRUE(FileWriter::get().idle());
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
}

// A folder that refuses the temporary fails at once, as a plain atomic write does, and never calls
// back; a failure on the thread (the name taken by a folder: the rename fails; the folder gone)
// comes back at deliver with the file layer's text, the temporary gone and what was there
// untouched.
TEST_F(FileWriterTest, ErrorsAreThrownAtOnceOrReportedAtDeliver) {
    std::string refused = "<no error>";
    try {
        FileWriter::get().write(dir + "/no/such", "x", record("missing"));
    } catch (const runtime::Thrown& t) {
        refused = t.value().toText();
    }
    EXPECT_EQ(refused.rfind("Could not write file:" + dir + "/no/such: ", 0), 0u) << refused;

    std::filesystem::create_directory(dir + "/taken");
    FileWriter::get().write(dir + "/taken", "x", record("taken"));
    FileWriter::get().write(dir + "/fine", "ok", record("fine"));
    // A second write of a file opens its temporary on the thread: a folder gone by then fails there.
    std::filesystem::create_directory(dir + "/sub");
    {
        Gate gate;
        FileWriter::get().write(dir + "/sub/f", "1", record("sub1"));
        FileWriter::get().write(dir + "/sub/f", "2", record("sub2"));
        std::filesystem::remove_all(dir + "/sub");
    }
    FileWriter::get().waitFor();
    EXPECT_EQ(FileWriter::get().deliver(), 4u);
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes[0].rfind("taken:Could not write file:" + dir + "/taken: ", 0), 0u) << outcomes[0];
    EXPECT_EQ(outcomes[1], "fine:");
    EXPECT_EQ(outcomes[2].rfind("sub1:Could not write file:" + dir + "/sub/f: ", 0), 0u) << outcomes[2];
    EXPECT_EQ(outcomes[3].rfind("sub2:Could not write file:" + dir + "/sub/f: ", 0), 0u) << outcomes[3];
    EXPECT_TRUE(FileSystem::isDirectory(dir + "/taken"));
    EXPECT_EQ(text("fine"), "ok");
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
}

// A process that ends through exit() while its writes are still held finishes them first. It runs
// in a process started afresh: a fork of this one would inherit the state of libraries other
// tests started here (SDL's audio, whose exit handler waits on threads a fork does not have).
TEST_F(FileWriterTest, AProcessThatExitsFinishesItsWritesFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FileSystem::writeFileAtomic(dir + "/save", "old");
    EXPECT_EXIT(
        {
            // The writer is slow: each of its steps takes 50 ms.
            static std::thread::id main;
            main = std::this_thread::get_id();
            FileSystem::atWriteStep_ = [] {
                if (std::this_thread::get_id() != main) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            };
            FileWriter::get().write(dir + "/save", "new", nullptr);
            FileWriter::get().write(dir + "/other", "other", nullptr);
            std::exit(FileWriter::get().idle() ? 3 : 0);
        },
        ::testing::ExitedWithCode(0), "")
        << "3: the writes were already done when exit was called";
    EXPECT_EQ(text("save"), "new");
    EXPECT_EQ(text("other"), "other");
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
}

// A fork waits for the writes under way (a thread at work may hold the allocator's locks, which
// the child would never see released), and the child writes with a writer of its own.
TEST_F(FileWriterTest, AForkWaitsForTheWritesAndTheChildWritesOnItsOwn) {
    static std::thread::id main;
    main = std::this_thread::get_id();
    FileSystem::atWriteStep_ = [] {
        if (std::this_thread::get_id() != main) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    };
    FileWriter::get().write(dir + "/parent", std::string(100000, 'p'), record("parent"));
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        FileSystem::atWriteStep_ = nullptr;
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::seconds(20));
            _exit(4);  // hung
        }).detach();
        if (FileSystem::readFile(dir + "/parent") != std::string(100000, 'p')) _exit(5);
        bool called = false;
        FileWriter::get().write(dir + "/child", "c", [&](const std::string& error) { called = error.empty(); });
        FileWriter::get().waitFor();
        FileWriter::get().deliver();
        _exit(called && FileSystem::readFile(dir + "/child") == "c" ? 0 : 6);
    }
    FileSystem::atWriteStep_ = nullptr;
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "5: the parent's write was not finished at the fork; 4: the child hung";
    EXPECT_EQ(FileWriter::get().deliver(), 1u);
    EXPECT_EQ(outcomes, std::vector<std::string>{"parent:"});
}
