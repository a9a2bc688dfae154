/*
 * Runs the file-backed store client against a real folder. Requests queue an answer, runCallbacks
 * hands the answers to the callback, and changes end up in one text file under XDG_DATA_HOME. The
 * fixture points that variable at a fresh folder and turns events into "type/success/data"
 * strings, so tests compare plain text. What was stored is checked by a second client or by
 * reading the file directly. Some tests fork to get the id of an ended process or a lock held by
 * another one.
 */
#include "platform/store/OfflineStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>

#include "platform/system/FileSystem.h"
#include "tests/support/SavedEnv.h"

using storeclient::OfflineStore;

namespace {

// Member initializers run before SetUp, so savedDataHome is built while XDG_DATA_HOME still has
// its outside value. The callback captures this fixture; the clients are locals of the test bodies
// and end before it does.
class OfflineStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable string; dataHome is copied
        // from it only afterwards.
        std::string folder = ::testing::TempDir() + "glv-storeclient-XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        dataHome = folder;
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        // A value inherited from the shell could make init refuse in tests that expect a start.
        unsetenv("STORECLIENT_UNAVAILABLE");
        callback = runtime::Function::of([this](runtime::Value e) {
            events.push_back(e.field("type").toText() + "/" + e.field("success").toText() + "/" +
                             e.field("data").toText());
            // Runs after the event is recorded, so a test can make a request from inside a
            // delivery.
            if (onEvent) onEvent();
        });
    }
    void TearDown() override {
        unsetenv("STORECLIENT_UNAVAILABLE");
        std::filesystem::remove_all(dataHome);
    }

    // The program's own data folder again after the test.
    SavedEnv savedDataHome{"XDG_DATA_HOME"};
    std::string dataHome;
    std::vector<std::string> events;
    std::function<void()> onEvent;
    runtime::Ref<runtime::Function> callback;
};

TEST_F(OfflineStoreTest, EventsArriveAtTheNextPollAndRequestsMadeMeanwhileWait) {
    OfflineStore client;
    EXPECT_FALSE(client.setAchievement("a"));  // not started
    ASSERT_TRUE(client.init(callback));
    EXPECT_EQ(OfflineStore::dataFile(), dataHome + "/storeclient/user-stats");
    ASSERT_TRUE(client.findLeaderboard("board"));
    EXPECT_FALSE(client.uploadScore("board", 3, 0));  // not found until its answer is delivered
    EXPECT_TRUE(events.empty());

    onEvent = [&] {
        onEvent = nullptr;
        client.uploadScore("board", 3, 1);
    };
    // The upload made during this delivery is queued but not answered by the same poll: the first
    // call yields only LeaderboardFound, the second ScoreUploaded.
    client.runCallbacks();
    EXPECT_EQ(events, std::vector<std::string>{"LeaderboardFound/1/board"});
    client.runCallbacks();
    EXPECT_EQ(events.back(), "ScoreUploaded/1/board,3,1,1");

    // The board keeps the best score; downloads take a rank range, 0 and 0 the whole board.
    client.uploadScore("board", 2, 9);
    client.downloadScores("board", 0, 0);
    client.downloadScores("board", 2, 5);
    client.runCallbacks();
    // Data reads id, score, detail, rank. Uploading 2 with detail 9 loses to the stored 3 with
    // detail 1, so the answer still says 3,1. The range 2 to 5 lies past the single entry and
    // gives empty data, yet counts as a success.
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"ScoreUploaded/1/board,3,1,1", "ScoreDownloaded/1/board,3,1,1",
                                        "ScoreDownloaded/1/"}));

    // Shutdown drops what is pending and forgets found boards.
    client.storeStats();
    // The storeStats answer has not been delivered yet, so the empty pending list shows that
    // shutdown discarded it.
    client.shutdown();
    EXPECT_TRUE(client.pending().empty());
    ASSERT_TRUE(client.init(callback));
    EXPECT_FALSE(client.uploadScore("board", 1, 1));
}

TEST_F(OfflineStoreTest, TheFileKeepsStoredStateAndSkipsLinesItCannotRead) {
    {
        OfflineStore client;
        ASSERT_TRUE(client.init(nullptr));
        client.setStat("stored", 4);
        client.setAchievement("kept");
        client.setStat("unstored", 5);  // changed after the last store: lost with the client
        client.findLeaderboard("board");
        client.runCallbacks();
        // This upload writes the file, and the stat set above goes along with it, so the next
        // client reads 5. It needs the runCallbacks before it, as an upload to a board not yet
        // found is refused.
        client.uploadScore("board", -7, 2);
    }
    std::string path = OfflineStore::dataFile();
    // Taken before the bad lines are added; the last check compares the rewritten file with this
    // text.
    std::string text = *sys::FileSystem::readFile(path);
    // The lines fail in different ways: no number, no name, a name of two words, a score that is
    // no number, one field too many, and an unknown first word.
    std::ofstream(path, std::ios::app) << "stat broken\nachievement\nachievement two words\nscore b x 1\nstat a 1 2\n"
                                          "bogus line\n";

    OfflineStore client;
    ASSERT_TRUE(client.init(nullptr));
    EXPECT_TRUE(client.hasAchievement("kept"));
    EXPECT_EQ(client.getStat("stored"), 4);
    EXPECT_EQ(client.getStat("unstored"), 5);  // stored along with the later upload
    EXPECT_FALSE(client.getStat("broken"));
    EXPECT_FALSE(client.getStat("a"));
    EXPECT_FALSE(client.hasAchievement("two"));
    client.findLeaderboard("board");
    client.runCallbacks();
    client.downloadScores("board", 0, 0);
    // This client has no callback, so the answer is read from the pending list instead.
    EXPECT_EQ(client.pending().back().data, "board,-7,2,1");
    client.storeStats();  // the unreadable lines are not written back
    EXPECT_EQ(*sys::FileSystem::readFile(path), text);
}

// A client killed in mid-write leaves its temporary; the next client to start removes it, and
// leaves those of clients still running.
TEST_F(OfflineStoreTest, StartingRemovesTheTemporariesOfKilledClientsOnly) {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    // Reaping matters: until it is waited for, an ended child stays a zombie and its process id
    // remains in use.
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    std::filesystem::create_directories(dataHome + "/storeclient");
    const std::string path = OfflineStore::dataFile();
    const std::string dead = path + "." + std::to_string(ended) + ".tmp";
    // The parent of the test program is still running, so its id stands for a live writer.
    const std::string live = path + "." + std::to_string(getppid()) + ".tmp";
    for (const std::string& p : {dead, live}) std::ofstream(p) << "stat half";
    OfflineStore client;
    ASSERT_TRUE(client.init(nullptr));
    EXPECT_FALSE(sys::FileSystem::exists(dead));
    EXPECT_TRUE(sys::FileSystem::exists(live));
    EXPECT_FALSE(client.getStat("half"));
}

TEST_F(OfflineStoreTest, NumbersAreReadWhollyOrNotAtAll) {
    // 2147483648 is one past the int range and is dropped, not clamped, while both int limits are
    // kept. "12abc", "0x10" and "+3" are refused too. One bad number drops the whole line, so b1
    // is missing because of "9x".
    auto r = OfflineStore::parse("stat ok -12\nstat big 2147483648\nstat junk 12abc\nstat hex 0x10\n"
                                 "score b1 5 9x\nscore b2 2147483647 -2147483648\nstat plus +3\n");
    EXPECT_EQ(r.stats, (std::map<std::string, int>{{"ok", -12}}));
    // operator[] below would add a missing "b2", so the count is checked first.
    ASSERT_EQ(r.boards.size(), 1u);
    EXPECT_EQ(r.boards["b2"].score, 2147483647);
    EXPECT_EQ(r.boards["b2"].detail, -2147483648);
}

TEST_F(OfflineStoreTest, AFileThatIsNotTextIsMovedAsideNotOverwritten) {
    std::string path = OfflineStore::dataFile();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The length is given because the text holds a null byte: 16 characters up to the newline plus
    // 3 bytes make 19. The first line alone would read well, but nothing is taken from such a
    // file.
    std::string garbage("achievement old\n\0\x01\x02", 19);
    std::ofstream(path, std::ios::binary) << garbage;
    OfflineStore client;
    ASSERT_TRUE(client.init(nullptr));
    EXPECT_FALSE(client.hasAchievement("old"));
    client.setAchievement("fresh");
    EXPECT_EQ(*sys::FileSystem::readFile(path + ".corrupt"), garbage);
    EXPECT_EQ(*sys::FileSystem::readFile(path), "achievement fresh\n");

    // A folder in the file's place cannot be moved over by a write either.
    std::filesystem::remove(path);
    // Frees the name, so the folder can be moved to the same ".corrupt" path.
    std::filesystem::remove(path + ".corrupt");
    std::filesystem::create_directory(path);
    OfflineStore other;
    ASSERT_TRUE(other.init(nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(path + ".corrupt"));
}

// Both clients start before either writes, so neither has loaded the other's records. A client
// that simply wrote out its own state would erase the other's.
TEST_F(OfflineStoreTest, ClientsRunningAtOnceKeepEachOthersRecords) {
    OfflineStore first;
    OfflineStore second;
    ASSERT_TRUE(first.init(nullptr));
    ASSERT_TRUE(second.init(nullptr));
    first.setAchievement("first");
    first.setStat("kills", 3);
    first.storeStats();
    second.setAchievement("second");
    second.setStat("steps", 40);
    second.storeStats();
    first.setStat("kills", 4);
    first.storeStats();
    // A removal has to win over the stored record: a merge that only added entries would bring
    // "first" back. No storeStats follows, as this call stores by itself.
    first.clearAchievement("first");

    OfflineStore reader;
    ASSERT_TRUE(reader.init(nullptr));
    EXPECT_FALSE(reader.hasAchievement("first"));
    EXPECT_TRUE(reader.hasAchievement("second"));
    EXPECT_EQ(reader.getStat("kills"), 4);
    EXPECT_EQ(reader.getStat("steps"), 40);
    // Each client sees the other's records after its own next write.
    EXPECT_EQ(first.getStat("steps"), 40);
}

TEST_F(OfflineStoreTest, AnUnavailableClientRefusesToStart) {
    // The value need not be "1": "yes" refuses as well, while "0" below lets the client start.
    for (const char* value : {"1", "yes"}) {
        setenv("STORECLIENT_UNAVAILABLE", value, 1);
        OfflineStore client;
        EXPECT_FALSE(client.init(callback));
        EXPECT_FALSE(client.requestStats());
    }
    for (const char* value : {"", "0"}) {
        setenv("STORECLIENT_UNAVAILABLE", value, 1);
        OfflineStore client;
        EXPECT_TRUE(client.init(callback));
    }
}

TEST_F(OfflineStoreTest, ALockHeldByAnotherProcessNeverStallsTheClient) {
    {
        OfflineStore client;
        ASSERT_TRUE(client.init(nullptr));
        client.setAchievement("old");
    }
    const std::string path = OfflineStore::dataFile();
    // Another process takes the lock and keeps it until it is killed: a client that waited for it
    // to go would never come back.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const int fd = ::open((path + ".lock").c_str(), O_RDONLY | O_CREAT, 0666);
        // The byte tells the parent whether the lock was really taken. The parent blocks in read
        // until it comes; without that, init could run before the child holds the lock.
        const char taken = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 1 : 0;
        (void)!::write(ready[1], &taken, 1);
        for (;;) ::pause();
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 1);

    testing::internal::CaptureStderr();
    OfflineStore client;
    ASSERT_TRUE(client.init(callback));
    EXPECT_FALSE(client.hasAchievement("old"));  // started without the stored records
    client.setAchievement("new");
    client.storeStats();
    client.storeStats();
    const std::string said = testing::internal::GetCapturedStderr();
    client.runCallbacks();
    // setAchievement stores by itself, so it accounts for the first failure and the two storeStats
    // calls for the others.
    EXPECT_EQ(events, (std::vector<std::string>{"UserStatsStored/0/", "UserStatsStored/0/", "UserStatsStored/0/"}));
    EXPECT_EQ(*sys::FileSystem::readFile(path), "achievement old\n");
    // One line for the whole time the lock is out of reach.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(path + ".lock"), std::string::npos) << said;

    // Once the holder is gone the kept change is merged into the file.
    kill(holder, SIGKILL);
    // The kernel drops the lock when the holder's descriptors close at its end. Waiting for that
    // end keeps the next storeStats from meeting a lock still held.
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(client.storeStats());
    client.runCallbacks();
    EXPECT_EQ(events.back(), "UserStatsStored/1/");
    EXPECT_EQ(*sys::FileSystem::readFile(path), "achievement new\nachievement old\n");
}

}  // namespace
