/*
 * Turns a file or a block of bytes into a sound handle, choosing between decoding it now and
 * keeping it encoded. OGG data goes through fromOgg, which leaves pcm empty when the sound is to
 * be streamed; the caller must then store the path or the bytes that channels will open. Other
 * data is tried as WAVE and is held decoded.
 */
#include "SoundLoader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "OggSource.h"
#include "WavDecoder.h"

namespace media {

namespace {
bool looksLikeOgg(const std::vector<uint8_t>& b) { return b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0; }

// The first comment to fill a field wins: with COMMENT followed by DESCRIPTION, both mapped to
// "comment", the second is dropped.
void takeTags(SoundHandle& s, OggSource& src) {
    for (auto& [key, value] : src.comments()) {
        const char* field = SoundLoader::tagField(key);
        if (!field) continue;
        bool seen = false;
        for (auto& t : s.tags) seen = seen || t.first == field;
        if (!seen) s.tags.emplace_back(field, value);
    }
}

// Longer OGG sounds are streamed even when not flagged as music: decoded whole they would take
// about 350 KB a second (stereo floats at 44.1 kHz), while effects are short.
constexpr int64_t LONGEST_DECODED_SECONDS = 4;

runtime::Ref<SoundHandle> fromOgg(std::unique_ptr<OggSource> src, bool music) {
    if (!src) return nullptr;
    auto s = runtime::make<SoundHandle>();
    takeTags(*s, *src);
    s->rate = src->rate();
    // At 44100 Hz the limit is 176400 frames, so one frame more is streamed. An unknown length
    // (-1) never exceeds it and is decoded whole unless it is music.
    if (music || src->frames() > LONGEST_DECODED_SECONDS * src->rate()) {
        // An unknown length is stored as 0, not -1.
        s->frames = std::max<int64_t>(src->frames(), 0);
        return s;
    }
    auto pcm = PcmData::readAll(*src);
    s->frames = pcm->frames();
    s->pcm = std::move(pcm);
    return s;
}
}  // namespace

const char* SoundLoader::tagField(const std::string& key) {
    static const std::pair<const char*, const char*> MAP[] = {
        {"ALBUM", "album"},     {"ARTIST", "artist"}, {"COMMENT", "comment"},    {"DESCRIPTION", "comment"},
        {"GENRE", "genre"},     {"TITLE", "songName"}, {"TRACKNUMBER", "track"}, {"DATE", "year"},
        {"YEAR", "year"},
    };
    // The match is exact, so a key in lower case finds nothing.
    for (auto& [k, f] : MAP)
        if (key == k) return f;
    return nullptr;
}

runtime::Ref<SoundHandle> SoundLoader::fromFile(const std::string& path, bool music) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    if (music) {
        char magic[4] = {};
        in.read(magic, 4);
        if (in.gcount() == 4 && std::memcmp(magic, "OggS", 4) == 0) {
            auto s = fromOgg(OggSource::open(path), true);
            if (s) {
                s->streamPath = path;
                in.seekg(0, std::ios::end);
                s->bytesTotal = static_cast<int64_t>(in.tellg());
            }
            return s;
        }
        // Back to the start, so that the read below includes the four bytes already looked at.
        in.seekg(0);
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return nullptr;
    // Passing false loses nothing: music in OGG has returned above, and long OGG effects are still
    // streamed by their length.
    return fromBytes(std::move(bytes), false);
}

runtime::Ref<SoundHandle> SoundLoader::fromBytes(std::vector<uint8_t> bytes, bool music) {
    // Taken before the bytes are moved away below.
    int64_t total = static_cast<int64_t>(bytes.size());
    runtime::Ref<SoundHandle> s;
    if (looksLikeOgg(bytes)) {
        auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
        s = fromOgg(OggSource::open(shared), music);
        // Without pcm the sound is streamed, so the handle keeps the encoded bytes for its
        // channels to open.
        if (s && !s->pcm) s->streamBytes = std::move(shared);
    } else if (auto pcm = WavDecoder::decode(bytes.data(), bytes.size())) {
        s = runtime::make<SoundHandle>();
        s->rate = pcm->rate;
        s->frames = pcm->frames();
        s->pcm = std::move(pcm);
    }
    if (s) s->bytesTotal = total;
    return s;
}

}  // namespace media
