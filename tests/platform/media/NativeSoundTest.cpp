// The real sound primitives of media-native under SDL's silent audio driver: loading, playing
// in real time, completion, loops, positions, volume and pan, generated sound.
#include "NativeModule.h"
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/runtime/ByteStorage.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Primitive.h"
#include "platform/system/ModuleLoader.h"
#include "tools/tone/ToneEncoder.h"

using runtime::Value;
using Clock = std::chrono::steady_clock;

namespace {
// Takes sounds made in memory, as Ogg tones or hand-built wave files, through the sound
// primitives: load a sound, create a channel on it, then poll the channel for position, level and
// completion. The struct resolves the primitives by name and argument count, and a test makes its
// own. Most tests run against the real clock, so they bound times loosely and poll with a limit.
// The last one holds the back end's clock and counts steps exactly. Start times and positions are
// in milliseconds; the data position of generated sound counts sample frames.
struct Sound {
    runtime::Primitive fromFile = prim("media_native_sound_from_file", 2);
    // Takes the byte array, how many of its bytes to read, and whether to load it as music.
    runtime::Primitive fromData = prim("media_native_sound_from_data", 3);
    runtime::Primitive getId3 = prim("media_native_sound_get_id3", 2);
    runtime::Primitive getLength = prim("media_native_sound_get_length", 1);
    runtime::Primitive close = prim("media_native_sound_close", 1);
    runtime::Primitive getStatus = prim("media_native_sound_get_status", 1);
    runtime::Primitive createDynamic = prim("media_native_sound_channel_create_dynamic", 2);
    // Takes the sound, the start in milliseconds, the number of passes and a transform or null.
    // Passes of 0 play the sound once, 3 play it three times.
    runtime::Primitive create = prim("media_native_sound_channel_create", 4);
    runtime::Primitive isComplete = prim("media_native_sound_channel_is_complete", 1);
    runtime::Primitive getLeft = prim("media_native_sound_channel_get_left", 1);
    runtime::Primitive getRight = prim("media_native_sound_channel_get_right", 1);
    runtime::Primitive getPosition = prim("media_native_sound_channel_get_position", 1);
    // Answers the position really taken, which is held to the sound's length.
    runtime::Primitive setPosition = prim("media_native_sound_channel_set_position", 2);
    runtime::Primitive getDataPosition = prim("media_native_sound_channel_get_data_position", 1);
    runtime::Primitive stop = prim("media_native_sound_channel_stop", 1);
    runtime::Primitive setTransform = prim("media_native_sound_channel_set_transform", 2);
    runtime::Primitive setPitch = prim("media_native_sound_channel_set_pitch", 2);
    runtime::Primitive needsData = prim("media_native_sound_channel_needs_data", 1);
    runtime::Primitive addData = prim("media_native_sound_channel_add_data", 2);
};

// A stand-in for the framework's byte array: its fields "length" and "b".
Value byteArray(std::vector<uint8_t> bytes) {
    // The size is read before the bytes are moved into the storage, as the vector can't be relied
    // on for it afterwards.
    int n = static_cast<int>(bytes.size());
    return Value(runtime::make<runtime::DynamicObject>(std::initializer_list<std::pair<std::string, Value>>{
        {"length", n}, {"b", Value(runtime::make<runtime::ByteStorage>(std::move(bytes)))}}));
}

// Only volume and pan vary; the four left and right cross terms stay 0. Pan runs from -1, left
// only, to 1, right only.
Value transform(double volume, double pan) {
    return Value(runtime::make<runtime::DynamicObject>(std::initializer_list<std::pair<std::string, Value>>{
        {"leftToLeft", 0.0}, {"leftToRight", 0.0}, {"pan", pan}, {"rightToLeft", 0.0}, {"rightToRight", 0.0}, {"volume", volume}}));
}

// A tone of the given length with the encoder's other settings left as they are, and optional name
// and value comments.
std::vector<uint8_t> ogg(double seconds, tools::ToneEncoder::Comments comments = {}) {
    tools::ToneEncoder::Tone t;
    t.seconds = seconds;
    return tools::ToneEncoder::encodeTone(t, comments);
}

// Low byte first, as RIFF wants it: 44100, 0xAC44, becomes 44 AC. Negative samples come out in
// two's complement, so -2 becomes FE FF.
void put16(std::vector<uint8_t>& b, int v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); }
void put32(std::vector<uint8_t>& b, uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF); }

// A RIFF/WAVE file with the 44-byte header (format 3: 32-bit float, 1: 16-bit) around a sine;
// format 7 (8-bit mu-law) holds silence.
std::vector<uint8_t> wav(int format, int channels, int rate, double seconds, double amplitude = 0.5, double freq = 441) {
    int bits = format == 3 ? 32 : format == 7 ? 8 : 16;
    // Rounded, not cut, so that a product just below a whole number doesn't lose a frame; 0.25 s
    // at 44100 is 11025 frames.
    auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
    std::vector<uint8_t> data;
    for (std::size_t i = 0; i < frames; ++i) {
        double s = amplitude * std::sin(2 * M_PI * freq * static_cast<double>(i) / rate);
        // The same sample goes to every channel, so left and right differ only by what the mixer
        // does to them.
        for (int c = 0; c < channels; ++c) {
            if (format == 3) {
                float f = static_cast<float>(s);
                uint32_t u;
                // Copies the float's bit pattern into an integer, which put32 can then write in
                // little-endian order.
                std::memcpy(&u, &f, 4);
                put32(data, u);
            } else if (format == 7) {
                data.push_back(0xFF);
            } else {
                put16(data, static_cast<int16_t>(std::lround(s * 32767)));
            }
        }
    }
    std::vector<uint8_t> b;
    for (char c : std::string("RIFF")) b.push_back(c);
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36 header bytes plus the
    // samples. A float stereo wave of 0.25 s at 44100 has 88200 bytes of samples, so this is
    // 88236.
    put32(b, static_cast<uint32_t>(data.size() + 36));
    for (char c : std::string("WAVEfmt ")) b.push_back(c);
    put32(b, 16);
    put16(b, format);
    put16(b, channels);
    put32(b, rate);
    // Bytes per second, then bytes per frame: for float stereo at 44100 these are 352800 and 8.
    put32(b, static_cast<uint32_t>(bits * rate * channels / 8));
    put16(b, channels * bits / 8);
    put16(b, bits);
    for (char c : std::string("data")) b.push_back(c);
    put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }
void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Polls until the channel completes; the seconds it took, or -1 after `limit` seconds (a liveness
// bound: the device plays on the real clock, slower on a loaded machine).
double waitComplete(const Sound& s, const Value& channel, double limit = 30) {
    auto t0 = Clock::now();
    while (seconds(t0) < limit) {
        if (s.isComplete(channel).toBool()) return seconds(t0);
        // A short sleep keeps the poll from taking a whole core while adding about 2 ms to the
        // measured time.
        sleepMs(2);
    }
    return -1;
}

// Polls until the channel's position reaches `ms`; the position then, or -1 after `limit` seconds.
double waitPosition(const Sound& s, const Value& channel, double ms, double limit = 30) {
    auto t0 = Clock::now();
    while (seconds(t0) < limit) {
        double at = s.getPosition(channel).toFloat();
        // Returns the very value that passed the test; a second reading could already be further
        // on.
        if (at >= ms) return at;
        sleepMs(2);
    }
    return -1;
}
}  // namespace

TEST(NativeSound, LoadsOggAndWaveFromBytes) {
    Sound s;
    auto tone = ogg(0.5);
    ASSERT_FALSE(tone.empty());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool music;
        double lengthMs;
    } cases[] = {
        {"ogg effect", tone, false, 500},
        {"ogg music", tone, true, 500},
        {"float stereo wave", wav(3, 2, 44100, 0.25), false, 250},
        {"short mono wave at 22050", wav(1, 1, 22050, 1.0), true, 1000},
        {"mu-law mono wave at 8000", wav(7, 1, 8000, 0.5), false, 500},
    };
    for (auto& c : cases) {
        int n = static_cast<int>(c.bytes.size());
        Value sound = s.fromData(byteArray(c.bytes), n, c.music);
        ASSERT_TRUE(sound.isObject()) << c.what;
        // 0.05 ms is about two frames at 44100 and less than one at 8000, so the length has to
        // come from the real sample count.
        EXPECT_NEAR(s.getLength(sound).toFloat(), c.lengthMs, 0.05) << c.what;
        Value status = s.getStatus(sound);
        EXPECT_EQ(status.field("bytesLoaded").toInt(), n) << c.what;
        EXPECT_EQ(status.field("bytesTotal").toInt(), n) << c.what;
        EXPECT_TRUE(status.field("error").isNull()) << c.what;
    }
    // The byte count limits what is read: half the samples of a wave.
    auto w = wav(1, 2, 44100, 1.0);
    // The wave has 44 + 176400 bytes, and 88244 are passed. Its header still claims the full
    // second, so the length must follow the bytes given: 500 ms.
    Value half = s.fromData(byteArray(w), 44 + (w.size() - 44) / 2, false);
    EXPECT_NEAR(s.getLength(half).toFloat(), 500, 0.05);
}

TEST(NativeSound, RefusesWhatItCannotDecode) {
    Sound s;
    std::vector<uint8_t> junk(200, 7);
    auto tone = ogg(0.2);
    // Twenty bytes start like an Ogg file but end inside the first page header, which takes at
    // least 27.
    std::vector<uint8_t> torn(tone.begin(), tone.begin() + 20);
    std::vector<uint8_t> oddWave = wav(1, 2, 44100, 0.1);
    // Byte 34 is the low byte of the bits-per-sample field; the rest of the header stays as it
    // was.
    oddWave[34] = 12;  // 12 bits per sample
    for (auto& bytes : {junk, torn, oddWave}) EXPECT_TRUE(s.fromData(byteArray(bytes), static_cast<int>(bytes.size()), false).isNull());
    // From here on: no bytes, no array, an object without the array's fields, a file that doesn't
    // exist and a null path. All must give null.
    EXPECT_TRUE(s.fromData(byteArray({}), 0, false).isNull());
    EXPECT_TRUE(s.fromData(Value(), 10, false).isNull());
    EXPECT_TRUE(s.fromData(runtime::make<runtime::DynamicObject>(), 10, false).isNull());
    EXPECT_TRUE(s.fromFile("/nonexistent/none.ogg", false).isNull());
    EXPECT_TRUE(s.fromFile(Value(), true).isNull());
}

TEST(NativeSound, LoadsFilesAsEffectsOrStreamedMusic) {
    Sound s;
    std::string path = ::testing::TempDir() + "tone.ogg";
    auto tone = ogg(0.5);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is loaded.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tone.data()), static_cast<std::streamsize>(tone.size()));
    std::string junk = ::testing::TempDir() + "junk.ogg";
    std::ofstream(junk) << "not a sound";
    for (bool music : {false, true}) {
        Value sound = s.fromFile(path, music);
        ASSERT_TRUE(sound.isObject()) << music;
        EXPECT_NEAR(s.getLength(sound).toFloat(), 500, 0.05);
        EXPECT_EQ(s.getStatus(sound).field("bytesTotal").toInt(), static_cast<int>(tone.size()));
        // Music must be refused at loading too, not first when a channel tries to play it.
        EXPECT_TRUE(s.fromFile(junk, music).isNull());
    }
}

TEST(NativeSound, FillsId3FromTheComments) {
    Sound s;
    // The comment names come in mixed case and TITLE comes twice. The checks expect case to be
    // ignored and the first title to be kept.
    auto tone = ogg(0.1, {{"TITLE", "Cave Theme"}, {"artist", "Us"}, {"ALBUM", "Sounds"}, {"DATE", "2024"},
                          {"TRACKNUMBER", "3"}, {"GENRE", "Game"}, {"COMMENT", "made here"}, {"TITLE", "second"}});
    Value sound = s.fromData(byteArray(tone), static_cast<int>(tone.size()), false);
    auto info = runtime::make<runtime::DynamicObject>();
    // Sets up the record with its fields null, so a value found later can only have been put there
    // by getId3.
    for (const char* f : {"album", "artist", "comment", "genre", "songName", "track", "year"}) info->setField(f, Value());
    s.getId3(sound, Value(info));
    EXPECT_EQ(info->getField("songName").str(), "Cave Theme");
    EXPECT_EQ(info->getField("artist").str(), "Us");
    EXPECT_EQ(info->getField("album").str(), "Sounds");
    EXPECT_EQ(info->getField("year").str(), "2024");
    EXPECT_EQ(info->getField("track").str(), "3");
    EXPECT_EQ(info->getField("genre").str(), "Game");
    EXPECT_EQ(info->getField("comment").str(), "made here");

    auto plain = ogg(0.1);
    auto empty = runtime::make<runtime::DynamicObject>();
    empty->setField("songName", Value());
    // A sound without comments must leave the field null rather than set an empty text.
    s.getId3(s.fromData(byteArray(plain), static_cast<int>(plain.size()), false), Value(empty));
    EXPECT_TRUE(empty->getField("songName").isNull());
}

TEST(NativeSound, NullHandlesAreHarmless) {
    Sound s;
    Value none;
    EXPECT_TRUE(s.getLength(none).isNull());
    EXPECT_TRUE(s.getStatus(none).isNull());
    // Calls like this one have no result to check; the test is that they return.
    s.getId3(none, runtime::make<runtime::DynamicObject>());
    s.close(none);
    EXPECT_TRUE(s.create(none, 0.0, 0, none).isNull());
    EXPECT_TRUE(s.createDynamic(none, none).isNull());
    EXPECT_FALSE(s.isComplete(none).toBool());
    EXPECT_EQ(s.getLeft(none).toFloat(), 0);
    EXPECT_EQ(s.getRight(none).toFloat(), 0);
    EXPECT_EQ(s.getPosition(none).toFloat(), 0);
    EXPECT_EQ(s.setPosition(none, 10.0).toFloat(), 0);
    EXPECT_EQ(s.getDataPosition(none).toFloat(), 0);
    EXPECT_FALSE(s.needsData(none).toBool());
    s.stop(none);
    s.setTransform(none, transform(1, 0));
    s.setPitch(none, 2.0);
    s.addData(none, byteArray({1, 2, 3}));
}

TEST(NativeSound, OggPlaysForItsLengthAndThenReportsCompletion) {
    Sound s;
    auto tone = ogg(0.5);
    for (bool music : {false, true}) {
        Value sound = s.fromData(byteArray(tone), static_cast<int>(tone.size()), music);
        Value channel = s.create(sound, 0.0, 0, Value());
        ASSERT_TRUE(channel.isObject());
        double took = waitComplete(s, channel);
        // The lower bound sits below 0.5 s because the device takes samples ahead of when they are
        // heard. There is no tight upper bound, as a busy machine may play late.
        EXPECT_GT(took, 0.4) << music;
        // A finished channel stays at the sound's end instead of going back to 0.
        EXPECT_NEAR(s.getPosition(channel).toFloat(), 500, 0.05);
    }
}

TEST(NativeSound, CompletionCanBePolledFromAnotherThread) {
    Sound s;
    auto w = wav(3, 2, 44100, 0.2);
    Value sound = s.fromData(byteArray(w), static_cast<int>(w.size()), true);
    auto t0 = Clock::now();
    Value channel = s.create(sound, 0.0, 0, transform(0.5, 0));
    double took = -1;
    // Timed from the channel's start, not from when the thread got going.
    std::thread poller([&] { took = waitComplete(s, channel) < 0 ? -1 : seconds(t0); });
    // About 100 ms of calls from this thread while the poller asks about the same channel, well
    // inside the 200 ms the sound lasts.
    for (int i = 0; i < 20; ++i) {
        s.setTransform(channel, transform(0.1 * i, 0));
        s.getPosition(channel);
        sleepMs(5);
    }
    // Joining first makes the poller's write to `took` visible here; read earlier it would be a
    // data race.
    poller.join();
    EXPECT_GT(took, 0.15);
}

TEST(NativeSound, LoopedChannelRepeatsBeforeItCompletes) {
    Sound s;
    auto w = wav(3, 2, 44100, 0.2);
    Value sound = s.fromData(byteArray(w), static_cast<int>(w.size()), false);
    // Three passes of 0.2 s, 0.6 s in all.
    Value channel = s.create(sound, 0.0, 3, Value());
    auto t0 = Clock::now();
    double last = 0;
    int wraps = 0;
    while (!s.isComplete(channel).toBool() && seconds(t0) < 5) {
        double p = s.getPosition(channel).toFloat();
        // The position is within the current pass, so it falls when a new pass begins. Three
        // passes give two falls; polling every 5 ms is fine enough to see both in 200 ms passes.
        if (p < last) ++wraps;
        last = p;
        sleepMs(5);
    }
    EXPECT_TRUE(s.isComplete(channel).toBool());
    EXPECT_EQ(wraps, 2);
    EXPECT_GT(seconds(t0), 0.5);
}

TEST(NativeSound, PositionReadAtAPauseRestartsThere) {
    Sound s;
    auto tone = ogg(2.0);
    for (bool music : {false, true}) {
        Value sound = s.fromData(byteArray(tone), static_cast<int>(tone.size()), music);
        Value channel = s.create(sound, 0.0, 0, Value());
        ASSERT_GE(waitPosition(s, channel, 150), 150) << music;
        double paused = s.getPosition(channel).toFloat();
        s.stop(channel);
        // A stopped channel has not completed: the two must stay apart, or a pause would look like
        // the sound's end.
        EXPECT_FALSE(s.isComplete(channel).toBool());

        // Taken before the channel is created, so the allowance below covers the time that
        // creation takes as well.
        const auto started = Clock::now();
        Value resumed = s.create(sound, paused, 0, Value());
        double at = s.getPosition(resumed).toFloat();
        EXPECT_GE(at, paused - 0.05) << music;
        // At most the device's buffer ahead of the real clock.
        EXPECT_LT(at, paused + 100 + seconds(started) * 1000) << music;
        EXPECT_GT(waitPosition(s, resumed, paused + 20), paused) << music;

        EXPECT_NEAR(s.setPosition(resumed, 1900.0).toFloat(), 1900, 0.05) << music;
        // A seek past the end is held to the length, 2000 ms, and the channel then completes
        // through the normal poll.
        EXPECT_NEAR(s.setPosition(resumed, 99999.0).toFloat(), 2000, 0.05) << music;
        EXPECT_GT(waitComplete(s, resumed), 0) << music;

        // Past the end: nothing to play, complete at once.
        Value late = s.create(sound, 2500.0, 0, Value());
        EXPECT_TRUE(s.isComplete(late).toBool());
    }
}

TEST(NativeSound, VolumeAndPanReachTheMixedSamples) {
    Sound s;
    auto w = wav(3, 2, 44100, 3.0, 0.5);
    Value sound = s.fromData(byteArray(w), static_cast<int>(w.size()), false);
    Value channel = s.create(sound, 0.0, 0, transform(0.5, 1));
    // Gives the mixer time to get past samples prepared earlier and to run through many periods of
    // the 441 Hz sine, so the level read is the new peak.
    sleepMs(120);
    EXPECT_NEAR(s.getLeft(channel).toFloat(), 0.0, 0.01);
    // Amplitude 0.5 times volume 0.5 is 0.25 on the right; a pan of 1 silences the left.
    EXPECT_NEAR(s.getRight(channel).toFloat(), 0.25, 0.01);

    s.setTransform(channel, transform(1, -1));
    sleepMs(120);
    EXPECT_NEAR(s.getLeft(channel).toFloat(), 0.5, 0.01);
    EXPECT_NEAR(s.getRight(channel).toFloat(), 0.0, 0.01);

    s.setTransform(channel, transform(0.8, 0.5));
    sleepMs(120);
    // Pan weakens just the side it moves away from. Left is 0.5 × 0.8 × (1 - 0.5) = 0.2, while
    // right keeps the full 0.5 × 0.8 = 0.4.
    EXPECT_NEAR(s.getLeft(channel).toFloat(), 0.2, 0.01);
    EXPECT_NEAR(s.getRight(channel).toFloat(), 0.4, 0.01);
    s.stop(channel);
}

TEST(NativeSound, ClosingASoundKeepsItsChannelsPlaying) {
    Sound s;
    auto w = wav(3, 2, 44100, 0.2);
    Value sound = s.fromData(byteArray(w), static_cast<int>(w.size()), false);
    Value channel = s.create(sound, 0.0, 0, Value());
    s.close(sound);
    // A closed sound gives no new channels, but the one created before the close must go on to its
    // end.
    EXPECT_TRUE(s.create(sound, 0.0, 0, Value()).isNull());
    EXPECT_GT(waitComplete(s, channel), 0.1);
}

TEST(NativeSound, GeneratedSoundAsksForDataAndEndsWhenNoneComes) {
    Sound s;
    // Makes a block of stereo float samples, all of one value: 2048 frames are 4096 floats, 16384
    // bytes. A constant level has its peak in every sample, so the level can be compared almost
    // exactly.
    auto block = [](int frames, float v) {
        std::vector<float> f(static_cast<std::size_t>(frames) * 2, v);
        std::vector<uint8_t> b(f.size() * 4);
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!b.empty()) std::memcpy(b.data(), f.data(), b.size());
        return byteArray(b);
    };
    // Generated sound whose first block is empty has nothing to play, so no channel is made.
    EXPECT_TRUE(s.createDynamic(block(0, 0), Value()).isNull());

    Value channel = s.createDynamic(block(2048, 0.25f), transform(1, 0));
    ASSERT_TRUE(channel.isObject());
    EXPECT_TRUE(s.needsData(channel).toBool());
    // Feed 0.3 s in blocks, the way the stage's poll does.
    int fed = 0;
    auto t0 = Clock::now();
    // Stops after six blocks, or after 5 s if the channel doesn't ask often enough. With the block
    // given at creation, seven are queued in all.
    while (fed < 6 && seconds(t0) < 5) {
        if (s.needsData(channel).toBool()) {
            s.addData(channel, block(2048, 0.25f));
            ++fed;
        }
        sleepMs(1);
    }
    sleepMs(60);
    EXPECT_NEAR(s.getLeft(channel).toFloat(), 0.25, 1e-6);
    double consumed = s.getDataPosition(channel).toFloat();
    EXPECT_GT(consumed, 1000);
    // The channel can't have used more than the 7 × 2048 = 14336 frames it was given.
    EXPECT_LE(consumed, 7 * 2048);
    EXPECT_FALSE(s.isComplete(channel).toBool());
    // Asked, and nothing comes: the queued samples play out and the channel ends.
    for (auto t1 = Clock::now(); !s.needsData(channel).toBool() && seconds(t1) < 5;) sleepMs(1);
    EXPECT_GT(waitComplete(s, channel), 0);
    // Once the channel has ended, the count is exact: every frame fed was used, and no silence was
    // counted in.
    EXPECT_EQ(s.getDataPosition(channel).toFloat(), 7 * 2048);
}

namespace {
// The back end's clock held at the fixed step for a scope, from zero, and let go at its end.
class HeldClock {
public:
    // The field's initializer has already resolved the primitive when this body runs. Zero starts
    // the hold with no step made.
    HeldClock() { hold_(Value(0)); }
    // Null lets the clock go. As this is in the destructor, leaving the scope early can't leave
    // the clock held for the next test.
    ~HeldClock() { hold_(Value()); }
    // Moves the clock on by this many steps; calls add up, so 14 and then 1 make 15.
    void step(int steps) { hold_(Value(steps)); }

private:
    runtime::Primitive hold_ = prim("media_native_time_stamp_hold", 1);
};
}  // namespace

// At the fixed step a channel ends, and tells its position, by the steps made (1/60 s each),
// whatever the device played meanwhile; its passes, a pitch, a start and a seek count in steps
// too. Let go, the device tells again.
TEST(NativeSound, AtTheFixedStepAChannelEndsByTheStepsMade) {
    Sound s;
    auto w = wav(3, 2, 44100, 0.5);  // 30 steps
    auto tone = ogg(0.5);
    Value effect = s.fromData(byteArray(w), static_cast<int>(w.size()), false);
    Value music = s.fromData(byteArray(tone), static_cast<int>(tone.size()), true);
    auto done = [&](const Value& channel) { return s.isComplete(channel).toBool(); };
    auto at = [&](const Value& channel) { return s.getPosition(channel).toFloat(); };
    {
        HeldClock clock;
        Value once = s.create(effect, 0.0, 0, Value());
        Value streamed = s.create(music, 0.0, 0, Value());
        Value twice = s.create(effect, 0.0, 2, Value());
        Value fast = s.create(effect, 0.0, 0, Value());
        s.setPitch(fast, 2.0);
        Value late = s.create(effect, 250.0, 0, Value());
        // The device plays them all out on the real clock while no step is made.
        sleepMs(800);
        // Even after 800 ms of real time nothing counts as done, since no step has been made.
        for (const Value& c : {once, streamed, twice, fast, late}) EXPECT_FALSE(done(c));
        EXPECT_EQ(at(once), 0);
        EXPECT_EQ(at(late), 250);

        // 14 steps are 233.3 ms. At double pitch that is 466.7 ms of sound, still short of 500.
        clock.step(14);
        EXPECT_NEAR(at(once), 14 * 1000 / 60.0, 1e-6);
        EXPECT_NEAR(at(fast), 2 * 14 * 1000 / 60.0, 1e-6);
        EXPECT_FALSE(done(fast));
        // Step 15 is 250 ms: the fast channel has covered 500 ms of sound, and the late one 250 +
        // 250.
        clock.step(1);
        EXPECT_TRUE(done(fast)) << "twice as fast: 15 steps";
        EXPECT_TRUE(done(late)) << "from 250 ms: 15 steps";
        // 29 steps in all, 483.3 ms: one short of the end, to catch a channel that finishes early.
        clock.step(14);
        EXPECT_FALSE(done(once));
        EXPECT_FALSE(done(streamed));
        clock.step(1);
        EXPECT_TRUE(done(once)) << "30 steps";
        EXPECT_TRUE(done(streamed)) << "a streamed sound: 30 steps";
        EXPECT_FALSE(done(twice));

        // 40 steps in all. The first pass took 30, so the second is 10 steps, 166.7 ms, in.
        clock.step(10);
        EXPECT_NEAR(at(twice), 10 * 1000 / 60.0, 1e-6) << "in its second pass";
        // The seek moves within the current pass, here the last, so 100 ms remain instead of
        // another whole pass.
        EXPECT_NEAR(s.setPosition(twice, 400.0).toFloat(), 400, 1e-6);
        clock.step(5);
        EXPECT_FALSE(done(twice));
        EXPECT_NEAR(at(twice), 400 + 5 * 1000 / 60.0, 1e-6);
        clock.step(1);
        EXPECT_TRUE(done(twice)) << "100 ms after the seek: 6 steps";
    }
    // The real clock: a channel ends when the device has played it.
    Value real = s.create(effect, 0.0, 0, Value());
    // The block's end has released the clock, so this channel must take real time again; were the
    // hold still on, it would wait out the limit and get -1.
    EXPECT_GT(waitComplete(s, real), 0.4);
}
