#include "FileWriter.h"

#include <pthread.h>

#include <algorithm>
#include <iterator>
#include <cstdlib>

namespace sys {

FileWriter& FileWriter::get() {
    // Never destroyed: writes may still be queued while static objects go away at exit.
    static FileWriter* writer = new FileWriter();
    return *writer;
}

FileWriter::FileWriter() {
    ::pthread_atfork(&FileWriter::beforeFork, &FileWriter::afterForkInParent, &FileWriter::afterForkInChild);
    std::atexit([] { get().waitFor(); });
}

void FileWriter::startThread() {
    if (running_) return;
    running_ = true;
    std::thread([this] { run(); }).detach();
}

void FileWriter::write(const std::string& path, std::string text, Done done) {
    std::unique_lock lock(mutex_);
    // Writes of one file share its temporary: while one is queued, the next opens it on the thread.
    const bool queued = std::any_of(queue_.begin(), queue_.end(), [&](const Job& job) { return job.file.path == path; });
    FileSystem::Replacement file;
    file.path = path;
    if (!queued) {
        lock.unlock();
        file = FileSystem::beginReplace(path);
        lock.lock();
    }
    const std::uint64_t id = nextId_++;
    queue_.push_back(Job{id, std::move(file), std::move(text)});
    startThread();
    lock.unlock();
    done_.emplace(id, std::move(done));
    queued_.notify_one();
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        parked_ = true;
        written_.notify_all();
        queued_.wait(lock, [this] { return !queue_.empty(); });
        parked_ = false;
        // The job stays at the front while it is written, so that waitFor sees it.
        Job& job = queue_.front();
        lock.unlock();
        std::string error;
        if (job.file.fd < 0) job.file = FileSystem::beginReplace(job.file.path, &error);
        if (error.empty()) error = FileSystem::finishReplace(job.file, job.text);
        lock.lock();
        finished_.push_back(Outcome{job.id, std::move(error)});
        queue_.pop_front();
        written_.notify_all();
    }
}

void FileWriter::waitFor(const std::string& path) {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [&] {
        return std::none_of(queue_.begin(), queue_.end(),
                            [&](const Job& job) { return path.empty() || job.file.path == path; });
    });
}

std::size_t FileWriter::deliver() {
    std::vector<Outcome> outcomes;
    {
        std::lock_guard lock(mutex_);
        outcomes.swap(finished_);
    }
    return call(outcomes);
}

std::size_t FileWriter::deliverEarlier() {
    std::vector<Outcome> outcomes;
    {
        std::unique_lock lock(mutex_);
        const std::uint64_t before = earlier_;
        written_.wait(lock, [&] { return queue_.empty() || queue_.front().id >= before; });
        // Finished in the order given: the due ones lead.
        auto due = std::find_if(finished_.begin(), finished_.end(), [&](const Outcome& o) { return o.id >= before; });
        outcomes.assign(std::make_move_iterator(finished_.begin()), std::make_move_iterator(due));
        finished_.erase(finished_.begin(), due);
        earlier_ = nextId_;
    }
    return call(outcomes);
}

std::size_t FileWriter::call(std::vector<Outcome>& outcomes) {
    for (Outcome& outcome : outcomes) {
        auto it = done_.find(outcome.id);
        if (it == done_.end()) continue;
        Done done = std::move(it->second);
        done_.erase(it);
        if (done) done(outcome.error);
    }
    return outcomes.size();
}

bool FileWriter::idle() {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

// A fork waits until every write is finished and the thread waits for more: a thread at work
// may hold locks (the allocator's) that the child would never see released. The child starts
// with a writer of its own and no thread.
void FileWriter::beforeFork() {
    FileWriter& w = get();
    std::unique_lock lock(w.mutex_);
    w.written_.wait(lock, [&] { return w.queue_.empty() && (!w.running_ || w.parked_); });
    lock.release();  // held across the fork
}

void FileWriter::afterForkInParent() { get().mutex_.unlock(); }

void FileWriter::afterForkInChild() {
    FileWriter& w = get();
    w.finished_.clear();
    w.done_.clear();
    // The condition variables may count waiters of the parent's thread: made anew.
    new (&w.queued_) std::condition_variable();
    new (&w.written_) std::condition_variable();
    w.running_ = false;
    w.parked_ = false;
    w.mutex_.unlock();
}

}  // namespace sys
