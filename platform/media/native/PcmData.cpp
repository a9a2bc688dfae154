#include "PcmData.h"

#include <algorithm>

#include "SampleSource.h"

namespace media {

std::shared_ptr<PcmData> PcmData::readAll(SampleSource& source) {
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = source.rate();
    constexpr int CHUNK = 4096;
    std::vector<float>& out = pcm->samples;
    // Sized for the frames the source announces: a known length is read in place, and what
    // comes after it (if anything) through a small buffer, so the samples are never regrown.
    if (source.frames() > 0) out.resize(static_cast<std::size_t>(source.frames()) * 2);
    std::size_t at = 0;
    while (at + 2 <= out.size()) {
        int n = source.read(out.data() + at, static_cast<int>(std::min<std::size_t>((out.size() - at) / 2, CHUNK)));
        if (n <= 0) break;
        at += static_cast<std::size_t>(n) * 2;
    }
    if (at == out.size()) {
        std::vector<float> chunk(CHUNK * 2);
        while (int n = source.read(chunk.data(), CHUNK)) {
            if (n < 0) break;
            out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n) * 2);
        }
        at = out.size();
    }
    out.resize(at);
    out.shrink_to_fit();
    return pcm;
}

}  // namespace media
