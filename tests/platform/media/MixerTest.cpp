// The mixer core, compiled into the test program: mixes without a device, sample by sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/media/native/GeneratedSource.h"
#include "platform/media/native/Mixer.h"
#include "platform/media/native/OggSource.h"
#include "platform/media/native/PcmSource.h"
#include "platform/media/native/SoundLoader.h"
#include "tools/tone/ToneEncoder.h"

using namespace media;

namespace {
// n frames: left i/1000, right -i/1000.
std::shared_ptr<PcmData> ramp(int n, int rate = 44100) {
    // Each sample names its own frame: 0.05 on the left can only be frame 50, so a test can tell
    // from one output value which source frame was played. Samples are interleaved, left before
    // right.
    auto p = std::make_shared<PcmData>();
    p->rate = rate;
    for (int i = 0; i < n; ++i) {
        p->samples.push_back(i / 1000.0f);
        p->samples.push_back(-i / 1000.0f);
    }
    return p;
}

// The rate is left at PcmData's default. An equal value in every frame lets a test look at one
// output frame without caring which source frame it came from.
std::shared_ptr<PcmData> constant(int n, float l, float r) {
    auto p = std::make_shared<PcmData>();
    for (int i = 0; i < n; ++i) {
        p->samples.push_back(l);
        p->samples.push_back(r);
    }
    return p;
}

std::shared_ptr<Voice> voice(std::shared_ptr<PcmData> p, int64_t start = 0, int passes = 1) {
    return std::make_shared<Voice>(std::make_unique<PcmSource>(std::move(p)), start, passes);
}

std::vector<float> mix(Mixer& m, int frames) {
    // The buffer starts out as 99, which a mix clipped to 1 cannot produce, so a sample that mix
    // fails to write stands out, silence included.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    m.mix(out.data(), frames);
    return out;
}

std::vector<uint8_t> floatBytes(const std::vector<float>& v) {
    // Four bytes a float makes eight bytes a stereo frame, which is how the generated source below
    // counts what it is given.
    std::vector<uint8_t> b(v.size() * 4);
    std::memcpy(b.data(), v.data(), b.size());  // little-endian host
    return b;
}
}  // namespace

TEST(Mixer, PlaysEveryFrameOnceAndCompletesRightAfterTheLast) {
    Mixer m;
    auto v = voice(ramp(100));
    m.add(v);
    auto a = mix(m, 60);
    // The 100 frames are split over two blocks of 60: this one takes frames 0 to 59, the next has
    // 40 left to play and must fill its last 20 with silence.
    for (int i = 0; i < 60; ++i) {
        ASSERT_FLOAT_EQ(a[2 * i], i / 1000.0f) << i;
        ASSERT_FLOAT_EQ(a[2 * i + 1], -i / 1000.0f) << i;
    }
    EXPECT_FALSE(v->complete());
    EXPECT_EQ(v->position(), 60);  // the next frame to play
    auto b = mix(m, 60);
    for (int i = 0; i < 40; ++i) ASSERT_FLOAT_EQ(b[2 * i], (60 + i) / 1000.0f) << i;
    for (int i = 40; i < 60; ++i) ASSERT_EQ(b[2 * i], 0.0f) << i;
    EXPECT_TRUE(v->complete());
    EXPECT_EQ(v->position(), 100);
    // The mixer has let go of the finished voice by the end of that same block; the test's own
    // pointer keeps it readable.
    EXPECT_EQ(m.voiceCount(), 0u);

    // Exactly the length: complete with the block that holds the last frame.
    auto w = voice(ramp(64));
    m.add(w);
    mix(m, 64);
    EXPECT_TRUE(w->complete());
}

TEST(Mixer, VolumePanAndCrossGainsShapeTheOutput) {
    // Pan weakens the side it moves away from and leaves the other alone. With 0.4 left and 0.2
    // right, pan 0.5 gives 0.4 * 0.5 = 0.2 and 0.2. Volume 0.5 with pan -0.5 gives 0.4 * 0.5 = 0.2
    // and 0.2 * 0.5 * 0.5 = 0.05.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Voice::Gains g;
        float left, right;
    } cases[] = {
        {{1, 0}, 0.4f, 0.2f},
        {{0.5, 0}, 0.2f, 0.1f},
        {{1, 1}, 0.0f, 0.2f},
        {{1, -1}, 0.4f, 0.0f},
        {{1, 0.5}, 0.2f, 0.2f},
        {{0.5, -0.5}, 0.2f, 0.05f},
        {{1, 0, 0, 1, 1, 0}, 0.2f, 0.4f},  // swapped sides
        {{-2, 0}, 0.0f, 0.0f},
        {{nan, 7}, 0.0f, 0.2f},  // bad volume reads as 1; pan is clamped to 1
    };
    for (const auto& c : cases) {
        Mixer m;
        auto v = voice(constant(32, 0.4f, 0.2f));
        v->setGains(c.g);
        m.add(v);
        auto out = mix(m, 16);
        // Indexes 10 and 11 are the two sides of frame 5. The peaks checked below are those after
        // the gains, not those of the source.
        EXPECT_NEAR(out[10], c.left, 1e-6) << c.g.volume << " " << c.g.pan;
        EXPECT_NEAR(out[11], c.right, 1e-6) << c.g.volume << " " << c.g.pan;
        EXPECT_NEAR(v->leftPeak(), c.left, 1e-6);
        EXPECT_NEAR(v->rightPeak(), c.right, 1e-6);
    }
}

TEST(Mixer, LoopsRepeatFromTheStartPosition) {
    Mixer m;
    // Starting at 4 leaves 6 frames a pass, 18 over three passes. After 17 of them the next frame
    // is the last one, 9, so the block of 3 that follows holds one sound frame and then silence.
    auto v = voice(ramp(10), 4, 3);
    m.add(v);
    auto out = mix(m, 17);
    for (int i = 0; i < 17; ++i) ASSERT_FLOAT_EQ(out[2 * i], (4 + i % 6) / 1000.0f) << i;
    EXPECT_FALSE(v->complete());
    EXPECT_EQ(v->position(), 9);  // third pass
    out = mix(m, 3);
    EXPECT_FLOAT_EQ(out[0], 9 / 1000.0f);
    EXPECT_EQ(out[2], 0.0f);
    EXPECT_TRUE(v->complete());

    // A count of passes below one still plays the sound once.
    for (int passes : {0, 1, -5}) {
        auto once = voice(ramp(10), 0, passes);
        m.add(once);
        mix(m, 10);
        EXPECT_TRUE(once->complete()) << passes;
    }
}

TEST(Mixer, StartAtOrPastTheEndCompletesAtOnce) {
    // No mixer is involved: the voice is complete as soon as it is made, its position held to the
    // length. The 9999 passes must not bring it back, nor keep an empty sound looping.
    for (int64_t start : {10, 11, 1000}) {
        auto v = voice(ramp(10), start, 9999);
        EXPECT_TRUE(v->complete());
        EXPECT_EQ(v->position(), 10);
    }
    auto empty = voice(ramp(0), 0, 9999);
    EXPECT_TRUE(empty->complete());
}

TEST(Mixer, SourceRateAndPitchResample) {
    Mixer m;
    // 22050 Hz into 44100: every other output frame lies half-way.
    auto slow = voice(ramp(10, 22050));
    m.add(slow);
    auto out = mix(m, 20);
    // Output frame i lies at source frame i / 2, so frame 3 is half-way between 0.001 and 0.002.
    // Frame 19 would lie at 9.5, beyond the last source frame, and is left unchecked.
    for (int i = 0; i < 19; ++i) ASSERT_NEAR(out[2 * i], i / 2000.0f, 1e-6) << i;
    EXPECT_TRUE(slow->complete());

    // Pitch 2: every other source frame, done in half the time.
    auto fast = voice(ramp(10));
    fast->setPitch(2);
    fast->setPitch(-1);  // ignored
    EXPECT_EQ(fast->pitch(), 2);
    m.add(fast);
    out = mix(m, 5);
    for (int i = 0; i < 5; ++i) ASSERT_FLOAT_EQ(out[2 * i], (2 * i) / 1000.0f) << i;
    EXPECT_TRUE(fast->complete());
}

TEST(Mixer, SeekMovesWithinThePass) {
    Mixer m;
    auto v = voice(ramp(100), 0, 2);
    m.add(v);
    mix(m, 10);
    std::lock_guard lock(m.mutex());
    // The tests hold the mixer's mutex while they move a voice. A target outside the sound is
    // brought to its nearer end: 500 becomes 100 and -3 becomes 0.
    EXPECT_EQ(v->seek(50), 50);
    EXPECT_EQ(v->position(), 50);
    EXPECT_EQ(v->seek(500), 100);
    EXPECT_EQ(v->seek(-3), 0);
}

TEST(Mixer, SeekThenMixContinuesThere) {
    Mixer m;
    auto v = voice(ramp(100));
    m.add(v);
    mix(m, 10);
    {
        // The inner block ends the lock before mix is called again.
        std::lock_guard lock(m.mutex());
        v->seek(50);
    }
    auto out = mix(m, 2);
    EXPECT_FLOAT_EQ(out[0], 0.05f);
    EXPECT_FLOAT_EQ(out[2], 0.051f);
}

TEST(Mixer, VoicesSumAndTheMixIsClipped) {
    Mixer m;
    m.add(voice(constant(8, 0.25f, -0.5f)));
    m.add(voice(constant(8, 0.5f, -0.75f)));
    // The left sides add up to 0.75; the right sides to -1.25, which is cut to -1.
    auto out = mix(m, 4);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
}

TEST(Mixer, StoppedVoiceFallsSilentWithoutCompleting) {
    Mixer m;
    auto v = voice(ramp(100));
    m.add(v);
    mix(m, 10);
    v->stop();
    auto out = mix(m, 10);
    // Index 4 is the left side of frame 2, which would be 0.012 had the voice played on.
    EXPECT_EQ(out[4], 0.0f);
    EXPECT_FALSE(v->complete());
    EXPECT_EQ(m.voiceCount(), 0u);
    EXPECT_EQ(v->leftPeak(), 0.0f);
}

TEST(Mixer, GeneratedSoundWaitsWhenStarvedAndEndsWhenAskedInVain) {
    Mixer m;
    auto source = std::make_unique<GeneratedSource>();
    // The source is moved into the voice below, so this plain pointer is good just as long as the
    // voice lives.
    GeneratedSource* gen = source.get();
    // 4 whole frames and a torn one.
    auto first = floatBytes({0.1f, 0.2f, 0.1f, 0.2f, 0.1f, 0.2f, 0.1f, 0.2f, 0.9f});
    // Nine floats are 36 bytes: four frames of 8, and half a frame that is not counted.
    EXPECT_EQ(gen->append(first.data(), first.size()), 4);
    auto v = std::make_shared<Voice>(std::move(source), 0, 1);
    m.add(v);

    auto out = mix(m, 8);
    EXPECT_FLOAT_EQ(out[6], 0.1f);
    EXPECT_EQ(out[8], 0.0f);  // starved: silence, still playing
    EXPECT_FALSE(v->complete());
    EXPECT_EQ(gen->consumed(), 4);

    {
        std::lock_guard lock(m.mutex());
        // Asking matters here: the voice ran dry above without ending because it had not been
        // asked yet. Data that arrives after the question keeps it alive.
        EXPECT_TRUE(gen->wantsData());
        auto more = floatBytes({0.3f, 0.4f, 0.3f, 0.4f});
        gen->append(more.data(), more.size());
    }
    out = mix(m, 2);
    // The right side of the first new frame is 0.4, so the torn 0.9 from before was not put in
    // front of it; that would have shifted 0.3 to this place.
    EXPECT_FLOAT_EQ(out[1], 0.4f);
    EXPECT_FALSE(v->complete());

    {
        std::lock_guard lock(m.mutex());
        EXPECT_TRUE(gen->wantsData());  // and nothing comes
    }
    // The two new frames are used up, the question above went unanswered, and running dry now ends
    // the voice.
    mix(m, 8);
    EXPECT_TRUE(v->complete());
}

// Music and sounds longer than four seconds stay encoded and are decoded by each channel as it
// plays; short effects are decoded once. The mixer plays a streamed sound's samples exactly as
// decoded whole, its repeats included.
TEST(Mixer, LongSoundsStreamAndPlayAsDecodedWhole) {
    // One tone lies above the four seconds and one below, so with the music switch they cover both
    // reasons for streaming and the one case that is decoded at loading.
    tools::ToneEncoder::Tone tone;
    tone.channels = 1;
    tone.seconds = 4.5;
    auto longBytes = tools::ToneEncoder::encodeTone(tone);
    tone.seconds = 0.5;
    auto shortBytes = tools::ToneEncoder::encodeTone(tone);
    ASSERT_FALSE(longBytes.empty());

    struct Case {
        const char* what;
        const std::vector<uint8_t>& bytes;
        bool music, streamed;
        double lengthMs;
    } cases[] = {
        {"long effect", longBytes, false, true, 4500},
        {"long music", longBytes, true, true, 4500},
        {"short music", shortBytes, true, true, 500},
        {"short effect", shortBytes, false, false, 500},
    };
    for (const Case& c : cases) {
        auto sound = SoundLoader::fromBytes(c.bytes, c.music);
        ASSERT_TRUE(sound) << c.what;
        // A sound holds either decoded samples or encoded bytes; the two checks together rule out
        // both and neither.
        EXPECT_EQ(!sound->pcm, c.streamed) << c.what;
        EXPECT_EQ(sound->streamBytes != nullptr, c.streamed) << c.what;
        EXPECT_NEAR(sound->lengthMs(), c.lengthMs, 0.05) << c.what;
    }

    // The reference for the comparison: the same bytes decoded in one go, apart from any voice.
    auto decoded = PcmData::readAll(*OggSource::open(std::make_shared<const std::vector<uint8_t>>(longBytes)));
    auto streamed = SoundLoader::fromBytes(longBytes, false);
    const int frames = static_cast<int>(decoded->frames());
    // 4.5 * 44100 is 198450 frames, without padding from the encoder, so the repeat must begin
    // exactly there.
    ASSERT_EQ(frames, 4.5 * 44100);
    Mixer m;
    auto v = std::make_shared<Voice>(streamed->openSource(), 0, 2);
    m.add(v);
    // Two passes and 64 frames more, so that the silence after the end and the completion are seen
    // in the same block.
    auto out = mix(m, 2 * frames + 64);
    for (int i = 0; i < 2 * frames; ++i) {
        const float* want = &decoded->samples[2 * static_cast<std::size_t>(i % frames)];
        // Compared without tolerance. At i equal to frames the wanted sample is that of frame 0
        // again, which checks the seam between the passes.
        ASSERT_EQ(out[2 * i], want[0]) << i;
        ASSERT_EQ(out[2 * i + 1], want[1]) << i;
    }
    EXPECT_EQ(out[4 * frames], 0.0f);
    EXPECT_TRUE(v->complete());
}
