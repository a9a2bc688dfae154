/*
 * Plays one native channel and finds out by polling when it has ended. A channel with a handle
 * goes on a process-wide watch list; pollComplete_ walks it, feeds generated sounds their next
 * block, and either tests the channel itself or hands it to the background thread, which reports
 * back through thread_completed_. Whichever side sees the end clears the handle and sends the
 * event, and a poll then drops the channel. Both threads use the handle and the sound link, which
 * handleLock_ guards; the list has its own lock.
 */
#include "SoundChannel.h"

#include <cstdlib>
#include <chrono>
#include <thread>

#include "AudioThreadState.h"
#include "Sound.h"
#include "framework/Lib.h"
#include "framework/events/SampleDataEvent.h"
#include "framework/utils/Timer.h"

namespace framework {

namespace {
// The watched channels. Appended from either thread (a listener on the audio thread may play a
// sound); removed only by pollComplete_ on the main thread, so indexes below a walk's start stay
// valid while it runs.
struct WatchList {
    std::mutex lock;
    std::vector<runtime::Ref<SoundChannel>> channels;
};
WatchList& watched() {
    static auto* list = new WatchList;  // outlives the audio thread at exit
    return *list;
}
// The list's reference keeps a playing channel alive even when the caller of play discards it.
void watch(const runtime::Ref<SoundChannel>& channel) {
    std::lock_guard<std::mutex> guard(watched().lock);
    watched().channels.push_back(channel);
}
}  // namespace

void SoundChannel::initClass() {
    static const bool done = [] {
        media_sound_channel_create = MEDIA_LOAD(media_native_sound_channel_create);
        media_sound_channel_is_complete = MEDIA_LOAD(media_native_sound_channel_is_complete);
        media_sound_channel_get_left = MEDIA_LOAD(media_native_sound_channel_get_left);
        media_sound_channel_get_right = MEDIA_LOAD(media_native_sound_channel_get_right);
        media_sound_channel_get_position = MEDIA_LOAD(media_native_sound_channel_get_position);
        media_sound_channel_set_position = MEDIA_LOAD(media_native_sound_channel_set_position);
        media_sound_channel_get_data_position = MEDIA_LOAD(media_native_sound_channel_get_data_position);
        media_sound_channel_stop = MEDIA_LOAD(media_native_sound_channel_stop);
        media_sound_channel_set_transform = MEDIA_LOAD(media_native_sound_channel_set_transform);
        media_sound_channel_set_pitch = MEDIA_LOAD(media_native_sound_channel_set_pitch);
        media_sound_channel_needs_data = MEDIA_LOAD(media_native_sound_channel_needs_data);
        media_sound_channel_add_data = MEDIA_LOAD(media_native_sound_channel_add_data);
        return true;
    }();
    (void)done;
}

SoundChannel::SoundChannel(const runtime::Value& soundHandle, double startTime, int loops,
                           const runtime::Ref<SoundTransform>& soundTransform) {
    initClass();
    if (soundTransform) transform_ = soundTransform->clone();
    if (!soundHandle.isNull())
        setHandle(media_sound_channel_create(soundHandle, startTime, loops, runtime::Value(transform_)));
    // A null handle means nothing is playing, so there is no end to wait for.
    if (!handle().isNull()) watch(runtime::Ref<SoundChannel>(this));
}

runtime::Value SoundChannel::handle() const {
    std::lock_guard<std::mutex> guard(handleLock_);
    return handle_;
}

void SoundChannel::setHandle(const runtime::Value& h) {
    std::lock_guard<std::mutex> guard(handleLock_);
    handle_ = h;
}

bool SoundChannel::isMusic() const {
    std::lock_guard<std::mutex> guard(handleLock_);
    return soundInstance_ && soundInstance_->audioType_ == InternalAudioType::MUSIC;
}

runtime::Ref<SoundChannel> SoundChannel::createDynamic(const runtime::Value& handle,
                                                       const runtime::Ref<SoundTransform>& soundTransform,
                                                       const runtime::Ref<Sound>& dataProvider) {
    // Built with a null handle so that the constructor neither creates a native channel nor
    // watches this one; it goes on the list only once its provider and the ready-made handle are
    // set.
    auto channel = runtime::make<SoundChannel>(runtime::Value(), 0, 0, soundTransform);
    channel->dataProvider_ = dataProvider;
    channel->setHandle(handle);
    watch(channel);
    ++dynamicSoundCount_;
    auto event = runtime::make<SampleDataEvent>(SampleDataEvent::SAMPLE_DATA);
    event->position = media_sound_channel_get_data_position(handle).toFloat();
    dataProvider->dispatchEvent(event);
    // Fetched one block ahead: it waits here until checkComplete_ finds that the back end needs
    // data.
    channel->dynamicBytes_ = event->data;
    return channel;
}

void SoundChannel::stop() {
    // Done first, while soundInstance_ still tells that the channel is music. remove takes the
    // audio lock, so a stop from the main thread waits for a testing pass in progress.
    if (audioState_ && isMusic()) audioState_->remove(runtime::Ref<SoundChannel>(this));
    media_sound_channel_stop(handle());
    std::lock_guard<std::mutex> guard(handleLock_);
    // With the handle gone, the next poll takes the channel off the watch list without an event.
    handle_ = runtime::Value();
    soundInstance_ = nullptr;
}

bool SoundChannel::checkComplete_() {
    runtime::Value h = handle();
    if (h.isNull()) return true;
    // The block fetched earlier is handed over before the listeners are asked for the next one, so
    // their work does not hold back data that is ready.
    if (dataProvider_ && media_sound_channel_needs_data(h).toBool()) {
        auto event = runtime::make<SampleDataEvent>(SampleDataEvent::SAMPLE_DATA);
        event->position = media_sound_channel_get_data_position(h).toFloat();
        if (dynamicBytes_ && dynamicBytes_->length() > 0) media_sound_channel_add_data(h, runtime::Value(dynamicBytes_));
        // The block is handed over: a throwing listener must not make it go twice.
        dynamicBytes_ = nullptr;
        dataProvider_->dispatchEvent(event);
        dynamicBytes_ = event->data;
    }
    // Once registered with the audio thread, a channel stays on this path even if the stepping
    // mode changes later, so that the two threads do not both test it.
    if (addedToThread_ || thread_completed_ || (isMusic() && !Timer::fixedStep())) {
        if (!audioState_) {
            auto* state = new AudioThreadState;  // lives as long as the process, like its thread
            // The flags and audioState_ are set before the thread starts, because its body reads
            // them at once; a running flag still false would end it immediately.
            audioThreadRunning_ = true;
            audioThreadIsIdle_ = false;
            state->mainThread = std::this_thread::get_id();
            audioState_ = state;
            std::thread thread(&SoundChannel::checkCompleteBackgroundThread_);
            state->audioThread = thread.get_id();
            thread.detach();
            // At exit the thread is asked to end and given a moment to do so, so that nothing runs
            // while the process tears down; it is never waited for longer.
            std::atexit([] {
                audioThreadRunning_ = false;
                for (int i = 0; i < 50 && !audioThreadEnded_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
        }
        // A channel that finished on the audio thread must not be registered again; it is only
        // reported as done, so that the poll drops it.
        if (!addedToThread_ && !thread_completed_) {
            audioState_->add(runtime::Ref<SoundChannel>(this));
            addedToThread_ = true;
        }
        return thread_completed_;
    }
    return runCheckComplete_();
}

bool SoundChannel::runCheckComplete_() {
    runtime::Value h = handle();
    if (!media_sound_channel_is_complete(h).toBool()) return false;
    {
        // Cleared before the event goes out, so listeners find the channel already ended. The lock
        // is released first, because a listener may call handle or stop, which lock this
        // non-recursive mutex again.
        std::lock_guard<std::mutex> guard(handleLock_);
        soundInstance_ = nullptr;
        handle_ = runtime::Value();
    }
    if (dataProvider_) --dynamicSoundCount_;
    dispatchEvent(runtime::make<Event>(Event::SOUND_COMPLETE));
    return true;
}

void SoundChannel::pollComplete_() {
    std::size_t count;
    {
        std::lock_guard<std::mutex> guard(watched().lock);
        count = watched().channels.size();
    }
    // Channels that listeners add during the walk land beyond count and wait for the next poll.
    // With three channels the order is 2, 1, 0: if 1 is erased, the former 2 slides into its place
    // but has already been checked.
    for (std::size_t i = count; i-- > 0;) {
        runtime::Ref<SoundChannel> channel;
        {
            // Held only to read the entry, not during checkComplete_, whose listeners may play a
            // sound and so take this lock in watch.
            std::lock_guard<std::mutex> guard(watched().lock);
            channel = watched().channels[i];
        }
        if (channel->checkComplete_()) {
            std::lock_guard<std::mutex> guard(watched().lock);
            watched().channels.erase(watched().channels.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

bool SoundChannel::completePending_() {
    std::lock_guard<std::mutex> guard(watched().lock);
    return !watched().channels.empty();
}

std::vector<runtime::Ref<SoundChannel>> SoundChannel::incompleteList_() {
    std::lock_guard<std::mutex> guard(watched().lock);
    return watched().channels;
}

void SoundChannel::checkCompleteBackgroundThread_() {
    while (audioThreadRunning_) {
        // Tests about every 10 ms while channels are registered but looks only every 200 ms when
        // idle, so a channel added to an idle thread can wait about 200 ms for its first test.
        if (!audioThreadIsIdle_) {
            audioState_->updateComplete();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    audioThreadRunning_ = false;
    audioThreadIsIdle_ = true;
    // Set last, because the exit handler stops waiting as soon as it sees this flag.
    audioThreadEnded_ = true;
}

double SoundChannel::get_leftPeak() { return media_sound_channel_get_left(handle()).toFloat(); }
double SoundChannel::get_rightPeak() { return media_sound_channel_get_right(handle()).toFloat(); }
double SoundChannel::get_pitch() { return pitch_; }

double SoundChannel::set_pitch(double value) {
    // The back end is told and the value kept as well, since get_pitch answers from pitch_ alone.
    media_sound_channel_set_pitch(handle(), value);
    return pitch_ = value;
}

double SoundChannel::get_position() { return media_sound_channel_get_position(handle()).toFloat(); }

double SoundChannel::set_position(double value) {
    return media_sound_channel_set_position(handle(), value).toFloat();
}

runtime::Ref<SoundTransform> SoundChannel::get_soundTransform() {
    if (!transform_) transform_ = runtime::make<SoundTransform>();
    // A copy goes out, so changing it does not affect playback until it is assigned back through
    // set_soundTransform.
    return transform_->clone();
}

runtime::Ref<SoundTransform> SoundChannel::set_soundTransform(const runtime::Ref<SoundTransform>& value) {
    transform_ = value->clone();
    media_sound_channel_set_transform(handle(), runtime::Value(transform_));
    return value;
}

}  // namespace framework

using framework::SoundChannel;

// Unlike Sound, no constructor is registered here. "__handle" goes through its accessors instead
// of the field, so that it is read and written under handleLock_.
RUNTIME_DEFINE_CLASS(SoundChannel, "framework.media.SoundChannel", framework::EventDispatcher, (auto& b) {
    b.template property<&SoundChannel::get_leftPeak>("leftPeak")
        .template property<&SoundChannel::get_rightPeak>("rightPeak")
        .template property<&SoundChannel::get_position, &SoundChannel::set_position>("position")
        .template property<&SoundChannel::get_pitch, &SoundChannel::set_pitch>("pitch")
        .template property<&SoundChannel::get_soundTransform, &SoundChannel::set_soundTransform>("soundTransform")
        .template property<&SoundChannel::handle, &SoundChannel::setHandle>("__handle")
        .template field<&SoundChannel::pitch_>("__pitch")
        .template field<&SoundChannel::soundInstance_>("__soundInstance")
        .template field<&SoundChannel::transform_>("__transform")
        .template field<&SoundChannel::dynamicBytes_>("__dynamicBytes")
        .template method<&SoundChannel::stop>("stop")
        .template staticField<&SoundChannel::dynamicSoundCount_>("__dynamicSoundCount")
        .template staticMethod<&SoundChannel::pollComplete_>("__pollComplete")
        .template staticMethod<&SoundChannel::completePending_>("__completePending");
})
