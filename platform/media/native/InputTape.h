#pragma once
// A test switch of the back end: the input records of a run kept as text, one line a record with
// the frame it reached the stage before. MEDIA_NATIVE_RECORD=<file> writes them while the run
// is played in its window; MEDIA_NATIVE_REPLAY=<file> feeds a written file back, without the
// window's own input and as fast as frames can be made, and ends the run after its last frame;
// MEDIA_NATIVE_FIXED_STEP=1 makes frames as fast as that with the window's input (test plays).
// Under each the clock is the frame count: every poll is one fixed step later than the last.
// A test may also hold the clock at the fixed step outside a frame loop and move it on itself
// (hold); a loop opened meanwhile without a switch goes on from it at the fixed step.
//
//   # input tape
//   seed 1
//   120 etMouseMove x=412.0 y=300.0 flags=0 id=17
//   ...
//   end 2400
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <istream>
#include <memory>
#include <string>
#include <utility>

#include "platform/runtime/DynamicObject.h"

namespace media {

class InputTape {
public:
    enum class Mode { Off, Record, Replay, Fast };
    // Seconds a frame lasts on the tape's clock.
    static constexpr double STEP = 1.0 / 60.0;
    // The longest line a tape may have, in bytes (without its newline).
    static constexpr std::size_t MAX_LINE = 4096;
    // The largest tape replayed, in bytes: hours of play.
    static constexpr uint64_t MAX_BYTES = 64u << 20;

    ~InputTape() { stop(); }

    // Reads the switches; a replay file that cannot be read (or is no regular file) is reported
    // and replays as empty. Each switch starts the clock from zero; without one a held clock
    // goes on where it stands.
    void start();
    // Writes the last frame to a recording and closes it.
    void stop();
    // The loop ended: a held clock stays where the loop left it, else the clock is the real one.
    void finish() {
        stop();
        mode_ = held_ ? Mode::Fast : Mode::Off;
    }
    // Holds the clock at the fixed step (from zero if it was the real one) and moves it on `steps`.
    void hold(long steps) {
        if (mode_ == Mode::Off) {
            mode_ = Mode::Fast;
            frame_ = 0;
        }
        held_ = true;
        frame_ += steps;
        made_ += steps;
    }
    // Lets go of a held clock: outside a loop it is the real one again.
    void release() {
        held_ = false;
        mode_ = Mode::Off;
    }
    Mode mode() const { return mode_; }
    bool on() const { return mode_ != Mode::Off; }
    // Polls delivered so far.
    long frame() const { return frame_; }
    double clock() const { return static_cast<double>(frame_) * STEP; }
    // A poll is about to be delivered.
    void advance() {
        ++frame_;
        ++made_;
    }
    // Fixed steps made since the process began, whichever clock they were made on: never set back,
    // so a span of steps outlives a clock started again from zero. Read from any thread, as on().
    long made() const { return made_; }

    // Recording: writes a record reaching the stage before the next poll.
    void note(const runtime::DynamicObject& record);
    // Replaying: the next record due before the next poll (null when none is). The records are
    // read from the file as they come due, so a long tape holds no more memory than a short one.
    runtime::Ref<runtime::DynamicObject> due();
    // Replaying: every frame of the tape was played.
    bool ended() const { return mode_ == Mode::Replay && frame_ >= end_; }
    // Replaying: the tape was refused (and reported) and plays as an empty one.
    bool refused() const { return refused_; }

    // A tape's contents: its records in order, each with the frame it comes before, and the
    // frame it ends at.
    struct Contents {
        std::deque<std::pair<long, runtime::Ref<runtime::DynamicObject>>> records;
        long end = 0;
    };

    // The text of a record (without its frame), and a record read back from it (null when the
    // text is not one; `error` then says why).
    static std::string text(const runtime::DynamicObject& record);
    static runtime::Ref<runtime::DynamicObject> parse(const std::string& text, std::string& error);
    // Reads a tape's text. On a line that is no record, is longer than MAX_LINE or has a frame
    // number out of a long's range, `error` names the line and what is wrong with it, and the
    // answer is false.
    static bool read(std::istream& in, Contents& out, std::string& error);

    // Reads a tape's records one at a time, by the rules of read().
    class Reader {
    public:
        explicit Reader(std::istream& in) : in_(in) {}
        // The next record and the frame it comes before; false at the end of the text, or at a
        // line that is no record (failed() then holds and `error` names the line).
        bool next(long& frame, runtime::Ref<runtime::DynamicObject>& record, std::string& error);
        bool failed() const { return failed_; }
        // Once the text was read to its end: the frame the tape ends at.
        long end() const { return end_; }

    private:
        std::istream& in_;
        long number_ = 0;
        long last_ = -1;
        long end_ = 0;
        bool failed_ = false;
    };

private:
    bool load(const std::string& path);
    void close();

    std::atomic<Mode> mode_{Mode::Off};
    long frame_ = 0;
    std::atomic<long> made_{0};
    bool held_ = false;
    std::FILE* out_ = nullptr;
    // Replaying: the file, read once to check it and then again as its records come due.
    std::string path_;
    std::unique_ptr<std::streambuf> file_;
    std::unique_ptr<std::istream> in_;
    std::unique_ptr<Reader> reader_;
    long pendingFrame_ = 0;
    runtime::Ref<runtime::DynamicObject> pending_;
    long end_ = 0;
    bool refused_ = false;
};

}  // namespace media
