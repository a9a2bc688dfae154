#pragma once
// The test tools that look at every frame composed: the frame drawn whole once more and compared
// (MEDIA_NATIVE_FRAME_CHECK), an enlarged frame drawn at the output's size and compared
// (MEDIA_NATIVE_SCALE_CHECK), and a digest of each frame presented (MEDIA_NATIVE_FRAME_DIGEST).
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Renderer.h"

namespace media {

class FrameChecks {
public:
    explicit FrameChecks(Renderer& renderer) : renderer_(renderer) {}

    // Reads the tools' switches as the main frame opens, and the renderer's counts to report
    // those of its loop.
    void start();
    // Writes the counts of the loop to the tools' files.
    void finish();
    // A frame just composed (w × h, the stride in pixels, drawn enlarged by scale), the box of it
    // the texture was handed, and whether it was laid over the last.
    void shown(int stage, const uint32_t* pixels, int w, int h, int stride, double scale,
               const Renderer::Box& handed, bool laid);
    // A frame presented: its digest's line.
    void presented();
    // What the texture held was lost: so is the check's copy of it.
    void texturesLost();

private:
    // Draws the frame just composed whole once more and counts it when its pixels, or those the
    // texture was handed, differ.
    void checkFrame(int stage, const uint32_t* pixels, int w, int h, int stride);
    // Draws the frame just composed at the output's size and counts the pixels that differ from
    // the frame enlarged.
    void checkScale(int stage, const uint32_t* pixels, int w, int h, int stride);
    // A digest of the frame just composed, kept for presented.
    void digestFrame(const uint32_t* pixels, int w, int h, int stride);

    Renderer& renderer_;
    double scale_ = 1;              // the enlargement of the frame shown last
    std::string scaleCheckPath_;    // MEDIA_NATIVE_SCALE_CHECK
    int scaleCheckEvery_ = 1;       // MEDIA_NATIVE_SCALE_CHECK_EVERY
    uint64_t scaleChecked_ = 0;     // enlarged frames composed since the loop began
    std::string scalePicturesPath_;  // MEDIA_NATIVE_SCALE_PICTURES
    struct ScaleCheck {
        uint64_t frames = 0, differing = 0, pixels = 0;
        double worst = 0;     // the largest share of a frame's pixels that differed
        double worstFar = 0;  // the same of those whose colour is not near in the frame drawn whole
    };
    std::map<double, ScaleCheck> scaleCheck_;  // by the enlargement
    std::vector<uint32_t> checkBuffers_[5];    // the checks' pictures, kept between frames
    // MEDIA_NATIVE_FRAME_CHECK's file (each loop adds a line), and the counts of the main
    // frame's loop (resumed, kept, patched, second and covered: the renderer's counts when it began;
    // laid: frames laid over the last, handing the texture a part of the frame).
    std::string frameCheckPath_;
    struct FrameCheck {
        uint64_t frames = 0, differing = 0, resumed = 0, kept = 0, laid = 0, patched = 0, second = 0, covered = 0;
    } frameCheck_;
    // MEDIA_NATIVE_FRAME_DIGEST's file: a line for every frame presented, the digest of its pixels.
    std::FILE* frameDigests_ = nullptr;
    uint64_t frameDigest_ = 0;
};

}  // namespace media
