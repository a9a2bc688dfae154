#include "FramePresenter.h"

#include <cstring>
#include <ctime>

#include "NodeStore.h"

namespace media {

void FramePresenter::attach(SDL_Renderer* renderer) {
    if (!renderer && texture_) SDL_DestroyTexture(texture_);
    if (!renderer) texture_ = nullptr;
    sdl_ = renderer;
    composed_ = false;
    clearFrame();
}

void FramePresenter::clearFrame() {
    frame_ = {};
    renderer_.setBufferKept(true);
}

void FramePresenter::makeTexture(SDL_Window* window, int w, int h) {
    if (texture_) SDL_DestroyTexture(texture_);
    // The frame is drawn at the output's own size, or at the game's own size enlarged with the
    // nearest pixel: no blur either way.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The frame is opaque: in the window's own layout when that is ARGB's without alpha, so
    // handing it over is a plain copy rather than a conversion of every pixel.
    Uint32 format = window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888
                                                                                       : SDL_PIXELFORMAT_ARGB8888;
    texture_ = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    composed_ = false;
}

void FramePresenter::texturesLost(bool device) {
    if (device && texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    composed_ = false;
    renderer_.setBufferKept(true);
}

void FramePresenter::compose(int stage, int w, int h, double drawScale, const Shown& shown) {
    // A frame laid over the last is drawn into a buffer of our own that keeps it until the next,
    // and only the part it changed is handed to SDL (the texture keeps the rest; a locked
    // streaming texture does not keep its pixels on every renderer). A frame drawn whole that
    // keeps nothing for the next goes straight into the locked texture, copied nowhere else.
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const bool kept = renderer_.prepareFrame(NodeStore::get(), stage, w, h, drawScale);
    Renderer::Box box{0, 0, w, h};
    uint32_t* pixels = nullptr;
    int stride = w;
    void* locked = nullptr;
    int pitch = 0;
    const double mark = presentMark();
    const bool lockedTexture = !kept && texture_ && SDL_LockTexture(texture_, nullptr, &locked, &pitch) == 0;
    presentSince(mark);
    if (lockedTexture && pitch % 4 == 0 && pitch / 4 >= w) {
        pixels = static_cast<uint32_t*>(locked);
        stride = pitch / 4;
        renderer_.renderFrame(NodeStore::get(), stage, pixels, w, h, stride, drawScale);
    } else {
        if (lockedTexture) SDL_UnlockTexture(texture_);
        if (frame_.size() != size) {
            frame_.resize(size);
            renderer_.setBufferKept(true);
        }
        pixels = frame_.data();
        renderer_.renderFrame(NodeStore::get(), stage, pixels, w, h, w, drawScale);
        // A new texture holds nothing yet: it takes the whole frame.
        if (composed_) box = renderer_.changedBox();
    }
    if (shown) shown(pixels, stride, box);
    handOver(pixels, w, h, stride, box);
    composed_ = texture_ != nullptr;
}

void FramePresenter::handOver(const uint32_t* pixels, int w, int h, int stride, const Renderer::Box& box) {
    const double mark = presentMark();
    if (pixels != frame_.data()) {
        // The snapshot reads frame_: it takes a copy of a frame drawn in the texture.
        if (keepSnapshot_) {
            frame_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            for (int y = 0; y < h; ++y)
                std::memcpy(frame_.data() + static_cast<std::size_t>(y) * w,
                            pixels + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(w) * 4);
        }
        SDL_UnlockTexture(texture_);
    } else if (texture_ && !box.empty()) {
        const SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_UpdateTexture(texture_, &rect, frame_.data() + static_cast<std::size_t>(box.y0) * w + box.x0, w * 4);
    }
    presentSince(mark);
}

void FramePresenter::present(bool copied) {
    // The frame covers the whole output with its own pixels (no blending): nothing to clear.
    const double mark = presentMark();
    if (copied) {
        if (texture_) SDL_RenderCopy(sdl_, texture_, nullptr, nullptr);
        SDL_RenderPresent(sdl_);
    }
    presentSince(mark);
}

double FramePresenter::presentSeconds() {
    presentTimed_ = true;
    return presentSeconds_;
}

double FramePresenter::presentMark() const {
    if (!presentTimed_) return 0;
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FramePresenter::presentSince(double mark) {
    if (presentTimed_) presentSeconds_ += presentMark() - mark;
}

}  // namespace media
