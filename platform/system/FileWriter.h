#pragma once
// Replaces whole files atomically on a thread of its own, so that the caller's frame does not pay
// for the writing, the flush to the disk and the rename. The temporary is opened at once by the
// caller (a folder that refuses it fails there, as FileSystem::writeFileAtomic would), unless an
// earlier write of the same file is still under way: that one's temporary is then opened by the
// thread when its turn comes, so the caller never waits. The rest runs on the writer's thread,
// one file after another in the order they were given. The caller
// learns each outcome from deliver(), on its own thread. Every write is finished before the
// process exits through exit() or returning from main, and before it forks.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FileSystem.h"

namespace sys {

class FileWriter {
public:
    // Called with "" once the file holds the text, else with the error text
    // ("Could not write file:<path>: <reason>"; the file is then as it was).
    using Done = std::function<void(const std::string& error)>;

    // The process's writer; its thread starts with the first write.
    static FileWriter& get();

    // Queues text for path after every write given before. Throws as FileSystem::writeFileAtomic
    // when the temporary cannot be opened here; done is then never called.
    void write(const std::string& path, std::string text, Done done);
    // Waits until every write of path given so far is finished (of every path when path is empty).
    void waitFor(const std::string& path = {});
    // Calls the done of every finished write, in the order the writes were given; answers how many.
    std::size_t deliver();
    // Waits for the writes given before the last call and calls their done, in order; the writes
    // given since stay for the next call, finished or not. Called once a frame, each outcome comes
    // at the frame after its write's, however long the thread takes. Answers how many.
    std::size_t deliverEarlier();
    // Whether no write is queued or under way.
    bool idle();

private:
    FileWriter();
    void run();
    void startThread();
    static void beforeFork();
    static void afterForkInParent();
    static void afterForkInChild();

    struct Job {
        std::uint64_t id = 0;
        FileSystem::Replacement file;
        std::string text;
    };
    struct Outcome {
        std::uint64_t id = 0;
        std::string error;
    };
    // Calls the done of each outcome, in order.
    std::size_t call(std::vector<Outcome>& outcomes);

    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable written_;
    std::deque<Job> queue_;          // the front one is being written
    std::vector<Outcome> finished_;  // not delivered yet
    bool running_ = false;
    bool parked_ = false;  // the thread waits for work
    std::uint64_t nextId_ = 1;
    std::uint64_t earlier_ = 1;  // deliverEarlier: the writes before this id are due
    // Only touched by the callers' thread: what to call with each write's outcome.
    std::map<std::uint64_t, Done> done_;
};

}  // namespace sys
