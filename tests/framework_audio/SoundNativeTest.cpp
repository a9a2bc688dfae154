// Sounds and byte arrays against the real back end under SDL's silent audio driver.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "framework/media/Sound.h"
#include "framework/media/SoundChannel.h"
#include "framework/utils/ByteArray.h"
#include "tests/support/FixedStepClock.h"
#include "tools/tone/ToneEncoder.h"

using namespace framework;
using Clock = std::chrono::steady_clock;
using runtime::make;
using runtime::Value;

namespace {
std::vector<uint8_t> tone(double seconds) {
    tools::ToneEncoder::Tone t;
    t.seconds = seconds;
    return tools::ToneEncoder::encodeTone(t);
}

// Polls as the stage does until the channel reports its end; the seconds it took, or -1 after
// half a minute (a liveness bound: the sound device plays on the real clock, slower on a loaded
// machine). Timed from `start`, taken before the channel began playing.
double secondsUntilComplete(const runtime::Ref<SoundChannel>& channel, std::atomic<bool>& done,
                            Clock::time_point start) {
    while (!done && Clock::now() - start < std::chrono::seconds(30)) {
        SoundChannel::pollComplete_();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!done) return -1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}
}  // namespace

TEST(SoundNative, ShortOggReportsCompleteAfterItsLength) {
    auto bytes = ByteArray::fromBytes(make<runtime::Bytes>(tone(0.4)));
    auto sound = make<Sound>();
    sound->loadCompressedDataFromByteArray(bytes, bytes->length());
    EXPECT_NEAR(sound->get_length(), 400, 5);

    std::atomic<bool> done{false};
    auto t0 = Clock::now();
    auto channel = sound->play();
    ASSERT_FALSE(channel->handle().isNull());
    channel->addEventListener(Event::SOUND_COMPLETE, runtime::Function::of([&](const Value&) { done = true; }));
    double took = secondsUntilComplete(channel, done, t0);
    EXPECT_GT(took, 0.3);
    EXPECT_FALSE(SoundChannel::completePending_());
}

TEST(SoundNative, MusicFromAFileCompletesOnTheAudioThread) {
    std::string path = ::testing::TempDir() + "glv_music.ogg";
    auto data = make<ByteArray>();
    data->writeBytes(make<runtime::Bytes>(tone(0.3)));
    data->writeFile(path);
    auto read = ByteArray::readFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->data(), data->data());

    auto sound = make<Sound>(make<URLRequest>(path), nullptr, true);
    ASSERT_FALSE(sound->handle_.isNull());
    std::atomic<bool> done{false};
    std::atomic<bool> onMain{true};
    auto main = std::this_thread::get_id();
    auto t0 = Clock::now();
    auto channel = sound->play();
    channel->addEventListener(Event::SOUND_COMPLETE, runtime::Function::of([&](const Value&) {
        onMain = std::this_thread::get_id() == main;
        done = true;
    }));
    double took = secondsUntilComplete(channel, done, t0);
    EXPECT_GT(took, 0.2);
    EXPECT_FALSE(onMain);
    for (int i = 0; i < 5000 && SoundChannel::completePending_() && !channel->thread_completed_; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    SoundChannel::pollComplete_();
    EXPECT_FALSE(SoundChannel::completePending_());
    std::remove(path.c_str());
}

// While the back end's clock is the fixed step's, a music channel's end is judged at the stage's
// poll, on the main thread, at the step its length runs out: the completion thread, which looks
// when it wakes, never hands it to the game at a frame the machine's load picked.
TEST(SoundNative, MusicAtTheFixedStepCompletesAtThePollOfItsLastStep) {
    std::string path = ::testing::TempDir() + "glv_music_fixed.ogg";
    auto data = make<ByteArray>();
    data->writeBytes(make<runtime::Bytes>(tone(0.3)));
    data->writeFile(path);
    auto sound = make<Sound>(make<URLRequest>(path), nullptr, true);
    ASSERT_FALSE(sound->handle_.isNull());
    const double lastStep = sound->get_length() * 60 / 1000;  // 18

    FixedStepClock::restart();
    std::atomic<int> step{0}, heardAt{-1};
    std::atomic<bool> onMain{false};
    auto main = std::this_thread::get_id();
    auto channel = sound->play();
    channel->addEventListener(Event::SOUND_COMPLETE, runtime::Function::of([&](const Value&) {
        onMain = std::this_thread::get_id() == main;
        heardAt = step.load();
    }));
    while (heardAt < 0 && step < lastStep + 10) {
        FixedStepClock::step(1);
        ++step;
        // Long enough for the completion thread to look (every 10 ms).
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        SoundChannel::pollComplete_();
    }
    FixedStepClock::letGo();
    EXPECT_TRUE(onMain);
    EXPECT_GE(heardAt, static_cast<int>(lastStep - 1e-6));
    EXPECT_LE(heardAt, static_cast<int>(lastStep - 1e-6) + 1);
    EXPECT_FALSE(SoundChannel::completePending_());
    std::remove(path.c_str());
}
