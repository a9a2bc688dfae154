/*
 * Turns a WAVE file held in memory into stereo float samples. decode checks the header, lets SDL
 * unpack the file, refuses sample formats that sampleAt does not handle, then converts frame by
 * frame and frees SDL's buffer.
 */
#include "WavDecoder.h"

#include <SDL.h>

#include <cstring>

namespace media {

namespace {
constexpr uint32_t MAX_RATE = 1000000;

// One sample of SDL's decoded buffer as a float in [-1, 1].
float sampleAt(const uint8_t* p, SDL_AudioFormat format) {
    // Dividing by the size of the negative range keeps integers within bounds: an 8-bit 0 gives -1
    // and 255 gives 127/128. The bytes are copied out because p need not be aligned.
    switch (format) {
        case AUDIO_U8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case AUDIO_S16LSB: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return v / 32768.0f;
        }
        case AUDIO_S32LSB: {
            int32_t v;
            std::memcpy(&v, p, 4);
            return v / 2147483648.0f;
        }
        default: {
            float f;
            std::memcpy(&f, p, 4);
            // NaN is the one value unequal to itself; it becomes silence.
            return f == f ? (f < -1.0f ? -1.0f : f > 1.0f ? 1.0f : f) : 0.0f;
        }
    }
}
}  // namespace

bool WavDecoder::looksLikeWav(const uint8_t* data, std::size_t size) {
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

std::shared_ptr<PcmData> WavDecoder::decode(const uint8_t* data, std::size_t size) {
    // SDL takes the size as an int, hence the upper limit.
    if (!looksLikeWav(data, size) || size > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    SDL_AudioSpec wave{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 has SDL close rw, on failure as well.
    if (!SDL_LoadWAV_RW(rw, 1, &wave, &buffer, &length)) return nullptr;
    const SDL_AudioFormat format = wave.format;
    const bool known = format == AUDIO_U8 || format == AUDIO_S16LSB || format == AUDIO_S32LSB || format == AUDIO_F32LSB;
    // Refusing zero channels also keeps the frame size below from being a zero divisor.
    if (!known || wave.channels < 1 || wave.freq < 1 || static_cast<uint32_t>(wave.freq) > MAX_RATE) {
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    const std::size_t bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    const std::size_t frameBytes = bytesPerSample * wave.channels;
    // Whole frames only: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames and the last
    // 2 bytes are dropped.
    const std::size_t frames = length / frameBytes;
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = wave.freq;
    pcm->samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const uint8_t* f = buffer + i * frameBytes;
        float l = sampleAt(f, format);
        float r = wave.channels > 1 ? sampleAt(f + bytesPerSample, format) : l;
        pcm->samples[2 * i] = l;
        pcm->samples[2 * i + 1] = r;
    }
    SDL_FreeWAV(buffer);
    return pcm;
}

}  // namespace media
