// Sound and sound-channel primitives. Positions, start positions and lengths are milliseconds.
// A loop count of n plays the sound n times in all (0 and 1: once); repeats start again at the
// start position. Generated sound is 32-bit float little-endian stereo at 44100 Hz.
// sound_channel_is_complete may be called from any thread. While the back end's clock is the fixed
// step's, a channel made on it ends, and tells its position, by the steps made (StepClockPlay),
// not by how fast the device took its samples, so a run's sounds end on the same frame however
// loaded the machine is; the device's voice is stopped there if it still plays. Otherwise the
// device tells.
#include <cmath>
#include <mutex>

#include "AudioEngine.h"
#include "Backend.h"
#include "ByteArrayView.h"
#include "SoundChannelHandle.h"
#include "SoundLoader.h"
#include "platform/media/MediaExport.h"
#include "platform/runtime/DynamicObject.h"

using runtime::Value;
using media::SoundChannelHandle;
using media::SoundHandle;

namespace {

media::Mixer& mixer() { return media::AudioEngine::get().mixer(); }

// Callers test the result for null before using it, and answer null or false when there is no
// handle.
SoundHandle* soundOf(const Value& v) { return v.as<SoundHandle>(); }
SoundChannelHandle* channelOf(const Value& v) { return v.as<SoundChannelHandle>(); }

// Guards the arithmetic that follows: a value that is not a number, or is NaN or infinite, becomes
// the fallback.
double number(const Value& v, double fallback) {
    if (!v.isNumber()) return fallback;
    double d = v.toFloat();
    return std::isfinite(d) ? d : fallback;
}

// With no transform object the gains stay as Voice::Gains sets them. In an object, a missing or
// unusable volume counts as 1 and the other fields as 0.
media::Voice::Gains gainsOf(const Value& transform) {
    media::Voice::Gains g;
    if (!transform.isObject()) return g;
    g.volume = number(transform.field("volume"), 1);
    g.pan = number(transform.field("pan"), 0);
    g.leftToLeft = number(transform.field("leftToLeft"), 0);
    g.leftToRight = number(transform.field("leftToRight"), 0);
    g.rightToLeft = number(transform.field("rightToLeft"), 0);
    g.rightToRight = number(transform.field("rightToRight"), 0);
    return g;
}

// Rounds to the nearest frame, halves away from zero: 10 ms at 22050 Hz is 220.5 frames and gives
// 221.
int64_t msToFrames(double ms, int rate) { return std::llround(ms * rate / 1000.0); }
double framesToMs(int64_t frames, int rate) { return rate > 0 ? static_cast<double>(frames) * 1000.0 / rate : 0; }

// The channel's play on the fixed step's clock, while that is the clock and the sound's length is
// known; else null.
std::unique_ptr<media::StepClockPlay> clockPlay(const media::SampleSource& source, double startMs, int loops,
                                               bool generated) {
    const media::Backend& backend = media::Backend::get();
    // Generated sound is left out because its data can be added while it plays, so it has no fixed
    // length to end at.
    if (generated || !backend.fixedClock() || source.frames() < 0) return nullptr;
    return std::make_unique<media::StepClockPlay>(backend.stepsMade(), std::max(startMs, 0.0),
                                                  framesToMs(source.frames(), source.rate()), loops);
}

// The channel's play on the fixed step's clock while that is still the clock, else null.
media::StepClockPlay* onClock(SoundChannelHandle* c) {
    // Asked anew at each call, since a channel made on the fixed clock may outlast it; the
    // device's voice answers from then on.
    return c->clock && media::Backend::get().fixedClock() ? c->clock.get() : nullptr;
}

// Shared by both kinds of channel. A null source or an audio engine that does not start gives a
// null value and no channel.
Value play(std::unique_ptr<media::SampleSource> source, double startMs, int loops, const Value& transform,
           media::GeneratedSource* generated) {
    if (!source || !media::AudioEngine::get().start()) return {};
    // Must come before the source is moved into the voice, as must the start frame below, which
    // needs the source's rate.
    auto clock = clockPlay(*source, startMs, loops, generated != nullptr);
    int64_t start = msToFrames(std::max(startMs, 0.0), source->rate());
    auto voice = std::make_shared<media::Voice>(std::move(source), start, loops);
    // Set before the voice joins the mixer, so it is never mixed with other gains and needs no
    // lock here.
    voice->setGains(gainsOf(transform));
    mixer().add(voice);
    return Value(runtime::make<SoundChannelHandle>(std::move(voice), generated, std::move(clock)));
}

}  // namespace

MEDIA_EXPORT(media_native_sound_from_file, 2) {
    Value path = MEDIA_ARG(0);
    if (!path.isString() || path.str().empty()) return {};
    return Value(media::SoundLoader::fromFile(path.str(), MEDIA_ARG(1).toBool()));
}

MEDIA_EXPORT(media_native_sound_from_data, 3) {
    Value count = MEDIA_ARG(1);
    // A count that is not a number is passed on as -1.
    auto bytes = media::ByteArrayView::copy(MEDIA_ARG(0), count.isNumber() ? count.toInt() : -1);
    if (bytes.empty()) return {};
    return Value(media::SoundLoader::fromBytes(std::move(bytes), MEDIA_ARG(2).toBool()));
}

MEDIA_EXPORT(media_native_sound_get_id3, 2) {
    SoundHandle* s = soundOf(MEDIA_ARG(0));
    Value info = MEDIA_ARG(1);
    if (!s || !info.isObject()) return {};
    // Only fields that have a tag are written; others already in the object keep their values.
    for (const auto& [field, text] : s->tags) info.setField(field, Value(text));
    return {};
}

MEDIA_EXPORT(media_native_sound_get_length, 1) {
    SoundHandle* s = soundOf(MEDIA_ARG(0));
    return s ? Value(s->lengthMs()) : Value();
}

MEDIA_EXPORT(media_native_sound_close, 1) {
    if (SoundHandle* s = soundOf(MEDIA_ARG(0))) s->close();
    return {};
}

// Both byte counts are the same 32-bit number, so a sound larger than 2147483647 bytes is reported
// as that size.
MEDIA_EXPORT(media_native_sound_get_status, 1) {
    SoundHandle* s = soundOf(MEDIA_ARG(0));
    if (!s) return {};
    // Loading is done before the handle exists.
    auto total = static_cast<int32_t>(std::min<int64_t>(s->bytesTotal, INT32_MAX));
    return Value(runtime::make<runtime::DynamicObject>(
        std::initializer_list<std::pair<std::string, Value>>{{"bytesLoaded", total}, {"bytesTotal", total}, {"error", Value()}}));
}

MEDIA_EXPORT(media_native_sound_channel_create_dynamic, 2) {
    auto bytes = media::ByteArrayView::copy(MEDIA_ARG(0));
    auto source = std::make_unique<media::GeneratedSource>();
    // Data that adds nothing makes no channel.
    if (source->append(bytes.data(), bytes.size()) == 0) return {};
    // Kept before ownership moves to the voice. The handle holds the voice, so the pointer lasts
    // as long as the handle.
    media::GeneratedSource* generated = source.get();
    return play(std::move(source), 0, 1, MEDIA_ARG(1), generated);
}

MEDIA_EXPORT(media_native_sound_channel_create, 4) {
    SoundHandle* s = soundOf(MEDIA_ARG(0));
    if (!s) return {};
    // Each channel gets a source of its own, so channels of one sound play independently. A closed
    // sound gives a null source, for which play returns null. An unusable start time counts as 0.
    return play(s->openSource(), number(MEDIA_ARG(1), 0), MEDIA_ARG(2).toInt(), MEDIA_ARG(3), nullptr);
}

MEDIA_EXPORT(media_native_sound_channel_is_complete, 1) {
    SoundChannelHandle* c = channelOf(MEDIA_ARG(0));
    if (!c) return {};
    // On the fixed clock the steps alone decide: a voice the device has already finished is still
    // reported as playing until its steps are made.
    if (media::StepClockPlay* clock = onClock(c)) {
        if (!clock->complete(media::Backend::get().stepsMade())) return Value(false);
        // The device may lag behind the steps, so its voice is cut off here to end with the clock.
        c->voice->stop();
        return Value(true);
    }
    return Value(c->voice->complete());
}

MEDIA_EXPORT(media_native_sound_channel_get_left, 1) {
    SoundChannelHandle* c = channelOf(MEDIA_ARG(0));
    return c ? Value(static_cast<double>(c->voice->leftPeak())) : Value();
}

MEDIA_EXPORT(media_native_sound_channel_get_right, 1) {
    SoundChannelHandle* c = channelOf(MEDIA_ARG(0));
    return c ? Value(static_cast<double>(c->voice->rightPeak())) : Value();
}

MEDIA_EXPORT(media_native_sound_channel_get_position, 1) {
    SoundChannelHandle* c = channelOf(MEDIA_ARG(0));
    if (!c) return {};
    // The clock gives its position from the steps made, without the mixer's lock; the voice's
    // frames are read under it below.
    if (media::StepClockPlay* clock = onClock(c)) return Value(clock->position(media::Backend::get().stepsMade()));
    std::lock_guard lock(mixer().mutex());
    return Value(framesToMs(c->voice->position(), c->voice->rate()));
}

MEDIA_EXPORT(media_native_sound_channel_set_position, 2) {
    SoundChannelHandle* c = channelOf(MEDIA_ARG(0));
    if (!c) return {};
    const double ms = number(MEDIA_ARG(1), 0);
    std::lock_guard lock(mixer().mutex());
    int rate = c->voice->rate();
    // The voice is moved even when the clock will answer, so that what is heard follows the new
    // position.
    int64_t at = c->voice->seek(msToFrames(ms, rate));
    // The clock is moved whether or not it is in force, to keep it level with the voice; only the
    // returned position depends on which of them counts now. The voice's answer comes from the
    // frame it reports, not from the requested time.
    if (c->clock) {
        const double onSteps = c->clock->seek(media::Backend::get().stepsMade(), ms);
        if (onClock(c)) return Value(onSteps);
    }
    return Value(framesToMs(at, rate));
}

MEDIA_EXPORT(media_native_sound_channel_get_data_position, 1) {
    SoundChannelHandle* c = channelOf(MEDIA_ARG(0));
    // A channel of a loaded sound has no generated source, so it answers null.
    if (!c || !c->generated) return {};
    std::lock_guard lock(mixer().mutex());
    return Value(static_cast<double>(c->generated->consumed()));
}

MEDIA_EXPORT(media_native_sound_channel_stop, 1) {
    if (SoundChannelHandle* c = channelOf(MEDIA_ARG(0))) c->voice->stop();
    return {};
}

MEDIA_EXPORT(media_native_sound_channel_set_transform, 2) {
    SoundChannelHandle* c = channelOf(MEDIA_ARG(0));
    if (!c) return {};
    // Read from the script object before locking, so the mixer is held up only for the assignment.
    auto gains = gainsOf(MEDIA_ARG(1));
    std::lock_guard lock(mixer().mutex());
    c->voice->setGains(gains);
    return {};
}

MEDIA_EXPORT(media_native_sound_channel_set_pitch, 2) {
    SoundChannelHandle* c = channelOf(MEDIA_ARG(0));
    if (!c) return {};
    // An unusable pitch counts as 1.
    const double pitch = number(MEDIA_ARG(1), 1);
    // The clock takes the step count along with the pitch, because its play is measured in steps;
    // it is told even while the device's clock counts.
    if (c->clock) c->clock->setPitch(media::Backend::get().stepsMade(), pitch);
    std::lock_guard lock(mixer().mutex());
    c->voice->setPitch(pitch);
    return {};
}

MEDIA_EXPORT(media_native_sound_channel_needs_data, 1) {
    SoundChannelHandle* c = channelOf(MEDIA_ARG(0));
    // A finished voice asks for nothing more, whatever its source would say.
    if (!c || !c->generated || c->voice->finished()) return Value(false);
    std::lock_guard lock(mixer().mutex());
    return Value(c->generated->wantsData());
}

MEDIA_EXPORT(media_native_sound_channel_add_data, 2) {
    SoundChannelHandle* c = channelOf(MEDIA_ARG(0));
    if (!c || !c->generated) return {};
    // Copied before the lock is taken, so that a large block does not hold up mixing while it is
    // read out.
    auto bytes = media::ByteArrayView::copy(MEDIA_ARG(1));
    std::lock_guard lock(mixer().mutex());
    c->generated->append(bytes.data(), bytes.size());
    return {};
}
