#pragma once
// Hands the frames the renderer draws to SDL: the streaming texture they go into, the buffer a
// frame laid over the last is drawn into and the box of it uploaded, the whole frame handed over
// again after SDL's render targets or device were reset, and the copy and present.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Renderer.h"

namespace media {

class FramePresenter {
public:
    // What the check tools are shown of a frame before it is handed over: its pixels (the
    // stride in pixels) and the box of them the texture is handed.
    using Shown = std::function<void(const uint32_t* pixels, int stride, const Renderer::Box& handed)>;

    explicit FramePresenter(Renderer& renderer) : renderer_(renderer) {}

    // The renderer frames are presented with (not owned); null lets the texture and the buffer go.
    void attach(SDL_Renderer* renderer);
    // Makes the texture w × h in the window's layout (a new one holds nothing yet).
    void makeTexture(SDL_Window* window, int w, int h);
    bool hasTexture() const { return texture_ != nullptr; }
    // The renderer's targets, or its device, were reset: what the texture held is lost (with the
    // device, the texture too), and the next frame is drawn and handed to it whole.
    void texturesLost(bool device);
    // Draws the stage (w × h, enlarged by 1 / drawScale) into the locked texture when the frame is
    // drawn whole and keeps nothing for the next, else into the buffer, handing the texture the
    // box that changed; shown sees the pixels first.
    void compose(int stage, int w, int h, double drawScale, const Shown& shown);
    // Copies the texture to the output and presents it, unless only the upload is asked for.
    void present(bool copied);

    // While a snapshot is asked for, a frame drawn in the texture is copied to the buffer too.
    void keepSnapshot(bool keep) { keepSnapshot_ = keep; }
    // The last frame drawn in the buffer (or copied there for a snapshot); empty when none was.
    const std::vector<uint32_t>& frame() const { return frame_; }
    void clearFrame();

    // A test tool: the main thread's processor seconds spent handing frames to SDL (the texture's
    // lock and upload, the copy and the present), counted from the first call, which starts it.
    double presentSeconds();

private:
    // Unlocks the texture a frame was drawn in (copied for a snapshot), or uploads the box of
    // the buffer that changed.
    void handOver(const uint32_t* pixels, int w, int h, int stride, const Renderer::Box& box);
    // While presentSeconds counts: the main thread's processor seconds now, to give presentSince;
    // adds the seconds since such a mark to the count.
    double presentMark() const;
    void presentSince(double mark);

    Renderer& renderer_;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // ARGB: the last frame laid over, or kept for one, drawn over by the next; a frame drawn in
    // the texture is copied here while a snapshot is asked for.
    std::vector<uint32_t> frame_;
    bool composed_ = false;  // the texture holds a composed frame
    bool keepSnapshot_ = false;
    bool presentTimed_ = false;
    double presentSeconds_ = 0;
};

}  // namespace media
