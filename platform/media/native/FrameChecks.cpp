#include "FrameChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "NodeStore.h"
#include "PngWriter.h"
#include "WholeScale.h"

namespace media {

void FrameChecks::start() {
    // An enlarged frame (every one, or one in so many) drawn again at the output's size and
    // compared (the counts written to this file when the loop ends; the worst frame of each size
    // written as PNGs named from the third path).
    const char* scaleCheck = std::getenv("MEDIA_NATIVE_SCALE_CHECK");
    scaleCheckPath_ = scaleCheck ? scaleCheck : "";
    const char* scaleEvery = std::getenv("MEDIA_NATIVE_SCALE_CHECK_EVERY");
    scaleCheckEvery_ = scaleEvery ? std::max(1, std::atoi(scaleEvery)) : 1;
    scaleChecked_ = 0;
    const char* scalePictures = std::getenv("MEDIA_NATIVE_SCALE_PICTURES");
    scalePicturesPath_ = scalePictures ? scalePictures : "";
    scaleCheck_ = {};
    // Every frame drawn whole a second time and compared, the counts written to this file when
    // the loop ends.
    const char* check = std::getenv("MEDIA_NATIVE_FRAME_CHECK");
    frameCheckPath_ = check ? check : "";
    frameCheck_ = {};
    frameCheck_.resumed = renderer_.resumedFrames();
    frameCheck_.kept = renderer_.keptCopies();
    frameCheck_.patched = renderer_.patchedFrames();
    frameCheck_.second = renderer_.secondFrames();
    frameCheck_.covered = renderer_.coveredFrames();
    // A line a presented frame, the digest of its pixels, added to this file.
    if (const char* digests = std::getenv("MEDIA_NATIVE_FRAME_DIGEST"); digests && *digests)
        frameDigests_ = std::fopen(digests, "a");
}

void FrameChecks::finish() {
    if (frameDigests_) std::fclose(frameDigests_);
    frameDigests_ = nullptr;
    if (!frameCheckPath_.empty()) {
        if (std::FILE* f = std::fopen(frameCheckPath_.c_str(), "a")) {
            std::fprintf(f, "frames %llu resumed %llu kept %llu differing %llu laid %llu patched %llu second %llu covered %llu\n",
                         static_cast<unsigned long long>(frameCheck_.frames),
                         static_cast<unsigned long long>(renderer_.resumedFrames() - frameCheck_.resumed),
                         static_cast<unsigned long long>(renderer_.keptCopies() - frameCheck_.kept),
                         static_cast<unsigned long long>(frameCheck_.differing),
                         static_cast<unsigned long long>(frameCheck_.laid),
                         static_cast<unsigned long long>(renderer_.patchedFrames() - frameCheck_.patched),
                         static_cast<unsigned long long>(renderer_.secondFrames() - frameCheck_.second),
                         static_cast<unsigned long long>(renderer_.coveredFrames() - frameCheck_.covered));
            std::fclose(f);
        }
    }
    if (scaleCheckPath_.empty()) return;
    if (std::FILE* f = std::fopen(scaleCheckPath_.c_str(), "a")) {
        for (const auto& [scale, c] : scaleCheck_)
            std::fprintf(f, "enlarged by %.3f frames %llu differing %llu pixels %llu worst %.6f far %.6f\n", scale,
                         static_cast<unsigned long long>(c.frames), static_cast<unsigned long long>(c.differing),
                         static_cast<unsigned long long>(c.pixels), c.worst, c.worstFar);
        std::fclose(f);
    }
}

void FrameChecks::shown(int stage, const uint32_t* pixels, int w, int h, int stride, double scale,
                        const Renderer::Box& handed, bool laid) {
    scale_ = scale;
    if (!frameCheckPath_.empty()) {
        // What the texture was handed, frame after frame, is checked as well as the frame.
        const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        std::vector<uint32_t>& given = checkBuffers_[4];
        Renderer::Box box = handed;
        if (given.size() != size) box = {0, 0, w, h};
        given.resize(size);
        for (int y = box.y0; y < box.y1; ++y)
            std::memcpy(given.data() + static_cast<std::size_t>(y) * w + box.x0,
                        pixels + static_cast<std::ptrdiff_t>(y) * stride + box.x0,
                        static_cast<std::size_t>(box.x1 - box.x0) * 4);
        frameCheck_.laid += laid;
        checkFrame(stage, pixels, w, h, stride);
    }
    if (!scaleCheckPath_.empty()) checkScale(stage, pixels, w, h, stride);
    if (frameDigests_) digestFrame(pixels, w, h, stride);
}

void FrameChecks::presented() {
    if (frameDigests_) std::fprintf(frameDigests_, "%016llx\n", static_cast<unsigned long long>(frameDigest_));
}

void FrameChecks::texturesLost() {
    std::fill(checkBuffers_[4].begin(), checkBuffers_[4].end(), 0xDEADBEEFu);
}

void FrameChecks::checkScale(int stage, const uint32_t* pixels, int w, int h, int stride) {
    if (scale_ == 1 || scaleChecked_++ % scaleCheckEvery_ != 0) return;
    // The buffers are kept from frame to frame: a big frame's worth of memory each.
    std::vector<uint32_t>& shown = checkBuffers_[0];
    std::vector<uint32_t>& direct = checkBuffers_[1];
    std::vector<uint32_t>& marked = checkBuffers_[2];
    const std::pair<int, int> size = WholeScale::enlarge(pixels, w, h, stride, scale_, shown);
    const int W = size.first, H = size.second;
    Renderer whole;
    whole.setKeepPrefix(false);
    direct.resize(shown.size());
    whole.renderFrame(NodeStore::get(), stage, direct.data(), W, H, W);
    ScaleCheck& check = scaleCheck_[scale_];
    ++check.frames;
    // A pixel that differs is near when the frame drawn whole has its colour within the span of
    // one of the game's pixels: something standing between two of them, placed on one. Marked:
    // the frame darkened, a near pixel yellow, another magenta.
    const int reach = static_cast<int>(std::ceil(scale_ / 2));
    const auto at = [W](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(W) + static_cast<std::size_t>(x); };
    marked.resize(shown.size());
    uint64_t differing = 0, far = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::size_t i = at(x, y);
            marked[i] = 0xFF000000u | ((direct[i] >> 2) & 0x3F3F3Fu);
            if (!((shown[i] ^ direct[i]) & 0xFFFFFFu)) continue;
            ++differing;
            bool near = false;
            for (int ny = std::max(0, y - reach); ny <= std::min(H - 1, y + reach) && !near; ++ny)
                for (int nx = std::max(0, x - reach); nx <= std::min(W - 1, x + reach) && !near; ++nx)
                    near = !((shown[i] ^ direct[at(nx, ny)]) & 0xFFFFFFu);
            far += !near;
            marked[i] = near ? 0xFFFFFF00u : 0xFFFF00FFu;
        }
    if (!differing) return;
    ++check.differing;
    check.pixels += differing;
    const double all = static_cast<double>(shown.size());
    const double share = static_cast<double>(differing) / all, farShare = static_cast<double>(far) / all;
    if (share <= check.worst && farShare <= check.worstFar) return;
    check.worst = std::max(check.worst, share);
    check.worstFar = std::max(check.worstFar, farShare);
    if (scalePicturesPath_.empty()) return;
    // The worst frame so far, both ways and where they part.
    const std::string name = scalePicturesPath_ + "-" + std::to_string(W) + "x" + std::to_string(H);
    PngWriter::write(name + "-enlarged.png", W, H, shown.data());
    PngWriter::write(name + "-whole.png", W, H, direct.data());
    PngWriter::write(name + "-differing.png", W, H, marked.data());
}

void FrameChecks::checkFrame(int stage, const uint32_t* pixels, int w, int h, int stride) {
    Renderer whole;
    whole.setKeepPrefix(false);
    std::vector<uint32_t>& again = checkBuffers_[3];
    again.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    whole.renderFrame(NodeStore::get(), stage, again.data(), w, h, w, 1.0 / scale_);
    ++frameCheck_.frames;
    // A frame that differs is named on stderr: where, and how many pixels, in the frame and in
    // what the texture was handed.
    int differing[2] = {0, 0};
    Renderer::Box where[2] = {{w, h, 0, 0}, {w, h, 0, 0}};
    for (int y = 0; y < h; ++y) {
        const uint32_t* whole = again.data() + static_cast<std::size_t>(y) * w;
        const uint32_t* rows[2] = {pixels + static_cast<std::ptrdiff_t>(y) * stride,
                                   checkBuffers_[4].data() + static_cast<std::size_t>(y) * w};
        for (int k = 0; k < 2; ++k) {
            if (std::memcmp(whole, rows[k], static_cast<std::size_t>(w) * 4) == 0) continue;
            for (int x = 0; x < w; ++x)
                if (whole[x] != rows[k][x]) {
                    ++differing[k];
                    where[k] = {std::min(where[k].x0, x), std::min(where[k].y0, y), std::max(where[k].x1, x + 1),
                                std::max(where[k].y1, y + 1)};
                }
        }
    }
    if (!differing[0] && !differing[1]) return;
    ++frameCheck_.differing;
    std::fprintf(stderr,
                 "media-native: frame check: frame %llu at %dx%d differs from the frame drawn whole in %d pixels "
                 "(%d,%d)-(%d,%d), in what the texture was handed in %d (%d,%d)-(%d,%d)\n",
                 static_cast<unsigned long long>(frameCheck_.frames), w, h, differing[0], where[0].x0, where[0].y0,
                 where[0].x1, where[0].y1, differing[1], where[1].x0, where[1].y0, where[1].x1, where[1].y1);
}

void FrameChecks::digestFrame(const uint32_t* pixels, int w, int h, int stride) {
    // Four lanes, two pixels a step each, so that the multiplies overlap; folded at the end.
    constexpr uint64_t PRIME = 0x100000001b3ull;
    uint64_t lane[4] = {0xcbf29ce484222325ull ^ (static_cast<uint64_t>(w) << 32 | static_cast<uint32_t>(h)),
                        0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull};
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        int x = 0;
        for (; x + 8 <= w; x += 8)
            for (int k = 0; k < 4; ++k) {
                uint64_t two;
                std::memcpy(&two, row + x + 2 * k, sizeof two);
                lane[k] = (lane[k] ^ two) * PRIME;
            }
        for (; x < w; ++x) lane[0] = (lane[0] ^ row[x]) * PRIME;
    }
    uint64_t d = lane[0];
    for (int k = 1; k < 4; ++k) d = (d ^ (lane[k] >> 31 | lane[k] << 33)) * PRIME;
    frameDigest_ = d;
}

}  // namespace media
